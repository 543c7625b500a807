/*
 * Moves a level's plants: units, hits and blasts come in as pushes, and grass and tree crowns turn
 * a push into a speed that their frame steps then work off. WavyGrassEffector::Push reaches
 * doodads through ApplyForce and TouchGrass, and grass hands the push to its WobbleSprite.
 * Connected grass shares one push count, which stops a push from circling. Fronds go from a touch
 * to a network call and then to a timed curl. DamageableScenery::Knock passes shots to
 * TreeFoliage::Shake, which enables the tree until Step finds it settled. A tree's Awake must run
 * before its random stream is first used, because its position seeds the stream.
 */
#include "objects/vegetation.hpp"

#include <algorithm>
#include <cmath>

#include "ai/decision_time.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(WobbleSprite) {}
KAVOX_REGISTER(JiggleDoodad) {}
KAVOX_REGISTER(DoodadGrass) {}
KAVOX_REGISTER(DoodadHangingVines) {}
KAVOX_REGISTER(DoodadAlienFronds) {
    // The host feels a hero's touch and curls the fronds on every peer.
    AllowedRPC(t, "CurlRPC", &DoodadAlienFronds::CurlRPC, RpcRule::HostOnly);
}
KAVOX_REGISTER(TreeFoliage) {}
KAVOX_REGISTER(DamageableScenery) {}
KAVOX_REGISTER(Vegetation) {}

namespace {

// Zero gives 0, so a blast with no sideways part does not bend a crown at all.
float Sign(float v) {
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}

// A long frame moves a tree by at most 0.0334 s. That keeps damping factors such as 1 - 6 * t
// positive (about 0.8 at the cap); an unbounded step could flip the speed's sign.
float Clamped(float dt) {
    return std::clamp(dt, 0.0f, 0.0334f);
}

// The count of pushes handed from grass to grass so far in this world: a push
// started while none is being handed on is a new one.
struct Pushes {
    int started = 0;
    // How many connected ApplyForce calls are nested right now; 0 means the next one comes from
    // outside and counts as a new push.
    int depth = 0;
};
engine::EngineLocal<Pushes> g_pushes;

}  // namespace

// Two streams in one cell differ only by their salt, so each kind of user needs its own: trees
// pass 17, scenery 29. Column 2, row 3 and salt 17 give 15838 + 314187 + 17 = 330042.
int CellSeed(float x, float y, int salt) {
    return 7919 * Map::GetCollumn(x) + 104729 * Map::GetRow(y) + salt;
}

// ---- the wobbling sprite ----

void WobbleSprite::UpdateWindXI(float px, float py, float xI, float yI) {
    const engine::Vector3 p = transform().position();
    // The width counts to either side. With width and height 16 and the object at (50, 100),
    // points from x 34 to 66 and y 84 to 132 are taken.
    if (std::abs(px - p.x) > width || py < p.y - height || py > p.y + height + 16.0f) return;
    (void)yI;
    UpdateWindXI(xI);
}

void WobbleSprite::UpdateWindXI(float xI) {
    // Only a push faster than the present sway gets in, whatever its direction, so a unit standing
    // still (speed 0) never stops a plant that is swaying.
    if (std::abs(xI) <= std::abs(windXI)) return;
    if (ignoreTimer > 0.0f && std::abs(windXI) >= 10.0f) return;
    ignoreTimer = ignoreTime;
    windXI = std::clamp(xI, -maxWindXi, maxWindXi);
}

void WobbleSprite::Update() {
    Step(engine::Time::deltaTime());
}

void WobbleSprite::Step(float t) {
    if (ignoreTimer > 0.0f) ignoreTimer -= t;
    // The spring pulls the top back; crossing upright keeps 40 % of the speed.
    windXI += topXOffset * t * -100.0f;
    // The side is noted before the move, to tell a crossing afterwards. With the top at 2, speed
    // -50 and a step of 0.05 s, the spring makes the speed -60 and the top lands at -1: it has
    // crossed, and the speed drops to -24.
    const bool wasRight = topXOffset >= 0.0f;
    topXOffset += windXI * t;
    if ((topXOffset >= 0.0f) != wasRight) {
        windXI *= 0.4f;
        if (std::abs(windXI) < 0.1f) windXI = topXOffset = 0.0f;
    }
    // A shift of 4 on a sprite 16 high, at intensity 1, gives about 14 degrees. The floor of 1
    // keeps a sprite without height from lying flat at the smallest shift.
    angle = std::atan2(topXOffset * intensity, std::max(1.0f, height)) * 57.29578f;
    // Leaning right turns the top to the right: clockwise.
    transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -angle));
}

// ---- grass and vines ----

DoodadGrass::DoodadGrass() {
    health = 3;
    willExplode = false;
    canFall = false;
    createGlassFragmentsOnDeath = false;
    changeSpriteToShowDamage = true;
    flamable = true;
    tintScorchedSprite = true;
    grassColor = {0.24f, 0.6f, 0.2f, 1.0f};
}

// The grass constructor has already run, so vines keep its health, burning and damage settings and
// change only what is set here.
DoodadHangingVines::DoodadHangingVines() {
    attachToTopAsWell = true;
    grassColor = {0.2f, 0.5f, 0.18f, 1.0f};
}

int DoodadGrass::PushesStarted() {
    return g_pushes->started;
}

void DoodadGrass::Awake() {
    wobbleSprite = gameObject().GetComponentInChildren<WobbleSprite>();
    if (!sprite) sprite = gameObject().GetComponentInChildren<engine::SpriteSM>();
    DoodadDestroyable::Awake();
}

void DoodadGrass::Update() {
    DoodadDestroyable::Update();
    const float dt = engine::Time::deltaTime();
    if (createGrassBitTimer > 0.0f) createGrassBitTimer -= dt;
    if (damageSoundCooldown > 0.0f) damageSoundCooldown -= dt;
}

void DoodadGrass::SetupFirstFrame() {
    DoodadDestroyable::SetupFirstFrame();
    SetupGrass();
}

// Picks the end picture by the open side: 16 pixels left when the left neighbour is missing,
// otherwise 16 right when the right one is. A block standing alone gets the left end. The shifted
// start is kept in spriteInitialX, because the fronds' curl pictures are counted from it.
void DoodadGrass::SetupGrass() {
    if (!attachedToBlock || !sprite) return;
    const int c = attachedToBlock->collumn, r = attachedToBlock->row;
    const engine::Vector2 ll = sprite->lowerLeftPixel();
    if (Map::GetBlock(c - 1, r) == nullptr) {
        spriteInitialX = ll.x - 16.0f;
        sprite->SetLowerLeftPixel(spriteInitialX, ll.y);
    } else if (Map::GetBlock(c + 1, r) == nullptr) {
        spriteInitialX = ll.x + 16.0f;
        sprite->SetLowerLeftPixel(spriteInitialX, ll.y);
    }
}

void DoodadGrass::Leaves(int count, float lx, float ly, float depth, float lxI, float lyI,
                         float force) {
    (void)depth;
    const engine::Color dark{grassColor.r * 0.7f, grassColor.g * 0.7f, grassColor.b * 0.7f, 1.0f};
    EffectFeedback::Get().DirtWhiteParticles(lx, ly, count, width / 2.0f, force, lxI, lyI,
                                             grassColor, dark);
}

// The two timers hold back only the sound (0.2 s) and the leaf (0.5 s); the push and the damage
// itself go through on every hit.
bool DoodadGrass::DamageOptional(const DamageObject& damage, bool& showBulletHit) {
    if (!isDead) {
        if (damageSoundCooldown <= 0.0f && playDamageSound) {
            damageSoundCooldown = 0.2f;
            EffectFeedback::Get().PlaySound("grass_rustle", 0.35f, transform().position(), 1.0f);
        }
        if (createGrassBitTimer < 0.0f) {
            createGrassBitTimer = 0.5f;
            Leaves(1, centerX(), centerY(), 1.0f, damage.xForce * 0.1f, yI * 0.3f + 10.0f, 20.0f);
        }
    }
    if (WobbleSprite* w = wobbleSprite.get()) w->UpdateWindXI(damage.xForce);
    waitForDamageToFall = false;
    const bool died = Damage(damage);
    // Shots fly on through grass.
    showBulletHit = false;
    return died;
}

void DoodadGrass::ApplyForce(float px, float py, float pxI, float pyI) {
    if (WobbleSprite* w = wobbleSprite.get()) w->UpdateWindXI(px, py, pxI, pyI);
}

// With A and B connected, an outside push on A starts count 1 and marks A; B is marked at depth 1
// and calls A again, which finds its own mark equal to the count and returns.
void DoodadGrass::ApplyForce(float px, float py, float pxI, float pyI, float forceM) {
    // Connected grass is connected both ways: a push handed on comes back, so
    // each doodad hands a push on once.
    Pushes& pushes = *g_pushes;
    if (pushes.depth == 0) ++pushes.started;
    if (lastPushPassed == pushes.started) return;
    lastPushPassed = pushes.started;
    // forceM slides the point of the push from its source (0) to this doodad's own place (1),
    // which decides whether the sprite's box test passes. At 0.5, a push at x 100 on grass centred
    // at 140 is tested at 120. Neighbours are handed the original point.
    if (WobbleSprite* w = wobbleSprite.get())
        w->UpdateWindXI((1.0f - forceM) * px + forceM * centerX(),
                        (1.0f - forceM) * py + forceM * y, pxI, pyI);
    // Raised before the neighbours are called, so that their calls do not count as new pushes, and
    // lowered once all have returned.
    ++pushes.depth;
    for (auto& ref : otherConnectedDoodads)
        if (Doodad* d = ref.get()) d->ApplyForce(px, py, pxI, pyI, forceM);
    --pushes.depth;
}

// This push has no place, so it skips the box test; its vertical part is ignored.
void DoodadGrass::ApplyForce(float pxI, float /*pyI*/, float force) {
    if (WobbleSprite* w = wobbleSprite.get()) w->UpdateWindXI(pxI * force);
}

void DoodadGrass::ShakeEffects(float sxI, float syI) {
    Leaves(1, centerX(), centerY() + 3.0f, 1.0f, sxI * 0.2f, syI * 0.2f + 10.0f, 20.0f);
}

void DoodadGrass::MakeEffectsDamaged() {
    Leaves(2, centerX(), centerY(), 20.0f, xI * 0.02f, yI * 0.3f + 5.0f, 50.0f);
}

void DoodadGrass::MakeEffectsDeath() {
    Leaves(2, centerX(), centerY(), 20.0f, xI * 0.15f, yI * 0.3f + 5.0f, 50.0f);
}

void DoodadGrass::DropGibs() {
    // Scorched grass leaves nothing to throw.
    if (isScorched) {
        GibsHaveBeenDropped = true;
        return;
    }
    DoodadDestroyable::DropGibs();
}

// ---- alien fronds ----

void DoodadAlienFronds::TouchGrass(int playerNum) {
    if (isDamaged || isDead || playerNum < 0 || curlSent_ || curling_.waiting) return;
    // The heroes' copies trail their owners, so each peer would feel the touch
    // on a frame of its own, and the wave it starts would wake the aliens
    // that many frames apart: the host alone feels it and tells everyone.
    // Offline nothing waits, and no word need go out.
    if (Connect::IsOffline()) {
        SuckIn();
        return;
    }
    if (!Connect::IsHost()) return;
    // The unit's touch comes again each frame it stays, and the curl may still be waiting for its
    // moment; this mark keeps the host from sending the call twice.
    curlSent_ = true;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "CurlRPC"), true);
}

void DoodadAlienFronds::CurlRPC() {
    if (isDead || curling_.waiting) return;
    // The host runs its call at once, a joiner a frame or more later: the
    // host's clock sets the moment (run straight, it counts from now).
    curling_.DecideFromCallOrNow();
    CurlWhenDue();
}

// Called straight from the RPC and again from each Update, so a curl already due starts at once
// and a later one starts on the first frame that finds it due.
void DoodadAlienFronds::CurlWhenDue() {
    if (curling_.TakeDue()) SuckIn();
}

void DoodadAlienFronds::SuckIn() {
    if (suckingIn || isDead) return;
    // Curled, it counts as dead, though nothing of its death is shown.
    isDamaged = true;
    isDead = true;
    Map::RemoveDestroyableDoodad(this);
    suckingIn = true;
    suckingFrame = 0;
    SetSuckingInFrame();
    // Linked fronds curl with it; one already curling ignores the call, so
    // fronds may name each other.
    for (const auto& ref : otherFronds)
        if (DoodadAlienFronds* f = ref.get()) f->SuckIn();
}

// Curl pictures lie side by side in the row at pixel 32. If damageOffsetWidth is 16 and the start
// is 0, picture 3 begins at 48.
void DoodadAlienFronds::SetSuckingInFrame() {
    if (sprite)
        sprite->SetLowerLeftPixel(
            spriteInitialX + damageOffsetWidth * static_cast<float>(suckingFrame), 32.0f);
}

void DoodadAlienFronds::Update() {
    DoodadGrass::Update();
    CurlWhenDue();
    StepCurl(engine::Time::deltaTime());
}

void DoodadAlienFronds::StepCurl(float dt) {
    if (!suckingIn) return;
    suckingInCounter += dt;
    // Time left over carries into the next picture, and a long frame may show several: 0.1 s steps
    // two pictures and leaves 0.01. Testing suckingIn again ends the loop at picture 4, so the
    // aliens are woken only once.
    while (suckingIn && suckingInCounter > 0.045f) {
        suckingInCounter -= 0.045f;
        ++suckingFrame;
        SetSuckingInFrame();
        if (suckingFrame >= 4) {
            suckingIn = false;
            // Closed: the aliens around feel it.
            Map::ActivateNearbyAlienTelepathyTriggers(collumn, row, 0);
        }
    }
}

// ---- the units' push on the plants ----

void WavyGrassEffector::Push(TestMarvadiAnim& unit) {
    TestMarvadiAnim* u = &unit;
    // In the editor plants still lean, but touches are not passed on, so fronds do not curl there.
    const bool editing = Map::State().isEditing;
    if (Block* block = u->blockCurrentlyStandingOn.get(); block && u->IsNearGround(4.0f)) {
        // A copy: a touch may take a frond off the list.
        const auto plants = block->extras().jiggleDoodads;
        for (const auto& ref : plants)
            if (Doodad* d = ref.get()) {
                d->ApplyForce(u->x, u->y, u->xI, u->yI);
                if (!editing) d->TouchGrass(u->playerNum());
            }
    } else if (engine::GameObject* held = u->doodadCurrentlyHangingFrom.get();
               held && u->IsHanging()) {
        if (auto* d = held->GetComponent<Doodad>()) {
            // The push is placed 10 above the unit's own y, towards the plant it hangs from.
            d->ApplyForce(u->x, u->y + 10.0f, u->xI, u->yI);
            if (!editing) d->TouchGrass(u->playerNum());
        }
    }
    if (std::abs(u->xI) > 10.0f || std::abs(u->yI) > 5.0f) Map::JiggleSlime(u->x, u->y, 8, 32);
}

// ---- trees ----

void TreeFoliage::Awake() {
    totalLeaves = maxTotalLeaves;
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
}

void TreeFoliage::Start() {
    Map::RegisterTreeFoliage(this);
    // A tree at rest takes no frame steps; Shake and ShakeNow switch it on again.
    SetEnabled(false);
}

// Made at the first draw, after Awake has set x and y. Leaf bursts and coconut picks share the
// stream, so an added draw in one changes what the other gets next.
Randomf& TreeFoliage::Stream() {
    if (!stream_) stream_.emplace(CellSeed(x, y, 17));
    return *stream_;
}

void TreeFoliage::RegisterCoconut(Grenade* coconut) {
    if (coconut) coconuts.emplace_back(coconut);
}

void TreeFoliage::Shake(float xDiffNorm, float yDiffNorm, float force, float distance,
                        bool createLeaves) {
    SetEnabled(true);
    if (distance < shockWaveInstantDistance) {
        ShakeNow(xDiffNorm, yDiffNorm, force, createLeaves);
    } else {
        // At the default speeds a blast 148 away arrives after (148 - 48) / 200 = 0.5 s. If a wave
        // is already pending, the shorter wait stands, while direction and force come from the
        // newer one.
        const float delay = (distance - shockWaveInstantDistance) / shockWaveTravelSpeed;
        if (!shakePending || delay < shockWaveDelay) shockWaveDelay = delay;
        shakePending = true;
        delayedXDiffNorm = xDiffNorm;
        delayedYDiffNorm = yDiffNorm;
        delayedForce = force;
    }
    coconutShakeAmount += force;
}

void TreeFoliage::ShakeNow(float xDiffNorm, float yDiffNorm, float force, bool createLeaves) {
    const float f = force * bendM;
    // Away from the blast, more when it is close sideways.
    angleI = f * -Sign(xDiffNorm) * (1.1f - std::abs(xDiffNorm));
    wobbleI = initialWobbleInheritM * angleI;
    resting = false;
    SetEnabled(true);
    bendBackDelay = 0.15f;
    wobbleInheritDelayCounter = wobbleInheritDelay;
    if (createLeaves && maxTotalLeaves > 0) {
        // The cap holds the draw to 10 even if the range should yield its upper bound.
        const int k = std::min(Stream().Range(5, 11), 10);
        // Scales the burst by the leaves left, multiplying before the integer division so the
        // share is not lost. With k 7 and xDiffNorm 0.7 the burst is 3 + 1 = 4; a crown down to 15
        // of 30 leaves throws 15 * 4 / 30 = 2.
        const int n = totalLeaves *
                      (static_cast<int>((1.2f - std::abs(xDiffNorm)) * static_cast<float>(k)) + 1) /
                      maxTotalLeaves;
        if (n >= 1) {
            engine::Vector3 at{x, y + 40.0f, 0.0f};
            if (engine::GameObject* p = leafSpawningPoint.get()) at = p->transform().position();
            // Leaves fly to the side the crown bends to: a positive xDiffNorm gives a negative,
            // clockwise angle, which leans right.
            const float lxI = f * (1.0f - std::abs(xDiffNorm)) * Sign(xDiffNorm) * 0.6f;
            const float lyI = f * 0.25f + f * (1.0f - std::abs(yDiffNorm)) * Sign(yDiffNorm) * 0.4f;
            EffectFeedback::Get().DirtWhiteParticles(at.x, at.y, n, leafSpawningRange, f * 0.3f,
                                                     lxI, lyI, {0.25f, 0.62f, 0.2f, 1.0f},
                                                     {0.18f, 0.45f, 0.14f, 1.0f});
            leavesThrown += n;
            // Bursts of one or two leaves cost nothing, so a thinned crown can go on shedding a
            // little.
            if (n > 2) totalLeaves -= n;
            EffectFeedback::Get().PlaySound("leaves_shake", 0.3f, at, 1.0f);
        }
    }
    coconutShakeAmount += f;
}

void TreeFoliage::Update() {
    Step(engine::Time::deltaTime());
}

void TreeFoliage::Step(float dt) {
    t = Clamped(dt);
    if (shakePending) {
        shockWaveDelay -= t;
        if (shockWaveDelay <= 0.0f) {
            shakePending = false;
            ShakeNow(delayedXDiffNorm, delayedYDiffNorm, delayedForce, true);
        }
    }
    // Which coconut falls, and when, is the host's to decide in network play:
    // every peer shakes its own copy of the tree, each on its own view of what
    // meets it.
    if (coconutCounter < coconutShakeAmount && (!decision_time::Waits() || Connect::IsHost())) {
        // The counter chases the shake amount at half that amount per second: an amount of 400
        // adds 200 a second, so a coconut is due after about one second of steps. At most one
        // falls per step.
        coconutCounter += coconutShakeAmount * t * 0.5f;
        if (!coconuts.empty() && coconutCounter > 200.0f) {
            coconutCounter -= 200.0f;
            coconutFallIndex = std::min(Stream().Range(0, static_cast<int>(coconuts.size())),
                                        static_cast<int>(coconuts.size()) - 1);
            const auto at = coconuts.begin() + coconutFallIndex;
            // A coconut that is gone, dead or already enabled is left alone, yet its entry is
            // still erased below, so it is not picked again.
            if (Grenade* g = at->get(); g && !g->enabled() && !g->isDead) {
                if (auto* c = dynamic_cast<Coconut*>(g)) {
                    c->ShakeDown(0.0f, 0.0f, false);
                } else {
                    const engine::Vector3 p = g->transform().position();
                    g->SetEnabled(true);
                    g->Launch(p.x, p.y, 0.0f, 0.0f);
                }
            }
            coconuts.erase(at);
        }
    }
    // A tree waiting for its first shock wave also leaves here. It stays enabled, so the wait
    // above keeps running down.
    if (resting) return;
    angleOffset += angleI * t;
    if (bendBackDelay > 0.0f)
        bendBackDelay -= t;
    else
        angleI += angleOffset * t * -180.0f;
    angleI *= 1.0f - 6.0f * t;
    // A pending wave blocks settling, since a disabled tree would no longer count down to it. The
    // step runs on after settling, so the bone is still set to its upright angle.
    if (std::abs(angleOffset) <= 0.5f && std::abs(angleI) < 0.2f && std::abs(wobbleOffset) < 0.5f &&
        std::abs(wobbleI) < 0.2f && !shakePending) {
        angleOffset = angleI = 0.0f;
        resting = true;
        SetEnabled(false);
    }
    if (engine::GameObject* b = bone.get())
        b->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angleOffset));
    // This sets a world rotation after the bone has turned, so the object stays level whatever the
    // bone did.
    if (engine::GameObject* c = counterRotator.get())
        c->transform().SetRotation(engine::Quaternion::identity());
    if (!foliageWobble) return;
    // The foliage picks up the crown's swing only once its own delay has run out; with the default
    // delay of 0 that is at once.
    if (wobbleInheritDelayCounter <= 0.0f)
        wobbleI += angleI * t * wobbleInherentM;
    else
        wobbleInheritDelayCounter -= t;
    if (!(useBendBackDelay && bendBackDelay > 0.0f)) wobbleI -= wobbleOffset * t * wobbleReturnM;
    wobbleOffset += wobbleI * t;
    if (useAngleM) wobbleOffset += angleI * t * useAngleMM;
    wobbleI *= 1.0f - t * wobbleDampening;
    if (engine::GameObject* f = frontFoliage.get())
        f->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, wobbleOffset));
    // The back layer turns half as far as the front: a wobble of 10 degrees shows as 10 and 5.
    if (engine::GameObject* b = backFoliage.get())
        b->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, wobbleOffset * 0.5f));
}

// ---- scenery and plain plants ----

void DamageableScenery::Start() {
    Map::RegisterDamageableScenerye(this);
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
}

// The scenery sits on a child of the tree object, placed before Start reads its position, so the
// height counts towards the cell that seeds its stream. The caller gets a reference and the child
// stays with the tree.
DamageableScenery& DamageableScenery::AddToTree(engine::GameObject& treeObject, TreeFoliage& tree,
                                                float height) {
    auto& crown = treeObject.CreateChild("Crown Scenery");
    crown.transform().SetLocalPosition({0.0f, height, 0.0f});
    auto& scenery = crown.AddComponent<DamageableScenery>();
    scenery.affectedFolliage = &tree;
    return scenery;
}

bool DamageableScenery::Knock(float kxI, float kyI) {
    const float now = static_cast<float>(engine::Time::time());
    // lastHitTime may lie in the future because of the random extra below. With a draw of 0.5 it
    // is now + 0.15, so the next shot counts only after 0.48 s.
    if (now - lastHitTime <= hitDelay) return false;
    if (!stream_) stream_.emplace(CellSeed(x, y, 29));
    if (stream_->value() < chanceToActuallyShake) {
        const float a = std::abs(kxI) + std::abs(kyI);
        // Guards the division below. A shot of (300, -100) gives a 400, direction (0.75, -0.25)
        // and force 80; the distance of 1 makes the tree shake without delay.
        if (a > 0.0f) {
            if (TreeFoliage* tree = affectedFolliage.get())
                tree->Shake(kxI / a, kyI / a, a * speedAbsorbM, 1.0f, true);
            if (WobbleSprite* w = wobbleSprite.get()) w->UpdateWindXI(kxI);
        }
    }
    // Drawn whether or not the shake came up, so each accepted shot uses exactly two draws. The
    // result is true in both cases: it means the shot was counted, not that anything moved.
    lastHitTime = now + stream_->value() * randomExtraDelay;
    return true;
}

void Vegetation::Awake() {
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
}

void Vegetation::Update() {
    if (rustling) t = Clamped(engine::Time::deltaTime());
}

/*
 * Runs a scenery object that wears out, burns, falls and can be copied to a joining peer. Hits
 * enter through Damage, which takes health and leads to Hurt for a hit it survives or to Death for
 * one it does not; fire enters through Burn or SetAlight_Local and ends in Damage as well. Update
 * looks for ground, runs the shake before a fall, then the fall and the landing, and writes the
 * transform last. The parts meet in a few shared fields: health, isDamaged, isDead, falling,
 * settled, shakeTime and burnTime. Death, Collapse and TryCollapseAbove call into one another, so
 * the flags they set first are what ends the chain.
 */
#include "objects/doodad_destroyable.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/held_block_hits.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "net/wire_error.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/level_object_templates.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/falling_block.hpp"
#include "units/damage_type.hpp"
#include "units/shared_view.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

// The fence: a destroyable doodad runners break.
KAVOX_LEVEL_OBJECT("Jungle Fence", level_object_templates::FenceTemplate);

KAVOX_REGISTER(DoodadDestroyable) {
    // The text names are what callers use: GetGroundHeight below sends "Damage" to its supports by
    // name, so a rename here must be matched wherever the message is sent.
    t.Method("Damage", &DoodadDestroyable::Damage);
    t.Method("Burn", &DoodadDestroyable::Burn);
    t.Method("SetAlight_Local", &DoodadDestroyable::SetAlight_Local);
    // Any peer may see its support go first; a second start changes nothing.
    AllowedRPC(t, "StartFalling", &DoodadDestroyable::StartFalling, RpcRule::Anyone);
}

namespace {

// An empty or dead reference is passed over, so a doodad may leave out collider sets or children.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* go = ref.get()) go->SetActive(active);
}

}  // namespace

// ---- life ----

void DoodadDestroyable::Start() {
    Doodad::Start();
    Math::SetupLookupTables();
    if (!sprite) sprite = gameObject().GetComponent<engine::SpriteSM>();
    if (sprite) {
        spritePixelWidth = static_cast<int>(sprite->pixelDimensions().x);
        // ShowFrame counts from this left edge, so it has to be read while the sprite still shows
        // its first frame; read later, the offsets would add up.
        spriteInitialX = sprite->lowerLeftPixel().x;
    }
    SetColliders(true, false, false);
    if (SnapToGround) {
        GetGroundHeight();
        // A resting doodad has its y 8 above the ground, the same height the fall in Update stops
        // at.
        y = groundHeight + 8.0f;
        xyDirty = true;
    }
}

void DoodadDestroyable::SetColliders(bool pristine, bool damaged, bool destroyedSet) {
    SetActive(collidersPristine, pristine);
    SetActive(collidersDamaged, damaged);
    SetActive(collidersDestroyed, destroyedSet);
}

void DoodadDestroyable::ShowFrame(int frame) {
    if (!sprite) return;
    // A set damageOffsetWidth takes the place of the sprite's own width. With a left edge of 0 and
    // a width of 64, frame 1 starts at pixel 64 and frame 2 at 128.
    const float step = damageOffsetWidth != 0.0f ? damageOffsetWidth : spritePixelWidth;
    sprite->SetLowerLeftPixel(spriteInitialX + frame * step, sprite->lowerLeftPixel().y);
}

void DoodadDestroyable::Update() {
    const float dt = engine::Time::deltaTime();
    if (damageDelay > 0.0f) damageDelay -= dt;
    // Movement and shaking use a capped step, so a long frame cannot throw the doodad far in one
    // go; the hit delay above runs on the true frame time.
    const float t = std::clamp(dt, 0.0f, 0.0334f);
    const bool editing = Map::State().isEditing;
    if (firstFrame && !editing) SetupFirstFrame();
    float xOffset = 0.0f;
    if (shakeTime > 0.0f) {
        shakeTime -= t;
        // The sway stays within 1.5 units either way and goes to the transform alone; x itself
        // does not move, so ground and hit tests are unaffected.
        xOffset = 1.5f * Math::Sin(60.0f * shakeTime);
        if (shakeTime <= 0.0f) {
            falling = true;
            // With shakeBeforeFalling set, StartFallingHere leaves what stands above alone, and it
            // is told here once the shake runs out.
            TryCollapseAbove();
        }
    }
    // Near what the players see it settles and falls; in network play what
    // every peer counts as seen, so it falls alike everywhere.
    if (canFall && shared_view::IsItSortOfVisible(x, y, 160.0f, 128.0f)) {
        // A doodad held by a side block does not look for ground while attached, since a lack of
        // ground would start its fall; it waits for that block to be destroyed.
        const bool hangs = attachToSides && attachedToSideBlock != nullptr;
        if (!hangs) GetGroundHeight();
        const bool sideGone = !hangs || attachedToSideBlock->destroyed;
        if (falling && !editing && !waitForDamageToFall && sideGone) {
            if (shakeTime > 0.0f) {
                // Clearing settled during the shake makes the first frame after it go straight to
                // the fall instead of starting another shake.
                settled = false;
            } else if (y > groundHeight + 8.0f || yI > 0.0f) {
                // The first falling frame moves nothing: it leaves the settled state and, if
                // wanted, starts a 0.3 second shake. The drop begins on a later frame.
                if (settled) {
                    if (shakeBeforeFalling) shakeTime = 0.3f;
                    settled = false;
                } else {
                    yI -= 800.0f * t;
                    // The next position is tested before the move, so the doodad stops exactly at
                    // rest height and does not sink in for a frame.
                    if (y + yI * t <= groundHeight + 8.0f) {
                        y = groundHeight + 8.0f;
                        // From rest, gravity of 800 passes a speed of 40 in about 0.05 seconds, a
                        // drop of roughly one unit, so nearly any real fall kills. Death has to
                        // come before Land: it sets falling and its blood uses yI, and Bounce,
                        // called from Land, then clears both.
                        if (yI < -40.0f && !isDead && takeDamageOnFall) Death();
                        Land();
                    } else {
                        y += yI * t;
                    }
                    HitUnits();
                    xyDirty = true;
                }
            } else if (!collapsed && collapseOnLanding) {
                // Land clears falling, so this is reached when a fall is started on a doodad that
                // already rests on its ground: with nowhere to drop, it collapses on the spot.
                Collapse();
            }
        }
    }
    RunXMovement(t);
    // The transform is written when the sway or the position changed. previousXOffset starts at
    // -1, so an unshaken doodad is also placed on its first Update.
    if (xOffset != previousXOffset || xyDirty) {
        SetPosition(xOffset);
        previousXOffset = xOffset;
        xyDirty = false;
    }
}

void DoodadDestroyable::SetPosition(float xOffset) {
    if (destroyed) return;
    const float z = transform().position().z;
    transform().SetPosition({x + xOffset, y, z});
}

void DoodadDestroyable::SetXY(float x_, float y_) {
    KavoxObject::SetXY(x_, y_);
    // Leaves the transform to the next Update, which adds the sway of that frame.
    xyDirty = true;
}

// ---- falling ----

void DoodadDestroyable::StartFallingHere() {
    if (!canFall) return;
    falling = true;
    if (!shakeBeforeFalling) TryCollapseAbove();
}

void DoodadDestroyable::StartFalling(bool forceDisturbAbove) {
    if (!canFall) return;
    falling = true;
    // forceDisturbAbove tells the things above at once, even when this doodad will shake first.
    if (!shakeBeforeFalling || forceDisturbAbove) TryCollapseAbove();
}

void DoodadDestroyable::GetGroundHeight() {
    if (widthInBlocks < 1 || !gameObject().engine().FindService<MapCollision>()) return;
    // This low value stands for no ground found, so a doodad over a gap keeps falling. Without the
    // map service the method returns earlier and the last height stays.
    groundHeight = -200.0f;
    const engine::Vector3 from = transform().position() + bottomLeftOffset;
    const int mask = Map::State().groundLayer | Map::State().platformLayer;
    std::vector<MapRayHit> supports;
    // One ray goes down for each block of width, 16 units apart, and the highest hit becomes the
    // ground. The doodad's own colliders are skipped, or it would stand on itself.
    for (int i = 0; i < widthInBlocks; ++i) {
        const engine::Vector3 o = from + engine::Vector3{16.0f * i, 0, 0};
        auto hit = Map::Collision().Raycast(o, {0, -1, 0}, 64.0f, mask);
        if (!hit || hit->object == &gameObject()) continue;
        groundHeight = std::max(groundHeight, hit->point.y);
        // Ground under a resting doodad lies at y - 8, so a margin of 9 counts it as support and
        // leaves out ground further down, which still sets groundHeight.
        if (hit->point.y > y - 9.0f) supports.push_back(*hit);
    }
    // By the default rule, half the width or less is too little. Three blocks wide with one
    // support gives 0.33, and that support takes 5 crush damage; two supports give 0.67 and hold.
    // Update calls this each frame in view, so a weak support is hit again and again until it
    // goes.
    const float hitRatio = static_cast<float>(supports.size()) / widthInBlocks;
    if (GroundBelowInadiquate(hitRatio) && !Map::State().isEditing)
        for (const MapRayHit& h : supports)
            if (h.object)
                h.object->SendMessage("Damage", DamageObject(5, DamageType::Crush, 0, 0, h.point.x,
                                                             h.point.y, nullptr));
    if (hitRatio == 0.0f) StartFallingHere();
}

void DoodadDestroyable::TryCollapseAbove() {
    if (!CollapseDoodadsAboveWhenDestroyed || !gameObject().engine().FindService<MapCollision>())
        return;
    const engine::Vector3 from = transform().position() + topLeftOffset;
    for (int i = 0; i < widthInBlocks; ++i) {
        const engine::Vector3 o = from + engine::Vector3{16.0f * i, 0, 0};
        auto hit = Map::Collision().Raycast(o, {0, 1, 0}, 32.0f, Map::State().groundLayer);
        if (!hit || !hit->object || hit->object == &gameObject()) continue;
        // The ray reaches 32 units, but something counts as resting on this doodad only when its
        // underside is less than 9 above the ray's start.
        if (hit->point.y - o.y >= 9.0f) continue;
        if (auto* d = hit->object->GetComponent<Doodad>()) {
            // A destroyable doodad above may in turn look above itself, so a stack comes down from
            // the bottom up.
            d->Collapse();
        } else if (auto* fb = hit->object->GetComponent<FallingBlock>()) {
            fb->Disturb();
            Disturb();
        }
    }
}

void DoodadDestroyable::Land() {
    if (createSandParticlesOnFall)
        BlockEffects::Particles(BlockEffect::Kind::DirtParticles, x, y, 30, 5, 48, 0, 40);
    BlockEffects::Shake(screenShakeAmountOnFall, x, y);
    if (!soundHolder.empty()) BlockEffects::Sound(soundHolder, "hit", x, y, 0.7f);
    if (destroyDoodadOnFall) gameObject().engine().Destroy(gameObject());
    Bounce();
}

// Ends the fall and readies the next one, which will shake again because settled is true. It is
// virtual, so a derived class can keep the speed and go on moving.
void DoodadDestroyable::Bounce() {
    yI = 0.0f;
    settled = true;
    falling = false;
}

void DoodadDestroyable::HitUnits() {
    if (Map::State().isEditing || !crushUnitsAndTerrain) return;
    // With dontCrushOnceDestroyed it crushes until it is dead. Otherwise it crushes while it is
    // more than 9 above the ground, one unit over rest height, so a landed doodad hurts nobody.
    if (dontCrushOnceDestroyed ? isDead : y <= groundHeight + 9.0f) return;
    // The crushing area is 4 units narrower on each side: a width of 32 gives a half width of 12,
    // so units just beside it are missed.
    const float half = width / 2.0f - 4.0f;
    bool hit = MapUnitHits::HitUnits(this, this, 15, 18, DamageType::Crush, half, 6.0f, centerX(),
                                     y - 6.0f, 0.0f, yI, true, false, true, true);
    // The second sweep runs only if the first struck nothing, so one frame does not count both.
    if (!hit)
        hit = MapUnitHits::HitUnits(this, this, -1, 24, DamageType::Crush, half, 6.0f, centerX(),
                                    y - 6.0f, 0.0f, yI, true, false, true, true);
    if (hit) Bloody();
}

void DoodadDestroyable::Disturb() {
    KavoxObject::Disturb();
    if (!fallOnDisturb) return;
    // Opens the gate in Update that holds the fall back until damage comes.
    waitForDamageToFall = false;
    StartFallingHere();
}

// ---- damage ----

void DoodadDestroyable::Collapse() {
    // Works in two stages. A standing doodad that can fall tells all peers to start the fall; one
    // that is already falling, or cannot fall, is wrecked here.
    if (!canFall || falling) {
        // One point more than its health brings it to -1, which is enough for Death. Death sets
        // isDead before it calls Collapse, so that inner call skips this hit.
        if (!isDamaged && !isDead)
            Damage(DamageObject(health + 1, DamageType::Crush, 0, 0, x, y, nullptr));
        isDead = true;
        Doodad::Collapse();
    } else {
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "StartFalling"), false, false);
    }
    if (createBloodOnDeath)
        BlockEffects::Particles(BlockEffect::Kind::BloodGush, x, y, 20, 8, 100, xI, yI);
}

bool DoodadDestroyable::DamageOptional(const DamageObject& damage, bool& showBulletHit) {
    // Cleared before Damage runs, so even a hit that Damage refuses lets the doodad fall.
    waitForDamageToFall = false;
    showBulletHit = true;
    return Damage(damage);
}

bool DoodadDestroyable::Damage(DamageObject damage) {
    if (!acceptDamageCalls) return false;
    if (tintScorchedSprite && damage.damageType == DamageType::Fire) {
        isScorched = true;
        // Scorching comes before the delay test below, so fire darkens the sprite even when it
        // costs no health. Each hit takes 0.1 off the brightness, reaching the floor of 0.2 after
        // eight hits.
        scorchDamage = std::clamp(scorchDamage - 0.1f, 0.2f, 1.0f);
        if (sprite) sprite->SetColor({scorchDamage, scorchDamage, scorchDamage, 1.0f});
    }
    waitForDamageToFall = false;
    lastDamageObject = damage;
    // During the delay a hit takes no health, yet it has already been kept as the last hit and has
    // released a waiting fall.
    if (damageDelay > 0.0f || isDead) return false;
    // Its own fire (the burn that kills it) does not feed the fire again.
    if (damage.damageType == DamageType::Fire && flamable && damage.damageSender.get() != this)
        Burn(damage);
    health -= damage.damage;
    for (auto& ref : prinstineChildren) SetActive(ref, false);
    if (health < 1) {
        // Burn above may have killed it already through BurnKillCheck, in which case Death has
        // run.
        if (!isDead) {
            Death();
            return true;
        }
    } else if (!isDamaged) {
        Hurt();
        // The first hit it survives gives 0.33 seconds in which further hits cost nothing. Later
        // hits find isDamaged set and start no new delay.
        damageDelay = 0.33f;
    }
    if (fallOnReceivingAnyDamage) StartFallingHere();
    return false;
}

void DoodadDestroyable::Hurt() {
    if (changeSpriteToShowDamage) ShowFrame(1);
    MakeEffectsDamaged();
    SetColliders(false, true, false);
    isDamaged = true;
}

// ---- joining ----

namespace {
struct DoodadWear {
    std::int32_t health = 0;
    // PackState fills the first five members by position, so their order here must match its
    // initialiser.
    bool damaged = false, scorched = false;
    float damageDelay = 0.0f, scorch = 1.0f;
    // Its fire: the damage it has taken in, the time it burns on, its three
    // counters (the units' burns, the blocks' and the flames) and the time
    // its clock holds short of its next step.
    std::int32_t burnDamage = 0;
    float burnTime = 0.0f, burnCounter = 0.0f, burnUnitsCounter = 0.0f, flameCounter = 0.0f;
    double fireClock = 0.0;
    std::vector<held_block_hits::Hit> hits;
    template <class F>
    void Fields(F& f) {
        f("health", health);
        f("damaged", damaged);
        f("damageDelay", damageDelay);
        f("scorched", scorched);
        f("scorch", scorch);
        f("burnDamage", burnDamage);
        f("burnTime", burnTime);
        f("burnCounter", burnCounter);
        f("burnUnitsCounter", burnUnitsCounter);
        f("flameCounter", flameCounter);
        f("fireClock", fireClock);
        held_block_hits::Fields(f, hits, true,
                                "a doodad's join state holds more hits than a doodad waits for");
    }
};
// The most health a doodad's join state may give; no doodad starts with more.
constexpr std::int32_t kMostJoinedHealth = 1000;
// A fire takes in at most three times a doodad's health before it kills it,
// burns eight seconds from its last catch, and its counters stay within a few
// steps of none.
constexpr std::int32_t kMostJoinedBurnDamage = 3 * kMostJoinedHealth;
// The lower bounds matter too: a flammable fire takes 3 off burnCounter just after it passes 1,
// leaving about -2, and a heated doodad can cool to a negative burnDamage.
constexpr float kMostJoinedBurnTime = 60.0f, kMostJoinedFireCounter = 4.0f;

bool Within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}
}  // namespace

VantorStream& DoodadDestroyable::PackState(VantorStream& stream) {
    std::vector<held_block_hits::Hit> hits =
        held_block_hits::UntoldTo(*this, Registry::JoinSyncRequestee());
    // An empty stream means a whole doodad to UnpackState, so anything worth sending has to be
    // named in this test. A dead doodad writes no wear.
    if (!isDead && (health != maxHealth || isDamaged || isScorched || burnTime > 0.0f ||
                    burnDamage != 0 || !hits.empty())) {
        // Update can leave damageDelay slightly below zero, and UnpackState refuses negative
        // values, hence the floor at zero.
        DoodadWear w{health, isDamaged, isScorched, std::max(damageDelay, 0.0f), scorchDamage};
        w.burnDamage = burnDamage;
        w.burnTime = burnTime;
        w.burnCounter = burnCounter;
        w.burnUnitsCounter = burnUnitsCounter;
        w.flameCounter = flameCounter;
        // Offline and before its first step a fire keeps no clock of its own.
        w.fireClock = fireCounting ? fireClock : 0.0;
        w.hits = std::move(hits);
        PackStateFields(stream, w);
    }
    return Doodad::PackState(stream);
}

VantorStream& DoodadDestroyable::UnpackState(VantorStream& stream) {
    // A doodad that stands whole wrote nothing.
    if (stream.Finished()) return Doodad::UnpackState(stream);
    const DoodadWear w = UnpackStateFields(stream, DoodadWear{}, StateRead::Refuse, "a doodad's");
    // Everything is checked before anything is changed, so a refused state leaves the doodad as it
    // was. Health starts at 1 because dead doodads send no wear, and fireClock is small because
    // whole steps have been taken out of it.
    if (w.health < 1 || w.health > kMostJoinedHealth || !std::isfinite(w.damageDelay) ||
        w.damageDelay < 0.0f || w.damageDelay > 1.0f || !std::isfinite(w.scorch) ||
        w.scorch < 0.2f || w.scorch > 1.0f || w.burnDamage < -kMostJoinedBurnDamage ||
        w.burnDamage > kMostJoinedBurnDamage ||
        !Within(w.burnTime, -kMostJoinedBurnTime, kMostJoinedBurnTime) ||
        !Within(w.burnCounter, -kMostJoinedFireCounter, kMostJoinedFireCounter) ||
        !Within(w.burnUnitsCounter, -kMostJoinedFireCounter, kMostJoinedFireCounter) ||
        !Within(w.flameCounter, -kMostJoinedFireCounter, kMostJoinedFireCounter) ||
        !std::isfinite(w.fireClock) || w.fireClock < 0.0 || w.fireClock > 1.0)
        throw WireError("a doodad's join state is out of bounds");
    for (const held_block_hits::Hit& h : w.hits)
        if (h.damage < 0 || h.damage > kMostJoinedHealth || h.type < 0 ||
            h.type > static_cast<std::int32_t>(DamageType::Freeze) || !std::isfinite(h.forceX) ||
            !std::isfinite(h.forceY) || !std::isfinite(h.at))
            throw WireError("a doodad's join state holds a hit no doodad takes");
    // A doodad already dead on this peer stays dead: the wear is read and dropped.
    if (isDead) return Doodad::UnpackState(stream);
    // The hits the sender holds for it land here at their moments, as the
    // sender's do (the sender's copy still shows the health before them).
    for (const held_block_hits::Hit& h : w.hits) held_block_hits::HoldJoined(*this, h);
    health = w.health;
    damageDelay = w.damageDelay;
    // Damage hides these children on any hit it accepts, even one that does not change the look,
    // so lost health alone is reason enough.
    if (w.damaged || health != maxHealth)
        for (auto& ref : prinstineChildren) SetActive(ref, false);
    if (w.damaged && !isDamaged) {
        // The damaged look and shape, without the effects of the hit that wore it.
        if (changeSpriteToShowDamage) ShowFrame(1);
        SetColliders(false, true, false);
        isDamaged = true;
    }
    if (w.scorched) {
        isScorched = true;
        scorchDamage = w.scorch;
        if (sprite) sprite->SetColor({scorchDamage, scorchDamage, scorchDamage, 1.0f});
    }
    // The fire burns on from where the owner's stood; its clock goes on from
    // the owner's, the frame that brings the state counting none of it.
    const bool wasBurning = burnTime > 0.0f;
    burnDamage = w.burnDamage;
    burnTime = w.burnTime;
    burnCounter = w.burnCounter;
    burnUnitsCounter = w.burnUnitsCounter;
    flameCounter = w.flameCounter;
    if (burnTime > 0.0f) {
        KeepFireMoment(false);
        // KeepFireMoment sets the clock to zero, so the sender's value must be put in after it.
        fireClock = w.fireClock;
    } else if (wasBurning) {
        fireCounting = false;
    }
    return Doodad::UnpackState(stream);
}

void DoodadDestroyable::Death() {
    if (isDead) return;
    // Set before anything else, because Collapse, the explosion and the things above can all lead
    // back to this doodad, and a second Death must stop at the test above.
    isDead = true;
    Registry::AddDeadDoodad(Nid());
    if (deregisterDoodadOnDeath) Map::RemoveDestroyableDoodad(this);
    SetColliders(false, false, true);
    if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
    // A fire still burning goes out within 0.4 seconds of the death.
    burnTime = std::min(burnTime, 0.4f);
    if (canFall) Collapse();
    MakeEffectsDeath();
    // Collapse may have done no more than send the start of the fall, so falling is set here as
    // well; without canFall, Update ignores it.
    falling = true;
    TryCollapseAbove();
    if (destroyOnDeath) {
        // With destroyOnDeath the destroyed frame is not shown, and the object is switched off
        // only if disableOnDeath is set too.
        if (disableOnDeath) gameObject().SetActive(false);
    } else {
        ShowFrame(2);
    }
}

engine::Vector2 DoodadDestroyable::ShardSpeed(float up) const {
    // Before any hit there is no push, so the shards go straight up. A push of (100, 50) with an
    // up of 60 gives (30, 75).
    if (!lastDamageObject) return {0.0f, up};
    return {lastDamageObject->xForce * 0.3f, lastDamageObject->yForce * 0.3f + up};
}

void DoodadDestroyable::MakeEffectsDamaged() {
    if (createBloodOnDeath)
        BlockEffects::Particles(BlockEffect::Kind::BloodGush, x, y, 20, 8, 100, xI, yI);
    if (createGlassFragmentsOnDeath) {
        const engine::Vector2 v = ShardSpeed(60.0f);
        EffectFeedback::Get().GlassShards(centerX(), centerY(), 20, width / 2, height / 2, 120.0f,
                                          90.0f, v.x, v.y, 0.5f, 1.0f, 0.25f, 1.0f);
    }
}

void DoodadDestroyable::MakeEffectsDeath() {
    if (auto* c = gameObject().GetComponent<engine::Collider>()) c->SetEnabled(false);
    if (alwaysDropGibs) DropGibs();
    using K = BlockEffect::Kind;
    if (createWoodParticlesOnDeath)
        BlockEffects::Particles(K::WoodParticles, centerX(), centerY(), 24, width / 2, 40, 0, 140);
    if (createmetalParticlesOnDeath)
        BlockEffects::Particles(K::MetalParticles, centerX(), centerY(), 24, width / 2, height, 0,
                                140);
    if (willExplode) {
        if (createGlassFragmentsOnDeath)
            EffectFeedback::Get().GlassShards(centerX(), centerY(), 14, width / 2, height / 2,
                                              120.0f, 180.0f, 0.0f, 100.0f, 0.0f, 1.0f, 0.25f,
                                              1.0f);
        CreateExplosion();
        // An exploding doodad skips the sparks, the blood and the smaller wildlife scare below;
        // CreateExplosion scares wildlife over a wider range itself.
        return;
    }
    if (createSparksOnDeath)
        BlockEffects::Particles(K::SparkShower, centerX(), centerY(), 30, width / 2, 1, 0, 50);
    if (createGlassFragmentsOnDeath) {
        const engine::Vector2 v = ShardSpeed(50.0f);
        EffectFeedback::Get().GlassShards(centerX(), centerY(), 24, width / 2, height / 2, 120.0f,
                                          80.0f, v.x, v.y, 0.5f, 15.0f, 0.25f, 1.0f);
    }
    if (createBloodOnDeath) BlockEffects::Particles(K::BloodGush, x, y, 20, 8, 100, xI, yI);
    Map::DisturbWildLife(centerX(), centerY(), 60.0f, 5);
}

void DoodadDestroyable::CreateExplosion() {
    BlockEffect e(BlockEffect::Kind::Explosion);
    e.x = centerX();
    e.y = centerY();
    e.radius = width / 2.0f;
    e.force = 0.45f;
    BlockEffects::Show(e);
    MapUnitBlasts::BurnUnitsAround_Local(this, -1, 1, 64.0f, x, y, true, true);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 48.0f, 32.0f, x, y, 200.0f, 300.0f,
                                10, false, false, true);
    Map::DisturbWildLife(centerX(), centerY(), 130.0f, 5);
}

// ---- burning ----

void DoodadDestroyable::BurnKillCheck() {
    // At health 3 the limit is 9 - 2 = 7, so a burnDamage of 8 kills. What passes the limit is at
    // least 3 * health - 1, more than the health left.
    if (burnDamage > BurnCollapsePoint() - 2) {
        burnTime = 0.0f;
        // Naming itself as sender keeps Damage from calling Burn, which would come back here
        // without end.
        Damage(DamageObject(burnDamage, DamageType::Fire, 0, 0, x, y, this));
    }
}

void DoodadDestroyable::Burn(DamageObject damage) {
    if (isDead) return;
    // Read before burnTime changes: fresh fuel on a burning doodad must not restart its clock.
    const bool wasBurning = burnTime > 0.0f;
    if (flamable) {
        burnDamage += damage.damage;
        // Each catch sets the full eight seconds again instead of adding to what is left, while
        // the damage adds up.
        burnTime = 8.0f;
        BurnKillCheck();
    } else if (heatable) {
        burnTime += 0.5f;
        burnDamage += 1;
    } else if (explosive) {
        Damage(DamageObject(burnDamage, DamageType::Fire, 0, 0, x, y, this));
    }
    KeepFireMoment(wasBurning);
}

void DoodadDestroyable::SetAlight_Local() {
    if (isDead || !flamable) return;
    const bool wasBurning = burnTime > 0.0f;
    burnTime = 8.0f;
    // Being set alight adds no damage to a fire that has some, but a fresh fire gets 1, so burning
    // out costs at least one health.
    burnDamage = std::max(burnDamage, 1);
    KeepFireMoment(wasBurning);
}

// Offline the fire steps with the engine's fixed steps. In network play the
// engine's steps fall on other frames on each peer (where they fall against
// the level's time hangs on when each engine's clock began), so the fire
// counts its own steps from the moment it caught, on the doodad's frames.
void DoodadDestroyable::FixedUpdate() {
    if (burnTime > 0.0f && Connect::IsOffline()) RunBurnLogic(engine::Time::fixedDeltaTime());
}

void DoodadDestroyable::LateUpdate() {
    Super::LateUpdate();
    // Offline the late step has nothing to do: it rests, as a doodad's did
    // before its fire had a clock, so the level's many doodads cost a frame
    // nothing. A fire that catches in network play wakes it.
    if (Connect::IsOffline()) return RestCallbacks(engine::callback::kLateUpdate);
    RunFireFrame();
}

void DoodadDestroyable::KeepFireMoment(bool wasBurning) {
    WakeCallbacks(engine::callback::kLateUpdate);
    // The wake above comes first, so LateUpdate runs again even when no new clock is started. A
    // fire already burning keeps its time.
    if (wasBurning || isDead || !(burnTime > 0.0f)) return;
    fireCounting = true;
    fireCaughtOnFrame = engine::Time::frameCount();
    fireClock = 0.0;
}

void DoodadDestroyable::RunFireFrame() {
    if (!(burnTime > 0.0f)) {
        fireCounting = false;
        return;
    }
    if (!fireCounting) KeepFireMoment(false);  // caught where no catch was kept
    // The fire may have caught partway through this frame, so none of the frame's time is counted.
    if (fireCaughtOnFrame == engine::Time::frameCount()) return;
    const float step = engine::Time::fixedDeltaTime();
    // With a step of zero the loop below would not end.
    if (!(step > 0.0f)) return;
    fireClock += engine::Time::deltaTime();
    // Time is spent in whole steps and the rest is kept: with a step of 0.02, a frame of 0.05
    // burns two steps and leaves 0.01. burnTime is tested each time round because a step can put
    // the fire out.
    while (burnTime > 0.0f && fireClock >= step) {
        fireClock -= step;
        RunBurnLogic(step);
    }
    if (!(burnTime > 0.0f)) fireCounting = false;
}

void DoodadDestroyable::RunBurnLogic(float s) {
    const float clamped = std::clamp(s, 0.0f, 0.0334f);
    // A doodad that is heatable but not flammable just holds heat: it burns nothing while warm,
    // and as its time runs out it tries the blocks around it and lowers burnDamage by one plus the
    // result.
    if (heatable && !flamable) {
        burnTime -= s;
        if (burnTime < 0.0f)
            burnDamage -=
                1 + MapUnitBlasts::BurnBlocksAround(1, collumn, row, false, &gameObject());
        return;
    }
    if (flamable) {
        burnTime -= s;
        // When the fire runs out, all the damage it gathered lands as one hit, which the doodad
        // survives if its health is higher.
        if (burnTime < 0.0f) {
            Damage(DamageObject(burnDamage, DamageType::Fire, 0, 0, x, y, this));
            return;
        }
    } else {
        burnTime -= s;
    }
    burnCounter += s;
    burnUnitsCounter += s;
    flameCounter += flamable ? clamped : s;
    if (burnUnitsCounter > 0.25f) {
        // Taking off the interval instead of setting zero carries the remainder over, so the
        // average rate holds whatever the step length.
        burnUnitsCounter -= 0.25f;
        if (flamable)
            MapUnitBlasts::BurnUnitsAround_Local(this, 5, 1, width, centerX(), centerY(), true,
                                                 false);
        else
            MapUnitBlasts::BurnUnitsAround_Local(this, 5, 1, 12.0f, x, y + 8.0f, true, false);
    }
    if (burnCounter > 1.0f) {
        // A flammable doodad spreads fire about 1, 4 and 7 seconds into an eight second burn; any
        // other does so about once a second.
        burnCounter -= flamable ? 3.0f : 1.0f;
        for (int i = 0; i < widthInBlocks; ++i)
            for (int j = 0; j < heightInBlocks; ++j)
                MapUnitBlasts::BurnBlocksAround(1, collumn + i, row + j, false, &gameObject());
        // Other hits lower the limit while burnDamage stays: 4 is under the limit of 7 at health 3
        // but over the limit of 1 at health 1, so the check is repeated here.
        BurnKillCheck();
    }
    if (flameCounter > 0.05f) {
        // A flammable fire takes off the frame time plus 0.04, so its flames depend on the frame
        // rate; this affects the picture and not the damage.
        flameCounter -= flamable ? engine::Time::deltaTime() + 0.04f : 0.05f;
        BlockEffect e(BlockEffect::Kind::Flame);
        e.x = x;
        e.y = y + burningFlamesScatterDistance;
        BlockEffects::Show(e);
    }
}

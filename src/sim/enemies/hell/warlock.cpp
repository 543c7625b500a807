/*
 * Lets a warlock cast an orb that flies until it meets a block and there turns into a portal. A
 * press of fire starts a wind-up in RunFiring; near its end the owner picks a spot, draws two ids
 * and sends SpawnPortalProjector, so that each peer flies its own copy of the orb. Landing or
 * leaving the level is decided by the warlock's owner, and the other copies stop and wait for
 * OrbLandedRPC. MakePortal then opens the portal under the id drawn at the cast.
 * waitingForProjectile and activePortal hold back a new cast in the meantime.
 */
#include "enemies/hell/warlock.hpp"

#include <algorithm>
#include <cmath>

#include "ai/path_agent.hpp"
#include "core/assets/generated_sounds.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/hell/warlock_orb_guided.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemies/step_on_mook_platform.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_registry.hpp"
#include "units/disable_when_off_camera.hpp"

// The names given here must match those passed to RpcSignature where the calls are sent.
KAVOX_REGISTER(Warlock) {
    // The cast is the warlock owner's decision; the ids it carries are
    // checked against the sender's range.
    AllowedRPC(t, "SpawnPortalProjector", &Warlock::SpawnPortalProjector, RpcRule::OwnerOnly);
    // Where his orb landed is his owner's orb's to say.
    AllowedRPC(t, "OrbLandedRPC", &Warlock::OrbLandedRPC, RpcRule::OwnerOnly);
    // How his guided orb flies: its owner's alone.
    AllowedRPC(t, "OrbCourseRPC", &Warlock::OrbCourseRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(MookWarlockAI) {}
KAVOX_REGISTER(WarlockPortalProjectile) {}

namespace {

ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    // A name without a clip is skipped, so the array can be shorter than the list, or empty.
    for (const char* n : names)
        if (auto c = generated_sounds::Clip(n)) out.push_back(std::move(c));
    return out;
}

void DressWarlock(engine::Engine&, engine::GameObject& go) {
    if (auto* w = go.GetComponent<Warlock>()) {
        enemy_templates::SoldierSwitches(*w);
        w->health = w->maxHealth = 3;
        w->speed = 50.0f;
        enemy_templates::DressSoldierVoice(*w);
        // The voice is dressed first, since these two clip sets replace what it put in the holder.
        // The chant is played at the wind-up and the cast sound when the orb leaves him.
        if (SoundHolder* voice = w->soundHolder.get()) {
            voice->resurrectSounds = Clips({"warlock_chant"});
            voice->attackSounds = Clips({"warlock_cast"});
        }
    }
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 2;
    StepOnMookPlatform::AddTo(go);
    auto& brain = go.AddComponent<MookWarlockAI>();
    brain.sightRangeX = 220;
    brain.sightRangeY = 96;
    enemy_templates::AddBubbles(go, brain, 26.0f);
}

}  // namespace

KAVOX_ENEMY(Warlock, hell_templates::kWarlock, "Hell", &ThemeHolder::mookStrong,
            {"warlock", "idle"}, DressWarlock);
// The warlock of the guided orb: the same warlock, his orb hunting the hero.
// The theme names one warlock; this one comes only from his template.
KAVOX_ENEMY(Warlock, hell_templates::kWarlockGuided, "Hell", nullptr,
            {"warlock", "idle", {0.75f, 1.0f, 0.8f, 1}},
            [](engine::Engine& e, engine::GameObject& go) {
                // The shared dressing runs first; the projectile's template name is then the one
                // field changed.
                DressWarlock(e, go);
                if (auto* w = go.GetComponent<Warlock>())
                    w->warlockPortalProjectile = hell_templates::kWarlockOrbGuided;
            });

// Spawned locally: SpawnPortalProjector runs on every peer and each makes its own copy, so the orb
// itself is not sent.
KAVOX_PROJECTILE(hell_templates::kWarlockOrb, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     e.RegisterTemplate(name, [](engine::GameObject& go) {
                         go.AddComponent<WarlockPortalProjectile>();
                         auto& art = go.CreateChild("Sprite");
                         theme_templates::AddSprite(art, {"warlock_orb", "fly"});
                     });
                 });

// ---- the warlock ----

Warlock::Warlock() {
    maxHealth = health = 3;
}

void Warlock::Start() {
    Mook::Start();
    // He keeps casting from outside the view.
    if (auto* d = GetComponent<DisableWhenOffCamera>()) {
        d->canDisable = false;
        d->SetEnabled(false);
    }
}

int Warlock::SeenPlayer() const {
    const PolymorphicAI* brain = enemyAI.get();
    if (!brain) return -1;
    const int p = brain->GetSeenPlayerNum();
    // A hero who is dead, or a number outside 0 to 3, counts as nobody seen.
    return p >= 0 && p <= 3 && PlayerQueries::PlayerIsAlive(p) ? p : -1;
}

void Warlock::RunFiring() {
    const bool pressed = fire && !lastFire_;
    // Stored before the tests below, so a press made while a portal is open is used up and does
    // not start a cast later.
    lastFire_ = fire;
    if (!activePortal && !waitingForProjectile && health > 0) {
        if (pressed) {
            // IncreaseFrame counts this down. From 16 to the cast at 3 are 13 steps, about 0.8 s
            // at the 0.06 s a frame of AnimateIdle.
            startSummonFrames = 16;
            haveFired = false;
            if (soundHolder && SoundFeedback::Get().HasPlayer())
                SoundFeedback::Get().PlaySoundEffectAt(soundHolder->resurrectSounds, 0.2f,
                                                       transform().position(), 1.0f);
        } else if (!haveFired && startSummonFrames == 3) {
            // The count can stand at 3 for several calls, as it drops only with the animation;
            // this flag makes the cast happen once for each press.
            haveFired = true;
            const int seen = SeenPlayer();
            // The owner casts; the others wait for his word.
            if (seen >= 0 && IsMine()) {
                waitingForProjectile = true;
                const engine::Vector2 spot = FindPortalSpawnPos();
                // Both ids are drawn by the owner and travel with the call, so that the portal and
                // the soldier it brings carry the same ids on every peer.
                const NID portal = Registry::AllocatePlayerUniqueID();
                const NID soldier = Registry::AllocatePlayerUniqueID();
                if (!(portal == NID::NoID()) && !(soldier == NID::NoID()))
                    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SpawnPortalProjector"),
                                    true, spot, portal, soldier);
            }
        }
    }
    // The orb opened his portal: he no longer waits for it.
    if (activePortal && waitingForProjectile) waitingForProjectile = false;
}

engine::Vector2 Warlock::FindPortalSpawnPos() {
    // RunFiring calls this only after it has found a seen player, so the number is a valid one
    // here.
    const engine::Vector3 p = PlayerQueries::GetPlayerPos(SeenPlayer());
    return WarlockPortal::FindSuitableSpawnPos({p.x, p.y}, OwnRandomValue());
}

void Warlock::SpawnPortalProjector(engine::Vector2 spawnPos, NID portalNid, NID summonedUnitNid) {
    // With no sender recorded, the call counts as this peer's own.
    const PID sender =
        RPCController::LastSender().present() ? RPCController::LastSender() : PID::MyID();
    // Checked before anything changes, so a refused cast leaves the warlock as he was. The two ids
    // must also differ, since each is to name an object of its own.
    if (!WarlockPortal::IsFreeIdOf(portalNid, sender) ||
        !WarlockPortal::IsFreeIdOf(summonedUnitNid, sender) || portalNid == summonedUnitNid) {
        Networking::RPCSecurity::LogRefusal(sender, "Warlock.SpawnPortalProjector",
                                            "an id is not a free one of its range");
        return;
    }
    // The owner has set this already; here the other peers hold back their copies of the warlock
    // too.
    waitingForProjectile = true;
    if (soundHolder && SoundFeedback::Get().HasPlayer())
        SoundFeedback::Get().PlaySoundEffectAt(soundHolder->attackSounds, 0.3f,
                                               transform().position(), 1.0f);
    engine::Engine& e = engine::Engine::Current();
    if (!e.HasTemplate(warlockPortalProjectile)) return;
    Projectile* shot = ProjectileController::SpawnProjectileLocally(
        e.Template(warlockPortalProjectile), this, x, y + 8.0f, FacingSign() * 60.0f, 10.0f,
        firingPlayerNum);
    // The guided orb passes this cast as well, being derived from the plain one.
    auto* orb = dynamic_cast<WarlockPortalProjectile*>(shot);
    if (!orb) return;
    ++orbsCast;
    const GridPoint cell(Map::GetCollumn(spawnPos.x), Map::GetRow(spawnPos.y));
    orb->warlockPortalPrefab = warlockPortalPrefab;
    // This peer's copy of the brain may see nobody at this moment; player 0 is then taken.
    orb->Setup(this, cell, SeenPlayer() >= 0 ? SeenPlayer() : 0, portalNid, summonedUnitNid);
    // Both orb calls below find their orb through this reference, so only the latest one cast can
    // be told anything.
    castOrb = engine::Ref<WarlockPortalProjectile>(orb);
}

void Warlock::OrbLandedRPC(NID portalNid, float at, float x_, float y_, int direction) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const char* why) {
        Networking::RPCSecurity::LogRefusal(from, "Warlock.OrbLandedRPC", why);
    };
    WarlockPortalProjectile* orb = castOrb.get();
    // The portal's id tells which orb is meant: word about an earlier orb does not touch the one
    // now flying.
    if (!orb || !(orb->portalNid == portalNid) || orb->gameObject().IsDestroyRequested())
        return refuse("no orb of that portal in flight");
    if (orb->toldByWord) return refuse("an orb told of before");
    // An orb that left the level is outside its bounds and has no direction, so the checks of
    // direction and place are passed over for it.
    const bool gone = direction == kOrbGone;
    if (!gone && (direction < static_cast<int>(DirectionEnum::Up) ||
                  direction > static_cast<int>(DirectionEnum::Right)))
        return refuse("no direction a portal faces");
    // Must come before the bounds test, which a NaN would pass because every comparison with it is
    // false.
    if (!std::isfinite(at) || !std::isfinite(x_) || !std::isfinite(y_))
        return refuse("not a number");
    if (!gone && (x_ < 0.0f || y_ < 0.0f || x_ > 16.0f * static_cast<float>(Map::Width()) ||
                  y_ > 16.0f * static_cast<float>(Map::Height())))
        return refuse("a place outside the level");
    // The time since the owner's landing, held between 0 and 0.5 s. Landed at 12.0 and heard at
    // 12.25 gives 0.25, which moves the copy's turning on by as much.
    const double late = Connect::GetInterpTime(from) - static_cast<double>(at);
    orb->TakeOwnersLanding(
        x_, y_, direction,
        std::isfinite(late) ? static_cast<float>(std::clamp(late, 0.0, 0.5)) : 0.0f);
}

void Warlock::OrbCourseRPC(NID portalNid, float at, float x_, float y_, float xI_, float yI_) {
    const PID from = RPCController::LastSender();
    auto refuse = [&](const char* why) {
        Networking::RPCSecurity::LogRefusal(from, "Warlock.OrbCourseRPC", why);
    };
    // A plain orb flies straight on every peer and takes no course, so it fails this cast and is
    // refused.
    auto* orb = dynamic_cast<WarlockPortalProjectileGuided*>(castOrb.get());
    if (!orb || !(orb->portalNid == portalNid) || orb->gameObject().IsDestroyRequested() ||
        !orb->FollowsOwnersCourse())
        return refuse("no guided orb of that portal in flight");
    if (orb->toldByWord || orb->transforming) return refuse("an orb that landed");
    if (!std::isfinite(at) || !std::isfinite(x_) || !std::isfinite(y_) || !std::isfinite(xI_) ||
        !std::isfinite(yI_))
        return refuse("not a number");
    const double stamp = RPCController::LastTimeStamp();
    // Moments must rise strictly, which drops a repeated course and one overtaken by a newer.
    if (at <= orb->courseAt) return refuse("a course told before");
    // The moment may be up to 0.5 s older than the call's stamp, and newer only by a millisecond
    // for rounding. With a stamp of 10.3, 10.0 passes and 9.7 is refused.
    if (at > stamp + 1e-3 || at < stamp - 0.5) return refuse("a moment away from its stamp");
    if (std::hypot(xI_, yI_) > kMaxOrbSpeed) return refuse("too fast");
    // Measured from where this peer's own copy stands, so a course can correct the orb but not
    // throw it across the level.
    if (std::hypot(x_ - orb->x, y_ - orb->y) > kMaxOrbCourseReach)
        return refuse("far from the orb");
    // Received calls run as the frame begins, before the orb's own step of
    // this frame: it takes the course that step short of where the owner's
    // stands by now.
    const double late = Connect::GetInterpTime(from) - static_cast<double>(at);
    const float by = std::isfinite(late) ? static_cast<float>(std::clamp(late, 0.0, 0.5)) : 0.0f;
    // With 0.1 s of delay and a frame of 0.02 s the orb is set 0.08 s ahead, and its own step adds
    // the rest. With no delay the value is negative and the orb starts a step behind.
    orb->TakeOwnersCourse(at, x_, y_, xI_, yI_, by - Projectile::ClampedFrameTime());
}

void Warlock::IncreaseFrame() {
    // Stops at -1, which means no cast is being wound up.
    if (startSummonFrames >= 0) --startSummonFrames;
    Mook::IncreaseFrame();
}

void Warlock::AnimateIdle() {
    if (startSummonFrames >= 0) {
        frameRate = 0.06f;
        DeactivateGun();
        // The count falls while the cells rise: 16 shows cell 0, the cast at 3 shows cell 13, and
        // 0 shows cell 16.
        SetCell(16 - startSummonFrames, 12);
        return;
    }
    Mook::AnimateIdle();
}

void Warlock::ApplyFallingGravity() {
    // Far outside the view he floats where he is.
    if (!CameraFeedback::Get().IsItSortOfVisible(x, y, 128.0f, 128.0f)) return;
    Mook::ApplyFallingGravity();
}

void Warlock::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                     engine::Behaviour* damageSender, float hitX, float hitY) {
    // A hit that hurts makes the portal drop its unit and cuts the tie to it, so that RunFiring
    // can take a new press. A hit of 0 damage leaves the portal alone.
    if (damage > 0)
        if (WarlockPortal* portal = activePortal.get()) {
            portal->DropUnit();
            activePortal = nullptr;
        }
    Mook::Damage(damage, damageType, xI_, yI_, direction, damageSender, hitX, hitY);
}

// ---- the brain ----

void MookWarlockAI::LookForEnemy() {
    if (!unit) return;
    const engine::Vector3 at = unit->transform().position();
    // The nearest player within the sight ranges is enough to alert him; the base class's own look
    // is not used.
    const int p = PlayerQueries::GetNearestPlayer(at.x, at.y, static_cast<float>(sightRangeX),
                                                  static_cast<float>(sightRangeY));
    if (p < 0) return;
    const engine::Vector3 hero = PlayerQueries::GetPlayerPos(p);
    FullyAlert(hero.x, hero.y, p);
}

void MookWarlockAI::DoAlertedThink() {
    auto* w = dynamic_cast<Warlock*>(unit.get());
    if (w && !w->activePortal) {
        const engine::Vector3 hero = PlayerQueries::GetPlayerPos(seenEnemyNum);
        AddAction(EnemyActionType::FacePoint,
                  GridPoint(Map::GetCollumn(hero.x), Map::GetRow(hero.y)));
        // A short press followed by the wait: the button is up again before the next round, so
        // RunFiring sees a fresh press. The wind-up of about 0.8 s fits within the 2 s.
        AddAction(EnemyActionType::Fire, 0.1f);
        AddAction(EnemyActionType::Wait, 2.0f);
    } else {
        AddAction(EnemyActionType::Wait, 1.0f);
    }
}

// ---- the orb ----

WarlockPortalProjectile::WarlockPortalProjectile() {
    // RunLife below does not count this down; the orb ends by landing or by leaving the level.
    life = 1000.0f;
    projectileSize = 4.0f;
    horizontalProjectile = false;
    canReflect = false;
    damage = 0;
}

void WarlockPortalProjectile::Setup(Warlock* owner_, GridPoint target_, int targetPlayer_,
                                    NID portalNid_, NID summonUnitNid_) {
    // Held as a reference because the warlock can be gone before the orb lands; each use tests for
    // that.
    owner = engine::Ref<Warlock>(owner_);
    // Only stored here: the flight in RunProjectile goes by xI and yI and does not steer towards
    // it.
    target = target_;
    targetPlayer = targetPlayer_;
    portalNid = portalNid_;
    summonedUnitNid = summonUnitNid_;
}

void WarlockPortalProjectile::RunProjectile(float t_) {
    if (done_) return;
    // AwaitingWord can do more than answer: it may land the orb or remove it. That is why done_ is
    // tested again before the animation.
    if (!transforming && !AwaitingWord()) {
        // The orb meets the block grid itself: it is far too slow to pass a
        // whole cell in a frame.
        const float s = projectileSize;
        const float nx = x + xI * t_;
        // The leading edge is tested, not the centre. At x 27 with speed 60 and a step of 0.02 s,
        // nx is 28.2 and the point tested is 32.2. If that is solid the orb lands from x 24, drawn
        // back so that it takes the free cell before the wall, with the normal pointing back at
        // it.
        if (xI != 0.0f && Map::IsBlockSolid(nx + (xI > 0.0f ? s : -s), y)) {
            MeetSurface(x - (xI > 0.0f ? 3.0f : -3.0f), y, {xI > 0.0f ? -1.0f : 1.0f, 0.0f});
        } else {
            // The vertical test uses the new x, already found free, so at most one surface is met
            // in a step.
            const float ny = y + yI * t_;
            if (yI != 0.0f && Map::IsBlockSolid(nx, ny + (yI > 0.0f ? s : -s))) {
                MeetSurface(nx, y - (yI > 0.0f ? 3.0f : -3.0f), {0.0f, yI > 0.0f ? -1.0f : 1.0f});
            } else {
                SetXY(nx, ny);
                SetPosition();
            }
        }
    }
    if (!done_) RunAnimation();
}

void WarlockPortalProjectile::RunLife() {
    if (done_ || waiting_) return;
    // An orb that leaves the level (below it, above it or off its sides)
    // opens nothing and frees its warlock.
    const float top = 16.0f * static_cast<float>(Map::Height()) + 64.0f;
    // Cells are 16 wide and the margin is 64: a level of 100 columns ends for the orb at 1664.
    // Below there is no margin.
    const float right = 16.0f * static_cast<float>(Map::Width()) + 64.0f;
    if (y < 0.0f || y > top || x < -64.0f || x > right) {
        if (!DecidesHere()) {
            waiting_ = waitingGone_ = true;
            xI = yI = 0.0f;
            return;
        }
        // Sent before LeaveLevel, which gives up the orb whose id and place the message carries.
        TellOthers(Warlock::kOrbGone);
        LeaveLevel();
    }
}

void WarlockPortalProjectile::LeaveLevel() {
    if (Warlock* w = owner.get()) w->ProjectileDied();
    // Keeps RunProjectile and RunLife from doing anything more with an orb that is on its way out.
    done_ = true;
    engine::Engine::Current().Destroy(gameObject());
}

bool WarlockPortalProjectile::DecidesHere() const {
    if (Connect::IsOffline()) return true;
    const Warlock* w = owner.get();
    // Without its warlock a copy has nobody to wait for, so each peer then decides for itself and
    // TellOthers sends nothing.
    return !w || w->IsMine();
}

void WarlockPortalProjectile::TellOthers(int direction) {
    Warlock* w = owner.get();
    if (Connect::IsOffline() || !w || !w->IsMine()) return;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*w, "OrbLandedRPC"), false, portalNid,
                    Connect::Timef(), x, y, direction);
}

bool WarlockPortalProjectile::AwaitingWord() {
    if (!waiting_) return false;
    // True means that the orb must not move in this step, either because it still waits or because
    // it has just been settled below.
    if (!DecidesHere()) return true;
    // Its warlock passed to this peer before the word came: it lands where
    // it waits, and tells the others.
    waiting_ = false;
    if (waitingGone_) {
        TellOthers(Warlock::kOrbGone);
        LeaveLevel();
    } else {
        // Land turns back at once while waiting_ is set, so the flag has to be cleared before this
        // call.
        Land(waitX_, waitY_, waitN_);
    }
    return true;
}

void WarlockPortalProjectile::TakeOwnersLanding(float x_, float y_, int direction, float late) {
    if (done_) return;
    waiting_ = false;
    toldByWord = true;
    if (direction == Warlock::kOrbGone) return LeaveLevel();
    engine::Vector2 n{0.0f, 0.0f};
    // LandHere takes a normal, so the direction is turned back into one. OrbLandedRPC has checked
    // the range, which leaves only Right for the default.
    switch (static_cast<DirectionEnum>(direction)) {
        case DirectionEnum::Up:
            n = {0.0f, 1.0f};
            break;
        case DirectionEnum::Down:
            n = {0.0f, -1.0f};
            break;
        case DirectionEnum::Left:
            n = {-1.0f, 0.0f};
            break;
        default:
            n = {1.0f, 0.0f};
            break;
    }
    transforming = false;
    // LandHere and not Land, which on a peer that does not decide would only begin the wait again.
    LandHere(x_, y_, n);
    // As far on in its turning as the owner's by now.
    frame = std::min(7, static_cast<int>(late / 0.1f));
    // Set after LandHere, which zeroes both. A delay of 0.25 s gives frame 2 with 0.05 s already
    // on the counter.
    frameCounter = late - 0.1f * static_cast<float>(frame);
}

void WarlockPortalProjectile::TellCourse(bool now) {
    Warlock* w = owner.get();
    if (Connect::IsOffline() || !w || !w->IsMine() || transforming || done_) return;
    const float at = Connect::Timef();
    // At most one course every kCourseEvery, unless the caller asks for it now; an urgent one
    // starts the interval afresh too.
    if (!now && at - courseToldAt_ < kCourseEvery) return;
    courseToldAt_ = at;
    Networking::RPC(PID::TargetOthers(), RpcSignature(*w, "OrbCourseRPC"), false, portalNid, at, x,
                    y, xI, yI);
}

void WarlockPortalProjectile::TakeOwnersCourse(float at, float x_, float y_, float xI_, float yI_,
                                               float ahead) {
    if (done_ || transforming) return;
    // OrbCourseRPC compares the next course with this moment.
    courseAt = at;
    // A copy that met a surface the owner's turned off flies on with it.
    waiting_ = waitingGone_ = false;
    xI = xI_;
    yI = yI_;
    // A negative ahead sets the orb back along its course: x 100 at speed 60 with -0.02 gives
    // 98.8.
    SetXY(x_ + xI_ * ahead, y_ + yI_ * ahead);
    SetPosition();
}

// Left empty because RunProjectile tests the blocks itself and settles what happens there.
void WarlockPortalProjectile::Bounce(const ProjectileRayHit&) {}

void WarlockPortalProjectile::Land(float x_, float y_, engine::Vector2 n) {
    // Landing twice would start the turning over, or lose the place where a copy waits.
    if (transforming || waiting_ || done_) return;
    if (!DecidesHere()) {
        // A copy: it waits here for the owner's word.
        waiting_ = true;
        waitingGone_ = false;
        waitX_ = x_;
        waitY_ = y_;
        waitN_ = n;
        xI = yI = 0.0f;
        return;
    }
    LandHere(x_, y_, n);
    // Sent after LandHere, which has set portalDirection and moved the orb to the centre of its
    // cell; those are the values the others receive.
    TellOthers(static_cast<int>(portalDirection));
}

void WarlockPortalProjectile::LandHere(float x_, float y_, engine::Vector2 n) {
    // The portal faces away from the surface: a wall met on the right has the normal -1, 0 and
    // gives Left. A zero normal would leave the direction as it was.
    if (n.y > 0.0f) portalDirection = DirectionEnum::Up;
    if (n.y < 0.0f) portalDirection = DirectionEnum::Down;
    if (n.x < 0.0f) portalDirection = DirectionEnum::Left;
    if (n.x > 0.0f) portalDirection = DirectionEnum::Right;
    const int c = Map::GetCollumn(x_), r = Map::GetRow(y_);
    // The centre of the cell, so that the portal opens on the grid wherever in the cell the orb
    // touched.
    SetXY(Map::GetBlockCenterX(c), Map::GetBlockCenterY(r));
    SetPosition();
    frame = 0;
    // The turning takes its own eight frames from the landing.
    frameCounter = 0.0f;
    // Ends the flight in RunProjectile and makes Land and TakeOwnersCourse turn back.
    transforming = true;
}

void WarlockPortalProjectile::RunAnimation() {
    // No step is longer than one frame of the flight, so taking off a single frame in each call is
    // enough to keep up. After a long hitch the animation runs late rather than skipping.
    frameCounter += std::clamp(engine::Time::deltaTime(), 0.0f, 0.03334f);
    int row = 32;
    // A frame is taken off the counter as it is shown, so the animation runs at
    // its rate whatever the number of calls: 0.1 s a frame of the turning,
    // 0.03334 s a frame of the flight.
    if (transforming) {
        row = 64;
        if (frameCounter > 0.1f) {
            frameCounter -= 0.1f;
            ++frame;
        }
        // Eight frames of 0.1 s make about 0.8 s of turning. The return skips the drawing, as
        // MakePortal has given the orb up.
        if (frame >= 8) {
            MakePortal();
            return;
        }
    } else if (frameCounter > 0.03334f) {
        frameCounter -= 0.03334f;
        frame = (frame + 1) % 4;
    }
    if (auto* s = gameObject().GetComponentInChildren<engine::SpriteSM>(true))
        s->SetLowerLeftPixel(32.0f * static_cast<float>(frame), static_cast<float>(row));
}

int& WarlockPortalProjectile::portalsRefused() {
    // One count for each engine, returned by reference so that MakePortal can raise it.
    static engine::EngineLocal<int> count;
    return *count;
}

void WarlockPortalProjectile::MakePortal() {
    // Set first, so that the orb cannot open a second portal whatever happens below.
    done_ = true;
    engine::Engine& e = engine::Engine::Current();
    Warlock* w = owner.get();
    // The id is the owner's, drawn for this portal; a peer that has it taken
    // (or had it once) opens nothing, and neither does one whose registry
    // refuses it: the portal goes again rather than live under no id.
    engine::GameObject* made = nullptr;
    if (e.HasTemplate(warlockPortalPrefab) && !Registry::IsKeyInUse(portalNid) &&
        !Registry::IsDestroyed(portalNid)) {
        made = &e.Instantiate(e.Template(warlockPortalPrefab), transform().position(),
                              engine::Quaternion::identity());
        if (!Registry::RegisterGameObject(portalNid, *made)) {
            e.DestroyImmediate(*made);
            made = nullptr;
            ++portalsRefused();
        }
    }
    if (made) {
        engine::GameObject& go = *made;
        // The portal belongs to the peer whose id range its id comes from, on every peer alike.
        Registry::SetOwnerShip(go, portalNid.OwnerID());
        if (auto* portal = go.GetComponent<WarlockPortal>()) {
            portal->direction = portalDirection;
            portal->targetPlayer = targetPlayer;
            // If the warlock is gone the portal still opens, only without an owner. Otherwise each
            // gets a reference to the other: his holds back new casts and lets Damage reach the
            // portal.
            if (w) {
                w->activePortal = engine::Ref<WarlockPortal>(portal);
                portal->owner = engine::Ref<Warlock>(w);
            }
            portal->summonedUnitNid = summonedUnitNid;
            portal->delayAtStart = 0.0f;
            portal->hasSetup = true;
        }
    }
    // Done even when no portal was made, or he would wait for this orb for good and never cast
    // again.
    if (w) w->waitingForProjectile = false;
    e.Destroy(gameObject());
}

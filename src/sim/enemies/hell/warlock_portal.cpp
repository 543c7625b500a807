/*
 * Runs a portal's life and, further down, the host-side controller that opens portals in a level.
 * The controller picks spots and sends one call to all peers; OpenPortalRPC then builds the gate
 * under the host's ids and hands it to Setup, without which Update does nothing. From there Update
 * drives the rest through flags: the gate grows, SpawnUnit raises one soldier, a countdown lifts
 * him and draws him back, and LaunchUnit asks for the throw. Every peer runs that countdown, but
 * the throw's velocity comes from the portal's owner and arrives through Launch, which also
 * removes the gate. A soldier who is hurt, lost or too heavy goes through DropUnit instead.
 */
#include "enemies/hell/warlock_portal.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ai/decision_time.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/assets/generated_sounds.hpp"
#include "core/random/randomf.hpp"
#include "enemies/hell/undead_suicide.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/mook.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/theme_templates.hpp"
#include "units/owners_word.hpp"

KAVOX_REGISTER(WarlockPortal) {
    // The host opens the level's portals and says whom each throws at; the
    // throw is the portal owner's word.
    AllowedRPC(t, "Setup", &WarlockPortal::Setup, RpcRule::HostOnly);
    AllowedRPC(t, "LaunchUnitRPC", &WarlockPortal::LaunchUnitRPC, RpcRule::OwnerOnly);
}
KAVOX_REGISTER(WarlockPortalController) {
    AllowedRPC(t, "OpenPortalRPC", &WarlockPortalController::OpenPortalRPC, RpcRule::HostOnly);
}

namespace {

// The longest step the portal's own timers take in one frame, about a thirtieth of a second, so a
// long stall cannot skip the rise or the drawing back.
constexpr float kMaxStep = 0.0333334f;
// The speed of a throw as aimed, and the bound LaunchUnitRPC holds a received throw to. Launch
// adds its upward kick after that check, so the soldier himself may leave faster than this.
constexpr float kThrowSpeed = 300.0f;

// A portal template: the gate's sprite (15 frames in the top row of its sheet)
// and its humming source, raising soldiers of `units`.
void RegisterPortal(engine::Engine& e, const char* name, std::vector<std::string> units) {
    // The list is captured by value, so the builder does not depend on the parameter outliving
    // this call.
    e.RegisterTemplate(name, [units](engine::GameObject& go) {
        auto& p = go.AddComponent<WarlockPortal>();
        p.unitPrefabs = units;
        go.AddComponent<engine::AudioSource>();
        auto& art = go.CreateChild("Sprite");
        theme_templates::AddSprite(art, {"warlock_portal", "open"});
    });
}

}  // namespace

KAVOX_PROJECTILE(hell_templates::kWarlockPortal, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     RegisterPortal(e, name, {hell_templates::kUndeadTrooper});
                 });
// Raises the same soldier as the plain portal above; the separate name is the one the controller
// uses for its trooper kind.
KAVOX_PROJECTILE(hell_templates::kWarlockPortalTrooper, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     RegisterPortal(e, name, {hell_templates::kUndeadTrooper});
                 });
KAVOX_PROJECTILE(hell_templates::kWarlockPortalSuicide, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     RegisterPortal(e, name, {hell_templates::kUndeadSuicide});
                 });
KAVOX_PROJECTILE(hell_templates::kWarlockPortalBoomer, projectile_registry::Spawn::Local,
                 [](engine::Engine& e, const char* name) {
                     RegisterPortal(e, name, {hell_templates::kHellBoomer});
                 });

// ---- set-up ----

bool WarlockPortal::IsFreeIdOf(const NID& nid, const PID& sender) {
    // An id that is merely unused is not enough: one whose object was already destroyed is refused
    // too, so a repeated or late call cannot bring it back, and the range test keeps a sender to
    // its own ids.
    return Registry::IsInRangeOf(nid, sender) && !Registry::IsKeyInUse(nid) &&
           !Registry::IsDestroyed(nid);
}

// The first accepted call wins and later ones are ignored. A refused call leaves hasSetup false,
// so the portal stays idle and a valid call can still set it up.
void WarlockPortal::Setup(int seenPlayerNum, float delay, NID nid) {
    if (hasSetup) return;
    // The soldier's id must be a free one of the host's own range: nothing
    // else may be taken over by a portal.
    const PID sender =
        RPCController::LastSender().present() ? RPCController::LastSender() : PID::MyID();
    // Player numbers run from 0 to 3; one outside that is refused under the same log text as a bad
    // id. When no remote sender is present the call counts as this peer's own.
    if (!IsFreeIdOf(nid, sender) || seenPlayerNum < 0 || seenPlayerNum > 3) {
        Networking::RPCSecurity::LogRefusal(sender, "WarlockPortal.Setup",
                                            "the soldier's id is not a free one of its range");
        return;
    }
    targetPlayer = seenPlayerNum;
    DelayedStart(delay);
    summonedUnitNid = nid;
    hasSetup = true;
}

// Hides the gate for the length of the delay; Update shows it again when the delay runs out. A
// delay of zero or less leaves the sprite as it is.
void WarlockPortal::DelayedStart(float delay) {
    delayAtStart = delay;
    if (delay > 0.0f)
        if (engine::SpriteSM* s = Sprite()) s->SetEnabled(false);
}

// The source must stay silent until Update plays the opening clip, which may come much later when
// the portal has a start delay.
void WarlockPortal::Awake() {
    NetworkObject::Awake();
    if (auto* a = GetComponent<engine::AudioSource>()) a->SetPlayOnAwake(false);
}

engine::SpriteSM* WarlockPortal::Sprite() {
    return gameObject().GetComponentInChildren<engine::SpriteSM>(true);
}

// Runs on the first frame after set-up rather than in Awake, so whoever creates the portal can
// still set its direction after instantiating it. The sprite is drawn opening upwards, hence angle
// 0 for Up and a quarter turn counter-clockwise, 90, for Left.
void WarlockPortal::Face() {
    // The gate turns to face the side it opens towards.
    if (direction == DirectionEnum::None) direction = DirectionEnum::Up;
    float angle = 0.0f;
    if (direction == DirectionEnum::Down) angle = 180.0f;
    if (direction == DirectionEnum::Left) angle = 90.0f;
    if (direction == DirectionEnum::Right) angle = 270.0f;
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

// ---- the frame ----

void WarlockPortal::Update() {
    // Remove may run in the middle of a frame, so the flag is tested here and again after the
    // calls below that can end the portal.
    if (removed_) return;
    t = std::clamp(engine::Time::deltaTime(), 0.0f, kMaxStep);
    if (!hasSetup) return;
    if (firstFrame) {
        firstFrame = false;
        Face();
    }
    // A delay of 0.1 s at the longest step of 0.0333334 s opens the gate on the third frame. While
    // it waits, nothing below runs, so the wait does not count towards the 15 s limit at the end.
    if (delayAtStart > 0.0f) {
        delayAtStart -= t;
        if (delayAtStart > 0.0f) return;
        if (engine::SpriteSM* s = Sprite()) s->SetEnabled(true);
    }
    if (!startPlayed_) {
        startPlayed_ = true;
        PlayClip(channelStart, 0.5f, false);
    }
    RunAnimation();
    if (removed_) return;
    // The soldier comes in the same frame in which the gate finishes growing. The humming loop
    // waits until the opening clip has ended, and looping_ keeps it from being started again.
    if (!growing) {
        auto* a = GetComponent<engine::AudioSource>();
        if (a && !haveLaunched && !looping_ && SoundFeedback::Get().HasPlayer() &&
            !a->isPlaying()) {
            looping_ = true;
            PlayClip(channelLoop, 0.35f, true);
        }
        if (!haveSpawned) SpawnUnit();
    }
    Mook* soldier = unit.get();
    // A soldier killed or covered in acid is let go even while the owner's throw is awaited. The
    // gate then closes by its animation instead of vanishing at once.
    if (soldier && !haveLaunched && (soldier->health < 0 || soldier->hasBeenCoverInAcid)) {
        DropUnit();
    } else if (!haveLaunched && haveSpawned) {
        // No soldier here means SpawnUnit raised none or he is gone already. DropUnit sets
        // haveLaunched, so the next frame skips this branch and reaches the removal further down.
        if (!soldier) {
            DropUnit();
            return;
        }
        // Until the soldier has finished climbing out, the countdown stands still, and so does the
        // 15 s limit, since this returns before both.
        if (soldier->PlayingSummoningAnimationIntro()) return;
        // The gate begins to close while it still holds the soldier; RunAnimation keeps it on its
        // last cell until haveLaunched is set.
        shrinking = true;
        if (soldier->IsHeavy()) {
            // Heavy soldiers are not thrown: they just get their gravity back and drop out.
            DropUnit();
        } else if (launchSent) {
            // Pulled back, the soldier waits for its owner's throw.
            soldier->xI = soldier->yI = 0.0f;
        } else {
            // This countdown has up to three stages: the rise while riseTime lasts, then a hover,
            // then the drawing back in the last second. The soldier's speed is written anew each
            // frame, so his own movement does not carry him off.
            launchDelay -= t;
            if (launchDelay > 0.0f) {
                riseTime -= t;
                particleDelay -= t;
                if (particleDelay < 0.0f) particleDelay = 0.05f;
                if (riseTime > 0.0f) {
                    soldier->xI = soldier->yI = 0.0f;
                    if (direction == DirectionEnum::Up) soldier->yI = riseSpeed;
                    if (direction == DirectionEnum::Down) soldier->yI = -riseSpeed;
                    if (direction == DirectionEnum::Left) soldier->xI = -riseSpeed;
                    if (direction == DirectionEnum::Right) soldier->xI = riseSpeed;
                } else if (launchDelay < 1.0f) {
                    // Draws him away from the hero, faster as the throw nears. With the hero 30 to
                    // the left of the gate and 40 below it, the unit vector is (0.6, 0.8); at
                    // launchDelay 0.6 the speed is 50 * 0.4 = 20, giving (12, 16), and launchDir
                    // becomes (-0.6, -0.8), towards the hero.
                    const engine::Vector3 hero = PlayerQueries::GetPlayerPos(targetPlayer);
                    engine::Vector2 v{transform().position().x - hero.x,
                                      transform().position().y - hero.y};
                    const float len = std::sqrt(v.x * v.x + v.y * v.y);
                    if (len > 0.0f) v = {v.x / len, v.y / len};
                    v = {v.x * 50.0f * (1.0f - launchDelay), v.y * 50.0f * (1.0f - launchDelay)};
                    soldier->xI = v.x;
                    soldier->yI = v.y;
                    const float vl = std::sqrt(v.x * v.x + v.y * v.y);
                    if (vl > 0.0f) launchDir = {-v.x / vl, -v.y / vl};
                    // He turns upright as he is drawn back.
                    const float z = soldier->transform().eulerAngles().z;
                    // The angle is read as a signed one so that he turns the short way: 350
                    // becomes -10 and climbs to 0 instead of falling through 180.
                    const float zn = z > 180.0f ? z - 360.0f : z;
                    // Two radians a second, written in degrees: at the longest step about 3.8
                    // degrees, so -10 becomes about -6.2. Within one step of upright he is set to
                    // exactly 0, which keeps him from swinging past it.
                    const float step = t * 2.0f * 57.29578f;
                    const float to = std::abs(zn) <= step ? 0.0f : zn - std::copysign(step, zn);
                    soldier->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, to));
                } else {
                    soldier->yI = 0.0f;
                }
            }
            // Any lost health, an impaling or someone else's throw ends the hold. Here the gate is
            // removed in the same frame, without its closing animation.
            if (soldier->health < soldier->maxHealth || soldier->impaledBy ||
                soldier->isBeingThrown) {
                DropUnit();
                Remove();
                return;
            }
            if (launchDelay < 0.1f && !haveNotifiedOwnerOfLaunch) {
                haveNotifiedOwnerOfLaunch = true;
                // A portal opened by the controller is given no warlock there, hence the test.
                if (Warlock* w = owner.get()) w->NotifyPortalLaunch();
            }
            // Where the throw happens at once, Launch has already removed the portal when this
            // returns, so the frame must end here. Otherwise launchSent is now set and the next
            // frames hold the soldier still.
            if (launchDelay <= 0.0f) {
                LaunchUnit();
                if (removed_) return;
            }
        }
    }
    // Catches a soldier who was destroyed after being thrown or dropped, and the attempt that
    // raised none.
    if (haveSpawned && !unit) {
        Remove();
        return;
    }
    // Counts the true frame time, not the clamped step. It also bounds the wait for a throw that
    // does not come: after 15 s the gate goes regardless.
    safetyTimeout += engine::Time::deltaTime();
    if (safetyTimeout > 15.0f) Remove();
}

// Three phases share one frame counter: growing passes through the cells up to 6, idling loops
// over cells 2 to 9, and shrinking runs on from whichever cell is showing up to 14. Growing
// carries leftover time into the next frame, while the other two drop it.
void WarlockPortal::RunAnimation() {
    frameCounter += t;
    backdropAlphaCounter += t;
    if (growing) {
        while (frameCounter >= 0.034f && growing) {
            frameCounter -= 0.034f;
            ++frame;
            EffectFeedback::Get().SparkParticle(transform().position().x, transform().position().y,
                                                0.0f, 4.0f, 10.0f, 0.0f, 30.0f, 0.6f);
            if (frame > 5) growing = false;
        }
    } else if (shrinking) {
        if (frameCounter >= 0.034f) {
            frameCounter = 0.0f;
            ++frame;
            // Holds the last cell, 14, while the soldier is still in the gate's grip. Since Launch
            // removes the portal itself, this removal serves the soldiers who were dropped.
            if (frame >= 15) {
                frame = 14;
                if (haveLaunched) {
                    ShowCell();
                    Remove();
                    return;
                }
            }
        }
    } else if (frameCounter >= 0.03f) {
        frameCounter = 0.0f;
        ++frame;
        if (frame > 9) frame = 2;
    }
    ShowCell();
}

void WarlockPortal::ShowCell() {
    if (engine::SpriteSM* s = Sprite())
        s->SetLowerLeftPixel(static_cast<float>(frame * spritePixelWidth),
                             static_cast<float>(spritePixelHeight));
}

// ---- the soldier ----

void WarlockPortal::SpawnUnit() {
    // Set before any of the early exits, so a failed attempt is not repeated each frame; unit
    // stays empty and Update then removes the portal.
    haveSpawned = true;
    if (unitPrefabs.empty()) return;
    // Every peer raises the same kind: the soldier's id picks it.
    const std::size_t pick = summonedUnitNid.GameObjectID() % unitPrefabs.size();
    engine::Engine& e = engine::Engine::Current();
    if (!e.HasTemplate(unitPrefabs[pick])) return;
    // Setup found the id free, but the delay and the growing have passed since, so it is tested
    // again before anything is created.
    if (Registry::IsKeyInUse(summonedUnitNid)) return;
    // Relies on Up and Right being the first and last of the four directions; None or any other
    // value falls back to Up.
    if (direction < DirectionEnum::Up || direction > DirectionEnum::Right)
        direction = DirectionEnum::Up;
    engine::Vector3 at = transform().position();
    const bool side = direction == DirectionEnum::Left || direction == DirectionEnum::Right;
    if (side) at.y -= 12.0f;
    engine::GameObject& go =
        e.Instantiate(e.Template(unitPrefabs[pick]), at, engine::Quaternion::identity());
    auto* soldier = go.GetComponent<Mook>();
    if (!soldier) {
        e.Destroy(go);
        return;
    }
    soldier->SetXY(at.x, at.y);
    soldier->startOnGround = false;
    soldier->SetSpawnState(0.0f, 0.0f, false, false, false, false, false);
    if (side) {
        soldier->xI = direction == DirectionEnum::Left ? -0.1f : 0.1f;
        soldier->ForceFaceDirection(direction == DirectionEnum::Left ? -1 : 1);
    }
    if (auto* undead = dynamic_cast<UndeadTrooper*>(soldier)) undead->summonToDirection = direction;
    if (auto* undead = dynamic_cast<MookSuicideUndead*>(soldier))
        undead->summonToDirection = direction;
    // He must hang in the air for the whole hold. The 3 s on top of the countdown leave room for
    // his climbing out and for the wait on the owner's word, neither of which the countdown
    // includes. Launch and DropUnit set it back to zero.
    soldier->disableGravityTime = launchDelay + 3.0f;
    soldier->StartSummoningAnimation();
    // The soldier belongs to the peer whose range his id comes from, on every peer alike.
    Registry::RegisterGameObject(summonedUnitNid, go);
    Registry::SetOwnerShip(go, summonedUnitNid.OwnerID());
    unit = engine::Ref<Mook>(soldier);
}

// Called on each peer when its countdown ends, but a peer that does not own the portal only marks
// the throw as awaited. A hero 60 to the right and 80 below is 100 away, giving (180, -240); a
// hero exactly at the gate gives no aim at all, and just the kick in Launch remains.
void WarlockPortal::LaunchUnit() {
    const engine::Vector3 hero = PlayerQueries::GetPlayerPos(targetPlayer);
    engine::Vector2 v{hero.x - transform().position().x, hero.y - transform().position().y};
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len > 0.0f) v = {v.x / len * kThrowSpeed, v.y / len * kThrowSpeed};
    launchSent = true;
    if (!unit || !IsMine()) return;
    // With nothing to wait for, or no network id to address the others by, the throw is carried
    // out on the spot. Otherwise it goes through owners_word, which gets the same action that
    // LaunchUnitRPC hands over on the receiving side.
    if (!decision_time::Waits() || Registry::GetNID(*this) == NID::NoID()) return Launch(v);
    owners_word::DecideOn(*this, &WarlockPortal::launchWaits_, "LaunchUnitRPC", ThrowAt(v), v);
}

// Holds the velocity alone and is given the portal when it runs, so the action keeps no pointer to
// a portal that may be gone by then.
std::function<void(WarlockPortal&)> WarlockPortal::ThrowAt(engine::Vector2 launchVel) {
    return [launchVel](WarlockPortal& portal) { portal.Launch(launchVel); };
}

void WarlockPortal::LaunchUnitRPC(engine::Vector2 launchVel, double at) {
    // The finite test has to be there: a comparison with a value that is not a number is false, so
    // the speed limit alone would let it through. The 1 on top allows for rounding in a throw
    // scaled to 300.
    if (!std::isfinite(launchVel.x) || !std::isfinite(launchVel.y) ||
        std::hypot(launchVel.x, launchVel.y) > kThrowSpeed + 1.0f) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), "a portal's throw",
                                            "the throw is out of bounds.");
        return;
    }
    owners_word::TakeOn(*this, &WarlockPortal::launchWaits_, at, "a portal's throw",
                        ThrowAt(launchVel));
}

void WarlockPortal::Launch(engine::Vector2 launchVel) {
    launchWaits_ = false;
    // A throw that comes after the soldier was dropped finds haveLaunched set and does nothing, as
    // does a second one.
    if (haveLaunched || removed_) return;
    Mook* soldier = unit.get();
    if (!soldier) return;
    if (PolymorphicAI* brain = soldier->enemyAI.get()) brain->ClearActionQueue(false);
    soldier->xI = launchVel.x;
    soldier->StopSummoningAnimation();
    if (auto* undead = dynamic_cast<UndeadTrooper*>(soldier))
        undead->FrontSomersault();
    else
        soldier->frontSomersaulting = true;
    soldier->disableGravityTime = 0.0f;
    // The extra 50 upwards lifts the flight above the straight line to the hero: an aim of (180,
    // -240) leaves as (180, -190), with gravity back on from here.
    soldier->yI = launchVel.y + 50.0f;
    haveLaunched = true;
    SoundFeedback::Get().PlayNamedClipAt(throwSound, 1.0f, soldier->transform().position());
    SoundFeedback::Get().PlayNamedClipAt(channelEnd, 0.6f, soldier->transform().position());
    if (auto* a = GetComponent<engine::AudioSource>(); a && SoundFeedback::Get().HasPlayer())
        a->Stop();
    Remove();
}

void WarlockPortal::DropUnit() {
    if (Mook* soldier = unit.get()) {
        soldier->disableGravityTime = 0.0f;
        soldier->StopSummoningAnimation();
    }
    // Setting all three keeps a later frame from raising another soldier, blocks a throw still on
    // its way, and lets the closing animation end in removal.
    shrinking = haveSpawned = haveLaunched = true;
}

void WarlockPortal::PlayClip(const std::string& clip, float volume, bool loop) {
    auto* a = GetComponent<engine::AudioSource>();
    if (!a || !SoundFeedback::Get().HasPlayer()) return;
    a->SetClip(generated_sounds::Clip(clip));
    a->SetVolume(volume);
    a->SetLoop(loop);
    a->Play();
}

void WarlockPortal::Remove() {
    if (removed_) return;
    removed_ = true;
    if (Warlock* w = owner.get())
        if (w->activePortal.get() == this) w->activePortal = nullptr;
    engine::Engine::Current().Destroy(gameObject());
}

// ---- the spot near a hero ----

engine::Vector2 WarlockPortal::FindSuitableSpawnPos(engine::Vector2 target, float draw) {
    // Looks at ten by ten cells, from 5 left and below the target's cell to 4 right and above, for
    // solid ground with three open cells over it and a clear line to the target. A result of (0,
    // 0) means no spot, which Summon ignores.
    const int c0 = Map::GetCollumn(target.x), r0 = Map::GetRow(target.y);
    const int mask = engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
    std::vector<engine::Vector2> spots;
    for (int c = c0 - 5; c <= c0 + 4; ++c)
        for (int r = r0 - 5; r <= r0 + 4; ++r) {
            if (r <= 0 || !Map::IsBlockSolid(c, r)) continue;
            if (Map::IsBlockSolid(c, r + 1) || Map::IsBlockSolid(c, r + 2) ||
                Map::IsBlockSolid(c, r + 3))
                continue;
            const engine::Vector3 from{Map::GetBlockCenterX(c), Map::GetBlockCenterY(r + 4), 0.0f};
            const engine::Vector3 to{target.x, target.y + 4.0f, 0.0f};
            engine::Vector3 d{to.x - from.x, to.y - from.y, 0.0f};
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // With no distance there is no direction to cast along, and the spot counts as in
            // view.
            if (len > 0.0f) {
                d = {d.x / len, d.y / len, 0.0f};
                if (Map::Collision().Raycast(from, d, len, mask).has_value()) continue;
            }
            spots.push_back({Map::GetBlockCenterX(c), Map::GetBlockCenterY(r + 1)});
        }
    if (spots.empty()) return {0.0f, 0.0f};
    // draw is a fraction from 0 to 1. With 8 spots, 0.5 picks index 4, and 1.0 would give 8, which
    // the cap brings back to 7.
    const auto i = std::min(spots.size() - 1,
                            static_cast<std::size_t>(draw * static_cast<float>(spots.size())));
    return spots[i];
}

// ---- the controller ----

namespace {
// Each world its own controller.
engine::EngineLocal<WarlockPortalController*> g_instance;

// The host's own stream for its picks of portal spots (only the host draws;
// the others hear the spots), one for each world.
Randomf& HostPicks() {
    static engine::EngineLocal<std::optional<Randomf>> picks;
    std::optional<Randomf>& r = picks.get();
    // The stream carries on from call to call and starts afresh only when the game's seed has
    // changed.
    if (!r || r->seed() != Networking::RandomSeed()) r.emplace(Networking::RandomSeed());
    return *r;
}

// Kinds are 0 suicide, 1 trooper, 2 boomer. The controller's own names take precedence, and the
// built-in ones serve while there is no controller. The pointer may lead into the controller, so
// use it at once rather than keep it.
const std::string* PortalTemplate(int kind) {
    WarlockPortalController* c = WarlockPortalController::instance();
    static const std::string kinds[] = {hell_templates::kWarlockPortalSuicide,
                                        hell_templates::kWarlockPortalTrooper,
                                        hell_templates::kWarlockPortalBoomer};
    if (kind < 0 || kind > 2) return nullptr;
    if (!c) return &kinds[kind];
    if (kind == 0) return &c->suicidePortalPrefab;
    if (kind == 1) return &c->trooperPortalPrefab;
    return &c->boomerPortalPrefab;
}
}  // namespace

WarlockPortalController* WarlockPortalController::instance() {
    return *g_instance;
}

void WarlockPortalController::Awake() {
    *g_instance = this;
}

void WarlockPortalController::OnDestroy() {
    // A controller that has already been replaced must not clear its successor.
    if (*g_instance == this) *g_instance = nullptr;
}

void WarlockPortalController::Summon(int kind, int seenPlayerNum, engine::Vector2 spawnPos,
                                     float delay) {
    // Other peers may call this freely and nothing happens, so a portal is not opened once per
    // peer.
    if (!Connect::IsHost()) return;
    if (spawnPos.x == 0.0f && spawnPos.y == 0.0f) return;
    // Both ids are drawn here, once, so that every peer names the gate and its soldier alike and
    // finds them in the host's range when it checks them.
    const NID portal = Registry::AllocatePlayerUniqueID();
    const NID soldier = Registry::AllocatePlayerUniqueID();
    if (portal == NID::NoID() || soldier == NID::NoID()) return;
    Networking::RPC(PID::TargetAll(),
                    RpcSignature::Static<WarlockPortalController>("OpenPortalRPC"), true, kind,
                    spawnPos, portal, seenPlayerNum, delay, soldier);
}

void WarlockPortalController::SummonSuicidePortal(int p, engine::Vector2 at, float delay) {
    Summon(0, p, at, delay);
}
void WarlockPortalController::SummonTrooperPortal(int p, engine::Vector2 at, float delay) {
    Summon(1, p, at, delay);
}
void WarlockPortalController::SummonBoomerPortal(int p, engine::Vector2 at, float delay) {
    Summon(2, p, at, delay);
}

void WarlockPortalController::OpenPortalRPC(int kind, engine::Vector2 pos, NID portalNid,
                                            int seenPlayerNum, float delay, NID unitNid) {
    const PID sender =
        RPCController::LastSender().present() ? RPCController::LastSender() : PID::MyID();
    const std::string* name = PortalTemplate(kind);
    engine::Engine& e = engine::Engine::Current();
    if (!name || !e.HasTemplate(*name)) return;
    // Everything is checked before the gate is created, so a refusal leaves nothing behind. Two
    // equal ids would each pass as free, hence the separate comparison.
    if (!WarlockPortal::IsFreeIdOf(portalNid, sender) ||
        !WarlockPortal::IsFreeIdOf(unitNid, sender) || portalNid == unitNid) {
        Networking::RPCSecurity::LogRefusal(sender, "WarlockPortalController.OpenPortalRPC",
                                            "an id is not a free one of its range");
        return;
    }
    engine::GameObject& go =
        e.Instantiate(e.Template(*name), {pos.x, pos.y, 0.0f}, engine::Quaternion::identity());
    // The ownership set here decides which peer's aim counts in LaunchUnit. It follows from the
    // id, so it is the host.
    Registry::RegisterGameObject(portalNid, go);
    Registry::SetOwnerShip(go, portalNid.OwnerID());
    auto* portal = go.GetComponent<WarlockPortal>();
    if (!portal) return;
    ++*portalsOpenedHere;
    portal->Setup(seenPlayerNum, delay, unitNid);
}

bool WarlockPortalController::SpawnSuicidePortal(float x, float y, float delay) {
    // The result tells whether a hero was found to throw at, not whether a gate opened.
    const int p = PlayerQueries::GetNearestPlayer(x, y, 5000.0f, 5000.0f);
    if (p < 0) return false;
    SummonSuicidePortal(p, {x, y}, delay);
    return true;
}

bool WarlockPortalController::SpawnPortals(int suicideCount, int trooperCount, bool boomer,
                                           bool satan, int collumn, int row, int maxRange,
                                           int minRange, float delay,
                                           bool requireLineOfSightFromCenter, float initialDelay) {
    const engine::Vector2 centre = Map::GetBlockCenter(collumn, row);
    const int p = PlayerQueries::GetNearestPlayer(centre.x, centre.y, 5000.0f, 5000.0f);
    if (p < 0) return false;
    std::vector<engine::Vector2> spots;
    const int mask = Map::State().groundLayer;
    for (int c = collumn - maxRange; c <= collumn + maxRange; ++c)
        for (int r = row - maxRange; r <= row + maxRange; ++r) {
            // The minimum distance counts columns only. Around column 50 with minRange 3 and
            // maxRange 5, columns 45 to 47 and 53 to 55 remain, at any height in the box.
            if (std::abs(collumn - c) < minRange) continue;
            if (c < 0 || r < 0 || c >= Map::Width() || r >= Map::Height()) continue;
            if (!Map::IsBlockSolid(c, r)) continue;
            if (Map::IsBlockSolid(c, r + 1) || Map::IsBlockSolid(c, r + 2) ||
                Map::IsBlockSolid(c, r + 3))
                continue;
            if (requireLineOfSightFromCenter) {
                // The line runs between points four rows up at both ends, so low cover near the
                // ground does not block it.
                const engine::Vector2 from = Map::GetBlockCenter(c, r + 4);
                const engine::Vector2 to = Map::GetBlockCenter(collumn, row + 4);
                engine::Vector3 d{to.x - from.x, to.y - from.y, 0.0f};
                const float len = std::sqrt(d.x * d.x + d.y * d.y);
                if (len > 0.0f) {
                    d = {d.x / len, d.y / len, 0.0f};
                    if (Map::Collision().Raycast({from.x, from.y, 0.0f}, d, len, mask).has_value())
                        continue;
                }
            }
            spots.push_back(Map::GetBlockCenter(c, r + 1));
        }
    bool opened = false;
    float d = initialDelay;
    // Takes a random spot and removes it from the list, so no two of this call's arrivals share
    // one. The remainder keeps the index valid even if the draw could return its upper end.
    auto take = [&](engine::Vector2& out) {
        if (spots.empty()) return false;
        const auto i = static_cast<std::size_t>(
            HostPicks().Range(0, static_cast<int>(spots.size())) % static_cast<int>(spots.size()));
        out = spots[i];
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    };
    engine::Vector2 at;
    // The count is tested before take, so no spot is spent once the count is met. The delay runs
    // on across the kinds: from 1.0 in steps of 0.5, two troopers, one suicide and the boomer come
    // at 1.0, 1.5, 2.0 and 2.5. When spots run short, the later kinds go without.
    for (int k = 0; k < trooperCount && take(at); ++k, d += delay) {
        SummonTrooperPortal(p, at, d);
        opened = true;
    }
    for (int k = 0; k < suicideCount && take(at); ++k, d += delay) {
        SummonSuicidePortal(p, at, d);
        opened = true;
    }
    if (boomer && take(at)) {
        SummonBoomerPortal(p, at, d);
        opened = true;
    }
    // Comes last, from whatever spots are left, and without a gate; the running delay is not
    // applied to it.
    if (satan && take(at)) {
        Map* map = Map::Instance();
        engine::Engine& e = engine::Engine::Current();
        if (map && map->activeTheme && e.HasTemplate(map->activeTheme->satan))
            MapController::SpawnTestMarvadi_Networked(e.Template(map->activeTheme->satan), at.x,
                                                      at.y, 0.0f, 0.0f, false, false, false, false);
        return true;
    }
    return opened;
}

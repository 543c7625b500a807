#include "vehicles/mammoth_kopter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "ai/decision_time.hpp"
#include "ai/mammoth_kopter_ai.hpp"
#include "core/assets/generated_sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/boss_arrow_feedback.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "players/camera_framing.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_reflector.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/propane_block.hpp"
#include "terrain/theme_templates.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/owners_word.hpp"
#include "units/unit_hits.hpp"
#include "vehicles/helicopter_boss_weapons.hpp"
#include "vehicles/helicopter_kinds.hpp"
#include "vehicles/kopter_bomb.hpp"
#include "vehicles/vehicle_templates.hpp"

KAVOX_REGISTER(MammothKopter) {
    // Judged on the tank, the first object named: only its owner reports it.
    AllowedRPC(t, "PropaneHit", &MammothKopter::PropaneHit, RpcRule::OwnerOnly);
    AllowedRPC(t, "PropaneHitWarning", &MammothKopter::PropaneHitWarning, RpcRule::OwnerOnly);
}

namespace {

engine::EngineLocal<engine::Ref<MammothKopter>> g_boss;

// The bombs of a run of four: where each leaves the bay behind the middle and
// how fast it is thrown back.
struct BayDrop {
    float offset, speed;
};
constexpr BayDrop kBay[4] = {
    {-47.0f, -20.0f}, {-43.0f, -10.0f}, {-49.0f, -30.0f}, {-41.0f, -10.0f}};

// The sender of the call being run: another peer, or this one for a call it
// made to itself.
PID CallSender() {
    PID from = RPCController::LastSender();
    return from.present() ? from : PID::MyID();
}

// A report about a propane tank counts only from the tank's owner (the host
// owns the level's tanks), and never without a tank.
bool FromTheTanksOwner(PropaneBlock* tank, const char* kind) {
    const PID from = CallSender();
    if (!tank) {
        Networking::RPCSecurity::LogRefusal(from, kind, "it names no propane tank.");
        return false;
    }
    if (!Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, from, tank)) {
        Networking::RPCSecurity::LogRefusal(from, kind, "the sender does not own the tank.");
        return false;
    }
    return true;
}

}  // namespace

MammothKopter* MammothKopter::Instance() {
    MammothKopter* k = g_boss.get().get();
    return k && !k->gameObject().IsDestroyRequested() ? k : nullptr;
}

MammothKopter::MammothKopter() {
    engineRollingClip = "mammoth_rotor";
    landClip = "kopter_crash";
    verticalSpeed = 60.0f;
}

void MammothKopter::Awake() {
    Mookopter::Awake();
    // The boss flies on its commands wherever the camera is.
    if (auto* off = GetComponent<DisableWhenOffCamera>()) off->canDisable = false;
}

void MammothKopter::Start() {
    Mookopter::Start();
    g_boss.get() = this;
    mamKopAI = GetComponent<MammothKopterAI>();
    if (MammothKopterAI* ai = mamKopAI.get()) ai->kopter = this;
    facingDirection = 1;
    const auto s = transform().localScale();
    transform().SetLocalScale({-1.0f, s.y, s.z});
    // The hull's collider, which the propane tanks' rays meet.
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(true);
    HudFeedback::Get().BindBossHealthBar(this);
    BossArrowFeedback::Get().SetArrowBoss(&gameObject());
}

float MammothKopter::GetHealthPercentage() {
    return static_cast<float>(propaneHitsLeft) / 5.0f;
}

int MammothKopter::RandomWhole(int lo, int hi) {
    const int n = lo + static_cast<int>(std::floor(RandomValue() * static_cast<float>(hi - lo)));
    return std::clamp(n, lo, hi - 1);
}

engine::Vector3 MammothKopter::RandomSmokePoint() {
    if (smokePoints.empty()) return {x, y + 30.0f, 0.0f};
    const int i = RandomWhole(0, static_cast<int>(smokePoints.size()));
    engine::Transform* p = smokePoints[static_cast<std::size_t>(i)].get();
    return p ? p->position() : engine::Vector3{x, y + 30.0f, 0.0f};
}

// ---- every frame ----

void MammothKopter::Update() {
    Mookopter::Update();
    if (health <= 0 && !Map::State().isEditing) RotorHitUnits();
    RunDamageSmoke();
    RunPainExplosions();
    if (HelicopterMookLauncher* launcher = mookLauncher.get()) {
        const bool shoot =
            grenadeLauncherEnabled && fire && mamKopAI &&
            mamKopAI->mamKopterThinkState == MammothKopterAI::ThinkState::ShootAtBottom;
        if (shoot)
            launcher->Fire();
        else
            launcher->StopFiring();
    }
    if (health < 1) {
        deathRattleTime -= t;
        // The host's world decides the end; the others hear it from the host.
        if (deathRattleTime < 0.0f && !finishedLevel &&
            (Connect::IsHost() || Connect::IsOffline())) {
            finishedLevel = true;
            GameModeController::LevelFinish(LevelResult::Success);
        }
    }
    if (controllingCamera) RunCameraLock();
}

void MammothKopter::RunDamageSmoke() {
    plumeDelay += t;
    while (plumeDelay > 0.03f) {
        plumeDelay -= 0.03f;
        if (propaneHitsLeft > 4) continue;
        EffectFeedback& fx = EffectFeedback::Get();
        const engine::Vector3 p = RandomSmokePoint();
        fx.BlackPlumeParticle(p.x, p.y, 0.0f, 16.0f, 0.0f, 45.0f, 3.0f, 1.0f);
        fx.FireSparks(x + static_cast<float>(RandomWhole(-40, 80)),
                      y + static_cast<float>(RandomWhole(-40, 40)), 1, 10.0f, 7.0f, 0.0f, 15.0f,
                      0.65f);
        if (propaneHitsLeft > 2) continue;
        for (const auto& point : smokePoints)
            if (engine::Transform* sp = point.get())
                fx.BlackPlumeParticle(sp->position().x, sp->position().y, 0.0f, 16.0f, 0.0f, 45.0f,
                                      3.0f, RandomValue());
        fx.BlackPlumeParticle(x + static_cast<float>(RandomWhole(-40, 80)),
                              y + static_cast<float>(RandomWhole(-40, 40)), 0.0f, 16.0f, 0.0f,
                              45.0f, 3.0f, RandomValue());
        fx.FireSparks(x + static_cast<float>(RandomWhole(-40, 80)),
                      y + static_cast<float>(RandomWhole(-40, 40)), 1, 10.0f, 7.0f, 0.0f, 15.0f,
                      0.65f);
    }
}

void MammothKopter::RunPainExplosions() {
    if (painAnimExplosions <= 0) return;
    painAnimExplosionDelay -= t;
    while (painAnimExplosionDelay < 0.0f && painAnimExplosions > 0) {
        --painAnimExplosions;
        painAnimExplosionDelay += 0.03f;
        ++painExplosionsShown;
        EffectFeedback::Get().Explosion(x + static_cast<float>(RandomWhole(-60, 80)),
                                        y + static_cast<float>(RandomWhole(-60, 60)), 10.0f, 10.0f,
                                        0.0f, RandomValue(), 24.0f, 1.0f, 0.3f, false);
    }
}

void MammothKopter::RotorHitUnits() {
    if (health > 0) Mookopter::RotorHitUnits();
    // The great rotor on top flings whoever touches it.
    const bool was = Invulnerable;
    Invulnerable = true;
    const float pushX = 600.0f * RandomValue() - 300.0f;
    MapUnitHits::HitUnits(this, 20, DamageType::Melee, 60.0f, 10.0f, x, y + 70.0f, pushX, 250.0f,
                          false, true);
    Invulnerable = was;
}

void MammothKopter::RunCameraLock() {
    CameraFeedback& camera = CameraFeedback::Get();
    camera.SetControlledByTriggerAction(true);
    playerIsAhead = false;
    if (health <= 0) {
        TriggerManager::SetDestroyOffscreenPlayers(false);
        return;
    }
    TriggerManager::SetDestroyOffscreenPlayers(true);
    engine::Vector3 p{x + cameraOffset.x, y + cameraOffset.y, 0.0f};
    if (allowPlayerToMoveAhead) {
        engine::Vector3 f;
        if (HeroCameraFraming::GetGetFollowPosition(f)) {
            if (helicopterIsOnBottomLeft) {
                if (p.y < f.y) {
                    p.y = f.y;
                    playerIsAhead = true;
                }
            } else if (p.x < f.x) {
                p.x = f.x;
                playerIsAhead = true;
            }
        }
    }
    // The heroes left behind are measured from the point the camera is taken to.
    TriggerManager::SetOffscreenView(p, 1.0f);
    const engine::Vector3 now = camera.FollowPos();
    const float k = std::clamp(10.0f * t, 0.0f, 1.0f);
    camera.SetFollowPos({now.x + (p.x - now.x) * k, now.y + (p.y - now.y) * k, 0.0f});
}

void MammothKopter::LockCamera(bool onBottomLeft, bool allowAhead) {
    controllingCamera = true;
    helicopterIsOnBottomLeft = onBottomLeft;
    allowPlayerToMoveAhead = allowAhead;
    cameraOffset = onBottomLeft ? engine::Vector3{240.0f, 60.0f, 0.0f}
                                : engine::Vector3{140.0f, -130.0f, 0.0f};
}

void MammothKopter::UnlockCamera() {
    CameraFeedback& camera = CameraFeedback::Get();
    camera.SetControlledByTriggerAction(false);
    TriggerManager::SetDestroyOffscreenPlayers(false);
    camera.ReturnToNormal(0.5f);
    controllingCamera = false;
}

void MammothKopter::TeleportTo(int row_, int col) {
    float px = 0.0f, py = 0.0f;
    // The scene's cells are the level record's: the load offsets come off.
    Map::GetBlocksXY(px, py, row_ - Map::State().lastYLoadOffset, col - Map::lastXLoadOffset());
    x = px;
    y = py;
    kopterTargetX = px;
    kopterTargetY = py;
    xI = yI = 0.0f;
    FollowWithCell();
}

// ---- the brain's buttons and flying ----

void MammothKopter::RunAI() {
    if (!BeginBrainTurn()) return;
    if (MammothKopterAI* ai = mamKopAI.get()) ReadBrainButtons(*ai);
    FireAndBombOnButtons();
}

void MammothKopter::RunMovement() {
    if (health < 1) return;
    const float v = verticalSpeed * (playerIsAhead ? 4.0f : 1.0f);
    if (up) {
        yI = std::clamp(yI + 35.0f * t, -v, v);
        if (yI < 0.0f) yI = std::clamp(yI + 300.0f * t, -v, v);
    } else if (down) {
        yI = std::clamp(yI - 35.0f * t, -v, v);
        if (yI > 0.0f) yI = std::clamp(yI - 300.0f * t, -v, v);
    } else {
        yI *= 1.0f - 10.0f * t;
    }
    if (right)
        xI = std::clamp(xI + 25.0f * t, -v, v);
    else if (left)
        xI = std::clamp(xI - 25.0f * t, -v, v);
    else
        xI *= 1.0f - 10.0f * t;
    StepByVelocity();
}

void MammothKopter::RunStanding() {
    // The wreck hangs burning until the level is won, then falls.
    if (health <= 0 && deathRattleTime >= 0.0f) {
        xI = yI = 0.0f;
        return;
    }
    Mookopter::RunStanding();
}

void MammothKopter::SetDeathFrame() {
    if (sprite) ShowCell(9);
}

// ---- the bomb bay ----

void MammothKopter::UseSpecial() {
    if (!hasPlayedBombIntro) {
        if (!hasPlayedBombOpenClip) {
            hasPlayedBombOpenClip = true;
            SoundFeedback::Get().PlayNamedClipAt(bombDoorOpenClip, 0.4f, transform().position());
        }
        bombDoorAnimDelay += t;
        while (bombDoorAnimDelay > 0.1f && !hasPlayedBombIntro) {
            bombDoorAnimDelay -= 0.1f;
            ++currentBombDoorFrame;
            if (engine::SpriteSM* doors = bombBayDoorsSprite.get())
                doors->SetLowerLeftPixel(
                    static_cast<float>(currentBombDoorFrame * bombDoorFrameWidth),
                    doors->lowerLeftPixel().y);
            if (currentBombDoorFrame >= bombDoorsFrames) hasPlayedBombIntro = true;
        }
        return;
    }
    specialCounter += t;
    while (specialCounter > 0.1f) {
        specialCounter -= 0.1f;
        ++bombDropCount;
        const int k = bombDropCount % 5;
        if (k == 0) continue;
        const BayDrop drop = kBay[k - 1];
        const float f = static_cast<float>(facingDirection);
        DropBomb(bombProjectile, x + drop.offset * f, y - 20.0f, f * drop.speed + xI * 0.5f);
        if (k == 4) {
            bombDropLooping = true;
            bombDropLoopFrame = 0;
            bombDropLoopFrameCounter = -0.2f;
            specialCounter = 0.1f;
        }
    }
    RunBombDropLoop(false);
}

// ---- damage, propane hits and death ----

void MammothKopter::Damage(int damage, DamageType damageType, float xI_, float yI_, int direction,
                           engine::Behaviour* damageSender, float hitX, float hitY) {
    // Nothing but a crush hurts it.
    if (damageType != DamageType::Crush) return;
    TriggerManager::ClearActions();
    CameraFeedback& camera = CameraFeedback::Get();
    camera.SetControlledByTriggerAction(true);
    camera.ForceSlowSnapBackZoom(2.5f, 1.0f);
    // A crush that is not the last propane hit has no hit point: the camera
    // goes to the boss itself rather than to the world's origin.
    if (propaneHitsLeft > 0) deathPos = {x, y, 0.0f};
    camera.SetFollowPos({deathPos.x, deathPos.y + 24.0f, 0.0f});
    Mookopter::Damage(damage, DamageType::Crush, xI_, yI_, direction, damageSender, hitX, hitY);
}

void MammothKopter::RunSmoke() {
    smokeCounter += t;
    while (smokeCounter > 0.15f) {
        smokeCounter -= 0.15f;
        WreckPlumes();
        EffectFeedback::Get().Explosion(x + static_cast<float>(RandomWhole(-60, 60)),
                                        y + static_cast<float>(RandomWhole(-60, 60)), 10.0f, 10.0f,
                                        0.0f, RandomValue(), 24.0f, 1.0f, 0.3f, false);
        ThrowDebrisPiece();
        DamageGroundBelow(true);
    }
}

void MammothKopter::ThrowDebris() {
    ++debrisThrown;
    engine::Component* gibs = helicopterGibs.get();
    if (!gibs) return;
    EffectFeedback::Get().Gibs(gibs, GibHolderMaterial(gibs), x, y, 200.0f, 50.0f, xI * 0.5f,
                               100.0f);
}

void MammothKopter::ThrowDebrisPiece() {
    ++debrisPiecesThrown;
    engine::Component* gibs = helicopterGibs.get();
    if (!gibs || gibs->transform().childCount() == 0) return;
    // One piece, drawn from the boss's own stream (the same on every peer).
    const int n = static_cast<int>(gibs->transform().childCount());
    engine::Transform* child = gibs->transform().GetChild(RandomWhole(0, n));
    if (engine::Component* piece = template_dressing::FirstPart(child->gameObject()))
        EffectFeedback::Get().ThrowGib(piece, GibHolderMaterial(gibs), x, y, 200.0f, 50.0f,
                                       xI * 0.5f, 100.0f, 1);
}

// A tank's hit and its warning jolt the boss and slow the world's time, which
// is every peer's: run at once on the tank's owner and on the others as the
// word arrived, the boss was thrown up and the world slowed a frame or more
// apart. So they are held as an owner's word about the tank, on the clock of
// its owner, and land on one frame everywhere. A hit waits
// for its tank, not for the boss: a second tank's hit within the delay waits
// beside the first. The tank bursts as it meets the boss; its word needs only
// its id by the moment.
namespace {
bool Has(const std::vector<NID>& ids, NID id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::function<void()> LandPropaneHit(MammothKopter& boss, NID tank) {
    return [b = engine::Ref<MammothKopter>(&boss), tank] {
        MammothKopter* k = b.get();
        if (k == nullptr) return;
        std::erase(k->tankHitsWaiting, tank);
        if (Has(k->tanksThatHaveAlreadyHit, tank)) return;
        k->tanksThatHaveAlreadyHit.push_back(tank);
        k->TakePropaneHit();
    };
}

std::function<void()> LandPropaneWarning(MammothKopter& boss) {
    return [b = engine::Ref<MammothKopter>(&boss)] {
        if (MammothKopter* k = b.get()) {
            k->warningWaits = false;
            k->WarnOfPropane();
        }
    };
}

bool HeldHere(PropaneBlock& tank) {
    return decision_time::Waits() && Registry::GetNID(tank) != NID::NoID();
}

// On the tank's owner: holds `land` the decision delay on its own clock and
// tells the others its moment by `call`. (The boss is every peer's own copy,
// with no shared id or owner: the word is read on the clock of the tank's
// owner, the host's for the level's tanks.)
void HoldAndTell(PropaneBlock& tank, const char* call, std::function<void()> land) {
    const MapController::UnitHitMoment m =
        MapController::HoldDecidedUnitHit(&tank, PID(), std::move(land));
    Networking::RPC(PID::TargetOthers(), RpcSignature::Static<MammothKopter>(call), m.onArrival,
                    &tank, m.at);
}

bool MomentIsANumber(double at, const char* kind) {
    if (std::isfinite(at)) return true;
    Networking::RPCSecurity::LogRefusal(CallSender(), kind, "its moment is not a number.");
    return false;
}
}  // namespace

void MammothKopter::ReportPropaneHit(PropaneBlock* propaneTank) {
    MammothKopter* boss = Instance();
    if (!boss || !propaneTank) return;
    const NID id = Registry::GetNID(*propaneTank);
    if (!HeldHere(*propaneTank)) return LandPropaneHit(*boss, id)();
    if (Has(boss->tanksThatHaveAlreadyHit, id) || Has(boss->tankHitsWaiting, id)) return;
    boss->tankHitsWaiting.push_back(id);
    HoldAndTell(*propaneTank, "PropaneHit", LandPropaneHit(*boss, id));
}

void MammothKopter::ReportPropaneHitWarning(PropaneBlock* propaneTank) {
    MammothKopter* boss = Instance();
    if (!boss || !propaneTank) return;
    if (!HeldHere(*propaneTank)) return boss->WarnOfPropane();
    if (boss->hasWarned || boss->warningWaits) return;
    boss->warningWaits = true;
    HoldAndTell(*propaneTank, "PropaneHitWarning", LandPropaneWarning(*boss));
}

void MammothKopter::PropaneHit(PropaneBlock* propaneTank, double at) {
    MammothKopter* boss = Instance();
    if (!boss || !FromTheTanksOwner(propaneTank, "a propane hit") ||
        !MomentIsANumber(at, "a propane hit"))
        return;
    const NID id = Registry::GetNID(*propaneTank);
    // A tank counts once; the tanks that may wait are the level's own.
    if (Has(boss->tanksThatHaveAlreadyHit, id) || Has(boss->tankHitsWaiting, id)) return;
    boss->tankHitsWaiting.push_back(id);
    MapController::HoldForwardedUnitHit(owners_word::ClockOf(*propaneTank), at,
                                        LandPropaneHit(*boss, id));
}

void MammothKopter::PropaneHitWarning(PropaneBlock* propaneTank, double at) {
    MammothKopter* boss = Instance();
    if (!boss || !FromTheTanksOwner(propaneTank, "a propane warning") ||
        !MomentIsANumber(at, "a propane warning"))
        return;
    if (boss->hasWarned || boss->warningWaits) return;
    boss->warningWaits = true;
    MapController::HoldForwardedUnitHit(owners_word::ClockOf(*propaneTank), at,
                                        LandPropaneWarning(*boss));
}

void MammothKopter::WarnOfPropane() {
    if (hasWarned) return;
    hasWarned = true;
    LevelFlowFeedback::Get().StopTime(4.5f, 0.2f, 0.65f, true, true, true);
}

void MammothKopter::TakePropaneHit() {
    --propaneHitsLeft;
    if (propaneHitsLeft == 0) LevelFlowFeedback::Get().StopTime(5.0f, 0.2f, 0.6f, true, true, true);
    EffectFeedback::Get().Explosion(x, y + 24.0f, 24.0f, 16.0f, 0.0f, 0.0f, 60.0f, 1.0f, 0.8f,
                                    false);
    SoundFeedback::Get().PlayNamedClipAt("mammoth_propane_hit", 0.9f, transform().position());
    ThrowDebris();
    if (propaneHitsLeft == 2)
        for (const auto& part : spritesToSwapOnDamage)
            if (engine::SpriteSM* s = part.get(); s && completelyFuckedMaterial)
                s->SetSharedMaterial(completelyFuckedMaterial);
    if (propaneHitsLeft == 4 && !fire) {
        for (const auto& part : spritesToSwapOnDamage)
            if (engine::SpriteSM* s = part.get(); s && damagedMaterial)
                s->SetSharedMaterial(damagedMaterial);
        if (!spritesToSwapOnDamage.empty()) {
            if (weapon && weapon->sprite) weapon->sprite->gameObject().SetActive(false);
            if (HelicopterMookLauncher* launcher = mookLauncher.get(); launcher && launcher->sprite)
                launcher->sprite->SetLowerLeftPixel(21.0f * launcher->sprite->pixelDimensions().x,
                                                    launcher->sprite->lowerLeftPixel().y);
        }
    }
    yI += 180.0f;
    y += 4.0f;
    painAnimExplosions = 15;
    if (propaneHitsLeft != 0) return;
    deathPos = {x, y, 0.0f};
    Damage(2 * std::max(1, health), DamageType::Crush, 0.0f, 0.0f, 0, this, -100.0f, -100.0f);
    HeroController::SetAllHeroesInvulnerable(10.0f);
}

// ---- the template ----

namespace vehicle_templates {

using engine::GameObject;

void RegisterMammothKopter(engine::Engine& e) {
    // The pieces it breaks into: their holder and pieces are its look.
    if (!e.HasTemplate(kMammothKopterGibs))
        e.RegisterTemplate(kMammothKopterGibs, [](GameObject& go) {
            template_dressing::Dress(kMammothKopterGibs, go);
        });
    e.RegisterTemplate(kMammothKopter, [](GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Units"));
        Sprite(go, "mammoth_kopter", "mammoth_body", engine::SpriteAnchor::LowerCenter);
        auto& boss = go.AddComponent<MammothKopter>();
        boss.health = 60;
        boss.tankSpeed = 60.0f;
        boss.bombProjectile = air_templates::kKopterBomb;
        boss.bombProjectileBackground = air_templates::kKopterBombBack;
        auto& brain = go.AddComponent<MammothKopterAI>();
        // It comes in waiting for its chaingun to unfold before it shoots.
        brain.mamKopterThinkState = MammothKopterAI::ThinkState::WaitingForAnim;
        brain.kopter = &boss;
        boss.mamKopAI = &brain;
        boss.damagedMaterial =
            theme_templates::SheetMaterial(go.engine(), "mammoth_kopter_damaged");
        boss.completelyFuckedMaterial =
            theme_templates::SheetMaterial(go.engine(), "mammoth_kopter_wrecked");
        if (auto* body = go.GetComponent<engine::SpriteSM>())
            boss.spritesToSwapOnDamage.push_back(body);
        boss.helicopterGibs =
            template_dressing::FirstPart(go.engine().Template(kMammothKopterGibs));
        // Its rotor's loop, started once it flies.
        auto& audio = go.AddComponent<engine::AudioSource>();
        audio.SetSpatialBlend(1.0f);
        audio.SetVolume(0.55f);
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMinDistance(160.0f);
        audio.SetMaxDistance(480.0f);
        boss.engineAudio = &audio;

        // The hull the propane tanks meet.
        auto& hull = go.CreateChild("Hull");
        hull.SetLayer(engine::LayerMask::NameToLayer("MobileBarriers"));
        hull.transform().SetLocalPosition({0.0f, 30.0f, 0.0f});
        hull.AddComponent<engine::BoxCollider>().SetSize({150.0f, 46.0f, 16.0f});
        // The shots it turns ring off its armour.
        auto& armour = hull.AddComponent<SoundHolder>();
        if (auto clip = generated_sounds::Clip("bullet_ricochet"))
            armour.defendSounds.push_back(std::move(clip));
        hull.AddComponent<ProjectileReflector>().soundHolder = &armour;

        auto& top = go.CreateChild("Main Rotor");
        top.transform().SetLocalPosition({4.0f, 66.0f, -0.2f});
        Sprite(top, "mammoth_rotor", "mammoth_rotor", engine::SpriteAnchor::MiddleCenter);
        Spin(top, 2, 30.0f);
        boss.rotorMain = &top;
        auto& tail = go.CreateChild("Tail Rotor");
        tail.transform().SetLocalPosition({74.0f, 40.0f, -0.1f});
        Sprite(tail, "air_vehicles", "kopter_tail_rotor", engine::SpriteAnchor::MiddleCenter);
        Spin(tail, 2, 30.0f);
        boss.rotorSide = &tail;
        auto& doors = go.CreateChild("Bomb Bay Doors");
        doors.transform().SetLocalPosition({44.0f, 4.0f, -0.05f});
        Sprite(doors, "mammoth_bomb_doors", "mammoth_bomb_doors",
               engine::SpriteAnchor::MiddleCenter);
        boss.bombBayDoorsSprite = doors.GetComponent<engine::SpriteSM>();
        for (float sx : {-30.0f, 10.0f, 50.0f}) {
            auto& smoke = go.CreateChild("Smoke Point");
            smoke.transform().SetLocalPosition({sx, 44.0f, 0.0f});
            boss.smokePoints.push_back(&smoke.transform());
        }

        // The chaingun under the nose: the weapon.
        auto& gun = go.CreateChild("Weapon");
        gun.SetLayer(engine::LayerMask::NameToLayer("Units"));
        gun.transform().SetLocalPosition({-56.0f, 6.0f, -0.1f});
        Sprite(gun, "mammoth_guns", "mammoth_chaingun", engine::SpriteAnchor::MiddleCenter);
        auto& chaingun = gun.AddComponent<HelicopterBossChaingun>();
        chaingun.health = 30;
        chaingun.tank = &boss;
        chaingun.sprite = gun.GetComponent<engine::SpriteSM>();
        boss.weapon = &chaingun;

        // The grenade launcher under the belly.
        auto& tube = go.CreateChild("Grenade Launcher");
        tube.SetLayer(engine::LayerMask::NameToLayer("Units"));
        tube.transform().SetLocalPosition({0.0f, 2.0f, -0.1f});
        Sprite(tube, "mammoth_guns", "mammoth_launcher", engine::SpriteAnchor::MiddleCenter);
        auto& launcher = tube.AddComponent<HelicopterMookLauncher>();
        launcher.health = 30;
        launcher.tank = &boss;
        launcher.sprite = tube.GetComponent<engine::SpriteSM>();
        boss.mookLauncher = &launcher;
    });
}

}  // namespace vehicle_templates

// The character controller's set-up: waking, the first frame, the entry calls
// other code makes (heroes, ammunition, dashes, hangs, high fives) and removal.

#include <cmath>

#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "core/random/effects_random.hpp"
#include "core/random/level_seed.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/render_component.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/unit_marker_feedback.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/parachute.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_components.hpp"
#include "units/unit_world.hpp"

TestMarvadiAnim::TestMarvadiAnim() {
    headHeight = standingHeadHeight;
}

void TestMarvadiAnim::Awake() {
    Unit::Awake();
    if (playerNum() >= 0 && !parachute) {
        if (auto* chute = GetComponentInChildren<Parachute>(true)) parachute = &chute->gameObject();
    }
    SetIsParachuteActive(false);
    originalMaxFallSpeed = maxFallSpeed;
    SetXY(transform().position().x, transform().position().y);
    SetDefaultGroundLayer();
    victoryLayer = engine::LayerMask::GetMask({"Finish"});
    AddBoxCollider();
    AddRigidbody();
    useImpaledFrames = false;
    RegisterUnit();
    headHeight = standingHeadHeight;
    waistHeight = standingWaistHeight;
    toeHeight = standingToeHeight;
    if (canAirdash) SetAirdashAvailable();
    // A unit the level's load places counts its animation from the level's
    // zero in network play (AnimationStep).
    if (Map* map = Map::Instance(); map != nullptr && !map->HasBeenSetup()) {
        animationCountedTo = 0.0f;
        animationFirstCountToCome = true;
    }
}

namespace {
// The seed of a unit's own streams: the level's seed and the unit's network id
// (the same on every peer); a unit without one is local to this peer and takes
// its first cell instead.
std::int32_t UnitSeed(TestMarvadiAnim& unit, std::uint64_t salt) {
    const NID id = Registry::GetNID(unit);
    if (id != NID::NoID()) return level_seed::Of(Registry::KeyOf(id), salt);
    const engine::Vector3 p = unit.transform().position();
    return level_seed::Of(level_seed::CellKey(Map::GetCollumn(p.x), Map::GetRow(p.y)), salt);
}
}  // namespace

void TestMarvadiAnim::SeedOwnRandom() {
    ownRandom = engine::SeededStream(UnitSeed(*this, 0));
}

engine::SeededStream TestMarvadiAnim::LooksStream(std::uint32_t salt) {
    return engine::SeededStream(UnitSeed(*this, salt));
}

float TestMarvadiAnim::OwnRandomValue() {
    return static_cast<float>(static_cast<double>(ownRandom.Next()) /
                              (engine::SeededStream::kMax - 1));
}

void TestMarvadiAnim::Start() {
    x = transform().position().x;
    y = transform().position().y;
    // The unit's own draws, in this order; they leave the shared stream alone.
    SeedOwnRandom();
    meltDuration += -0.3f + 0.6f * OwnRandomValue();
    zOffset = (1.0f - 2.0f * OwnRandomValue()) * 0.05f;
    const float side = OwnRandomValue() < 0.5f ? -1.0f : 1.0f;
    zombieOffset = side * (14.0f + 14.0f * OwnRandomValue());
    zombieTimerOffset = ownRandom.Next(2, 21);
    _spawnFailSafeTimer = 0.5f * OwnRandomValue();
    UnitWorld& world = UnitWorld::Current();
    const MapData* level = Map::GetMapData();
    if (GameModeController::IsDeathMatchMode() && IsHero())
        SetSpecialAmmo(world.GetSpecialAmmo(playerNum(), originalSpecialAmmo));
    else if (level == nullptr || level->veksStartWithFullSpecials)
        SetSpecialAmmo(originalSpecialAmmo);
    else
        SetSpecialAmmo(0);
    // A hero switches the air dash on in its own wake, after this controller's:
    // it has all four directions from its first frame all the same.
    if (canAirdash) SetAirdashAvailable();
    world.SetAvatarCalm(playerNum(), usePrimaryAvatar);
    ShowStartBubble();
    // Player units arrive with a moment of grace.
    if (playerNum() >= 0) {
        GameMode mode = GameModeController::GetGameMode();
        if (mode == GameMode::Campaign)
            TempInvulnerability(Map::IsPlayerSlot(playerNum()) ? 2.0f : 0.01f);
        if (mode == GameMode::DeathMatch) TempInvulnerability(0.05f);
    }
    if (playerNum() >= 0 && playerNum() <= 3) UnitMarkerFeedback::Get().AttachLight(*this);
    world.SetOriginalSpecialAmmoCount(playerNum(), originalSpecialAmmo);
    collumn = static_cast<int>(x + 8.0f) / 16;
    row = static_cast<int>(y + 12.0f) / 16;
    if (IsHero() && GetComponent<PathAgent>() == nullptr) {
        auto& agent = gameObject().AddComponent<PathAgent>();
        agent.agentSize = 9.0f;
        agent.capabilities.canWallClimb = true;
        agent.capabilities.canJump = true;
        agent.capabilities.canUseLadders = true;
        agent.capabilities.flying = false;
        agent.capabilities.jumpHeight = 4;
        agent.capabilities.maxDropDistance = 5;
    }
    if (IsHero()) {
        // The wall-drag scrape's own source, silent until the hero takes hold of
        // a wall; and the speed streak the effects draw behind a running hero.
        if (!wallDragAudio) {
            auto& audio = gameObject().AddComponent<engine::AudioSource>();
            audio.SetPlayOnAwake(false);
            audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
            audio.SetMinDistance(170.0f);
            audio.SetMaxDistance(300.0f);
            audio.SetDopplerLevel(0.2f);
            audio.SetVolume(0.0f);
            audio.SetLoop(true);
            wallDragAudio = &audio;
        }
        if (!heroTrail) heroTrail = EffectFeedback::Get().HeroTrailMade(transform());
    }
    ChangeFrame();
}

void TestMarvadiAnim::SetDefaultGroundLayer() {
    groundLayer = GridProbe::kGroundLayers;
}

void TestMarvadiAnim::SetStrictGroundLayer() {
    groundLayer = GridProbe::kStrictGroundLayers;
}

void TestMarvadiAnim::AddBoxCollider() {
    // The body box of a walking soldier; the dogs, aliens and large soldiers
    // override it with their own sizes.
    const float w = 10.0f, h = 9.5f, c = 0.0f;
    auto* box = GetComponent<engine::BoxCollider>();
    if (box == nullptr) box = &gameObject().AddComponent<engine::BoxCollider>();
    box->SetSize({w, 2.0f * h, 32.0f});
    box->SetCenter({c, h, 0.0f});
}

void TestMarvadiAnim::RegisterUnit() {
    Map::RegisterUnit(this, true);
}

void TestMarvadiAnim::SetUpHero(int playerNum_, bool registerHero) {
    SetUpHero(playerNum_, heroType, registerHero);
}

void TestMarvadiAnim::SetUpHero(int playerNum_, HeroType heroTypeEnum, bool registerHero) {
    heroType = heroTypeEnum;
    SetPlayerNum(playerNum_);
    isHero = true;
    if (registerHero) UnitWorld::Current().RegisterHeroToPlayer(this, playerNum_, heroType);
    UnitMarkerFeedback::Get().HeroSetUp(*this);
}

void TestMarvadiAnim::TempInvulnerability(float time) {
    SetInvulnerable(true);
    firedWhileInvulnerable = false;
    _invulnerableTime = time > 0.0f ? time : 1.2f * t;
}

// ---- special ammunition ----

void TestMarvadiAnim::SetSpecialAmmo(int value) {
    if (!IsMine()) return;
    _specialAmmo = value;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "SetSpecialAmmoRPC"), false, value);
}

void TestMarvadiAnim::SetSpecialAmmoRPC(int ammo) {
    _specialAmmo = ammo;
    UnitWorld::Current().SetSpecialAmmo(playerNum(), ammo);
}

void TestMarvadiAnim::ResetSpecialAmmo() {
    SetSpecialAmmo(originalSpecialAmmo);
    UnitWorld::Current().SetSpecialAmmo(playerNum(), SpecialAmmo());
}

void TestMarvadiAnim::AddSpecialAmmo() {
    if (SpecialAmmo() < originalSpecialAmmo) SetSpecialAmmo(SpecialAmmo() + 1);
    UnitWorld::Current().SetSpecialAmmo(playerNum(), SpecialAmmo());
}

bool TestMarvadiAnim::IsAmmoFull() {
    return SpecialAmmo() >= originalSpecialAmmo;
}

// ---- temporary jump force ----

void TestMarvadiAnim::UseAttackJumpForceForSeconds(float seconds) {
    if (oldJumpForce == -1.0f) oldJumpForce = jumpForce();
    SetJumpForce(attackJumpForce);
    attackJumpForceSecondsRemaining = seconds;
}

void TestMarvadiAnim::ResetToOriginalJumpForce() {
    if (oldJumpForce == -1.0f) return;
    SetJumpForce(oldJumpForce);
    attackJumpForceSecondsRemaining = -1.0f;
}

// ---- small answers ----

bool TestMarvadiAnim::IsFlexing() {
    return IsHero() && currentGesture == GestureElement::Gestures::Flex;
}

engine::Vector3 TestMarvadiAnim::WhereDidIDie() {
    return heroThatKilledMeIndex >= 0 ? iDiedAtPosition : transform().position();
}

void TestMarvadiAnim::VeksMustFailToWin() {
    if (playerNum() < 0) return;
    vekMustFailToWin = true;
    canGib = false;
}

void TestMarvadiAnim::StartFiring() {
    if (fireDelay > 0.0f) return;
    fireCounter = fireRate < 0.3f ? fireRate : 0.0f;
}

void TestMarvadiAnim::StartHanging() {
    if (ducking) return;
    SetActionState(ActionState::Hanging);
    if (gunFrame == 0) SetGunSprite(0, 1);
}

void TestMarvadiAnim::StartDucking() {
    if (!canDuck) return;
    ducking = true;
    headHeight = duckingHeadHeight;
    waistHeight = duckingWaistHeight;
    toeHeight = duckingToeHeight;
    if (actionState() == ActionState::Hanging) SetActionState(ActionState::Jumping);
    hangGrace = 0.0f;
    ChangeFrame();
    StopAirDashing();
}

void TestMarvadiAnim::StopDucking() {
    if (!ducking || (down && IsStandingStill())) return;
    ducking = false;
    headHeight = standingHeadHeight;
    waistHeight = standingWaistHeight;
    toeHeight = standingToeHeight;
}

void TestMarvadiAnim::StartHighFive() {
    releasingHighFive = successfulHighFive = successfulHighFiveActiveVek = false;
    showHighFiveAfterMeleeTimer = highfiveHoldTime = 0.0f;
    holdingHighFive = true;
    SetFrame(0);
    ChangeFrame();
}

// ---- piloting and hiding ----

void TestMarvadiAnim::StartPilotingUnit(Unit* pilottedUnit_) {
    SetEnabled(false);
    SetRenderers(false);
    SetInvulnerable(true);
    pilottedUnit = pilottedUnit_;
    health = 10000;
    StopPlayerBubbles();
}

void TestMarvadiAnim::HideAndDisableCharacter() {
    SetRenderers(false);
    SetEnabled(false);
    SetInvulnerable(true);
    if (enemyAI) enemyAI->SetEnabled(false);
    HidingPlayer = true;
}

void TestMarvadiAnim::ShowAndEnableCharacter() {
    if (IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ShowCharacterInternal"), false);
}

void TestMarvadiAnim::ShowCharacterInternal() {
    SetRenderers(true);
    SetEnabled(true);
    SetInvulnerable(true);
    HidingPlayer = false;
    SetInvulnerableTime(1.0f);
}

void TestMarvadiAnim::SetRenderers(bool enabled) {
    // Showing the character again leaves its halo as it was: the blessing
    // alone shows it.
    for (auto* r : GetComponentsInChildren<engine::RenderComponent>(true))
        if (!enabled || r->GetComponent<VekHalo>() == nullptr) r->SetEnabled(enabled);
}

// ---- removal ----

void TestMarvadiAnim::CheckDestroyed() {
    if (!destroyed) return;
    if (Map::IsPlayerSlot(playerNum())) Map::ForgetPlayer(playerNum(), false, true);
    Map::RemoveUnit(this);
    if (CanReduceLives()) ReduceLives(true);
    DestroyUnit();
}

void TestMarvadiAnim::DestroyUnit() {
    engine::Engine::Current().Destroy(gameObject());
}

void TestMarvadiAnim::SetWallDrag(bool v) {
    if (v) {
        // Taking hold of a wall: a hero with wall-drag loops starts one of them
        // (silent and low until it slides, see RunWallDraggingAudio) and stabs
        // its knife into the wall.
        if (!wallDrag && IsHero() && soundHolderFootSteps &&
            !soundHolderFootSteps->wallDragLoops.empty()) {
            if (engine::AudioSource* audio = wallDragAudio.get();
                audio != nullptr && SoundFeedback::Get().HasPlayer() &&
                engine::AudioSystem::Find() != nullptr) {
                // The pick is the looks' own draw, made only when heard.
                const ClipArray& loops = soundHolderFootSteps->wallDragLoops;
                const int pick =
                    loops.size() > 1 ? EffectsRandom::Range(0, static_cast<int>(loops.size())) : 0;
                audio->SetClip(loops[static_cast<std::size_t>(pick)]);
                audio->SetPitch(0.7f);
                audio->Play();
            }
            if (!useNewKnifeClimbingFrames) PlayKnifeClimbSound();
        }
        if (buttonJump && !wallClimbing && canWallClimb && wallClimbAnticipation) {
            wallClimbing = true;
            lastKnifeClimbStabY = y + knifeClimbStabHeight;
        }
        if (IsParachuteActive()) SetIsParachuteActive(false);
    } else if (wallDrag) {
        if (engine::AudioSource* audio = wallDragAudio.get()) audio->Stop();
    }
    wallDrag = v;
}

/*
 * Takes a caged prisoner from waiting to being rescued or killed. BeginRescueAnim starts the
 * rescue, RunAnimation and AnimateFrame step through the rope-breaking strip into the flash, and
 * Update runs the timers that follow. When those are done and the new hero is settled, the host
 * calls DestroyUnit, and OnDestroy reveals the hidden hero. GibNow is the other way out, refused
 * while the prisoner is invulnerable.
 */
#include "heroes/rescue_vek.hpp"

#include <algorithm>

#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"

void RescueVek::Start() {
    KavoxObject::Start();
    HeroController::RegisterRescueVek(this);
    StatisticsController::RegisterRescueVek();
    // A time of zero still raises the flag, so he cannot be gibbed until an Update has cleared it.
    SetInvulnerable(0.0f);
    rescueState = RescueState::Idle;
    AnimateFrame();
}

void RescueVek::SetInvulnerable(float time) {
    invulnerable_ = true;
    // A shorter grant does not cut a longer one: 0.75 s on top of 100000 s leaves 100000.
    invulnerableTime_ = std::max(invulnerableTime_, time);
}

void RescueVek::Free() {
    // A second call does nothing, and a prisoner already gibbed cannot be freed.
    if (freed || gibbed) return;
    if (!notifiedRescue_) {
        notifiedRescue_ = true;
        StatisticsController::NotifyRescue();
    }
    freed = true;
    SetInvulnerable(kFreedInvulnerability);
    gameObject().SetActive(true);
    HeroController::RegisterRescueVek(this);
}

void RescueVek::BeginRescueAnim() {
    // Both a hero's touch and the host's grant may lead here; the second call must not restart the
    // strip.
    if (rescueState != RescueState::Idle) return;
    rescueState = RescueState::BreakingConstraints;
    frame = 0;
    frameCounter = 0.0f;
    // Long enough to outlast the whole rescue, so GibNow cannot remove him halfway through.
    SetInvulnerable(kRescueInvulnerability);
    if (engine::GameObject* bubble = saveMeBubble.get()) bubble->SetActive(false);
    AnimateFrame();
}

void RescueVek::Update() {
    if (Map::State().isEditing) return;
    const float dt = engine::Time::deltaTime();
    // The flag drops on the Update after the time has run out, not on the same one.
    if (invulnerableTime_ > 0.0f) {
        invulnerableTime_ -= dt;
    } else if (invulnerable_) {
        invulnerable_ = false;
    }
    if (rescueState == RescueState::AwaitingSpawn && !ReadyToBeDestroyed) {
        flashTimer -= dt;
        if (flashTimer <= 0.0f) ReadyToBeDestroyed = true;
    }
    // Not an else: with pauseTimer at its default of zero, he can go in the very Update that ends
    // the flash. A granted rescue whose player is gone also lets him go, so he does not wait for a
    // hero who will not come.
    if (ReadyToBeDestroyed) {
        pauseTimer -= dt;
        // Every peer counts the same times, but the host alone says when the
        // prisoner goes, so it goes on every peer alike.
        if (pauseTimer <= 0.0f &&
            (DestroyWhenReady || (waitingOnServerResponse && !playerBeingSpawned.get())) &&
            Connect::IsHost() && !askedToGo_) {
            // Keeps the host from sending the request again each frame until the object is gone.
            askedToGo_ = true;
            DestroyUnit();
            return;
        }
    }
    if (rescueState == RescueState::Idle) {
        // Freed, he calls every 1.5 s; caged, 1.5 / 0.33 makes it about every 4.5 s.
        saveMeTimer += freed ? dt : kCagedPace * dt;
        if (saveMeTimer > kSaveMePeriod) {
            saveMeTimer -= kSaveMePeriod;
            saveMeBubble =
                EffectFeedback::Get().SaveMeBubble(transform(), saveMeBubble.get(), kSaveMeLife);
        }
    }
    RunAnimation(dt);
}

void RescueVek::RunAnimation(float dt) {
    if (rescueState == RescueState::Idle) return;
    const float rate =
        rescueState == RescueState::BreakingConstraints ? kBreakingFrameRate : kFlashFrameRate;
    frameCounter += dt;
    // One step at most per Update. After a long frame the rest stays in the counter for later
    // Updates, so the rope frame and its sound are not skipped.
    if (frameCounter > rate) {
        frameCounter -= rate;
        ++frame;
        AnimateFrame();
    }
}

void RescueVek::AnimateFrame() {
    switch (rescueState) {
        case RescueState::Idle:
            ShowCell(0);
            break;
        case RescueState::BreakingConstraints:
            // Frames 0 to 9 show columns 21 to 30, and frame 10 is clamped to column 30 as well.
            // Frame 11 switches to the flash, about 11 * 0.0667 = 0.73 s after the start.
            if (frame > kLastBreakingFrame) {
                rescueState = RescueState::AwaitingSpawn;
                frame = 0;
                frameCounter = 0.0f;
                ShowCell(kFirstFlashColumn);
                break;
            }
            ShowCell(kFirstBreakingColumn + std::clamp(frame, 0, 9));
            if (frame == kRopeFrame && !breakRopesAudioClip.empty())
                SoundFeedback::Get().PlayNamedClipAt(breakRopesAudioClip, kRopeVolume,
                                                     transform().position());
            break;
        case RescueState::AwaitingSpawn:
            ShowCell(kFirstFlashColumn + frame % 2);
            break;
    }
}

void RescueVek::ShowCell(int column) {
    // With neither sprite present nothing is drawn, but the states still advance.
    engine::SpriteSM* sprite = picture ? picture.get() : GetComponent<engine::SpriteSM>();
    if (sprite == nullptr) return;
    const float cellWidth = sprite->pixelDimensions().x;
    sprite->SetLowerLeftPixel(static_cast<float>(column) * cellWidth, kRescueRowPixel);
}

void RescueVek::DestroyUnit() {
    HeroController* c = HeroController::Instance();
    if (c == nullptr) {
        engine::Destroy(gameObject());
        return;
    }
    // The call goes out on the hero controller with this prisoner as its argument; nothing is
    // destroyed here directly.
    Networking::RPC(PID::TargetAll(), RpcSignature(*c, "DestroyRescueVekRPC"), false, this);
}

void RescueVek::OnDestroy() {
    // The new hero comes out where the prisoner stood (not when the level goes).
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without a rescue the reference is empty, so a prisoner killed in his cage reveals nobody.
    if (e != nullptr && !e->IsSceneLoading() && !Registry::IsExiting())
        if (TestMarvadiAnim* hero = showHeroOnDestroy.get()) hero->ShowAndEnableCharacter();
    KavoxObject::OnDestroy();
}

void RescueVek::GibNow(DamageType, float xI_, float yI_) {
    if (gibbed || invulnerable_) return;
    // Also blocks Free and a second GibNow while the destruction is pending.
    gibbed = true;
    health = 0;
    xI = xI_;
    yI = yI_;
    engine::Destroy(gameObject());
}

KAVOX_REGISTER(RescueVek) {}

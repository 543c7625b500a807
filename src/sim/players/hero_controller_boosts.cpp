// Slowed time and steroids for the heroes: the world's slow motion (each peer
// slows its own clock; it decides nothing), the heroes' own boosts, the run's
// short slow-down with its bass drop, and the steroids a special or a pickup
// hands one hero or all of them.

#include <algorithm>

#include "core/assets/generated_sounds.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_queries.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

// The slow motion's clock: counts down in the world's own (slowed) frame time,
// so a 2 s slow motion at 0.35 lasts nearly 6 s of real time; it eases the
// world back to full speed over its last 0.2 s, then ends it and gives the
// sounds their pitch back.
class TimeBoostClock : public engine::Behaviour {
    KAVOX_COMPONENT(TimeBoostClock, engine::Behaviour)

  public:
    float remaining = 0.0f;
    static TimeBoostClock& Get() {
        for (auto* c : engine::Engine::Current().FindObjectsOfType<TimeBoostClock>()) return *c;
        return engine::GameObject::Create("Time Boost").AddComponent<TimeBoostClock>();
    }
    static TimeBoostClock* Find() {
        for (auto* c : engine::Engine::Current().FindObjectsOfType<TimeBoostClock>()) return c;
        return nullptr;
    }
    void Update() override {
        if (remaining <= 0.0f) return;
        const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
        remaining -= dt;
        if (remaining <= 0.0f) {
            engine::Time::SetTimeScale(1.0f);
            SoundFeedback::Get().SetGlobalPitch(1.0f);
            return;
        }
        if (remaining <= 0.2f) {
            const float scale = engine::Time::timeScale();
            engine::Time::SetTimeScale(scale + (1.0f - scale) * std::min(1.0f, 3.0f * dt));
        }
    }
};

void StartBoost(float time, float scale) {
    TimeBoostClock::Get().remaining = time;
    engine::Time::SetTimeScale(scale);
}

bool DeathMatchOrVekDown() {
    return GameModeController::IsDeathMatchMode() ||
           GameModeController::GetGameMode() == GameMode::VekDown;
}

// The unit of a playing slot whose player is alive, or null.
TestMarvadiAnim* LivingUnit(int p) {
    if (!HeroController::IsPlaying(p) || !PlayerQueries::PlayerIsAlive(p)) return nullptr;
    Player* player = HeroController::GetPlayer(p);
    return player ? player->character.get() : nullptr;
}

// The same when it is a hero (steroids are a hero's own), or null.
VekBase* LivingHero(int p) {
    return dynamic_cast<VekBase*>(LivingUnit(p));
}

}  // namespace

KAVOX_REGISTER(TimeBoostClock) {}

void HeroController::HighFiveBoost(float time) {
    StartBoost(time, 0.5f);
    SoundFeedback::Get().SetGlobalPitch(0.7f);
}

void HeroController::DaskoveBoost(float time) {
    StartBoost(time, 0.35f);
    SoundFeedback::Get().SetGlobalPitch(0.5f);
}

void HeroController::CancelDaskoveBoost() {
    if (TimeBoostClock* c = TimeBoostClock::Find(); c && c->remaining > 0.0f) c->remaining = 0.01f;
}

float HeroController::TimeBoostTime() {
    TimeBoostClock* c = TimeBoostClock::Find();
    return c ? std::max(0.0f, c->remaining) : 0.0f;
}

void HeroController::BoostHeroes(float time) {
    for (int p = 0; p < kSlots; ++p)
        if (TestMarvadiAnim* unit = LivingUnit(p)) unit->Boost(time);
}

void HeroController::DaskoveBoostHeroes(float time) {
    for (int p = 0; p < kSlots; ++p)
        if (TestMarvadiAnim* unit = LivingUnit(p)) unit->DaskoveBoost(time);
}

void HeroController::SlowTimeDown(float time) {
    ClipArray bassDrop;
    if (auto clip = generated_sounds::Clip("bass_drop")) bassDrop.push_back(std::move(clip));
    SoundFeedback::Get().PlaySoundEffectAt(bassDrop, 0.6f, CameraFeedback::Get().Position(), 1.0f,
                                           true);
    HighFiveBoost(time);
    BoostHeroes(time);
}

void HeroController::OneVekUseSteroids(int playerNum) {
    Player* player = GetPlayer(playerNum);
    auto* hero = player ? dynamic_cast<VekBase*>(player->character.get()) : nullptr;
    if (hero == nullptr) return;
    hero->UseSteroidsNetworked();
    hero->DaskoveBoost(0.5f);
    DaskoveBoost(0.5f);
    EffectFeedback::Get().SlowTimeEffect(0.4f);
}

void HeroController::OneVekUseSteroids(int playerNum, float duration, bool timeSlowColors,
                                       bool highFiveSlowDown, float timeSlowDuration) {
    Player* player = GetPlayer(playerNum);
    auto* hero = player ? dynamic_cast<VekBase*>(player->character.get()) : nullptr;
    if (hero == nullptr) return;
    hero->UseSteroidsNetworkedForDuration(duration);
    hero->DaskoveBoost(duration);
    if (highFiveSlowDown)
        HighFiveBoost(timeSlowDuration);
    else
        DaskoveBoost(timeSlowDuration);
    if (timeSlowColors) EffectFeedback::Get().SlowTimeEffect(duration * 0.8f);
}

void HeroController::AllVeksUseSteroids() {
    for (int p = 0; p < kSlots; ++p)
        if (VekBase* hero = LivingHero(p)) hero->UseSteroidsNetworked();
    DaskoveBoost(0.4f);
    if (DeathMatchOrVekDown())
        DaskoveBoost(0.5f);
    else
        DaskoveBoostHeroes(0.5f);
    EffectFeedback::Get().SlowTimeEffect(0.4f);
}

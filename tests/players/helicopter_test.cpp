// The extraction helicopter's flight: how it is called down, how far away and
// how fast it starts, that its flight out ends, and what a crash does to the
// heroes on it and to the level's way out.

#include <gtest/gtest.h>

#include <cmath>

#include "../map/level_fixture.hpp"
#include "../vehicles/open_sky.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/input_system.hpp"
#include "map/map.hpp"
#include "players/hero_controller.hpp"
#include "players_fixture.hpp"
#include "units/character_controller.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {

class HelicopterFlight : public level_test::LevelFixture {
  protected:
    Helicopter* heli_ = nullptr;
    void SetUp() override {
        Load(vehicles_test::OpenSky());
        heli_ = Map::State().newestHelicopter.get();
        ASSERT_NE(heli_, nullptr);
    }
};

TEST_F(HelicopterFlight, TheFirstCallStartsCloseAndFastLaterOnesFarAndSlow) {
    const engine::Vector2 target{320.0f, 16.0f};
    heli_->Enter(target, 0.0f);
    // 70 above the target, then 200 back along the first free way in: 45 degrees
    // up and to the left.
    const float d = 200.0f / std::sqrt(2.0f);
    EXPECT_NEAR(heli_->x, 320.0f - d, 0.01f);
    EXPECT_NEAR(heli_->y, 86.0f + d, 0.01f);
    EXPECT_NEAR(heli_->xI, 2.0f * d, 0.01f);
    EXPECT_NEAR(heli_->yI, -3.0f * d, 0.01f);
    EXPECT_EQ(Map::State().helicopterCallCount, 1);

    // A second call while it is called down changes nothing but the state.
    heli_->state = Helicopter::State::TakingOff;
    heli_->Enter({100.0f, 16.0f}, 0.0f);
    EXPECT_EQ(heli_->state, Helicopter::State::Landing);
    EXPECT_EQ(heli_->targetX, 320.0f);
    EXPECT_EQ(Map::State().helicopterCallCount, 1);

    // Once it has flown a frame (nobody to wait for) and left, it can be called
    // again: now from 500 away, slower.
    engine_.Step();
    heli_->Leave();
    EXPECT_FALSE(heli_->hasBeenCalledDown);
    heli_->Enter(target, 0.0f);
    const float far = 500.0f / std::sqrt(2.0f);
    EXPECT_NEAR(heli_->x, 320.0f - far, 0.01f);
    EXPECT_NEAR(heli_->xI, 0.2f * far, 0.01f);
    EXPECT_NEAR(heli_->yI, -0.3f * far, 0.01f);
}

TEST_F(HelicopterFlight, ItHoldsForItsDelayThenSettlesOverTheTarget) {
    engine::AudioSource* rotor = heli_->rotorSound.get();
    ASSERT_NE(rotor, nullptr);
    rotor->SetClip(engine::AudioClip::Create("rotor", std::vector<float>(4410, 0.1f), 1, 44100));
    heli_->Enter({320.0f, 16.0f}, 1.0f);
    const float x0 = heli_->x;
    engine_.StepFrames(50);  // under a second
    EXPECT_EQ(heli_->x, x0) << "holds";
    EXPECT_FALSE(rotor->isPlaying()) << "the rotor starts as it flies in";
    engine_.StepFrames(20);
    EXPECT_TRUE(rotor->isPlaying());
    EXPECT_TRUE(rotor->loop());
    EXPECT_EQ(rotor->minDistance(), 150.0f);
    // Heard farther as it comes down: 80 units a second more, up to 500.
    EXPECT_GT(rotor->maxDistance(), 320.0f);
    EXPECT_LT(rotor->maxDistance(), 320.0f + 80.0f * 0.5f);
    engine_.StepFrames(280);
    EXPECT_NEAR(heli_->x, 320.0f, 5.0f);
    EXPECT_NEAR(heli_->y, 86.0f, 5.0f);
    EXPECT_TRUE(heli_->IsLanding());
    EXPECT_NEAR(rotor->maxDistance(), 500.0f, 1.5f);
}

// Mended: a helicopter flying off used to fly on for ever.
TEST_F(HelicopterFlight, TheFlightOutEndsPastTheLevel) {
    heli_->Enter({320.0f, 16.0f}, 0.0f);
    engine_.StepFrames(200);
    heli_->Leave();
    for (int i = 0; i < 1200 && heli_->state == Helicopter::State::TakingOff; ++i) engine_.Step();
    ASSERT_EQ(heli_->state, Helicopter::State::FlyingStraight) << "near its way-out point";
    engine_.StepFrames(60 * 30);
    const float stopped = heli_->x;
    EXPECT_GT(stopped, 16.0f * Map::Width() + Helicopter::kFlightEndBeyondLevel);
    engine_.StepFrames(60);
    EXPECT_EQ(heli_->x, stopped) << "it stays where it stopped";
}

TEST_F(HelicopterFlight, ACrashDropsTheHeroesAndCallsInOneReplacement) {
    heli_->Enter({320.0f, 16.0f}, 0.0f);
    engine_.StepFrames(200);
    auto& hero = engine::GameObject::Create("Hero").AddComponent<TestMarvadiAnim>();
    hero.SetXY(330.0f, 40.0f);
    engine_.Step();
    HeroController::AttachHeroToHelicopter({5.0f, -40.0f, 0.0f}, 1.0f, &hero, heli_, false);
    ASSERT_TRUE(hero.isOnHelicopter);
    ASSERT_FALSE(hero.enabled());

    heli_->StartCrashAnim();
    EXPECT_EQ(heli_->state, Helicopter::State::Crashing);
    EXPECT_FALSE(hero.isOnHelicopter);
    EXPECT_TRUE(hero.enabled());
    EXPECT_EQ(hero.transform().parent(), nullptr);
    EXPECT_TRUE(heli_->attachedHeroes.empty());

    Helicopter* next = Map::State().newestHelicopter.get();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, heli_);
    EXPECT_TRUE(next->hasBeenCalledDown);
    EXPECT_EQ(next->arriveDelay, 4.0f) << "holds 4 s";
    EXPECT_EQ(next->targetX, 320.0f) << "toward the same pickup point";

    // The wreck falls to the ground and is gone; one replacement only.
    engine_.StepFrames(600);
    EXPECT_EQ(Map::State().newestHelicopter.get(), next);
    EXPECT_EQ(engine_.FindObjectsOfType<Helicopter>().size(), 1u);
    // The replacement has come in over the pickup point.
    EXPECT_NEAR(next->x, 320.0f, 5.0f);
}

TEST_F(HelicopterFlight, ANewHeroMayRideInOnlyBeforeTheDropOffIsCalledDown) {
    EXPECT_TRUE(Helicopter::CanAddVek()) << "no drop-off helicopter yet";
    Helicopter* drop = Helicopter::CreateDropoffInstance();
    ASSERT_EQ(Helicopter::DropOffHeliInstance(), drop);
    EXPECT_NE(Map::State().newestHelicopter.get(), drop) << "not the way out";
    EXPECT_TRUE(Helicopter::CanAddVek());
    drop->Enter({320.0f, 16.0f}, 0.0f);
    EXPECT_FALSE(Helicopter::CanAddVek());
}

}  // namespace

namespace {

using players_test::PlayerPeers;

class DeathmatchDrop : public PlayerPeers {};

// In the deathmatch fly-by a carried hero jumps off when its own player presses
// jump. Mended: every peer used to read its own pads and keyboard for every
// carried hero, so the host's jump key let the joiner's hero go too. Only a
// slot's own peer (or the host) may let its hero go.
TEST_F(DeathmatchDrop, AHeroJumpsOffOnlyForItsOwnPlayersButtons) {
    StartLevel(
        {
            "................................................",
            "................................................",
            "................................................",
            "..X.X...........................................",
            "################################################",
        },
        2);
    engine::InputSystem* hostKeys = On(0, [] {
        return &engine::Engine::Current().AddService(std::make_unique<engine::InputSystem>());
    });
    HostAndJoinerPlay(300);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    ASSERT_NE(HeroOn(0, 1), nullptr);
    ASSERT_NE(HeroOn(1, 1), nullptr);
    std::vector<Helicopter*> helis;
    for (std::size_t i = 0; i < 2; ++i)
        helis.push_back(On(i, [&] {
            GameModeController::SetGameMode(GameMode::DeathMatch);
            Helicopter* heli = Helicopter::CreateDropoffInstance();
            heli->SetToDroppingHerosOff();
            heli->AddVekToTransport(HeroOn(i, 0));
            heli->AddVekToTransport(HeroOn(i, 1));
            heli->Enter({400.0f, 16.0f}, 0.0f);
            // Level with its target, far from the drop point at its end.
            heli->y = heli->targetY;
            heli->SetPosition();
            return heli;
        }));
    // A joiner that asks for the host's hero to be let go is not heard.
    On(1, [] {
        Networking::RPC(PID::TargetServer(), RpcSignature::Static<Helicopter>("ReleaseVekRPC"),
                        false, 0);
        return 0;
    });
    peers.Step(4);
    EXPECT_TRUE(HeroOn(0, 0)->isOnHelicopter) << "a forged jump-off";
    hostKeys->script().PressKey(engine::KeyCode::Space, 3);
    // Until the host's word reaches the joiner.
    for (int f = 0; f < 30 && HeroOn(1, 0)->isOnHelicopter; ++f) peers.Step();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(HeroOn(i, 0)->isOnHelicopter) << "the host's hero jumped";
        EXPECT_TRUE(HeroOn(i, 1)->isOnHelicopter) << "the joiner's hero rides on";
        ASSERT_EQ(helis[i]->containedVeks.size(), 1u);
        EXPECT_EQ(helis[i]->containedVeks[0].get(), HeroOn(i, 1));
    }
}

}  // namespace

// How the helicopter looks as it flies: it turns to face the way it goes, its
// ladder swinging under it frame by frame and its tail rotor hidden while it
// turns; going down it loses rotors and ladder, and on the ground it breaks
// into its five pieces.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "effects/gibs/gib.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "open_sky.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {

class HelicopterLooks : public level_test::LevelFixture {
  protected:
    Helicopter* heli_ = nullptr;
    void SetUp() override {
        Load(vehicles_test::OpenSky());
        heli_ = Map::State().newestHelicopter.get();
        ASSERT_NE(heli_, nullptr);
        // Until it is called nothing of it shows, the tail rotor included.
        engine_.StepFrames(2);
        for (engine::Transform* part : heli_->transform().children())
            EXPECT_FALSE(part->gameObject().activeSelf()) << part->gameObject().name();
        heli_->Enter({320.0f, 16.0f}, 0.0f);
        engine_.StepFrames(240);  // settled over the target
    }
    float LadderX() const { return heli_->ladderHolder->localPosition().x; }
    engine::GameObject& SideRotor() const { return *heli_->sideRotor; }
    // Flies toward x, steering as it lands, for up to `frames` frames or until
    // it rests facing `idleFrame`.
    void FlyToward(float x, int idleFrame) {
        heli_->targetX = x;
        for (int i = 0; i < 240 && (heli_->isTurning || heli_->idleFrame != idleFrame); ++i)
            engine_.Step();
    }
};

TEST_F(HelicopterLooks, ItTurnsToFaceTheWayItFliesAndSwingsItsLadder) {
    ASSERT_NE(heli_->sideRotor.get(), nullptr);
    // At rest facing +x: the ladder 6 to the right, the tail rotor behind at -x.
    EXPECT_EQ(heli_->idleFrame, 0);
    EXPECT_EQ(heli_->GetDirection(), 1);
    EXPECT_FALSE(heli_->isTurning);
    EXPECT_LT(SideRotor().transform().localPosition().x, 0.0f);

    // Off to the left: once it goes faster than 60 that way it turns.
    heli_->targetX = 0.0f;
    bool turned = false, rotorHidden = false;
    for (int i = 0; i < 120 && !turned; ++i) {
        engine_.Step();
        if (heli_->isTurning) rotorHidden |= !SideRotor().activeSelf();
        turned = !heli_->isTurning && heli_->idleFrame == 4;
    }
    ASSERT_TRUE(turned);
    EXPECT_TRUE(rotorHidden) << "the tail rotor is hidden while it turns";
    EXPECT_LT(heli_->xI, -60.0f);
    EXPECT_EQ(heli_->GetDirection(), -1);
    EXPECT_EQ(LadderX(), -6.0f) << "frame 4 of the turn";
    EXPECT_TRUE(SideRotor().activeSelf());
    EXPECT_GT(SideRotor().transform().localPosition().x, 0.0f) << "behind it again";

    // Back to the right: the strip runs on and wraps round to rest on frame 0.
    std::vector<float> ladder;
    heli_->targetX = 640.0f;
    for (int i = 0; i < 240 && !(heli_->idleFrame == 0 && !heli_->isTurning); ++i) {
        engine_.Step();
        if (heli_->isTurning) ladder.push_back(LadderX());
    }
    EXPECT_EQ(heli_->idleFrame, 0);
    EXPECT_EQ(heli_->GetDirection(), 1);
    EXPECT_EQ(LadderX(), 6.0f);
    // It swung through the turn's far side (-16 at frame 6, +16 at frame 10).
    ASSERT_FALSE(ladder.empty());
    EXPECT_EQ(*std::min_element(ladder.begin(), ladder.end()), -16.0f);
    EXPECT_EQ(*std::max_element(ladder.begin(), ladder.end()), 16.0f);
}

TEST_F(HelicopterLooks, TheLadderStandsWhereEachFrameOfTheTurnPutsIt) {
    const std::pair<int, float> frames[] = {{0, 6},   {1, 3},   {2, 0},   {3, -3}, {4, -6},
                                            {5, -11}, {6, -16}, {7, -10}, {8, 0},  {9, 10},
                                            {10, 16}, {11, 11}, {12, 6},  {-1, 6}};
    for (auto [frame, x] : frames) {
        heli_->SetLadderTransistion(frame);
        EXPECT_EQ(LadderX(), x) << frame;
        EXPECT_EQ(heli_->ladderHolder->localPosition().y, -1.0f);
    }
    heli_->SetLadderTransistion(0.25f);
    EXPECT_EQ(LadderX(), 4.0f);
    heli_->SetLadderTransistion(3.0f);
    EXPECT_EQ(LadderX(), -8.0f) << "clamped to 1";
}

// On a deathmatch fly-by every hero carried shortens the ladder by its lowest
// part.
TEST_F(HelicopterLooks, EachHeroOnADeathmatchFlyByShortensTheLadder) {
    engine::GameObject* end = heli_->lowestLadderPart.get();
    engine::GameObject* upper = heli_->secondLowestLadderPart.get();
    ASSERT_NE(end, nullptr);
    ASSERT_NE(upper, nullptr);
    const GameMode before = GameModeController::GetGameMode();
    GameModeController::SetGameMode(GameMode::DeathMatch);
    auto hero = [](const char* name) {
        return &engine::GameObject::Create(name).AddComponent<TestMarvadiAnim>();
    };
    heli_->AddVekToTransport(hero("First"));
    EXPECT_FALSE(end->activeSelf());
    EXPECT_TRUE(upper->activeSelf());
    heli_->AddVekToTransport(hero("Second"));
    EXPECT_FALSE(upper->activeSelf());
    for (auto& carried : heli_->containedVeks)
        EXPECT_EQ(carried->transform().localPosition().y, -30.0f);
    GameModeController::SetGameMode(before);
}

TEST_F(HelicopterLooks, GoingDownItLosesRotorsAndLadderAndBreaksIntoItsPieces) {
    const std::size_t before = engine_.FindObjectsOfType<Gib>().size();
    heli_->StartCrashAnim();
    for (engine::GameObject* part :
         {heli_->topRotor.get(), &SideRotor(), &heli_->ladderHolder->gameObject()})
        EXPECT_FALSE(part->activeSelf()) << part->name();
    const engine::Ref<Helicopter> wreck = heli_;
    for (int i = 0; i < 600 && wreck.get() != nullptr; ++i) engine_.Step();
    EXPECT_EQ(wreck.get(), nullptr) << "it hit the ground and is gone";
    EXPECT_EQ(engine_.FindObjectsOfType<Gib>().size(), before + 5);
}

}  // namespace

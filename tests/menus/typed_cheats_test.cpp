// Cheat words typed on the main menu.

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "map/map.hpp"
#include "menus/typed_cheats.hpp"
#include "players/hero_unlocks.hpp"
#include "units/character_controller.hpp"

namespace {

// Feeds cheat words to TypedCheats by two routes and counts what they set off. Type hands
// characters straight to ProcessCharacter, while the key test scripts presses on the input service
// and lets CheckCheats pick them up after an engine step. Both routes pass a callback that raises
// matches, and a hook on the static hero progress raises saves.
class TypedCheatsTest : public testing::Test {
  protected:
    TypedCheatsTest() {
        input = &e.AddService(std::make_unique<engine::InputSystem>());
        HeroUnlockController::ClearUnlocks();
        HeroUnlockController::Progress().save = [this] { ++saves; };
    }
    // The hook captures this and the progress it hangs on is static, so it must go before the
    // fixture does.
    ~TypedCheatsTest() override { HeroUnlockController::Progress().save = nullptr; }
    void Type(const std::string& text) {
        for (char c : text) cheats.ProcessCharacter(c, [this](float) { ++matches; });
    }
    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::InputSystem* input = nullptr;
    TypedCheats cheats;
    int saves = 0, matches = 0;
};

TEST_F(TypedCheatsTest, AWordFiresOnItsLastLetterInAnyCaseAfterAnything) {
    const std::size_t before = HeroUnlockController::GetUnlockedHeroes(false).size();
    // Sixteen characters, one short of the word's end; the leading xx shows that a match needs no
    // clean start.
    Type("xxQUIETMEADOWFER");
    EXPECT_EQ(matches, 0);
    Type("N");
    EXPECT_EQ(matches, 1);
    const int saved = saves;
    EXPECT_GT(saved, 0) << "the unlocks are saved";
    EXPECT_GT(HeroUnlockController::GetUnlockedHeroes(false).size(), before);
    Type("quietmeadowfern");
    EXPECT_EQ(matches, 2) << "typed twice, it fires twice";
    EXPECT_GT(saves, saved);
}

TEST_F(TypedCheatsTest, OnlyLetterKeysAreRecorded) {
    using K = engine::KeyCode;
    // Alpha5 and Space fall inside the word: nine presses leave seven letters, and PINWHEY still
    // matches once.
    const std::vector<K> keys = {K::P, K::I, K::N, K::Alpha5, K::Space, K::W, K::H, K::E, K::Y};
    for (K k : keys) {
        input->script().PressKey(k, 1);
        e.Step();
        cheats.CheckCheats([this](float) { ++matches; });
    }
    EXPECT_EQ(cheats.currentInput(), "PINWHEY");
    EXPECT_EQ(matches, 1);
}

TEST_F(TypedCheatsTest, EachWordSwitchesItsCheat) {
    // This flag is static, so it is cleared first to prove that the word sets it.
    TestMarvadiAnim::teaBagCheatEnabled = false;
    Type("WhenTheKettleSingsTwiceTheOtterMustSurelyDanceAcrossTheFrozenPonds");
    EXPECT_TRUE(TestMarvadiAnim::teaBagCheatEnabled);
    TestMarvadiAnim::teaBagCheatEnabled = false;
    Type("kolatribex");
    EXPECT_TRUE(Map::TryingToReduceLoadingTimes());
    Map::SetTryReduceLoadingTimes(false);
    Type("cedricvolmarsh");
    EXPECT_TRUE(CheatSwitches::Instance().cheatsEnabled);
    Type("fernlights");
    EXPECT_TRUE(CheatSwitches::Instance().hackedEditorOn);
    Type("tundrasparks");
    EXPECT_TRUE(CheatSwitches::Instance().unlockAllTerritories);
    EXPECT_EQ(matches, 5);
    // The five words add up to 112 letters, yet the recorded text keeps within the longest word's
    // length.
    EXPECT_LE(cheats.currentInput().size(), TypedCheats::kLongestWord);
}

}  // namespace

// The hero tables, the checkpoint places and the host's choice of the next hero.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "feedback/world_texts.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_state.hpp"

namespace {

class Heroes : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    static HeroType H(int v) { return static_cast<HeroType>(v); }
};

TEST_F(Heroes, NamesAreTheMembersNamesAndOtherValuesTheirDigits) {
    const std::pair<int, const char*> cases[] = {
        {-1, "None"}, {0, "Kordath"},      {11, "Coravel"},  {51, "Ruskar"},       {52, "Final"},
        {53, "53"},   {500, "SuicideVek"}, {1000, "Random"}, {1500, "GorrumTank"}, {-7, "-7"}};
    for (auto [value, name] : cases)
        EXPECT_EQ(HeroController::GetHeroName(H(value)), name) << value;
}

TEST_F(Heroes, PlayerColoursByNumber) {
    struct Case {
        int p;
        float r, g, b;
    } cases[] = {{-3, 0.4f, 0.4f, 0.4f}, {-2, 0.13f, 0.5625f, 0.07f},
                 {-1, 0.7f, 0, 0},       {0, 0, 0.5f, 1},
                 {1, 1, 0, 0},           {2, 1, 0.45f, 0},
                 {3, 0.55f, 0, 1},       {4, 1, 1, 1},
                 {-4, 1, 1, 1}};
    for (const Case& c : cases) {
        const engine::Color col = HeroController::GetHeroColor(c.p);
        EXPECT_FLOAT_EQ(col.r, c.r) << c.p;
        EXPECT_FLOAT_EQ(col.g, c.g) << c.p;
        EXPECT_FLOAT_EQ(col.b, c.b) << c.p;
        EXPECT_FLOAT_EQ(col.a, 1.0f) << c.p;
    }
}

// The slots' colour names come from the language bank by their keys; any other
// number is "WHITE", not looked up.
TEST_F(Heroes, PlayerColourNamesByNumberFromTheLanguageBank) {
    struct KeysAsTexts : WorldTexts {
        std::string Localise(const std::string& key) override { return "<" + key + ">"; }
    } bank;
    WorldTexts::Install(&bank);
    const std::pair<int, const char*> cases[] = {{0, "<PLAYER_COLOR_BLUE>"},
                                                 {1, "<PLAYER_COLOR_RED>"},
                                                 {2, "<PLAYER_COLOR_ORANGE>"},
                                                 {3, "<PLAYER_COLOR_PURPLE>"},
                                                 {-1, "WHITE"},
                                                 {4, "WHITE"}};
    for (auto [p, name] : cases) EXPECT_EQ(HeroController::GetHeroColorName(p), name) << p;
    WorldTexts::Uninstall(&bank);
}

// Four players at a checkpoint stand 8, 8, 12 and 12 units right of it;
// air-dropped three times as far right and at least 128 plus the drop's extra
// height (16 where the point is no checkpoint) above it.
TEST_F(Heroes, CheckpointPlacesPerSlot) {
    HeroController::SetCheckPoint({100.0f, 50.0f}, -1);  // no controller: nothing
    Slots().checkPointStart = {100.0f, 50.0f};
    const float right[] = {8, 8, 12, 12};
    for (int p = 0; p < 4; ++p) {
        const engine::Vector3 at = HeroController::GetCheckPointPosition(p, false);
        EXPECT_FLOAT_EQ(at.x, 100.0f + right[p]);
        EXPECT_FLOAT_EQ(at.y, 50.0f);
        const engine::Vector3 air = HeroController::GetCheckPointPosition(p, true);
        EXPECT_FLOAT_EQ(air.x, 100.0f + 3.0f * right[p]);
        EXPECT_GE(air.y, 50.0f + 128.0f + 16.0f);
    }
    EXPECT_FLOAT_EQ(HeroController::GetCheckPointOffset(7).x, 1.0f);
}

// Candidates A and B, neither in use, with A then B chosen last: B goes as the
// newest choice, and the walk stops with one candidate left.
TEST_F(Heroes, TheChoiceLeavesOutRecentHeroesButKeepsOne) {
    const HeroType A = H(3), B = H(9);
    Slots().heroAlreadyChosenTypes = {A, B};
    for (int k = 0; k < 20; ++k) {
        Slots().heroAlreadyChosenTypes = {A, B};
        EXPECT_EQ(HeroController::GetHeroType(0, {A, B}, nullptr, true), A);
    }
    // With more candidates than recent choices every recent one is left out.
    for (int k = 0; k < 20; ++k) {
        Slots().heroAlreadyChosenTypes = {A};
        EXPECT_EQ(HeroController::GetHeroType(0, {A, B}, nullptr, true), B);
    }
}

TEST_F(Heroes, ForcedAndTestHeroesAndYetToBePlayedOnes) {
    // A test run's hero wins over the draw.
    Slots().alwaysChooseHero = H(17);
    EXPECT_EQ(HeroController::GetHeroType(0, {H(1), H(2)}, nullptr, true), H(17));
    Slots().alwaysChooseHero = HeroType::Random;
    // A yet-to-be-played hero nobody plays comes first, unless the request
    // ignores them (an ordinary respawn).
    std::vector<HeroType> yet = {HeroType::None, H(30), H(31)};
    EXPECT_EQ(HeroController::GetHeroType(0, {H(1), H(2)}, &yet, false), H(30));
    for (int k = 0; k < 10; ++k) {
        const HeroType h = HeroController::GetHeroType(0, {H(1), H(2)}, &yet, true);
        EXPECT_TRUE(h == H(1) || h == H(2));
    }
    // The campaign level's forced list replaces the candidates; a forced hero
    // without a list is given as it is and not remembered.
    auto data = std::make_shared<MapData>();
    data->forcedVeks = std::vector<HeroType>{H(40), H(41)};
    Map::SetMapData(data);
    for (int k = 0; k < 10; ++k) {
        const HeroType h = HeroController::GetHeroType(0, {H(1), H(2)}, &yet, false);
        EXPECT_TRUE(h == H(40) || h == H(41));
    }
    data->forcedVeks.reset();
    data->forcedVek = H(44);
    Slots().heroAlreadyChosenTypes.clear();
    EXPECT_EQ(HeroController::GetHeroType(0, {H(1), H(2)}, &yet, false), H(44));
    EXPECT_TRUE(Slots().heroAlreadyChosenTypes.empty());
    // Stored numbers that name no hero (53, 999) force none: a list of them
    // alone leaves the candidates, one among known heroes is passed over.
    data->forcedVek = H(53);
    for (int k = 0; k < 10; ++k) {
        const HeroType h = HeroController::GetHeroType(0, {H(1), H(2)}, nullptr, true);
        EXPECT_TRUE(h == H(1) || h == H(2));
    }
    data->forcedVeks = std::vector<HeroType>{H(999), H(53)};
    for (int k = 0; k < 10; ++k) {
        const HeroType h = HeroController::GetHeroType(0, {H(1), H(2)}, nullptr, true);
        EXPECT_TRUE(h == H(1) || h == H(2));
    }
    data->forcedVeks = std::vector<HeroType>{H(999), H(40)};
    EXPECT_EQ(HeroController::GetHeroType(0, {H(1), H(2)}, nullptr, true), H(40));
    Map::SetMapData(nullptr);
}

// A hardcore campaign gives its newly freed heroes first, even to an ordinary
// respawn, taking them off the list it was handed; then heroes of the save
// slot's pool, never from the candidates; neither is remembered.
TEST_F(Heroes, AHardcoreCampaignChoosesFreedHeroesThenTheSaveSlotsPool) {
    GameState& state = GameState::Current();
    state.currentWorldmapSave.emplace();
    state.currentWorldmapSave->worldMapIsHardcoreCampaign = true;
    state.currentWorldmapSave->hardcoreModeAvailableVeks = {H(20), H(21)};
    state.returnToWorldMap = true;  // the slot's campaign is played
    Slots().heroAlreadyChosenTypes.clear();
    std::vector<HeroType> yet = {H(30), H(31)};
    EXPECT_EQ(HeroController::GetHeroType(0, {H(1), H(2)}, &yet, true), H(30));
    EXPECT_EQ(yet, std::vector<HeroType>{H(31)});
    EXPECT_EQ(HeroController::GetHeroType(0, {H(1), H(2)}, &yet, true), H(31));
    std::set<HeroType> drawn;
    for (int k = 0; k < 20; ++k)
        drawn.insert(HeroController::GetHeroType(0, {H(1), H(2)}, &yet, true));
    EXPECT_EQ(drawn, (std::set<HeroType>{H(20), H(21)}));
    EXPECT_TRUE(Slots().heroAlreadyChosenTypes.empty());
    // The same save played outside hardcore chooses among the candidates.
    state.currentWorldmapSave->worldMapIsHardcoreCampaign = false;
    const HeroType h = HeroController::GetHeroType(0, {H(1), H(2)}, nullptr, true);
    EXPECT_TRUE(h == H(1) || h == H(2));
    state.currentWorldmapSave.reset();
    state.returnToWorldMap = false;
}

// The memory of chosen heroes grows to its cap and keeps that length: with the
// 52 heroes unlocked and nobody playing, it drops its oldest entry once adding
// would make it 41.6 long or more.
TEST_F(Heroes, TheMemoryOfChosenHeroesStopsAtItsCap) {
    for (int k = 0; k < 120; ++k) HeroController::AddHeroToAlreadyChosenHeroes(H(k % 52));
    EXPECT_EQ(Slots().heroAlreadyChosenTypes.size(), 41u);
    EXPECT_EQ(Slots().heroAlreadyChosenTypes.back(), H(119 % 52));
}

// A hero type named twice in the table keeps its first template; the second
// entry is not moved to another hero type.
TEST_F(Heroes, ATypeNamedTwiceInTheTableKeepsItsFirstEntry) {
    engine_.RegisterTemplate("First", [](engine::GameObject&) {});
    engine_.RegisterTemplate("Second", [](engine::GameObject&) {});
    engine::ConsoleCapture console;
    auto& go = engine_.CreateObject("HeroController");
    go.SetActive(false);
    auto& c = go.AddComponent<HeroController>();
    c.heroList = {{H(0), {"Kordath", "First"}}, {H(0), {"Kordath", "Second"}}};
    go.SetActive(true);
    EXPECT_TRUE(console.Contains("names Kordath twice"));
    ASSERT_EQ(c.heroList.size(), 1u);
    EXPECT_EQ(HeroController::GetHeroPrefab(H(0)), &engine_.Template("First"));
    EXPECT_EQ(HeroController::GetHeroPrefab(H(1)), &engine_.Template("First"))
        << "a type without an entry makes Kordath";
}

}  // namespace

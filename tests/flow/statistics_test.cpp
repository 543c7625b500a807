// The level's statistics: the Vektality meter (its levels, its grace, its drain
// growing with the lull, the campaign's time scoreboard), kills counted once per
// soldier with one death-list entry, nothing counted once the level is over but
// rescues, failed attempts and won levels filed in the campaign's table, and the
// counters' byte form that the host sends.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "enemies/mook.hpp"
#include "flow/game_flow.hpp"
#include "map/campaign.hpp"
#include "menus/pause_menu.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

TEST(VektalityLevels, TheBarsRunningSumsAreTheThresholds) {
    const struct {
        float value;
        int level;
    } cases[] = {{0, 0},     {12, 0},  {12.01f, 1}, {37, 1},  {37.5f, 2},  {87, 2},
                 {87.5f, 3}, {162, 3}, {163, 4},    {362, 4}, {362.5f, 5}, {5000, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(StatisticsController::VektalityLevelOf(c.value), c.level) << c.value;
}

TEST(VektalityScore, TenTimesTheRoundedUpTenths) {
    const struct {
        float total, penalty;
        std::int64_t score;
    } cases[] = {{0.05f, 0, 10}, {5, 5, 0}, {12.34f, 0, 1240}, {0, 0, 0}};
    for (const auto& c : cases) {
        LevelStats s;
        s.totalVektality = c.total;
        s.totalVektalityPenalty = c.penalty;
        EXPECT_EQ(StatisticsController::CalculateVektality(s), c.score) << c.total;
    }
}

// The ten records of the wire: a type key (11 an int, 9 a float) and the value,
// little-endian, 50 bytes; read on another peer they replace its counters and
// its count of failed attempts and leave its deaths and Vektality alone.
TEST(StatisticsBytes, TenRecordsOfFiftyBytesThatLeaveTheReadersOwnDeathsAndMeter) {
    engine::Engine engine{engine::EngineConfig{"bytes", 1.0f / 60.0f}};
    engine::Engine::Scope scope(engine);
    LevelStats& host = StatisticsController::Stats();
    host.destruction = 1;
    host.mooksKilled = 5;
    host.rescues = 2;
    host.mooksKnifed = 3;
    host.elapsedTime = 12.5f;
    host.totalVektality = 40;
    StatisticsController::NotifyLevelFinished(LevelResult::Fail);
    StatisticsController::NotifyLevelFinished(LevelResult::Fail);
    // clang-format off
    const std::vector<std::uint8_t> expected = {
        11, 1, 0, 0, 0,        // destruction
        11, 5, 0, 0, 0,        // kills
        11, 2, 0, 0, 0,        // rescues
        11, 0, 0, 0, 0,        // heard a noise
        11, 0, 0, 0, 0,        // saw a hero
        11, 0, 0, 0, 0,        // tried to shoot
        11, 3, 0, 0, 0,        // knifed
        11, 0, 0, 0, 0,        // killed unawares
        9, 0, 0, 0x48, 0x41,   // 12.5 s
        11, 2, 0, 0, 0,        // failed attempts
    };
    // clang-format on
    const std::vector<std::uint8_t> bytes = StatisticsController::SerializeStats();
    EXPECT_EQ(bytes, expected);

    engine::Engine other{engine::EngineConfig{"reader", 1.0f / 60.0f}};
    engine::Engine::Scope otherScope(other);
    LevelStats& mine = StatisticsController::Stats();
    mine.mooksKilled = 4;
    mine.totalVektality = 7;
    mine.totalCages = 3;
    mine.deathList.push_back(
        {9, DeathType::Bullet, HeroType::None, 0, 0, static_cast<MookType>(0), -1});
    StatisticsController::DeserializeStats(bytes);
    EXPECT_EQ(mine.mooksKilled, 5);
    EXPECT_EQ(mine.mooksKnifed, 3);
    EXPECT_FLOAT_EQ(mine.elapsedTime, 12.5f);
    EXPECT_EQ(StatisticsController::levelAttempts(), 2);
    EXPECT_FLOAT_EQ(mine.totalVektality, 7) << "each peer keeps its own meter";
    EXPECT_EQ(mine.totalCages, 3);
    EXPECT_EQ(mine.deathList.size(), 1u);

    // Cut short, or a float where an int belongs: what was read stays, the
    // rest keeps its value.
    LevelStats cut;
    cut.rescues = 9;
    std::int32_t attempts = 6;
    cut.ReadCounters(std::span(bytes).first(12), attempts);
    EXPECT_EQ(cut.destruction, 1);
    EXPECT_EQ(cut.mooksKilled, 5);
    EXPECT_EQ(cut.rescues, 9) << "half a record is not read";
    auto wrongKind = bytes;
    wrongKind[5] = 9;  // the kills as a float
    LevelStats odd;
    odd.mooksKilled = 8;
    odd.ReadCounters(wrongKind, attempts);
    EXPECT_EQ(odd.destruction, 1);
    EXPECT_EQ(odd.mooksKilled, 8);
    EXPECT_EQ(attempts, 6);
}

// A level with three soldiers, the game flow and its controllers.
class Statistics : public level_test::LevelFixture {
  protected:
    Statistics() { app::InstallGameFlow(engine_); }
    void TearDown() override { LevelSelectionController::Current().currentCampaign = nullptr; }
    void Start() {
        StatisticsController::ClearCachedStats();
        Load(level_test::Draw({"..........", "..M.M.M...", "##########"}));
        engine_.StepFrames(2);
        meter = StatisticsController::Instance();
        ASSERT_NE(meter, nullptr);
    }
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    float Penalty() { return StatisticsController::Stats().totalVektalityPenalty; }
    std::vector<Mook*> Soldiers() { return engine_.FindObjectsOfType<Mook>(); }
    void Kill(Mook* m) { m->Damage(m->health, DamageType::Bullet, 0, 0, 1, nullptr, m->x, m->y); }
    StatisticsController* meter = nullptr;
};

// A large amount drains at 50 a second (levels 4 and 5, above 162) once the
// grace of 1 s is over: 1.5 times after 2 s of draining, twice after 4, three
// times after 6; a campaign with a time scoreboard drains 1.4 times as fast.
TEST_F(Statistics, TheMeterDrainsFasterTheLongerTheLull) {
    const struct {
        bool timeBoard;
        std::vector<float> penalties;  // after 2, 4, 6 and 8 s of draining
    } cases[] = {{false, {100, 250, 450, 750}}, {true, {140, 350, 630}}};
    for (const auto& c : cases) {
        Start();
        if (c.timeBoard) {
            auto campaign = std::make_shared<Campaign>();
            campaign->header->hasTimeScoreBoard = true;
            LevelSelectionController::Current().currentCampaign = campaign;
        }
        StatisticsController::AddVektality(1000);
        EXPECT_FLOAT_EQ(meter->vektalityGrace, 1.0f) << "a big event cuts the grace to 1";
        Seconds(1.0f);
        EXPECT_NEAR(Penalty(), 0.0f, 0.01f);
        for (float e : c.penalties) {
            Seconds(2.0f);
            EXPECT_NEAR(Penalty(), e, 2.0f) << c.timeBoard;
        }
        EXPECT_EQ(StatisticsController::GetVektalityLevel(),
                  StatisticsController::VektalityLevelOf(1000 - Penalty()));
        // Drained to 0 it stays there.
        Seconds(30.0f);
        EXPECT_FLOAT_EQ(meter->vektalitometerValue, 0.0f);
        EXPECT_FLOAT_EQ(Penalty(), 1000.0f);
        EXPECT_EQ(StatisticsController::GetVektalityLevel(), 0);
        LevelSelectionController::Current().currentCampaign = nullptr;
    }
}

// Each kill adds 1 and a grace of 1.5 s; the soldier enters the death list
// once though he is reported again; a destroyed block counts once; after the level's end kills
// count nothing and a rescue still counts, without Vektality.
TEST_F(Statistics, KillsCountOnceAndNothingButRescuesAfterTheEnd) {
    Start();
    Seconds(7.0f);  // past the start's grace of 6 s (nothing to drain)
    auto soldiers = Soldiers();
    ASSERT_EQ(soldiers.size(), 3u);
    const NID firstId = soldiers[0]->Nid();
    const MookType firstType = soldiers[0]->GetMookType();
    const engine::Ref<Mook> third(soldiers[2]);
    Kill(soldiers[0]);
    Kill(soldiers[1]);
    engine_.Step();
    LevelStats& s = StatisticsController::Stats();
    EXPECT_EQ(s.mooksKilled, 2);
    EXPECT_FLOAT_EQ(s.totalVektality, 2.0f);
    EXPECT_GT(meter->vektalityGrace, 1.4f);
    EXPECT_GT(meter->musicIntensity, 1.5f);
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(Penalty(), 0.0f) << "within the kill's grace";
    Seconds(0.5f);
    EXPECT_GT(Penalty(), 0.0f);
    ASSERT_EQ(s.deathList.size(), 2u);
    EXPECT_EQ(s.deathList[0].deathType, DeathType::Bullet);
    EXPECT_EQ(s.deathList[0].mookType, firstType);
    StatisticsController::NotifyDeathType(firstId, firstType, DeathType::Fire, 0, 0);
    engine_.Step();
    EXPECT_EQ(s.deathList.size(), 2u) << "one entry a soldier";

    // A block destroyed counts once and adds a tenth.
    EXPECT_EQ(s.destruction, 0) << "nothing counted while the level loaded";
    const float before = s.totalVektality;
    Block* ground = Front(5, 0);
    ASSERT_NE(ground, nullptr);
    ground->CollapseForced();
    ground->CollapseForced();
    engine_.Step();
    EXPECT_EQ(s.destruction, 1);
    EXPECT_NEAR(s.totalVektality, before + 0.1f, 1e-4f);

    GameModeController::LevelFinish(LevelResult::Fail);
    engine_.StepFrames(3);
    ASSERT_TRUE(GameModeController::IsLevelFinished());
    const float earned = s.totalVektality;
    ASSERT_TRUE(third);
    Kill(third.get());
    StatisticsController::NotifyRescue();
    Seconds(0.5f);
    EXPECT_EQ(s.mooksKilled, 2);
    EXPECT_EQ(s.deathList.size(), 2u);
    EXPECT_EQ(s.rescues, 1);
    EXPECT_FLOAT_EQ(s.totalVektality, earned);
}

// A failed level raises the attempts and keeps its record; a win files the
// record under its level number (again: in place) and the attempts go back to
// 0; with a Vektality scoreboard the next level's meter starts where it ended.
TEST_F(Statistics, WonLevelsAreFiledAndTheScoreboardCarriesTheMeter) {
    auto campaign = std::make_shared<Campaign>();
    campaign->header->hasVektalityScoreboard = true;
    Start();
    LevelSelectionController::Current().currentCampaign = campaign;
    LevelSelectionController::Current().CurrentLevelNum = 3;
    StatisticsController::Stats().elapsedTime = 0;
    StatisticsController::NotifyLevelFinished(LevelResult::Fail);
    EXPECT_EQ(StatisticsController::levelAttempts(), 1);
    LevelStats& first = StatisticsController::Stats();
    first.elapsedTime = 30;
    first.totalVektality = 20;
    first.totalVektalityPenalty = 5;
    StatisticsController::NotifyLevelFinished(LevelResult::Success);
    EXPECT_EQ(StatisticsController::levelAttempts(), 0);
    ASSERT_EQ(StatisticsController::GetCampaignStats().size(), 1u);
    EXPECT_EQ(StatisticsController::GetCampaignStats()[0].first, 3);
    EXPECT_EQ(&StatisticsController::Stats(), &first) << "the won level's record is read after";
    StatisticsController::NotifyMookDeath(Soldiers()[0]);
    EXPECT_EQ(first.mooksKilled, 0) << "a won level counts no more";

    // The next level: the meter carries on at 15.
    StatisticsController::ClearCachedStats();
    Load(level_test::Draw({"..........", "..........", "##########"}));
    LevelSelectionController::Current().currentCampaign = campaign;
    engine_.StepFrames(2);
    EXPECT_NEAR(StatisticsController::GetVektalometerValue(), 15.0f, 0.01f);
    LevelSelectionController::Current().CurrentLevelNum = 4;
    StatisticsController::Stats().elapsedTime = 12;
    StatisticsController::NotifyLevelFinished(LevelResult::Success);
    // Level 3 again replaces its record in place.
    StatisticsController::ClearCachedStats();
    LevelSelectionController::Current().CurrentLevelNum = 3;
    StatisticsController::Stats().elapsedTime = 40;
    StatisticsController::NotifyLevelFinished(LevelResult::Success);
    const auto& table = StatisticsController::GetCampaignStats();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].first, 3);
    EXPECT_EQ(table[1].first, 4);
    EXPECT_FLOAT_EQ(StatisticsController::GetCampaignTotalTime(), 52.0f);
}

// Going back to the defaults (the main menu, a new campaign) drops the
// campaign's filed level records and forgets which once-only triggers fired, so
// a level played again offline fires them again.
TEST_F(Statistics, BackToTheDefaultsTheScoreAndTheOnceOnlyTriggersAreForgotten) {
    auto campaign = std::make_shared<Campaign>();
    Start();
    LevelSelectionController::Current().currentCampaign = campaign;
    LevelSelectionController::Current().CurrentLevelNum = 2;
    StatisticsController::NotifyLevelFinished(LevelResult::Success);
    ASSERT_EQ(StatisticsController::GetCampaignStats().size(), 1u);

    if (!TriggerManager::Instance())
        engine_.CreateObject("Trigger Manager").AddComponent<TriggerManager>();
    auto info = std::make_shared<TriggerInfo>();
    info->name = "door";
    info->onlyTriggerOnce = true;
    const TriggerInfoList list = {info};
    auto firstTrigger = [] { return TriggerManager::Instance()->triggers.at(0); };
    TriggerManager::LoadTriggers(list);
    TriggerManager::ExecuteTrigger_Local(firstTrigger()->id);
    TriggerManager::LoadTriggers(list);
    EXPECT_TRUE(firstTrigger()->hasBeenTriggered) << "fired once, it stays fired on a reload";

    GameModeController::SetCampaignLevelFailCount(3);
    GameFlow::ResetToDefault();
    EXPECT_TRUE(StatisticsController::GetCampaignStats().empty());
    EXPECT_EQ(GameModeController::campaignLevelFailCount(), 0);
    TriggerManager::LoadTriggers(list);
    EXPECT_FALSE(firstTrigger()->hasBeenTriggered);

    // The pause menu's restart forgets them too: the level starts over.
    TriggerManager::ExecuteTrigger_Local(firstTrigger()->id);
    engine_.CreateObject("Popup").AddComponent<PauseGameConfirmationPopup>().ConfirmRestartLevel();
    engine_.StepFrames(2);
    if (!TriggerManager::Instance())
        engine_.CreateObject("Trigger Manager").AddComponent<TriggerManager>();
    TriggerManager::LoadTriggers(list);
    EXPECT_FALSE(firstTrigger()->hasBeenTriggered);
}

}  // namespace

// Lives and respawns by game mode: a hardcore campaign's players share the save
// slot's count and lose each dead hero for good, the explosion run and the race
// bring nobody back, a finished deathmatch's reward phase brings the beaten
// back beside the winner, and the explosion run starts when the host says so.

#include "players_fixture.hpp"

#include <algorithm>

#include "flow/game_flow.hpp"
#include "map/map_data.hpp"
#include "players/saved_progress.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/game_state.hpp"
#include "vehicles/helicopter_kinds.hpp"

namespace {

using players_test::kTwoSpawnFloor;
using players_test::PlayerPeers;

constexpr std::size_t kHost = 0, kJoiner = 1;

HeroType H(int v) {
    return static_cast<HeroType>(v);
}
const std::vector<HeroType> kPool = {H(3), H(4), H(5), H(6)};

bool Has(const std::vector<HeroType>& list, HeroType h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

class ModeLives : public PlayerPeers {
  protected:
    // Every peer plays the same hardcore save slot (the host's, sent with the
    // game state): `lives` shared lives and the pool of living heroes.
    void PlayHardcore(int lives) {
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            On(i, [&] {
                auto& save = GameState::Current().currentWorldmapSave.emplace();
                save.worldMapIsHardcoreCampaign = true;
                save.hardcoreLives = lives;
                save.hardcoreModeAvailableVeks = kPool;
                GameState::Current().returnToWorldMap = true;  // the slot's campaign
                return 0;
            });
    }
    WorldMapProgressSaveSlot SaveOn(std::size_t i) {
        return On(i, [] { return *GameState::Current().currentWorldmapSave; });
    }
    HeroType TypeOn(std::size_t i, int p) {
        TestMarvadiAnim* hero = HeroOn(i, p);
        return hero ? hero->heroType : HeroType::None;
    }
};

// Two peers in a hardcore campaign: heroes come from the save slot's pool;
// each death takes one of the shared lives and moves the hero to the dead on
// every peer; with both dead and a life left both come back, from the living
// pool only; nobody may join mid-level.
TEST_F(ModeLives, HardcoreDeathsTakeTheSharedCountAndTheHeroOnEveryPeer) {
    StartLevel(kTwoSpawnFloor, 2);
    PlayHardcore(3);
    HostAndJoinerPlay(60);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        for (int p : {0, 1}) {
            ASSERT_NE(HeroOn(i, p), nullptr);
            EXPECT_TRUE(Has(kPool, TypeOn(i, p))) << "slot " << p;
            EXPECT_EQ(On(i, [&] { return PlayerOn(i, p)->Lives(); }), 3) << "slot " << p;
        }
        EXPECT_FALSE(On(i, [] { return HeroController::AllowPlayerDropIn(); }));
    }
    const HeroType first = TypeOn(kJoiner, 1);
    Kill(kJoiner, 1);
    peers.Step(10);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        const WorldMapProgressSaveSlot save = SaveOn(i);
        EXPECT_EQ(save.hardcoreLives, 2);
        EXPECT_EQ(On(i, [&] { return PlayerOn(i, 0)->Lives(); }), 2) << "one count for everybody";
        EXPECT_FALSE(Has(save.hardcoreModeAvailableVeks, first));
        EXPECT_EQ(save.hardcoreModeDeadVeks, std::vector<HeroType>{first});
    }
    Kill(kHost, 0);
    peers.Step(150);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        const WorldMapProgressSaveSlot save = SaveOn(i);
        EXPECT_EQ(save.hardcoreLives, 1);
        EXPECT_EQ(save.hardcoreModeDeadVeks.size() + save.hardcoreModeAvailableVeks.size(),
                  kPool.size());
        EXPECT_FALSE(On(i, [] { return GameModeController::IsLevelFinished(); }));
        for (int p : {0, 1}) {
            ASSERT_NE(HeroOn(i, p), nullptr);
            EXPECT_GT(HeroOn(i, p)->health, 0) << "back, slot " << p;
            EXPECT_TRUE(Has(save.hardcoreModeAvailableVeks, TypeOn(i, p)))
                << "a living hero of the pool, slot " << p;
        }
    }
}

// A level that starts again on any hardcore death ends at the first one.
TEST_F(ModeLives, AHardcoreLevelThatRestartsOnDeathEndsAtTheFirstDeath) {
    StartLevel(kTwoSpawnFloor, 2);
    PlayHardcore(5);
    for (std::size_t i : {kHost, kJoiner})
        On(i, [] {
            Map::GetMapData()->restartOnDeathInHardcore = true;
            return 0;
        });
    HostAndJoinerPlay(60);
    Kill(kJoiner, 1);
    // The host finds the forced fail in its own world and tells everyone.
    peers.Step(60);
    for (std::size_t i : {kHost, kJoiner})
        EXPECT_EQ(On(i, [] { return GameModeController::GetLevelResult(); }),
                  LevelResult::ForcedFail)
            << i;
}

// The campaign brings a dead hero with a life left back after the delay; the
// explosion run and the race bring nobody back.
struct ModeCase {
    GameMode mode;
    bool back;
};
class ModeRespawns : public ModeLives, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeRespawns, OnlyTheCampaignBringsADeadHeroBack) {
    StartLevel(kTwoSpawnFloor, 1);
    On(kHost, [&] {
        HeroController::AutoJoinLocalHost();
        return 0;
    });
    peers.Step(60);
    TestMarvadiAnim* first = HeroOn(kHost, 0);
    ASSERT_NE(first, nullptr);
    On(kHost, [&] {
        GameModeController::SetGameMode(GetParam().mode);
        HeroController::SetLives(0, 2);
        first->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(150);
    TestMarvadiAnim* now = HeroOn(kHost, 0);
    EXPECT_EQ(now != first && now != nullptr && now->health > 0, GetParam().back);
    EXPECT_EQ(On(kHost, [&] { return PlayerOn(kHost, 0)->Lives(); }), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeRespawns,
                         ::testing::Values(ModeCase{GameMode::Campaign, true},
                                           ModeCase{GameMode::ExplosionRun, false},
                                           ModeCase{GameMode::Race, false}),
                         [](const auto& info) { return GameFlow::GameModeName(info.param.mode); });

// After a deathmatch, while the winner is rewarded, a beaten player comes back
// after the shared delay, with no life left and the helicopter full, and with
// the special count his last hero had (a deathmatch hero's count carries over);
// the winner is not brought back.
TEST_F(ModeLives, TheRewardPhaseBringsTheBeatenBack) {
    StartLevel(kTwoSpawnFloor, 1);
    On(kHost, [] {
        HeroController::AutoJoinLocalHost();
        HeroController::AddLocalPlayer(-1, 1);
        return 0;
    });
    peers.Step(60);
    TestMarvadiAnim* winner = HeroOn(kHost, 0);
    TestMarvadiAnim* beaten = HeroOn(kHost, 1);
    ASSERT_TRUE(winner && beaten);
    GameModeController* gmc = On(kHost, [&] {
        GameModeController::SetGameMode(GameMode::DeathMatch);
        return &engine::Engine::Current()
                    .CreateObject("GameModeController")
                    .AddComponent<GameModeController>();
    });
    peers.Step(2);
    On(kHost, [&] {
        Helicopter::CreateDropoffInstance()->hasReleasedHeros = false;  // no place
        HeroController::SetLives(1, 0);
        beaten->SetSpecialAmmo(1);
        beaten->Death(0.0f, 0.0f, nullptr);
        gmc->winTimer = 1000.0f;  // the match's outcome waits
        gmc->deathMatchRewarded = true;
        gmc->deathMatchWinnerPlayerNum = 0;
        GameModeController::SetLevelFinished(true);
        return 0;
    });
    peers.Step(150);
    TestMarvadiAnim* back = HeroOn(kHost, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, beaten);
    EXPECT_GT(back->health, 0);
    EXPECT_TRUE(On(kHost, [] { return HeroController::Instance()->deathmatchSpawnQueue.empty(); }));

    On(kHost, [&] {
        HeroController::SetLives(0, 0);
        winner->Death(0.0f, 0.0f, nullptr);
        return 0;
    });
    peers.Step(150);
    // The new hero's helicopter flies by the host's view as the host called it
    // in: until the hero is out of it, and a little more.
    peers.StepUntil(
        [&] {
            return On(kHost, [&] {
                TestMarvadiAnim* h = HeroOn(kHost, 1);
                return h == nullptr || !h->isOnHelicopter;
            });
        },
        600);
    peers.Step(30);
    EXPECT_EQ(HeroOn(kHost, 0), winner) << "the winner's phase is over";
    // Out of the helicopter, the beaten player's new hero has his last count.
    ASSERT_EQ(HeroOn(kHost, 1), back);
    ASSERT_NE(back->originalSpecialAmmo, 1);
    EXPECT_EQ(back->SpecialAmmo(), 1);
}

// The explosion run waits for the host's start time: both peers hear the same
// one, neither counts down before it, and a joiner's own start time is refused.
TEST_F(ModeLives, TheExplosionRunCountsDownOnlyAtTheHostsStartTime) {
    startMode = GameMode::ExplosionRun;
    StartLevel(kTwoSpawnFloor, 2);
    HostAndJoinerPlay(0);
    float firstThree[2] = {-1.0f, -1.0f};
    for (int frame = 0; frame < 900 && (firstThree[0] < 0.0f || firstThree[1] < 0.0f); ++frame) {
        peers.Step(1);
        for (std::size_t i : {kHost, kJoiner})
            On(i, [&] {
                HeroController* c = HeroController::Instance();
                if (firstThree[i] < 0.0f && c->countdownText == "3") {
                    EXPECT_TRUE(c->timeStampSet);
                    EXPECT_GE(Connect::Timef(), c->beginRoundAtTimeStamp) << i;
                    firstThree[i] = Connect::Timef();
                }
                return 0;
            });
    }
    ASSERT_GT(firstThree[0], 0.0f);
    ASSERT_GT(firstThree[1], 0.0f);
    const float stamp = On(kHost, [] { return HeroController::Instance()->beginRoundAtTimeStamp; });
    EXPECT_EQ(On(kJoiner, [] { return HeroController::Instance()->beginRoundAtTimeStamp; }), stamp);
    On(kJoiner, [] {
        Networking::RPC(PID::TargetAll(),
                        RpcSignature(*HeroController::Instance(), "SetRoundBeginTimeStamp"), true,
                        1.0e6f);
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(On(kHost, [] { return HeroController::Instance()->beginRoundAtTimeStamp; }), stamp);
}

// A run opens through the level's triggers on every peer alike: after the
// host's start time the camera swoops back to the start, and two seconds in
// the count begins (its "3" after 0.2 s more), on the joiner too, whose own
// join came before the start; nobody's hero acts before the count has run.
TEST_F(ModeLives, TheRunSwoopsAndCountsDownTwoSecondsInOnTheHostAndAJoiner) {
    startMode = GameMode::ExplosionRun;
    StartLevel(kTwoSpawnFloor, 2);
    HostAndJoinerPlay(0);
    float three[2] = {-1.0f, -1.0f}, swoop[2] = {-1.0f, -1.0f};
    bool early[2] = {false, false};
    for (int frame = 0; frame < 900 && (three[0] < 0.0f || three[1] < 0.0f); ++frame) {
        peers.Step(1);
        for (std::size_t i : {kHost, kJoiner})
            On(i, [&] {
                HeroController* c = HeroController::Instance();
                if (swoop[i] < 0.0f && SortOfFollow::ControlledByTriggerAction())
                    swoop[i] = Connect::Timef();
                if (three[i] < 0.0f && c->countdownText == "3") three[i] = Connect::Timef();
                early[i] = early[i] || (three[i] < 0.0f && HeroController::isCountdownFinished());
                return 0;
            });
    }
    const float stamp = On(kHost, [] { return HeroController::Instance()->beginRoundAtTimeStamp; });
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        ASSERT_GT(three[i], 0.0f) << "the count shows";
        EXPECT_NEAR(three[i] - stamp, 2.2f, 0.1f);
        EXPECT_NEAR(swoop[i] - stamp, 1.0f, 0.1f) << "the swoop back to the start";
        EXPECT_FALSE(early[i]) << "the heroes waited for the count";
    }
}

// The start count: "3" stands 0.55 s, and 0.75 s once the level has been
// failed more than five times in a row (the announcer counts slower).
struct CountCase {
    int fails;
    int frames;  // "3" on screen, at 60 frames a second
};
class StartCount : public ModeLives, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StartCount, TheCountSlowsDownForAPlayerWhoKeepsFailing) {
    StartLevel(kTwoSpawnFloor, 1);
    On(kHost, [&] {
        GameModeController::SetCampaignLevelFailCount(GetParam().fails);
        return 0;
    });
    int threeFrames = 0;
    bool one = false;
    for (int frame = 0; frame < 300; ++frame) {
        peers.Step(1);
        const std::string text =
            On(kHost, [] { return HeroController::Instance()->countdownText; });
        threeFrames += text == "3";
        one = one || text == "1";
    }
    EXPECT_NEAR(threeFrames, GetParam().frames, 2);
    EXPECT_TRUE(one);
}

INSTANTIATE_TEST_SUITE_P(Fails, StartCount, ::testing::Values(CountCase{0, 33}, CountCase{6, 45}),
                         [](const auto& info) {
                             return "Fails" + std::to_string(info.param.fails);
                         });

// A level may give every new hero a flex power: a named one, a random one the
// same on every peer, or a random one only when some save has earned it.
struct FlexCase {
    FlexPowerMapType level;
    std::vector<PickupType> allowed;  // empty: no power
};
class SpawnFlex : public ModeLives, public ::testing::WithParamInterface<FlexCase> {};

TEST_P(SpawnFlex, ALevelGivesItsHeroesTheirFlexPower) {
    StartLevel(kTwoSpawnFloor, 2);
    for (std::size_t i : {kHost, kJoiner})
        On(i, [] {
            Map::GetMapData()->flexPowerType = GetParam().level;
            return 0;
        });
    HostAndJoinerPlay(60);
    PickupType seen[2];
    for (std::size_t i : {kHost, kJoiner}) {
        seen[i] = On(i, [] { return HeroController::GetPlayer(1)->GetFlexPower(); });
        if (GetParam().allowed.empty())
            EXPECT_EQ(seen[i], PickupType::None) << i;
        else
            EXPECT_TRUE(std::find(GetParam().allowed.begin(), GetParam().allowed.end(), seen[i]) !=
                        GetParam().allowed.end())
                << i;
    }
    EXPECT_EQ(seen[0], seen[1]) << "every peer alike";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnFlex,
    ::testing::Values(FlexCase{FlexPowerMapType::SpawnWithAllure, {PickupType::FlexAlluring}},
                      FlexCase{FlexPowerMapType::SpawnWithRandomFlex,
                               {PickupType::FlexGoldenLight, PickupType::FlexInvulnerability,
                                PickupType::FlexAirJump, PickupType::FlexTeleport}},
                      FlexCase{FlexPowerMapType::SpawnWithEarnedFlex, {}},
                      FlexCase{FlexPowerMapType::Default, {}}),
    [](const auto& info) { return "Type" + std::to_string(static_cast<int>(info.param.level)); });

// The earned rule reads the saves of the slot's owner, each peer its own: the
// joiner's saves have earned every flex power and the host's none, so the
// joiner's hero comes with one and the host's without, on both peers alike.
struct SavesEarned : SavedProgress::Source {
    explicit SavesEarned(bool all) : all(all) {}
    bool all;
    bool IsPickupUnlockedInAnySave(PickupType) override { return all; }
    int TruckBloodSplatter() override { return 0; }
    std::string LastMissionThatBloodiedTheTruck() override { return {}; }
    void BloodyTheTruck(const std::string&) override {}
};

// They outlive the peers' engines.
SavesEarned hostsSaves{false}, joinersSaves{true};

using SpawnFlexPeers = ModeLives;

TEST_F(SpawnFlexPeers, AnEarnedPowerIsTheSlotOwnersWordOnEveryPeer) {
    StartLevel(kTwoSpawnFloor, 2);
    for (std::size_t i : {kHost, kJoiner})
        On(i, [i] {
            SavedProgress::Provide(i == kHost ? &hostsSaves : &joinersSaves);
            Map::GetMapData()->flexPowerType = FlexPowerMapType::SpawnWithEarnedFlex;
            return 0;
        });
    HostAndJoinerPlay(60);
    const std::vector<PickupType> flex = {PickupType::FlexGoldenLight,
                                          PickupType::FlexInvulnerability, PickupType::FlexAirJump,
                                          PickupType::FlexTeleport};
    PickupType joiners[2];
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        ASSERT_NE(HeroOn(i, 0), nullptr);
        ASSERT_NE(HeroOn(i, 1), nullptr);
        EXPECT_EQ(On(i, [] { return HeroController::GetPlayer(0)->GetFlexPower(); }),
                  PickupType::None)
            << "the host's saves earned nothing";
        joiners[i] = On(i, [] { return HeroController::GetPlayer(1)->GetFlexPower(); });
        EXPECT_TRUE(std::find(flex.begin(), flex.end(), joiners[i]) != flex.end())
            << "the joiner's saves earned them all";
    }
    EXPECT_EQ(joiners[kHost], joiners[kJoiner]);
}

}  // namespace

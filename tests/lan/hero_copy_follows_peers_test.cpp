// Three peers of one process play a level. The joiner's hero is put 24 to the
// left on its own peer and back: every other peer's copy of it takes its
// owner's states and stands where the owner has it a moment later, from the
// level's first frames on, holding no more than a second of states.
//
// A hero sent no states until its player first moved it, so its copies stood
// where it began while it was put elsewhere (or fell, or was carried); and a
// copy whose reading of the owner's clock had gone seconds behind the owner's
// stamps stood at the oldest state it held, until it held 32 and dropped the
// oldest, showing the hero almost three seconds late.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "heroes/hero_templates.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"

namespace {

using players_test::PlayerPeers;

struct Case {
    const char* name;
    // A shipped level with the players on `hero`, or the drawn floor.
    const char* file;
    HeroType hero;
    // How far behind the joiner's clock the host reads it.
    double hostReadsJoinerBehind;
};

class HeroCopyFollowsPeers : public PlayerPeers, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        const Case& c = GetParam();
        if (c.file == nullptr) {
            StartLevel(players_test::kTwoSpawnFloor, 3);
            HostAndJoinerPlay(60);
        } else {
            const HeroType hero = c.hero;
            StartShippedLevel(
                c.file, 4646, 46, 3,
                [](MapData&) { hero_templates::Register(engine::Engine::Current()); },
                [hero] {
                    HeroController::Instance()->heroList = {
                        {hero, {"hero", hero_templates::TemplateName(hero)}}};
                });
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(HeroOn(0, 1) && HeroOn(1, 1) && HeroOn(2, 1));
        // Each peer reads the others' clocks as they are, a tenth of a second
        // behind for its view of their heroes; the host may read the joiner's
        // further behind.
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                for (std::size_t j = 0; j < 3; ++j)
                    if (j != i)
                        Connect::SetPeerClock(PID(static_cast<std::uint8_t>(6 + j)),
                                              i == 0 && j == 1 ? -c.hostReadsJoinerBehind : 0.0,
                                              0.1);
                return 0;
            });
    }
    float CopyX(std::size_t i) {
        return On(i, [&] { return HeroOn(i, 1)->x; });
    }
    std::size_t HeldStates(std::size_t i) {
        return On(i, [&] { return HeroOn(i, 1)->States().size(); });
    }
};

TEST_P(HeroCopyFollowsPeers, EveryCopyOfTheJoinersHeroFollowsItsOwner) {
    std::vector<std::unique_ptr<engine::ConsoleCapture>> logs;
    for (std::size_t i = 0; i < 3; ++i)
        logs.push_back(std::make_unique<engine::ConsoleCapture>(peers.engines[i]->console()));
    // A second of states at twelve a second, and the one before them.
    const std::size_t mostHeld = 14;
    std::size_t held[3] = {0, 0, 0};
    for (const float dx : {-24.0f, 24.0f}) {
        const float to = On(1, [&] { return HeroOn(1, 1)->x + dx; });
        // The owner holds its hero there for a second and a half.
        for (int f = 0; f < 90; ++f) {
            On(1, [&] {
                TestMarvadiAnim* hero = HeroOn(1, 1);
                hero->SetXY(to, hero->y);
                hero->SetPosition();
                return 0;
            });
            peers.Step(1);
            for (std::size_t i : {0u, 2u}) held[i] = std::max(held[i], HeldStates(i));
        }
        for (std::size_t i : {0u, 2u})
            EXPECT_NEAR(CopyX(i), to, 1.0f) << "peer " << 6 + i << "'s copy, the owner's at " << to;
    }
    for (std::size_t i : {0u, 2u}) EXPECT_LE(held[i], mostHeld) << "peer " << 6 + i;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(logs[i]->Contains("received states")) << "peer " << 6 + i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroCopyFollowsPeers,
    ::testing::Values(Case{"DrawnFloor", nullptr, HeroType::None, 0.0},
                      Case{"PalmGroveKordath", "46_palm_grove.bytes", HeroType::Kordath, 0.0},
                      Case{"HostReadsTheJoinersClockFiveSecondsBehind", nullptr, HeroType::None,
                           5.0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

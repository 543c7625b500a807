// Three peers of one process play a level with two soldiers, each peer printing
// the world hash once a second of the level as network play does. The host's
// brains turn the soldiers about and walk one of them a few cells; every order
// starts the decision delay after it was chosen, on each peer's frame nearest
// that moment on its reading of the host's clock. The second joiner reads the
// host's clock a part of a frame ahead (its level timer with it), so its
// frames fall elsewhere in the level's time and the orders' moments between
// them. A turn plays the run's quick frames for one frame, and counted on the
// level's time from the frame the order started, the joiner's soldiers then
// stepped a frame more or less than the host's and stood a frame apart for as
// long as they stood.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"

namespace {

// Runs a choice once, inside the host's frame after the unit has read its
// brain's buttons, as the brain's own thinking does.
class ChooseInFrame final : public engine::Behaviour {
    KAVOX_COMPONENT(ChooseInFrame, engine::Behaviour)

  public:
    std::function<void()> call;
    void Update() override {
        if (auto f = std::exchange(call, nullptr)) f();
    }
};
KAVOX_REGISTER(ChooseInFrame) {}

constexpr float kFrame = 1.0f / 60.0f;

// Two spawn points at the left, two soldiers at the right.
const std::vector<std::string> kSoldiers = {
    "................................",
    "................................",
    "..X.X..............M.......M....",
    "################################",
};

class BrainOrderPeers : public lan_test::HashLoggedPeers {
  protected:
    void SetUp() override {
        PolymorphicAI::thinkingEnabled = false;
        AddPeers(kSoldiers);
        SetClocks();
        HostAndJoinerPlay(60);
        KeepLogs();
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // The host's soldiers, left to right.
    std::vector<TestMarvadiAnim*> HostSoldiers() {
        return On(0, [] {
            std::map<float, TestMarvadiAnim*> byX;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0 && !u->gameObject().isTemplate() && u->enemyAI)
                    byX[u->x] = u;
            std::vector<TestMarvadiAnim*> out;
            for (const auto& [x, u] : byX) out.push_back(u);
            return out;
        });
    }
    // The host's brain of `u` chooses in its next frame, as its thinking
    // does, to face the column `dx` cells from where it stands, or to walk
    // there.
    void HostOrders(TestMarvadiAnim* u, EnemyActionType what, int dx) {
        On(0, [&] {
            auto* chooser = u->gameObject().GetComponent<ChooseInFrame>();
            if (chooser == nullptr) chooser = &u->gameObject().AddComponent<ChooseInFrame>();
            chooser->call = [u, what, dx] {
                PolymorphicAI& brain = *u->enemyAI;
                const PolymorphicAI::Choice choice(brain);
                brain.AddAction(what, GridPoint(u->collumn + dx, u->row), QueueMode::Clear);
            };
            return 0;
        });
    }
    // The soldiers' items of a units part.
    static std::vector<std::string> SoldierItems(const std::vector<std::string>& items) {
        std::vector<std::string> out;
        for (const std::string& item : items)
            if (item.find(" p-1 ") != std::string::npos) out.push_back(item);
        return out;
    }
};

// The second joiner's frames fall a part of a frame after the host's in the
// level's time, then a part before them; the host's soldiers turn to and fro
// on orders chosen a few frames apart (so their moments lie at every phase of
// the joiner's frames), and the second walks off and comes back. At every
// whole second after, each soldier shows one frame, facing and place on every
// peer.
TEST_F(BrainOrderPeers, ASoldiersTurnsAndWalksStepHisAnimationAlikeOnEveryPeer) {
    const std::vector<TestMarvadiAnim*> soldiers = HostSoldiers();
    ASSERT_EQ(soldiers.size(), 2u);
    for (const double ahead : {0.35, 0.8}) {
        SCOPED_TRACE("the second joiner reads the host's clock " + std::to_string(ahead) +
                     " of a frame ahead");
        SetClocks(0, ahead * kFrame);
        Step(20);
        // Turns a varying number of frames apart, the walker walking off in
        // between and back at the end.
        const int gaps[] = {11, 17, 23, 13, 29, 19, 7, 31};
        int side = -1;
        for (std::size_t k = 0; k < std::size(gaps); ++k) {
            HostOrders(soldiers[0], EnemyActionType::FacePoint, 3 * side);
            if (k == 2) HostOrders(soldiers[1], EnemyActionType::Move, -3);
            if (k == 5) HostOrders(soldiers[1], EnemyActionType::Move, 3);
            if (k != 2 && k != 5) HostOrders(soldiers[1], EnemyActionType::FacePoint, 3 * side);
            side = -side;
            Step(gaps[k]);
        }
        // The walker is back and every order is done within the next second.
        const long from = static_cast<long>(On(
                              0, [] { return StatisticsController::PeekStats()->elapsedTime; })) +
                          1;
        // The log's line of a second waits for the views of the heroes' owners
        // (a second and a half at most).
        Step(3 * 60 + 10 + 90);
        for (auto& log : logs) log->AfterFrame();

        std::vector<std::map<long, std::vector<std::string>>> units;
        for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
        int compared = 0;
        for (long s = from + 1; s <= from + 2; ++s) {
            SCOPED_TRACE("second " + std::to_string(s));
            ASSERT_TRUE(units[0].contains(s));
            const std::vector<std::string> host = SoldierItems(units[0][s]);
            EXPECT_EQ(host.size(), 2u);
            for (std::size_t i = 1; i < 3; ++i) {
                ASSERT_TRUE(units[i].contains(s)) << "peer " << 6 + i;
                EXPECT_EQ(SoldierItems(units[i][s]), host) << "peer " << 6 + i;
            }
            ++compared;
        }
        EXPECT_EQ(compared, 2);
    }
}

}  // namespace

// The second joiner's reading of the host's clock is put right while the
// host's second soldier walks, a few frames ahead and then back, and its
// level timer jumps with it: the walk goes on by the frames' own time, so it
// ends that much later or sooner in the level's time there. Counted on the
// level's time over the jump, the walker stepped the run's quick frames for
// the jump's time more or less and stood two or three frames apart from the
// others' copies for as long as he stood. The first soldier, who has no
// orders, counts the jump as the level's time. At the whole seconds after,
// both show one frame, facing and place on every peer.
TEST_F(BrainOrderPeers, AClockPutRightWhileASoldierWalksMovesHisAnimationWithTheWalk) {
    const std::vector<TestMarvadiAnim*> soldiers = HostSoldiers();
    ASSERT_EQ(soldiers.size(), 2u);
    // By how many frames the reading jumps, and back.
    const struct {
        double jump;
        int dx;
    } rounds[] = {{4.0, -3}, {-3.0, 3}, {5.5, -3}};
    double ahead = 0.35;
    SetClocks(0, ahead * kFrame);
    Step(20);
    for (const auto& round : rounds) {
        SCOPED_TRACE("the reading jumps " + std::to_string(round.jump) + " frames");
        HostOrders(soldiers[1], EnemyActionType::Move, round.dx);
        // The walk starts the decision delay (six frames) after the choice.
        Step(6 + 8);
        ahead += round.jump;
        SetClocks(0, ahead * kFrame);
        // The walk is done, the walker stands, and every order within the
        // next second.
        Step(90);
        const long from = static_cast<long>(On(
                              0, [] { return StatisticsController::PeekStats()->elapsedTime; })) +
                          1;
        Step(3 * 60 + 10 + 90);
        for (auto& log : logs) log->AfterFrame();

        std::vector<std::map<long, std::vector<std::string>>> units;
        for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
        int compared = 0;
        for (long s = from + 1; s <= from + 2; ++s) {
            SCOPED_TRACE("second " + std::to_string(s));
            ASSERT_TRUE(units[0].contains(s));
            const std::vector<std::string> host = SoldierItems(units[0][s]);
            EXPECT_EQ(host.size(), 2u);
            for (std::size_t i = 1; i < 3; ++i) {
                ASSERT_TRUE(units[i].contains(s)) << "peer " << 6 + i;
                EXPECT_EQ(SoldierItems(units[i][s]), host) << "peer " << 6 + i;
            }
            ++compared;
        }
        EXPECT_EQ(compared, 2);
    }
}

namespace {

// The host's second soldier walks most of the level's width and back, over
// several whole seconds, while the first turns to and fro; the second joiner
// reads the host's clock a part of a frame ahead, so its frames, and the
// frames the orders start on there, fall elsewhere in the level's time. Read
// at the level's time, the joiner's copy of a walker stood a part of a frame
// along his walk from the host's (his run's frame a step on, or his place a
// quarter of a cell on, when either came within that part of the second). At
// every whole second, walking or standing, each soldier shows one frame,
// facing and place on every peer.
TEST_F(BrainOrderPeers, ASoldierWalkingOverWholeSecondsStandsAlikeOnEveryPeerAtEach) {
    const std::vector<TestMarvadiAnim*> soldiers = HostSoldiers();
    ASSERT_EQ(soldiers.size(), 2u);
    int walkTo = -22;
    for (const double ahead : {0.35, 0.8}) {
        SCOPED_TRACE("the second joiner reads the host's clock " + std::to_string(ahead) +
                     " of a frame ahead");
        SetClocks(0, ahead * kFrame);
        Step(20);
        const long from = static_cast<long>(On(
                              0, [] { return StatisticsController::PeekStats()->elapsedTime; })) +
                          1;
        HostOrders(soldiers[1], EnemyActionType::Move, walkTo);
        walkTo = -walkTo;
        const int gaps[] = {37, 23, 41, 29, 53, 31, 47, 19, 43, 59};
        int side = -1;
        for (const int gap : gaps) {
            HostOrders(soldiers[0], EnemyActionType::FacePoint, 3 * side);
            side = -side;
            Step(gap);
        }
        const long to =
            static_cast<long>(On(0, [] { return StatisticsController::PeekStats()->elapsedTime; }));
        Step(3 * 60);
        for (auto& log : logs) log->AfterFrame();

        std::vector<std::map<long, std::vector<std::string>>> units;
        for (const std::string& t : text) units.push_back(lan_test::PartBySecond(t, "units"));
        int walked = 0;
        for (long s = from; s <= to; ++s) {
            SCOPED_TRACE("second " + std::to_string(s));
            ASSERT_TRUE(units[0].contains(s));
            const std::vector<std::string> host = SoldierItems(units[0][s]);
            EXPECT_EQ(host.size(), 2u);
            if (s > from && host != SoldierItems(units[0][s - 1])) ++walked;
            for (std::size_t i = 1; i < 3; ++i) {
                ASSERT_TRUE(units[i].contains(s)) << "peer " << 6 + i;
                EXPECT_EQ(SoldierItems(units[i][s]), host) << "peer " << 6 + i;
            }
        }
        EXPECT_GE(walked, 4) << "the soldiers moved between the seconds compared";
    }
}

}  // namespace

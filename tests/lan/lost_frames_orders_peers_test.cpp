// Three peers of one process play a level with two soldiers, each peer printing
// the world hash once a second of the level as network play does. The second
// joiner runs on a machine too slow for the pace: for stretches it steps only
// every third frame and its clock and level timer keep the time the two
// frames it skipped would have stepped, as a peer behind the pace does. The
// host's brain gives the second soldier a wait, a walk and a turn, and later
// walks him back while the first walk may still be under way there. Counted
// on the joiner's own frames, the wait ended that much later in the level's
// time there, the next orders (which start on the clock) cut the walk short,
// and the joiner's soldier stood cells from the others' to the end.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "app/hash_log.hpp"
#include "app/real_time_pace.hpp"
#include "choose_later.hpp"
#include "hash_log_parts.hpp"
#include "hash_logged_peers.hpp"
#include "rules/level_stats.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Two spawn points at the left, two soldiers at the right.
const std::vector<std::string> kSoldiers = {
    "................................",
    "................................",
    "..X.X..............M.......M....",
    "################################",
};

class LostFramesOrderPeers : public lan_test::HashLoggedPeers {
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
    std::vector<TestMarvadiAnim*> HostSoldiers() { return SoldiersOn(0); }
    // Peer i's soldiers, left to right.
    std::vector<TestMarvadiAnim*> SoldiersOn(std::size_t i) {
        return On(i, [] {
            std::map<float, TestMarvadiAnim*> byX;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0 && !u->gameObject().isTemplate() && u->enemyAI)
                    byX[u->x] = u;
            std::vector<TestMarvadiAnim*> out;
            for (const auto& [x, u] : byX) out.push_back(u);
            return out;
        });
    }
    // The host's brain of `u` chooses `orders` in its next frame, as its
    // thinking does; `orders` is given the brain and the unit's cell.
    void HostChooses(TestMarvadiAnim* u, std::function<void(PolymorphicAI&, int, int)> orders) {
        On(0, [&] {
            lan_test::ChooseInNextFrame(*u, std::move(orders));
            return 0;
        });
    }
    // `frames` frames of the host's pace; the second joiner steps only every
    // third of them and keeps the time of the two it could not step.
    void StepLosingFrames(int frames) {
        for (int f = 0; f < frames; ++f) {
            if (f % 3 == 0) {
                peers.StepOnly({0, 1, 2});
                app::KeepLostTime(*peers.engines[2], 2.0 * kFrame);
            } else {
                peers.StepOnly({0, 1});
            }
            for (std::size_t i = 0; i < 3; ++i)
                if (f % 3 == 0 || i != 2) logs[i]->AfterFrame();
        }
    }
    float HostTime() {
        return On(0, [] { return StatisticsController::PeekStats()->elapsedTime; });
    }
    // The soldiers' items of a units part.
    static std::vector<std::string> SoldierItems(const std::vector<std::string>& items) {
        std::vector<std::string> out;
        for (const std::string& item : items)
            if (item.find(" p-1 ") != std::string::npos) out.push_back(item);
        return out;
    }
};

// The second joiner loses two frames of every three through most of the
// soldier's wait and again through part of his walk, once he has his speed;
// the host walks him back a second and a half after the first orders. At every whole second from
// the orders on, walking or standing, each soldier shows one place, frame and facing on every peer.
TEST_F(LostFramesOrderPeers, AWaitAndAWalkOverLostFramesEndAtTheOwnersMomentsOnEveryPeer) {
    const std::vector<TestMarvadiAnim*> soldiers = HostSoldiers();
    ASSERT_EQ(soldiers.size(), 2u);
    // A part of a frame ahead, so that the joiner's frames fall elsewhere in
    // the level's time than the host's.
    SetClocks(0, 0.35 * kFrame);
    Step(20);
    const long from = static_cast<long>(HostTime()) + 1;
    HostChooses(soldiers[1], [](PolymorphicAI& brain, int column, int row) {
        brain.AddAction(EnemyActionType::Wait, 0.9f, QueueMode::Clear);
        brain.AddAction(EnemyActionType::Move, GridPoint(column - 4, row));
        brain.AddAction(EnemyActionType::Wait, 0.3f);
        brain.AddAction(EnemyActionType::FacePoint, GridPoint(column + 3, row));
    });
    // The orders start six frames on, the wait ends 54 frames after that;
    // the walk has its speed a few frames later.
    StepLosingFrames(6 + 42);
    Step(24);
    StepLosingFrames(15);
    Step(3);
    // Ninety frames after the first orders, while the first walk is still
    // under way on a copy that runs behind.
    HostChooses(soldiers[1], [](PolymorphicAI& brain, int column, int row) {
        brain.AddAction(EnemyActionType::Move, GridPoint(column + 4, row), QueueMode::Clear);
    });
    Step(180);
    const long to = static_cast<long>(HostTime());
    // The log's line of a second waits for the views of the heroes' owners
    // (a second and a half at most).
    Step(100);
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
    EXPECT_GE(to - from, 4);
    EXPECT_GE(walked, 2) << "the soldier moved between the seconds compared";
}

// The host walks the second soldier a cell, lets him stand half a second and
// walks him two cells on; each walk ends before he has his full speed. The
// second joiner misses frames of the first walk while he gets up speed: its
// batches from the host held past the orders' moment (the walk from standing
// starts those frames late there), or its frames lost two of every three. It
// makes them up as they come, so from the first walk's end on, walking or
// standing, his place and animation frame equal the host's on every frame.
// Before, the frames were made up only at full speed, which neither walk
// reached: the joiner's walk ended those frames late, and he stood and
// stepped apart from the host's to the end. Held past the moment the host's
// first walk ended, the joiner's walk reaches its cell within the frames it
// makes up: the frames after that are his slide to a stop and the wait's,
// and the wait ends on the host's frame. Dropped, they put the wait's end,
// and the second walk, those frames behind the host's.
TEST_F(LostFramesOrderPeers, FramesMissedWhileAWalkGetsUpSpeedAreMadeUpOnEveryPeer) {
    struct Case {
        const char* what;
        int heldUntil;    // the host's batches to the second joiner held until this frame
        int losingFrom;   // and it loses two of every three frames from here ...
        int losingUntil;  // ... to here
        // How far apart the places may stand: the time a walk that ended early
        // carries into the wait after it is summed otherwise than the host's
        // countdown, and may leave the place a float's last bit apart.
        float placesWithin;
    };
    const Case cases[] = {
        {"batches held three frames past the orders' moment", 10, 0, 0, 0.0f},
        {"frames lost while the walk gets up speed", 0, 8, 17, 0.0f},
        {"batches held past the moment the first walk ends", 22, 0, 0, 1e-4f},
    };
    const std::vector<TestMarvadiAnim*> soldiers[3] = {SoldiersOn(0), SoldiersOn(1), SoldiersOn(2)};
    ASSERT_EQ(soldiers[0].size(), 2u);
    ASSERT_EQ(soldiers[2].size(), 2u);
    Step(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMarvadiAnim* host = soldiers[0][1];
        TestMarvadiAnim* joiner = soldiers[2][1];
        const float from = On(0, [&] { return host->x; });
        int f = 0;
        std::vector<LoopbackNetwork::Packet> held;
        peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
            if (p.from != 6 || p.to != 8 || p.bytes.empty() || f >= c.heldUntil) return;
            held.push_back(p);
            p.bytes.clear();
        };
        HostChooses(host, [](PolymorphicAI& brain, int column, int row) {
            brain.AddAction(EnemyActionType::Move, GridPoint(column - 1, row), QueueMode::Clear);
            brain.AddAction(EnemyActionType::Wait, 0.5f);
            brain.AddAction(EnemyActionType::Move, GridPoint(column - 3, row));
            brain.AddAction(EnemyActionType::Wait, 0.5f);
        });
        int placesApart = 0, framesApart = 0, compared = 0;
        for (f = 0; f < 150; ++f) {
            if (f == c.heldUntil) {
                for (LoopbackNetwork::Packet& p : held)
                    peers.net.Layer(6)->SendData(PID(std::uint8_t{8}), std::move(p.bytes),
                                                 p.reliable);
                held.clear();
            }
            const bool losing = f >= c.losingFrom && f < c.losingUntil;
            if (losing && (f - c.losingFrom) % 3 != 0) {
                peers.StepOnly({0, 1});
                continue;
            }
            peers.StepOnly({0, 1, 2});
            if (losing) app::KeepLostTime(*peers.engines[2], 2.0 * kFrame);
            // From the first walk's end on.
            if (f < 30) continue;
            ++compared;
            if (std::abs(On(2, [&] { return joiner->x; }) - On(0, [&] { return host->x; })) >
                c.placesWithin)
                ++placesApart;
            if (On(2, [&] { return joiner->frame(); }) != On(0, [&] { return host->frame(); }))
                ++framesApart;
        }
        peers.net.inspect = nullptr;
        EXPECT_EQ(compared, 120);
        EXPECT_EQ(placesApart, 0);
        EXPECT_EQ(framesApart, 0);
        // He walked the three cells.
        EXPECT_LT(On(0, [&] { return host->x; }), from - 40.0f);
        EXPECT_NEAR(On(0, [&] { return host->x; }), On(2, [&] { return joiner->x; }), 1e-3f);
        Step(30);
    }
}

}  // namespace

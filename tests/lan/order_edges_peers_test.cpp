// Three peers of one process play a level with one soldier the host owns. The
// host's brain gives him a few orders, and the second joiner, a peer too slow
// for the pace, loses a lump of four frames just as one of them ends: its
// clock keeps their time and it steps on after them in one frame. Each order
// after it must still start at the owner's moment, so the soldier turns at
// one moment of the host's clock on every copy and stops in one place.
// Counted on the slow copy's own frames, a wait or a walk that the lump ended
// past its moment started everything after it that much late there, and a
// walk that ended on the lump's frame stopped further along.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "app/real_time_pace.hpp"
#include "choose_later.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/ping_controller.hpp"
#include "soldier_peers.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLump = 4;

class OrderEdgePeers : public lan_test::SoldierPeers {
  protected:
    void SetUp() override { Load(0); }
    // The level on every peer; the second joiner's map has handed out
    // `earlier` offsets of its units before (as brains woken on it alone, or
    // in an earlier level, would have).
    void Load(int earlier) {
        PolymorphicAI::thinkingEnabled = false;
        std::size_t peer = 0;
        AddPeers(lan_test::kOneSoldier, [&](engine::Engine&) {
            if (peer++ == 2)
                for (int k = 0; k < earlier; ++k) Map::GetUnitXOffset();
        });
        // A part of a frame ahead, so that the slow joiner's frames fall
        // elsewhere in the host's time than the host's own.
        SetClocks(0, 0.35 * kFrame);
        HostAndJoinerPlay(60);
        FindSoldiers();
    }

    // The host's brain of the soldier chooses `orders` in its next frame.
    void HostChooses(std::function<void(PolymorphicAI&, int, int)> orders) {
        On(0, [&] {
            lan_test::ChooseInNextFrame(*soldier[0], std::move(orders));
            return 0;
        });
    }
    // The moment of the host's clock that peer i's copy of the soldier shows
    // (its orders play on that clock, shifted by the part of a frame they
    // started late by there).
    double ShownMoment(std::size_t i) {
        return On(i, [&] {
            const double clock = i == 0 ? static_cast<double>(Connect::Timef())
                                        : static_cast<double>(PingController::GetLocalTime(PID(6)));
            return clock - static_cast<double>(soldier[i]->OrdersShift());
        });
    }
    // Each peer's moments at which its copy turned about, and where it stands.
    struct Seen {
        std::vector<double> turns;
        int facing = 0;
        float x = 0.0f;
    };
    void Look(std::size_t i) {
        const int facing = On(i, [&] { return soldier[i]->enemyAI->FacingDirection(); });
        if (facing != seen[i].facing && seen[i].facing != 0)
            seen[i].turns.push_back(ShownMoment(i));
        seen[i].facing = facing;
        seen[i].x = On(i, [&] { return soldier[i]->x; });
    }
    // One frame of the pace: every peer steps, but the slow joiner skips the
    // frames of a lump and steps the frame after it with their time kept.
    void Frame() {
        if (lumpLeft > 0) {
            --lumpLeft;
            peers.StepOnly({0, 1});
            for (std::size_t i = 0; i < 2; ++i) Look(i);
            return;
        }
        if (lumpKept > 0) {
            app::KeepLostTime(*peers.engines[2], lumpKept * kFrame);
            lumpKept = 0;
        }
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i) Look(i);
    }
    void StartLump() { lumpLeft = lumpKept = kLump; }
    // The host's head order, and whether it ends within about two frames.
    bool HostsOrderEndsSoon(std::size_t queueLength) {
        return On(0, [&] {
            TestMarvadiAnim& u = *soldier[0];
            const PolymorphicAI& brain = *u.enemyAI;
            const ActionObject* head = brain.CurrentAction();
            if (head == nullptr || brain.actionQueue.size() != queueLength) return false;
            if (head->type == EnemyActionType::Wait) return head->duration < 2.5f * kFrame;
            if (head->type != EnemyActionType::Move || !head->gridPoint) return false;
            const float reach =
                std::abs(u.x - brain.GetTargetX(*head->gridPoint)) - brain.UnitHalfWidth();
            return std::abs(u.xI) > 1.0f && reach < 1.5f * std::abs(u.xI) * kFrame;
        });
    }

    Seen seen[3];
    int lumpLeft = 0, lumpKept = 0;
};

struct Case {
    std::string name;
    // The orders, given the brain and the soldier's cell.
    std::function<void(PolymorphicAI&, int, int)> orders;
    // The lump comes as the head order of a queue this long ends.
    std::size_t lumpAtLength;
};

// In each case the soldier faces left, walks or waits, and at the end turns
// to face right; the lump falls on the end of the order named.
TEST_F(OrderEdgePeers, OrdersAfterOneALumpOfLostTimeEndedStartAtTheOwnersMomentOnEveryPeer) {
    using T = EnemyActionType;
    const std::vector<Case> cases = {
        {"a walk that reaches its target in the lump",
         [](PolymorphicAI& b, int c, int r) {
             b.AddAction(T::Move, GridPoint(c - 4, r), QueueMode::Clear);
             b.AddAction(T::Wait, 0.37f);
             b.AddAction(T::FacePoint, GridPoint(c + 3, r));
         },
         3},
        {"a wait that ends in the lump, then a wait",
         [](PolymorphicAI& b, int c, int r) {
             b.AddAction(T::Wait, 0.91f, QueueMode::Clear);
             b.AddAction(T::Wait, 0.37f);
             b.AddAction(T::FacePoint, GridPoint(c + 3, r));
         },
         3},
        {"a wait that ends in the lump, then a walk",
         [](PolymorphicAI& b, int c, int r) {
             b.AddAction(T::Wait, 0.91f, QueueMode::Clear);
             b.AddAction(T::Move, GridPoint(c - 4, r));
             b.AddAction(T::Wait, 0.37f);
             b.AddAction(T::FacePoint, GridPoint(c + 3, r));
         },
         4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // He faces left, standing, before each case.
        HostChooses([](PolymorphicAI& b, int c, int r) {
            b.AddAction(T::FacePoint, GridPoint(c - 3, r), QueueMode::Clear);
        });
        for (int f = 0; f < 60; ++f) Frame();
        for (Seen& s : seen) s = Seen{{}, s.facing, s.x};
        HostChooses(k.orders);
        bool lumped = false;
        for (int f = 0; f < 240; ++f) {
            if (!lumped && HostsOrderEndsSoon(k.lumpAtLength)) {
                StartLump();
                lumped = true;
            }
            Frame();
        }
        ASSERT_TRUE(lumped) << "the order the lump falls on ran on the host";
        ASSERT_EQ(seen[0].turns.size(), 1u) << "the host's soldier turned about once";
        for (std::size_t i = 1; i < 3; ++i) {
            SCOPED_TRACE("peer " + std::to_string(6 + i));
            ASSERT_EQ(seen[i].turns.size(), 1u);
            // Within a quarter of a frame: a turn a frame or more late is one
            // the lump held up.
            EXPECT_NEAR(seen[i].turns[0], seen[0].turns[0], 0.25 * kFrame);
            EXPECT_NEAR(seen[i].x, seen[0].x, 0.05f) << "where he stopped";
        }
    }
}

class OffsetPeers : public OrderEdgePeers {
  protected:
    void SetUp() override { Load(3); }
};

// The general's idle walk is to his own cell, which he stands in: whether he
// steps (and turns) at all depends on where in the cell his brain walks to.
// On a peer whose map had handed out other offsets before, the same soldier
// walked to other places and turned where the others' copies did not.
TEST_F(OffsetPeers, ASoldierWalksToOnePlaceInACellOnEveryPeerWhateverEachPeerWokeBefore) {
    using T = EnemyActionType;
    HostChooses([](PolymorphicAI& b, int c, int r) {
        b.AddAction(T::Move, GridPoint(c, r), QueueMode::Clear);
        b.AddAction(T::Wait, 0.5f);
        b.AddAction(T::Move, GridPoint(c - 3, r));
        b.AddAction(T::Wait, 0.5f);
        b.AddAction(T::Move, GridPoint(c - 3, r));
    });
    for (int f = 0; f < 240; ++f) Frame();
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        EXPECT_EQ(seen[i].turns.size(), seen[0].turns.size()) << "he turned as often";
        EXPECT_EQ(seen[i].facing, seen[0].facing);
        EXPECT_NEAR(seen[i].x, seen[0].x, 0.05f) << "where he stopped";
    }
}

}  // namespace

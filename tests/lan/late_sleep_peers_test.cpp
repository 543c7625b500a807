// A soldier far from every view sleeps on the host's word a few frames into the
// level, once he has landed where the level placed him. A joiner whose level
// began after that word's moment (its batches from the host held up, as a
// loaded machine holds them) still has him in his landing on its first frame:
// he sleeps there once he has landed, standing as the host's does. Switched off
// at once, as the word was due, he stayed in his landing for good on that
// joiner (a jumping soldier where the host's stood, in every second after).
// That copy, and one that hears the word frames past its moment, ran his
// animation on past the host's: it goes back to the host's frame as he
// sleeps, and steps with the host's when he wakes (they stood two and five
// frames ahead of the host's as he slept, and apart in 13 of the 120 frames
// after he woke).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/render/camera.hpp"
#include "loading_peers.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "units/disable_when_off_camera.hpp"

namespace {

class LateSleepPeers : public lan_test::LoadingPeers {
  protected:
    void SetUp() override {
        LoadingPeers::SetUp();
        // The soldier stands: only his sleep is looked at.
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // The level loads, and a camera looks at its left end, held there as a
    // scene's trigger holds it.
    void Load(std::size_t i) {
        LoadRows(i, lan_test::kFarSoldier);
        On(i, [&] {
            lan_test::HoldACameraAtTheLeftEnd();
            return 0;
        });
    }
    Mook* Soldier(std::size_t i) {
        return On(i, []() -> Mook* {
            for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
                if (!m->gameObject().isTemplate()) return m;
            return nullptr;
        });
    }
};

TEST_F(LateSleepPeers, ASoldierPutToSleepBeforeALateJoinersLevelBeganSleepsStandingThere) {
    // The host's batches to the first joiner are held from the host's fifth
    // frame of the level to its twentieth (the word to sleep among them: it
    // comes frames past its moment, the joiner's level running), to the
    // second until its thirtieth (its level begins after the moment).
    const int holdFrom[3] = {0, 5, -1000}, release[3] = {0, 20, 30};
    int f = -1000;
    std::vector<LoopbackNetwork::Packet> held[3];
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from != 6 || p.to < 7 || p.to > 8 || p.bytes.empty()) return;
        const std::size_t i = p.to - 6u;
        if (f < holdFrom[i] || f >= release[i]) return;
        held[i].push_back(p);
        p.bytes.clear();
    };
    // The host goes to the level first; the joiners follow a frame later and
    // their loads end at once, the host's half a second later.
    BeginLoad(0);
    peers.Step();
    for (std::size_t i = 1; i < 3; ++i) {
        BeginLoad(i);
        Load(i);
    }
    peers.Step(30);
    f = 0;
    Load(0);
    Mook* soldiers[3] = {Soldier(0), Soldier(1), Soldier(2)};
    for (Mook* s : soldiers) ASSERT_NE(s, nullptr);
    int began[3] = {0, -1, -1};
    int asleepOnHostAt = -1;
    for (f = 1; f <= 2 * 60; ++f) {
        for (std::size_t i = 1; i < 3; ++i)
            if (f == release[i]) {
                for (LoopbackNetwork::Packet& p : held[i])
                    peers.net.Layer(6)->SendData(PID(static_cast<std::uint8_t>(6 + i)),
                                                 std::move(p.bytes), p.reliable);
                held[i].clear();
            }
        peers.Step();
        if (asleepOnHostAt < 0 && On(0, [&] { return !soldiers[0]->enabled(); }))
            asleepOnHostAt = f;
        for (std::size_t i = 1; i < 3; ++i)
            if (began[i] < 0 && !Waiting(i) && LevelTime(i) > 0.0f) began[i] = f;
    }
    peers.net.inspect = nullptr;
    // The host's soldier fell asleep, standing, a few frames into the level,
    // while the first joiner's batches were held; the second joiner's level
    // began after that.
    ASSERT_GT(asleepOnHostAt, holdFrom[1] + 1);
    EXPECT_LT(asleepOnHostAt, release[1] - 1);
    EXPECT_GT(began[2], asleepOnHostAt);
    EXPECT_LT(began[1], asleepOnHostAt);
    struct Seen {
        bool enabled, onGround;
        ActionState action;
        float x, y;
        int frame;
    };
    auto seen = [&](std::size_t i) {
        return On(i, [&] {
            Mook& s = *soldiers[i];
            return Seen{s.enabled(), s.IsOnGround(), s.actionState(), s.x, s.y, s.frame()};
        });
    };
    const Seen host = seen(0);
    EXPECT_FALSE(host.enabled);
    EXPECT_EQ(host.action, ActionState::Idle);
    EXPECT_TRUE(host.onGround);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        const Seen copy = seen(i);
        EXPECT_FALSE(copy.enabled);
        EXPECT_EQ(copy.action, ActionState::Idle);
        EXPECT_TRUE(copy.onGround);
        EXPECT_EQ(copy.x, host.x);
        EXPECT_EQ(copy.y, host.y);
        EXPECT_EQ(copy.frame, host.frame);
    }

    // The host's view comes to him: he wakes on every peer and stands on the
    // host's frames, his animation counting on from where the host's slept.
    On(0, [&] {
        SortOfFollow::S().followPos = {soldiers[0]->x - 100.0f, 64, -10};
        return 0;
    });
    int awake[3] = {0, 0, 0}, framesApart[3] = {0, 0, 0};
    for (int g = 0; g < 2 * 60; ++g) {
        peers.Step();
        const Seen now = seen(0);
        for (std::size_t i = 0; i < 3; ++i) {
            const Seen copy = seen(i);
            if (copy.enabled) ++awake[i];
            if (i > 0 && copy.frame != now.frame) ++framesApart[i];
        }
    }
    EXPECT_GT(awake[0], 60);
    EXPECT_NE(seen(0).frame, host.frame) << "his animation ran on the host";
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(awake[i], awake[0]) << "peer " << 6 + i << " woke on the host's frame";
        EXPECT_EQ(framesApart[i], 0) << "peer " << 6 + i;
    }
}

}  // namespace

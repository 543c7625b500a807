// A soldier far from every view sleeps on the host's word early in the level.
// A peer that joins the running level a second later heard none of the host's
// words: its copy took the host's frame from the join sync, then stayed awake
// there for good, counting its animation on while every other peer's stood
// still (the general by a level's last checkpoint, fifteen frames further each
// second). It sleeps on the host's frame as it joins, and wakes with the others.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "enemies/mook_trooper.hpp"
#include "loading_peers.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"

namespace {

class LateJoinSleepPeers : public players_test::PlayerPeers {
  protected:
    // The soldier stands: only his sleep is looked at.
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }

    // Peer `id` loads the level, and a camera looks at its left end, held
    // there as a scene's trigger holds it.
    void AddPeer(std::uint8_t id) {
        peers.Add(id, [this](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, rows);
            lan_test::HoldACameraAtTheLeftEnd();
        });
        peers.Handshake(peers.engines.size() - 1);
    }
    std::vector<std::string> rows = lan_test::kFarSoldier;
    Mook* Soldier(std::size_t i) {
        return On(i, []() -> Mook* {
            for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>())
                if (!m->gameObject().isTemplate()) return m;
            return nullptr;
        });
    }
    struct Seen {
        bool enabled;
        ActionState action;
        float x, y;
        int frame;
    };
    Seen SeenOn(std::size_t i, Mook* s) {
        return On(i, [&] { return Seen{s->enabled(), s->actionState(), s->x, s->y, s->frame()}; });
    }
    // Peer 8 joins the running level, knowing the others' clocks as they
    // stand (its own began later), its level held until the host's time
    // comes as the game's flow holds it; steps until its join sync has come.
    void JoinLate() {
        peers.Add(8, [this](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            HostsLevelZero::ExpectHostsZero();
            players_test::LoadDrawnLevel(e, rows);
            lan_test::HoldACameraAtTheLeftEnd();
        });
        peers.Handshake(peers.engines.size() - 1);
        TakeTheLateCopysClocks();
    }
    // The late copy (peer 8) and the others learn each other's clocks as they
    // stand (its own began later); steps until its join sync has come.
    void TakeTheLateCopysClocks() {
        lan_test::LearnTheLateCopysClocks(peers);
        ASSERT_TRUE(peers.StepUntil(
            [&] { return On(2, [] { return StatisticsController::GetTime() > 0.0f; }); }, 240));
    }
};

TEST_F(LateJoinSleepPeers,
       ASoldierAsleepBeforeAPeerJoinedSleepsThereOnTheHostsFrameAndWakesWithIt) {
    AddPeer(6);
    AddPeer(7);
    peers.Step(2 * 60);
    Mook* host = Soldier(0);
    ASSERT_NE(host, nullptr);
    const Seen before = SeenOn(0, host);
    ASSERT_FALSE(before.enabled) << "the host's soldier sleeps before the join";
    ASSERT_EQ(before.action, ActionState::Idle);

    // Peer 8 joins the running level, knowing the others' clocks as they
    // stand (its own began later); its join sync comes, and a second passes.
    AddPeer(8);
    TakeTheLateCopysClocks();
    peers.Step(60);
    Mook* soldiers[3] = {host, Soldier(1), Soldier(2)};
    ASSERT_NE(soldiers[2], nullptr);
    const Seen asleep = SeenOn(0, host);
    EXPECT_FALSE(asleep.enabled);
    EXPECT_EQ(asleep.frame, before.frame) << "asleep, the host's soldier stood still";
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(6 + i));
        const Seen copy = SeenOn(i, soldiers[i]);
        EXPECT_FALSE(copy.enabled);
        EXPECT_EQ(copy.x, asleep.x);
        EXPECT_EQ(copy.y, asleep.y);
        EXPECT_EQ(copy.frame, asleep.frame);
    }

    // The host's view comes to him: he wakes on every peer on one frame and
    // steps on the host's frames.
    On(0, [&] {
        SortOfFollow::S().followPos = {host->x - 100.0f, 64, -10};
        return 0;
    });
    int awake[3] = {0, 0, 0}, framesApart[3] = {0, 0, 0};
    for (int g = 0; g < 2 * 60; ++g) {
        peers.Step();
        const Seen now = SeenOn(0, host);
        for (std::size_t i = 0; i < 3; ++i) {
            const Seen copy = SeenOn(i, soldiers[i]);
            if (copy.enabled) ++awake[i];
            if (i > 0 && copy.frame != now.frame) ++framesApart[i];
        }
    }
    EXPECT_GT(awake[0], 60);
    EXPECT_NE(SeenOn(0, host).frame, asleep.frame) << "his animation ran on the host";
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(awake[i], awake[0]) << "peer " << 6 + i << " woke on the host's frame";
        EXPECT_EQ(framesApart[i], 0) << "peer " << 6 + i;
    }
}

}  // namespace

namespace {

// The far soldier of `kFarSoldier` placed a row higher, a free cell under
// him, as a level may place a soldier above the ground he lands on.
const std::vector<std::string> kFarSoldierInTheAir = {
    std::string(100, '.'),
    "....." + std::string(87, '.') + "M.......",
    "..X.X" + std::string(95, '.'),
    std::string(100, '#'),
};

// The host's soldier fell to the floor, drew his voice and dance row from his
// looks stream as he started, and slept. A peer that joins then took the
// host's sleep before its copy's first frame: switched off at once, the copy
// never started (its voice and dance the template's, none drawn) and hung 24
// pixels up in the air where the load placed it, for as long as he slept.
TEST_F(LateJoinSleepPeers, ASoldierAsleepAtTheJoinStartsAndStandsWhereTheHostsSleepsOnTheLateCopy) {
    rows = kFarSoldierInTheAir;
    AddPeer(6);
    AddPeer(7);
    peers.Step(2 * 60);
    Mook* host = Soldier(0);
    ASSERT_NE(host, nullptr);
    const Seen before = SeenOn(0, host);
    ASSERT_FALSE(before.enabled) << "the host's soldier sleeps before the join";
    ASSERT_TRUE(On(0, [&] { return host->IsOnGround(); })) << "on the floor";
    auto* hostTrooper = dynamic_cast<MookTrooper*>(host);
    ASSERT_NE(hostTrooper, nullptr);

    JoinLate();
    peers.Step(30);
    Mook* late = Soldier(2);
    ASSERT_NE(late, nullptr);
    auto* lateTrooper = dynamic_cast<MookTrooper*>(late);
    ASSERT_NE(lateTrooper, nullptr);
    const Seen copy = SeenOn(2, late);
    EXPECT_FALSE(copy.enabled) << "he sleeps on the late copy too";
    EXPECT_EQ(copy.y, before.y) << "on the floor, below where the level placed him";
    EXPECT_EQ(copy.x, before.x);
    EXPECT_EQ(copy.frame, before.frame);
    // His start drew his looks: the dance cell it keeps, his voice and row.
    auto looks = [&](std::size_t i, MookTrooper* m) {
        return On(i, [&] {
            return std::tuple{m->originalDancingFrames.x, m->originalDancingFrames.y,
                              m->dancingFramesSheetPosition.y, m->soundHolderIndex};
        });
    };
    EXPECT_EQ(looks(2, lateTrooper), looks(0, hostTrooper));
    EXPECT_EQ(On(2, [&] { return WorldHash::UnitItem(*late); }),
              On(0, [&] { return WorldHash::UnitItem(*host); }));
}

}  // namespace

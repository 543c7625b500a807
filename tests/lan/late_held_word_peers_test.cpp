// The host's word about a switch's press or a nest's release, decided just as
// a peer joins the running level. The host holds the word the decision delay
// and tells the peers it knows then; a peer that connects later heard none of
// it, and its switch stayed unpressed and its nest's alien unready for good.
// The switch's and the nest's join states carry such a word, and the late
// joiner carries it out at the host's moment too. A join state holding a word
// no owner could hold is refused whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "../objects/alien_traps_fixture.hpp"
#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "nest_peers.hpp"
#include "net/connect.hpp"
#include "net/registry.hpp"
#include "net/vantor_stream.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/switches.hpp"
#include "rules/statistics_controller.hpp"
#include "switch_floor.hpp"
#include "terrain/block.hpp"
#include "units/face_hugger.hpp"

namespace {

using players_test::PlayerPeers;

// ---- a switch ----

Switch* TheSwitch() {
    return engine::Engine::Current().FindObjectOfType<Switch>();
}

class LateSwitchPeers : public PlayerPeers, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    int Presses(std::size_t i) {
        return On(i, [] { return TheSwitch() ? TheSwitch()->timesTriggered : -1; });
    }
    // The host's hero presses the switch.
    void Press() {
        On(0, [&] {
            TheSwitch()->Press(HeroOn(0, 0));
            return 0;
        });
    }
};

// The press comes `GetParam()` frames from the moment peer 8 connects and
// asks for its join sync (before it when negative: the host does not know the
// peer yet, and the word goes without it).
TEST_P(LateSwitchPeers, APressHeldAsAPeerJoinsIsMadeOnTheLateJoinerToo) {
    const int offset = GetParam();
    for (std::uint8_t id : {6, 7}) peers.Add(id, lan_test::LoadFloorWithSwitch);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(4);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    ASSERT_NE(On(0, TheSwitch), nullptr);
    int frame = std::min(offset, 0);
    for (; frame < 0; ++frame) {
        if (frame == offset) Press();
        peers.Step();
    }
    peers.Add(8, lan_test::LoadFloorWithSwitch);
    peers.Handshake(2);
    for (; frame < 60 && LevelTime(2) < 1.0f; ++frame) {
        if (frame == offset) Press();
        peers.Step();
    }
    ASSERT_GT(LevelTime(2), 1.0f) << "the join sync came";
    if (frame <= offset) Press();
    // A press held on the late joiner is made within a second of its reading
    // of the host's clock; the switch re-arms half a second after it.
    peers.Step(120);
    EXPECT_EQ(Presses(0), 1);
    EXPECT_EQ(Presses(1), 1);
    EXPECT_EQ(Presses(2), 1) << "the late joiner's";
}

INSTANTIATE_TEST_SUITE_P(FramesFromTheJoin, LateSwitchPeers, ::testing::Values(-4, -2, -1, 0, 3));

// ---- a nest ----

// A face huggers' nest at column 10 (x 160), the view 40 right of it and a
// hero at x 400 on each peer; the brains think nothing. Peers 6 and 7 play
// from the start, peer 8 joins later.
struct LateNestPeers : lan_test::NestPeers {
    LateNestPeers() {
        Join(6);
        Join(7);
    }
    void Join(std::uint8_t id) {
        const std::size_t i = engines.size();
        AddNestPeer(id);
        Handshake(i);
        SeatHeroOn(i);
    }
};

// The host lets a hugger out and tells its two peers; peer 8 connects
// `frames` frames later, before the host's moment to ready it. Every peer,
// the late joiner too, readies it once.
TEST(LateNestPeersTest, AReleaseHeldAsAPeerJoinsIsReadiedOnTheLateJoinerToo) {
    for (int frames : {1, 4}) {
        SCOPED_TRACE(std::to_string(frames) + " frames after the host's word");
        LateNestPeers peers;
        ASSERT_TRUE(peers.StepUntil(
            [&] { return peers.On(0, [] { return LateNestPeers::Hugger() != nullptr; }); }, 120))
            << "the host let one out";
        // No more releases after this one.
        peers.On(0, [] {
            LateNestPeers::Nest()->Deactivate();
            return 0;
        });
        ASSERT_EQ(peers.logs[0].releases, 0) << "held on the host";
        peers.Step(frames - 1);
        ASSERT_EQ(peers.logs[0].releases, 0) << "still held as the peer connects";
        peers.Join(8);
        int readied[LateNestPeers::kMost] = {-1, -1, -1};
        for (int f = 1; f <= 150; ++f) {
            peers.Step();
            for (std::size_t i = 0; i < LateNestPeers::kMost; ++i)
                if (readied[i] < 0 && peers.logs[i].releases > 0) readied[i] = f;
        }
        std::cout << "  connected " << frames << " frames after the word; readied on frames "
                  << readied[0] << " " << readied[1] << " " << readied[2] << " after\n";
        for (std::size_t i = 0; i < LateNestPeers::kMost; ++i)
            EXPECT_EQ(peers.logs[i].releases, 1) << "peer " << i;
        EXPECT_NE(peers.On(2, LateNestPeers::Hugger), nullptr) << "the late joiner's copy";
    }
}

// ---- bounds ----

// A switch's held press and a nest's held release, as a join state carries
// them. A moment that is no number or lies more than a second past the
// sync's, a presser that is no unit, an alien that is no alien, a player that
// is none and a record of the wrong kind each refuse the state whole, and the
// copy holds nothing; one within bounds is taken.
TEST(LateHeldWordStates, AHeldWordInAJoinStateIsBoundedOnArrival) {
    PeerGroup peers;
    peers.Add(6, lan_test::LoadFloorWithSwitch);
    peers.Handshake(0);
    peers.Step(4);
    peers.On(0, [] {
        Switch* sw = TheSwitch();
        EXPECT_NE(sw, nullptr);
        if (!sw) return 0;
        // A nest beside it, and an alien for it to release.
        auto& nestObject = engine::GameObject::Create("nest");
        auto& nest = nestObject.AddComponent<AlienSpawner>();
        Registry::RegisterDeterminsiticGameObject(nestObject);
        // A unit to press the switch and to be the released alien.
        auto& hugger = engine::GameObject::Create("unit").AddComponent<TestMarvadiAnim>();
        Registry::RegisterDeterminsiticGameObject(hugger.gameObject());
        Block* block = Map::GetBlock(3, 0);
        const double now = static_cast<double>(Connect::Timef());
        const double nan = std::numeric_limits<double>::quiet_NaN();

        // The switch's join state: standing armed, no presses counted, and the
        // press its owner holds.
        auto press = [](engine::Object* by, double at) {
            VantorStream s(Registry::Resolver());
            s.Serialize(false);
            s.Serialize(0.0f);
            s.Serialize(std::int32_t{0});
            s.Serialize(true);
            s.Serialize(by);
            s.Serialize(at);
            return s.ByteArray();
        };
        auto release = [](engine::Object* alien, std::int32_t seen, double at) {
            VantorStream s(Registry::Resolver());
            s.Serialize(alien);
            s.Serialize(false);
            s.Serialize(seen);
            s.Serialize(at);
            return s.ByteArray();
        };
        auto wrongKind = [] {
            VantorStream s(Registry::Resolver());
            s.Serialize(std::int32_t{1});
            s.Serialize(std::int32_t{2});
            return s.ByteArray();
        };
        const Registry::JoinSyncStates joinSync;
        struct Press {
            const char* what;
            std::vector<std::uint8_t> bytes;
        };
        for (const Press& bad :
             {Press{"a moment that is no number", press(nullptr, nan)},
              Press{"an endless moment", press(nullptr, std::numeric_limits<double>::infinity())},
              Press{"a moment two seconds ahead", press(nullptr, now + 2.0)},
              Press{"a presser that is a block", press(block, now)},
              Press{"a record of ints", wrongKind()}}) {
            EXPECT_THROW(sw->SetState(bad.bytes), std::exception) << bad.what;
            EXPECT_FALSE(sw->pressWaits) << bad.what;
        }
        for (const Press& bad :
             {Press{"a moment that is no number", release(&hugger, 0, nan)},
              Press{"a moment two seconds ahead", release(&hugger, 0, now + 2.0)},
              Press{"an alien that is a block", release(block, 0, now)},
              Press{"a player below the first", release(&hugger, -1, now)},
              Press{"a player past the fourth", release(&hugger, 4, now)},
              Press{"a record of ints", wrongKind()}}) {
            EXPECT_THROW(nest.SetState(bad.bytes), std::exception) << bad.what;
            EXPECT_FALSE(nest.releaseWaits) << bad.what;
        }
        // Within bounds: a press by the unit and a release almost a second
        // ahead wait.
        sw->SetState(press(&hugger, now + 0.9));
        EXPECT_TRUE(sw->pressWaits);
        nest.SetState(release(&hugger, 3, now + 0.9));
        EXPECT_TRUE(nest.releaseWaits);
        return 0;
    });
}

}  // namespace

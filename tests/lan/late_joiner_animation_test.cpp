// A peer that joins a running level places the level's soldiers with its own
// load, and they count their animation on the level's time from then on. The
// frames they stepped before it came are the host's: a soldier that ran,
// turned or walked stepped at other speeds than the one he stands at now.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "net/registry.hpp"
#include "units/character_controller.hpp"

namespace {

using players_test::PlayerPeers;

// Two soldiers standing at the far end of a floor; their brains do not think.
const std::vector<std::string> kSoldiers = {
    "................................",
    "................................",
    "..X.X....................M....M.",
    "################################",
};

class LateJoinerPeers : public PlayerPeers {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    void AddPeer(std::uint8_t id) {
        peers.Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kSoldiers);
        });
        peers.Handshake(peers.engines.size() - 1);
    }
    // Each soldier's animation frame (and which way he faces) on peer i, by
    // his network id.
    std::map<std::uint64_t, int> SoldierFrames(std::size_t i, bool facing = false) {
        return On(i, [facing] {
            std::map<std::uint64_t, int> out;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0 && !u->gameObject().isTemplate())
                    out[Registry::KeyOf(u->Nid())] = facing ? u->Direction() : u->frame();
            return out;
        });
    }
};

// The host's soldiers stand 9 and 23 frames further on than a count from the
// level's zero gives (as if they had run a while), and the second has turned
// round; a joiner that comes two seconds later shows each where the host's
// stands, facing as he does. Counted from its own load, it showed them 10 and
// 24 frames behind, and the second facing as the level placed him.
TEST_F(LateJoinerPeers, AJoinerOfARunningLevelShowsTheSoldiersAnimationWhereTheHostsStands) {
    AddPeer(6);
    peers.Step(60);
    On(0, [] {
        int ahead = 9;
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (u->playerNum() < 0 && !u->gameObject().isTemplate()) {
                u->SetFrame(u->frame() + ahead);
                if (ahead > 9) {
                    engine::Vector3 scale = u->transform().localScale();
                    scale.x = -scale.x;
                    u->transform().SetLocalScale(scale);
                }
                ahead += 14;
            }
        return 0;
    });
    peers.Step(60);
    AddPeer(7);
    // Each soldier's state, as the host's join sync carries it, reaches the
    // joiner before its first frame in the level (as over the network, where
    // its level timer stands until the host's time comes).
    std::map<std::uint64_t, std::vector<std::uint8_t>> states = On(0, [] {
        std::map<std::uint64_t, std::vector<std::uint8_t>> out;
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (u->playerNum() < 0 && !u->gameObject().isTemplate())
                out[Registry::KeyOf(u->Nid())] = u->GetState();
        return out;
    });
    On(1, [&] {
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (auto it = states.find(Registry::KeyOf(u->Nid())); it != states.end())
                u->SetState(it->second);
        return 0;
    });
    peers.Step(30);

    const std::map<std::uint64_t, int> host = SoldierFrames(0), joiner = SoldierFrames(1);
    ASSERT_EQ(host.size(), 2u);
    ASSERT_EQ(joiner.size(), 2u);
    for (const auto& [key, frame] : host) {
        ASSERT_TRUE(joiner.contains(key)) << "the joiner has the host's soldier " << key;
        // (The joiner's timer took the host's time as its state came, within a
        // frame of the host's: one animation step at most between them.)
        EXPECT_NEAR(joiner.at(key), frame, 1) << "soldier " << key;
    }
    EXPECT_EQ(SoldierFrames(1, true), SoldierFrames(0, true)) << "each faces as the host's";
    // The soldiers stepped on after the joiner came.
    peers.Step(30);
    for (const auto& [key, frame] : SoldierFrames(1)) EXPECT_GT(frame, joiner.at(key));
}

}  // namespace

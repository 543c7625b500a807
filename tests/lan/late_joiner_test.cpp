// A peer that joins a running level places the level's soldiers with its own
// load, and they count their animation on the level's time from then on. The
// frames they stepped before it came are the host's: a soldier that ran,
// turned or walked stepped at other speeds than the one he stands at now. It
// takes what the level has come to from the host's join sync as well: the
// slot tables and each slot's hero, the tally of kills and deaths, and whether
// the start countdown is over, so its parts of the world hash equal the
// host's from its first whole second on.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "units/character_controller.hpp"

namespace {

using players_test::PlayerPeers;

// Two spawn points and two soldiers standing at the far end of a floor; their
// brains do not think.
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
    // Each soldier's state on peer i by his network id, as a join sync packs
    // it or (`joinSync` false) as a state asked for in play.
    std::map<std::uint64_t, std::vector<std::uint8_t>> JoinSyncStates(std::size_t i,
                                                                      bool joinSync = true) {
        return On(i, [joinSync] {
            std::optional<Registry::JoinSyncStates> scope;
            if (joinSync) scope.emplace();
            std::map<std::uint64_t, std::vector<std::uint8_t>> out;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0 && !u->gameObject().isTemplate())
                    out[Registry::KeyOf(u->Nid())] = u->GetState();
            return out;
        });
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
    // The host (6) and a joiner (7) play slots 0 and 1 for `seconds`; the
    // first soldier dies on both; then peer 8 joins the running level.
    void PlayThenJoinLate(int seconds) {
        StartLevel(kSoldiers, 2);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 0), nullptr);
        ASSERT_NE(HeroOn(0, 1), nullptr);
        for (std::size_t i = 0; i < 2; ++i)
            On(i, [] {
                for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                    if (u->playerNum() < 0 && !u->gameObject().isTemplate()) {
                        u->Death(0.0f, 0.0f, nullptr);
                        StatisticsController::NotifyMookDeathType(u, DeathType::Bullet);
                        break;
                    }
                return 0;
            });
        peers.Step(seconds * 60);
        peers.Add(8, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kSoldiers);
        });
        peers.Handshake(2);
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    // Steps until the late joiner's level timer has crossed its first whole
    // second since the join.
    void StepToTheJoinersFirstWholeSecond() {
        peers.Step(1);
        const float from = std::floor(LevelTime(2));
        ASSERT_TRUE(peers.StepUntil([&] { return std::floor(LevelTime(2)) > from; }, 240));
    }
    // The items of one part of the world hash on peer i, as the hash log of
    // network play takes them (whole seconds of the timers).
    std::vector<std::string> Part(std::size_t i, const std::string& name) {
        return On(i, [&] {
            for (WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true, true))
                if (p.name == name) return p.items;
            return std::vector<std::string>{};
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
    std::map<std::uint64_t, std::vector<std::uint8_t>> states = JoinSyncStates(0);
    On(1, [&] {
        const Registry::JoinSyncStates joinSync;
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

// The host's first soldier has walked three cells towards the heroes before
// the join; the joiner shows him where the host's stands, not where the level
// placed him.
TEST_F(LateJoinerPeers, AJoinerOfARunningLevelShowsASoldierWhereTheHostsHasWalkedTo) {
    AddPeer(6);
    peers.Step(60);
    On(0, [] {
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (u->playerNum() < 0 && !u->gameObject().isTemplate()) {
                u->SetXY(u->x - 48.0f, u->y);
                break;
            }
        return 0;
    });
    peers.Step(60);
    AddPeer(7);
    const auto states = JoinSyncStates(0);
    On(1, [&] {
        const Registry::JoinSyncStates joinSync;
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (auto it = states.find(Registry::KeyOf(u->Nid())); it != states.end())
                u->SetState(it->second);
        return 0;
    });
    peers.Step(30);
    auto places = [&](std::size_t i) {
        return On(i, [] {
            std::map<std::uint64_t, long> out;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0 && !u->gameObject().isTemplate())
                    out[Registry::KeyOf(u->Nid())] = std::lround(u->x);
            return out;
        });
    };
    const std::map<std::uint64_t, long> host = places(0), joiner = places(1);
    ASSERT_EQ(host.size(), 2u);
    EXPECT_EQ(joiner, host);
}

// Only a joiner's first copy reads where a soldier's animation stands: a state
// asked for in play goes without the join sync's nine records (whether he is a
// hero and the facing, a byte each, then the frame, the counter, the time
// counted to, his place and his speed, four bytes each, every record after its
// one-byte type), and a copy that reads one keeps its own facing and frame.
TEST_F(LateJoinerPeers, AStateAskedForInPlayCarriesNoAnimation) {
    AddPeer(6);
    peers.Step(60);
    On(0, [] {
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (u->playerNum() < 0 && !u->gameObject().isTemplate()) {
                u->SetFrame(u->frame() + 9);
                engine::Vector3 scale = u->transform().localScale();
                scale.x = -scale.x;
                u->transform().SetLocalScale(scale);
            }
        return 0;
    });
    peers.Step(60);
    const auto joinSync = JoinSyncStates(0), inPlay = JoinSyncStates(0, false);
    ASSERT_EQ(joinSync.size(), 2u);
    for (const auto& [key, bytes] : joinSync) {
        ASSERT_TRUE(inPlay.contains(key));
        EXPECT_EQ(bytes.size(), inPlay.at(key).size() + 2 + 2 + 5 + 5 + 5 + 4 * 5)
            << "soldier " << key;
    }
    AddPeer(7);
    const std::map<std::uint64_t, int> before = SoldierFrames(1),
                                       facingBefore = SoldierFrames(1, true);
    On(1, [&] {
        for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
            if (auto it = inPlay.find(Registry::KeyOf(u->Nid())); it != inPlay.end())
                u->SetState(it->second);
        return 0;
    });
    EXPECT_EQ(SoldierFrames(1), before);
    EXPECT_EQ(SoldierFrames(1, true), facingBefore);
}

// Before, the late joiner's slot tables were empty until its own player's join
// came back from the host (a second or two), and then named no hero for the
// others' slots for the rest of the level (their heroes' states came before
// their players held the slots); its tally counted from zero; and the start
// countdown ran again from its own start.
TEST_F(LateJoinerPeers, ALateJoinerTakesTheHostsSlotsTallyAndCountdown) {
    PlayThenJoinLate(6);
    const std::vector<std::string> hostSlots = Part(0, "slots");
    ASSERT_EQ(hostSlots.size(), 5u);
    EXPECT_EQ(hostSlots[0].rfind("slot 0 peer 6 playing 1 bot 0 leader -1 lives 1 hero ", 0), 0u)
        << hostSlots[0];
    EXPECT_EQ(hostSlots[1].rfind("slot 1 peer 7 playing 1 bot 0 leader -1 lives 1 hero ", 0), 0u)
        << hostSlots[1];
    EXPECT_EQ(hostSlots[0].find("hero -1"), std::string::npos) << "the host names the hero";
    const std::vector<std::string> hostTally = Part(0, "tallies");
    ASSERT_FALSE(hostTally.empty());
    EXPECT_EQ(hostTally[0], "killed 1 rescued 0 destruction 0 knifed 0 unaware 1 deaths 1");
    EXPECT_TRUE(On(0, [] { return HeroController::isCountdownFinished(); }));

    StepToTheJoinersFirstWholeSecond();
    for (const char* part : {"slots", "tallies", "mode"})
        EXPECT_EQ(Part(2, part), Part(0, part)) << "the late joiner's " << part;
    EXPECT_EQ(Owners(2), "6 7 - -");
    EXPECT_EQ(Players(2), "1100") << "each slot's player took its slot";
}

}  // namespace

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
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "app/hash_log.hpp"
#include "app/world_check.hpp"
#include "hash_log_parts.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/level_zero.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "net/vantor_stream.hpp"
#include "objects/pickupable.hpp"
#include "players/hero_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "rules/world_hash.hpp"
#include "terrain/falling_block.hpp"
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

// The soldier with the lowest network id on peer i (the same soldier on every
// peer), or null.
TestMarvadiAnim* FirstSoldier() {
    TestMarvadiAnim* first = nullptr;
    for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
        if (u->playerNum() < 0 && !u->gameObject().isTemplate() &&
            (first == nullptr || Registry::KeyOf(u->Nid()) < Registry::KeyOf(first->Nid())))
            first = u;
    return first;
}

// A wooden crate on a pillar two cells high, a falling block on a pillar two
// cells high, and a lone earth block between them. Every wooden crate of these
// levels holds ammunition.
const std::vector<std::string> kCrateAndBlockOnPillars = {
    "................................", "..........W.......F.............",
    "..........#.......#.............", "..X.X.....#....#..#.............",
    "################################",
};

// A wooden crate standing on the floor with a free cell on its right.
const std::vector<std::string> kCrateOnTheFloor = {
    "................................",
    "................................",
    "..X.X.......W...................",
    "################################",
};

void LoadWithAmmoCrates(engine::Engine& e, const std::vector<std::string>& rows) {
    level_test::SetUpLevelEngine(e);
    players::RegisterTemplates(e);
    auto record = level_test::Draw(rows);
    record->ammoCrateFrequencyMultiplier = 0.0f;
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
    Networking::SetSeed(77);
    GameModeController::SetGameMode(GameMode::Campaign);
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
}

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
    // Peer 7 joins, and each soldier's state, as the host's join sync carries
    // it, reaches the joiner before its first frame in the level (as over the
    // network, where its level timer stands until the host's time comes); then
    // 30 frames pass.
    void JoinWithTheHostsSoldierStates() {
        AddPeer(7);
        const std::map<std::uint64_t, std::vector<std::uint8_t>> states = JoinSyncStates(0);
        On(1, [&] {
            const Registry::JoinSyncStates joinSync;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (auto it = states.find(Registry::KeyOf(u->Nid())); it != states.end())
                    u->SetState(it->second);
            return 0;
        });
        peers.Step(30);
    }
    // Runs `f` on each of the level's soldiers on peer i.
    template <class F>
    void EachSoldier(std::size_t i, F&& f) {
        On(i, [&] {
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->playerNum() < 0 && !u->gameObject().isTemplate()) f(*u);
            return 0;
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
        JoinTheSoldiersLate();
    }
    // Peer 8 joins the running level, loading it with `load`.
    void JoinLate(const PeerGroup::Setup& load) {
        peers.Add(8, load);
        peers.Handshake(peers.engines.size() - 1);
    }
    // Peer 8 joins the running level of the two soldiers.
    void JoinTheSoldiersLate() {
        JoinLate([](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            players::RegisterTemplates(e);
            players_test::LoadDrawnLevel(e, kSoldiers);
        });
    }
    // Steps until peer i's copy of the first soldier has taken its fresh join
    // state, the host's answer to its ask; whether it did within two seconds.
    bool FirstSoldierTookItsFreshJoinState(std::size_t i = 2) {
        return peers.StepUntil(
            [&] {
                return On(i, [] {
                    TestMarvadiAnim* u = FirstSoldier();
                    return u != nullptr && u->freshJoinStateTaken;
                });
            },
            120);
    }
    // The host (6) and a joiner (7) play slots 0 and 1 of `rows`, its wooden
    // crates holding ammunition.
    void PlayWithAmmoCrates(const std::vector<std::string>& rows) {
        for (std::uint8_t id : {6, 7})
            peers.Add(id, [&](engine::Engine& e) { LoadWithAmmoCrates(e, rows); });
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(4);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 0), nullptr);
    }
    // The blocks of peer i's grid at the cells given, as the hash has them
    // ("none" for an empty cell).
    std::vector<std::string> BlocksAt(std::size_t i, std::vector<std::pair<int, int>> cells) {
        return lan_test::ItemsAtCells(Part(i, "blocks"), cells);
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    // Steps until the late joiner's (peer i's) level timer has crossed its
    // first whole second since the join.
    void StepToTheJoinersFirstWholeSecond(std::size_t i = 2) {
        peers.Step(1);
        const float from = std::floor(LevelTime(i));
        ASSERT_TRUE(peers.StepUntil([&] { return std::floor(LevelTime(i)) > from; }, 240));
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
    JoinWithTheHostsSoldierStates();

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
    JoinWithTheHostsSoldierStates();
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
// counted to, his place and his speed, four bytes each, then the host's word
// on his sleep, a byte and its moment's eight, every record after its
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
        EXPECT_EQ(bytes.size(), inPlay.at(key).size() + 2 + 2 + 5 + 5 + 5 + 4 * 5 + 2 + 9)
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

// The heroes reached the level's second checkpoint before the join: the late
// joiner's heroes come back there, as the host's do. Its level's start, after
// the join sync, put the place back to the level's start, keeping the host's
// number.
TEST_F(LateJoinerPeers, ALateJoinerTakesTheHostsCheckpointAndItsPlace) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    On(0, [] {
        HeroController::SetCheckPoint({360.0f, 16.0f}, 2);
        return 0;
    });
    peers.Step(60);
    const auto checkpoint = [&](std::size_t i) {
        return On(i, [] {
            const PlayerSlots& s = HeroController::Tables();
            return std::tuple{s.currentCheckPointID, s.checkPointStart.x, s.checkPointStart.y};
        });
    };
    ASSERT_EQ(checkpoint(0), std::tuple(2, 360.0f, 16.0f));
    ASSERT_EQ(checkpoint(1), checkpoint(0));
    // The host's join state reaches the late joiner before its level's first
    // frame, as over the network, where the held calls run as its load ends.
    const std::vector<std::uint8_t> hosts = On(0, [] {
        const Registry::JoinSyncStates joinSync;
        return HeroController::Instance()->GetState();
    });
    JoinTheSoldiersLate();
    On(2, [&] {
        const Registry::JoinSyncStates joinSync;
        HeroController::Instance()->SetState(hosts);
        return 0;
    });
    peers.Step(1);
    EXPECT_EQ(checkpoint(2), checkpoint(0)) << "on the joiner's first frame";
    StepToTheJoinersFirstWholeSecond();
    EXPECT_EQ(checkpoint(2), checkpoint(0));
    EXPECT_EQ(Part(2, "slots"), Part(0, "slots"));
}

// The host's hero died for good before the joiner came (its slot's last life)
// and lies dead; the late joiner's slot tables count the slot's lives and name
// its hero as the host's do. Its player's start counted one life anew, and its
// copy of the corpse, which the join sync's state does not set up as a hero,
// named none.
TEST_F(LateJoinerPeers, ALateJoinerNamesTheHeroOfASlotWhoseHeroDiedBeforeTheJoin) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    Kill(0, 0);
    peers.Step(20 * 60);
    const std::vector<std::string> hostSlots = Part(0, "slots");
    ASSERT_EQ(hostSlots.size(), 5u);
    EXPECT_EQ(hostSlots[0].find("hero -1"), std::string::npos) << hostSlots[0];
    JoinTheSoldiersLate();
    StepToTheJoinersFirstWholeSecond();
    EXPECT_EQ(Part(2, "slots"), Part(0, "slots"));
}

// The host's soldiers started their brain's orders part of a frame late, so
// their counters count that much behind the level's time while the orders
// run, and the orders are done just after the join. A joiner runs none of
// those orders: it takes each counter as the level's time counts it, and is
// on the host's counter once the host's has taken its shift back. Sent with
// the shift, the joiner's counters stayed that far behind the host's for good.
TEST_F(LateJoinerPeers, AJoinerTakesTheSoldiersAnimationWithoutTheirOrdersShift) {
    AddPeer(6);
    peers.Step(80);
    EachSoldier(0, [](TestMarvadiAnim& u) { u.OrdersStartedLate(0.015f); });
    JoinWithTheHostsSoldierStates();
    EachSoldier(0, [](TestMarvadiAnim& u) { u.AnimationBackOnLevelTime(); });
    StepToTheJoinersFirstWholeSecond(1);

    // How far each soldier's animation stands ahead of the level time his
    // counter has counted to (the frames he stepped and the counter towards
    // the next, at one speed): the same on two copies that count alike,
    // whichever frame each has reached.
    auto ahead = [&](std::size_t i) {
        std::map<std::uint64_t, float> out;
        EachSoldier(i, [&](TestMarvadiAnim& u) {
            out[Registry::KeyOf(u.Nid())] =
                static_cast<float>(u.frame()) * u.frameRate + u.counter - u.animationCountedTo;
        });
        return out;
    };
    const auto host = ahead(0), joiner = ahead(1);
    ASSERT_EQ(host.size(), 2u);
    for (const auto& [key, counted] : host) {
        ASSERT_TRUE(joiner.contains(key)) << "soldier " << key;
        EXPECT_NEAR(joiner.at(key), counted, 0.002f) << "soldier " << key;
    }
}

// Before the join, on the host and its first joiner alike, the crate's pillar
// and the falling block's top pillar block broke: the crate fell two cells,
// broke on landing out of its cell and threw its box, which came to rest; the
// falling block fell a cell and rests there; and the lone earth block took two
// hits. A late joiner's grid showed the crate broken where the level placed
// it, the earth block whole, and no box.
TEST_F(LateJoinerPeers, ALateJoinerShowsTheBlocksAndTheCratesBoxAsTheHostHasThem) {
    PlayWithAmmoCrates(kCrateAndBlockOnPillars);
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            for (auto [c, r] : {std::pair{10, 2}, {10, 1}, {18, 2}})
                Map::GetBlock(c, r)->DestroyBlockInternal(true);
            Map::GetBlock(15, 1)->DamageInternal(2, 0.0f, 0.0f);
            return 0;
        });
    peers.Step(240);
    const std::vector<std::pair<int, int>> cells = {{10, 3}, {10, 1}, {18, 3}, {18, 2}, {15, 1}};
    const std::vector<std::string> host = BlocksAt(0, cells);
    EXPECT_EQ(host[0], "none") << "the crate left its cell";
    EXPECT_EQ(host[1], "10,1 Earth destroyed") << "and broke out of the grid";
    EXPECT_EQ(host[2], "none");
    EXPECT_EQ(host[3].rfind("18,2 FallingBlock hp ", 0), 0u) << "the block rests a cell lower";
    EXPECT_EQ(host[4], "15,1 EarthTop hp 3 fire 0/0");
    EXPECT_EQ(Part(1, "blocks"), Part(0, "blocks"));
    const std::vector<std::string> box = Part(0, "pickups");
    ASSERT_EQ(box.size(), 1u) << "the crate's box lies in the level";
    EXPECT_EQ(Part(1, "pickups"), box);
    // A state asked for in play is as it was: the rested block's is its
    // resting place (three records of a type byte and an int), the worn
    // earth's and the box's are empty.
    On(0, [] {
        auto* rested = dynamic_cast<FallingBlock*>(Map::GetBlock(18, 2));
        EXPECT_NE(rested, nullptr);
        if (rested) EXPECT_EQ(rested->GetState().size(), 15u);
        EXPECT_TRUE(Map::GetBlock(15, 1)->GetState().empty());
        for (const auto& p : PickupableController::Pickupables())
            EXPECT_TRUE(p->GetState().empty());
        return 0;
    });

    JoinLate([](engine::Engine& e) { LoadWithAmmoCrates(e, kCrateAndBlockOnPillars); });
    StepToTheJoinersFirstWholeSecond();
    EXPECT_EQ(BlocksAt(2, cells), host);
    for (const char* part : {"blocks", "pickups"})
        EXPECT_EQ(Part(2, part), Part(0, part)) << "the late joiner's " << part;
}

// A block's join state is taken only as play could have left it: a health
// above the block's own or far below any hit's, or a resting cell outside the
// level, changes nothing (the last is refused as a whole).
TEST_F(LateJoinerPeers, ABlocksJoinStateIsBoundedOnArrival) {
    PlayWithAmmoCrates(kCrateAndBlockOnPillars);
    auto wear = [](std::int32_t health) {
        VantorStream s(Registry::Resolver());
        s.Serialize(health);
        s.Serialize(false);            // not burning
        s.Serialize(false);            // nor breaking
        s.Serialize(std::int32_t{0});  // no hit held for the joiner
        return s.ByteArray();
    };
    // A join place; `rolling` 1 or 2 (right, left) adds the roll's angle, its
    // turning speed and its target, the pusher (none) and the push's time. One
    // not rolling says whether a roll waits (`held`, the same ways), and one
    // that waits its moment (`heldAt`), the pusher and the push's time.
    // `shake` and `safe` are what is left of its shake and its start's safety.
    auto place = [](bool inGrid, std::int32_t c, std::int32_t r, std::int32_t rotation,
                    std::uint8_t rolling = 0, float angle = 0.0f, float target = 0.0f,
                    std::uint8_t held = 0, double heldAt = 0.0, float shake = 0.0f,
                    float safe = 0.0f) {
        VantorStream s(Registry::Resolver());
        s.Serialize(inGrid);
        s.Serialize(false);
        for (std::int32_t v : {c, r, rotation}) s.Serialize(v);
        for (float v : {0.0f, 0.0f, 0.0f, 0.0f, shake, safe}) s.Serialize(v);
        s.Serialize(rolling);
        if (rolling == 0) s.Serialize(held);
        if (rolling != 0)
            for (float v : {angle, -420.0f, target}) s.Serialize(v);
        if (rolling != 0 || held != 0) {
            if (held != 0) s.Serialize(heldAt);
            s.Serialize(PID::NoID());
            s.Serialize(0.0);
        }
        s.Serialize(std::int32_t{5});
        s.Serialize(false);
        s.Serialize(false);
        s.Serialize(std::int32_t{0});
        return s.ByteArray();
    };
    On(1, [&] {
        const Registry::JoinSyncStates joinSync;
        Block* earth = Map::GetBlock(15, 1);
        for (std::int32_t health : {earth->health + 1, -5000}) {
            earth->SetState(wear(health));
            EXPECT_EQ(earth->health, 5) << "sent " << health;
        }
        earth->SetState(wear(2));
        EXPECT_EQ(earth->health, 2) << "a wear within bounds is taken";
        // A fire: its time left, four counters, its own clock, its damage and
        // its streams' draws.
        auto fire = [](float time, std::int32_t damage, std::int32_t draws, float clock) {
            VantorStream s(Registry::Resolver());
            s.Serialize(std::int32_t{1});
            s.Serialize(true);
            s.Serialize(false);
            for (float v : {time, 0.5f, 0.2f, 0.1f, 0.0f, clock}) s.Serialize(v);
            for (std::int32_t v : {damage, draws, draws}) s.Serialize(v);
            s.Serialize(std::int32_t{0});
            return s.ByteArray();
        };
        struct Fire {
            float time;
            std::int32_t damage, draws;
            float clock = 0.01f;
        };
        for (Fire bad : {Fire{std::numeric_limits<float>::quiet_NaN(), 1, 3}, Fire{0.0f, 1, 3},
                         Fire{std::numeric_limits<float>::infinity(), 1, 3}, Fire{2.5f, 200000, 3},
                         Fire{2.5f, 1, 70000}, Fire{2.5f, 1, 3, -0.01f}, Fire{2.5f, 1, 3, 1.5f},
                         Fire{2.5f, 1, 3, std::numeric_limits<float>::quiet_NaN()}}) {
            EXPECT_THROW(earth->SetState(fire(bad.time, bad.damage, bad.draws, bad.clock)),
                         std::exception)
                << bad.time << " s, " << bad.damage << " damage, " << bad.draws << " draws, "
                << bad.clock << " s on its clock";
            EXPECT_EQ(earth->health, 2) << "refused whole";
            EXPECT_EQ(earth->extras().burnTime, 0.0f);
        }
        earth->SetState(fire(2.5f, 1, 3, 0.01f));
        EXPECT_EQ(earth->health, 1);
        EXPECT_EQ(earth->extras().burnTime, 2.5f) << "a fire within bounds is taken";
        EXPECT_EQ(earth->extras().fireClock, double{0.01f}) << "with its clock";
        EXPECT_EQ(earth->BlockRandom().NoOfCalls(), 3);
        // A break at no moment: not a number, or still to come.
        for (float brokenFor : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
            VantorStream s(Registry::Resolver());
            s.Serialize(std::int32_t{1});
            s.Serialize(false);
            s.Serialize(true);
            s.Serialize(brokenFor);
            s.Serialize(std::int32_t{0});
            EXPECT_THROW(earth->SetState(s.ByteArray()), std::exception) << brokenFor;
        }
        // Hits the host held for the joiner: more than 16, or one no block
        // takes (a damage past 1000, a kind of none, a push or a moment that
        // is not a number), refuse the state whole.
        struct Hit {
            std::int32_t damage = 3, type = 0;
            float push = 0.0f;
            double at = 0.0;
        };
        auto hits = [](int count, Hit h) {
            VantorStream s(Registry::Resolver());
            s.Serialize(std::int32_t{1});
            s.Serialize(false);
            s.Serialize(false);
            s.Serialize(std::int32_t{count});
            for (int i = 0; i < count; ++i) {
                s.Serialize(h.damage);
                s.Serialize(h.type);
                s.Serialize(h.push);
                s.Serialize(0.0f);
                s.Serialize(h.at);
            }
            return s.ByteArray();
        };
        constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();
        const Hit kBadHits[] = {{5000}, {-1}, {3, 99}, {3, 0, kNoNumber}, {3, 0, 0.0f, kNoNumber}};
        for (const Hit& bad : kBadHits)
            EXPECT_THROW(earth->SetState(hits(1, bad)), std::exception)
                << bad.damage << " of kind " << bad.type;
        EXPECT_THROW(earth->SetState(hits(17, Hit{})), std::exception) << "17 hits";
        EXPECT_EQ(earth->health, 1) << "none of them is taken";
        auto* falling = Map::GetBlock(18, 3);
        struct Case {
            std::int32_t c, r, rotation;
        };
        for (Case bad : {Case{18, 999, 0}, Case{-1, 3, 0}, Case{18, 3, 100000}}) {
            EXPECT_THROW(falling->SetState(place(true, bad.c, bad.r, bad.rotation)), std::exception)
                << bad.c << "," << bad.r << " at " << bad.rotation;
            EXPECT_EQ(Map::GetBlock(18, 3), falling);
        }
        // A roll no block makes: no way it rolls, past its quarter turn, the
        // wrong way round, or from a cell outside the level.
        struct Roll {
            std::int32_t c;
            std::uint8_t rolling;
            float angle, target;
        };
        for (Roll bad :
             {Roll{18, 3, -10.0f, -90.0f}, Roll{18, 1, -100.0f, -90.0f}, Roll{18, 1, 10.0f, -90.0f},
              Roll{18, 2, -10.0f, -90.0f}, Roll{-1, 1, -10.0f, -90.0f}}) {
            EXPECT_THROW(
                falling->SetState(place(false, bad.c, 3, 0, bad.rolling, bad.angle, bad.target)),
                std::exception)
                << "rolling " << int{bad.rolling} << " at " << bad.angle << " to " << bad.target;
            EXPECT_EQ(Map::GetBlock(18, 3), falling);
            EXPECT_FALSE(dynamic_cast<FallingBlock*>(falling)->rollingRight);
        }
        // A held roll of no way, or for no moment.
        for (const auto& [held, at] :
             {std::pair{std::uint8_t{3}, 0.0},
              std::pair{std::uint8_t{1}, std::numeric_limits<double>::quiet_NaN()}}) {
            EXPECT_THROW(falling->SetState(place(true, 18, 3, 0, 0, 0.0f, 0.0f, held, at)),
                         std::exception)
                << "held " << int{held} << " for " << at;
            EXPECT_FALSE(dynamic_cast<FallingBlock*>(falling)->RollingOrHeld());
        }
        // A shake or a safety of no time, or of time without end.
        constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
        constexpr float kEndless = std::numeric_limits<float>::infinity();
        for (const auto& [shake, safe] :
             {std::pair{kNaN, 0.0f}, std::pair{-0.1f, 0.0f}, std::pair{kEndless, 0.0f},
              std::pair{0.1f, kNaN}, std::pair{0.1f, -1.0f}, std::pair{0.1f, kEndless}}) {
            EXPECT_THROW(
                falling->SetState(place(true, 18, 3, 0, 0, 0.0f, 0.0f, 0, 0.0, shake, safe)),
                std::exception)
                << "shake " << shake << " safe " << safe;
            EXPECT_FALSE(dynamic_cast<FallingBlock*>(falling)->disturbed);
        }
        // A shake longer than a stepped-on block's (0.49875 s) is cut to it.
        falling->SetState(place(true, 18, 3, 0, 0, 0.0f, 0.0f, 0, 0.0, 100.0f));
        EXPECT_TRUE(dynamic_cast<FallingBlock*>(falling)->disturbed);
        EXPECT_FLOAT_EQ(dynamic_cast<FallingBlock*>(falling)->shakeTime, 0.49875f);
        return 0;
    });
}

// The host's hero pushes the crate over to the right, and a peer joins while
// it rolls: the join sync finds the host's crate between its cells, out of the
// grid. The late joiner's copy rolls on with the host's and rests in the next
// cell, as the host's does. Taken as a crate broken out of the grid, it was
// out of the late joiner's grid for good: the crate was missing from its cell,
// and the pusher's word on where it came to rest was refused, as no push of
// the crate was recorded there.
TEST_F(LateJoinerPeers, ACrateRollingAtTheJoinRestsWhereTheHostsDoes) {
    PlayWithAmmoCrates(kCrateOnTheFloor);
    On(0, [] {
        auto* crate = dynamic_cast<FallingBlock*>(Map::GetBlock(12, 1));
        EXPECT_NE(crate, nullptr);
        if (crate) EXPECT_TRUE(crate->RollOver(1));
        return 0;
    });
    auto rolling = [&](std::size_t i) {
        return On(i, [] {
            for (auto* b : engine::Engine::Current().FindObjectsOfType<FallingBlock>())
                if (b->rollingLeft || b->rollingRight) return true;
            return false;
        });
    };
    // (The host's word rolls it the decision delay after the push.)
    ASSERT_TRUE(peers.StepUntil([&] { return rolling(0); }, 30));
    JoinLate([](engine::Engine& e) { LoadWithAmmoCrates(e, kCrateOnTheFloor); });
    // The join sync came while the host's crate rolled (the late joiner's
    // timer runs from the host's time it brought).
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 60));
    ASSERT_TRUE(rolling(0));
    StepToTheJoinersFirstWholeSecond();
    const std::vector<std::pair<int, int>> cells = {{12, 1}, {13, 1}};
    const std::vector<std::string> host = BlocksAt(0, cells);
    EXPECT_EQ(host[0], "none");
    EXPECT_EQ(host[1].rfind("13,1 ", 0), 0u) << host[1];
    EXPECT_EQ(BlocksAt(2, cells), host);
    EXPECT_EQ(Part(2, "blocks"), Part(0, "blocks"));
}

// The same through the join sync itself, for a peer that joins the running
// level late: its level timer counted its own first frames before the host's
// time came, and its soldiers' counters with it. The host's soldiers stand 9
// frames further on than a count from the level's zero gives, and the first
// has walked three cells; at its first whole second the late joiner shows each
// on the host's frame and where the host's stands. Taken only by a counter that
// had counted nothing yet, the join state was refused, and the late joiner
// counted each soldier from the level's zero where the level placed him.
TEST_F(LateJoinerPeers, ALateJoinerShowsTheSoldiersFramesAndPlacesFromTheJoinSync) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    peers.Step(120);
    bool first = true;
    EachSoldier(0, [&](TestMarvadiAnim& u) {
        u.SetFrame(u.frame() + 9);
        if (first) u.SetXY(u.x - 48.0f, u.y);
        first = false;
    });
    peers.Step(30);
    JoinTheSoldiersLate();
    StepToTheJoinersFirstWholeSecond();
    struct Seen {
        int frame;
        long x;
    };
    auto seen = [&](std::size_t i) {
        std::map<std::uint64_t, Seen> out;
        EachSoldier(i, [&](TestMarvadiAnim& u) {
            out[Registry::KeyOf(u.Nid())] = {u.frame(), std::lround(u.x)};
        });
        return out;
    };
    const auto host = seen(0), late = seen(2);
    ASSERT_EQ(host.size(), 2u);
    for (const auto& [key, on] : host) {
        ASSERT_TRUE(late.contains(key)) << "soldier " << key;
        // (The host's timer stands a frame or two ahead: one step at most.)
        EXPECT_NEAR(late.at(key).frame, on.frame, 1) << "soldier " << key;
        EXPECT_EQ(late.at(key).x, on.x) << "soldier " << key;
    }
}

// The host's crate breaks just before a peer joins: the host has said where
// its box is thrown from before the joiner came, and the join sync comes
// within the tenth of a second the throw waits. The late joiner's box waits
// out of its crate for the same moment on the host's clock, is thrown from
// where the host's was and comes to rest where the host's does. Left out of
// the join sync, it waited for the host's word, which the late joiner never
// heard, and hung where the crate had stood for good.
TEST_F(LateJoinerPeers, ACratesBoxWaitingToBeThrownAtTheJoinLiesWhereTheHostsDoes) {
    PlayWithAmmoCrates(kCrateOnTheFloor);
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            Map::GetBlock(12, 1)->DamageInternal(100, 0.0f, 0.0f);
            return 0;
        });
    peers.Step(1);
    JoinLate([](engine::Engine& e) { LoadWithAmmoCrates(e, kCrateOnTheFloor); });
    auto held = [&](std::size_t i) {
        return On(i, [] {
            for (const auto& p : PickupableController::Pickupables())
                if (p && p->HeldFromCrate()) return true;
            return false;
        });
    };
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 60));
    ASSERT_TRUE(held(0)) << "the join sync came while the host's box waited";
    // (The late joiner reads the host's clock a second behind at first.)
    peers.Step(180);
    const std::vector<std::string> box = Part(0, "pickups");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_FALSE(held(0));
    EXPECT_FALSE(held(2)) << "the late joiner's box was thrown";
    EXPECT_EQ(Part(2, "pickups"), box);
}

// Gives the first soldier's brain the orders `give` queues; answers the column
// he stands in (-1 with no such soldier).
template <class Give>
int GiveTheFirstSoldier(Give&& give) {
    TestMarvadiAnim* u = FirstSoldier();
    EXPECT_NE(u, nullptr);
    if (!u || !u->enemyAI) return -1;
    give(*u, *u->enemyAI);
    return u->collumn;
}

// The host's brain gives its first soldier orders to wait a second and a half
// and then walk seven cells towards the heroes; every peer playing runs them.
// A peer joins during the wait. Its copy waits out what is left of the wait
// and walks on the host's frame: where the walk ends, the late copy's soldier
// stands where the host's does, in the same cell. Without the brain's orders
// in the join sync, the late copy's soldier stood where the join sync placed
// him, as no order reached it before the host's brain chose again.
TEST_F(LateJoinerPeers, ALateJoinersSoldierRunsOnTheOrdersTheHostsBrainRunsAtTheJoin) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    const int start = On(0, [] {
        return GiveTheFirstSoldier([](TestMarvadiAnim& u, PolymorphicAI& brain) {
            brain.AddAction(EnemyActionType::Wait, 1.5f);
            brain.AddAction(EnemyActionType::Move, GridPoint(u.collumn - 7, u.row));
        });
    });
    ASSERT_GT(start, 7);
    peers.Step(20);
    JoinTheSoldiersLate();
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120));
    auto cellOf = [&](std::size_t i) {
        return On(i, [] {
            TestMarvadiAnim* u = FirstSoldier();
            return u ? u->collumn : -1;
        });
    };
    ASSERT_EQ(cellOf(0), start) << "the host's soldier still waits at the join";
    peers.Step(300);
    EXPECT_EQ(cellOf(0), start - 7) << "the host's soldier walked to the cell he was sent to";
    EXPECT_EQ(cellOf(1), start - 7) << "so did the first joiner's";
    EXPECT_EQ(cellOf(2), start - 7) << "and the late joiner's";
    const auto x = [&](std::size_t i) {
        return On(i, [] {
            TestMarvadiAnim* u = FirstSoldier();
            return u ? std::lround(u->x) : -1L;
        });
    };
    EXPECT_EQ(x(2), x(0));
}

// A brain's join state is taken only as play could have left it: a queue
// longer than any think, an action that lasts no time, a mind the game does
// not have, or a waiting queue said to start long after the join refuses the
// whole state, and the copy keeps the queue it had. One within bounds is
// taken by a copy whose unit has not counted the level's time the owner's
// has, and not by one that has. A unit said to count its animation on no
// clock the game has refuses the state too.
TEST_F(LateJoinerPeers, ABrainsJoinStateIsBoundedOnArrival) {
    AddPeer(6);
    AddPeer(7);
    peers.Step(30);
    // The brain's join state: its queue of `actions` waits of `wait` seconds,
    // its mind, the owner's place, sight and action, and one waiting queue
    // (an empty one) to start `startIn` seconds after now on the owner's
    // clock, or none.
    auto state = [](std::size_t actions, float wait, std::int32_t mind,
                    std::optional<double> startIn, float levelTime = 1000.0f,
                    std::int32_t animationBack = 1) {
        VantorStream s(Registry::Resolver());
        s.Serialize(levelTime);
        s.Serialize(levelTime);  // the level time the queue has run to
        s.Serialize(animationBack);
        s.Serialize(std::vector<ActionObject>(actions, ActionObject(EnemyActionType::Wait, wait)));
        s.Serialize(mind);
        s.Serialize(100.0f);
        s.Serialize(40.0f);
        s.Serialize(std::int32_t{-10});
        s.Serialize(std::int32_t{0});
        s.Serialize(std::int32_t{startIn ? 1 : 0});
        if (startIn) {
            s.Serialize(static_cast<double>(Connect::Timef()) + *startIn);
            s.Serialize(std::vector<ActionObject>{});
            s.Serialize(std::int32_t{0});
            s.Serialize(100.0f);
            s.Serialize(40.0f);
            s.Serialize(std::int32_t{-10});
            s.Serialize(std::int32_t{0});
        }
        return s.ByteArray();
    };
    On(1, [&] {
        TestMarvadiAnim* u = FirstSoldier();
        EXPECT_NE(u, nullptr);
        if (!u || !u->enemyAI) return 0;
        PolymorphicAI& brain = *u->enemyAI;
        const Registry::JoinSyncStates joinSync;
        struct Bad {
            std::size_t actions;
            float wait;
            std::int32_t mind;
            std::optional<double> startIn;
            std::int32_t animationBack = 1;
        };
        for (Bad bad :
             {Bad{65, 1.0f, 0, {}}, Bad{1, NAN, 0, {}}, Bad{1, 1.0f, 6, {}}, Bad{1, 1.0f, -1, {}},
              Bad{1, 1.0f, 0, 30.0}, Bad{1, 1.0f, 0, {}, 4}, Bad{1, 1.0f, 0, {}, -1}}) {
            brain.actionQueue.clear();
            EXPECT_THROW(brain.SetState(state(bad.actions, bad.wait, bad.mind, bad.startIn, 1000.0f,
                                              bad.animationBack)),
                         std::exception)
                << bad.actions << " actions of " << bad.wait << " s, mind " << bad.mind
                << ", animation on clock " << bad.animationBack;
            EXPECT_TRUE(brain.actionQueue.empty());
            EXPECT_EQ(brain.OrdersWaiting(), 0u);
        }
        // A copy whose unit has counted the level's time as the owner's has
        // heard the owner's orders as they came, and keeps its own.
        brain.SetState(state(3, 2.0f, 2, {}, u->animationCountedTo + 0.5f));
        EXPECT_TRUE(brain.actionQueue.empty()) << "a copy counting the level's time keeps its own";
        brain.SetState(state(64, 2.0f, 2, 0.05));
        EXPECT_EQ(brain.actionQueue.size(), 64u) << "a queue within bounds is taken";
        EXPECT_EQ(brain.mentalState, MentalState::Alerted);
        EXPECT_EQ(brain.OrdersWaiting(), 1u);
        return 0;
    });
}

// The host's first soldier is killed just before a peer joins: the host's
// tally counts him, and its join sync brings the late joiner that count. The
// late joiner's copy of him dies after the join (a hit the host decided just
// before it lands there later), and the tally counts him once, as the host's
// does; the second soldier, killed on every peer after the join, counts on
// every peer. Counted again where his copy died, the late joiner showed one
// kill more than the host from then on.
TEST_F(LateJoinerPeers, ASoldierTheHostsTallyCountedBeforeTheJoinCountsOnceOnTheLateJoiner) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    auto kill = [&](std::size_t i, bool first) {
        On(i, [first] {
            TestMarvadiAnim* target = FirstSoldier();
            if (!first)
                for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                    if (u->playerNum() < 0 && !u->gameObject().isTemplate() && u != target)
                        target = u;
            EXPECT_NE(target, nullptr);
            if (target) target->Death(0.0f, 0.0f, nullptr);
            return 0;
        });
    };
    for (std::size_t i = 0; i < 2; ++i) kill(i, true);
    peers.Step(1);
    JoinTheSoldiersLate();
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120));
    kill(2, true);
    StepToTheJoinersFirstWholeSecond();
    const std::vector<std::string> host = Part(0, "tallies");
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host[0].rfind("killed 1 ", 0), 0u) << host[0];
    EXPECT_EQ(Part(2, "tallies"), host) << "the late joiner's tally";
    for (std::size_t i = 0; i < 3; ++i) kill(i, false);
    peers.Step(1);
    const std::vector<std::string> after = Part(0, "tallies");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0].rfind("killed 2 ", 0), 0u) << after[0];
    const std::vector<std::string> late = Part(2, "tallies");
    ASSERT_FALSE(late.empty());
    EXPECT_EQ(late[0].rfind("killed 2 ", 0), 0u) << "a kill after the join counts: " << late[0];
}

}  // namespace

namespace {

// The host's brain sends its first soldier two cells towards the heroes and
// then has him wait. A peer joins while he walks and takes the join sync's
// states at once; its first frame after them is a second long (a long load),
// and by its end the host's soldier has stopped, his frames stepping at the
// standing speed since. From then on the late copy shows him where the
// host's stands, on the host's frame. Stepped over that second at the run's
// speed, the late copy's soldier stood 19 frames ahead of the host's, and he
// walked on from where the join sync placed him.
TEST_F(LateJoinerPeers, ALateJoinerWhoseFirstFrameComesLateShowsAWalkersFrameAsTheHostsHasIt) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    const int start = On(0, [] {
        return GiveTheFirstSoldier([](TestMarvadiAnim& u, PolymorphicAI& brain) {
            brain.AddAction(EnemyActionType::Move, GridPoint(u.collumn - 2, u.row));
            brain.AddAction(EnemyActionType::Wait, 4.0f);
        });
    });
    ASSERT_GT(start, 2);
    peers.Step(12);
    JoinTheSoldiersLate();
    // (Frame, place to the pixel, action.)
    auto soldier = [&](std::size_t i) {
        return On(i, [] {
            TestMarvadiAnim* u = FirstSoldier();
            return u ? std::tuple{u->frame(), std::lround(u->x), u->actionState()}
                     : std::tuple{-1, -1L, ActionState::Dead};
        });
    };
    // The join sync reaches the late joiner in the third frame after its
    // handshake; it takes it at the start of its next frame.
    peers.Step(3);
    ASSERT_LT(LevelTime(2), 1.0f) << "the late joiner has not taken the host's time yet";
    ASSERT_EQ(std::get<2>(soldier(0)), ActionState::Running) << "the host's soldier walks";
    // The host and the first joiner play on for a second, while the late
    // joiner's next frames come four in that second, a quarter of a second
    // each (a long load).
    for (int f = 0; f < 60; ++f) peers.StepOnly({0, 1});
    engine::Engine& late = *peers.engines[2];
    On(2, [&] {
        for (int f = 0; f < 4; ++f) late.Step(0.25f);
        return 0;
    });
    peers.Step(30);
    ASSERT_EQ(std::get<2>(soldier(0)), ActionState::Idle) << "the host's soldier waits";
    EXPECT_LT(std::get<1>(soldier(0)), std::lround(16.0f * static_cast<float>(start - 1)))
        << "the host's soldier walked a cell and more";
    EXPECT_EQ(soldier(2), soldier(0)) << "the late joiner's soldier is the host's";
    peers.Step(60);
    EXPECT_EQ(soldier(2), soldier(0)) << "a second on";
}

// The host packs its level time at the start of a frame, before that frame's
// step of its timer. The first joiner takes it at the start of one of its own
// frames, whose step is still to come; the late joiner, whose level is held
// as the game's flow holds a peer's that goes to the host's level, takes it on
// a held frame, on which its timer does not step, after the host's word that
// its level began long before. Against the host's clock each joiner's timer
// then stands where the host's does, within a millisecond. Taken as it came,
// the late joiner's stood a frame (17 ms) behind, and every brain's order,
// which starts on the host's clock, started a frame early by its level time;
// taken a frame on on every frame, the first joiner's stood a frame ahead;
// and with the host's old zero heard before the join sync, the late level
// started from nothing, seconds behind.
TEST_F(LateJoinerPeers, ALateJoinersLevelTimerStandsWhereTheHostsDoesOnTheHostsClock) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    peers.Step(60);
    // Each joiner's estimate of the host's clock is the host's clock itself,
    // the late joiner's from before its load.
    const auto hostsClock = [&] {
        return On(0, [] { return static_cast<double>(Connect::Timef()); });
    };
    const auto estimateTheHostsClock = [](double hosts) {
        Connect::SetPeerClock(PID(std::uint8_t{6}), hosts - Connect::Timef(), 0.0);
    };
    On(1, [&] {
        estimateTheHostsClock(hostsClock());
        return 0;
    });
    const double hostsAtLoad = hostsClock();
    peers.Add(8, [&](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        estimateTheHostsClock(hostsAtLoad);
        HostsLevelZero::ExpectHostsZero();
        players_test::LoadDrawnLevel(e, kSoldiers);
    });
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 2.0f; }, 120));
    peers.Step(30);
    // The level's time less the host's clock as each peer has it (the host
    // its own clock, a joiner its estimate of the host's).
    const auto levelAgainstTheHostsClock = [&](std::size_t i) {
        return On(i, [i] {
            const float clock = i == 0 ? Connect::Timef() : PingController::HostTime();
            return StatisticsController::Stats().elapsedTime - clock;
        });
    };
    const float host = levelAgainstTheHostsClock(0);
    EXPECT_NEAR(levelAgainstTheHostsClock(1), host, 1e-3f) << "the first joiner";
    EXPECT_NEAR(levelAgainstTheHostsClock(2), host, 1e-3f) << "the late joiner";
}

// A late joiner's level, held as the game's flow holds it, takes the host's
// time on its loading frame, before its level's first frame. Its log begins
// with the first whole second its own frames reach: each part of that line
// but the units (read at their owners' moments) is the host's for that
// second. Begun at the second it took, its first line showed a world that
// second never had: the level as loaded, before its first frame.
TEST_F(LateJoinerPeers, ALateJoinersLogBeginsAtTheFirstSecondItsOwnLevelReaches) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    peers.Step(70);
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [&] {
            app::WorldCheck::Register(*peers.engines[i]);
            return 0;
        });
    std::string text[2];
    std::vector<std::unique_ptr<app::LevelHashLog>> logs;
    logs.push_back(std::make_unique<app::LevelHashLog>(
        *peers.engines[0], true, [&](const std::string& s) { text[0] += s; }));
    const double hostsAtLoad = On(0, [] { return static_cast<double>(Connect::Timef()); });
    peers.Add(8, [&](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        app::WorldCheck::Register(e);
        Connect::SetPeerClock(PID(std::uint8_t{6}), hostsAtLoad - Connect::Timef(), 0.0);
        HostsLevelZero::ExpectHostsZero();
        players_test::LoadDrawnLevel(e, kSoldiers);
    });
    logs.push_back(std::make_unique<app::LevelHashLog>(
        *peers.engines[2], true, [&](const std::string& s) { text[1] += s; }));
    peers.Handshake(2);
    std::optional<float> took;
    for (int f = 0; f < 4 * 60; ++f) {
        peers.Step();
        for (auto& log : logs) log->AfterFrame();
        if (!took && On(2, [] { return StatisticsController::LevelTimeTaken().count; }) > 0)
            took = On(2, [] { return StatisticsController::LevelTimeTaken().seconds; });
    }
    ASSERT_TRUE(took.has_value()) << "the late joiner took the host's time";
    for (const char* part : {"blocks", "slots", "mode", "tallies", "projectiles"}) {
        SCOPED_TRACE(part);
        const auto host = lan_test::PartBySecond(text[0], part);
        const auto late = lan_test::PartBySecond(text[1], part);
        ASSERT_FALSE(late.empty());
        const long first = late.begin()->first;
        EXPECT_GT(first, static_cast<long>(std::floor(*took)));
        ASSERT_EQ(host.count(first), 1u);
        EXPECT_EQ(late.at(first), host.at(first));
    }
}

// The owner's answer to a late copy's ask is its state as its last frame left
// it, and the copy takes it at the start of a frame of its own whose queue has
// not run yet: the time the answer was on its way is the copy's level time
// less the owner's when it answered. Counted from the unit's animation, which
// has counted the level's time only up to the frame before, the copy's queue
// ran one frame of it twice: a wait ended a frame before the host's and a walk
// stood a frame's steps ahead. And a unit the owner's orders run makes up, at
// full speed, what a wait ending within a frame left its walk; the copy, whose
// counter the join left on the level's time, made none of it up and walked
// two thirds of a pixel behind. Asked while the soldier waits or while he
// walks, the late copy's soldier stands where the host's does, to a hundredth
// of a pixel, on every frame of the level's time both show, and leaves his
// wait on the host's.
class LateCopyAnswerPeers : public LateJoinerPeers {
  protected:
    void AnswerWhileTheSoldier(bool walks) {
        StartLevel(kSoldiers, 2);
        HostAndJoinerPlay(60);
        const int start = On(0, [walks] {
            return GiveTheFirstSoldier([walks](TestMarvadiAnim& u, PolymorphicAI& brain) {
                if (walks) brain.AddAction(EnemyActionType::Move, GridPoint(u.collumn - 2, u.row));
                brain.AddAction(EnemyActionType::Wait, walks ? 0.605f : 1.205f);
                brain.AddAction(EnemyActionType::Move, GridPoint(u.collumn - 4, u.row));
            });
        });
        ASSERT_GT(start, 4);
        peers.Step(walks ? 6 : 20);
        JoinTheSoldiersLate();
        ASSERT_TRUE(FirstSoldierTookItsFreshJoinState());
        // On each frame of peer i: its level time in milliseconds, the
        // soldier's place and his head order.
        const auto soldier = [&](std::size_t i) {
            return On(i, [] {
                TestMarvadiAnim* u = FirstSoldier();
                const ActionObject* head = u && u->enemyAI ? u->enemyAI->CurrentAction() : nullptr;
                return std::tuple{std::lround(StatisticsController::Stats().elapsedTime * 1000.0f),
                                  u ? u->x : -1.0f,
                                  head ? head->type : EnemyActionType::BecomeIdle};
            });
        };
        ASSERT_EQ(std::get<2>(soldier(0)), walks ? EnemyActionType::Move : EnemyActionType::Wait)
            << "the host's soldier " << (walks ? "walks" : "waits") << " at the answer";
        // The copies' timers count the same level time a few frames apart
        // here: each frame's place is kept by its level time, and so is the
        // level time at which each copy's soldier left his wait.
        std::map<long, float> hostX, lateX;
        long hostWalkedOn = -1, lateWalkedOn = -1;
        bool hostWaited = false, lateWaited = false;
        for (int f = 0; f < 150; ++f) {
            peers.Step(1);
            for (auto [i, xs, waited, walkedOn] :
                 {std::tuple{std::size_t{0}, &hostX, &hostWaited, &hostWalkedOn},
                  std::tuple{std::size_t{2}, &lateX, &lateWaited, &lateWalkedOn}}) {
                const auto [ms, x, head] = soldier(i);
                (*xs)[ms] = x;
                if (head == EnemyActionType::Wait)
                    *waited = true;
                else if (*waited && *walkedOn < 0)
                    *walkedOn = ms;
            }
        }
        int shared = 0;
        for (const auto& [ms, x] : lateX)
            if (auto it = hostX.find(ms); it != hostX.end()) {
                ++shared;
                EXPECT_NEAR(x, it->second, 0.01f) << "at level time " << ms << " ms";
            }
        EXPECT_GT(shared, 100) << "the copies shared most of the frames";
        ASSERT_GT(hostWalkedOn, 0) << "the host's soldier waited and walked on";
        EXPECT_EQ(lateWalkedOn, hostWalkedOn) << "the late copy's soldier walked on with him";
        EXPECT_LT(On(0, [] { return FirstSoldier()->x; }), 16.0f * static_cast<float>(start - 2))
            << "the host's soldier walked on after his wait";
    }
};

TEST_F(LateCopyAnswerPeers, AnsweredWhileItsSoldierWaitsTheLateCopyEndsTheWaitOnTheHostsFrame) {
    AnswerWhileTheSoldier(false);
}

TEST_F(LateCopyAnswerPeers, AnsweredWhileItsSoldierWalksTheLateCopyStepsWithTheHosts) {
    AnswerWhileTheSoldier(true);
}

// A copy takes a state sent as the owner's answer only from the owner, and
// the owner answers each peer once. The late joiner's copy of the first
// soldier, answered, is put elsewhere and waits for an answer again: a state
// the first joiner (who does not own him) sends of its own copy, put
// elsewhere again, is refused, and the host, asked a second time, sends
// nothing.
TEST_F(LateJoinerPeers, AFreshJoinStateIsTheOwnersAndGoesOnceToEachPeer) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    JoinTheSoldiersLate();
    ASSERT_TRUE(FirstSoldierTookItsFreshJoinState())
        << "the late joiner's copy asked the host and took its answer";
    auto x = [&](std::size_t i) {
        return On(i, [] {
            TestMarvadiAnim* u = FirstSoldier();
            return u ? std::lround(u->x) : -1L;
        });
    };
    ASSERT_EQ(x(2), x(0));
    On(2, [] {
        TestMarvadiAnim* u = FirstSoldier();
        u->freshJoinStateTaken = false;
        u->SetXY(100.0f, u->y);
        return 0;
    });
    On(1, [] {
        TestMarvadiAnim* u = FirstSoldier();
        u->SetXY(200.0f, u->y);
        std::vector<std::uint8_t> state;
        {
            const Registry::JoinSyncStates joinSync;
            state = u->GetState();
        }
        Networking::RPC(PID::TargetOthers(), RpcSignature(*u, "FreshJoinState"), true, state,
                        std::vector<std::uint8_t>{});
        return 0;
    });
    peers.Step(5);
    EXPECT_EQ(x(2), 100L) << "a state from a peer that does not own the soldier is refused";
    On(2, [] {
        TestMarvadiAnim* u = FirstSoldier();
        Networking::RPC(u->Owner(), RpcSignature(*u, "FreshJoinStateRequest"), true);
        return 0;
    });
    peers.Step(5);
    EXPECT_EQ(x(2), 100L) << "the host answered the late joiner once, and sends nothing more";
}

// A peer that leaves frees its peer id, and the next to join takes it again:
// a late joiner that left and came back under id 8 has a copy of every unit
// its load placed anew, and it asks the host for each one's fresh join state
// as the first time. The host answered id 8 once and, for that id, never
// again: the returner's copies kept the join sync's state as it had left the
// host, the walk of the frames it took on its way behind.
TEST_F(LateJoinerPeers, APeerThatLeavesAndJoinsAgainGetsAFreshJoinStateForEachJoin) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    JoinTheSoldiersLate();
    ASSERT_TRUE(FirstSoldierTookItsFreshJoinState(2)) << "the first join's answer";
    peers.net.Leave(8);
    peers.Step(30);
    JoinTheSoldiersLate();
    ASSERT_EQ(peers.ids.back(), 8u) << "the returner has its old peer id";
    EXPECT_TRUE(FirstSoldierTookItsFreshJoinState(3)) << "the host answers the returner's copy too";
}

// Any peer may ask the owner for a unit's fresh join state: the call claims
// nothing, and the owner answers the sender alone, once. A joiner that asks
// again and again changes nothing on the honest peers: the late joiner's copy,
// which has had its answer, takes none of the liar's, and the host's unit
// stays where it stands.
TEST_F(LateJoinerPeers, AJoinerAskingForFreshJoinStatesOverAndOverChangesNothingOnTheOthers) {
    StartLevel(kSoldiers, 2);
    HostAndJoinerPlay(60);
    JoinTheSoldiersLate();
    ASSERT_TRUE(FirstSoldierTookItsFreshJoinState());
    // The late joiner's copy is put somewhere no answer would leave it, ready
    // to take another (as if it had never been answered).
    On(2, [] {
        TestMarvadiAnim* u = FirstSoldier();
        u->freshJoinStateTaken = false;
        u->SetXY(100.0f, u->y);
        return 0;
    });
    const float hostsX = On(0, [] { return FirstSoldier()->x; });
    for (int n = 0; n < 20; ++n) {
        On(1, [] {
            TestMarvadiAnim* u = FirstSoldier();
            Networking::RPC(u->Owner(), RpcSignature(*u, "FreshJoinStateRequest"), true);
            return 0;
        });
        peers.Step(1);
    }
    peers.Step(5);
    EXPECT_EQ(On(2, [] { return std::lround(FirstSoldier()->x); }), 100L)
        << "no answer to the liar reached the late joiner";
    EXPECT_FALSE(On(2, [] { return FirstSoldier()->freshJoinStateTaken; }));
    EXPECT_EQ(On(0, [] { return FirstSoldier()->x; }), hostsX) << "the host's soldier stood";
    // The owner keeps one entry for each peer it answered: the two joiners.
    EXPECT_LE(On(0, [] { return FirstSoldier()->freshJoinStateAnswered.size(); }), 2u);
}

}  // namespace

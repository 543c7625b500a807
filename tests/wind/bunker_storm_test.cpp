// The steel bunker's sandstorm played from its own triggers: the soldier before
// the bunker runs into its shelter as the storm blows up and comes back out
// when it has blown over; on three peers the host's storm leaves the same wind,
// the same falling blocks and the same dead.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "storm_fixture.hpp"
#include "terrain/falling_block.hpp"
#include "triggers/trigger_factory.hpp"
#include "units/character_controller.hpp"

using wind_test::StormFixture;

namespace {

// Plays one level's sandstorm in two ways. The first test starts the level's own trigger actions
// by hand, built by Actions from the record it loaded, and steps frames while it follows one
// soldier's column. The second gives three engines the same record and seed, starts the storm on
// peer 0 alone, and has Look reduce each peer to an Outcome that can be compared with ==. Both
// load and step the level before they touch the storm.
std::shared_ptr<MapData> Bunker() {
    return LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                           "content/levels/04_bunker.bytes");
}

// The actions of the level's trigger of that name, earliest first.
std::vector<std::shared_ptr<TriggerAction>> Actions(const MapData& record,
                                                    const std::string& name) {
    // Triggers that share the name are pooled, and an unknown name gives an empty vector, so
    // callers check for that before front() or back().
    std::vector<std::shared_ptr<TriggerAction>> out;
    for (const auto& t : record.TriggerList())
        if (t->name == name)
            for (const auto& a : *t->actions) out.push_back(TriggerFactory::CreateAction(a));
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a->timeOffsetLeft < b->timeOffsetLeft; });
    return out;
}

}  // namespace

TEST_F(StormFixture, TheBunkersSoldierSheltersFromTheStormAndComesBackOut) {
    std::shared_ptr<MapData> record = Bunker();
    Load(record);
    engine_.Step();
    Sandstorm* storm = Sandstorm::Instance();
    ASSERT_TRUE(storm && storm->gameObject().activeSelf());
    ASSERT_EQ(storm->safeAreas.size(), 1u) << "the bunker has a shelter";
    TestMarvadiAnim* soldier = nullptr;
    for (auto* u : engine_.FindObjectsOfType<TestMarvadiAnim>())
        if (!u->IsHero() && u->collumn == 19) soldier = u;
    ASSERT_NE(soldier, nullptr) << "the soldier before the bunker";
    const auto blow = Actions(*record, "sandstorm");
    const auto over = Actions(*record, "sandstorm over");
    ASSERT_FALSE(blow.empty());
    ASSERT_EQ(over.size(), 1u);
    // The actions are started by hand below without waiting for their offsets, so this comparison
    // is what checks the level's own order.
    EXPECT_GT(over[0]->timeOffsetLeft, blow.back()->timeOffsetLeft) << "it ends after the band";

    blow.front()->Start();
    EXPECT_EQ(storm->ShelteringUnits(), 1) << "only the soldier within reach of the shelter";
    int deepest = soldier->collumn;
    // At most 360 frames, 6 s of play; the maximum is kept, so a step back does not undo the depth
    // he reached.
    for (int f = 0; f < 60 * 6 && deepest < 22; ++f) {
        engine_.Step(1.0f / 60);
        deepest = std::max(deepest, soldier->collumn);
    }
    EXPECT_GE(deepest, 21) << "he went in through the bunker's door";
    EXPECT_GT(soldier->health, 0);

    over[0]->Start();
    EXPECT_FALSE(storm->isStorming);
    // No step has run since Start, so the release happens inside that call; only the walk back
    // needs the loop below.
    EXPECT_EQ(storm->ShelteringUnits(), 0);
    const int inside = soldier->collumn;
    // Ends at the first column not above 19, so overshooting to 18 would fail the next check.
    for (int f = 0; f < 60 * 10 && soldier->collumn > 19; ++f) engine_.Step(1.0f / 60);
    EXPECT_EQ(soldier->collumn, 19) << "he came back out to where he stood, from " << inside;
    EXPECT_TRUE(WindController::WindList().empty()) << "the storm's wind ended with it";
}

namespace {

// Vectors are equal only in the same length and order, so a wind cell listed in another place
// counts as a difference between peers.
struct Outcome {
    std::vector<int> wind;    // column, row and volume of each cell in step order
    std::vector<int> blocks;  // column, row and alive of each falling block, by cell
    int dead = 0;
    bool operator==(const Outcome&) const = default;
};

// Reads the current engine, so it has to run inside peers.On for the peer that is meant.
Outcome Look() {
    Outcome out;
    for (WindObject* w : WindController::WindList()) {
        out.wind.push_back(w->column);
        out.wind.push_back(w->row);
        out.wind.push_back(static_cast<int>(w->volume));
    }
    std::vector<std::array<int, 3>> blocks;
    for (auto* b : engine::Engine::Current().FindObjectsOfType<FallingBlock>())
        blocks.push_back({static_cast<int>(std::floor(b->x / 16.0f)),
                          static_cast<int>(std::floor(b->y / 16.0f)), b->health > 0 ? 1 : 0});
    // Sorted so that the order in which the engine finds the blocks cannot make two peers differ.
    std::sort(blocks.begin(), blocks.end());
    for (const auto& b : blocks) out.blocks.insert(out.blocks.end(), b.begin(), b.end());
    for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
        out.dead += u->health <= 0;
    return out;
}

}  // namespace

TEST(BunkerStormPeers, ThreePeersEndTheStormWithTheSameWindBlocksAndDead) {
    PeerGroup peers;
    const std::shared_ptr<MapData> record = Bunker();
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(44);
            LevelSelectionController::LoadFromMapData(record);
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(4);
    peers.On(0, [] {
        Sandstorm::Instance()->SetWindForce(300);
        Sandstorm::Instance()->StartStorm(0.0f, -1);
        Sandstorm::Instance()->StartDeadlySandstorm();
        return 0;
    });
    // Each peer is looked at the same time into its storm, the band gone by.
    std::vector<Outcome> seen(3);
    std::vector<bool> taken(3, false);
    for (int f = 0; f < 900 && !(taken[0] && taken[1] && taken[2]); ++f) {
        peers.Step();
        // Each peer goes by its own storm clock, so one whose storm began some steps later is
        // still seen at the same age; taken keeps the first look from being overwritten.
        for (std::size_t i = 0; i < 3; ++i)
            if (!taken[i] &&
                peers.On(i, [] { return Sandstorm::Instance()->StormTime() >= 5.0f; })) {
                seen[i] = peers.On(i, Look);
                taken[i] = true;
            }
    }
    ASSERT_TRUE(taken[0] && taken[1] && taken[2]) << "the storm raged on every peer";
    // Three ints a cell, so this asks for more than 100 cells, and it keeps empty lists from
    // passing as equal below.
    EXPECT_GT(seen[0].wind.size(), 3u * 100u) << "the storm filled the open air";
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
}

// Two peers load one level with one seed and end with the same grids, the same
// network ids and the same random draws.

#include <filesystem>

#include "engine/math/random.hpp"
#include "level_fixture.hpp"
#include "map/level_file.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"
#include "units/character_controller.hpp"

namespace {

struct PeerLevel {
    std::vector<GroundType> kinds;
    std::vector<std::string> blockIds;  // per cell, "" when empty
    std::vector<std::string> doodads;   // template name and id, in record order
    float nextDraw = 0;
};

PeerLevel Snapshot(const MapData& record) {
    PeerLevel out;
    const MapState& s = Map::State();
    for (int c = 0; c < s.Width; ++c)
        for (int r = 0; r < s.Height; ++r) {
            out.kinds.push_back((*s.groundTypes)(c, r));
            Block* b = (*s.blocks)(c, r).get();
            out.blockIds.push_back(b ? Registry::GetNID(b->gameObject()).ToString() : "");
        }
    for (const auto& d : record.DoodadList()) {
        engine::GameObject* go = d->entity.get();
        out.doodads.push_back(go ? go->name() + " " + Registry::GetNID(*go).ToString() : "-");
    }
    out.nextDraw = engine::Random::value();
    return out;
}

}  // namespace

TEST(TwoPeers, LoadingOneLevelWithOneSeedGivesEqualGridsAndIds) {
    const auto file = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes";
    PeerGroup peers;
    peers.Add(1);
    peers.Add(2);
    std::vector<std::shared_ptr<MapData>> records;
    std::vector<PeerLevel> seen;
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            // Each peer reads the file itself; every mook's kind is drawn.
            std::shared_ptr<MapData> record = LevelFile::Read(file);
            for (auto& d : record->DoodadList())
                if (d->type == DoodadType::Mook) d->variation = -1;
            records.push_back(record);
            Networking::SetSeed(4242);
            // Draws made before the level scene must not matter.
            for (std::size_t k = 0; k < 3 * i; ++k) engine::Random::value();
            LevelSelectionController::LoadFromMapData(record);
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            EXPECT_TRUE(Map::Instance()->HasBeenSetup());
            // The scene singletons come first: the session hub, the players'
            // controller, then the map.
            EXPECT_EQ(Registry::GetNID(Connect::HubObject()).GameObjectID(), 0u);
            EXPECT_EQ(Registry::GetNID(HeroController::Instance()->gameObject()).GameObjectID(),
                      1u);
            EXPECT_EQ(Registry::GetNID(Map::Instance()->gameObject()).GameObjectID(), 2u);
            seen.push_back(Snapshot(*record));
            return 0;
        });
    }
    EXPECT_EQ(seen[0].kinds, seen[1].kinds);
    EXPECT_EQ(seen[0].blockIds, seen[1].blockIds);
    EXPECT_EQ(seen[0].doodads, seen[1].doodads);
    EXPECT_EQ(seen[0].nextDraw, seen[1].nextDraw);
    // The ids are the level's own: blocks and doodads all have one.
    int blocks = 0;
    for (const auto& id : seen[0].blockIds) blocks += !id.empty();
    EXPECT_GT(blocks, 100);
    for (const auto& d : seen[0].doodads) EXPECT_NE(d, "-");
    // The drawn mook kinds follow the seed: a third peer with another seed
    // draws other kinds somewhere along the valley.
    peers.Add(3);
    level_test::SetUpLevelEngine(*peers.engines[2]);
    PeerLevel other = peers.On(2, [&] {
        std::shared_ptr<MapData> record = LevelFile::Read(file);
        for (auto& d : record->DoodadList())
            if (d->type == DoodadType::Mook) d->variation = -1;
        Networking::SetSeed(7);
        LevelSelectionController::LoadFromMapData(record);
        peers.engines[2]->LoadScene(LevelSceneLayout::kName);
        return Snapshot(*record);
    });
    EXPECT_EQ(other.kinds, seen[0].kinds);
    EXPECT_NE(other.nextDraw, seen[0].nextDraw);
}

// One peer makes a local-only thing (an effect's character that no other peer
// has) between two objects that every peer makes in the same order. The shared
// stream, the grids and the ids stay the same on both peers, and the two shared
// characters draw the same values of their own.
TEST(TwoPeers, ALocalOnlyObjectBetweenSharedOnesMovesNothingShared) {
    PeerGroup peers;
    peers.Add(1);
    peers.Add(2);
    struct Seen {
        PeerLevel level;
        std::vector<std::string> ids;
        std::vector<float> ownDraws;
    };
    std::vector<Seen> seen(2);
    std::vector<std::shared_ptr<MapData>> records;
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            auto record = level_test::Draw({
                "..M.......M.",
                "....M.......",
                "############",
            });
            records.push_back(record);
            Networking::SetSeed(99);
            LevelSelectionController::LoadFromMapData(record);
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(3);
    std::vector<TestMarvadiAnim*> shared[2];
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            auto character = [&](const char* name) {
                auto& go = peers.engines[i]->CreateObject(name);
                go.transform().SetPosition({64.0f, 40.0f, 0.0f});
                auto& unit = go.AddComponent<TestMarvadiAnim>();
                return &unit;
            };
            shared[i].push_back(character("first"));
            Registry::RegisterDeterminsiticGameObject(shared[i].back()->gameObject());
            if (i == 0) character("local effect");  // on this peer only
            shared[i].push_back(character("second"));
            Registry::RegisterDeterminsiticGameObject(shared[i].back()->gameObject());
            return 0;
        });
    peers.Step(5);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            for (TestMarvadiAnim* u : shared[i]) {
                seen[i].ids.push_back(Registry::GetNID(u->gameObject()).ToString());
                seen[i].ownDraws.insert(seen[i].ownDraws.end(),
                                        {u->zOffset, u->meltDuration, u->zombieOffset,
                                         static_cast<float>(u->zombieTimerOffset)});
            }
            seen[i].level = Snapshot(*records[i]);
            return 0;
        });
    EXPECT_EQ(seen[0].level.kinds, seen[1].level.kinds);
    EXPECT_EQ(seen[0].level.blockIds, seen[1].level.blockIds);
    EXPECT_EQ(seen[0].level.doodads, seen[1].level.doodads);
    EXPECT_EQ(seen[0].ids, seen[1].ids);
    EXPECT_EQ(seen[0].ownDraws, seen[1].ownDraws);
    EXPECT_EQ(seen[0].level.nextDraw, seen[1].level.nextDraw);
    // The two shared characters do not draw alike.
    EXPECT_NE(seen[0].ownDraws[0], seen[0].ownDraws[4]);
}

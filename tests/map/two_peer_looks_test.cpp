// Two peers load one level with one seed, each with streams of its own that
// stand elsewhere (as two machines' would): the soldiers' looks and the level's
// dressing come from the level's seeded streams, so both peers see the same
// world, part for part and item for item.

#include <set>
#include <string>
#include <vector>

#include "core/random/effects_random.hpp"
#include "core/random/randomf.hpp"
#include "level_fixture.hpp"
#include "peer_group.hpp"
#include "rules/world_hash.hpp"

namespace {

TEST(TwoPeers, TheSameLevelWearsTheSameLooksWhateverEachPeersOwnStreamsHold) {
    PeerGroup peers;
    peers.Add(1);
    peers.Add(2);
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            // Each peer's own streams stand elsewhere.
            EffectsRandom::Reset(static_cast<int>(100 + 37 * i));
            for (std::size_t k = 0; k < 5 * i; ++k) NonDeterministicRandom::value();
            auto record = level_test::Draw({
                "................................",
                "..M...M....M.......M.....M......",
                "####.######...#########...######",
                "################################",
            });
            Networking::SetSeed(777);
            LevelSelectionController::LoadFromMapData(record);
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(3);
    const auto parts =
        peers.Collect([] { return WorldHash::Parts(engine::Engine::Current(), true); });
    ASSERT_EQ(parts[0].size(), parts[1].size());
    // A unit's kind, place and looks (what it does next is its owner's to say).
    auto looks = [](const std::vector<std::string>& items) {
        std::vector<std::string> out;
        for (const std::string& item : items) {
            const std::size_t hp = item.find(" hp "), look = item.find(" frame ");
            out.push_back(item.substr(0, hp) + item.substr(look));
        }
        return out;
    };
    std::set<std::string> voices;
    for (std::size_t p = 0; p < parts[0].size(); ++p) {
        const WorldHashPart &a = parts[0][p], &b = parts[1][p];
        SCOPED_TRACE(a.name);
        if (a.name == "units") {
            EXPECT_EQ(looks(a.items), looks(b.items));
            for (const std::string& item : a.items)
                if (item.find("MookTrooper") == 0) voices.insert(item.substr(item.find(" voice ")));
        } else if (a.name == "blocks" || a.name == "background" || a.name == "doodads") {
            EXPECT_EQ(a.items, b.items);
        }
    }
    EXPECT_GE(voices.size(), 2u) << "the soldiers' voices vary";
}

}  // namespace

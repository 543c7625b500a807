// Two peers load one level with one seed, each with streams of its own that
// stand elsewhere (as two machines' would): the soldiers' looks and the level's
// dressing come from the level's seeded streams, so both peers see the same
// world, part for part and item for item. A peer that joins a host builds the
// same world from the game state the host answers it with, whatever seed the
// host's own state record held.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/game_flow_setup.hpp"
#include "core/random/effects_random.hpp"
#include "core/random/randomf.hpp"
#include "enemies/mook.hpp"
#include "enemies/mook_trooper.hpp"
#include "level_fixture.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "rules/world_hash.hpp"
#include "session/session_setup.hpp"

namespace {

// A unit's kind, place and looks (what it does next is its owner's to say).
std::vector<std::string> Looks(const std::vector<std::string>& items) {
    std::vector<std::string> out;
    for (const std::string& item : items) {
        const std::size_t hp = item.find(" hp "), look = item.find(" frame ");
        out.push_back(item.substr(0, hp) + item.substr(look));
    }
    return out;
}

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
    std::set<std::string> voices;
    for (std::size_t p = 0; p < parts[0].size(); ++p) {
        const WorldHashPart &a = parts[0][p], &b = parts[1][p];
        SCOPED_TRACE(a.name);
        if (a.name == "units") {
            EXPECT_EQ(Looks(a.items), Looks(b.items));
            for (const std::string& item : a.items)
                if (item.find("MookTrooper") == 0) voices.insert(item.substr(item.find(" voice ")));
        } else if (a.name == "blocks" || a.name == "background" || a.name == "doodads") {
            EXPECT_EQ(a.items, b.items);
        }
    }
    EXPECT_GE(voices.size(), 2u) << "the soldiers' voices vary";
}

// The host plays a level built from its own seed, which its game state record
// never held (as when it hosts from the command line); the joiner has the level
// but no seed of the host's. The host's answer to the joiner carries the seed,
// and the joiner's soldiers (each of a kind drawn from the level's stream) and
// blocks are the host's.
TEST(TwoPeers, AJoinerBuildsTheHostsLevelFromTheStateTheHostAnswersWith) {
    auto record = [] {
        auto r = level_test::Draw({
            "................................",
            "..M...M....M.......M.....M...M..",
            "####.######...#########...######",
            "################################",
        });
        for (auto& d : r->DoodadList())
            if (d->type == DoodadType::Mook) d->variation = -1;
        return r;
    };
    PeerGroup peers;
    peers.Add(6, [&](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        app::InstallGameFlow(e);
        Networking::SetSeed(31337);
        LevelSelectionController::LoadFromMapData(record());
        e.LoadScene(LevelSceneLayout::kName);
    });
    peers.Handshake(0);
    peers.Step(10);
    peers.Add(7, [&](engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        app::InstallGameFlow(e);
        LevelSelectionController::LoadFromMapData(record());
    });
    peers.On(0, [] {
        session::SendSyncedServerData(PID(std::uint8_t{7}));
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] {
        return peers.On(1, [] {
            engine::Engine& e = engine::Engine::Current();
            Map* map = e.FindObjectOfType<Map>();
            return e.ActiveScene().name == LevelSceneLayout::kName && map && map->HasBeenSetup();
        });
    }));
    peers.Step(3);
    EXPECT_EQ(peers.On(1, [] { return Networking::RandomSeed(); }), 31337);
    // Each soldier under its network id: its template, the look its dance
    // cell shows and its voice (where it has walked to since is its owner's).
    const auto soldiers = peers.Collect([] {
        std::vector<std::string> out;
        for (Mook* m : engine::Engine::Current().FindObjectsOfType<Mook>()) {
            std::string voice;
            if (auto* t = dynamic_cast<MookTrooper*>(m))
                voice = " voice " + std::to_string(t->soundHolderIndex);
            out.push_back(Registry::GetNID(m->gameObject()).ToString() + " " +
                          m->gameObject().name() + " dance " +
                          std::to_string(std::lround(m->dancingFramesSheetPosition.x)) + "," +
                          std::to_string(std::lround(m->dancingFramesSheetPosition.y)) + voice);
        }
        std::sort(out.begin(), out.end());
        return out;
    });
    ASSERT_EQ(soldiers[0].size(), 6u);
    EXPECT_EQ(soldiers[1], soldiers[0]);
    std::set<std::string> looks;
    for (const std::string& s : soldiers[0]) looks.insert(s.substr(s.find(" dance ")));
    EXPECT_GE(looks.size(), 2u) << "the soldiers' looks vary";
    // The blocks and the background, cell by cell.
    const auto parts =
        peers.Collect([] { return WorldHash::Parts(engine::Engine::Current(), true); });
    ASSERT_EQ(parts[0].size(), parts[1].size());
    for (std::size_t p = 0; p < parts[0].size(); ++p) {
        if (parts[0][p].name == "blocks" || parts[0][p].name == "background") {
            EXPECT_EQ(parts[0][p].items, parts[1][p].items) << parts[0][p].name;
        }
    }
}

}  // namespace

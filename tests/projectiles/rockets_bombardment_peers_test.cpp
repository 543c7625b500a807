// Bombardments on three peers in one process: the steel bunker's shelling drops
// the same shells in the same places and leaves the same craters on every peer,
// and a launch rocket fired by one peer calls down one bombardment rocket in all,
// which every peer then sees.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "../map/level_fixture.hpp"
#include "../players/players_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/render/mesh.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "terrain/block.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"

namespace {

// Every cell's block health (-1 for none or broken), row by row, on each peer.
std::vector<std::vector<int>> Ground(PeerGroup& peers) {
    return peers.Collect([] {
        std::vector<int> out;
        for (int r = 0; r < Map::Height(); ++r)
            for (int c = 0; c < Map::Width(); ++c) {
                Block* b = (*Map::State().blocks)(c, r).get();
                out.push_back(b && b->NotBroken() ? b->health : -1);
            }
        return out;
    });
}

void StartPeers(PeerGroup& peers, int seed, const std::function<void()>& load) {
    for (std::uint8_t id : {6, 7, 8})
        peers.Add(id, [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            RunSeeds::Fix(seed);
            Networking::SetSeed(31);
            load();
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    // Each peer's looks draw from a stream of its own, as on three machines.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [i] {
            EffectsRandom::Reset(100 + static_cast<int>(i));
            return 0;
        });
    peers.Step(10);
}

}  // namespace

TEST(BombardmentPeers, TheBunkersShellsAndCratersAgreeOnThreePeers) {
    const auto file = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/04_bunker.bytes";
    PeerGroup peers;
    StartPeers(peers, 4242, [&] {
        std::shared_ptr<MapData> record = LevelFile::Read(file);
        record->propaneTankSpawnProbability = 0;
        LevelSelectionController::LoadFromMapData(record);
    });
    const auto before = Ground(peers);
    // The heroes reach the sandbags: the host fires the shelling for everyone.
    ASSERT_TRUE(peers.On(0, [] {
        for (const auto& t : TriggerManager::Instance()->triggers)
            if (t->info->name && *t->info->name == "shelling") {
                TriggerManager::Instance()->ExecuteTrigger_Networked(*t);
                return true;
            }
        return false;
    })) << "04_bunker has its shelling";
    // The most shells each peer had in the air at once, and every cross shown
    // (the peers a few frames apart).
    std::vector<std::set<std::tuple<int, int>>> crosses(3);
    std::vector<int> most(3, 0);
    const auto trace = [&] {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                auto& e = engine::Engine::Current();
                const auto shells = e.FindObjectsOfType<ShellBombardment>();
                most[i] = std::max(most[i], static_cast<int>(shells.size()));
                for (auto* c : e.FindObjectsOfType<BombardmentCross>())
                    if (c->shown)
                        crosses[i].insert({static_cast<int>(c->transform().position().x),
                                           static_cast<int>(c->transform().position().y)});
                return 0;
            });
        return false;
    };
    // The first shell falls at once, the next 3 to 4.5 s later; a joiner's
    // copy of the host's shell arrives a few frames after the host's, so the
    // crosses are gathered for a second after the host's last could show.
    peers.StepUntil(trace, 60 * 9);
    EXPECT_GE(crosses[0].size(), 2u) << "two shells showed where they would land";
    EXPECT_GE(most[0], 1);
    EXPECT_EQ(most, std::vector<int>(3, most[0]));
    EXPECT_EQ(crosses[1], crosses[0]);
    EXPECT_EQ(crosses[2], crosses[0]);
    const auto after = Ground(peers);
    EXPECT_NE(after[0], before[0]) << "the shells broke the yard's ground";
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[2], after[0]);
    // They fell on the yard round column 22, not by the start.
    for (auto [x, y] : crosses[0]) {
        EXPECT_GT(x, 16 * 14) << x;
        EXPECT_LT(x, 16 * 30) << x;
    }
}

namespace {

// Launch rockets among players: peer 6 hosts slot 0, peer 7 plays slot 1.
class LaunchPeers : public players_test::PlayerPeers {
  protected:
    void Play(int peerCount) {
        StartLevel(kFloor, peerCount);
        if (peerCount == 1) {
            On(0, [] {
                HeroController::AutoJoinLocalHost();
                return 0;
            });
            peers.Step(90);
        } else {
            HostAndJoinerPlay(90);
        }
    }
    // A launch rocket fired by slot `slot`'s hero on its owner's peer `owner`.
    RocketLaunch* Fire(std::size_t owner, int slot, float x, float y, float xI) {
        return On(owner, [&] {
            return dynamic_cast<RocketLaunch*>(ProjectileController::SpawnProjectileOverNetwork(
                engine::Engine::Current().Template(rocket_templates::kRocketLaunch),
                HeroOn(owner, slot), x, y, xI, 0.0f, false, slot, false, false, 0.0f));
        });
    }
    std::size_t Strikes(std::size_t i) {
        return On(i, [] {
            return engine::Engine::Current().FindObjectsOfType<RocketBombardment>().size();
        });
    }
    static inline const std::vector<std::string> kFloor = {
        "........................................", "........................................",
        "........................................", "........................................",
        "........................................", "........................................",
        "..X.X...................................", "########################################",
        "########################################",
    };
};

}  // namespace

// Every peer runs the launch rocket's end; only its owner's calls the strike, so
// each peer sees one bombardment rocket.
TEST_F(LaunchPeers, ALaunchRocketCallsOneBombardmentFromItsOwnersPeer) {
    Play(3);
    ASSERT_NE(HeroOn(1, 1), nullptr);
    Fire(1, 1, 100.0f, 90.0f, 300.0f);
    // It times out in the air after 1.2 s, then the call reaches the others.
    std::vector<std::size_t> most(3, 0);
    peers.StepUntil(
        [&] {
            for (std::size_t i = 0; i < 3; ++i) most[i] = std::max(most[i], Strikes(i));
            return false;
        },
        150);
    EXPECT_EQ(most, std::vector<std::size_t>(3, 1u)) << "one bombardment rocket, on every peer";
}

// One that runs out of life in the air makes no blast of its own, and calls one
// bombardment rocket down.
TEST_F(LaunchPeers, ALaunchRocketThatTimesOutCallsItsStrikeWithoutExploding) {
    Play(1);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    const auto before = Ground(peers);
    Fire(0, 0, 100.0f, 90.0f, 40.0f);
    std::size_t most = 0;
    for (int f = 0; f < 90; ++f) {
        peers.Step();
        most = std::max(most, Strikes(0));
    }
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(Ground(peers), before) << "no blast where it timed out";
}

// Successive seeking launch rockets drop their strikes alternately either side
// of the chosen player, 0 to 6 cells off.
TEST_F(LaunchPeers, SuccessiveLaunchRocketsAlternateSides) {
    Play(1);
    TestMarvadiAnim* hero = HeroOn(0, 0);
    ASSERT_NE(hero, nullptr);
    std::vector<float> offsets;
    On(0, [&] {
        RocketLaunch::offsetSide() = 1;
        RocketLaunch::offsetAmount() = 0;
        const float cell = 16.0f * std::nearbyint(hero->x / 16.0f);
        for (int i = 0; i < 8; ++i) {
            const auto seen = engine::Engine::Current().FindObjectsOfType<RocketBombardment>();
            RocketLaunch* r = Fire(0, 0, 300.0f, 90.0f, 40.0f);
            r->MakeEffects(false, r->x, r->y, false, {}, {});
            for (auto* b : engine::Engine::Current().FindObjectsOfType<RocketBombardment>())
                if (std::find(seen.begin(), seen.end(), b) == seen.end())
                    offsets.push_back(b->x - cell);
        }
        return 0;
    });
    ASSERT_EQ(offsets.size(), 8u);
    int lastSide = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_LE(std::abs(offsets[i]), 6 * 16.0f) << i;
        EXPECT_EQ(std::fmod(offsets[i], 16.0f), 0.0f) << i;
        const int side = offsets[i] > 0.0f ? 1 : offsets[i] < 0.0f ? -1 : 0;
        if (side != 0 && lastSide != 0 && i > 0) EXPECT_NE(side, lastSide) << i;
        lastSide = side != 0 ? side : -lastSide;
    }
}

// The salvo's colours come from the spawner's count: every peer's copies of
// three rockets show the default, the white and the blue line.
TEST(BombardmentPeers, ASalvosColoursAgreeOnEveryPeer) {
    std::vector<std::string> rows(8, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    PeerGroup peers;
    StartPeers(peers, 7,
               [&] { LevelSelectionController::LoadFromMapData(level_test::Draw(rows)); });
    peers.On(1, [] {
        RocketBombardment::redWhiteAndBlueCount() = 0;
        for (int i = 0; i < 3; ++i) {
            auto* r =
                dynamic_cast<RocketBombardment*>(ProjectileController::SpawnProjectileOverNetwork(
                    engine::Engine::Current().Template(rocket_templates::kRocketBombardment),
                    nullptr, 100.0f + 40.0f * i, 900.0f, 0.0f, -300.0f, false, -1, false, false,
                    0.0f));
            r->RedWhiteAndBlue();
        }
        return 0;
    });
    peers.Step(6);
    const auto lines = peers.Collect([] {
        std::map<std::string, std::string> out;  // by network id
        for (auto* r : engine::Engine::Current().FindObjectsOfType<RocketBombardment>())
            out[Registry::GetNID(*r).ToString()] = r->line->gameObject().name();
        return out;
    });
    ASSERT_EQ(lines[0].size(), 3u);
    std::multiset<std::string> names;
    for (const auto& [id, name] : lines[0]) names.insert(name);
    EXPECT_EQ(names, (std::multiset<std::string>{"Line", "Line White", "Line Blue"}));
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(lines[2], lines[0]);
}

// The fight of the first shipped level, on three peers: peer 7's Vintrell shoots
// a soldier of the level (he dies once, on every peer), shoots a wall (its block
// breaks on every peer) and throws his grenade, which bounces and explodes; the
// peers end with the same ground, block for block, and the same health of every
// living unit.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "../map/level_fixture.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "recording_world.hpp"

namespace {

bool Solid(int c, int r) {
    return c >= 0 && r >= 0 && c < Map::Width() && r < Map::Height() &&
           (*Map::State().blocks)(c, r).get() != nullptr;
}
// Free cells (c, r) .. (c + n - 1, r) and the row above, over a floor at r - 1.
bool Corridor(int c, int r, int n) {
    if (!Solid(c, r - 1)) return false;
    for (int k = 0; k < n; ++k)
        if (Solid(c + k, r) || Solid(c + k, r + 1)) return false;
    return true;
}
// Every cell's block health (-1 for none or broken), row by row.
std::vector<int> Ground() {
    std::vector<int> out;
    for (int r = 0; r < Map::Height(); ++r)
        for (int c = 0; c < Map::Width(); ++c) {
            Block* b = (*Map::State().blocks)(c, r).get();
            out.push_back(b && b->NotBroken() ? b->health : -1);
        }
    return out;
}
// Every living unit's health in the map's order (0 for the dead and the gone).
std::vector<int> Healths() {
    std::vector<int> out;
    for (std::size_t i = 0; i < Map::State().units.Count(); ++i) {
        auto* u = Map::State().units[i].get();
        out.push_back(u ? std::max(0, u->health) : 0);
    }
    return out;
}

TEST(ShippedLevelAcrossPeers, AShotSoldierAWallAndAGrenadeAgreeOnThreePeers) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    std::vector<std::shared_ptr<RecordingWorld>> worlds;
    const auto path =
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/01_first_steps.bytes";
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        worlds.push_back(std::make_shared<RecordingWorld>());
        peers.On(i, [&] {
            Networking::SetSeed(5);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            UnitWorld::Install(worlds[i]);
            return 0;
        });
    }
    peers.Step(30);  // the level's units stand on the ground

    // The soldier: the first enemy with three free cells on his left on his floor.
    std::optional<std::size_t> target;
    int mc = 0, mr = 0;
    peers.On(1, [&] {
        for (std::size_t i = 0; i < Map::State().units.Count() && !target; ++i) {
            auto* u = dynamic_cast<TestMarvadiAnim*>(Map::State().units[i].get());
            if (!u || u->playerNum() >= 0 || u->health < 1) continue;
            const int c = Map::GetCollumn(u->x), r = Map::GetRow(u->y + 8.0f);
            if (!Corridor(c - 3, r, 3)) continue;
            target = i;
            mc = c;
            mr = r;
        }
        return 0;
    });
    ASSERT_TRUE(target.has_value()) << "the level has a soldier with room before him";
    auto soldiers = std::vector<engine::Ref<Unit>>{};
    for (std::size_t i = 0; i < 3; ++i)
        soldiers.push_back(peers.On(i, [&] { return Map::State().units[*target]; }));

    auto heroes = peers.OnEach<Vintrell>("hero");
    auto input = std::make_shared<ScriptedUnitInput>();
    const auto place = [&](int c, int r) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                heroes[i]->SetXY(16.0f * c, 16.0f * r - 8.0f);
                heroes[i]->SetPosition();
                return 0;
            });
    };
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            Vintrell& h = *heroes[i];
            engine::Engine& e = engine::Engine::Current();
            h.SetOwner(PID(std::uint8_t{7}));
            h.projectile =
                e.Template(projectile_templates::kHeroBulletFast).GetComponent<Projectile>();
            h.fireRate = 0.2f;
            h.specialGrenade = &e.Template(projectile_templates::kGrenade);
            h.SetUpHero(0, HeroType::Vintrell, false);
            if (i == 1) h.player = input;
            return 0;
        });
    place(mc - 3, mr);
    peers.Step(3);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] { return heroes[i]->SetInvulnerable(false), 0; });
    const auto hold = [&](bool fire, bool right, bool special, int frames) {
        UnitButtons b;
        b.fire = fire;
        b.right = right;
        b.special = special;
        input->Queue(b, frames);
    };
    hold(false, true, false, 1);  // face right
    hold(true, false, false, 90);
    peers.Step(91);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(!soldiers[i] || soldiers[i]->health < 1);
        EXPECT_LE(worlds[i]->kills.size(), 1u);
    }
    EXPECT_EQ(worlds[1]->kills, std::vector<int>{0});  // killed once, by player 1

    // The wall: a block with four free cells on its left over a floor.
    std::optional<std::pair<int, int>> wall;
    peers.On(1, [&] {
        for (int r = 1; r < Map::Height() && !wall; ++r)
            for (int c = 1; c + 4 < Map::Width() && !wall; ++c)
                if (Corridor(c, r, 4) && Solid(c + 4, r)) wall = {{c + 4, r}};
        return 0;
    });
    ASSERT_TRUE(wall.has_value());
    place(wall->first - 4, wall->second);
    hold(false, true, false, 1);
    hold(true, false, false, 120);
    peers.Step(150);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(peers.On(i,
                              [&] {
                                  Block* b =
                                      (*Map::State().blocks)(wall->first, wall->second).get();
                                  return b && b->NotBroken();
                              }))
            << "peer " << i;

    // The grenade: thrown right, it falls to the floor, bounces and explodes.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] { return heroes[i]->SetSpecialAmmo(3), 0; });
    const auto before = peers.On(1, Ground);
    hold(false, false, true, 1);
    hold(false, false, false, 1);
    engine::Ref<Grenade> thrown;
    bool bounced = false;
    for (int f = 0; f < 300; ++f) {
        peers.Step(1);
        peers.On(1, [&] {
            if (!thrown) {
                auto all = engine::Engine::Current().FindObjectsOfType<Grenade>();
                if (!all.empty()) thrown = all.front();
            } else if (thrown->yI > 0.0f && thrown->y < heroes[1]->y + 20.0f) {
                bounced = true;
            }
            return 0;
        });
        if (bounced && !thrown) break;
    }
    EXPECT_TRUE(bounced);
    EXPECT_FALSE(thrown);  // exploded
    peers.Step(30);
    const auto ground = peers.On(1, Ground);
    const auto healths = peers.On(1, Healths);
    EXPECT_NE(ground, before);  // the crater
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(peers.On(
            i, [] { return engine::Engine::Current().FindObjectsOfType<Grenade>().empty(); }));
        EXPECT_EQ(peers.On(i, Ground), ground);
        EXPECT_EQ(peers.On(i, Healths), healths);
    }
}

}  // namespace

// The airstrike crate of the rope bridge on three peers: peer 7's hero shoots
// the crate open (the shots roll it along until it breaks), walks to the marker
// it threw out and takes it, throws it, and every peer gets the same five
// rockets of the salvo, leaving 580, 540, 500, 460 and 420 above the screen's
// top. Another peer's word that the hero throws a marker is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "engine/console/console.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "objects/pickupable.hpp"
#include "peer_group.hpp"
#include "projectiles/grenades/airstrike_grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "terrain/crate_block.hpp"
#include "units/unit_input_source.hpp"

namespace {

class PocketPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<Vintrell*> heroes;
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    static constexpr std::size_t kOwner = 1;  // peer 7
    static constexpr std::size_t kLiar = 2;   // peer 8

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        const auto path =
            std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/02_bridge.bytes";
        for (std::size_t i = 0; i < 3; ++i) {
            level_test::SetUpLevelEngine(*peers.engines[i]);
            peers.On(i, [&] {
                RunSeeds::Fix(11);
                Networking::SetSeed(5);
                std::shared_ptr<MapData> record = LevelFile::Read(path);
                record->propaneTankSpawnProbability = 0;
                LevelSelectionController::LoadFromMapData(record);
                peers.engines[i]->LoadScene(LevelSceneLayout::kName);
                return 0;
            });
        }
        peers.Step(30);
        heroes = peers.OnEach<Vintrell>("hero");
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
                if (i == kOwner) h.player = input;
                return 0;
            });
        Place(6, 7);
        peers.Step(3);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] { return heroes[i]->SetInvulnerable(120.0f, false, false), 0; });
    }
    void Place(int c, int r) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                heroes[i]->SetXY(16.0f * c, 16.0f * r - 8.0f);
                heroes[i]->SetPosition();
                return 0;
            });
    }
    void Hold(bool fire, bool right, bool special, int frames) {
        UnitButtons b;
        b.fire = fire;
        b.right = right;
        b.special = special;
        input->Queue(b, frames);
    }
    template <class T>
    std::size_t Count(std::size_t i) {
        return peers.On(i, [] { return engine::Engine::Current().FindObjectsOfType<T>().size(); });
    }
};

TEST_F(PocketPeers, TheBridgesAirstrikeCrateGivesEveryPeerTheSameSalvo) {
    // The crate under the washing line holds the marker on every peer.
    std::vector<engine::Ref<CrateBlock>> crates(3);
    for (std::size_t i = 0; i < 3; ++i) {
        peers.On(i, [&] {
            for (CrateBlock* c : engine::Engine::Current().FindObjectsOfType<CrateBlock>())
                if (c->collumn == 7 && c->row == 7) crates[i] = c;
            return 0;
        });
        ASSERT_TRUE(crates[i]) << "peer " << i;
        EXPECT_EQ(crates[i]->ammoType, PockettedSpecialAmmoType::Airstrike);
    }
    // Shot until it breaks. Each shot that leaves it whole rolls it a cell
    // further, so it breaks wherever the shots have pushed it: followed by its
    // handle, not by the cell it started in.
    const auto brokenOnEvery = [&] {
        for (std::size_t i = 0; i < 3; ++i)
            if (crates[i] && !peers.On(i, [&] { return crates[i]->exploded; })) return false;
        return true;
    };
    Hold(false, true, false, 1);
    for (int burst = 0; burst < 20 && !brokenOnEvery(); ++burst) {
        Hold(true, false, false, 20);
        peers.Step(20);
    }
    ASSERT_TRUE(brokenOnEvery()) << "the crate broke on every peer";
    Hold(false, false, false, 1);
    peers.Step(30);  // the marker flies up and lands
    // The hero walks to the marker the crate threw out and takes it: the
    // pickup's owner hands it to him on every peer.
    const auto pocketedOnEvery = [&] {
        for (std::size_t i = 0; i < 3; ++i)
            if (peers.On(i, [&] { return heroes[i]->GetPockettedAmmoType(); }) !=
                PockettedSpecialAmmoType::Airstrike)
                return false;
        return true;
    };
    for (int step = 0; step < 40 && !pocketedOnEvery(); ++step) {
        Hold(false, true, false, 3);
        Hold(false, false, false, 3);
        peers.Step(6);
    }
    Hold(false, false, false, 1);
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(peers.On(i, [&] { return heroes[i]->GetPockettedAmmoType(); }),
                  PockettedSpecialAmmoType::Airstrike)
            << "peer " << i;

    // Thrown; each peer follows its marker to where it goes off.
    Hold(false, false, true, 1);
    Hold(false, false, false, 1);
    std::vector<engine::Vector2> last(3);
    std::vector<engine::Ref<GrenadeAirstrike>> markers(3);
    std::vector<bool> found(3, false);
    std::vector<std::vector<engine::Ref<Rocket>>> seen(3);
    std::vector<std::vector<float>> k(3);
    for (int f = 0; f < 600; ++f) {
        peers.Step(1);
        bool done = true;
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                engine::Engine& e = engine::Engine::Current();
                // The thrown marker is taken once: once it has gone off, another
                // airstrike marker found then must not stand in for it (its
                // place would shift the salvo's measured heights).
                if (!found[i]) {
                    auto all = e.FindObjectsOfType<GrenadeAirstrike>();
                    if (!all.empty()) markers[i] = all.front();
                    found[i] = !all.empty();
                }
                if (markers[i]) last[i] = {markers[i]->x, markers[i]->y};
                // Each rocket flies at 45 degrees down and to the right, so x + y
                // keeps the height above the screen's top it left from.
                for (Rocket* r : e.FindObjectsOfType<Rocket>()) {
                    if (r->playerNum != -10) continue;  // the salvo's own number
                    engine::Ref<Rocket> ref(r);
                    if (std::find(seen[i].begin(), seen[i].end(), ref) != seen[i].end()) continue;
                    seen[i].push_back(ref);
                    EXPECT_NEAR(r->xI, -r->yI, 0.01f);
                    k[i].push_back(r->x + r->y - last[i].x - last[i].y + 480.0f);
                }
                if (k[i].size() < 5) done = false;
                return 0;
            });
        if (done) break;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_EQ(k[i].size(), 5u);
        std::sort(k[i].begin(), k[i].end());
        const float heights[5] = {420, 460, 500, 540, 580};
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(k[i][j], heights[j], 4.0f);
        EXPECT_TRUE(peers.On(i, [&] { return heroes[i]->pockettedSpecialAmmo.empty(); }));
    }
}

// Only the hero's owner says its hero throws a marker: another peer's word is
// refused and logged, and no marker appears anywhere.
TEST_F(PocketPeers, AForgedMarkerThrowIsRefused) {
    engine::ConsoleCapture console(peers.engines[kOwner]->console());
    peers.On(kLiar, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*heroes[kLiar], "ThrowAirstrikeGrenade"),
                        false);
        Networking::RPC(PID::TargetAll(), RpcSignature(*heroes[kLiar], "UseSteroids"), false);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i == kLiar) continue;
        EXPECT_EQ(Count<GrenadeAirstrike>(i), 0u) << "peer " << i;
        EXPECT_FALSE(peers.On(i, [&] { return heroes[i]->performanceEnhanced; })) << "peer " << i;
    }
    EXPECT_TRUE(console.Contains("ThrowAirstrikeGrenade from peer 8"));
    // The owner's own word is heard by every peer.
    peers.On(kOwner, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*heroes[kOwner], "UseSteroids"), false);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(30, [&] {
        for (auto* v : engine::Engine::Current().FindObjectsOfType<Vintrell>())
            if (v->performanceEnhanced) return true;
        return false;
    }));
}

}  // namespace

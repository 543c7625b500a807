// The village's blocks on several peers: a barb shooter that every peer
// triggers sends out one barb, spawned by the host, and fires again after a
// reset; a brazier broken on every peer burns the ground once, from the host's
// word; and the shipped village, played on three peers through a hut coming
// down, a tent torn down and the beehive's block shot away, ends with the same
// grid everywhere.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "engine/console/console.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "players/saved_progress.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/barb_shooter.hpp"
#include "terrain/beehive_block.hpp"
#include "terrain/brazier_block.hpp"
#include "terrain/doodad_crate.hpp"
#include "terrain/falling_block.hpp"
#include "terrain/hanging_doodad.hpp"
#include "terrain/tent_block.hpp"

namespace {

// Rock on the shooter's left, open air on its right.
std::shared_ptr<MapData> ShooterLevel() {
    auto record = level_test::Draw({
        "........................................",
        ".S......................................",
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
    });
    (*record->foregroundBlocks)(2, 1) = TerrainType::AlienBarbShooter;
    return record;
}

struct VillagePeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(77);
            LevelSelectionController::LoadFromMapData(ShooterLevel());
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

int Shots() {
    int n = 0;
    for (Projectile* p : engine::Engine::Current().FindObjectsOfType<Projectile>())
        n += p->gameObject().activeInHierarchy();
    return n;
}

}  // namespace

TEST(VillagePeers, ABarbShooterHitOnEveryPeerSendsOneBarbFromTheHost) {
    VillagePeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(40);
    auto hitAll = [&] {
        for (std::size_t i = 0; i < 2; ++i)
            peers.On(i, [] {
                auto* shooter = dynamic_cast<AlienBarbShooter*>(Map::GetBlock(2, 1));
                EXPECT_NE(shooter, nullptr);
                if (!shooter) return 0;
                EXPECT_FLOAT_EQ(shooter->direction.x, 1.0f);  // out of its open right side
                shooter->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 32, 16, nullptr));
                shooter->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 32, 16, nullptr));
                return 0;
            });
    };
    hitAll();
    peers.Step(20);  // past the 0.15 s delay and the spawn's delivery
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(peers.On(i, Shots), 1) << "peer " << i;
        peers.On(i, [] {
            EXPECT_TRUE(dynamic_cast<AlienBarbShooter*>(Map::GetBlock(2, 1))->hasShhotProjectile);
            return 0;
        });
    }
    // A later hit fires nothing more; a reset arms it again.
    hitAll();
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [] {
            auto* shooter = dynamic_cast<AlienBarbShooter*>(Map::GetBlock(2, 1));
            EXPECT_TRUE(shooter->hasShhotProjectile);
            shooter->ResetBlock();
            EXPECT_FALSE(shooter->hasShhotProjectile);
            shooter->StartFiring();
            EXPECT_TRUE(shooter->firing);
            return 0;
        });
}

// A brazier broken on every peer spills its fire onto the ground once: the host
// alone sends the ground burn, so every ground cell it reaches takes one burn on
// each peer and no client's burn is refused for want of being the host.
TEST(VillagePeers, ABrazierBrokenOnEveryPeerBurnsTheGroundOnceFromTheHostsWord) {
    VillagePeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    std::vector<BrazierBlock*> braziers;
    for (std::size_t i = 0; i < 2; ++i)
        braziers.push_back(peers.On(i, [] {
            DoodadInfo info(GridPoint::New(20, 1), DoodadType::OutdoorDoodad, 1);
            engine::GameObject* go = Map::Instance()->PlaceDoodad(info);
            return go ? go->GetComponent<BrazierBlock>() : nullptr;
        }));
    ASSERT_NE(braziers[0], nullptr);
    ASSERT_NE(braziers[1], nullptr);
    peers.Step(40);
    engine::ConsoleCapture host(peers.engines[0]->console());
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [&] {
            braziers[i]->Damage(
                DamageObject(20, DamageType::Explosion, 0, 0, 20 * 16 + 8, 24, nullptr));
            EXPECT_TRUE(braziers[i]->destroyed) << "peer " << i;
            return 0;
        });
    peers.Step(10);  // the host's word has reached the client
    EXPECT_FALSE(host.Contains("BurnGround_Local"));
    std::vector<std::vector<int>> burns;
    for (std::size_t i = 0; i < 2; ++i)
        burns.push_back(peers.On(i, [] {
            std::vector<int> row;
            for (int c = 0; c < Map::State().Width; ++c) {
                Block* b = Map::GetBlock(c, 0);
                row.push_back(b ? b->Extras().burnDamage : -1);
            }
            return row;
        }));
    EXPECT_EQ(burns[0], burns[1]);
    int burnt = 0;
    for (int d : burns[1]) {
        EXPECT_LE(d, 1) << "a ground cell burnt twice";
        burnt += d == 1;
    }
    EXPECT_GT(burnt, 0) << "the ground under the brazier caught fire";
}

namespace {

struct ShippedVillagePeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(5858);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(
                std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / "08_village.bytes"));
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

// Every cell's standing block as text: its id, kind, health and place (one
// line a cell, so that a difference names the cell). A destroyed block counts
// as none: one peer may still hold it in its cell a moment longer.
std::vector<std::string> Grid() {
    std::vector<std::string> cells;
    const MapState& m = Map::State();
    for (int c = 0; c < m.Width; ++c)
        for (int r = 0; r < m.Height; ++r) {
            Block* b = (*m.blocks)(c, r).get();
            std::string line = std::to_string(c) + "," + std::to_string(r) + ": ";
            if (b && !b->destroyed)
                line += Registry::GetNID(*b).ToString() + " " +
                        std::to_string(static_cast<int>(GroundType(b->groundType))) + " " +
                        std::to_string(b->health) + " " + std::to_string(b->x) + " " +
                        std::to_string(b->y);
            cells.push_back(line);
        }
    return cells;
}

}  // namespace

TEST(VillagePeers, ThreePeersPlayingTheVillageEndWithTheSameGrid) {
    ShippedVillagePeers peers;
    for (std::uint8_t id : {3, 4, 5}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(30);
    // A blast through the first hut's roof, which every peer sees.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            Map::GetBlock(11, 6)->Damage(
                DamageObject(40, DamageType::Explosion, 0, 0, 184, 104, nullptr));
            return 0;
        });
    // Four hard landings on a tent on the host: the host tears it down everywhere.
    for (int i = 0; i < 4; ++i) {
        peers.On(0, [] {
            if (auto* tent = dynamic_cast<TentBlock*>(Map::GetBlock(18, 3))) tent->LandOn(-250.0f);
            return 0;
        });
        peers.Step(3);
    }
    // A blast through the roof block the beehive hangs from, seen by every peer.
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            Map::GetBlock(34, 6)->Damage(
                DamageObject(40, DamageType::Explosion, 0, 0, 552, 104, nullptr));
            return 0;
        });
    peers.Step(60 * 6);
    peers.On(0, [] {
        EXPECT_TRUE(Map::GetBlock(18, 3) == nullptr || Map::GetBlock(18, 3)->destroyed);
        Block* roof = Map::GetBlock(11, 6);
        EXPECT_TRUE(roof == nullptr || roof->destroyed);
        auto hives = engine::Engine::Current().FindObjectsOfType<DoodadBeehive>(true);
        EXPECT_TRUE(hives.empty() || hives[0]->destroyed);
        return 0;
    });
    const auto grids = peers.Collect(Grid);
    for (std::size_t i = 1; i < 3; ++i) {
        ASSERT_EQ(grids[i].size(), grids[0].size());
        for (std::size_t k = 0; k < grids[0].size(); ++k)
            EXPECT_EQ(grids[i][k], grids[0][k]) << "peer " << i;
    }
}

TEST(DoodadCrateRules, AFlexCrateIsEverySixMinusUnlockedThCrateAndNoneWithoutUnlocks) {
    // Potential crates so far, campaign fails, unlocked flex powers: holds one.
    const struct {
        int count, fails, unlocked;
        bool holds;
    } cases[] = {{0, 0, 0, false}, {5, 0, 0, false}, {0, 0, 1, true}, {4, 0, 1, false},
                 {5, 0, 1, true},  {3, 2, 1, true},  {1, 0, 5, true}, {7, 3, 5, true},
                 {2, 0, 4, true},  {3, 0, 4, false}, {-1, 1, 3, true}};
    for (const auto& k : cases)
        EXPECT_EQ(DoodadCrate::HoldsFlexPower(k.count, k.fails, k.unlocked), k.holds)
            << k.count << " " << k.fails << " " << k.unlocked;
}

namespace {

// Every flex power unlocked: the four a save can count put one in every
// second crate that may hold one (6 - 4), from the first.
struct AllFlexUnlocked : SavedProgress::Source {
    bool IsPickupUnlockedInAnySave(PickupType t) override { return IsFlexPower(t); }
    int TruckBloodSplatter() override { return 0; }
    std::string LastMissionThatBloodiedTheTruck() override { return {}; }
    void BloodyTheTruck(const std::string&) override {}
};

std::shared_ptr<MapData> CrateLevel() {
    auto record = level_test::Draw({
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
    });
    for (int c : {4, 10})
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, 1), DoodadType::Crate, 1));
    return record;
}

// Each peer reads the saves it is given, in its own engine.
struct CratePeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id, SavedProgress::Source& saves) {
        return PeerGroup::Add(id, [&saves](engine::Engine& e) {
            SavedProgress::Provide(&saves);
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(58);
            LevelSelectionController::LoadFromMapData(CrateLevel());
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

DoodadCrate* CrateAt(int c) {
    for (DoodadCrate* d : engine::Engine::Current().FindObjectsOfType<DoodadCrate>(true))
        if (d->collumn == c) return d;
    return nullptr;
}

}  // namespace

TEST(VillagePeers, TheHostPutsTheOneFlexPowerInACrateForEveryPeerAndAClientCannot) {
    AllFlexUnlocked unlocked;
    CratePeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id, unlocked);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(10);
    // A client's word puts no flex power in a crate.
    peers.On(1, [] {
        if (DoodadCrate* c = CrateAt(10))
            Networking::RPC(PID::TargetOthers(), RpcSignature(*c, "SpawnFlexPower"), false, true);
        return 0;
    });
    peers.Step(20);
    EXPECT_FALSE(peers.On(0, [] { return CrateAt(10) && CrateAt(10)->containsMuscleTemplePrize; }));
    // The level starts again now that the peers are in one session, the host
    // first, as a level of a running game does: the host's choice reaches all.
    // One crate has been counted before: the second of this level is the one.
    for (std::size_t i = 0; i < 2; ++i)
        peers.On(i, [] {
            *DoodadCrate::crateWithPotentialFlexCount = 1;
            LevelSelectionController::LoadFromMapData(CrateLevel());
            engine::Engine::Current().LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    peers.Step(30);
    // The second crate holds the level's one flex power on both peers, and no ammo.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(
            peers.On(i, [] { return CrateAt(10) && CrateAt(10)->containsMuscleTemplePrize; }))
            << "peer " << i;
        EXPECT_FALSE(peers.On(i, [] { return CrateAt(10) && CrateAt(10)->containsPresent; }));
        EXPECT_FALSE(
            peers.On(i, [] { return CrateAt(4) && CrateAt(4)->containsMuscleTemplePrize; }));
    }
}

// The first hut's roof block over its sack is blown away on all three peers
// alike: the host's word drops the sack on one frame on every peer, the host's
// too (dropped on the word's arrival, it fell five or six frames later on the
// joiners, and so did the roof it knocks down).
TEST(VillagePeers, ASackDropsOnOneFrameOnEveryPeer) {
    ShippedVillagePeers peers;
    for (std::uint8_t id : {3, 4, 5}) peers.Add(id);
    for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
    peers.Step(30);
    auto sackAt = [] {
        for (DoodadHanging* s : engine::Engine::Current().FindObjectsOfType<DoodadHanging>())
            if (s->collumn == 10 && s->row == 5) return s;
        return static_cast<DoodadHanging*>(nullptr);
    };
    std::vector<engine::Ref<DoodadHanging>> sacks;
    for (std::size_t i = 0; i < 3; ++i) {
        sacks.emplace_back(peers.On(i, sackAt));
        ASSERT_TRUE(sacks.back()) << "peer " << i;
        ASSERT_FALSE(sacks.back()->disturbed) << "peer " << i;
    }
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] {
            Map::GetBlock(10, 6)->Damage(
                DamageObject(40, DamageType::Explosion, 0, 0, 168, 104, nullptr));
            return 0;
        });
    std::vector<int> droppedAt(3, -1);
    for (int f = 1; f <= 60; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (droppedAt[i] < 0 && (!sacks[i] || sacks[i]->disturbed)) droppedAt[i] = f;
    }
    ASSERT_GT(droppedAt[0], 0) << "the host's sack dropped";
    // A tenth of a second after the host saw its block go.
    EXPECT_GE(droppedAt[0], 6);
    EXPECT_EQ(droppedAt[1], droppedAt[0]);
    EXPECT_EQ(droppedAt[2], droppedAt[0]);
}

// The sacks drop on the host's word alone: a joiner's word that the first
// hut's sack has come loose drops it nowhere and is logged; the host's drops
// it on both peers.
TEST(VillagePeers, OnlyTheHostsWordDropsASack) {
    ShippedVillagePeers peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(30);
    auto sackAt = [] {
        for (DoodadHanging* s : engine::Engine::Current().FindObjectsOfType<DoodadHanging>())
            if (s->collumn == 10 && s->row == 5) return s;
        return static_cast<DoodadHanging*>(nullptr);
    };
    auto dropped = [&] {
        DoodadHanging* s = sackAt();
        return s == nullptr || s->disturbed || s->detached;
    };
    for (std::size_t i = 0; i < 2; ++i) ASSERT_FALSE(peers.On(i, dropped)) << "peer " << i;
    engine::ConsoleCapture console(peers.engines[0]->console());
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*sackAt(), "DropRPC"), false);
        return 0;
    });
    peers.Step(30);
    EXPECT_FALSE(peers.On(0, dropped)) << "the joiner's word dropped the host's sack";
    EXPECT_TRUE(console.Contains("DropRPC from peer 7"));
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*sackAt(), "DropRPC"), false);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(peers.On(i, dropped)) << "peer " << i;
}

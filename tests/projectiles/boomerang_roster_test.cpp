// The roster level's throwing posts on two peers: the host's trigger sets up
// both posts on every peer; the host's posts throw, every peer flies its own
// chakram and boomerang, the chakram ricochets off the floor, and the
// boomerang knocks back off the mesa's wall, comes home and is caught and
// thrown again, on both peers alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/boomerang.hpp"
#include "projectiles/chakram.hpp"
#include "projectiles/thrown_weapon_post.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

template <class T>
int Count() {
    return static_cast<int>(engine::Engine::Current().FindObjectsOfType<T>().size());
}

// Throws of the boomerang post on this peer (0 where it has none).
int BoomerangThrows() {
    for (auto* post : engine::Engine::Current().FindObjectsOfType<ThrownWeaponPost>())
        if (post->projectileTemplate == std::string(boomerang::kTemplate)) return post->throws;
    return 0;
}

bool ChakramRicocheted() {
    for (auto* ring : engine::Engine::Current().FindObjectsOfType<Chakram>())
        if (ring->bounceCount > 0) return true;
    return false;
}

}  // namespace

TEST(BoomerangRoster, ThePostsThrowAndTheBoomerangComesHome) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    peers.Connect();
    const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/12_roster.bytes";
    for (std::size_t i = 0; i < 2; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            RunSeeds::Fix(5454);
            Networking::SetSeed(5);
            std::shared_ptr<MapData> record = LevelFile::Read(path);
            record->propaneTankSpawnProbability = 0;
            LevelSelectionController::LoadFromMapData(record);
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(30);
    peers.On(0, [&] {
        for (const auto& t : TriggerManager::Instance()->triggers)
            if (t->info->name == "throwing posts")
                TriggerManager::Instance()->ExecuteTrigger_Networked(*t);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(120, [] {
        return Count<ThrownWeaponPost>() == 2 && Count<Chakram>() == 1 && Count<Boomerang>() == 1;
    })) << "both posts up and throwing on every peer";
    EXPECT_EQ(peers.On(1, BoomerangThrows), 0) << "only the posts' owner throws";
    EXPECT_TRUE(peers.StepUntilOnEvery(120, ChakramRicocheted));
    // Out to the mesa's wall, knocked back, home and caught: thrown again.
    ASSERT_TRUE(peers.StepUntil([&] { return peers.On(0, BoomerangThrows) >= 2; }, 900));
    EXPECT_TRUE(peers.StepUntilOnEvery(30, [] { return Count<Boomerang>() == 1; }))
        << "the caught boomerang went on every peer and the new one came";
}

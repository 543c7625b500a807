// A villager held on a torture post comes down a cell to the post's foot when
// the post breaks. A peer that joins after the post broke takes the villager's
// place from the host's join sync, and hears the post's death in the same join
// sync after the states; freeing its captive then must leave him where the
// host's stands, not a cell lower, inside the ground, where he walks on the
// host's orders without moving.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/field/villager.hpp"
#include "map/doodad_info.hpp"
#include "objects/doodad.hpp"
#include "objects/tortured_villager.hpp"
#include "rules/statistics_controller.hpp"

namespace {

using players_test::PlayerPeers;

// Two spawn points at the left; a torture post stands on the floor at column
// 20.
const std::vector<std::string> kFloor = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};

void LoadWithPost(engine::Engine& e) {
    level_test::SetUpLevelEngine(e);
    players::RegisterTemplates(e);
    auto record = level_test::Draw(kFloor);
    for (const auto& d : record->DoodadList())
        if (d->type == DoodadType::SpawnPoint) d->variation = 1;  // no start cage
    record->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(20, 1), DoodadType::HangingDoodads, 1));
    Networking::SetSeed(77);
    GameModeController::SetGameMode(GameMode::Campaign);
    LevelSelectionController::LoadFromMapData(record);
    e.LoadScene(LevelSceneLayout::kName);
}

TorturedVillager* Post() {
    for (TorturedVillager* t : engine::Engine::Current().FindObjectsOfType<TorturedVillager>(true))
        return t;
    return nullptr;
}

Villager* Captive() {
    TorturedVillager* post = Post();
    return post && post->villagerInstance ? post->villagerInstance->GetComponent<Villager>()
                                          : nullptr;
}

class LateCaptivePeers : public PlayerPeers {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // Where the freed villager stands on peer i, to the pixel (none while he
    // is held or missing).
    std::pair<long, long> Place(std::size_t i) {
        return On(i, [] {
            Villager* v = Captive();
            if (!v || !Post()->VillagerFreed) return std::pair{-1L, -1L};
            return std::pair{std::lround(v->x), std::lround(v->y)};
        });
    }
};

// The host's hero breaks the post, the villager comes down to its foot on
// both peers, and the host's brain sends him four cells left. A third peer
// joins once he has got there, and then the host sends him four cells back.
// The late copy shows him where the host's stands, both where he came to
// before the join and where the walk after it ends.
TEST_F(LateCaptivePeers, ACaptiveFreedBeforeAPeerJoinsStandsWhereTheHostsDoesOnTheLateCopy) {
    for (std::uint8_t id : {6, 7}) peers.Add(id, LoadWithPost);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(4);
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(0, 0), nullptr);
    ASSERT_NE(On(0, [] { return Captive(); }), nullptr);
    On(0, [&] {
        auto* post = Post()->gameObject().GetComponent<Doodad>();
        bool shown = false;
        post->DamageOptional(DamageObject(5, DamageType::Bullet, 0, 0, 0, 0, HeroOn(0, 0)), shown);
        return 0;
    });
    peers.Step(60);
    const std::pair<long, long> freed = Place(0);
    ASSERT_NE(freed.first, -1L) << "the post broke and freed him on the host";
    EXPECT_EQ(Place(1), freed);
    const int column = On(0, [] {
        Villager* v = Captive();
        if (!v || !v->enemyAI) return -1;
        v->enemyAI->AddAction(EnemyActionType::Move, GridPoint(v->collumn - 4, v->row));
        return v->collumn;
    });
    ASSERT_GT(column, 4);
    peers.Step(240);
    const std::pair<long, long> walked = Place(0);
    ASSERT_LT(walked.first, freed.first - 48) << "the host's villager walked left";

    peers.Add(8, LoadWithPost);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil(
        [&] { return On(2, [] { return StatisticsController::Stats().elapsedTime; }) > 1.0f; },
        120));
    EXPECT_EQ(Place(2), Place(0)) << "the late copy's villager stands where the host's does";
    On(0, [&] {
        Villager* v = Captive();
        if (v && v->enemyAI)
            v->enemyAI->AddAction(EnemyActionType::Move, GridPoint(column, v->row));
        return 0;
    });
    peers.Step(300);
    const std::pair<long, long> back = Place(0);
    EXPECT_GT(back.first, walked.first + 48) << "the host's villager walked back";
    EXPECT_EQ(Place(1), back);
    // (The late copy's reading of the host's clock starts behind it here,
    // and the host's orders wait for it.)
    EXPECT_TRUE(peers.StepUntil([&] { return Place(2) == back; }, 600))
        << "and so did the late copy's, to " << Place(2).first << "," << Place(2).second;
}

}  // namespace

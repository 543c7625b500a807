// The shipped "The palm grove" played by one hero: a shot on the barrel among
// the plants bends the trees on either side away from it, each the shock
// wave's travel time later ((d - 48) / 200 s for a tree d away, d the sum of
// the sideways and upward distances), shakes the palm's coconuts down and
// sends the flock of gulls by the barrel up; the grass about it leans. Its
// four vines hang from the mound's roof and its one length of bamboo fence
// stands on the ground before the soldiers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "objects/coconut_tree.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/vegetation.hpp"
#include "objects/wildlife.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_templates.hpp"
#include "terrain/barrel_block.hpp"
#include "units/character_controller.hpp"

namespace {

class PalmGrove : public level_test::LevelFixture {
  protected:
    TestMarvadiAnim* hero = nullptr;

    void SetUp() override {
        players::RegisterTemplates(engine_);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/46_palm_grove.bytes"));
        // The flock comes one time in two, by the level's stream: this run
        // wants it there whatever the stream draws.
        if (MurderOfSeagulls* flock = At<MurderOfSeagulls>(DoodadType::Animal, 21, 3))
            flock->spawnProbability = 1.0f;
        HeroController::AutoJoinLocalHost();
        Frames(60);
        Player* player = HeroController::GetPlayer(0);
        ASSERT_TRUE(player && player->character);
        hero = player->character.get();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    template <class T>
    static T* At(DoodadType type, int c, int r) {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == type && d->position->collumn == c && d->position->row == r &&
                d->entity.get())
                return d->entity.get()->GetComponentInChildren<T>();
        return nullptr;
    }
};

TEST_F(PalmGrove, AShotBarrelBendsBothTreesOnTimeDropsTheCoconutsAndStartsTheFlock) {
    TreeFoliage* left = At<TreeFoliage>(DoodadType::Tree, 12, 3);
    TreeFoliage* right = At<TreeFoliage>(DoodadType::Tree, 26, 3);
    CoconutTree* palm = At<CoconutTree>(DoodadType::Tree, 15, 3);
    MurderOfSeagulls* flock = At<MurderOfSeagulls>(DoodadType::Animal, 21, 3);
    auto* barrel = dynamic_cast<BarrelBlock*>(Map::GetBlock(19, 3));
    ASSERT_TRUE(left && right && palm && flock && barrel);
    ASSERT_TRUE(left->resting && right->resting);
    ASSERT_EQ(palm->Hanging(), 3);
    ASSERT_FALSE(flock->members.empty()) << "the level's flock is there";
    for (const auto& gull : flock->members) ASSERT_FALSE(gull->alerted);
    std::vector<DoodadGrass*> grass;
    for (int c : {17, 18, 20})
        if (DoodadGrass* g = At<DoodadGrass>(DoodadType::TreeBushes, c, 3)) grass.push_back(g);
    ASSERT_EQ(grass.size(), 3u);

    // Seven columns either side of the barrel: 112 sideways, the same height.
    ASSERT_FLOAT_EQ(barrel->x - left->x, 112.0f);
    ASSERT_FLOAT_EQ(right->x - barrel->x, 112.0f);
    const float d = 112.0f + std::abs(left->y - barrel->y);
    ASSERT_LT(std::abs(left->y - barrel->y), 16.0f);
    const float delay = (d - 48.0f) / 200.0f;  // 0.32 s with no height between them

    barrel->Damage(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, hero));
    ASSERT_TRUE(barrel->Exploded()) << "the hero's shot sets the barrel off";
    const int before = static_cast<int>(std::floor(delay * 60.0f)) - 1;
    Frames(before);
    EXPECT_TRUE(left->resting && right->resting) << "the shock wave is still on its way";
    Frames(3);
    EXPECT_FALSE(left->resting);
    EXPECT_FALSE(right->resting);
    float mostLeft = 0.0f, mostRight = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        mostLeft = std::max(mostLeft, left->angleOffset);
        mostRight = std::min(mostRight, right->angleOffset);
    }
    EXPECT_GT(mostLeft, 2.0f) << "the left tree bends away, to the left";
    EXPECT_LT(mostRight, -2.0f) << "the right tree bends away, to the right";

    for (const auto& gull : flock->members) EXPECT_TRUE(gull->alerted);
    const float gullY = flock->members.front()->y;
    Frames(120);
    EXPECT_LT(palm->Hanging(), 3) << "the shaking knocked coconuts down";
    EXPECT_GT(flock->members.front()->y, gullY + 32.0f) << "the flock flies up and away";
}

TEST_F(PalmGrove, FourVinesHangFromTheMoundsRoofAndOneFenceStandsBeforeTheSoldiers) {
    std::vector<std::pair<int, int>> vines, fences;
    for (const auto& d : Map::GetMapData()->DoodadList()) {
        const std::pair<int, int> cell{d->position->collumn, d->position->row};
        if (d->type == DoodadType::TreeBushes && d->variation == 1) vines.push_back(cell);
        if (d->type == DoodadType::Fence) fences.push_back(cell);
    }
    std::sort(vines.begin(), vines.end());
    EXPECT_EQ(vines, (std::vector<std::pair<int, int>>{{45, 4}, {46, 4}, {48, 4}, {49, 4}}));
    EXPECT_EQ(fences, (std::vector<std::pair<int, int>>{{32, 3}}));
    // Each is built as what it is: vines hanging from the roof's block, the
    // fence a breakable thing on the ground.
    EXPECT_EQ(engine_.FindObjectsOfType<DoodadHangingVines>().size(), 4u);
    for (const auto& [c, r] : vines) {
        SCOPED_TRACE(c);
        EXPECT_NE(At<DoodadHangingVines>(DoodadType::TreeBushes, c, r), nullptr);
        EXPECT_NE(Map::GetBlock(c, r + 1), nullptr) << "the roof it hangs from";
    }
    auto* fence = At<DoodadDestroyable>(DoodadType::Fence, 32, 3);
    ASSERT_NE(fence, nullptr);
    EXPECT_FALSE(fence->collapsed);
    EXPECT_NE(Map::GetBlock(32, 2), nullptr) << "the ground it stands on";
}

}  // namespace

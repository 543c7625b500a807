// A palm of the level and a bag of rubbish: the palm's three coconuts hang
// asleep until a hard shake (or a shot at one) knocks them down, a light shake
// only rustles it; the level's bag stands until it is knocked, then bursts.

#include <gtest/gtest.h>

#include <memory>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "objects/coconut_tree.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "units/object_queries.hpp"

namespace {

class PalmsAndRubbish : public level_test::LevelFixture {
  protected:
    PalmsAndRubbish() {
        auto data = level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        });
        data->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(6, 1), DoodadType::Tree, 0));
        data->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(20, 1), DoodadType::OutdoorDoodad, 3));
        Load(data);
        Frames(3);
        tree_ = engine_.FindObjectOfType<CoconutTree>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    CoconutTree* tree_ = nullptr;
};

TEST_F(PalmsAndRubbish, APalmsCoconutsHangUntilAHardShakeOrAShotKnocksThemDown) {
    ASSERT_NE(tree_, nullptr);
    ASSERT_EQ(tree_->coconuts.size(), 3u);
    const float hangY = tree_->coconuts[0]->y;
    Frames(60);
    EXPECT_EQ(tree_->Hanging(), 3);
    EXPECT_FLOAT_EQ(tree_->coconuts[0]->y, hangY) << "asleep in the crown";
    Map::ShakeTrees(tree_->x, tree_->y, 64.0f, 64.0f, 20.0f);  // a rustle
    EXPECT_EQ(tree_->Hanging(), 3);
    // A shot at the first coconut knocks it alone down.
    float gx = 0.0f, gy = 0.0f;
    Coconut& first = *tree_->coconuts[0];
    EXPECT_TRUE(MapProjectileQueries::HitGrenades(0, 4.0f, first.x, first.y, 300.0f, 0.0f, gx, gy));
    EXPECT_EQ(tree_->Hanging(), 2);
    Map::ShakeTrees(tree_->x, tree_->y, 64.0f, 64.0f, 80.0f);  // a blast near by
    EXPECT_EQ(tree_->Hanging(), 0);
    Frames(30);
    for (const auto& c : tree_->coconuts) {
        ASSERT_TRUE(c);
        EXPECT_LT(c->y, hangY - 16.0f) << "fallen";
    }
}

TEST_F(PalmsAndRubbish, TheLevelsBagStandsUntilItIsKnockedThenBursts) {
    auto* bag = engine_.FindObjectOfType<TrashBag>(true);
    ASSERT_NE(bag, nullptr);
    engine::Ref<TrashBag> ref = bag;
    const float y = bag->y;
    Frames(60);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(ref->y, y);
    float gx = 0.0f, gy = 0.0f;
    EXPECT_TRUE(MapProjectileQueries::HitGrenades(0, 4.0f, bag->x, bag->y, 300.0f, 0.0f, gx, gy));
    Frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace

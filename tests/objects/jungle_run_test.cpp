// The shipped "First steps" played by one hero, with a palm put on the street
// below the raised block: a mine going off there bends the level's tree on the
// block the shock wave's travel time later ((d - 48) / 200 s for a blast d
// away, d the sum of the sideways and upward distances), knocks the palm's
// coconuts down and sends the level's flock of gulls up.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "objects/coconut_tree.hpp"
#include "objects/mine.hpp"
#include "objects/vegetation.hpp"
#include "objects/wildlife.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_templates.hpp"
#include "units/character_controller.hpp"

namespace {

class JungleRun : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        // The same run every time: offline, a level takes a fresh seed from the
        // system's random source unless the run's seeds are fixed, and some
        // seeds put an ammo crate on the street. Its pickup takes an id ahead of
        // the soldiers, so each of them draws another stream and the one by the
        // tree may turn, see the hero at the start and shoot through the tree.
        RunSeeds::Fix(1912);
        players::RegisterTemplates(engine_);
        std::shared_ptr<MapData> record = LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                                                          "content/levels/01_first_steps.bytes");
        // A palm on the street below the raised block (the shipped level has
        // none there: its coconuts would change the campaign's fights).
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(13, 4), DoodadType::Tree, 0));
        Load(record);
        // The level's flock comes one time in two, by the level's stream: this
        // run wants it there whatever the stream draws.
        if (MurderOfSeagulls* flock = At<MurderOfSeagulls>(DoodadType::Animal, 20, 4))
            flock->spawnProbability = 1.0f;
        HeroController::AutoJoinLocalHost();
        Frames(60);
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

TEST_F(JungleRun, AMineBendsTheTreeOnTimeDropsTheCoconutsAndStartsTheFlock) {
    TreeFoliage* tree = At<TreeFoliage>(DoodadType::Tree, 9, 6);
    CoconutTree* palm = At<CoconutTree>(DoodadType::Tree, 13, 4);
    MurderOfSeagulls* flock = At<MurderOfSeagulls>(DoodadType::Animal, 20, 4);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(palm, nullptr);
    ASSERT_NE(flock, nullptr);
    ASSERT_TRUE(tree->resting);
    ASSERT_EQ(palm->Hanging(), 3);
    ASSERT_FALSE(flock->members.empty()) << "the level's flock is there";
    for (const auto& gull : flock->members) ASSERT_FALSE(gull->alerted);

    // The mine on the street: 96 to the tree's right and 32 below it, so the
    // shock wave takes (96 + 32 - 48) / 200 = 0.4 s.
    engine::GameObject* prefab = engine_.FindTemplate("Mine");
    ASSERT_NE(prefab, nullptr);
    auto& go = engine_.Instantiate(*prefab, {tree->x + 96.0f, tree->y - 32.0f, 0.0f},
                                   engine::Quaternion::identity());
    Mine* mine = go.GetComponent<Mine>();
    mine->x = tree->x + 96.0f;
    mine->y = tree->y - 32.0f;
    mine->Explode(-1);
    Frames(22);  // 0.367 s
    EXPECT_TRUE(tree->resting) << "the shock wave is still on its way";
    Frames(4);  // 0.433 s
    EXPECT_FALSE(tree->resting);
    float most = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        most = std::max(most, tree->angleOffset);
    }
    EXPECT_GT(most, 2.0f) << "bent away from the blast: to the left";

    EXPECT_EQ(palm->Hanging(), 0) << "the blast knocked every coconut down";
    for (const auto& gull : flock->members) EXPECT_TRUE(gull->alerted);
    const float gullY = flock->members.front()->y;
    Frames(120);
    EXPECT_GT(flock->members.front()->y, gullY + 32.0f) << "the flock flies up and away";
}

}  // namespace

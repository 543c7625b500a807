// The shipped "The gull shore" played by one hero: its smart gulls sit on the
// sand until a mine goes off among them, then all flap up together (none of
// them leaves its place in the level's objects); the bending tree bends, the
// critters sit by the soldiers and the pit's blood pools stay full between its
// walls.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../map/level_fixture.hpp"
#include "map/level_file.hpp"
#include "objects/critters.hpp"
#include "objects/mine.hpp"
#include "objects/pools.hpp"
#include "objects/vegetation.hpp"
#include "players/hero_controller.hpp"
#include "players/player_templates.hpp"

namespace {

class GullShore : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        players::RegisterTemplates(engine_);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/38_gull_shore.bytes"));
        // Each gull is there one time in three: this run wants all of them.
        for (auto* g : engine_.FindObjectsOfType<JungleSeagullSmart>(true)) g->chanceToSpawn = 1;
        HeroController::AutoJoinLocalHost();
        Frames(60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
};

TEST_F(GullShore, AMineAmongTheGullsSendsThemAllUpAndBendsTheTree) {
    std::vector<engine::Ref<JungleSeagullSmart>> gulls;
    for (auto* g : engine_.FindObjectsOfType<JungleSeagullSmart>()) gulls.emplace_back(g);
    ASSERT_EQ(gulls.size(), 7u);
    EXPECT_EQ(engine_.FindObjectsOfType<PissFly>().size(), 2u);
    EXPECT_EQ(engine_.FindObjectsOfType<PissBug>().size(), 3u);
    EXPECT_EQ(engine_.FindObjectsOfType<PissWorm>().size(), 2u);
    ASSERT_EQ(engine_.FindObjectsOfType<DoodadBloodPool>().size(), 3u);
    TreeFoliage* tree = nullptr;
    for (auto* t : engine_.FindObjectsOfType<TreeFoliage>(true))
        if (t->bone) tree = t;
    ASSERT_NE(tree, nullptr);
    for (auto& g : gulls) ASSERT_FALSE(g->alerted);

    // A mine on the sand by the middle gull: the others sit 32, 64 and 96 to
    // either side, in its hearing range of 120.
    std::sort(gulls.begin(), gulls.end(), [](const auto& a, const auto& b) { return a->x < b->x; });
    const float x = gulls[3]->x + 4.0f, y = gulls[3]->y;
    engine::GameObject* prefab = engine_.FindTemplate("Mine");
    ASSERT_NE(prefab, nullptr);
    auto& go = engine_.Instantiate(*prefab, {x, y, 0.0f}, engine::Quaternion::identity());
    Mine* mine = go.GetComponent<Mine>();
    mine->x = x;
    mine->y = y;
    mine->Explode(-1);
    Frames(2);
    int flying = 0;
    for (auto& g : gulls)
        if (!g.get() || g->alerted) ++flying;
    EXPECT_EQ(flying, 7) << "every gull heard it (or died in it)";
    std::vector<std::pair<engine::Ref<JungleSeagullSmart>, float>> before;
    for (auto& g : gulls)
        if (g.get()) before.emplace_back(g, g->y);
    float bent = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        bent = std::max(bent, std::abs(tree->angleOffset));
    }
    for (auto& [g, y0] : before)
        if (g.get()) {
            EXPECT_GT(g->y, y0 + 16.0f) << "flying up";
        }
    EXPECT_GT(bent, 0.5f) << "the shock wave reached the tree";
    for (auto* p : engine_.FindObjectsOfType<DoodadBloodPool>())
        EXPECT_EQ(p->fullness, 1.0f) << "walled in, the pit keeps its blood";
}

}  // namespace

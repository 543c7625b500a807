// The jungle's pole grows down to the ground when it is made: a middle piece a
// cell for every open cell under it and a foot on the cell above the first
// block; nothing when it stands straight on a block, and no lower than row 1
// over a column with no block at all. "The palm grove" has one over its
// ground.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "map/level_file.hpp"
#include "objects/pole.hpp"

namespace {

class Poles : public level_test::LevelFixture {
  protected:
    // The pieces built under a pole made at (c, r): each piece's cell row
    // below it, top first, and which of the two it is.
    std::vector<std::pair<int, std::string>> Grow(int c, int r) {
        engine::GameObject* prefab = engine_.FindTemplate("Jungle Pole");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return {};
        auto& go = engine_.Instantiate(*prefab, Map::GetCenterPosition(c, r),
                                       engine::Quaternion::identity());
        engine_.Step();
        std::vector<std::pair<int, std::string>> out;
        for (const auto& p : go.GetComponent<GeneratePole>()->pieces)
            out.emplace_back(Map::GetRow(p.get()->transform().position().y), p.get()->name());
        return out;
    }
};

using Pieces = std::vector<std::pair<int, std::string>>;

TEST_F(Poles, APoleGrowsMiddlesDownToAFootOnTheFirstBlockAndNoFurther) {
    // Ground in rows 0 and 1 under columns 0 to 5; column 7 open to the bottom.
    Load(level_test::Draw({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "######.#..",
        "######.#..",
    }));
    EXPECT_EQ(Grow(2, 5), (Pieces{{4, "Pole Mid"}, {3, "Pole Mid"}, {2, "Pole Base"}}));
    EXPECT_EQ(Grow(3, 3), (Pieces{{2, "Pole Base"}})) << "one cell above the ground: a foot";
    EXPECT_EQ(Grow(4, 2), Pieces{}) << "straight on a block: nothing";
    EXPECT_EQ(Grow(6, 4), (Pieces{{3, "Pole Mid"}, {2, "Pole Mid"}, {1, "Pole Mid"}}))
        << "no block below: middles down to row 1";
}

TEST(PoleLevel, ThePalmGrovesPoleStandsOnItsGround) {
    engine::Engine e;
    level_test::SetUpLevelEngine(e);
    engine::Engine::Scope scope(e);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/46_palm_grove.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    e.Step();
    std::vector<GeneratePole*> poles = e.FindObjectsOfType<GeneratePole>();
    ASSERT_EQ(poles.size(), 1u);
    const auto& pieces = poles[0]->pieces;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces.back().get()->name(), "Pole Base");
    EXPECT_EQ(Map::GetRow(pieces.back().get()->transform().position().y), 3);
    EXPECT_NE(Map::GetBlock(54, 2), nullptr) << "the foot stands on the ground";
}

}  // namespace

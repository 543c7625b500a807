// The alien and the girder bridges and the girder piece under a bridge cell, in
// small levels drawn with the generated art (the pictures are what they choose):
// the alien bridge's slime runs on from cell to cell and goes with a fallen
// cell; a girder bridge's cells under its own deck are girders (no box, not
// solid for the map, only the girder piece drawn) and its deck picks its end
// pictures; a girder piece shows the damage once a side goes.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/bridge_kinds.hpp"
#include "terrain_fixture.hpp"

namespace {

class BridgeKinds : public ::testing::Test {
  protected:
    engine::Engine e;
    engine::Engine::Scope scope{e};
    std::shared_ptr<terrain_test::RecordingEffects> effects =
        std::make_shared<terrain_test::RecordingEffects>();

    BridgeKinds() {
        // A renderer, so that the blocks are drawn from the generated sheets.
        e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
        level_test::SetUpLevelEngine(e);
    }
    ~BridgeKinds() override { BlockEffects::Install(nullptr); }

    // The sketch with the cells of `kind` set where it shows `mark`.
    void Level(std::vector<std::string> rows, char mark, TerrainType kind) {
        std::vector<std::pair<int, int>> cells;
        const int h = static_cast<int>(rows.size());
        for (int i = 0; i < h; ++i)
            for (std::size_t c = 0; c < rows[static_cast<std::size_t>(i)].size(); ++c)
                if (rows[static_cast<std::size_t>(i)][c] == mark) {
                    cells.emplace_back(static_cast<int>(c), h - 1 - i);
                    rows[static_cast<std::size_t>(i)][c] = '.';
                }
        auto record = level_test::Draw(rows);
        for (auto [c, r] : cells) (*record->foregroundBlocks)(c, r) = kind;
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
        BlockEffects::Install(effects);
        e.Step();
        e.Step();
    }
    template <class B>
    static B* At(int c, int r) {
        return dynamic_cast<B*>(Map::GetBlock(c, r));
    }
    static engine::Vector2 Cell(engine::SpriteSM* s) {
        return s ? s->lowerLeftPixel() : engine::Vector2{-1, -1};
    }
};

TEST_F(BridgeKinds, AlienSlimeStartsAtTheLeftEndRunsOnOverOddColumnsAndEndsAtTheRight) {
    Level(
        {
            "...........",
            "##aaaaaaa##",
            "##.......##",
            "TTTTTTTTTTT",
        },
        'a', TerrainType::AlienBridge);
    // Columns 2 .. 8: the first has earth on its left, the last on its right.
    std::vector<int> x;
    for (int c = 2; c <= 8; ++c) {
        auto* b = At<BridgeBlockAlien>(c, 2);
        ASSERT_NE(b, nullptr) << c;
        ASSERT_NE(b->hangingSprite.get(), nullptr) << c;
        EXPECT_EQ(Cell(b->hangingSprite.get()).y, 16.0f) << c;
        // The deck shows one of its six pictures.
        const float deck = Cell(b->sprite.get()).x;
        EXPECT_TRUE(deck >= 0 && deck <= 80 && static_cast<int>(deck) % 16 == 0) << deck;
        x.push_back(static_cast<int>(Cell(b->hangingSprite.get()).x));
    }
    // No bridge on the left: 0; the left one a bridge and the right not: 144.
    EXPECT_EQ(x.front(), 0);
    EXPECT_EQ(x.back(), 144);
    // An odd column runs on from its left neighbour's; an even one starts one
    // of the four runs at 32 m + 16.
    for (int c = 3; c <= 7; ++c) {
        const int here = x[static_cast<std::size_t>(c - 2)];
        if (c % 2 != 0)
            EXPECT_EQ(here, x[static_cast<std::size_t>(c - 3)] + 16) << c;
        else
            EXPECT_TRUE(here == 16 || here == 48 || here == 80 || here == 112) << c << " " << here;
    }
}

TEST_F(BridgeKinds, AFallenAlienCellHidesItsSlimeAndBurstsIntoAlienGrowthAndSlime) {
    Level(
        {
            "........",
            "##aaaa##",
            "##....##",
            "TTTTTTTT",
        },
        'a', TerrainType::AlienBridge);
    auto* b = At<BridgeBlockAlien>(3, 2);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->hangingSprite->enabled());
    b->Damage(DamageObject(20, DamageType::Bullet, 0, 0, 0, 0, nullptr));
    for (int i = 0; i < 30; ++i) e.Step();
    EXPECT_TRUE(b->destroyed);
    EXPECT_FALSE(b->hangingSprite->enabled());
    EXPECT_GE(effects->Count(BlockEffect::Kind::AlienParticles), 1);
    // Each cell that crumbled bursts in 16 green slime particles (the alien
    // block's burst adds its own); the shot cell, destroyed, shows none.
    int fallen = 0;
    for (int c = 2; c <= 5; ++c) fallen += At<BridgeBlockAlien>(c, 2)->destroyed;
    EXPECT_GE(fallen, 3) << "the shot cell and its neighbours at 0.8";
    int bursts = 0;
    for (const BlockEffect& shown : effects->shown)
        bursts += shown.kind == BlockEffect::Kind::SlimeParticles && shown.count == 16 &&
                  shown.bloodColor == BloodColor::Green;
    EXPECT_EQ(bursts, fallen - 1);
    EXPECT_EQ(effects->Count(BlockEffect::Kind::WoodParticles), 0) << "growth, not planks";
}

TEST_F(BridgeKinds, CellsUnderTheDeckAreGirdersWithoutABoxAndTheDeckPicksItsEnds) {
    Level(
        {
            "..........",
            "#gggggggg#",
            "#gggggggg#",
            "#........#",
            "TTTTTTTTTT",
        },
        'g', TerrainType::Bridge2);
    for (int c = 1; c <= 8; ++c) {
        SCOPED_TRACE(c);
        auto* girder = At<BridgeWithGirders>(c, 2);
        auto* deck = At<BridgeWithGirders>(c, 3);
        ASSERT_NE(girder, nullptr);
        ASSERT_NE(deck, nullptr);
        // Under its own kind: a girder. No box, drawn by its girder piece only,
        // and the map does not count it as standing ground.
        EXPECT_TRUE(girder->underneathPiece);
        EXPECT_FALSE(girder->NotBroken());
        EXPECT_FALSE(girder->sprite->enabled());
        ASSERT_NE(girder->GetComponent<engine::Collider>(), nullptr);
        EXPECT_FALSE(girder->GetComponent<engine::Collider>()->enabled());
        auto* under = girder->GetComponentInChildren<BridgeUnderPiece>(true);
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(under->gameObject().activeInHierarchy());
        // The deck under open sky: a box, its own picture, no girder piece.
        EXPECT_FALSE(deck->underneathPiece);
        EXPECT_TRUE(deck->NotBroken());
        EXPECT_TRUE(deck->GetComponent<engine::Collider>()->enabled());
        auto* deckUnder = deck->GetComponentInChildren<BridgeUnderPiece>(true);
        ASSERT_NE(deckUnder, nullptr);
        EXPECT_FALSE(deckUnder->gameObject().activeInHierarchy());
    }
    // The deck's picture: a neighbour on each side (earth at the ends), so the
    // middle row, moved 16 right on an even column.
    EXPECT_EQ(Cell(At<BridgeWithGirders>(3, 3)->sprite.get()).x, 0.0f);
    EXPECT_EQ(Cell(At<BridgeWithGirders>(4, 3)->sprite.get()).x, 16.0f);
    EXPECT_EQ(Cell(At<BridgeWithGirders>(4, 3)->sprite.get()).y, 16.0f);
    // Railings: over open sky, a post only where the next cell is not deck.
    auto shown = [](const engine::Ref<engine::GameObject>& g) {
        return g && g->activeInHierarchy();
    };
    EXPECT_TRUE(shown(At<BridgeWithGirders>(1, 3)->railingOnTheLeftHandSide));
    EXPECT_FALSE(shown(At<BridgeWithGirders>(1, 3)->railingOnTheRightHandSide));
    EXPECT_TRUE(shown(At<BridgeWithGirders>(8, 3)->railingOnTheRightHandSide));
    EXPECT_FALSE(shown(At<BridgeWithGirders>(5, 3)->railingOnTheLeftHandSide));
}

TEST_F(BridgeKinds, ADeckEndWithNothingBesideItShowsItsEndPicture) {
    Level(
        {
            "........",
            "..ggg...",
            "..#.#...",
            "TTTTTTTT",
        },
        'g', TerrainType::Bridge2);
    // Nothing on the left of column 2: down 32; nothing on the right of 4: down
    // 48; both even columns, so also 16 right.
    EXPECT_EQ(Cell(At<BridgeWithGirders>(2, 2)->sprite.get()), (engine::Vector2{16, 48}));
    EXPECT_EQ(Cell(At<BridgeWithGirders>(4, 2)->sprite.get()), (engine::Vector2{16, 64}));
    EXPECT_EQ(Cell(At<BridgeWithGirders>(3, 2)->sprite.get()), (engine::Vector2{0, 16}));
}

TEST_F(BridgeKinds, AGirderPieceShowsItsBrokenSideOnceAndGoesWithItsCell) {
    Level(
        {
            "...........",
            "##gggggg###",
            "##gggggg###",
            "##......###",
            "TTTTTTTTTTT",
        },
        'g', TerrainType::Bridge2);
    auto* girder = At<BridgeWithGirders>(4, 2);
    ASSERT_NE(girder, nullptr);
    auto* under = girder->GetComponentInChildren<BridgeUnderPiece>(true);
    ASSERT_NE(under, nullptr);
    const engine::Vector2 whole = Cell(under->sprite.get());
    // A whole girder: the first row, one of the six columns.
    EXPECT_EQ(whole.y, 16.0f);
    EXPECT_TRUE(whole.x >= 0 && whole.x <= 80);
    // Its left neighbour goes: the picture moves down 32, once.
    At<BridgeWithGirders>(3, 2)->health = 0;
    Map::State().blocks->operator()(3, 2) = nullptr;
    e.Step();
    e.Step();
    EXPECT_TRUE(under->damaged);
    EXPECT_EQ(Cell(under->sprite.get()), (engine::Vector2{whole.x, whole.y + 32}));
    Map::State().blocks->operator()(5, 2) = nullptr;
    e.Step();
    EXPECT_EQ(Cell(under->sprite.get()), (engine::Vector2{whole.x, whole.y + 32})) << "shown once";
    engine::Ref<BridgeUnderPiece> watched = under;
    girder->destroyed = true;
    e.Step();
    e.Step();
    EXPECT_FALSE(watched) << "it goes with its cell";
}

}  // namespace

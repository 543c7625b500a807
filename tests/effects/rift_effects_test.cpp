// "The rift" loaded as the game loads it: its blood waterfall pours down to the
// ground, its two fires stand on the ground, its embers drift and its
// tombstone stands; blood flying into the tombstone paints white marks on it.

#include <gtest/gtest.h>

#include <filesystem>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "effects/effects_controller.hpp"
#include "effects/small/blood_waterfall.hpp"
#include "effects/small/small_effects.hpp"
#include "effects/small/tombstone_colour.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/resources/asset_system.hpp"
#include "map/level_file.hpp"
#include "test_support.hpp"

namespace {

void LoadTheRift(engine::Engine& e) {
    RunSeeds::Fix(59);
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    e.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
        KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    level_test::SetUpLevelEngine(e);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/07_the_rift.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(10);
}

TEST(RiftEffects, TheRiftHasItsWaterfallFiresEmbersAndTombstone) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadTheRift(e);

    auto* fall = e.FindObjectOfType<BloodWaterfallSource>();
    ASSERT_NE(fall, nullptr);
    // From the ledge's underside (the source at row 9, y 144) down to the
    // ground's top: pieces at 104, 88, 72, 56 and 40.
    ASSERT_EQ(fall->waterFallPieces.size(), 5u);
    EXPECT_FLOAT_EQ(fall->waterFallPieces.front()->transform().position().y, 104.0f);
    EXPECT_FLOAT_EQ(fall->waterFallPieces.back()->transform().position().y, 40.0f);
    const auto fires = e.FindObjectsOfType<FireSpawner>();
    ASSERT_EQ(fires.size(), 2u);
    for (FireSpawner* f : fires) EXPECT_FLOAT_EQ(f->transform().position().y, 40.0f);
    EXPECT_EQ(e.FindObjectsOfType<EmberSpawner>().size(), 1u);
    EXPECT_NE(e.Find("Tombstone"), nullptr);
}

// Mask pixels painted (alpha 255), as (x, y) from the lower-left pixel.
std::vector<std::pair<int, int>> Painted(const TombstoneColour& t) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < t.maskHeight; ++y)
        for (int x = 0; x < t.maskWidth; ++x)
            if (t.MaskAt(x, y) == 255) out.emplace_back(x, y);
    return out;
}

TEST(RiftEffects, BloodFlyingIntoTheTombstonePaintsItOnceACallback) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadTheRift(e);
    auto* stone = e.FindObjectOfType<TombstoneColour>();
    ASSERT_NE(stone, nullptr);
    ASSERT_EQ(stone->maskWidth, 16);
    ASSERT_EQ(stone->maskHeight, 16);
    EXPECT_TRUE(Painted(*stone).empty()) << "the stone starts clean";
    EffectsController* fx = EffectsController::instance();
    ASSERT_NE(fx, nullptr);
    engine::ParticleEmitter* blood = fx->RedBloodParticlesSmall.get();
    ASSERT_NE(blood, nullptr);
    // The tombstone stands at column 10, row 3: its picture spans x 152..168,
    // y 40..56. Two drops reach it; one flies past.
    const int appliesBefore = stone->applies;
    blood->ClearParticles();
    blood->Emit({160.0f, 48.0f, 0.0f}, {}, 1.0f, 5.0f, engine::Color::white());
    blood->Emit({156.0f, 52.0f, 0.0f}, {}, 1.0f, 5.0f, engine::Color::white());
    blood->Emit({140.0f, 48.0f, 0.0f}, {}, 1.0f, 5.0f, engine::Color::white());
    e.StepFrames(1);
    EXPECT_FALSE(Painted(*stone).empty());
    EXPECT_EQ(stone->applies, appliesBefore + 1) << "the mask goes up once for both drops";
    EXPECT_EQ(blood->particleCount(), 1) << "the drops end on the stone; the third flies on";
    e.StepFrames(1);
    EXPECT_EQ(stone->applies, appliesBefore + 1) << "nothing new reached it";
}

TEST(RiftEffects, TheTombstonesMarksAreADabARunDownOrADotAndStopAtTheEdges) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadTheRift(e);
    auto* stone = e.FindObjectOfType<TombstoneColour>();
    ASSERT_NE(stone, nullptr);
    using Pixels = std::vector<std::pair<int, int>>;
    const struct {
        float px, py, u;
        Pixels painted;
    } cases[] = {
        // Over 0.3: the 3 by 3 dab from (floor(x - 1), floor(y - 1)).
        {5.5f,
         6.5f,
         0.9f,
         {{4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}, {4, 7}, {5, 7}, {6, 7}}},
        {5.5f,
         6.5f,
         0.31f,
         {{4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}, {4, 7}, {5, 7}, {6, 7}}},
        // Over 0.2 up to 0.3: a run nine high from (floor(x - 1), floor(y - 8)).
        {5.5f,
         12.2f,
         0.3f,
         {{4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {4, 9}, {4, 10}, {4, 11}, {4, 12}}},
        // Otherwise the single pixel under the hit.
        {5.5f, 12.2f, 0.2f, {{5, 12}}},
        // Cut at the mask's edges: a dab at the lower-left corner, a run from
        // near the bottom, a dab at the upper-right corner.
        {0.2f, 0.2f, 0.5f, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {3.5f, 2.5f, 0.25f, {{2, 0}, {2, 1}, {2, 2}}},
        {15.5f, 15.5f, 0.5f, {{14, 14}, {15, 14}, {14, 15}, {15, 15}}},
    };
    for (const auto& c : cases) {
        std::fill(stone->paintMask.begin(), stone->paintMask.end(), 0);
        stone->Paint({c.px, c.py}, c.u);
        EXPECT_EQ(Painted(*stone), c.painted) << "at (" << c.px << ", " << c.py << "), u " << c.u;
    }
    // A probe that meets no stone paints nothing.
    engine::Vector2 pixel;
    EXPECT_FALSE(stone->Probe(151.0f, 48.0f, pixel));
    ASSERT_TRUE(stone->Probe(160.0f, 48.0f, pixel));
    EXPECT_FLOAT_EQ(pixel.x, 8.0f);
    EXPECT_FLOAT_EQ(pixel.y, 8.0f);
}

}  // namespace

// Two stones of the rift's kind: each draws its own paint, and once one has
// gone the other draws on with its own. They shared their template's
// material: every stone showed the last one's paint, and drew it on after the
// stone that made it had gone and released it.
TEST(RiftEffects, EveryTombstoneDrawsItsOwnPaintAndNoneAGoneStonesPaint) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    LoadTheRift(e);
    engine::GameObject* first = e.Find("Tombstone");
    ASSERT_NE(first, nullptr);
    engine::Instantiate(*first, first->transform().position() + engine::Vector3{64, 0, 0},
                        first->transform().rotation());
    e.StepFrames(2);
    const auto stones = e.FindObjectsOfType<TombstoneColour>();
    ASSERT_EQ(stones.size(), 2u);
    engine::Texture* drawn[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* paint =
            stones[static_cast<std::size_t>(i)]->gameObject().GetComponent<engine::SpriteSM>();
        ASSERT_NE(paint, nullptr);
        drawn[i] = paint->material().mainTexture();
        ASSERT_NE(drawn[i], nullptr) << "stone " << i << " draws its paint";
    }
    EXPECT_NE(drawn[0], drawn[1]) << "each stone draws its own paint";
    engine::SpriteSM* stays = stones[1]->gameObject().GetComponent<engine::SpriteSM>();
    engine::Destroy(stones[0]->gameObject());
    e.StepFrames(2);
    EXPECT_EQ(stays->material().mainTexture(), drawn[1]);
}

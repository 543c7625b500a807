// The dust storm drawn by the GL backend: once its storm rages, the view is
// walked on to the right as the heroes would walk it, and a rock the storm
// throws in from just beyond the view's right edge comes into sight, blown
// downwind. The frame is written to test-output/dust_storm.png.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "feedback/camera_feedback.hpp"
#include "gl_level_engine.hpp"
#include "map/level_file.hpp"
#include "map/level_scene.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "objects/sandstorm_boulder_spawner.hpp"
#include "terrain/boulder_block.hpp"
#include "triggers/trigger_factory.hpp"
#include "wind/sandstorm.hpp"

namespace {

constexpr int kWidth = 480, kHeight = 270;

}  // namespace

TEST(DustStormScreenshot, AThrownRockBlowsIntoTheViewDuringTheStorm) {
    if (!engine::DisplayAvailable()) GTEST_SKIP() << "no display";
    engine::Engine e;
    auto& renderer = gl_test::HiddenGlWindow(e, kWidth, kHeight);
    gl_test::LevelServices(e);
    engine::Engine::Scope scope(e);
    const std::string path = KAVOX_SOURCE_DIR "/content/levels/47_the_dust_storm.bytes";
    const std::shared_ptr<MapData> record = LevelFile::Read(path);
    LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(30);
    for (const auto& t : record->TriggerList())
        if (t->name == "dust storm") TriggerFactory::CreateAction(t->actions->front())->Start();
    for (int f = 0; f < 240 && !Sandstorm::IsRagingNow(); ++f) e.StepFrames(1);
    ASSERT_TRUE(Sandstorm::IsRagingNow());
    // The view walks on at a hero's pace until a thrown rock shows in it.
    const float y = 16.0f * 3;
    bool seen = false;
    for (int f = 0; f < 60 * 12 && !seen; ++f) {
        CameraFeedback::Get().ForcePosition({240.0f + 2.0f * static_cast<float>(f), y, 0.0f});
        e.StepFrames(1);
        for (BoulderBlock* b : e.FindObjectsOfType<BoulderBlock>())
            if (b->disturbed &&
                b->gameObject().name().starts_with(sandstorm_boulder_spawner::kDebrisTemplate) &&
                CameraFeedback::Get().IsItSortOfVisible(b->x, b->y, -24.0f, -24.0f))
                seen = true;
    }
    ASSERT_TRUE(seen) << "a rock flew into the view";
    e.StepFrames(4);
    gl_test::Shoot(renderer, "dust_storm.png");
}

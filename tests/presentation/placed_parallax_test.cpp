// The backdrop layers a level places by hand, as they are shown: each is
// dressed in its theme's backdrop picture and follows the camera by its
// layer's fraction, so it stands at its placed spot whenever the camera is
// there; layers placed before the camera was there are bound when it comes.

#include <gtest/gtest.h>

#include <string>

#include "../map/level_fixture.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/parallax_feedback.hpp"
#include "map/level_file.hpp"
#include "presentation/backdrop/backdrop_dressing.hpp"
#include "presentation/backdrop/parallax_follow.hpp"
#include "presentation/backdrop/placed_parallax_layers.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/backdrop_doodads.hpp"

namespace {

using D = DoodadType;

struct LayerFixture : ::testing::Test {
    engine::Engine e;
    engine::Engine::Scope scope{e};
    engine::GameObject& camera = e.CreateObject("Camera");

    engine::GameObject& Layer(D kind, engine::Vector3 at) {
        engine::GameObject& go = e.CreateObject("Placed layer");
        go.transform().SetPosition(at);
        go.AddComponent<ParallaxLayer>().kind = kind;
        return go;
    }
};

TEST_F(LayerFixture, ALayerFollowsTheCameraByItsKindsFraction) {
    // Bound with the camera at x 300: a far piece placed at 100 (fraction
    // 0.85) stands at 270, a near one (0.6) at 220 and a cloud (0.92) at 284;
    // with the camera back at 100 each is back at 100, and at 500 the far one
    // stands at 440. Up and down they follow by 0.7 and the cloud by 0.9.
    camera.transform().SetPosition({300, 64, -10});
    // The far piece is placed before the backdrop is there.
    engine::GameObject& far = Layer(D::Parallax3, {100, 64, 5});
    auto& backdrop = e.CreateObject("Backdrop").AddComponent<PlacedParallaxLayers>();
    backdrop.Bind(camera.transform(), LevelTheme::Jungle);
    engine::GameObject& near = Layer(D::Parallax1, {100, 64, 5});
    engine::GameObject& cloud = Layer(D::Cloud, {100, 64, 5});
    ParallaxFeedback::Get().SetFollow(near);
    ParallaxFeedback::Get().SetFollow(cloud);
    ParallaxFeedback::Get().SetFollow(cloud);  // bound once
    EXPECT_EQ(backdrop.BoundCount(), 3);
    e.Step();
    EXPECT_FLOAT_EQ(far.transform().position().x, 270.0f);
    EXPECT_FLOAT_EQ(near.transform().position().x, 220.0f);
    EXPECT_FLOAT_EQ(cloud.transform().position().x, 284.0f);
    // A layer sits a little deeper the higher it is: 0.0003 of its height.
    EXPECT_FLOAT_EQ(far.transform().position().z, 5.0f + 0.0003f * 64.0f);
    camera.transform().SetPosition({100, 64, -10});
    e.Step();
    for (engine::GameObject* go : {&far, &near, &cloud})
        EXPECT_FLOAT_EQ(go->transform().position().x, 100.0f) << go->name();
    camera.transform().SetPosition({500, 164, -10});
    e.Step();
    EXPECT_FLOAT_EQ(far.transform().position().x, 440.0f);
    EXPECT_FLOAT_EQ(far.transform().position().y, 64.0f + 0.7f * 100.0f);
    EXPECT_FLOAT_EQ(cloud.transform().position().y, 64.0f + 0.9f * 100.0f);
    // Once the backdrop goes, a layer placed later stays where it was put.
    e.DestroyImmediate(backdrop.gameObject());
    engine::GameObject& late = Layer(D::Parallax2, {100, 64, 5});
    ParallaxFeedback::Get().SetFollow(late);
    e.Step();
    EXPECT_EQ(late.GetComponent<ParallaxFollow>(), nullptr);
    EXPECT_FLOAT_EQ(late.transform().position().x, 100.0f);
}

TEST_F(LayerFixture, EveryKindTakesTheFractionOfItsDepth) {
    // Far, middle and near (a cave's the same), the clouds, and the
    // decorations at the near depth; a theme without a middle set gives its
    // middle layers the far one's.
    const struct {
        LevelTheme theme;
        D kind;
        float xm, ym;
    } cases[] = {
        {LevelTheme::Forest, D::Parallax3, 0.85f, 0.7f},
        {LevelTheme::Forest, D::Parallax2, 0.75f, 0.7f},
        {LevelTheme::Forest, D::Parallax1, 0.6f, 0.7f},
        {LevelTheme::Forest, D::CaveParallax3, 0.85f, 0.7f},
        {LevelTheme::Forest, D::CaveParallax2, 0.75f, 0.7f},
        {LevelTheme::Forest, D::CaveParallax1, 0.6f, 0.7f},
        {LevelTheme::Forest, D::Cloud, 0.92f, 0.9f},
        {LevelTheme::Forest, D::ParallaxDecoration, 0.6f, 0.7f},
        {LevelTheme::Jungle, D::Parallax2, 0.85f, 0.7f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        const engine::Vector2 f = backdrop_dressing::FollowFactorsOf(k.theme, k.kind);
        EXPECT_FLOAT_EQ(f.x, k.xm);
        EXPECT_FLOAT_EQ(f.y, k.ym);
    }
}

// A shipped level as the game loads it: every layer its record places is
// dressed in a picture and follows the level's camera.
TEST(PlacedParallaxLevel, TheFirstLevelsLayersAreDrawnAndFollowTheCamera) {
    engine::Engine e;
    engine::Engine::Scope scope{e};
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    level_test::SetUpLevelEngine(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/01_first_steps.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.Step();
    // No drift from here on: the layers move with the camera alone.
    ParallaxController::ResetParallaxGlobalValues(0.0f);
    e.StepFrames(240);
    SortOfFollow* cam = SortOfFollow::GetInstance();
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 at = cam->transform().position();
    int layers = 0;
    for (const auto& d : Map::GetMapData()->DoodadList()) {
        if (!backdrop_doodads::FollowsTheCamera(d->type)) continue;
        SCOPED_TRACE(static_cast<int>(d->type));
        ++layers;
        ASSERT_TRUE(d->entity);
        EXPECT_NE(d->entity->GetComponent<engine::SpriteSM>(), nullptr);
        auto* follow = d->entity->GetComponent<ParallaxFollow>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->followTransform.get(), &cam->transform());
        // It stands off its cell by its fraction of the camera's distance.
        const float placedX = 16.0f * static_cast<float>(d->position->collumn);
        const float f = backdrop_dressing::FollowFactorsOf(Map::GetMapData()->theme, d->type).x;
        EXPECT_NEAR(d->entity->transform().position().x, placedX + f * (at.x - placedX), 0.5f);
    }
    EXPECT_EQ(layers, 5);  // far, middle, near and two clouds
}

}  // namespace

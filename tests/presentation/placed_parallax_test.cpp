// The backdrop layers a level places by hand, as they are shown: each is
// dressed in its theme's backdrop picture and follows the camera by its
// layer's fraction, so it stands at its placed spot whenever the camera is
// there; layers placed before the camera was there are bound when it comes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/parallax_feedback.hpp"
#include "map/level_file.hpp"
#include "presentation/backdrop/backdrop_dressing.hpp"
#include "presentation/backdrop/background_chain.hpp"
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

TEST_F(LayerFixture, TheThemesSkyGoesWithTheCameraAndItsCloudsFollowByTheirFraction) {
    // The sky placed at (0, 600, 16) stands wherever the camera is; a cloud
    // placed at x 100, y 64 follows by 0.75 across and 0.6 up. Under the
    // global drift the sky's own object drifts, its pictures hold still over
    // the camera, and a cloud drifts by the drift / 0.75.
    camera.transform().SetPosition({300, 64, -10});
    engine::GameObject& sky = e.CreateObject("Placed sky");
    sky.transform().SetPosition({0, 600, 16});
    sky.AddComponent<ParallaxLayer>().source = ParallaxLayer::Source::Sky;
    engine::GameObject& pictures = sky.CreateChild("Sky");
    pictures.AddComponent<SkyPictures>();
    engine::GameObject& cloud = Layer(D::Cloud, {100, 64, 16});
    cloud.GetComponent<ParallaxLayer>()->source = ParallaxLayer::Source::Cloud;
    auto& backdrop = e.CreateObject("Backdrop").AddComponent<PlacedParallaxLayers>();
    backdrop.Bind(camera.transform(), LevelTheme::Jungle);
    EXPECT_EQ(backdrop.PlacedSky(), &sky);
    e.Step();
    EXPECT_FLOAT_EQ(sky.transform().position().x, 300.0f);
    EXPECT_FLOAT_EQ(sky.transform().position().y, 64.0f);
    EXPECT_FLOAT_EQ(sky.transform().position().z, 16.0f + 0.0003f * 600.0f);
    EXPECT_FLOAT_EQ(cloud.transform().position().x, 250.0f);
    camera.transform().SetPosition({500, 164, -10});
    e.Step();
    EXPECT_FLOAT_EQ(sky.transform().position().x, 500.0f);
    EXPECT_FLOAT_EQ(sky.transform().position().y, 164.0f);
    EXPECT_FLOAT_EQ(cloud.transform().position().x, 400.0f);
    EXPECT_FLOAT_EQ(cloud.transform().position().y, 64.0f + 0.6f * 100.0f);
    // The drift, 60 units a second, for a while.
    e.CreateObject("Drift").AddComponent<ParallaxController>().setParallaxXSpeed = 60.0f;
    e.StepFrames(30);
    const float drift = ParallaxController::ParallaxXOffset();
    ASSERT_LT(drift, -10.0f);
    EXPECT_NEAR(sky.transform().position().x, 500.0f + drift, 0.01f);
    EXPECT_NEAR(pictures.transform().position().x, 500.0f, 0.01f);
    EXPECT_NEAR(pictures.transform().position().y, 164.0f, 0.01f);
    EXPECT_NEAR(cloud.transform().position().x, 400.0f + drift / 0.75f, 0.01f);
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
    EXPECT_EQ(layers, 7);  // far, middle, near, two clouds and two chain posts
}

// The first level's sky and clouds, as the game loads them: the sky's
// pictures hang under the theme's sky the map placed and stand over the
// camera, drift and all; each cloud over it wears a cloud's picture and
// follows the camera; the two chain posts pair and the lower or left one
// hangs the links, one every 20 units and a last one, unseen, at the other
// post.
TEST(PlacedParallaxLevel, TheFirstLevelsSkyStaysOverTheCameraAndItsChainHangsBetweenItsPosts) {
    engine::Engine e;
    engine::Engine::Scope scope{e};
    e.AddService(std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    level_test::SetUpLevelEngine(e);
    LevelSelectionController::LoadFromMapData(
        LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/01_first_steps.bytes"));
    e.LoadScene(LevelSceneLayout::kName);
    e.StepFrames(240);
    SortOfFollow* cam = SortOfFollow::GetInstance();
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 at = cam->transform().position();
    PlacedParallaxLayers* backdrop = e.FindObjectOfType<PlacedParallaxLayers>();
    ASSERT_NE(backdrop, nullptr);
    engine::GameObject* sky = backdrop->PlacedSky();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->transform().parent(), &e.FindObjectOfType<Map>()->transform());
    // The drift has carried the sky's object, not its pictures.
    ASSERT_LT(ParallaxController::ParallaxXOffset(), -1.0f);
    engine::Transform* pictures = sky->transform().Find("Sky");
    ASSERT_NE(pictures, nullptr);
    EXPECT_NE(pictures->GetComponent<engine::SpriteSM>(), nullptr);
    EXPECT_NE(pictures->Find("Sun"), nullptr);
    EXPECT_NEAR(pictures->position().x, at.x, 0.5f);
    EXPECT_NEAR(pictures->position().y, at.y, 0.5f);
    // No second sky under the camera.
    EXPECT_EQ(cam->transform().Find("Sky"), nullptr);
    int clouds = 0;
    for (ParallaxLayer* mark : e.FindObjectsOfType<ParallaxLayer>())
        if (!mark->gameObject().isTemplate() && mark->source == ParallaxLayer::Source::Cloud) {
            ++clouds;
            EXPECT_NE(mark->GetComponent<engine::SpriteSM>(), nullptr);
            auto* follow = mark->GetComponent<ParallaxFollow>();
            ASSERT_NE(follow, nullptr);
            EXPECT_EQ(follow->followTransform.get(), &cam->transform());
            EXPECT_FLOAT_EQ(follow->parallaxXM, backdrop_dressing::SkyCloudFactors().x);
        }
    EXPECT_EQ(clouds, 32);
    std::vector<BackgroundChain*> posts;
    std::vector<int> columns;
    for (const auto& d : Map::GetMapData()->DoodadList())
        if (d->type == D::ParallaxDecoration && d->entity)
            if (auto* chain = d->entity->GetComponent<BackgroundChain>()) {
                posts.push_back(chain);
                columns.push_back(d->position->collumn);
            }
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0]->otherEnd.get(), posts[1]);
    EXPECT_EQ(posts[1]->otherEnd.get(), posts[0]);
    // The two posts stand on one floor: the left one builds.
    const engine::Vector3 p0 = posts[0]->transform().position();
    const engine::Vector3 p1 = posts[1]->transform().position();
    ASSERT_NEAR(p0.y, p1.y, 0.01f);
    BackgroundChain* builder = p1.x < p0.x ? posts[1] : posts[0];
    BackgroundChain* other = builder == posts[0] ? posts[1] : posts[0];
    // Their columns' distance, at 0.4 of the camera's movement, between the
    // posts, their eyes as far.
    EXPECT_NEAR(std::abs(p1.x - p0.x), 0.4f * 16.0f * std::abs(columns[1] - columns[0]), 0.01f);
    const float m = (other->anchor->position() - builder->anchor->position()).magnitude();
    const std::size_t expected = static_cast<std::size_t>(std::ceil(m / 20.0f - 1.0f)) + 1;
    EXPECT_EQ(builder->links.size(), expected) << m;
    EXPECT_TRUE(other->links.empty());
}

}  // namespace

// Sprite quads as the recording backend sees them: cells, anchors, skew,
// mirroring, animation and the order things are drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "render_fixture.hpp"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

using SpriteTest = NullRenderFixture;

TEST_F(SpriteTest, CellSelectionGivesCellRectAndTextureCoordinates) {
    struct Case {
        Vector2 lowerLeft, size;
        Rect cell;  // top-left corner and size on the 128 x 64 sheet
    } cases[] = {
        {{0, 16}, {16, 16}, {0, 0, 16, 16}},     // first cell of the first row
        {{48, 32}, {16, 16}, {48, 16, 16, 16}},  // fourth column, second row
        {{96, 64}, {32, 32}, {96, 32, 32, 32}},  // a large cell in the corner
        {{8, 12}, {4, 6}, {8, 6, 4, 6}},         // an odd small cell
    };
    for (const auto& c : cases) {
        if (GameObject* old = engine.Find("Sprite")) engine.DestroyImmediate(*old);
        SpriteSM& s = MakeSprite();
        s.SetLowerLeftPixel(c.lowerLeft);
        s.SetPixelDimensions(c.size);
        engine.Step();
        ASSERT_EQ(backend.draws().size(), 1u);
        const RecordedDraw& d = backend.draws()[0];
        EXPECT_EQ(d.textureName, "sheet");
        EXPECT_EQ(d.cell, c.cell);
        const DrawList& list = renderer.drawList();
        const Vertex& lowerLeft = list.vertices[list.items[0].firstVertex];
        const Vertex& upperRight = list.vertices[list.items[0].firstVertex + 2];
        EXPECT_FLOAT_EQ(lowerLeft.u, c.lowerLeft.x / 128.0f);
        EXPECT_FLOAT_EQ(lowerLeft.v, c.lowerLeft.y / 64.0f);
        EXPECT_FLOAT_EQ(upperRight.u, (c.lowerLeft.x + c.size.x) / 128.0f);
        EXPECT_FLOAT_EQ(upperRight.v, (c.lowerLeft.y - c.size.y) / 64.0f);
    }
}

TEST_F(SpriteTest, AnchorsPlaceTheQuadAroundThePosition) {
    // A 20 x 10 quad at (100, 50): where its lower-left corner lands for each anchor.
    struct Case {
        SpriteAnchor anchor;
        Vector2 lowerLeft;
    } cases[] = {
        {SpriteAnchor::UpperLeft, {100, 40}},   {SpriteAnchor::UpperCenter, {90, 40}},
        {SpriteAnchor::UpperRight, {80, 40}},   {SpriteAnchor::MiddleLeft, {100, 45}},
        {SpriteAnchor::MiddleCenter, {90, 45}}, {SpriteAnchor::MiddleRight, {80, 45}},
        {SpriteAnchor::LowerLeft, {100, 50}},   {SpriteAnchor::LowerCenter, {90, 50}},
        {SpriteAnchor::LowerRight, {80, 50}},
    };
    SpriteSM& s = MakeSprite({100, 50, 0});
    s.SetSize(20, 10);
    for (const auto& c : cases) {
        s.SetAnchor(c.anchor);
        engine.Step();
        ASSERT_EQ(backend.draws().size(), 1u);
        const auto& k = backend.draws()[0].corners;
        ExpectNear(k[0], {c.lowerLeft.x, c.lowerLeft.y, 0}, "lower-left");
        ExpectNear(k[2], {c.lowerLeft.x + 20, c.lowerLeft.y + 10, 0}, "upper-right");
    }
    // The offset moves the quad in the object's space.
    s.SetAnchor(SpriteAnchor::LowerLeft);
    s.SetOffset({3, -2, 1});
    engine.Step();
    ExpectNear(backend.draws()[0].corners[0], {103, 48, 1}, "offset");
    // A skew lowers the left edge and raises the right one, both corners each.
    s.SetOffset({});
    s.SetSkewY(1.5f);
    engine.Step();
    const auto& k = backend.draws()[0].corners;
    ExpectNear(k[0], {100, 48.5f, 0}, "skewed lower-left");
    ExpectNear(k[1], {120, 51.5f, 0}, "skewed lower-right");
    ExpectNear(k[2], {120, 61.5f, 0}, "skewed upper-right");
    ExpectNear(k[3], {100, 58.5f, 0}, "skewed upper-left");
}

TEST_F(SpriteTest, NegativeScaleMirrorsQuadAndIsRecordedAsFlip) {
    struct Case {
        Vector3 scale;
        Vector3 lowerLeft, lowerRight;  // corners 0 and 1 in world space
        bool flipX, flipY;
    } cases[] = {
        {{1, 1, 1}, {102, 50, 0}, {118, 50, 0}, false, false},
        {{-1, 1, 1}, {98, 50, 0}, {82, 50, 0}, true, false},
        {{1, -1, 1}, {102, 50, 0}, {118, 50, 0}, false, true},
        {{-2, 1, 1}, {96, 50, 0}, {64, 50, 0}, true, false},
        {{1, 1, 1}, {102, 50, 0}, {118, 50, 0}, false, false},  // unmirrored again
    };
    SpriteSM& s = MakeSprite({100, 50, 0});
    s.SetAnchor(SpriteAnchor::LowerLeft);
    s.SetOffset({2, 0, 0});
    for (const auto& c : cases) {
        s.transform().SetLocalScale(c.scale);
        engine.Step();
        const RecordedDraw& d = backend.draws()[0];
        ExpectNear(d.corners[0], c.lowerLeft, "lower-left");
        if (c.scale.y > 0) ExpectNear(d.corners[1], c.lowerRight, "lower-right");
        EXPECT_EQ(d.flipX, c.flipX);
        EXPECT_EQ(d.flipY, c.flipY);
    }
    // A child under a mirrored parent is mirrored with it.
    s.transform().SetLocalScale({1, 1, 1});
    auto& parent = engine.CreateObject("Parent");
    parent.transform().SetLocalScale({-1, 1, 1});
    s.transform().SetParent(&parent.transform(), false);
    engine.Step();
    EXPECT_TRUE(backend.draws()[0].flipX);
    ExpectNear(backend.draws()[0].corners[0], {-102, 50, 0}, "mirrored child");
}

TEST_F(SpriteTest, AnimatorStepsTheCellAlongTheStrip) {
    // 60 frames a second; the animation shows 10 frames a second, so a cell lasts 6 frames.
    struct Case {
        bool loop;
        int framesStepped;
        float expectedX;  // lower-left x of the shown cell; the strip starts at x 32
        bool playing;
    } cases[] = {
        {true, 1, 32, true},   {true, 6, 48, true},
        {true, 18, 80, true},  {true, 24, 32, true},    // four cells, then it wraps to the first
        {false, 18, 80, true}, {false, 40, 80, false},  // held on the last cell
    };
    for (const auto& c : cases) {
        if (GameObject* old = engine.Find("Sprite")) engine.DestroyImmediate(*old);
        SpriteSM& s = MakeSprite();
        s.SetLowerLeftPixel(32, 48);
        auto& anim = s.gameObject().AddComponent<SpriteAnimator>();
        anim.frames = 4;
        anim.framesPerSecond = 10;
        anim.loop = c.loop;
        for (int i = 0; i < c.framesStepped; ++i) engine.Step(0.1f / 6.0f);
        ASSERT_EQ(backend.draws().size(), 1u);
        EXPECT_FLOAT_EQ(backend.draws()[0].cell.x, c.expectedX)
            << "loop " << c.loop << " after " << c.framesStepped << " frames";
        EXPECT_FLOAT_EQ(backend.draws()[0].cell.y, 32.0f);  // the row stays
        EXPECT_EQ(anim.isPlaying(), c.playing);
    }
}

TEST_F(SpriteTest, DrawOrderIsLayerThenOrderThenFartherFirstThenCreation) {
    // Made in this order; each is told apart in the record by its tint's red channel.
    struct Keys {
        int layer, order;
        float z;
    } keys[] = {
        {1, 0, 0},    // 0: a later sorting layer draws last
        {0, 0, 0},    // 1: equal keys with 4: made first, drawn first
        {0, 0, 5},    // 2: farther away: drawn before nearer ones of its layer and order
        {0, 2, 9},    // 3: a higher order draws after lower ones, whatever its z
        {0, 0, 0},    // 4
        {0, -1, -3},  // 5: a negative order draws first
    };
    for (int i = 0; i < 6; ++i) {
        SpriteSM& sp = MakeSprite({0, 0, keys[i].z});
        sp.SetSortingLayer(keys[i].layer);
        sp.SetSortingOrder(keys[i].order);
        sp.SetColor(Color(i / 10.0f, 0, 0, 1));
    }
    engine.Step();
    std::vector<int> drawn;
    for (const auto& d : backend.draws())
        drawn.push_back(static_cast<int>(d.tint.r * 10.0f + 0.5f));
    EXPECT_EQ(drawn, (std::vector<int>{5, 2, 1, 4, 3, 0}));
}

// The same order with a frame of few pairs of layer and order and with one of
// more than the sort ranks (40 pairs), negative layers and orders among them:
// each sprite drawn where the rule puts it, ties in creation order.
TEST_F(SpriteTest, DrawOrderHoldsForFewAndManyLayersAndOrders) {
    for (const int pairs : {5, 40}) {
        for (SpriteSM* old : engine.FindObjectsOfType<SpriteSM>())
            engine.DestroyImmediate(old->gameObject());
        struct Keys {
            int layer, order;
            float z;
            int made;
        };
        std::vector<Keys> keys;
        for (int i = 0; i < 60; ++i) {
            const int p = (i * 7) % pairs;
            keys.push_back({p % 3 - 1, p * 37 % 101 - 50, static_cast<float>(i % 4) - 1.5f, i});
            SpriteSM& sp = MakeSprite({0, 0, keys.back().z});
            sp.SetSortingLayer(keys.back().layer);
            sp.SetSortingOrder(keys.back().order);
            sp.SetColor(Color(static_cast<float>(i) / 255.0f, 0, 0, 1));
        }
        std::stable_sort(keys.begin(), keys.end(), [](const Keys& a, const Keys& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.z > b.z;
        });
        std::vector<int> expected, drawn;
        for (const Keys& k : keys) expected.push_back(k.made);
        engine.Step();
        for (const auto& d : backend.draws())
            drawn.push_back(static_cast<int>(d.tint.r * 255.0f + 0.5f));
        EXPECT_EQ(drawn, expected) << pairs << " pairs";
    }
}

// Renderers leave and rejoin the drawn set in any order; what is drawn is
// always exactly the enabled ones, in creation order.
TEST_F(SpriteTest, DisabledAndDestroyedRenderersLeaveTheDrawnSet) {
    std::vector<SpriteSM*> sprites;
    for (int i = 0; i < 5; ++i) {
        sprites.push_back(&MakeSprite({16.0f * i, 0, 0}));
        sprites.back()->SetColor(Color(i / 10.0f, 0, 0, 1));
    }
    auto drawn = [&] {
        engine.Step();
        std::vector<int> out;
        for (const auto& d : backend.draws())
            out.push_back(static_cast<int>(d.tint.r * 10.0f + 0.5f));
        return out;
    };
    sprites[1]->SetEnabled(false);
    engine.DestroyImmediate(sprites[0]->gameObject());
    sprites[4]->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<int>{2, 3}));
    sprites[1]->SetEnabled(true);
    sprites[2]->gameObject().SetActive(false);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 3}));
    sprites[4]->SetEnabled(true);
    sprites[2]->gameObject().SetActive(true);
    sprites[3]->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 4}));
}

TEST_F(SpriteTest, CamerasDrawByDepthAndShowOnlyTheirLayers) {
    auto& second = engine.CreateObject("Overlay");
    auto& overlay = second.AddComponent<Camera>();
    overlay.SetDepth(-1);  // drawn before the main camera
    overlay.SetCullingMask(1 << 5);
    overlay.SetRect({0.5f, 0, 0.5f, 1});
    SpriteSM& onFive = MakeSprite();
    onFive.gameObject().SetLayer(5);
    SpriteSM& onZero = MakeSprite();
    camera.SetCullingMask(1 << 0);
    engine.Step();
    ASSERT_EQ(backend.passes().size(), 2u);
    EXPECT_EQ(backend.passes()[0].camera, &overlay);
    EXPECT_EQ(backend.passes()[0].viewportX, 640);
    EXPECT_EQ(backend.passes()[0].viewportWidth, 640);
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].camera, &overlay);
    EXPECT_EQ(backend.draws()[1].camera, &camera);
    // Disabled sprites and cameras drop out.
    onZero.SetEnabled(false);
    overlay.SetEnabled(false);
    onFive.SetColor(Color::red());
    engine.Step();
    EXPECT_EQ(backend.passes().size(), 1u);
    EXPECT_TRUE(backend.draws().empty());
}

TEST_F(SpriteTest, OwnMaterialLeavesTheSharedOneAlone) {
    SpriteSM& a = MakeSprite();
    SpriteSM& b = MakeSprite();
    b.material().SetMainTextureOffset({0.5f, 0});
    b.material().SetColor("_TintColor", Color::red());
    EXPECT_EQ(a.sharedMaterial()->mainTextureOffset(), Vector2(0, 0));
    EXPECT_EQ(b.sharedMaterial()->GetColor("_TintColor"), Color::white());
    EXPECT_EQ(b.material().mainTexture(), &sheet);
    // A copy of an object gets its own copy of the material, not the original's.
    GameObject& copy = engine.Instantiate(b.gameObject());
    copy.GetComponent<SpriteSM>()->material().SetColor("_TintColor", Color::blue());
    EXPECT_EQ(b.material().GetColor("_TintColor"), Color::red());
    engine.Step();
    EXPECT_EQ(backend.draws().size(), 3u);
}

TEST_F(SpriteTest, CameraConvertsBetweenWorldScreenAndViewport) {
    engine.Step();
    camera.transform().SetPosition({100, 50, -10});
    struct Case {
        Rect viewport;
        Vector3 world, screen;
    } cases[] = {
        {{0, 0, 1, 1}, {100, 50, 0}, {640, 360, 10}},    // the centre
        {{0, 0, 1, 1}, {-540, -310, 0}, {0, 0, 10}},     // the lower-left corner
        {{0, 0, 1, 1}, {740, 410, 5}, {1280, 720, 15}},  // the upper-right corner
        // Right half of the screen: 640 x 720 pixels showing 360 units up and down.
        {{0.5f, 0, 0.5f, 1}, {100, 50, 0}, {960, 360, 10}},
        {{0.5f, 0, 0.5f, 1}, {-220, 50, 0}, {640, 360, 10}},
    };
    for (const auto& c : cases) {
        camera.SetRect(c.viewport);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, "world to screen");
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, "screen to world");
        Vector3 v = camera.WorldToViewportPoint(c.world);
        ExpectNear(camera.ViewportToWorldPoint(v), c.world, "viewport round trip");
        ExpectNear(camera.ScreenToViewportPoint(c.screen), v, "screen to viewport");
    }
    EXPECT_FLOAT_EQ(camera.aspect(), 640.0f / 720.0f);
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    EXPECT_EQ(Camera::main(), &camera);
}

// The main camera's view corners are asked for by every unit each frame and
// kept between questions: whatever they are worked out from changes them at
// once, within the frame. Each step's corners are the camera's place less and
// plus its half width (half height times aspect) and half height.
TEST_F(SpriteTest, TheMainViewsCornersFollowEverythingTheyAreWorkedOutFrom) {
    engine.Step();
    auto& rig = engine.CreateObject("Rig");
    camera.transform().SetParent(&rig.transform());
    RenderTarget& target = renderer.CreateRenderTarget(100, 50, "target");
    auto& other = engine.CreateObject("Camera");
    other.SetTag("MainCamera");
    other.transform().SetPosition({1000, 0, -10});
    Camera& second = other.AddComponent<Camera>();
    second.SetOrthographicSize(10);
    second.SetAspect(1);
    second.SetEnabled(false);
    struct Case {
        const char* change;
        std::function<void()> make;
        Vector2 low, high;
    } cases[] = {
        {"as made: 360 up and down, 1280 by 720", [] {}, {-640, -360}, {640, 360}},
        {"moved",
         [&] {
             camera.transform().SetPosition({100, 50, -10});
         },
         {-540, -310},
         {740, 410}},
        {"moved with its parent",
         [&] {
             rig.transform().SetPosition({-100, 0, 0});
         },
         {-640, -310},
         {640, 410}},
        {"zoomed in", [&] { camera.SetOrthographicSize(180); }, {-320, -130}, {320, 230}},
        {"given an aspect", [&] { camera.SetAspect(2); }, {-360, -130}, {360, 230}},
        {"back to the screen's aspect on half of it (640 by 720)",
         [&] {
             camera.ResetAspect();
             camera.SetRect({0.5f, 0, 0.5f, 1});
         },
         {-160, -130},
         {160, 230}},
        {"drawing to half of a 100 by 50 target (50 by 50)",
         [&] { camera.SetTargetTexture(&target); },
         {-180, -130},
         {180, 230}},
        {"back on a screen of 1280 by 360 (640 by 360)",
         [&] {
             camera.SetTargetTexture(nullptr);
             backend.SetScreenSize(1280, 360);
             engine.Step();
         },
         {-320, -130},
         {320, 230}},
        {"another camera is the main one",
         [&] {
             camera.SetEnabled(false);
             second.SetEnabled(true);
         },
         {990, -10},
         {1010, 10}},
        {"the first again, where it was",
         [&] { camera.SetEnabled(true); },
         {-320, -130},
         {320, 230}},
    };
    for (const auto& c : cases) {
        c.make();
        Vector2 low, high;
        ASSERT_TRUE(Camera::MainViewWorldCorners(low, high)) << c.change;
        EXPECT_EQ(low, c.low) << c.change;
        EXPECT_EQ(high, c.high) << c.change;
        // As the camera itself says.
        Vector2 ownLow, ownHigh;
        Camera::main()->ViewWorldCorners(ownLow, ownHigh);
        EXPECT_EQ(low, ownLow) << c.change;
        EXPECT_EQ(high, ownHigh) << c.change;
    }
    // Without a main camera the outputs are left as they are.
    camera.gameObject().SetTag("Untagged");
    second.gameObject().SetTag("Untagged");
    engine.Step();
    Vector2 low{7, 8}, high{9, 10};
    EXPECT_FALSE(Camera::MainViewWorldCorners(low, high));
    EXPECT_EQ(low, Vector2(7, 8));
    EXPECT_EQ(high, Vector2(9, 10));
}

// The main camera is the earliest made of the cameras tagged "MainCamera".
TEST_F(SpriteTest, TheMainCameraIsTheFirstMadeOfThoseTaggedSo) {
    auto make = [&](const char* tag) -> Camera& {
        auto& go = engine.CreateObject("Camera");
        go.SetTag(tag);
        return go.AddComponent<Camera>();
    };
    Camera& untagged = make("Untagged");
    Camera& later = make("MainCamera");
    make("MainCamera2");
    EXPECT_EQ(Camera::main(), &camera);
    camera.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), &later);
    later.gameObject().SetTag("Player");
    EXPECT_EQ(Camera::main(), nullptr);

    // Within one frame, as cameras come and go.
    camera.gameObject().SetTag("MainCamera");
    later.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &later) << "the first made is disabled";
    camera.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &camera);
    camera.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &later) << "the first made is inactive";
    camera.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &later);
    // A camera made before it given the tag: the answer from the next frame
    // on, or at once when a camera comes or goes.
    untagged.gameObject().SetTag("MainCamera");
    engine.Step();
    EXPECT_EQ(Camera::main(), &untagged);
    untagged.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), &later);
    untagged.gameObject().SetTag("MainCamera");
    make("Untagged");
    EXPECT_EQ(Camera::main(), &untagged) << "a camera came";
    DestroyImmediate(untagged.gameObject());
    EXPECT_EQ(Camera::main(), &later) << "the first made is gone";
}

TEST_F(SpriteTest, LinesAndMeshesAreDrawnWithTheirOwnGeometry) {
    auto& go = engine.CreateObject("Line");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    line.startWidth = 2;
    line.endWidth = 4;
    Mesh m = line.BuildMesh();
    ASSERT_EQ(m.vertices.size(), 6u);
    EXPECT_EQ(m.triangles.size(), 12u);
    EXPECT_NEAR(m.vertices[0].y, 1.0f, 1e-5f);  // half the start width above the first point
    EXPECT_NEAR(m.vertices[4].x, 8.0f, 1e-5f);  // half the end width to each side of the last point
    EXPECT_NEAR(m.vertices[5].x, 12.0f, 1e-5f);
    EXPECT_THROW(line.SetPosition(3, {}), std::out_of_range);

    auto& meshGo = engine.CreateObject("Mesh");
    meshGo.transform().SetPosition({5, 5, 0});
    auto& mr = meshGo.AddComponent<MeshRenderer>();
    mr.mesh = std::make_shared<Mesh>();
    mr.mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mr.mesh->triangles = {0, 1, 2};
    engine.Step();
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].vertexCount, 6u);
    EXPECT_EQ(backend.draws()[1].vertexCount, 3u);
    EXPECT_EQ(renderer.drawList().vertices[6].x, 5.0f);  // the mesh moved with its object
    mr.mesh->triangles = {0, 1, 7};
    ConsoleCapture capture(engine.console());
    EXPECT_THROW(mr.mesh->Validate(), std::out_of_range);
}

// Each vertex of a mesh lands, to the bit, where its object's transforms put
// the point: under parents that only move it, under turned and scaled ones, and
// under a chain of parents deeper than any kept at once.
TEST_F(SpriteTest, AMeshsVerticesLandWhereItsTransformsPutThePoints) {
    struct Case {
        const char* what;
        int depth;
        bool turned;
    } cases[] = {{"moved only", 3, false},
                 {"turned and scaled", 3, true},
                 {"deep", 40, false},
                 {"deep and turned", 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = nullptr;
        for (int d = 0; d < c.depth; ++d) {
            auto& go = engine.CreateObject("Link");
            if (parent) go.transform().SetParent(&parent->transform(), false);
            go.transform().SetLocalPosition({0.3f + d, -0.7f * d, 0.1f});
            if (c.turned && d == c.depth / 2) {
                go.transform().SetLocalEulerAngles({0, 0, 33});
                go.transform().SetLocalScale({-1.5f, 0.75f, 1});
            }
            parent = &go;
        }
        auto& meshGo = engine.CreateObject("Mesh");
        meshGo.transform().SetParent(&parent->transform(), false);
        meshGo.transform().SetLocalPosition({1.1f, 2.3f, -0.4f});
        auto& mr = meshGo.AddComponent<MeshRenderer>();
        mr.mesh = std::make_shared<Mesh>();
        mr.mesh->vertices = {{0.1f, 0.2f, 0}, {7.7f, -3.1f, 0.5f}, {-2.9f, 5.3f, 1}};
        mr.mesh->triangles = {0, 1, 2};
        engine.Step();
        const auto& items = renderer.drawList().items;
        ASSERT_EQ(items.size(), 1u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Vertex& v = renderer.drawList().vertices[items[0].firstVertex + i];
            const Vector3 want = meshGo.transform().TransformPoint(mr.mesh->vertices[i]);
            EXPECT_EQ(v.x, want.x) << i;
            EXPECT_EQ(v.y, want.y) << i;
            EXPECT_EQ(v.z, want.z) << i;
        }
        EXPECT_EQ(items[0].z, meshGo.transform().position().z);
        GameObject* root = &meshGo;
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        engine.DestroyImmediate(*root);
    }
}

// A mesh whose triangles name a vertex it lacks stops the frame with the
// mesh's error and leaves nothing of itself in the list: the meshes drawn
// before it keep their vertices and indices, and none are added after them.
TEST_F(SpriteTest, AMeshNamingAMissingVertexAddsNothingToTheList) {
    auto mesh = [&](const char* name, std::vector<int> triangles) -> MeshRenderer& {
        auto& mr = engine.CreateObject(name).AddComponent<MeshRenderer>();
        mr.mesh = std::make_shared<Mesh>();
        mr.mesh->vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
        mr.mesh->triangles = std::move(triangles);
        return mr;
    };
    mesh("good", {0, 1, 2});
    auto& bad = mesh("bad", {0, 1, 2});
    engine.Step();
    ASSERT_EQ(renderer.drawList().items.size(), 2u);
    const struct {
        const char* what;
        std::vector<int> triangles;
        const char* error;
    } cases[] = {{"past the end", {0, 1, 2, 2, 1, 3}, "Mesh triangle names vertex 3 of 3"},
                 {"negative", {0, -1, 2}, "Mesh triangle names vertex -1 of 3"},
                 {"not in threes", {0, 1}, "Mesh triangles must come in threes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bad.mesh->triangles = c.triangles;
        DrawList list;
        MeshRenderer* good = engine.Find("good")->GetComponent<MeshRenderer>();
        good->Collect(list);
        try {
            bad.Collect(list);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.vertices.size(), 3u);
        EXPECT_EQ(list.indices.size(), 3u);
    }
}

// The camera shows x -640..640 and y -360..360. Sprites outside are not
// collected; whatever brings one into view (its move, its parent's, a larger
// quad, the camera's move) has it drawn in that frame.
TEST_F(SpriteTest, OnlySpritesTheCameraSeesAreCollected) {
    auto drawnNames = [&] {
        engine.Step();
        std::vector<std::string> out;
        for (const auto& item : renderer.drawList().items)
            for (const char* name : {"far", "child", "edge"})
                if (GameObject* go = engine.Find(name);
                    go && item.creationOrder >> 8 == go->creationOrder())
                    out.push_back(name);
        std::sort(out.begin(), out.end());
        return out;
    };
    SpriteSM& far = MakeSprite({2000, 0, 0}, "far");
    auto& parent = engine.CreateObject("parent");
    parent.transform().SetPosition({5000, 0, 0});
    SpriteSM& child = MakeSprite({5000, 100, 0}, "child");
    child.transform().SetParent(&parent.transform());
    SpriteSM& edge = MakeSprite({660, 0, 0}, "edge");  // 652..668: just outside
    EXPECT_EQ(drawnNames(), std::vector<std::string>{});
    EXPECT_EQ(renderer.stats().items, 0u);

    far.transform().SetPosition({600, 0, 0});
    parent.transform().SetPosition({0, 0, 0});
    edge.SetSize(64, 16);  // 628..692 reaches into the view
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"child", "edge", "far"}));

    camera.transform().SetPosition({4000, 0, -10});
    EXPECT_EQ(drawnNames(), std::vector<std::string>{});
    parent.transform().SetPosition({4000, 0, 0});
    EXPECT_EQ(drawnNames(), std::vector<std::string>{"child"});
}

// A sprite filed in the grid keeps its place there while it moves within its
// 256-unit cell, but is culled and drawn by its new box every frame: moves
// within a cell, across cells, into the large boxes and back, and a sprite
// moved and then disabled or destroyed in the same frame.
TEST_F(SpriteTest, AMovedSpriteIsCulledByItsNewBox) {
    SpriteSM& s = MakeSprite({600, 0, 0}, "moving");  // 592..608, in the cell 512..768
    SpriteSM& gone = MakeSprite({100, 0, 0}, "gone");
    struct Case {
        float x, width;
        bool drawn;
    } cases[] = {
        {600, 16, true},   {700, 16, false},  // 692..708: the same cell, past the view's 640
        {620, 16, true},                      // back within the same cell
        {630, 300, true},                     // 480..780: larger than a cell
        {900, 300, false},                    // 750..1050: still large, out of view
        {700, 16, false},                     // a cell again
        {-300, 16, true},                     // a cell across the origin
        {1e6f, 16, false}, {600, 16, true},
    };
    // The lower-left corner the frame's list has for the moving sprite, if any.
    const std::uint64_t key = s.gameObject().creationOrder();
    auto drawnAt = [&]() -> std::optional<Vector3> {
        const DrawList& list = renderer.drawList();
        for (const DrawItem& item : list.items)
            if (item.creationOrder >> 8 == key) {
                const Vertex& v = list.vertices[item.firstVertex];
                return Vector3{v.x, v.y, v.z};
            }
        return std::nullopt;
    };
    engine.Step();
    for (const Case& c : cases) {
        s.transform().SetPosition({c.x, 0, 0});
        s.SetSize(c.width, 16);
        engine.Step();
        const std::optional<Vector3> at = drawnAt();
        ASSERT_EQ(at.has_value(), c.drawn) << "at " << c.x << ", " << c.width << " wide";
        if (at) ExpectNear(*at, {c.x - c.width / 2, -8, 0}, "lower-left corner");
    }
    // A changed quad is listed to be worked out again at once, a move at the
    // frame: both leave that list with the sprite.
    gone.transform().SetPosition({110, 0, 0});
    gone.SetSize(16, 16);
    gone.SetEnabled(false);
    s.SetSize(20, 16);
    engine.DestroyImmediate(s.gameObject());
    engine.Step();
    EXPECT_EQ(backend.draws().size(), 0u);
    gone.SetEnabled(true);
    engine.Step();
    ASSERT_EQ(backend.draws().size(), 1u);
    ExpectNear(backend.draws()[0].corners[0], {102, -8, 0}, "the sprite enabled again");
}

// With a second camera each sprite either camera sees is collected once, and
// one the second alone sees is collected too, whether the second camera's view
// lies within the first's, reaches past it or looks elsewhere. The first
// camera shows x -640..640; a camera of size 36 shows 128 units across.
TEST_F(SpriteTest, EverySpriteASecondCameraSeesIsCollectedOnce) {
    auto& secondGo = engine.CreateObject("Second camera");
    Camera& second = secondGo.AddComponent<Camera>();
    second.SetDepth(1);
    MakeSprite({0, 0, 0}, "both");
    MakeSprite({600, 0, 0}, "first");
    MakeSprite({1200, 0, 0}, "beyond");
    MakeSprite({4000, 0, 0}, "elsewhere");
    auto drawn = [&] {
        engine.Step();
        std::vector<std::string> out;
        for (const auto& item : renderer.drawList().items)
            for (const char* name : {"both", "first", "beyond", "elsewhere"})
                if (item.creationOrder >> 8 == engine.Find(name)->creationOrder())
                    out.push_back(name);
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Case {
        float x, size;  // the second camera's centre and orthographic size
        std::vector<std::string> drawn;
    } cases[] = {
        {0, 36, {"both", "first"}},                  // within the first view
        {0, 720, {"beyond", "both", "first"}},       // around it, reaching 1280
        {4000, 36, {"both", "elsewhere", "first"}},  // elsewhere
    };
    for (const Case& c : cases) {
        secondGo.transform().SetPosition({c.x, 0, -10});
        second.SetOrthographicSize(c.size);
        EXPECT_EQ(drawn(), c.drawn) << "second camera at " << c.x << ", size " << c.size;
    }
}

// Without a camera nothing is culled: the frame's list has every sprite.
TEST_F(SpriteTest, WithoutACameraEverySpriteIsCollected) {
    MakeSprite({1e6f, 0, 0});
    MakeSprite({0, -1e6f, 0});
    camera.SetEnabled(false);
    engine.Step();
    EXPECT_EQ(renderer.stats().items, 2u);
}

// Whether a texture is opaque decides whether GL may draw it without blending:
// one pixel short of full alpha, or a target cameras draw into, is not.
TEST_F(SpriteTest, TexturesKnowWhetherEveryPixelIsOpaque) {
    using engine::Color32;
    engine::Image solid(4, 4, Color32(10, 20, 30, 255));
    engine::Image holed = solid;
    holed.Set(3, 2, Color32(10, 20, 30, 254));
    EXPECT_TRUE(renderer.CreateTexture(solid, "solid").opaque);
    EXPECT_FALSE(renderer.CreateTexture(holed, "holed").opaque);
    EXPECT_FALSE(sheet.opaque);  // clear pixels

    engine::Texture& t = renderer.CreateTexture(holed, "changing");
    renderer.UpdateTexture(t, solid);
    EXPECT_TRUE(t.opaque);
    renderer.UpdateTexture(t, holed);
    EXPECT_FALSE(t.opaque);

    engine::RenderTarget& rt = renderer.CreateRenderTarget(4, 4, "map");
    EXPECT_FALSE(rt.texture->opaque);
    renderer.UpdateTexture(*rt.texture, solid);
    EXPECT_FALSE(rt.texture->opaque);
}

// Quads say so, so a backend can draw them with a shared index pattern; white
// ones say that too, so it can leave their colour out.
// A recording backend made not to record the draws keeps each camera's pass
// and nothing of what it drew.
TEST(NullBackend, MadeNotToRecordItKeepsThePassesAlone) {
    for (const bool record : {true, false}) {
        Engine engine;
        Engine::Scope scope{engine};
        auto& renderer = engine.AddService(
            std::make_unique<Renderer>(std::make_unique<NullBackend>(1280, 720, record)));
        auto& cam = engine.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetOrthographicSize(360);
        engine.CreateObject("Sprite").AddComponent<SpriteSM>().Setup(16, 16, {0, 16}, {16, 16});
        engine.Step();
        const auto& backend = renderer.BackendAs<NullBackend>();
        EXPECT_EQ(backend.passes().size(), 1u);
        EXPECT_EQ(renderer.stats().itemsDrawn, 1u);
        EXPECT_EQ(backend.draws().size(), record ? 1u : 0u);
    }
}

TEST_F(SpriteTest, SpriteItemsAreQuadsAndSayWhetherTheyAreWhite) {
    MakeSprite({0, 0, 0}, "White");
    MakeSprite({20, 0, 0}, "Grey").SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    MakeSprite({40, 0, 0}, "Clear").SetColor(engine::Color(1, 1, 1, 0.5f));
    engine.Step();
    const auto& items = renderer.drawList().items;
    ASSERT_EQ(items.size(), 3u);
    for (const auto& it : items) EXPECT_TRUE(it.quads);
    EXPECT_TRUE(items[0].whiteVertices);
    EXPECT_FALSE(items[1].whiteVertices);
    EXPECT_FALSE(items[2].whiteVertices);
}

// A game behind its pace steps a frame without drawing it: that frame shows
// nothing new, and the frame after it draws again.
TEST_F(SpriteTest, AFrameSkippedDrawsNothingAndTheNextDraws) {
    MakeSprite();
    engine.Step();
    ASSERT_EQ(backend.frames(), 1);
    renderer.SkipNextFrame();
    engine.Step();
    EXPECT_EQ(backend.frames(), 1);
    engine.Step();
    EXPECT_EQ(backend.frames(), 2);
    EXPECT_EQ(renderer.stats().itemsDrawn, 1u);
}

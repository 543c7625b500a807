#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"

using engine::BoxCollider;
using engine::Collider;
using engine::CollisionWorld;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Transform;
using engine::Vector3;

namespace {

// A small level: a ground row of 16-unit blocks under columns 0..7, a ground
// wall in column 5 (rows 1..3), a ladder in column 2 (rows 1..3) and one unit, a
// sphere of radius 4. Block (c, r) is centred on (16c, 16r).
class CollisionGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        world = &engine.AddService(std::make_unique<CollisionWorld>());
        scope = std::make_unique<engine::Engine::Scope>(engine);
        auto& layers = engine::LayerTable::Current();
        layers.SetName(8, "Ground");
        layers.SetName(9, "Units");
        layers.SetName(10, "Ladders");
        ground = LayerMask::GetMask({"Ground"});
        units = LayerMask::GetMask({"Units"});
        ladders = LayerMask::GetMask({"Ladders"});
        for (int c = 0; c < 8; ++c) Block(c, 0, "Ground");
        for (int r = 1; r <= 3; ++r) Block(5, r, "Ground");
        for (int r = 1; r <= 3; ++r) Block(2, r, "Ladders");
        GameObject& u = engine.CreateObject("unit");
        u.SetLayer(LayerMask::NameToLayer("Units"));
        u.transform().SetPosition({48, 14, 0});
        unit = &u.AddComponent<SphereCollider>();
        unit->SetRadius(4);
    }

    BoxCollider& Block(int c, int r, const char* layer) {
        GameObject& go =
            engine.CreateObject("block " + std::to_string(c) + "," + std::to_string(r));
        go.SetLayer(LayerMask::NameToLayer(layer));
        go.transform().SetPosition({16.0f * c, 16.0f * r, 0});
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize({16, 16, 16});
        return box;
    }

    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject().name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name());
        return out;
    }

    engine::Engine engine;
    CollisionWorld* world = nullptr;
    std::unique_ptr<engine::Engine::Scope> scope;
    SphereCollider* unit = nullptr;
    std::int32_t ground = 0, units = 0, ladders = 0;
};

TEST_F(CollisionGrid, FirstHitMasksAndMaximumDistance) {
    struct C {
        Vector3 origin, direction;
        float maxDistance;
        std::int32_t mask;
        const char* hitName;  // null: no hit
        float distance;
        Vector3 normal;
    };
    const float inf = Physics::kInfinity;
    const float unitX = 48.0f - std::sqrt(12.0f);
    const C cases[] = {
        {{0, 40, 0}, {0, -1, 0}, inf, ground, "block 0,0", 32, {0, 1, 0}},
        {{0, 40, 0}, {0, -1, 0}, 32, ground, "block 0,0", 32, {0, 1, 0}},  // the end counts
        {{0, 40, 0}, {0, -1, 0}, 31.9f, ground, nullptr, 0, {}},
        {{0, 40, 0}, {0, -1, 0}, inf, ladders, nullptr, 0, {}},
        {{-20, 16, 0}, {1, 0, 0}, inf, ground, "block 5,1", 92, {-1, 0, 0}},
        {{-20, 16, 0}, {1, 0, 0}, inf, ladders, "block 2,1", 44, {-1, 0, 0}},
        {{-20, 16, 0}, {1, 0, 0}, inf, ground | units, "unit", unitX + 20, {}},
        {{-20, 16, 0}, {1, 0, 0}, inf, Physics::AllLayers, "block 2,1", 44, {-1, 0, 0}},
        {{200, 16, 0}, {-1, 0, 0}, inf, ground, "block 5,1", 112, {1, 0, 0}},
        {{-1000, 0, 0}, {1, 0, 0}, inf, ground, "block 0,0", 992, {-1, 0, 0}},  // from far outside
        {{0, 40, -30}, {0, 0, 1}, inf, ground, nullptr, 0, {}},  // in z, above the blocks
        {{0, 0, -30}, {0, 0, 1}, inf, ground, "block 0,0", 22, {0, 0, -1}},
        {{-20, 40, 0}, {1, -1, 0}, inf, ground, "block 1,0", 32 * std::sqrt(2.0f), {0, 1, 0}},
        {{0, 40, 0}, {0, 0, 0}, inf, ground, nullptr, 0, {}},  // no direction
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        SCOPED_TRACE(testing::Message()
                     << "from " << c.origin.x << "," << c.origin.y << "," << c.origin.z << " along "
                     << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        ASSERT_EQ(got, c.hitName != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject().name(), c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        Vector3 expectPoint = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR((hit.point - expectPoint).magnitude(), 0.0f, 1e-3f);
        if (c.normal != Vector3{}) {
            EXPECT_EQ(hit.normal, c.normal);
        }
    }
}

TEST_F(CollisionGrid, AllHitsComeByDistanceThenCreationOrder) {
    auto hits = Physics::World().RaycastAll({-20, 16, 0}, {1, 0, 0}, 1000, Physics::AllLayers);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"block 2,1", "unit", "block 5,1"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_LT(hits[0].distance, hits[1].distance);

    // Down the seam between two ground blocks both are hit at the same distance;
    // the block made first comes first.
    hits = Physics::World().RaycastAll({8, 40, 0}, {0, -1, 0}, 100, ground);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"block 0,0", "block 1,0"}));
    EXPECT_EQ(hits[0].distance, hits[1].distance);
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast({8, 40, 0}, {0, -1, 0}, first, 100, ground));
    EXPECT_EQ(first.gameObject().name(), "block 0,0");

    // A column of blocks: every block of the wall, top down.
    hits = Physics::World().RaycastAll({80, 100, 0}, {0, -1, 0}, 1000, ground);
    EXPECT_EQ(Names(hits),
              (std::vector<std::string>{"block 5,3", "block 5,2", "block 5,1", "block 5,0"}));
    EXPECT_TRUE(Physics::World().RaycastAll({80, 100, 0}, {0, -1, 0}, 1000, units).empty());
}

// Colliders at one place come by their objects' creation order, then by their
// place among their object's components, whatever order they joined in.
TEST_F(CollisionGrid, CollidersAtOnePlaceComeByObjectThenByComponent) {
    GameObject& first = engine.CreateObject("first");
    GameObject& second = engine.CreateObject("second");
    for (GameObject* go : {&first, &second}) {
        go->SetLayer(8);
        go->transform().SetPosition({0, 500, 0});
    }
    BoxCollider& secondsFirst = second.AddComponent<BoxCollider>();
    BoxCollider& secondsSecond = second.AddComponent<BoxCollider>();
    BoxCollider& firsts = first.AddComponent<BoxCollider>();
    for (BoxCollider* box : {&secondsFirst, &secondsSecond, &firsts}) box->SetSize({4, 4, 4});
    // The second object's first box joins again, after the others.
    secondsFirst.SetEnabled(false);
    secondsFirst.SetEnabled(true);
    const std::vector<std::uint32_t> wanted = {firsts.slot(), secondsFirst.slot(),
                                               secondsSecond.slot()};
    auto slots = [](const std::vector<Collider*>& found) {
        std::vector<std::uint32_t> out;
        for (const Collider* c : found) out.push_back(c->slot());
        return out;
    };
    EXPECT_EQ(slots(Physics::World().OverlapPoint({0, 500, 0}, ground)), wanted);
    EXPECT_EQ(slots(Physics::World().OverlapSphere({0, 500, 0}, 1, ground)), wanted);
    std::vector<Collider*> hit;
    for (const RaycastHit& h : Physics::World().RaycastAll({0, 600, 0}, {0, -1, 0}, 200, ground))
        hit.push_back(h.collider.get());
    EXPECT_EQ(slots(hit), wanted);
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast({0, 600, 0}, {0, -1, 0}, nearest, 200, ground));
    EXPECT_EQ(nearest.collider.slot(), firsts.slot());
}

TEST_F(CollisionGrid, RayFromInsideSkipsTheColliderItStartsIn) {
    // From the middle of wall block (5, 2) downwards: the block below, not this one.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({80, 32, 0}, {0, -1, 0}, hit, 100, ground));
    EXPECT_EQ(hit.gameObject().name(), "block 5,1");
    EXPECT_FLOAT_EQ(hit.distance, 8.0f);
    // Rightwards out of the wall there is nothing more.
    EXPECT_FALSE(Physics::Raycast({80, 32, 0}, {1, 0, 0}, hit, 100, ground));
    EXPECT_EQ(Physics::World().RaycastAll({80, 32, 0}, {0, -1, 0}, 100, ground).size(), 2u);
    // Starting on a surface and going in counts, at distance 0; going out does not.
    ASSERT_TRUE(Physics::Raycast({0, 8, 0}, {0, -1, 0}, hit, 100, ground));
    EXPECT_EQ(hit.gameObject().name(), "block 0,0");
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(Physics::Raycast({0, 8, 0}, {0, 1, 0}, hit, 100, ground));
    // A line cast stops at its end.
    EXPECT_FALSE(Physics::World().Linecast({0, 40, 0}, {0, 9, 0}, hit, ground));
    EXPECT_TRUE(Physics::World().Linecast({0, 40, 0}, {0, 7, 0}, hit, ground));
}

TEST_F(CollisionGrid, SphereOverlapCountsAndTouching) {
    struct C {
        Vector3 center;
        float radius;
        std::int32_t mask;
        std::vector<std::string> found;
    };
    const C cases[] = {
        {{16, 8, 0}, 8, ground, {"block 1,0"}},  // its neighbours only touch
        {{16, 8, 0}, 8.5f, ground, {"block 0,0", "block 1,0", "block 2,0"}},
        {{16, 16, 0}, 8, ground, {}},   // touches the top of block (1, 0)
        {{16, 16, 0}, 8, ladders, {}},  // touches the side of the ladder
        {{16, 16, 0}, 8.01f, ladders, {"block 2,1"}},
        {{48, 24, 0}, 6.1f, units, {"unit"}},  // 10 from the unit's centre
        {{48, 24, 0}, 6, units, {}},           // touches the unit
        {{48, 24, 0}, 6.1f, ground, {}},
        {{80, 32, 0}, 1, ground, {"block 5,2"}},    // inside one block
        {{40, 16, 20}, 8, Physics::AllLayers, {}},  // off to the side in z
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Physics::World().OverlapSphere(c.center, c.radius, c.mask)), c.found)
            << c.center.x << "," << c.center.y << " r " << c.radius;
}

TEST_F(CollisionGrid, BoxOverlapAndPointTests) {
    // A block-sized box resting on block (1, 0) touches it and its neighbours only.
    EXPECT_TRUE(Physics::World().OverlapBox({16, 16, 0}, {8, 8, 8}, ground).empty());
    EXPECT_EQ(Names(Physics::World().OverlapBox({16, 15.99f, 0}, {8, 8, 8}, ground)),
              (std::vector<std::string>{"block 1,0"}));
    EXPECT_EQ(Physics::World().OverlapBox({40, 4, 0}, {40, 1, 1}, ground).size(), 6u);  // x 0..80
    // Points on a surface are in the collider.
    EXPECT_EQ(Names(Physics::World().OverlapPoint({8, 8, 0}, ground)),
              (std::vector<std::string>{"block 0,0", "block 1,0"}));
    EXPECT_TRUE(Physics::CheckPoint({0, 0, 8}, ground));
    EXPECT_FALSE(Physics::CheckPoint({0, 8.01f, 0}, ground));
    EXPECT_TRUE(Physics::CheckPoint({52, 14, 0}, units));
    EXPECT_FALSE(Physics::CheckPoint({52, 14, 0}, ground));
}

TEST_F(CollisionGrid, SphereAndBoxCasts) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::World().SphereCast({0, 40, 0}, 4, {0, -1, 0}, hit, 100, ground));
    EXPECT_EQ(hit.gameObject().name(), "block 0,0");
    EXPECT_FLOAT_EQ(hit.distance, 28.0f);
    EXPECT_EQ(hit.point, Vector3(0, 8, 0));
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));

    // Beside a block edge: the block below first, the rounded corner of its
    // neighbour later.
    auto hits = Physics::World().SphereCastAll({12, 40, 0}, 4, {0, -1, 0}, 100, ground);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"block 1,0", "block 0,0"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 28.0f);
    EXPECT_NEAR(hits[1].distance, 32.0f, 1e-4f);
    EXPECT_NEAR((hits[1].normal - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((hits[1].point - Vector3(8, 8, 0)).magnitude(), 0.0f, 1e-4f);

    // A sphere cast that starts overlapping the unit does not report it.
    EXPECT_FALSE(Physics::World().SphereCast({50, 14, 0}, 1, {1, 0, 0}, hit, 100, units));
    ASSERT_TRUE(Physics::World().SphereCast({30, 14, 0}, 2, {1, 0, 0}, hit, 100, units));
    EXPECT_FLOAT_EQ(hit.distance, 12.0f);
    EXPECT_EQ(hit.point, Vector3(44, 14, 0));

    // The ground search of a unit: a flat box cast down onto the ground row.
    ASSERT_TRUE(Physics::World().BoxCast({16, 20, 0}, {8, 4, 1}, {0, -1, 0}, hit, 20, ground));
    EXPECT_FLOAT_EQ(hit.distance, 8.0f);
    EXPECT_FLOAT_EQ(hit.point.y, 8.0f);
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    EXPECT_EQ(hit.gameObject().name(), "block 0,0");  // three touch at once; the first made wins
    EXPECT_EQ(Physics::World().BoxCastAll({16, 20, 0}, {8, 4, 1}, {0, -1, 0}, 20, ground).size(),
              3u);
    EXPECT_EQ(Physics::World().BoxCastAll({16, 20, 0}, {7, 4, 1}, {0, -1, 0}, 20, ground).size(),
              1u);
    EXPECT_FALSE(Physics::World().BoxCast({16, 20, 0}, {8, 4, 1}, {0, -1, 0}, hit, 7.9f, ground));
    // A box cast that starts in the ground finds only what lies beyond.
    EXPECT_FALSE(Physics::World().BoxCast({16, 4, 0}, {8, 4, 1}, {0, -1, 0}, hit, 100, ground));
    // Box cast against a sphere: meets the unit's side.
    ASSERT_TRUE(Physics::World().BoxCast({30, 14, 0}, {2, 2, 2}, {1, 0, 0}, hit, 100, units));
    EXPECT_FLOAT_EQ(hit.distance, 12.0f);
}

TEST_F(CollisionGrid, CollidersFollowTheirObjects) {
    RaycastHit hit;
    // A new collider is current at once even when it is placed after it was added.
    GameObject& crate = engine.CreateObject("crate");
    crate.SetLayer(8);
    auto& box = crate.AddComponent<BoxCollider>();
    crate.transform().SetPosition({0, 100, 0});
    box.SetSize({4, 4, 4});
    ASSERT_TRUE(Physics::Raycast({0, 200, 0}, {0, -1, 0}, hit, 1000, ground));
    EXPECT_EQ(hit.gameObject().name(), "crate");
    EXPECT_FLOAT_EQ(hit.distance, 98.0f);

    // The unit moves every frame: each query sees where it is now.
    engine.StepFrames(3);
    for (int i = 0; i < 5; ++i) {
        unit->transform().SetPosition({58.0f + 10 * i, 14, 0});
        engine.Step();
        unit->transform().SetPosition({48.0f + 10 * i + 5, 14, 0});
        ASSERT_EQ(Physics::World().OverlapSphere({48.0f + 10 * i + 5, 14, 0}, 1, units).size(), 1u)
            << i;
    }
    // Resting for long, then moved: seen from the next frame on, or after a sync.
    engine.StepFrames(CollisionWorld::kRestFrames + 2);
    unit->transform().SetPosition({300, 300, 0});
    Physics::World().SyncTransforms();
    EXPECT_EQ(Physics::World().OverlapSphere({300, 300, 0}, 1, units).size(), 1u);
    unit->transform().SetPosition({-300, 300, 0});
    engine.Step();
    EXPECT_EQ(Physics::World().OverlapSphere({-300, 300, 0}, 1, units).size(), 1u);
    EXPECT_TRUE(Physics::World().OverlapSphere({300, 300, 0}, 1, units).empty());

    // Scale and centre shape the world box; rotation does not.
    crate.transform().SetLocalScale({-2, 3, 1});
    crate.transform().SetRotation(engine::Quaternion::Euler(0, 0, 45));
    box.SetCenter({1, 0, 0});
    engine.Step();
    EXPECT_EQ(box.bounds().center, Vector3(-2, 100, 0));
    EXPECT_EQ(box.bounds().size(), Vector3(8, 12, 4));

    // The layer is read at query time, also a layer no collider was on before.
    crate.SetLayer(9);
    EXPECT_EQ(Names(Physics::World().OverlapPoint({-2, 100, 0}, units)),
              (std::vector<std::string>{"crate"}));
    const std::int32_t unused = 1 << 20;
    EXPECT_TRUE(Physics::World().OverlapPoint({-2, 100, 0}, unused).empty());
    crate.SetLayer(20);
    EXPECT_EQ(Physics::World().OverlapPoint({-2, 100, 0}, unused).size(), 1u);

    // Moved twice within one frame, between queries: each query sees the latest.
    engine.Step();
    for (float x : {-100.0f, -120.0f}) {
        unit->transform().SetPosition({x, 300, 0});
        EXPECT_EQ(Physics::World().OverlapSphere({x, 300, 0}, 1, units).size(), 1u) << x;
    }
}

// A collider at rest is brought up to date only when the engine saw its object
// or a parent move: each of those moves is seen from the next frame on.
TEST_F(CollisionGrid, RestingCollidersFollowMovedParents) {
    GameObject& cart = engine.CreateObject("cart");
    GameObject& crate = cart.CreateChild("crate");
    crate.SetLayer(8);
    crate.transform().SetLocalPosition({0, 200, 0});
    crate.AddComponent<BoxCollider>().SetSize({4, 4, 4});
    engine.StepFrames(CollisionWorld::kRestFrames + 2);
    const struct {
        Transform* moved;
        Vector3 to;
        Vector3 crateAt;
    } moves[] = {
        {&cart.transform(), {100, 0, 0}, {100, 200, 0}},
        {&crate.transform(), {0, 300, 0}, {100, 300, 0}},
        {&cart.transform(), {-100, 0, 0}, {-100, 300, 0}},
    };
    Vector3 was{0, 200, 0};
    for (const auto& m : moves) {
        m.moved->SetLocalPosition(m.to);
        engine.Step();
        EXPECT_EQ(Names(Physics::World().OverlapPoint(m.crateAt, ground)),
                  (std::vector<std::string>{"crate"}))
            << m.crateAt.x << ", " << m.crateAt.y;
        EXPECT_TRUE(Physics::World().OverlapPoint(was, ground).empty());
        was = m.crateAt;
        engine.StepFrames(CollisionWorld::kRestFrames + 2);
    }
}

// Copies of a template with a box are found where they were placed, loose or
// under a parent, on the frame they are made and once they rest, and follow a
// parent that moves after.
TEST_F(CollisionGrid, CopiesAreFoundWhereTheyArePlacedAndFollowTheirParent) {
    engine.RegisterTemplate("Crate", [](GameObject& root) {
        root.SetLayer(8);
        root.AddComponent<BoxCollider>().SetSize({4, 4, 4});
    });
    GameObject& cart = engine.CreateObject("cart");
    cart.transform().SetPosition({400, 0, 0});
    engine.Instantiate(engine.Template("Crate"), {300, 300, 0}, engine::Quaternion::identity())
        .SetName("loose");
    engine
        .Instantiate(engine.Template("Crate"), {400, 300, 0}, engine::Quaternion::identity(),
                     &cart.transform())
        .SetName("held");
    for (int frames : {0, 1, CollisionWorld::kRestFrames + 2}) {
        engine.StepFrames(frames);
        EXPECT_EQ(Names(Physics::World().OverlapPoint({300, 300, 0}, ground)),
                  (std::vector<std::string>{"loose"}))
            << frames;
        EXPECT_EQ(Names(Physics::World().OverlapPoint({400, 300, 0}, ground)),
                  (std::vector<std::string>{"held"}))
            << frames;
    }
    cart.transform().SetPosition({500, 0, 0});
    engine.Step();
    EXPECT_EQ(Names(Physics::World().OverlapPoint({500, 300, 0}, ground)),
              (std::vector<std::string>{"held"}));
    EXPECT_TRUE(Physics::World().OverlapPoint({400, 300, 0}, ground).empty());
}

TEST_F(CollisionGrid, DisabledDestroyedAndInactiveCollidersLeave) {
    RaycastHit hit;
    auto& top = *engine.Find("block 5,3")->GetComponent<BoxCollider>();
    top.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({80, 100, 0}, {0, -1, 0}, hit, 1000, ground));
    EXPECT_EQ(hit.gameObject().name(), "block 5,2");
    top.SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({80, 100, 0}, {0, -1, 0}, hit, 1000, ground));
    EXPECT_EQ(hit.gameObject().name(), "block 5,3");

    engine.Find("block 5,3")->SetActive(false);
    engine.Destroy(*engine.Find("block 5,2"));
    engine.Step();
    ASSERT_TRUE(Physics::Raycast({80, 100, 0}, {0, -1, 0}, hit, 1000, ground));
    EXPECT_EQ(hit.gameObject().name(), "block 5,1");
    int before = world->colliderCount();
    engine.DestroyImmediate(*engine.Find("block 5,1"));
    EXPECT_EQ(world->colliderCount(), before - 1);

    // Triggers are found like solid colliders.
    auto& trigger = Block(9, 0, "Ground");
    trigger.SetTrigger(true);
    EXPECT_EQ(Physics::World().OverlapPoint({144, 0, 0}, ground).size(), 1u);
}

// A copy of a template keeps each box's trigger flag as the template set it,
// and a trigger copy is found by queries like the solid one.
TEST_F(CollisionGrid, ACopyKeepsEachBoxsTriggerFlag) {
    engine.RegisterTemplate("Sensor", [](GameObject& root) {
        root.SetLayer(LayerMask::NameToLayer("Ground"));
        root.AddComponent<BoxCollider>().SetTrigger(true);
        GameObject& solid = root.CreateChild("solid");
        solid.SetLayer(LayerMask::NameToLayer("Ground"));
        solid.transform().SetLocalPosition({0, 32, 0});
        solid.AddComponent<BoxCollider>();
    });
    GameObject& copy =
        engine.Instantiate(engine.Template("Sensor"), {144, 0, 0}, engine::Quaternion::identity());
    EXPECT_TRUE(copy.GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(
        copy.transform().Find("solid")->gameObject().GetComponent<BoxCollider>()->isTrigger());
    EXPECT_TRUE(engine.Template("Sensor").GetComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(Physics::World().OverlapPoint({144, 0, 0}, ground).size(), 1u);
    EXPECT_EQ(Physics::World().OverlapPoint({144, 32, 0}, ground).size(), 1u);
}

// A level's colliders leave together when it goes; the next level's colliders,
// some in the same cells and one spanning many, are all the world answers for.
TEST_F(CollisionGrid, AfterEveryColliderLeftOnlyTheNewOnesAreFound) {
    for (GameObject* go : engine.AllObjects()) engine.Destroy(*go);
    engine.Step();
    EXPECT_EQ(world->colliderCount(), 0);
    EXPECT_TRUE(world->RaycastAll({16, 100, 0}, {0, -1, 0}, 1000, ground).empty());

    Block(1, 0, "Ground");
    Block(1, 2, "Ground");
    GameObject& wide = engine.CreateObject("wide");
    wide.SetLayer(LayerMask::NameToLayer("Ground"));
    wide.AddComponent<BoxCollider>().SetSize({4000, 4, 4});
    EXPECT_EQ(world->colliderCount(), 3);
    EXPECT_EQ(Names(world->RaycastAll({16, 100, 0}, {0, -1, 0}, 1000, ground)),
              (std::vector<std::string>{"block 1,2", "block 1,0", "wide"}));
    // Where the old level's blocks stood alone, only the wide box is left.
    EXPECT_EQ(Names(world->RaycastAll({80, 100, 0}, {0, -1, 0}, 1000, ground)),
              (std::vector<std::string>{"wide"}));
    EXPECT_TRUE(world->OverlapPoint({48, 14, 0}, units).empty());

    // One leaving while others stay, and coming back, is found once.
    auto& top = *engine.Find("block 1,2")->GetComponent<BoxCollider>();
    top.SetEnabled(false);
    EXPECT_EQ(Names(world->RaycastAll({16, 100, 0}, {0, -1, 0}, 1000, ground)),
              (std::vector<std::string>{"block 1,0", "wide"}));
    top.SetEnabled(true);
    EXPECT_EQ(Names(world->RaycastAll({16, 100, 0}, {0, -1, 0}, 1000, ground)),
              (std::vector<std::string>{"block 1,2", "block 1,0", "wide"}));
}

// Many new colliders (all moving until the next frame) leave in a scattered
// order, some for good and some to come back: every one left, and every one
// back, is found where it is moved to at once, in the frame it leaves others
// and in later ones.
TEST_F(CollisionGrid, MovingCollidersLeavingInAnyOrderLeaveTheOthersFollowed) {
    constexpr int kCrates = 300;
    std::vector<BoxCollider*> crates;
    for (int i = 0; i < kCrates; ++i) {
        GameObject& go = engine.CreateObject("crate " + std::to_string(i));
        go.SetLayer(LayerMask::NameToLayer("Units"));
        go.transform().SetPosition({32.0f * i, 1000, 0});
        crates.push_back(&go.AddComponent<BoxCollider>());
        crates.back()->SetSize({4, 4, 4});
    }
    // Every third goes for good, the next of every three is turned off, in an
    // order that jumps about the list (7 and 300 share no factor).
    for (int k = 0; k < kCrates; ++k) {
        const int i = k * 7 % kCrates;
        if (i % 3 == 0) {
            engine.DestroyImmediate(crates[static_cast<std::size_t>(i)]->gameObject());
            crates[static_cast<std::size_t>(i)] = nullptr;
        } else if (i % 3 == 1) {
            crates[static_cast<std::size_t>(i)]->SetEnabled(false);
        }
    }
    auto foundAt = [&](int i, float y) {
        const auto found = world->OverlapPoint({32.0f * i, y, 0}, units);
        return found.size() == 1 && found[0] == crates[static_cast<std::size_t>(i)];
    };
    // Still moving in the frame they were made: seen where they go at once.
    for (int i = 2; i < kCrates; i += 3) {
        crates[static_cast<std::size_t>(i)]->transform().SetPosition({32.0f * i, 2000, 0});
        ASSERT_TRUE(foundAt(i, 2000)) << i;
    }
    for (int i = 1; i < kCrates; i += 3) crates[static_cast<std::size_t>(i)]->SetEnabled(true);
    for (int i = 1; i < kCrates; i += 3) {
        crates[static_cast<std::size_t>(i)]->transform().SetPosition({32.0f * i, 4000, 0});
        ASSERT_TRUE(foundAt(i, 4000)) << i;
    }
    // At rest for long, then moved again: seen from the next frame.
    engine.StepFrames(CollisionWorld::kRestFrames + 2);
    for (int i = 1; i < kCrates; i += 3) {
        crates[static_cast<std::size_t>(i)]->transform().SetPosition({32.0f * i, 5000, 0});
        crates[static_cast<std::size_t>(i + 1)]->transform().SetPosition(
            {32.0f * (i + 1), 5000, 0});
    }
    engine.Step();
    for (int i = 1; i < kCrates; ++i) {
        if (i % 3 == 0) continue;
        EXPECT_TRUE(foundAt(i, 5000)) << i;
    }
    EXPECT_EQ(world->colliderCount(), 15 + 2 * kCrates / 3);
}

TEST_F(CollisionGrid, CopiesTakePartOnTheirOwn) {
    GameObject& original = *engine.Find("block 0,0");
    GameObject& copy = engine.Instantiate(original, {0, 64, 0}, engine::Quaternion::identity());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 100, 0}, {0, -1, 0}, hit, 1000, ground));
    EXPECT_EQ(&hit.gameObject(), &copy);
    EXPECT_EQ(Physics::World().RaycastAll({0, 100, 0}, {0, -1, 0}, 1000, ground).size(), 2u);
}

// Boxes with the same centre and size share them: each copy keeps its own
// values through changes to the others, to the bit, and after the box it was
// copied from is gone.
TEST_F(CollisionGrid, EachBoxKeepsItsOwnCentreAndSizeWhateverOthersShareOrChange) {
    GameObject& original = *engine.Find("block 0,0");
    auto& box = *original.GetComponent<BoxCollider>();
    GameObject& copy = engine.Instantiate(original, {0, 200, 0}, engine::Quaternion::identity());
    auto& copied = *copy.GetComponent<BoxCollider>();
    EXPECT_EQ(copied.size(), (Vector3{16, 16, 16}));
    copied.SetSize({8, 40, 16});
    copied.SetCenter({0, -0.0f, 2});
    EXPECT_EQ(box.size(), (Vector3{16, 16, 16}));
    EXPECT_EQ(box.center(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(std::signbit(copied.center().y));
    EXPECT_FALSE(std::signbit(box.center().y));
    // The original goes and a third box takes other values: the copy's stay.
    engine.Destroy(original);
    engine.Step();
    BoxCollider& third = Block(20, 0, "Ground");
    third.SetSize({2, 2, 2});
    EXPECT_EQ(copied.size(), (Vector3{8, 40, 16}));
    EXPECT_EQ(copied.center(), (Vector3{0, 0, 2}));
    EXPECT_EQ(third.size(), (Vector3{2, 2, 2}));
    // The world uses the copy's own values: 40 high about y = 200.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 300, 0}, {0, -1, 0}, hit, 200, ground));
    EXPECT_EQ(&hit.gameObject(), &copy);
    EXPECT_FLOAT_EQ(hit.distance, 80.0f);
    EXPECT_EQ(copied.bounds().extents, (Vector3{4, 20, 8}));
}

// A query's mark is sixteen bits: the count goes round every 65,535 queries.
// A collider last visited a whole round of marks before (or one more or one
// less) is still found.
TEST_F(CollisionGrid, AColliderLastVisitedARoundOfMarksAgoIsFound) {
    BoxCollider& far = Block(200, 200, "Ground");
    engine.StepFrames(CollisionWorld::kRestFrames + 2);  // at rest: a ray takes one mark
    auto hitsFar = [&] {
        RaycastHit hit;
        return Physics::Raycast({3200, 3250, 0}, {0, -1, 0}, hit, 100, ground) &&
               hit.collider.get() == &far;
    };
    for (int gap : {65534, 65535, 65536, 65537}) {
        ASSERT_TRUE(hitsFar()) << gap;
        RaycastHit none;
        for (int k = 1; k < gap; ++k)
            ASSERT_FALSE(Physics::Raycast({-3000, 3000, 0}, {0, 1, 0}, none, 10, ground));
        EXPECT_TRUE(hitsFar()) << gap;
    }
}

TEST(CollisionWorldService, QueriesWithoutAWorldFailLoudly) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    GameObject& go = e.CreateObject("lonely");
    go.AddComponent<BoxCollider>();  // takes part in nothing, and says nothing
    EXPECT_THROW(Physics::Raycast({0, 0, 0}, {1, 0, 0}), engine::ServiceMissingError);
}

TEST(CollisionWorldService, LargeCollidersAndManyCells) {
    engine::Engine e;
    auto& world = e.AddService(std::make_unique<CollisionWorld>());
    engine::Engine::Scope scope(e);
    GameObject& big = e.CreateObject("big");
    auto& box = big.AddComponent<BoxCollider>();
    box.SetSize({10000, 32, 32});
    GameObject& small = e.CreateObject("small");
    small.transform().SetPosition({4000, 100, 0});
    small.AddComponent<SphereCollider>().SetRadius(2);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({4000, 200, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name(), "small");
    EXPECT_EQ(world.RaycastAll({4000, 200, 0}, {0, -1, 0}).size(), 2u);
    EXPECT_EQ(world.OverlapSphere({-4990, 0, 0}, 1).size(), 1u);
    // Sphere casts of unbounded length still find far colliders.
    ASSERT_TRUE(world.SphereCast({4000, 5000, 0}, 1, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name(), "small");
}

}  // namespace

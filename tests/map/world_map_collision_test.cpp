// The map's collision seam served by the engine's collision world: each engine's
// adapter answers from that engine's own world, however the engines take turns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "map/world_map_collision.hpp"

namespace {

struct Peer {
    engine::Engine engine;

    // A 16 x 16 box named `name` centred on (x, 8), on layer 0.
    Peer(const char* name, float x) {
        engine::Engine::Scope scope(engine);
        engine.AddService(std::make_unique<engine::CollisionWorld>());
        engine.AddService(std::make_unique<WorldMapCollision>());
        engine::GameObject& box = engine.CreateObject(name);
        box.transform().SetPosition({x, 8.0f, 0.0f});
        box.AddComponent<engine::BoxCollider>().SetSize({16.0f, 16.0f, 16.0f});
        engine.Step();
    }

    // A ray along y = 8 from x = 0 to the right.
    std::optional<MapRayHit> Ray(float length) {
        engine::Engine::Scope scope(engine);
        return engine.Service<MapCollision>().Raycast({0.0f, 8.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                                                      length, 1);
    }
    // The names of what a small sphere around (x, 8) touches.
    std::vector<std::string> Overlap(float x) {
        engine::Engine::Scope scope(engine);
        std::vector<std::string> names;
        for (engine::GameObject* go :
             engine.Service<MapCollision>().OverlapSphere({x, 8.0f, 0.0f}, 4.0f, 1))
            names.push_back(go->name());
        return names;
    }
};

TEST(WorldMapCollision, EachEngineAnswersFromItsOwnWorld) {
    Peer near("near box", 40.0f), far("far box", 100.0f);  // faces at x 32 and 92
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        const auto a = near.Ray(200.0f);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->object->name(), "near box");
        EXPECT_FLOAT_EQ(a->point.x, 32.0f);
        const auto b = far.Ray(200.0f);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(b->object->name(), "far box");
        EXPECT_FLOAT_EQ(b->point.x, 92.0f);
        // Short of its own box, the far engine meets nothing (the near box
        // lies in the other world).
        EXPECT_FALSE(far.Ray(60.0f).has_value());
        EXPECT_EQ(near.Overlap(40.0f), std::vector<std::string>{"near box"});
        EXPECT_TRUE(far.Overlap(40.0f).empty());
    }
}

TEST(WorldMapCollision, ARayGivesTheNearestFacesPointNormalAndObject) {
    Peer peer("left box", 40.0f);  // x 32 to 48, y 0 to 16
    {
        engine::Engine::Scope scope(peer.engine);
        engine::GameObject& second = peer.engine.CreateObject("right box");
        second.transform().SetPosition({72.0f, 8.0f, 0.0f});  // x 64 to 80
        second.AddComponent<engine::BoxCollider>().SetSize({16.0f, 16.0f, 16.0f});
        peer.engine.Step();
    }
    engine::Engine::Scope scope(peer.engine);
    MapCollision& seam = peer.engine.Service<MapCollision>();
    struct Case {
        engine::Vector3 from, along;
        float length;
        const char* object;  // null: nothing met
        float px, py, nx, ny;
    };
    const Case cases[] = {
        {{0.0f, 8.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 200.0f, "left box", 32.0f, 8.0f, -1.0f, 0.0f},
        {{100.0f, 8.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 200.0f, "right box", 80.0f, 8.0f, 1.0f, 0.0f},
        {{70.0f, 40.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 30.0f, "right box", 70.0f, 16.0f, 0.0f, 1.0f},
        {{70.0f, 40.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, nullptr, 0, 0, 0, 0},
        {{56.0f, 40.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, nullptr, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y);
        const auto hit = seam.Raycast(c.from, c.along, c.length, 1);
        if (c.object == nullptr) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        ASSERT_NE(hit->object, nullptr);
        EXPECT_EQ(hit->object->name(), c.object);
        EXPECT_FLOAT_EQ(hit->point.x, c.px);
        EXPECT_FLOAT_EQ(hit->point.y, c.py);
        EXPECT_FLOAT_EQ(hit->normal.x, c.nx);
        EXPECT_FLOAT_EQ(hit->normal.y, c.ny);
    }
}

}  // namespace

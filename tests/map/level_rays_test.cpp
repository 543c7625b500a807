// Rays on loaded levels: the nearest hit a ray reports is the first of all the
// hits along it (the same collider, point, normal and distance, ties by the
// collider's creation order), with and without the things a level holds
// besides its blocks on the ground layers (sandbags, a cage, a big block, a
// ball and a box off the grid, a slab too large for the cells), for rays from
// cells' centres, edges and corners, along the seams between blocks and in
// every direction.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "level_fixture.hpp"

namespace {

using engine::CollisionWorld;
using engine::RaycastHit;
using engine::Vector3;
using level_test::Draw;
using level_test::LevelFixture;

const std::vector<std::string> kBlocksAlone = {
    "..............................", ".....###.........SSS..........",
    "..............................", "...........##.......#.........",
    "..X........##.......#.....E...", "##############################",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};
const std::vector<std::string> kWithOthers = {
    "..............................", ".....###.........SSS..........",
    "..............G...............", "...........##.......#...qq....",
    "..X....C...##..qq...#.....E...", "##############################",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

class LevelRays : public LevelFixture {
  protected:
    CollisionWorld& World() { return engine_.Service<CollisionWorld>(); }

    engine::GameObject& AddThing(const std::string& name, Vector3 at, bool ball, Vector3 size) {
        engine::GameObject& go = engine_.CreateObject(name);
        // On the first of the ground's layers.
        go.SetLayer(std::countr_zero(static_cast<unsigned>(Map::State().groundLayer)));
        go.transform().SetPosition(at);
        if (ball)
            go.AddComponent<engine::SphereCollider>().SetRadius(size.x);
        else
            go.AddComponent<engine::BoxCollider>().SetSize(size);
        return go;
    }

    // Many rays over the level, each one's nearest hit compared with the first
    // of all its hits.
    void CompareRays(std::int32_t seed, int rays) {
        engine::SeededStream r(seed);
        const std::int32_t masks[] = {Map::State().groundLayer, Map::State().groundLayerStrict, ~0};
        int hits = 0;
        for (int q = 0; q < rays; ++q) {
            // From a cell's centre, edge or corner, or anywhere.
            const int c = r.Next(-2, 32), row = r.Next(-2, 10);
            const float where[] = {0.0f, 8.0f, -8.0f, 3.25f};
            Vector3 p{16.0f * c + where[r.Next(4)], 16.0f * row + where[r.Next(4)], 0.0f};
            if (r.Next(4) == 0)
                p = {static_cast<float>(r.NextDouble() * 520 - 40),
                     static_cast<float>(r.NextDouble() * 180 - 40), 0.0f};
            Vector3 d;
            if (r.Next(3) == 0) {
                const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
                d = axes[r.Next(4)];
            } else if (r.Next(3) == 0) {
                // Diagonal, through corners.
                d = {r.Next(2) == 0 ? 1.0f : -1.0f, r.Next(2) == 0 ? 1.0f : -1.0f, 0.0f};
            } else {
                d = {static_cast<float>(r.NextDouble() * 2 - 1),
                     static_cast<float>(r.NextDouble() * 2 - 1), 0.0f};
            }
            const float maxT = r.Next(5) == 0 ? CollisionWorld::kInfinity : 4.0f * r.Next(1, 40);
            const std::int32_t mask = masks[r.Next(3)];
            SCOPED_TRACE("ray " + std::to_string(q) + " from " + std::to_string(p.x) + ", " +
                         std::to_string(p.y) + " towards " + std::to_string(d.x) + ", " +
                         std::to_string(d.y));
            const std::vector<RaycastHit> all = World().RaycastAll(p, d, maxT, mask);
            RaycastHit hit;
            const bool found = World().Raycast(p, d, hit, maxT, mask);
            ASSERT_EQ(found, !all.empty());
            if (!found) continue;
            ++hits;
            ASSERT_EQ(hit.collider.get(), all[0].collider.get())
                << hit.collider->gameObject().name() << " / "
                << all[0].collider->gameObject().name();
            EXPECT_EQ(hit.distance, all[0].distance);
            EXPECT_EQ(hit.point, all[0].point);
            EXPECT_EQ(hit.normal, all[0].normal);
        }
        // Most rays meet something: the comparison is not of misses alone.
        EXPECT_GT(hits, rays / 3);
    }
};

TEST_F(LevelRays, TheNearestHitIsTheFirstOfAllHitsOnBlocksAlone) {
    Load(Draw(kBlocksAlone));
    engine_.Step();
    CompareRays(1, 3000);
}

TEST_F(LevelRays, TheNearestHitIsTheFirstOfAllHitsAmongOtherThings) {
    Load(Draw(kWithOthers));
    engine_.Step();
    // Off the grid: a ball on a block's corner, a box across four cells, a
    // box filling a cell exactly over a block (the same place, a later key),
    // and a slab too large for the cells.
    AddThing("ball", {88, 72, 0}, true, {6, 6, 6});
    AddThing("off box", {200, 80, 0}, false, {16, 16, 16});
    AddThing("twin box", {16 * 12, 16 * 3, 0}, false, {16, 16, 16});
    AddThing("slab", {240, -40, 0}, false, {4000, 8, 16});
    engine_.Step();
    CompareRays(2, 3000);
    // A thing far away spreads the cells too far for their flat heads: rays are
    // answered as before.
    AddThing("far box", {1.0e6f, 1.0e6f, 0}, false, {16, 16, 16});
    engine_.Step();
    CompareRays(3, 1000);
}

}  // namespace

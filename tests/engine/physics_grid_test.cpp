// The broad phase finds what testing every collider finds: on a mixed level
// (blocks on both sides of the origin, boxes over several cells, a collider too
// large for the cells, units that move, blocks taken away and put back), every
// query is answered as an exhaustive search over all colliders answers it, in
// the same order and with the same numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/cell_grid.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/place_table.hpp"
#include "engine/physics/shape_tests.hpp"

using engine::BoxCollider;
using engine::Collider;
using engine::CollisionWorld;
using engine::GameObject;
using engine::RaycastHit;
using engine::SeededStream;
using engine::SphereCollider;
using engine::Vector3;
namespace shapes = engine::shapes;

namespace {

TEST(CellGrid, ListsKeepTheOrderOfAVectorThatFillsGapsWithItsLast) {
    engine::CellGrid grid;
    auto items = [&](int cx, int cy) {
        std::vector<std::uint32_t> out;
        grid.ForEach(cx, cy, [&](std::uint32_t i) {
            out.push_back(i);
            return true;
        });
        return out;
    };
    // Cells on both sides of zero and of a chunk's edge are apart.
    for (std::uint32_t i : {1u, 2u, 3u, 4u}) grid.Add(-1, 7, i);
    grid.Add(0, 7, 9);
    grid.Add(-1, 8, 8);
    grid.Remove(-1, 7, 2, ~0u);
    EXPECT_EQ(items(-1, 7), (std::vector<std::uint32_t>{1, 4, 3}));
    grid.Remove(-1, 7, 3, ~0u);  // the last goes without a gap to fill
    grid.Remove(-1, 7, 7, ~0u);  // not listed: nothing happens
    grid.Remove(5, 5, 1, ~0u);   // a cell never made
    grid.Add(-1, 7, 5);
    EXPECT_EQ(items(-1, 7), (std::vector<std::uint32_t>{1, 4, 5}));
    EXPECT_EQ(items(0, 7), (std::vector<std::uint32_t>{9}));
    EXPECT_EQ(items(-1, 8), (std::vector<std::uint32_t>{8}));
    EXPECT_TRUE(items(-9, -9).empty());
    // ForEach stops when told to.
    int seen = 0;
    EXPECT_FALSE(grid.ForEach(-1, 7, [&](std::uint32_t) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
    // A cell going from one item to two and back to one and none, as a block
    // with a unit passing over it does.
    grid.Add(3, 3, 20);
    grid.Add(3, 3, 21);
    EXPECT_EQ(items(3, 3), (std::vector<std::uint32_t>{20, 21}));
    grid.Remove(3, 3, 20, ~0u);
    EXPECT_EQ(items(3, 3), (std::vector<std::uint32_t>{21}));
    grid.Remove(3, 3, 20, ~0u);  // gone already
    grid.Add(3, 3, 22);
    grid.Add(3, 3, 23);
    EXPECT_EQ(items(3, 3), (std::vector<std::uint32_t>{21, 22, 23}));
    grid.Remove(3, 3, 23, ~0u);
    grid.Remove(3, 3, 21, ~0u);
    EXPECT_EQ(items(3, 3), (std::vector<std::uint32_t>{22}));
    seen = 0;
    EXPECT_FALSE(grid.ForEach(3, 3, [&](std::uint32_t) { return ++seen > 1; }));
    EXPECT_EQ(seen, 1);
    grid.Remove(3, 3, 22, ~0u);
    EXPECT_TRUE(items(3, 3).empty());
    grid.Add(3, 3, 0);  // item 0 alone is an item, not an empty cell
    EXPECT_EQ(items(3, 3), (std::vector<std::uint32_t>{0}));
    // The largest items are listed like any other.
    grid.Add(4, 4, 0xFFFFFFFEu);
    grid.Add(4, 4, 0x80000000u);
    EXPECT_EQ(items(4, 4), (std::vector<std::uint32_t>{0xFFFFFFFEu, 0x80000000u}));
    grid.Remove(4, 4, 0xFFFFFFFEu, ~0u);
    EXPECT_EQ(items(4, 4), (std::vector<std::uint32_t>{0x80000000u}));
}

// The chunk left of and below the origin (cells -8 to -1 both ways) as the
// first a grid looks at, when new and after it was cleared.
// Keys taken out in a scattered order leave every other key found at its
// place, through the table's growth, for keys in a row (the collision world's
// entries) and keys scrambled so that many share a run of slots; a key taken
// out is found no more.
TEST(PlaceTable, KeysTakenOutLeaveTheOthersFound) {
    for (bool scrambled : {false, true}) {
        engine::PlaceTable table;
        constexpr std::uint32_t kKeys = 5000;
        // Both ways one key for each number (shifts and odd products undo).
        auto key = [&](std::uint32_t k) {
            if (!scrambled) return k;
            k ^= k >> 16;
            k *= 0x45D9F3Bu;
            return k ^ (k >> 16);
        };
        for (std::uint32_t k = 0; k < kKeys; ++k) table.Put(key(k), k + 100);
        ASSERT_EQ(table.size(), kKeys);
        EXPECT_LE(table.size() * 2, table.slots());
        // Two of every three go, in an order that jumps about (3,001 and 5,000
        // share no factor).
        for (std::uint32_t n = 0; n < kKeys; ++n) {
            const std::uint32_t k = n * 3001 % kKeys;
            if (k % 3 != 0) table.Erase(key(k));
        }
        table.Erase(key(kKeys));  // never in: nothing changes
        for (std::uint32_t k = 0; k < kKeys; ++k) {
            const std::uint32_t want = k % 3 == 0 ? k + 100 : engine::PlaceTable::kNone;
            ASSERT_EQ(table.Find(key(k)), want) << "scrambled " << scrambled << ", key " << k;
        }
        EXPECT_EQ(table.size(), (kKeys + 2) / 3);
        // A key given a new place keeps only that one.
        table.Put(key(3), 7);
        EXPECT_EQ(table.Find(key(3)), 7u);
        EXPECT_EQ(table.size(), (kKeys + 2) / 3);
        table.Fit(10);
        EXPECT_EQ(table.Find(key(3)), engine::PlaceTable::kNone);
        EXPECT_EQ(table.slots(), 32u);
    }
}

TEST(CellGrid, TheChunkBelowAndLeftOfTheOriginMayComeFirst) {
    engine::CellGrid grid;
    auto items = [&] {
        std::vector<std::uint32_t> out;
        grid.ForEach(-3, -3, [&](std::uint32_t i) {
            out.push_back(i);
            return true;
        });
        return out;
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(items().empty());
        grid.Add(-3, -3, 7);
        grid.Add(-1, -8, 8);
        EXPECT_EQ(items(), (std::vector<std::uint32_t>{7}));
        grid.Clear();
    }
}

TEST(CellGrid, AWalkOnOtherLayersPassesACellByUntilItEmpties) {
    engine::CellGrid grid;
    auto items = [&](std::uint32_t layers) {
        std::vector<std::uint32_t> out;
        grid.ForEach(
            3, 3,
            [&](std::uint32_t i) {
                out.push_back(i);
                return true;
            },
            layers);
        return out;
    };
    grid.Add(3, 3, 1, 1u << 8);
    grid.Add(3, 3, 2, 1u << 9);
    EXPECT_EQ(items(1u << 8), (std::vector<std::uint32_t>{1, 2}));  // the cell's whole list
    EXPECT_TRUE(items(1u << 10).empty());
    // The layers stay while anything is listed (a superset), and go with the last item.
    grid.Remove(3, 3, 2, 1u << 9);
    EXPECT_EQ(items(1u << 9), (std::vector<std::uint32_t>{1}));
    grid.Remove(3, 3, 1, 1u << 8);
    grid.Add(3, 3, 4, 1u << 10);
    EXPECT_TRUE(items(1u << 8).empty());
    grid.ChangeLayers(3, 3, 1u << 10, 1u << 8);  // item 4 moved to layer 8
    EXPECT_EQ(items(1u << 8), (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(items(~0u), (std::vector<std::uint32_t>{4}));
}

// A cell with one item keeps its layers beside it in the head: none, one layer
// or any. A number too large to stand in a head is listed as a list of one.
TEST(CellGrid, ALoneItemKeepsItsLayersAndALargeOneIsListed) {
    struct Case {
        std::uint32_t item, layers, asked;
        bool found;
    };
    const Case cases[] = {
        {5, 1u << 3, 1u << 3, true},
        {5, 1u << 3, 1u << 4, false},
        {5, 1u << 31, 1u << 31, true},
        {5, 1u << 0, ~0u & ~1u, false},
        {5, 0u, ~0u, false},  // on no layer: never visited
        {5, (1u << 3) | (1u << 7), 1u << 7, true},
        {5, ~0u, 1u << 12, true},
        {(1u << 25) - 1u, 1u << 6, 1u << 6, true},  // the largest that stands alone
        {1u << 25, 1u << 6, 1u << 6, true},
        {1u << 25, 1u << 6, 1u << 5, false},
        {0xfffffff0u, 1u << 6, 1u << 6, true},
    };
    for (const Case& c : cases) {
        engine::CellGrid grid;
        grid.Add(-4, 9, c.item, c.layers);
        std::vector<std::uint32_t> seen;
        grid.ForEach(
            -4, 9,
            [&](std::uint32_t i) {
                seen.push_back(i);
                return true;
            },
            c.asked);
        EXPECT_EQ(seen, c.found ? std::vector<std::uint32_t>{c.item} : std::vector<std::uint32_t>{})
            << c.item << " on " << c.layers << ", asked " << c.asked;
        // With a second item and without it again, the first is as it was.
        grid.Add(-4, 9, 7, 1u << 20);
        grid.Remove(-4, 9, 7, 1u << 20);
        seen.clear();
        grid.ForEach(-4, 9, [&](std::uint32_t i) {
            seen.push_back(i);
            return true;
        });
        EXPECT_EQ(seen, std::vector<std::uint32_t>{c.item});
        grid.Remove(-4, 9, c.item, c.layers);
        EXPECT_TRUE(grid.ForEach(-4, 9, [](std::uint32_t) { return false; }));
    }
}

// A region of 8 x 8 cells holds exactly the layers listed in it: a layer goes
// with its last listing even while a cell still names it, and moves with an
// item that changes layer.
TEST(CellGrid, ARegionHoldsExactlyTheLayersListedInIt) {
    engine::CellGrid grid;
    const std::uint32_t l8 = 1u << 8, l9 = 1u << 9, l10 = 1u << 10;
    grid.Add(3, 3, 1, l8);
    grid.Add(3, 3, 2, l9);
    grid.Add(12, 3, 3, l10);  // the next region to the right
    EXPECT_TRUE(grid.MayHold(0, 0, 7, 7, l8));
    EXPECT_TRUE(grid.MayHold(0, 0, 7, 7, l9));
    EXPECT_FALSE(grid.MayHold(0, 0, 7, 7, l10));
    EXPECT_TRUE(grid.MayHold(0, 0, 8, 7, l10));
    EXPECT_FALSE(grid.MayHold(-8, -8, -1, -1, ~0u));  // no chunk there
    grid.Remove(3, 3, 2, l9);
    EXPECT_FALSE(grid.MayHold(3, 3, 3, 3, l9));
    grid.ChangeLayers(3, 3, l8, l10);  // item 1 moved to layer 10
    EXPECT_FALSE(grid.MayHold(3, 3, 3, 3, l8));
    EXPECT_TRUE(grid.MayHold(3, 3, 3, 3, l10));
    grid.Remove(3, 3, 1, l10);
    EXPECT_FALSE(grid.MayHold(0, 0, 7, 7, ~0u));
    // Too many regions to look at: they may hold anything.
    EXPECT_TRUE(grid.MayHold(-100, -100, 100, 100, l8));
    grid.Empty();
    EXPECT_FALSE(grid.MayHold(8, 0, 15, 7, l10));
}

// What each region holds is known wherever its chunk was made: before the table
// of chunks grew past it on each side, and once a chunk far away leaves the
// table short of covering them all.
TEST(CellGrid, EachRegionsLayersOutliveTheTablesGrowth) {
    engine::CellGrid grid;
    // Regions (0,0), (5,0), (-4,0), (0,3), (0,-6), (3,-2) in that order: the
    // table grows right, left, up and down.
    const std::pair<int, int> regions[] = {{0, 0}, {5, 0}, {-4, 0}, {0, 3}, {0, -6}, {3, -2}};
    auto layerOf = [](std::size_t i) { return 1u << (3 + i); };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < std::size(regions); ++i) {
            const int cx = 8 * regions[i].first, cy = 8 * regions[i].second;
            EXPECT_TRUE(grid.MayHold(cx + 7, cy + 7, cx + 7, cy + 7, layerOf(i))) << i;
            EXPECT_FALSE(grid.MayHold(cx, cy, cx + 7, cy + 7, layerOf(i) << 1)) << i;
        }
        // Between them, and over two regions of which one holds the layer.
        EXPECT_FALSE(grid.MayHold(8, 8, 15, 15, ~0u));
        EXPECT_TRUE(grid.MayHold(-8, 0, 7, 7, layerOf(0)));
    };
    for (std::size_t i = 0; i < std::size(regions); ++i)
        grid.Add(8 * regions[i].first + 7, 8 * regions[i].second + 7, static_cast<std::uint32_t>(i),
                 layerOf(i));
    check("in the table");
    grid.Add(1 << 28, 1 << 28, 99, 1u << 30);  // too far for one table
    check("with a chunk far away");
    EXPECT_TRUE(grid.MayHold(1 << 28, 1 << 28, 1 << 28, 1 << 28, 1u << 30));
    grid.Remove(8 * 5 + 7, 7, 1, layerOf(1));
    EXPECT_FALSE(grid.MayHold(40, 0, 47, 7, layerOf(1)));
    grid.Empty();
    EXPECT_FALSE(grid.MayHold(0, -48, 7, -41, ~0u));
}

// The flat heads read, for every cell over the table, what the cell's own list
// holds: as items come to cells and leave them, change layer, as the table
// grows each way, after the cells are emptied, and none once a chunk lies too
// far for one table.
TEST(CellGrid, TheFlatHeadsListWhatEachCellListsThroughEveryChange) {
    engine::CellGrid grid;
    SeededStream r(11);
    auto list = [&](std::uint32_t head, std::uint32_t layers) {
        std::vector<std::uint32_t> out;
        grid.ForEachOfHead(
            head,
            [&](std::uint32_t i) {
                out.push_back(i);
                return true;
            },
            layers);
        return out;
    };
    auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        const engine::CellGrid::Flat flat = grid.flat();
        ASSERT_GT(flat.w, 0u);
        int cells = 0;
        for (std::uint32_t j = 0; j < flat.h; ++j)
            for (std::uint32_t i = 0; i < flat.w; ++i) {
                const int cx = flat.x0 + static_cast<int>(i), cy = flat.y0 + static_cast<int>(j);
                ASSERT_EQ(flat.PlaceOf(cx, cy), j * flat.w + i);
                for (std::uint32_t layers : {~0u, 1u << 8, 1u << 9}) {
                    std::vector<std::uint32_t> own;
                    grid.ForEach(
                        cx, cy,
                        [&](std::uint32_t item) {
                            own.push_back(item);
                            return true;
                        },
                        layers);
                    ASSERT_EQ(list(flat.heads[j * flat.w + i], layers), own) << cx << ", " << cy;
                    cells += own.empty() ? 0 : 1;
                }
            }
        EXPECT_EQ(flat.PlaceOf(flat.x0 - 1, flat.y0), engine::CellGrid::kNone);
        EXPECT_EQ(flat.PlaceOf(flat.x0, flat.y0 + static_cast<int>(flat.h)),
                  engine::CellGrid::kNone);
        EXPECT_GT(cells, 0);
    };
    struct Listing {
        int cx, cy;
        std::uint32_t item, layers;
    };
    std::vector<Listing> listed;
    // Rounds over a box that widens every round, the first on both sides of 0.
    for (int round = 0; round < 4; ++round) {
        const int span = 10 + 30 * round;
        for (int k = 0; k < 300; ++k) {
            const Listing l{r.Next(-span, span), r.Next(-span / 2, span), r.Next(1 << 20) + 0u,
                            1u << (8 + r.Next(2))};
            grid.Add(l.cx, l.cy, l.item, l.layers);
            listed.push_back(l);
        }
        // Some leave (lists shrink back to a lone item, lone items go), some
        // change layer.
        for (std::size_t k = 0; k < listed.size(); k += 3) {
            grid.Remove(listed[k].cx, listed[k].cy, listed[k].item, listed[k].layers);
            listed[k] = listed.back();
            listed.pop_back();
        }
        for (std::size_t k = 1; k < listed.size(); k += 7) {
            const std::uint32_t to = listed[k].layers ^ (3u << 8);
            grid.ChangeLayers(listed[k].cx, listed[k].cy, listed[k].layers, to);
            listed[k].layers = to;
        }
        compare(("round " + std::to_string(round)).c_str());
    }
    grid.Empty();
    grid.Add(3, 4, 7, 1u << 8);
    compare("emptied");
    grid.Add(1 << 28, 1 << 28, 99, 1u << 8);  // too far for one table
    EXPECT_EQ(grid.flat().w, 0u);
    EXPECT_EQ(grid.flat().PlaceOf(3, 4), engine::CellGrid::kNone);
}

// A ray's own cast gives what the probes' cast gives for an empty probe, to
// the bit, and nothing where the ray starts strictly inside: from faces, edges,
// corners and inside, along the axes and diagonals, against boxes with a -0
// face, flat boxes and boxes off in z.
TEST(ShapeTests, ARaysCastIsTheEmptyProbesCastToTheBit) {
    SeededStream r(3);
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const float corners[] = {-8.0f, -0.0f, 0.0f, 8.0f, 3.5f, -2.25f};
    int hits = 0;
    for (int q = 0; q < 20000; ++q) {
        auto pick = [&] {
            return r.Next(3) == 0 ? static_cast<float>(r.NextDouble() * 40 - 20)
                                  : corners[r.Next(std::size(corners))];
        };
        shapes::BoxShape box{{pick(), pick(), r.Next(4) == 0 ? 0.5f : -8.0f}, {}};
        box.max = {box.min.x + (r.Next(5) == 0 ? 0.0f : 16.0f),
                   r.Next(5) == 0 ? -0.0f : box.min.y + 16.0f, 8.0f};
        const Vector3 p{pick(), pick(), r.Next(6) == 0 ? 9.0f : 0.0f};
        Vector3 d{static_cast<float>(r.Next(-1, 2)), static_cast<float>(r.Next(-1, 2)), 0.0f};
        if (r.Next(2) == 0)
            d = {static_cast<float>(r.NextDouble() * 2 - 1),
                 static_cast<float>(r.NextDouble() * 2 - 1), 0.0f};
        if (d.sqrMagnitude() == 0.0f) continue;
        d = d.normalized();
        const float maxT = r.Next(3) == 0 ? std::numeric_limits<float>::infinity()
                                          : static_cast<float>(r.Next(1, 40));
        SCOPED_TRACE(std::to_string(q));
        shapes::CastResult want, got;
        const bool expected =
            !shapes::Overlaps({}, p, box) && shapes::Cast({}, p, d, maxT, box, want);
        ASSERT_EQ(shapes::CastRay(p, d, maxT, box, got), expected);
        if (!expected) continue;
        ++hits;
        EXPECT_EQ(bits(got.t), bits(want.t));
        for (int i = 0; i < 3; ++i) {
            const float a[3] = {got.point.x, got.point.y, got.point.z};
            const float b[3] = {want.point.x, want.point.y, want.point.z};
            const float na[3] = {got.normal.x, got.normal.y, got.normal.z};
            const float nb[3] = {want.normal.x, want.normal.y, want.normal.z};
            EXPECT_EQ(bits(a[i]), bits(b[i])) << i;
            EXPECT_EQ(bits(na[i]), bits(nb[i])) << i;
        }
    }
    EXPECT_GT(hits, 1500);
}

// Chunks made one after another along a row and a column, and chunks too far
// apart for one table, are all found again.
TEST(CellGrid, ChunksNearAndFarApartAreFoundAgain) {
    engine::CellGrid grid;
    auto first = [&](int cx, int cy) {
        std::uint32_t out = engine::CellGrid::kNone;
        grid.ForEach(cx, cy, [&](std::uint32_t i) {
            out = i;
            return false;
        });
        return out;
    };
    std::vector<std::pair<int, int>> cells;
    for (int k = -40; k < 40; ++k) cells.emplace_back(8 * k + 1, 5);
    for (int k = -40; k < 40; ++k) cells.emplace_back(-3, 8 * k + 2);
    const int far = 1 << 28;
    for (auto c : {std::pair{far, far}, std::pair{-far, 3}, std::pair{5, -far},
                   std::pair{INT32_MAX, INT32_MIN}, std::pair{INT32_MIN, INT32_MAX}})
        cells.push_back(c);
    for (std::size_t i = 0; i < cells.size(); ++i)
        grid.Add(cells[i].first, cells[i].second, static_cast<std::uint32_t>(i), 1);
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(first(cells[i].first, cells[i].second), i)
            << cells[i].first << ", " << cells[i].second;
    EXPECT_EQ(first(far + 8, far), engine::CellGrid::kNone);
    EXPECT_EQ(first(2, 6), engine::CellGrid::kNone);
}

// The world shape of a collider by the documented rule, and an exhaustive search.
struct Reference {
    std::vector<Collider*> colliders;  // in creation order, one per object

    static bool IsBox(const Collider& c) { return c.shape() == engine::ColliderShape::Box; }
    static shapes::BoxShape Box(const Collider& c) {
        const auto& t = c.transform();
        Vector3 scale = t.lossyScale();
        Vector3 center = t.position() + Vector3::Scale(c.center(), scale);
        Vector3 s = Vector3::Scale(static_cast<const BoxCollider&>(c).size(), scale);
        Vector3 half = Vector3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)} * 0.5f;
        return {center - half, center + half};
    }
    static shapes::SphereShape Sphere(const Collider& c) {
        const auto& t = c.transform();
        Vector3 scale = t.lossyScale();
        float m = std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
        return {t.position() + Vector3::Scale(c.center(), scale),
                std::fabs(static_cast<const SphereCollider&>(c).radius()) * m};
    }

    struct Hit {
        float t;
        std::size_t order;
        shapes::CastResult r;
    };
    std::vector<Hit> Cast(const shapes::Probe& probe, Vector3 p, Vector3 dir, float maxT,
                          std::int32_t mask) const {
        std::vector<Hit> hits;
        Vector3 d = dir.normalized();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            const Collider* c = colliders[i];
            if (!c || !c->isActiveAndEnabled() || !(mask >> c->gameObject().layer() & 1)) continue;
            shapes::CastResult r;
            bool hit = IsBox(*c) ? !shapes::Overlaps(probe, p, Box(*c)) &&
                                       shapes::Cast(probe, p, d, maxT, Box(*c), r)
                                 : !shapes::Overlaps(probe, p, Sphere(*c)) &&
                                       shapes::Cast(probe, p, d, maxT, Sphere(*c), r);
            if (hit) hits.push_back({r.t, i, r});
        }
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            return a.t != b.t ? a.t < b.t : a.order < b.order;
        });
        return hits;
    }
    std::vector<Collider*> Overlap(const shapes::Probe& probe, Vector3 p, bool point) const {
        std::vector<Collider*> out;
        for (Collider* c : colliders) {
            if (!c || !c->isActiveAndEnabled()) continue;
            bool in = IsBox(*c) ? (point ? shapes::ContainsPoint(Box(*c), p)
                                         : shapes::Overlaps(probe, p, Box(*c)))
                                : (point ? shapes::ContainsPoint(Sphere(*c), p)
                                         : shapes::Overlaps(probe, p, Sphere(*c)));
            if (in) out.push_back(c);
        }
        return out;
    }
};

class MixedLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        world = &engine.AddService(std::make_unique<CollisionWorld>());
        scope = std::make_unique<engine::Engine::Scope>(engine);
        SeededStream r(77);
        // Blocks in columns -20..19 and rows -4..7, about half the cells.
        for (int c = -20; c < 20; ++c)
            for (int row = -4; row < 8; ++row)
                if (r.Next(2) == 0) AddBox("block", {16.0f * c, 16.0f * row, 0}, {16, 16, 16}, 8);
        // Boxes over several cells, off the grid, one on a cell's edge.
        AddBox("slab", {21, 37, 0}, {50, 20, 16}, 8);
        AddBox("pillar", {-8, 40, 0}, {16, 64, 16}, 10);
        AddBox("wide", {0, -200, 0}, {4000, 8, 16}, 8);  // too many cells: the short list
        // A crate on a cart: moved through its parent.
        GameObject& cart = engine.CreateObject("cart");
        GameObject& crate = cart.CreateChild("crate");
        crate.SetLayer(8);
        crate.transform().SetLocalPosition({30, 140, 0});
        crate.transform().SetLocalScale({-2, 1.5f, 1});
        auto& box = crate.AddComponent<BoxCollider>();
        box.SetSize({6, 6, 6});
        box.SetCenter({1, 0, 0});
        ref.colliders.push_back(&box);
        cartTransform = &cart.transform();
        for (int i = 0; i < 40; ++i) {
            GameObject& u = engine.CreateObject("unit " + std::to_string(i));
            u.SetLayer(9);
            u.transform().SetPosition(
                {static_cast<float>(r.Next(-320, 320)), static_cast<float>(r.Next(-64, 128)), 0});
            auto& s = u.AddComponent<SphereCollider>();
            s.SetRadius(3.0f + static_cast<float>(r.Next(8)));
            units.push_back(&s);
            ref.colliders.push_back(&s);
        }
        engine.Step();
    }

    void AddBox(const std::string& name, Vector3 at, Vector3 size, int layer) {
        GameObject& go = engine.CreateObject(name + " " + std::to_string(ref.colliders.size()));
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        ref.colliders.push_back(&box);
    }

    void MoveUnits(SeededStream& r) {
        for (auto* u : units) {
            Vector3 p = u->transform().position();
            u->transform().SetPosition({p.x + r.Next(-20, 21), p.y + r.Next(-20, 21), 0});
        }
    }

    static std::string Name(const Collider* c) { return c ? c->gameObject().name() : "-"; }

    // Many queries of every kind, each compared with the exhaustive search.
    void CompareQueries(std::int32_t seed) {
        SeededStream r(seed);
        // Never on a block's corner (a ray from a corner is both on a face it
        // leaves and on an edge it meets); often on a seam between blocks.
        auto point = [&] {
            return Vector3{static_cast<float>(r.Next(-400, 400)) + 0.125f + 0.25f * r.Next(4),
                           static_cast<float>(r.Next(-240, 200)) + 0.125f + 0.25f * r.Next(4), 0};
        };
        auto dir = [&] {
            // Random, and often along an axis (rays down the seams between blocks).
            if (r.Next(3) == 0) {
                const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
                return axes[r.Next(4)];
            }
            return Vector3{static_cast<float>(r.NextDouble() * 2 - 1),
                           static_cast<float>(r.NextDouble() * 2 - 1), 0};
        };
        auto onSeam = [&](Vector3 p) {
            const int seam = r.Next(4);
            if (seam == 0) p.x = 16.0f * std::round(p.x / 16.0f) + 8.0f;
            if (seam == 1) p.y = 16.0f * std::round(p.y / 16.0f) + 8.0f;
            return p;
        };
        const std::int32_t masks[] = {1 << 8, 1 << 9, (1 << 8) | (1 << 10), 1 << 10, ~0};
        for (int q = 0; q < 200; ++q) {
            const std::int32_t mask = masks[r.Next(5)];
            const Vector3 p = onSeam(point()), d = dir();
            const float maxT = r.Next(3) == 0 ? CollisionWorld::kInfinity : 8.0f * r.Next(1, 60);
            const float radius = 1.0f + r.Next(12);
            const Vector3 he{1.0f + r.Next(10), 1.0f + r.Next(10), 4};
            const shapes::Probe probes[] = {{}, {{}, radius}, {he, 0.0f}};
            for (int kind = 0; kind < 3; ++kind) {
                SCOPED_TRACE("query " + std::to_string(q) + " kind " + std::to_string(kind));
                auto expected = ref.Cast(probes[kind], p, d, maxT, mask);
                std::vector<RaycastHit> all = kind == 0 ? world->RaycastAll(p, d, maxT, mask)
                                              : kind == 1
                                                  ? world->SphereCastAll(p, radius, d, maxT, mask)
                                                  : world->BoxCastAll(p, he, d, maxT, mask);
                ASSERT_EQ(all.size(), expected.size());
                for (std::size_t i = 0; i < all.size(); ++i) {
                    EXPECT_EQ(Name(all[i].collider.get()), Name(ref.colliders[expected[i].order]));
                    EXPECT_EQ(all[i].distance, expected[i].t);
                    EXPECT_EQ(all[i].point, expected[i].r.point);
                    EXPECT_EQ(all[i].normal, expected[i].r.normal);
                }
                RaycastHit hit;
                bool found = kind == 0   ? world->Raycast(p, d, hit, maxT, mask)
                             : kind == 1 ? world->SphereCast(p, radius, d, hit, maxT, mask)
                                         : world->BoxCast(p, he, d, hit, maxT, mask);
                ASSERT_EQ(found, !expected.empty());
                if (found) {
                    EXPECT_EQ(Name(hit.collider.get()), Name(ref.colliders[expected[0].order]));
                    EXPECT_EQ(hit.distance, expected[0].t);
                    EXPECT_EQ(hit.point, expected[0].r.point);
                    EXPECT_EQ(hit.normal, expected[0].r.normal);
                }
            }
            auto names = [](const std::vector<Collider*>& cs) {
                std::vector<std::string> out;
                for (auto* c : cs) out.push_back(Name(c));
                return out;
            };
            EXPECT_EQ(names(world->OverlapSphere(p, radius)),
                      names(ref.Overlap({{}, radius}, p, false)));
            EXPECT_EQ(names(world->OverlapBox(p, he)), names(ref.Overlap({he, 0.0f}, p, false)));
            EXPECT_EQ(names(world->OverlapPoint(p)), names(ref.Overlap({}, p, true)));
        }
    }

    engine::Engine engine;
    CollisionWorld* world = nullptr;
    std::unique_ptr<engine::Engine::Scope> scope;
    Reference ref;
    std::vector<SphereCollider*> units;
    engine::Transform* cartTransform = nullptr;
};

TEST_F(MixedLevel, EveryQueryFindsWhatAnExhaustiveSearchFinds) {
    CompareQueries(1);
    SeededStream r(5);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Units move every frame (and once more after it), the cart now and
        // then; some blocks are taken away, turned off and on, or grown.
        MoveUnits(r);
        if (round % 2 == 0) cartTransform->SetPosition({r.Next(-100, 100) * 1.0f, 0, 0});
        for (std::size_t i = 0; i < ref.colliders.size(); i += 7 + round) {
            Collider* c = ref.colliders[i];
            if (!c || !Reference::IsBox(*c)) continue;
            if (round == 1) {
                engine.DestroyImmediate(c->gameObject());
                ref.colliders[i] = nullptr;
            } else if (round == 2) {
                c->SetEnabled(!c->enabled());
            } else {
                static_cast<BoxCollider*>(c)->SetSize({16, 40, 16});
            }
        }
        engine.Step();
        MoveUnits(r);
        CompareQueries(100 + round);
    }
    // Blocks at rest change layer: the queries on the new layer (and only those)
    // find them where they lie, through cells that held nothing on it before.
    engine.StepFrames(CollisionWorld::kRestFrames + 2);
    for (std::size_t i = 0; i < ref.colliders.size(); i += 5)
        if (Collider* c = ref.colliders[i]; c && Reference::IsBox(*c)) c->gameObject().SetLayer(10);
    CompareQueries(150);
    // After a long rest everything is still found.
    engine.StepFrames(CollisionWorld::kRestFrames + 2);
    CompareQueries(200);
}

// The regions' counts follow a collider as it comes, moves from region to
// region (moving and at rest), changes layer, grows too large for the cells and
// shrinks, and goes: rays and casts through regions that hold its layer nowhere
// else are answered as a search of every collider answers them.
TEST(CollisionRegions, QueriesFollowAColliderThroughRegionsAndLayers) {
    engine::Engine engine;
    CollisionWorld& world = engine.AddService(std::make_unique<CollisionWorld>());
    engine::Engine::Scope scope(engine);
    Reference ref;
    // Ground on layer 8 over five regions.
    for (int c = -16; c < 24; ++c) {
        GameObject& go = engine.CreateObject("ground " + std::to_string(c));
        go.SetLayer(8);
        go.transform().SetPosition({16.0f * c, 0, 0});
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize({16, 16, 16});
        ref.colliders.push_back(&box);
    }
    GameObject& mover = engine.CreateObject("mover");
    mover.SetLayer(9);
    mover.transform().SetPosition({40, 100, 0});
    auto& box = mover.AddComponent<BoxCollider>();
    box.SetSize({10, 10, 10});
    ref.colliders.push_back(&box);
    engine.Step();

    auto name = [](const Collider* c) { return c ? c->gameObject().name() : "-"; };
    auto names = [&](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (const Collider* c : cs) out.push_back(name(c));
        return out;
    };
    std::int32_t seed = 0;
    Vector3 aim;  // where the mover is, or was
    auto compare = [&](const std::string& what) {
        SCOPED_TRACE(what);
        SeededStream r(++seed);
        if (ref.colliders.back()) aim = mover.transform().position();
        const Vector3 at = aim;
        const std::int32_t masks[] = {1 << 8, 1 << 9, 1 << 10, (1 << 9) | (1 << 10)};
        for (int q = 0; q < 120; ++q) {
            const Vector3 p{static_cast<float>(r.Next(-400, 400)) + 0.25f,
                            static_cast<float>(r.Next(-60, 300)) + 0.25f, 0};
            // Half aimed at the mover, short of it or past it.
            Vector3 d = q % 2 == 0 ? at +
                                         Vector3{static_cast<float>(r.Next(-6, 7)),
                                                 static_cast<float>(r.Next(-6, 7)), 0} -
                                         p
                                   : Vector3{static_cast<float>(r.NextDouble() * 2 - 1),
                                             static_cast<float>(r.NextDouble() * 2 - 1), 0};
            const float maxT = r.Next(4) == 0 ? CollisionWorld::kInfinity : 4.0f * r.Next(1, 150);
            const std::int32_t mask = masks[q % 4];
            const shapes::Probe probes[] = {{}, {{3, 2, 4}, 0.0f}};
            for (int kind = 0; kind < 2; ++kind) {
                SCOPED_TRACE("query " + std::to_string(q) + " kind " + std::to_string(kind));
                const auto expected = ref.Cast(probes[kind], p, d, maxT, mask);
                const auto all = kind == 0 ? world.RaycastAll(p, d, maxT, mask)
                                           : world.BoxCastAll(p, {3, 2, 4}, d, maxT, mask);
                ASSERT_EQ(all.size(), expected.size());
                for (std::size_t i = 0; i < all.size(); ++i) {
                    EXPECT_EQ(name(all[i].collider.get()), name(ref.colliders[expected[i].order]));
                    EXPECT_EQ(all[i].distance, expected[i].t);
                }
                RaycastHit hit;
                const bool found = kind == 0 ? world.Raycast(p, d, hit, maxT, mask)
                                             : world.BoxCast(p, {3, 2, 4}, d, hit, maxT, mask);
                ASSERT_EQ(found, !expected.empty());
                if (found) {
                    EXPECT_EQ(name(hit.collider.get()), name(ref.colliders[expected[0].order]));
                    EXPECT_EQ(hit.distance, expected[0].t);
                    EXPECT_EQ(hit.point, expected[0].r.point);
                    EXPECT_EQ(hit.normal, expected[0].r.normal);
                }
            }
            const std::vector<Collider*> in = world.OverlapBox(p, {40, 40, 8}, mask);
            std::vector<Collider*> want;
            for (Collider* c : ref.Overlap({{40, 40, 8}, 0.0f}, p, false))
                if (mask >> c->gameObject().layer() & 1) want.push_back(c);
            EXPECT_EQ(names(in), names(want));
        }
    };
    compare("placed");
    // At rest after its first frame: a move is seen from the next frame on, and
    // it moves with the moving set from then.
    mover.transform().SetPosition({200, 180, 0});
    engine.Step();
    compare("moved");
    mover.transform().SetPosition({260, 40, 0});
    compare("moved while moving");
    engine.StepFrames(CollisionWorld::kRestFrames + 2);
    compare("at rest");
    mover.transform().SetPosition({-150, 60, 0});  // at rest: seen from the next frame
    engine.Step();
    compare("moved at rest");
    engine.StepFrames(CollisionWorld::kRestFrames + 2);
    mover.SetLayer(10);
    compare("on another layer");
    box.SetSize({1500, 10, 10});  // too many cells: the short list
    compare("oversized");
    mover.SetLayer(9);
    compare("oversized on another layer");
    box.SetSize({10, 10, 10});
    compare("back in the cells");
    box.SetEnabled(false);
    compare("disabled");
    box.SetEnabled(true);
    compare("enabled");
    engine.DestroyImmediate(mover);
    ref.colliders.back() = nullptr;
    compare("destroyed");
}

}  // namespace

// The block base: its sides and neighbours, the values fixed per cell, its
// seeded streams, its first frame and reset, its own components by kind, and
// the terrain components.

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/random/randomf.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/render/trail_renderer.hpp"
#include "net/networking.hpp"
#include "terrain/block_piece.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;

TEST_F(TerrainFixture, EdgeBlocksHaveAnOpenSide) {
    Level({
        "#.###",
        "..###",
        "#.###",
    });
    // Column 0 alone: its left is the border, three sides open.
    EXPECT_TRUE(At(0, 0)->IsEdgeBlock());
    // Surrounded on all four sides.
    EXPECT_FALSE(At(3, 1)->IsEdgeBlock());
    // Enclosed by neighbours and the map's border (right and top).
    EXPECT_FALSE(At(4, 2)->IsEdgeBlock());
    EXPECT_TRUE(At(2, 1)->IsEdgeBlock());
    // The top row has nothing above, but its top is not "empty".
    EXPECT_FALSE(At(3, 2)->AboveIsEmpty());
    EXPECT_TRUE(At(0, 0)->AboveIsEmpty());
    EXPECT_TRUE(At(2, 1)->LeftIsEmpty());
}

TEST_F(TerrainFixture, StableCellValuesFollowTheSeed) {
    Level({"....", "....", "...."});
    Networking::SetSeed(0);
    Block probe;
    // Seed 0: v = column x row, and the value is v mod (max + 1).
    for (auto [c, r, max] : {std::tuple{3, 2, 4}, {5, 7, 100}, {0, 9, 6}}) {
        probe.collumn = c;
        probe.row = r;
        EXPECT_EQ(probe.PsuedoRandomNumber(max), (c * r) % (max + 1));
        EXPECT_EQ(probe.PsuedoRandomNumber(max), probe.PsuedoRandomNumber(max));
    }
    probe.collumn = 3;
    probe.row = 5;
    EXPECT_FLOAT_EQ(probe.PsuedoRandomValue(10), 0.4f);  // fmod(15, 11) / 10
    // Seed 7 at (2, 3): v = 7 + 8 x 6 = 55.
    Networking::SetSeed(7);
    probe.collumn = 2;
    probe.row = 3;
    EXPECT_EQ(probe.PsuedoRandomNumber(10), 55 % 11);
    // Mended: the smallest int's magnitude does not overflow; it wraps to
    // 2^31 in 32 bits, and the rest follows the same wrapping arithmetic.
    Networking::SetSeed(INT_MIN);
    const std::uint32_t s = 0x80000000u;
    const auto v = static_cast<std::int32_t>(s + (s + 1u) * 6u);
    EXPECT_EQ(probe.PsuedoRandomNumber(10), v % 11);
}

TEST_F(TerrainFixture, PeersWithOneSeedDrawTheSameCollapseStream) {
    Level({"....", "..#.", "####"});
    // The seed the level was placed with (offline, the map's wake picks one).
    const auto seed = static_cast<std::uint32_t>(Networking::RandomSeed());
    Block* b = At(2, 1);
    // S + 2k with k = int(|p|^2) x int(x), wrapping in 32 bits.
    const engine::Vector3 p = b->transform().position();
    const auto k =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(p.x * p.x + p.y * p.y + p.z * p.z)) *
        static_cast<std::uint32_t>(static_cast<std::int32_t>(p.x));
    Randomf expected(static_cast<std::int32_t>(seed + 2u * k));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b->CollapseRandom().value(), expected.value());
    // The same block spawned again under the same seed draws the same.
    Networking::SetSeed(static_cast<std::int32_t>(seed));
    b->OnSpawned();
    Randomf again(static_cast<std::int32_t>(seed + 2u * k));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b->CollapseRandom().value(), again.value());
}

// Where a block spawned is kept whether or not it is its cell's spot to the
// bit: a reset puts it back there exactly, and its streams are seeded from it
// (S + 2k, k = int(|p|^2) x int(x), wrapping in 32 bits). Each case spawns a
// block of its own again, none with extras made before.
TEST_F(TerrainFixture, ABlockGoesBackToAndSeedsFromWhereItSpawnedOnOrOffItsCellsSpot) {
    Level({".....", "..#..", "TTTTT"});
    const auto seed = static_cast<std::uint32_t>(Networking::RandomSeed());
    struct Case {
        const char* what;
        engine::Vector3 off;
    };
    const Case cases[] = {
        {"its cell's spot", {}},
        {"half a pixel right of it", {0.5f, 0, 0}},
        {"a pixel below it", {0, -1.0f, 0}},
        {"on its depth only", {0, 0, 3.0f}},
        {"the next cell's spot", {-16.0f, 0, 0}},
    };
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        Block* b = At(i, 0);  // steel: no pieces, so no extras until something needs them
        ASSERT_FALSE(b->HasExtras());
        b->transform().SetPosition(b->transform().position() + c.off);
        // The place as the block reads it when it spawns.
        const engine::Vector3 at = b->transform().position();
        Networking::SetSeed(static_cast<std::int32_t>(seed));
        b->OnSpawned();
        if (i == 0) {
            EXPECT_FALSE(b->HasExtras()) << "a block at its spot keeps nothing more";
        }
        const auto k = static_cast<std::uint32_t>(
                           static_cast<std::int32_t>(at.x * at.x + at.y * at.y + at.z * at.z)) *
                       static_cast<std::uint32_t>(static_cast<std::int32_t>(at.x));
        Randomf expected(static_cast<std::int32_t>(seed + 2u * k));
        for (int n = 0; n < 3; ++n) EXPECT_EQ(b->CollapseRandom().value(), expected.value());
        b->transform().SetPosition(at + engine::Vector3(40.0f, 40.0f, 1.0f));
        b->ResetBlock();
        const engine::Vector3 back = b->transform().position();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.x), std::bit_cast<std::uint32_t>(at.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.y), std::bit_cast<std::uint32_t>(at.y));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.z), std::bit_cast<std::uint32_t>(at.z));
    }
}

TEST_F(TerrainFixture, ABlockWithoutAWorkingColliderStartsDestroyedAndStaysSo) {
    Map& map = Load(level_test::Draw({"...", ".#.", "###"}));
    Block* b = At(1, 1);
    b->OwnCollider()->SetEnabled(false);
    engine_.Step();  // first frames
    EXPECT_TRUE(b->destroyed);
    EXPECT_FLOAT_EQ(b->destroyCounter(), 100.0f);
    Seconds(0.5f);
    EXPECT_TRUE(At(1, 0)->NotBroken());  // its collapse delay long past: nothing spread
    b->ResetBlock();
    EXPECT_TRUE(b->destroyed);
    EXPECT_FLOAT_EQ(b->destroyCounter(), 100.0f);
    (void)map;
}

TEST_F(TerrainFixture, ACollapseChanceAndABrokenTimeReadBackToTheBitAndTheCommonOnesTakeNoExtras) {
    Level({"...."});
    Block probe;
    EXPECT_EQ(probe.collapseChance(), 1.0f);
    EXPECT_EQ(probe.destroyCounter(), 0.0f);
    // A standing block's chance and a block broken long ago: no extras.
    probe.SetCollapseChance(1.0f);
    probe.SetDestroyCounter(100.0f);
    EXPECT_EQ(probe.destroyCounter(), 100.0f);
    probe.SetDestroyCounter(0.0f);
    EXPECT_FALSE(probe.HasExtras());
    // Any value reads back to the bit, the common ones too after another.
    for (float v : {-0.0f, 0.001f, 2.0f, 99.99f, 100.0f, 0.0f, 1.0f,
                    std::numeric_limits<float>::denorm_min()}) {
        probe.SetCollapseChance(v);
        probe.SetDestroyCounter(v);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(probe.collapseChance()),
                  std::bit_cast<std::uint32_t>(v))
            << v;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(probe.destroyCounter()),
                  std::bit_cast<std::uint32_t>(v))
            << v;
    }
}

TEST_F(TerrainFixture, SetUpNamesTheObjectOnceAndLinksNeighbours) {
    Level({"..", "##", "##"});
    Block* b = At(0, 1);
    const std::string name = b->gameObject().name();
    EXPECT_EQ(name.substr(name.size() - 4), "_0_1");
    b->SetupBlock(1, 0, At(0, 2), At(0, 0));
    b->SetupBlock(1, 0, At(0, 2), At(0, 0));
    EXPECT_EQ(b->gameObject().name(), name);
    // Its neighbour, a copy of the same template, ends its own name with its
    // own cell.
    EXPECT_EQ(At(1, 1)->gameObject().name(), name.substr(0, name.size() - 4) + "_1_1");
    EXPECT_EQ(b->gameObject().name(), name);
    EXPECT_EQ(b->aboveBlock.get(), At(0, 2));
    EXPECT_EQ(At(0, 0)->aboveBlock.get(), b);
    EXPECT_FLOAT_EQ(b->bounds().x, -8.0f);
    EXPECT_FLOAT_EQ(b->bounds().y, 8.0f);
}

TEST_F(TerrainFixture, SetUpNamesCarryTheWholeColumnAndRow) {
    Level(std::vector<std::string>(11, std::string(12, '.')));
    Block* b = Place(GroundType::Earth, 11, 10);
    ASSERT_NE(b, nullptr);
    const std::string name = b->gameObject().name();
    ASSERT_GT(name.size(), 6u);
    EXPECT_EQ(name.substr(name.size() - 6), "_11_10");
}

TEST_F(TerrainFixture, HideTerrainHidesTheBackgroundBehindAnObject) {
    Level({"bbbb", "bbbb", "bbbb", "####"});
    auto& go = engine_.CreateObject("sign");
    go.transform().SetPosition(Map::GetCenterPosition(1, 1));
    auto& hide = go.AddComponent<HideTerrain>();
    hide.rows = 2;
    hide.collumns = 3;
    // Background blocks draw with their own sprite; the test gives each a centre piece.
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r < 4; ++r) {
            Block* back = Map::GetBackgroundBlock(c, r);
            ASSERT_NE(back, nullptr);
            auto& piece = engine_.CreateObject("centre").AddComponent<BlockPiece>();
            back->Extras().centreObject = &piece;
        }
    engine_.Step();
    ASSERT_EQ(hide.hiddenBlocks.size(), 6u);
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r < 4; ++r) {
            const bool inside = c >= 1 && c <= 3 && r >= 1 && r <= 2;
            EXPECT_EQ(
                Map::GetBackgroundBlock(c, r)->extras().centreObject->gameObject().activeSelf(),
                !inside)
                << c << "," << r;
        }
    Map::State().isEditing = true;
    engine_.Destroy(go);
    engine_.Step();
    for (int c = 1; c < 4; ++c)
        EXPECT_TRUE(
            Map::GetBackgroundBlock(c, 1)->extras().centreObject->gameObject().activeSelf());
    Map::State().isEditing = false;
}

// A block's extras are its own: a copy of a block whose edge is a child of its
// own holds the copy's child, and a waiting copy of a template without extras
// makes none.
TEST_F(TerrainFixture, ACopiedBlockHoldsItsOwnExtras) {
    engine_.RegisterTemplate("Edged block", [](engine::GameObject& go) {
        auto& b = go.AddComponent<Block>();
        auto& edge = go.CreateChild("edge").AddComponent<BlockPiece>();
        b.Extras().topEdge = &edge;
    });
    engine_.RegisterTemplate("Plain block",
                             [](engine::GameObject& go) { go.AddComponent<Block>(); });
    engine::GameObject& original = engine_.Template("Edged block");
    engine::GameObject& copy = engine_.Instantiate(original);
    Block* b = copy.GetComponent<Block>();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(copy.transform().children().size(), 1u);
    EXPECT_EQ(b->extras().topEdge.get(),
              copy.transform().children()[0]->gameObject().GetComponent<BlockPiece>());
    // Changing the copy's extras leaves the template's alone.
    b->Extras().topEdge = nullptr;
    EXPECT_NE(original.GetComponent<Block>()->extras().topEdge.get(), nullptr);

    Block* plain = engine_.Instantiate(engine_.Template("Plain block")).GetComponent<Block>();
    EXPECT_EQ(&plain->extras(), &engine_.Instantiate(engine_.Template("Plain block"))
                                     .GetComponent<Block>()
                                     ->extras());  // both the one shared empty set
}

TEST_F(TerrainFixture, CopiesShareTheirTemplatesSettingsUntilOneIsChanged) {
    Level({"###", "###", "###"});
    Block* a = At(0, 1);
    Block* b = At(2, 1);
    // Earth's template names its sound and its tile sets; every copy reads them
    // from one record.
    EXPECT_EQ(a->settings().soundHolder.str(), "Earth");
    EXPECT_NE(a->settings().foregroundPrefabs.get(), nullptr);
    EXPECT_EQ(&a->settings(), &b->settings());
    // A block whose setting is written gets its own record, with the rest kept.
    a->Settings().soundVolume = 1.0f;
    EXPECT_FLOAT_EQ(a->settings().soundVolume, 1.0f);
    EXPECT_EQ(a->settings().soundHolder.str(), "Earth");
    EXPECT_EQ(a->settings().foregroundPrefabs.get(), b->settings().foregroundPrefabs.get());
    EXPECT_FLOAT_EQ(b->settings().soundVolume, 0.22f);
    // A block made from nothing reads the defaults; a copy of a changed block
    // carries its change, and writes to the copy stay with the copy.
    Block plain;
    EXPECT_TRUE(plain.settings().soundHolder.empty());
    EXPECT_FLOAT_EQ(plain.settings().soundVolume, 0.22f);
    plain.Settings().soundVolume = 1.0f;
    Block copy(plain);
    EXPECT_FLOAT_EQ(copy.settings().soundVolume, 1.0f);
    copy.Settings().soundVolume = 0.5f;
    EXPECT_FLOAT_EQ(plain.settings().soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(copy.settings().soundVolume, 0.5f);
}

// A block keeps its settings and its extras in one word: making the extras
// keeps the settings it shared, and a write to either leaves the other as it
// was, on the block and on its copies.
TEST_F(TerrainFixture, ExtrasKeepTheSettingsAndACopyTakesBoth) {
    // Shown blocks have their pieces in their extras, and still read the
    // template's settings.
    Level({"###", "###", "###"});
    Block* a = At(0, 1);
    Block* b = At(2, 1);
    ASSERT_TRUE(a->HasExtras() && b->HasExtras());
    EXPECT_EQ(&a->settings(), &b->settings()) << "still the template's record";
    EXPECT_EQ(a->settings().soundHolder.str(), "Earth");
    a->Extras().burnDamage = 7;
    const BlockExtras* extras = &a->extras();
    a->Settings().soundVolume = 1.0f;
    EXPECT_EQ(&a->extras(), extras);
    EXPECT_EQ(a->extras().burnDamage, 7);
    EXPECT_FLOAT_EQ(a->settings().soundVolume, 1.0f);
    EXPECT_EQ(a->settings().soundHolder.str(), "Earth");
    EXPECT_FLOAT_EQ(b->settings().soundVolume, 0.22f);
    EXPECT_EQ(b->extras().burnDamage, 0);

    Block plain;
    plain.Settings().soundVolume = 0.5f;
    Block copy(plain);
    copy.Extras().burnDamage = 3;
    EXPECT_FALSE(plain.HasExtras());
    EXPECT_FLOAT_EQ(copy.settings().soundVolume, 0.5f);
    Block second(copy);
    second.Extras().burnDamage = 4;
    second.Settings().soundVolume = 0.25f;
    EXPECT_EQ(copy.extras().burnDamage, 3);
    EXPECT_FLOAT_EQ(copy.settings().soundVolume, 0.5f);
    EXPECT_EQ(second.extras().burnDamage, 4);
    EXPECT_FLOAT_EQ(second.settings().soundVolume, 0.25f);
}

TEST_F(TerrainFixture, ABlockFindsTheFirstOfEachKindAmongItsOwnComponents) {
    // A line and a trail drawn before the sprite, a sphere before the box:
    // the block's sprite is the sprite, its renderer and collider the first
    // of their kinds.
    engine_.RegisterTemplate("Mixed block", [](engine::GameObject& go) {
        go.AddComponent<Block>();
        go.AddComponent<engine::LineRenderer>();
        go.AddComponent<engine::TrailRenderer>();
        go.AddComponent<engine::SpriteSM>();
        go.AddComponent<engine::SphereCollider>();
        go.AddComponent<engine::BoxCollider>();
    });
    engine::GameObject& copy = engine_.Instantiate(engine_.Template("Mixed block"));
    Block* b = copy.GetComponent<Block>();
    ASSERT_NE(b, nullptr);
    b->FirstFrame();
    EXPECT_EQ(b->sprite.get(), copy.GetComponent<engine::SpriteSM>());
    EXPECT_EQ(b->Renderer(), copy.GetComponent<engine::LineRenderer>());
    EXPECT_EQ(b->OwnCollider(), copy.GetComponent<engine::SphereCollider>());
    // With none of a kind there is none.
    engine::GameObject& bare = engine_.Instantiate(engine_.Template("Mixed block"));
    for (auto* c : bare.GetComponents<engine::Component>())
        if (c->IsRenderer() || c->IsCollider()) engine_.DestroyImmediate(*c);
    Block* plain = bare.GetComponent<Block>();
    plain->FirstFrame();
    EXPECT_EQ(plain->sprite.get(), nullptr);
    EXPECT_EQ(plain->Renderer(), nullptr);
    EXPECT_EQ(plain->OwnCollider(), nullptr);
    EXPECT_TRUE(plain->destroyed) << "no collider: destroyed from the start";
}

TEST_F(TerrainFixture, APieceHangsUnderItsBlockAtThePoseItWasMadeAtAndWakesAsEver) {
    Level({"."});
    engine_.RegisterTemplate("Wide piece", [](engine::GameObject& go) {
        go.AddComponent<BlockPiece>();
        go.transform().SetLocalScale({3.0f, 1.0f, 1.0f});
    });
    engine_.RegisterTemplate("Bare block",
                             [](engine::GameObject& go) { go.AddComponent<Block>(); });
    auto blockAt = [&](engine::Vector3 p, engine::Vector3 scale) {
        engine::GameObject& go =
            engine_.Instantiate(engine_.Template("Bare block"), p, engine::Quaternion::identity());
        go.transform().SetLocalScale(scale);
        return go.GetComponent<Block>();
    };
    // An edge piece stands 6 in front of its block, keeps the world scale of
    // its template (3, 1, 1) under a block of any scale, and is awake and on.
    struct Case {
        engine::Vector3 at, scale, local;
    };
    for (const Case& k : {Case{{32.0f, 48.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 1.0f}},
                          Case{{-16.0f, 8.0f, 2.0f}, {2.0f, 0.5f, 1.0f}, {1.5f, 2.0f, 1.0f}}}) {
        Block* b = blockAt(k.at, k.scale);
        ASSERT_NE(b, nullptr);
        BlockPiece* piece = b->AddEdgePiece({"Wide piece"});
        ASSERT_NE(piece, nullptr);
        const engine::Transform& t = piece->transform();
        EXPECT_EQ(t.parent(), &b->transform());
        EXPECT_EQ(t.position(), (engine::Vector3{k.at.x, k.at.y, k.at.z + 6.0f}));
        EXPECT_EQ(t.rotation(), engine::Quaternion::identity());
        EXPECT_EQ(t.localScale(), k.local);
        EXPECT_EQ(t.lossyScale(), (engine::Vector3{3.0f, 1.0f, 1.0f}));
        EXPECT_TRUE(piece->hasAssignedDrips) << "awake";
        EXPECT_TRUE(piece->isActiveAndEnabled());
    }
    // Under a block that is off the piece still wakes (at the top, where it is
    // made) and then goes off with the block.
    Block* off = blockAt({64.0f, 16.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    off->gameObject().SetActive(false);
    BlockPiece* hidden = off->AddEdgePiece({"Wide piece"});
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->transform().parent(), &off->transform());
    EXPECT_EQ(hidden->transform().position(), (engine::Vector3{64.0f, 16.0f, 6.0f}));
    EXPECT_TRUE(hidden->hasAssignedDrips) << "awake";
    EXPECT_FALSE(hidden->gameObject().activeInHierarchy());
}

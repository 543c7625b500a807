#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/boss_parts.hpp"
#include "character_fixture.hpp"
#include "core/game_layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/physics/layers.hpp"
#include "map/world_map_collision.hpp"
#include "objects/door_doodad.hpp"
#include "objects/parachute.hpp"
#include "objects/spikes.hpp"
#include "units/grid_probe_rows.hpp"

namespace {
using namespace units_test;

class RecordingPiece : public BossBlockPiece {
    KAVOX_COMPONENT(RecordingPiece, BossBlockPiece)

  public:
    int standing = 0, landings = 0, bounces = 0;
    void StandingOnBlock(TestMarvadiAnim*, float) override { ++standing; }
    void LandOn(float) override { ++landings; }
    void BounceOn() override { ++bounces; }
};
KAVOX_REGISTER(RecordingPiece) {}

class RecordingBlock : public Block {
    KAVOX_COMPONENT(RecordingBlock, Block)

  public:
    int standing = 0, bounces = 0;
    std::vector<float> landings;
    void StandingOnBlock(TestMarvadiAnim*, float) override { ++standing; }
    void LandOn(float yI) override { landings.push_back(yI); }
    void BounceOn() override { ++bounces; }
    // Blocks hear who stands on them while they are enabled; this one stays so.
    bool ShouldEnable() const override { return true; }
};
KAVOX_REGISTER(RecordingBlock) {}

// Level things that are not blocks live in the collision world on their layers.
class CollisionExtrasTest : public CharacterTest {
  protected:
    CollisionExtrasTest() {
        engine_.AddService(std::make_unique<engine::CollisionWorld>());
        game_layers::Register();
    }

    // A box of `size` centred on `x` with its bottom at `bottom`, on `layer`.
    engine::GameObject& Thing(float x, engine::Vector2 size, const char* layer,
                              float bottom = kFloor) {
        auto& go = engine_.CreateObject(layer);
        go.SetLayer(engine::LayerMask::NameToLayer(layer));
        go.transform().SetPosition({x, bottom + size.y / 2.0f, 0.0f});
        go.AddComponent<engine::BoxCollider>().SetSize({size.x, size.y, 16.0f});
        return go;
    }

    // Everything gone, for the next case of a table.
    void Clear() {
        for (auto* go : engine_.AllObjects()) engine_.DestroyImmediate(*go);
    }

    // A hero that is not in its grace time after arriving.
    Character Hero(float x) {
        Character ch = MakeHero(engine_, x, kFloor);
        Frames(1);
        ch.unit->SetInvulnerable(false);
        ch.unit->SetInvulnerableTime(0.0f);
        return ch;
    }
};

// A two-wide shaft between walls, roofed over its left half: a unit jumping
// straight up under the roof turns over into the open half.
TEST_F(CollisionExtrasTest, ChimneyFlipCarriesARisingUnitPastTheRoofEdge) {
    for (bool canFlip : {true, false}) {
        SCOPED_TRACE(canFlip ? "can flip" : "cannot flip");
        FlatLevel(16, 12);
        Fill(engine_, 4, 4, 1, 10);
        Fill(engine_, 7, 7, 1, 10);
        Put(engine_, 5, 4);  // the roof: bottom at y 56
        auto hero = Hero(84.0f);
        hero.unit->canChimneyFlip = canFlip;
        hero.input->Set(Buttons(false, false, true));

        bool flipped = false, heldUnderRoof = false;
        float maxX = hero.unit->x, maxHead = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            TestMarvadiAnim& u = *hero.unit;
            if (u.chimneyFlip && u.chimneyFlipConstrained) {
                // Held under the roof and pushed towards the opening.
                heldUnderRoof = true;
                EXPECT_FLOAT_EQ(u.yI, 100.0f);
                EXPECT_EQ(u.chimneyFlipDirection, 1);
            }
            flipped = flipped || u.chimneyFlip;
            maxX = std::max(maxX, u.x);
            maxHead = std::max(maxHead, u.y + u.headHeight);
        }
        EXPECT_EQ(flipped, canFlip);
        EXPECT_EQ(heldUnderRoof, canFlip);
        if (canFlip) {
            EXPECT_GT(maxX, 88.0f + 6.0f);  // wholly beside the roof
            EXPECT_GT(maxHead, 56.0f);      // and up past its edge
            EXPECT_LE(maxX, 104.0f - 6.0f + 0.01f);
        } else {
            EXPECT_FLOAT_EQ(maxX, 84.0f);
            EXPECT_LE(maxHead, 56.0f + 0.01f);
        }
        EXPECT_FALSE(hero.unit->chimneyFlip);  // the flip is over
        Clear();
    }
}

// Boss pieces and platforms are no blocks, yet units stand on them.
TEST_F(CollisionExtrasTest, UnitsStandOnSolidThingsThatAreNotBlocks) {
    FlatLevel(20, 10);
    auto& large = Thing(128.0f, {32.0f, 16.0f}, "LargeObjects");
    auto& piece = large.AddComponent<RecordingPiece>();
    Thing(64.0f, {32.0f, 4.0f}, "Platform", 40.0f);
    auto onPiece = Hero(128.0f);
    onPiece.unit->y = 60.0f;
    auto onPlatform = Hero(64.0f);
    onPlatform.unit->y = 44.0f;
    Frames(60);
    EXPECT_FLOAT_EQ(onPiece.unit->y, kFloor + 16.0f);
    EXPECT_EQ(piece.landings, 1);
    EXPECT_GT(piece.standing, 30);
    EXPECT_EQ(onPiece.unit->bossBlockPieceCurrentlyStandingOn.get(), &piece);
    EXPECT_FLOAT_EQ(onPlatform.unit->y, 44.0f);

    // Holding down drops through the platform, not through the piece.
    onPiece.input->Set(Buttons(false, false, false, true));
    onPlatform.input->Set(Buttons(false, false, false, true));
    Frames(60);
    EXPECT_FLOAT_EQ(onPiece.unit->y, kFloor + 16.0f);
    EXPECT_FLOAT_EQ(onPlatform.unit->y, kFloor);

    // A bouncy piece throws a jumper 1.9 times as high a take-off speed.
    piece.isBouncy = true;
    onPiece.input->Set(Buttons(false, false, true));
    Frames(1);
    EXPECT_EQ(piece.bounces, 1);
    EXPECT_NEAR(onPiece.unit->yI + 1100.0f / 60.0f, 1.9f * 260.0f, 0.5f);

    // Landing on the floor beside it is no landing on the piece it left.
    const int landings = piece.landings;
    onPiece.input->Set(Buttons(false, true, false, false));
    Frames(90);
    EXPECT_FLOAT_EQ(onPiece.unit->y, kFloor);
    EXPECT_EQ(piece.landings, landings);
    EXPECT_EQ(onPiece.unit->bossBlockPieceCurrentlyStandingOn.get(), nullptr);
}

// A ladder's top carries a unit over other ground found just below it (a
// platform whose top is 4 under the ladder's), not only over open air.
TEST_F(CollisionExtrasTest, ALadderTopJustAboveOtherGroundCarriesTheUnit) {
    FlatLevel(20, 10);
    Put(engine_, 8, 3, GroundType::Ladder, TerrainType::Ladder);  // x 120..136, top at 56
    Thing(128.0f, {32.0f, 4.0f}, "Platform", 48.0f);              // top at 52
    auto hero = Hero(128.0f);
    hero.unit->y = 80.0f;
    Frames(60);
    EXPECT_FLOAT_EQ(hero.unit->y, 56.0f);
    EXPECT_NE(hero.unit->actionState(), ActionState::ClimbingLadder);
}

// Whether a probe meets anything counts the level's things in the collision
// world as a ray does, and each within its length only.
TEST_F(CollisionExtrasTest, AProbeMeetsBlocksAndThingsWithinItsLength) {
    FlatLevel(20, 10);
    Thing(128.0f, {32.0f, 16.0f}, "LargeObjects");  // x 112..144, y 8..24
    Frames(1);
    const struct {
        engine::Vector2 from, direction;
        float length;
        int layers;
        bool meets;
    } cases[] = {
        {{80, 16}, {1, 0}, 31, GridProbe::kGroundLayers, false},  // short of the thing at 112
        {{80, 16}, {1, 0}, 33, GridProbe::kGroundLayers, true},
        {{160, 16}, {-1, 0}, 20, GridProbe::kGroundLayers, true},
        {{160, 16}, {-1, 0}, 20, GridProbe::kStrictGroundLayers, false},  // not strict ground
        {{200, 30}, {0, -1}, 20, GridProbe::kStrictGroundLayers, false},  // the floor is 22 down
        {{200, 30}, {0, -1}, 23, GridProbe::kStrictGroundLayers, true},
        {{100, 40}, {1, -1}, 30, GridProbe::kGroundLayers, true},  // onto the thing's top at 116
        {{100, 40}, {1, -1}, 20, GridProbe::kGroundLayers, false},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(GridProbe::Hits(k.from, k.direction, k.length, k.layers), k.meets)
            << k.from.x << "," << k.from.y << " length " << k.length;
        EXPECT_EQ(GridProbe::Ray(k.from, k.direction, k.length, k.layers).has_value(), k.meets)
            << k.from.x << "," << k.from.y << " length " << k.length;
        // Cast two at once, each answers as it does alone, the thing in the
        // world counted whichever of the two is cast.
        const engine::Vector2 none{0, 0};
        const struct {
            engine::Vector2 first, second;
            bool firstMeets, secondMeets;
        } pairs[] = {{k.direction, k.direction, k.meets, k.meets},
                     {k.direction, none, k.meets, false},
                     {none, k.direction, false, k.meets}};
        for (const auto& p : pairs) {
            const auto [a, b] =
                GridProbe::Rays(k.from, p.first, k.from, p.second, k.length, k.layers);
            EXPECT_EQ(a.has_value(), p.firstMeets) << k.from.x << "," << k.from.y << " first";
            EXPECT_EQ(b.has_value(), p.secondMeets) << k.from.x << "," << k.from.y << " second";
            const auto [hitsA, hitsB] =
                GridProbe::HitsBoth(k.from, p.first, k.from, p.second, k.length, k.layers);
            EXPECT_EQ(hitsA, p.firstMeets) << k.from.x << "," << k.from.y << " first, any";
            EXPECT_EQ(hitsB, p.secondMeets) << k.from.x << "," << k.from.y << " second, any";
        }
    }
}

// Rays up and down a column from one place, cast together (the ducking
// check's pair), each meet what they meet alone: a cell entered within the
// length, none that the ray starts inside, and a thing of the collision world
// on the layers asked for.
TEST_F(CollisionExtrasTest, RaysUpAndDownFromOnePlaceMeetWhatEachMeetsAlone) {
    FlatLevel(20, 10);                                   // row 0: y -8..8
    Fill(engine_, 3, 3, 3, 3);                           // column 3 (x 40..56), y 40..56
    Fill(engine_, 3, 3, 5, 5);                           // and y 72..88
    Thing(96.0f, {16.0f, 8.0f}, "LargeObjects", 30.0f);  // column 6, y 30..38
    Frames(1);
    const struct {
        float x, y, length;
        int layers;
        bool up, down;
    } cases[] = {
        {48, 19, 12, GridProbe::kGroundLayers, false, true},  // the floor 11 down, the block 21 up
        {48, 29, 12, GridProbe::kGroundLayers, true, false},  // the block 11 up, the floor 21 down
        {48, 24, 12, GridProbe::kGroundLayers, false, false},
        {48, 48, 12, GridProbe::kGroundLayers, false, false},       // inside the block
        {48, 48, 30, GridProbe::kGroundLayers, true, false},        // the next block 24 up
        {48, 29, 12, GridProbe::Platform, false, false},            // blocks on another layer
        {96, 19, 12, GridProbe::kGroundLayers, true, true},         // the thing 11 up
        {96, 19, 12, GridProbe::kStrictGroundLayers, false, true},  // not strict ground
        {400, 20, 12, GridProbe::kGroundLayers, false, false},      // outside the level
    };
    const engine::Vector2 up{0, 1}, down{0, -1};
    for (const auto& k : cases) {
        const engine::Vector2 at{k.x, k.y};
        EXPECT_EQ(GridProbe::Hits(at, up, k.length, k.layers), k.up) << k.x << "," << k.y;
        EXPECT_EQ(GridProbe::Hits(at, down, k.length, k.layers), k.down) << k.x << "," << k.y;
        const auto [a, b] = GridProbe::HitsBoth(at, up, at, down, k.length, k.layers);
        EXPECT_EQ(a, k.up) << k.x << "," << k.y << " up, down";
        EXPECT_EQ(b, k.down) << k.x << "," << k.y << " up, down";
        const auto [c, d] = GridProbe::HitsBoth(at, down, at, up, k.length, k.layers);
        EXPECT_EQ(c, k.down) << k.x << "," << k.y << " down, up";
        EXPECT_EQ(d, k.up) << k.x << "," << k.y << " down, up";
    }
}

// Two rays up one column from one height, cast together (the ceiling pass's
// corners), each meet what they meet alone, at their own place across: the
// same cell when both lie in it, and a thing of the collision world only
// where it lies.
TEST_F(CollisionExtrasTest, RaysUpOneColumnMeetEachWhatItMeetsAlone) {
    FlatLevel(20, 10);
    Fill(engine_, 3, 3, 3, 3);                          // column 3 (x 40..56), y 40..56
    Thing(92.0f, {6.0f, 8.0f}, "LargeObjects", 30.0f);  // column 6, x 89..95, y 30..38
    Frames(1);
    const struct {
        float x1, x2;
        int layers;
        std::optional<float> y1, y2;  // where each meets something
    } cases[] = {
        {44, 52, GridProbe::kGroundLayers, 40.0f, 40.0f},  // both under the block
        {52, 60, GridProbe::kGroundLayers, 40.0f, {}},     // the second in column 4
        {60, 52, GridProbe::kGroundLayers, {}, 40.0f},
        {92, 100, GridProbe::kGroundLayers, 30.0f, {}},  // the thing over the first only
        {100, 92, GridProbe::kGroundLayers, {}, 30.0f},
        {92, 100, GridProbe::kStrictGroundLayers, {}, {}},
    };
    const engine::Vector2 up{0, 1};
    for (const auto& k : cases) {
        const auto [a, b] = GridProbe::Rays({k.x1, 20}, up, {k.x2, 20}, up, 30.0f, k.layers);
        ASSERT_EQ(a.has_value(), k.y1.has_value()) << k.x1 << " " << k.x2;
        ASSERT_EQ(b.has_value(), k.y2.has_value()) << k.x1 << " " << k.x2;
        if (a) {
            EXPECT_FLOAT_EQ(a->point.x, k.x1);
            EXPECT_FLOAT_EQ(a->point.y, *k.y1);
            EXPECT_FLOAT_EQ(a->distance, *k.y1 - 20.0f);
        }
        if (b) {
            EXPECT_FLOAT_EQ(b->point.x, k.x2);
            EXPECT_FLOAT_EQ(b->point.y, *k.y2);
            EXPECT_FLOAT_EQ(b->distance, *k.y2 - 20.0f);
        }
    }
}

// Two rays along a row answer alike only in one row of cells and where the
// collision world holds nothing on their layers; a thing lower than the waist
// therefore still stops a runner at his toes.
TEST_F(CollisionExtrasTest, RaysInOneRowAnswerAlikeOnlyWhereNothingButCellsLies) {
    FlatLevel(20, 10);
    Thing(128.0f, {32.0f, 8.0f}, "LargeObjects");  // x 112..144, y 8..16
    Frames(1);
    const struct {
        float y1, y2;
        int layers;
        bool same;
    } cases[] = {
        {12.0f, 18.0f, GridProbe::kStrictGroundLayers, true},   // row 1 is y 8..24
        {12.0f, 18.0f, GridProbe::kGroundLayers, false},        // the thing is on LargeObjects
        {12.0f, 28.0f, GridProbe::kStrictGroundLayers, false},  // rows 1 and 2
        {23.5f, 24.5f, GridProbe::kStrictGroundLayers, false},  // either side of y 24
    };
    for (const auto& k : cases)
        EXPECT_EQ(GridProbe::SameRow(k.y1, k.y2, k.layers), k.same) << k.y1 << " " << k.y2;

    auto hero = Hero(64.0f);
    hero.input->Set(Buttons(false, true));
    Frames(60);
    // Stopped by the thing's side at x 112, below his waist (10 up).
    EXPECT_LE(hero.unit->x + hero.unit->halfWidth, 112.0f + 0.01f);
    EXPECT_GT(hero.unit->x, 80.0f);
}

// A block hears the landing (at the speed of the fall) and every frame a unit
// stands on it; the unit then moves with it; a bouncy block throws a jump made
// in its grace 1.9 times as fast.
TEST_F(CollisionExtrasTest, BlocksHearLandingsAndBouncyOnesThrowHigher) {
    FlatLevel(20, 10);
    auto& go = engine_.CreateObject("block");
    go.SetLayer(engine::LayerMask::NameToLayer("Ground"));
    go.transform().SetPosition(Map::GetCenterPosition(8, 1));
    auto& block = go.AddComponent<RecordingBlock>();
    (*Map::State().blocks)(8, 1) = &block;
    auto hero = Hero(128.0f);
    hero.unit->y = 80.0f;
    hero.unit->SetPosition();
    for (int i = 0; i < 60 && block.landings.empty(); ++i) Frames(1);
    ASSERT_EQ(block.landings.size(), 1u);
    EXPECT_LT(block.landings[0], -150.0f);  // the speed of the fall, before it stops
    // From the frame of the landing on, the unit moves with what it landed on.
    EXPECT_EQ(hero.unit->lastParentedToTransform.get(), &go.transform());
    Frames(40);
    EXPECT_FLOAT_EQ(hero.unit->y, kFloor + 16.0f);
    EXPECT_EQ(block.landings.size(), 1u);
    EXPECT_GT(block.standing, 30);

    block.IsBouncy = true;
    hero.unit->y = 44.0f;  // a short drop, jump pressed just before touchdown
    hero.unit->SetPosition();
    hero.input->Set(Buttons(false, false, true));
    float fastest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        fastest = std::max(fastest, hero.unit->yI);
    }
    EXPECT_EQ(block.bounces, 1);
    EXPECT_NEAR(fastest + 1100.0f / 60.0f, 1.9f * 260.0f, 0.5f);
}

TEST_F(CollisionExtrasTest, MobileBarriersStopAllButFellowHeroes) {
    struct Case {
        const char* name;
        int carriedPlayer;  // -2: a bare barrier
        bool stops;
    } cases[] = {{"bare barrier", -2, true}, {"enemy", -1, true}, {"another hero", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatLevel(20, 8);
        auto& barrier = Thing(120.0f, {4.0f, 32.0f}, "MobileBarriers");
        if (c.carriedPlayer > -2) barrier.AddComponent<Unit>().SetPlayerNum(c.carriedPlayer);
        auto hero = Hero(64.0f);
        hero.input->Set(Buttons(false, true, false));
        Frames(90);
        if (c.stops) {
            EXPECT_NEAR(hero.unit->x, 118.0f - 6.0f, 0.01f);
            EXPECT_FLOAT_EQ(hero.unit->xI, 0.0f);
        } else {
            EXPECT_GT(hero.unit->x, 140.0f);
        }
        Clear();
    }
}

TEST_F(CollisionExtrasTest, RunningIntoAClosedDoorSwingsItOpenAndGoesThrough) {
    FlatLevel(20, 8);
    auto& go = Thing(128.0f, {16.0f, 32.0f}, "DirtyHippie");
    auto& door = go.AddComponent<DoorDoodad>();
    auto hero = Hero(64.0f);
    hero.input->Set(Buttons(false, true, false));
    Frames(90);
    EXPECT_TRUE(door.opened);
    EXPECT_EQ(door.openedDirection, 1);
    EXPECT_EQ(go.layer(), engine::LayerMask::NameToLayer("Movetivate"));
    EXPECT_EQ(door.ignoreObject.get(), hero.unit);
    EXPECT_FALSE(door.destroyed);
    EXPECT_GT(hero.unit->x, 150.0f);  // passing behind the door does not shut it
}

// A door open to the right shuts behind a hero who passes it going left, but
// only one going faster than 25.
TEST_F(CollisionExtrasTest, AHeroPassingAnOpenDoorFastShutsItBehindThem) {
    for (float speed : {110.0f, 20.0f}) {
        SCOPED_TRACE(speed);
        FlatLevel(20, 8);
        auto& go = Thing(128.0f, {16.0f, 32.0f}, "DirtyHippie");
        auto& door = go.AddComponent<DoorDoodad>();
        door.Open(1);
        auto hero = Hero(176.0f);
        hero.unit->speed = speed;
        hero.input->Set(Buttons(true, false, false));
        for (int i = 0; i < 600 && hero.unit->x >= 110.0f; ++i) Frames(1);
        ASSERT_LT(hero.unit->x, 110.0f);
        EXPECT_EQ(door.opened, speed < 25.0f);
        Clear();
    }
}

TEST_F(CollisionExtrasTest, FragileThingsBreakButParachutesOnlyTear) {
    FlatLevel(24, 8);
    auto& fence = Thing(128.0f, {8.0f, 16.0f}, "DirtyHippie");
    auto& fenceDoodad = fence.AddComponent<DoodadDestroyable>();
    auto& chute = Thing(272.0f, {16.0f, 2.0f}, "DirtyHippie");
    auto& parachute = chute.AddComponent<Parachute>();
    parachute.otherOwner = &chute;  // held by something (an ownerless one goes)
    auto& chuteDoodad = chute.AddComponent<DoodadDestroyable>();

    fenceDoodad.health = 1;
    fenceDoodad.willExplode = false;  // a fence breaks; it does not blow up
    auto runner = Hero(64.0f);
    runner.input->Set(Buttons(false, true, false));
    for (int i = 0; i < 40 && !fenceDoodad.isDead; ++i) Frames(1);
    // In contact the runner hits it for one point, as a melee blow.
    ASSERT_TRUE(fenceDoodad.isDead);
    EXPECT_EQ(fenceDoodad.lastDamageObject->damage, 1);
    EXPECT_EQ(fenceDoodad.lastDamageObject->damageType, DamageType::Melee);
    EXPECT_EQ(fenceDoodad.lastDamageObject->damageSender.get(), runner.unit);
    Frames(2);
    EXPECT_FALSE(fence.activeSelf());  // broken and gone
    EXPECT_GT(runner.unit->x, 100.0f);

    // A hero standing on the parachute tears it and does not break it.
    runner.input->Set(Buttons(false, false, false));
    auto stander = MakeHero(engine_, 272.0f, kFloor + 2.0f);
    Frames(5);
    EXPECT_TRUE(parachute.IsDeformed());
    EXPECT_FALSE(chuteDoodad.destroyed);
    EXPECT_NEAR(stander.unit->y, kFloor + 2.0f, 0.01f);
}

TEST_F(CollisionExtrasTest, BarbedWireHalvesTheRunAndWeakensTheJump) {
    struct Result {
        float topSpeed = 0.0f, takeOff = 0.0f, rise = 0.0f;
    };
    auto run = [&](bool wire) {
        FlatLevel(40, 10);
        if (wire) {
            // A wire on every floor block from column 2 on.
            for (int c = 2; c < 40; ++c) {
                auto& go = engine_.CreateObject("wire");
                go.transform().SetPosition(Map::GetCenterPosition(c, 1));
                go.AddComponent<Spikes>().barbedWire = true;
            }
        }
        auto hero = Hero(64.0f);
        Result r;
        hero.input->Set(Buttons(false, true, false));
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            r.topSpeed = std::max(r.topSpeed, hero.unit->xI);
        }
        EXPECT_EQ(hero.unit->IsSurroundedByBarbedWire(), wire);
        EXPECT_EQ(hero.unit->barbedWireWithin.get() != nullptr, wire);
        hero.input->Set(Buttons(false, false, true));
        Frames(1);
        r.takeOff = hero.unit->yI + 1100.0f / 60.0f;
        float peak = hero.unit->y;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            peak = std::max(peak, hero.unit->y);
        }
        r.rise = peak - kFloor;
        Clear();
        return r;
    };
    Result plain = run(false), wired = run(true);
    EXPECT_NEAR(plain.topSpeed, 110.0f, 0.01f);
    EXPECT_NEAR(wired.topSpeed, 55.0f, 0.01f);
    EXPECT_NEAR(plain.takeOff, 260.0f, 0.5f);
    EXPECT_NEAR(wired.takeOff, 0.8f * 260.0f, 0.5f);
    // No holding the jump out of the wire: well under the plain jump.
    EXPECT_LT(wired.rise, 0.5f * plain.rise);
}

// Ceilings marked for hanging (an object on the layer "Hanging" where the unit
// is): a unit that can hang and jumps up into one holding up takes hold and
// moves hand over hand; elsewhere it only bumps its head. The wall at head
// height hears a climbing step.
TEST(Hanging, AMarkedCeilingIsHungFrom) {
    for (bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "plain");
        engine::Engine e;
        engine::Engine::Scope scope(e);
        e.AddService(std::make_unique<engine::CollisionWorld>());
        e.AddService(std::make_unique<WorldMapCollision>());
        game_layers::Register();
        MakeLevel(16, 12);
        Fill(e, 0, 15, 0, 0);
        Fill(e, 0, 15, 4, 4);  // a ceiling: bottom at 56
        Map::State().hangingLayer = engine::LayerMask::GetMask({"Hanging"});
        if (marked) {
            auto& zone = e.CreateObject("hanging");
            zone.SetLayer(engine::LayerMask::NameToLayer("Hanging"));
            zone.transform().SetPosition({100.0f, 32.0f, 0.0f});
            zone.AddComponent<engine::BoxCollider>().SetSize({200.0f, 64.0f, 16.0f});
        }
        Character hero = MakeHero(e, 100.0f, kFloor);
        hero.unit->canCeilingHang = true;
        for (int i = 0; i < 2; ++i) e.Step();
        hero.input->Set(Buttons(false, false, true, false, true));
        for (int i = 0; i < 60; ++i) e.Step();
        EXPECT_EQ(hero.unit->actionState() == ActionState::Hanging, marked);
        if (marked) {
            hero.input->Set(Buttons(false, true, false, false, true));
            for (int i = 0; i < 30; ++i) e.Step();
            EXPECT_EQ(hero.unit->actionState(), ActionState::Hanging);
            EXPECT_GT(hero.unit->x, 100.0f);  // hand over hand
        }
    }
}

}  // namespace

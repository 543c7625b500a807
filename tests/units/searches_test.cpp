// The searches that find units, targets, checkpoints and switches near a point,
// and the sight through the level, on small fixtures.

#include <gtest/gtest.h>

#include <vector>

#include "core/game_layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision_world.hpp"
#include "engine/render/camera.hpp"
#include "feedback/camera_feedback.hpp"
#include "heroes/rescue_vek.hpp"
#include "hit_dummy.hpp"
#include "map/world_map_collision.hpp"
#include "objects/level_components.hpp"
#include "objects/level_object_kinds.hpp"
#include "players/hero_controller.hpp"
#include "units/object_queries.hpp"
#include "units/unit_searches.hpp"
#include "view_at.hpp"

namespace {
using namespace units_test;
using S = MapUnitSearches;

TEST_F(UnitHits, SearchesByDistanceSideAndRange) {
    // At the height of the point (their raised points at y 100).
    auto& left = Dummy(70.0f, 94.0f, 5);
    auto& right = Dummy(120.0f, 94.0f, 5);
    EXPECT_EQ(S::GetNearestEnemyUnit(0, 100, 100.0f, 100.0f, false), &right);
    EXPECT_EQ(S::GetNearestEnemyUnit(0, 100, 100, 100.0f, 100.0f, false, -1, nullptr), &left);
    EXPECT_EQ(S::GetNearestEnemyUnit(0, 100, 100, 100.0f, 100.0f, false, 0, &right), &left);
    struct {
        int xDirection;
        float x;  // the point
        bool found;
    } sides[] = {{0, 100, true}, {1, 100, true}, {-1, 100, true}, {1, 125, false}, {-1, 65, false}};
    for (auto& k : sides)
        EXPECT_EQ(S::IsEnemyUnitNearby(0, k.x, 100.0f, k.xDirection, 40.0f, 10.0f, false, false),
                  k.found)
            << k.xDirection << " at " << k.x;
    // In range: strictly inside the circle, inclusive in the box.
    MakeLevel(32, 16);
    auto& inside = Dummy(109.99f, 94.0f, 5);
    auto& edge = Dummy(90.0f, 94.0f, 5);
    EXPECT_EQ(S::GetUnitsInRange(10, 100.0f, 100.0f, false), std::vector<Unit*>{&inside});
    EXPECT_EQ(S::GetUnitCountInRange(10.0f, 0.0f, 100.0f, 100.0f, false), 2);
    edge.health = 0;
    EXPECT_EQ(S::GetUnitCountInRange(10.0f, 0.0f, 100.0f, 100.0f, false), 1);
    EXPECT_EQ(S::GetUnitCountInRange(10.0f, 0.0f, 100.0f, 100.0f, true), 2);
}

// The nearby searches pass over a unit out of harm's way (invulnerable) and,
// unless asked for them, over the dead, wherever they stand in the box.
TEST_F(UnitHits, NearbySearchesPassOverInvulnerableAndDeadUnits) {
    auto& shielded = Dummy(105.0f, 94.0f, 5);
    auto& dead = Dummy(110.0f, 94.0f, 0);
    auto& open = Dummy(130.0f, 94.0f, 5);
    shielded.SetInvulnerable(true);
    // Each search at (100, 100), 40 across and 10 up: whether it finds a unit.
    const auto searches = [](bool dead) {
        Unit* nearest = nullptr;
        const bool withNearest = S::IsUnitNearby(-1, 100.0f, 100.0f, 40.0f, 10.0f, dead, nearest);
        EXPECT_EQ(withNearest, nearest != nullptr);
        return std::vector<bool>{
            S::IsUnitNearby(-1, 100.0f, 100.0f, 40.0f, 10.0f, dead), withNearest,
            S::IsEnemyUnitNearby(0, 100.0f, 100.0f, 40.0f, 10.0f, dead),
            S::IsEnemyUnitNearby(0, 100.0f, 100.0f, 1, 40.0f, 10.0f, dead, false)};
    };
    const std::vector<bool> all(4, true), none(4, false);
    EXPECT_EQ(searches(false), all);
    Unit* nearest = nullptr;
    S::IsUnitNearby(-1, 100.0f, 100.0f, 40.0f, 10.0f, false, nearest);
    EXPECT_EQ(nearest, &open);
    S::IsUnitNearby(-1, 100.0f, 100.0f, 40.0f, 10.0f, true, nearest);
    EXPECT_EQ(nearest, &dead);

    open.SetInvulnerable(true);
    EXPECT_EQ(searches(false), none);
    EXPECT_EQ(searches(true), all);      // the dead one
    dead.gameObject().SetActive(false);  // an inactive unit is out of harm's way too
    EXPECT_EQ(searches(true), none);
    shielded.SetInvulnerable(false);
    EXPECT_EQ(searches(false), all);
}

// The x-bias search weighs both axes alike, by the evil-unit search's rule: the
// nearer raised point wins, and each axis alone must beat the best so far.
TEST_F(UnitHits, TheXBiasSearchWeighsBothAxesAlike) {
    // Visited first (newest first): the unit 30 across sets the best to 30, and
    // the one 20 up then beats it; weighing x by a half would keep the first.
    auto& above = Dummy(100.0f, 114.0f, 5, 0);  // 20 up
    auto& level = Dummy(130.0f, 94.0f, 5, 0);   // 30 across
    EXPECT_EQ(S::GetNearestUnit(0, 100, 100.0f, 100.0f, false), &above);
    EXPECT_EQ(S::GetNearestUnitWithXBias(0, 100, 100.0f, 100.0f, false), &above);
    EXPECT_EQ(Map::State().nearestDist, 20.0f);
    // Within range 25 only the unit 20 up counts; 30 across is out of reach.
    above.health = 0;
    EXPECT_EQ(S::GetNearestUnitWithXBias(0, 25, 100.0f, 100.0f, false), nullptr);
    EXPECT_EQ(S::GetNearestUnitWithXBias(0, 25, 100.0f, 100.0f, true), &above);
    (void)level;
}

TEST_F(UnitHits, TargetCyclingNarrowsTheReach) {
    std::vector<Unit*> none;
    // Visited first: 5 above the point; the reach becomes 5.
    // A later unit needs |dx| below 5 + its width (8): not one 15 across.
    Dummy(140.0f, 93.0f, 5);
    auto& near = Dummy(115.0f, 93.0f, 5);
    auto& above = Dummy(100.0f, 98.0f, 5);
    EXPECT_EQ(S::GetNextClosestUnit(0, DirectionEnum::Any, 100.0f, 20.0f, 100.0f, 100.0f, none),
              &above);
    EXPECT_EQ(S::GetNextClosestUnit(0, DirectionEnum::None, 100.0f, 20.0f, 100.0f, 100.0f, none),
              nullptr);
    EXPECT_EQ(S::GetNextClosestUnit(0, DirectionEnum::Right, 100.0f, 20.0f, 100.0f, 100.0f, none),
              &near);
    // On screen: a unit at 45 (width 8) replaces one at 40 (45 - 8 < 40).
    MakeLevel(32, 16);
    auto& second = Dummy(145.0f, 93.0f, 5);
    Dummy(140.0f, 93.0f, 5);
    EXPECT_EQ(S::GetNextClosestUnitOnScreen(0, 100.0f, 20.0f, 100.0f, 100.0f), &second);
}

TEST_F(UnitHits, CheckpointsAndSwitches) {
    auto& a = engine_.CreateObject("cp").AddComponent<CheckPoint>();
    a.transform().SetPosition({150.0f, 100.0f, 0.0f});
    a.activated = true;
    auto& b = engine_.CreateObject("cp").AddComponent<CheckPoint>();
    b.transform().SetPosition({200.0f, 100.0f, 0.0f});
    EXPECT_EQ(S::GetNearestCheckPointToRight(100.0f, 100.0f, false), &b);
    EXPECT_EQ(S::GetNearestCheckPoint(100, 140.0f, 100.0f), &a);
    // Both checkpoint searches measure to the raised point (Y + 6): of two
    // checkpoints 6 above and 10 below the point's height, the lower one's raised
    // point is 4 away and the upper one's 12.
    auto& high = engine_.CreateObject("cp").AddComponent<CheckPoint>();
    high.transform().SetPosition({300.0f, 106.0f, 0.0f});
    auto& low = engine_.CreateObject("cp").AddComponent<CheckPoint>();
    low.transform().SetPosition({300.0f, 90.0f, 0.0f});
    EXPECT_EQ(S::GetNearestCheckPoint(8, 300.0f, 100.0f), &low);
    EXPECT_EQ(Map::State().nearestDist, 4.0f);
    EXPECT_EQ(S::GetNearestCheckPoint(4, 300.0f, 100.0f), nullptr);
    EXPECT_EQ(S::GetNearestCheckPointToRight(250.0f, 100.0f, true), &low);
    Map::State().switches.Create();
    auto& sw = engine_.CreateObject("switch").AddComponent<Switch>();
    sw.transform().SetPosition({115.0f, 123.0f, 0.0f});
    Map::RegisterSwitch(&sw);
    EXPECT_EQ(S::GetNearbySwitch(100.0f, 100.0f), &sw);
    EXPECT_EQ(S::GetNearbyMookSwitch(100.0f, 100.0f), nullptr);
    EXPECT_EQ(S::GetNearbySwitch(99.0f, 100.0f), nullptr);
}

// The nearest hero awaiting rescue: by sum distance to its raised point, only
// those active in the scene, none without a hero controller.
TEST_F(UnitHits, TheNearestHeroAwaitingRescue) {
    auto vek = [&](float x, float y) {
        auto& go = engine_.CreateObject("rescue");
        go.transform().SetPosition({x, y, 0.0f});
        return &go.AddComponent<RescueVek>();
    };
    RescueVek* far = vek(160.0f, 94.0f);     // 60 across
    RescueVek* above = vek(100.0f, 144.0f);  // 50 up
    RescueVek* hidden = vek(110.0f, 94.0f);
    EXPECT_EQ(S::GetNearestRescueVek(100.0f, 100.0f), nullptr);
    engine_.CreateObject("heroes").AddComponent<HeroController>();
    for (RescueVek* v : {far, above, hidden}) HeroController::RegisterRescueVek(v);
    hidden->gameObject().SetActive(false);
    EXPECT_EQ(S::GetNearestRescueVek(100.0f, 100.0f), above);
    EXPECT_EQ(S::GetNearestRescueVek(150.0f, 100.0f), far);
}

// Between levels the registries are gone: the searches find nothing.
TEST_F(UnitHits, SearchesBetweenLevelsFindNothing) {
    Dummy(100.0f, 94.0f, 5);
    Map::State().units.Drop();
    Map::State().targetableObjects.Drop();
    EXPECT_EQ(S::GetNextClosestUnitOnScreen(0, 100.0f, 20.0f, 100.0f, 100.0f), nullptr);
    EXPECT_EQ(S::GetNextClosestTargetableObjectOnScreen(0, 100.0f, 20.0f, 100.0f, 100.0f, false),
              nullptr);
    EXPECT_EQ(MapProjectileQueries::GetNearbyMook(50.0f, 50.0f, 100.0f, 100.0f, 1, true), nullptr);
    EXPECT_FALSE(S::IsCitizenNearby(100.0f, 100.0f, 10, 10));
}

// Sight through a level of real colliders: the ground and fragile things block
// the enemies' sight; the nearest-visible searches see past fragile things.
class Sight : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    void SetUp() override {
        engine_.AddService(std::make_unique<engine::CollisionWorld>());
        engine_.AddService(std::make_unique<WorldMapCollision>());
        game_layers::Register();
        MakeLevel(40, 20);
        MapState& s = Map::State();
        s.groundLayer =
            engine::LayerMask::GetMask({"Ground", "IndestructibleGround", "LargeObjects"});
        s.fragileLayer = engine::LayerMask::GetMask({"DirtyHippie"});
    }
    engine::GameObject& Wall(float x, float y, const char* layer) {
        auto& go = engine_.CreateObject(layer);
        go.SetLayer(engine::LayerMask::NameToLayer(layer));
        go.transform().SetPosition({x, y, 0.0f});
        go.AddComponent<engine::BoxCollider>().SetSize({16.0f, 64.0f, 16.0f});
        Frames(1);  // the collision world takes it in
        return go;
    }
    HitDummy& Target(float x, float y, int playerNum = 0) {
        return PlaceDummy(engine_, x, y, 5, playerNum);
    }
};

TEST_F(Sight, FacingAndWhatBlocksTheView) {
    auto& u = Target(100.0f, 100.0f);
    u.width = 16.0f;
    u.height = 30.0f;
    EXPECT_FLOAT_EQ(S::AimHeight(u), 111.0f);  // Y + (4 + 8) / 2 + 5
    // A looker at (100, 100) facing left never sees a unit straight above it
    // (dx 0 counts as the right); facing 0 it does, both forms.
    auto& above = Target(100.0f, 140.0f);
    u.health = 0;
    int num = -9;
    float ex = 0, ey = 0;
    EXPECT_FALSE(S::CanSeeNPCEnemyUnit(100.0f, 120.0f, -1, 100, 100, -1));
    EXPECT_TRUE(S::CanSeeNPCEnemyUnit(100.0f, 120.0f, 0, 100, 100, -1));
    EXPECT_TRUE(S::CanSeeNPCEnemyUnitWithPosition(100.0f, 120.0f, 0, 100, 100, -1, num, ex, ey));
    EXPECT_EQ(num, 0);
    EXPECT_FLOAT_EQ(ey, 140.0f);  // the unit's position, not its aim point
    above.health = 0;

    auto& friendly = Target(200.0f, 100.0f);
    EXPECT_TRUE(S::CanSeeNPCEnemyUnit(150.0f, 100.0f, 1, 100, 50, -1));
    Wall(176.0f, 100.0f, "DirtyHippie");  // fragile: blocks sight ...
    EXPECT_FALSE(S::CanSeeNPCEnemyUnit(150.0f, 100.0f, 1, 100, 50, -1));
    EXPECT_FALSE(S::CanSeePosition(150.0f, 108.0f, 200.0f, 108.0f));
    // ... but not the nearest-visible search, which looks on the ground only.
    EXPECT_EQ(S::GetNearestVisibleUnit(0, 100, 150.0f, 100.0f, false), &friendly);
    Wall(176.0f, 100.0f, "Ground");
    EXPECT_EQ(S::GetNearestVisibleUnit(0, 100, 150.0f, 100.0f, false), nullptr);
}

TEST_F(Sight, NearestVisibleIsTheNearestWhateverTheOrder) {
    auto& at30 = Target(130.0f, 94.0f);
    auto& at20 = Target(80.0f, 94.0f);
    EXPECT_EQ(S::GetNearestVisibleUnit(0, 100, 100.0f, 100.0f, false), &at20);
    (void)at30;
    Map::State().units.Drop();
    EXPECT_EQ(S::GetNearestVisibleUnit(0, 100, 100.0f, 100.0f, false), nullptr);
}

// An enemy sees a unit only within 80 world units of the following camera's
// view at the sides (and 64 above and below), edges included, whatever the
// screen's pixels.
TEST_F(Sight, EnemiesSeeOnlyNearTheScreen) {
    test_views::ViewAt view;
    view.cx = 200.0f;
    view.cy = 100.0f;
    CameraFeedback::Install(&view);
    const float maxX = view.MaxX();
    auto& u = Target(maxX + 80.5f, 100.0f);
    EXPECT_FALSE(S::CanSeeNPCEnemyUnit(maxX, 100.0f, 1, 200, 50, -1));
    u.SetXY(maxX + 80.0f, 100.0f);
    EXPECT_TRUE(S::CanSeeNPCEnemyUnit(maxX, 100.0f, 1, 200, 50, -1));
    // A main camera whose pixels are small changes nothing: the margin is the
    // following camera's, in world units.
    auto& camGo = engine_.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.AddComponent<engine::Camera>().SetOrthographicSize(1000.0f);
    camGo.transform().SetPosition({200.0f, 100.0f, -10.0f});
    EXPECT_TRUE(S::CanSeeNPCEnemyUnit(maxX, 100.0f, 1, 200, 50, -1));
    // Above the view: 64 units.
    u.SetXY(maxX + 10.0f, view.MaxY() + 63.5f);
    EXPECT_TRUE(S::CanSeeNPCEnemyUnit(maxX, view.MaxY() + 60.0f, 1, 200, 50, -1));
    u.SetXY(maxX + 10.0f, view.MaxY() + 64.5f);
    EXPECT_FALSE(S::CanSeeNPCEnemyUnit(maxX, view.MaxY() + 60.0f, 1, 200, 50, -1));
    CameraFeedback::Uninstall(&view);
}

}  // namespace

// What blasts, blood and units do to the doodads and animals around a point, and
// the checkpoint questions: each pass walks its registry in the stated order and
// bound, and asks only the objects within reach.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "objects/alien_egg.hpp"
#include "objects/level_object_kinds.hpp"
#include "units/damage_object.hpp"
#include "units/unit.hpp"
#include "units/unit_world.hpp"

namespace {

// The order in which objects were asked, by name.
using Log = std::vector<std::string>;

// Writes its name to the shared log whenever a pass asks it something that is logged, so a test
// can compare both who was asked and in what order. The flags choose how it answers.
class LoggedDoodad : public Doodad {
    KAVOX_COMPONENT(LoggedDoodad, Doodad)

  public:
    // Must be set before a pass reaches this object, since the overrides below use it without a
    // null check; the fixture's helper does so.
    Log* log = nullptr;
    bool takesBlood = true, setsFlag = true, submerges = false;
    float jiggled = 0.0f;
    void Bloody() override {
        log->push_back(gameObject().name());
        // Leaving the registry from inside the call is what lets the walk move on: the next decal
        // slides into this one's place. With takesBlood false the entry stays and is asked again.
        if (takesBlood) Map::RemoveDecalDoodad(this);
    }
    void Collapse() override { log->push_back(gameObject().name()); }
    bool DamageOptional(const DamageObject&, bool& showBulletHit) override {
        log->push_back(gameObject().name());
        // The return value is true either way, so only this flag tells a shown hit from a silent
        // one.
        showBulletHit = setsFlag;
        return true;
    }
    bool SubMergesUnit() override { return submerges; }
    void ApplyForce(float xOffset) override {
        log->push_back(gameObject().name());
        jiggled = xOffset;
    }
};
KAVOX_REGISTER(LoggedDoodad) {}

// Counts its knocks and gives a preset answer, so a test can tell who was asked apart from whose
// answer won.
class LoggedScenery : public DamageableScenery {
    KAVOX_COMPONENT(LoggedScenery, DamageableScenery)

  public:
    bool gives = false;
    int knocks = 0;
    bool Knock(float, float) override {
        ++knocks;
        return gives;
    }
};
KAVOX_REGISTER(LoggedScenery) {}

// Disturb leaves the registries alone, while Hurt takes the animal out of the disturbed list in
// the middle of the walk over it.
class LoggedAnimal : public WildLife {
    KAVOX_COMPONENT(LoggedAnimal, WildLife)

  public:
    Log* log = nullptr;
    bool Disturb() override {
        log->push_back(gameObject().name());
        return true;
    }
    bool Hurt() override {
        log->push_back(gameObject().name());
        Map::RemoveDisturbedWildLife(this);
        return true;
    }
};
KAVOX_REGISTER(LoggedAnimal) {}

class LoggedEgg : public AlienEggExplosive {
    KAVOX_COMPONENT(LoggedEgg, AlienEggExplosive)

  public:
    Log* log = nullptr;
    void Alert() override { log->push_back(gameObject().name()); }
    // A real egg leaves the list as it goes; this one stays, so the walk meets
    // a gone egg.
    void OnDestroy() override {}
};
KAVOX_REGISTER(LoggedEgg) {}

// Counts alerts only. A test turns its hearing on with SetCanHear, so that a count of 0 cannot
// come from deafness.
class ListeningUnit : public Unit {
    KAVOX_COMPONENT(ListeningUnit, Unit)

  public:
    int alerts = 0;
    void Alert(float, float) override { ++alerts; }
};
KAVOX_REGISTER(ListeningUnit) {}

// A dead or damaged pool: it no longer covers.
class DrainedPool : public DoodadAcidPool {
    KAVOX_COMPONENT(DrainedPool, DoodadAcidPool)

  public:
    // A pool that answers true here is passed over by GetNearestAcid, even when it stands at the
    // very point asked about.
    bool SubMergesUnit() override { return true; }
};
KAVOX_REGISTER(DrainedPool) {}

// Stands in for the game's answer on which checkpoint is current; 2 matches the id of the second
// checkpoint in CheckpointQueries.
struct CheckPointWorld : UnitWorld {
    int current = 2;
    int GetCurrentCheckPointID() override { return current; }
};

// Gives each test a fresh engine, empty registries and one log shared by the logged objects.
// Objects are placed by the helpers, but apart from checkpoints the test itself registers them, as
// the registry and the order are often what is tested.
class AreaEffects : public ::testing::Test {
  protected:
    engine::Engine engine_;
    // Declared after the engine because members are built in order and destroyed in reverse: the
    // scope opens once the engine exists and closes before it goes.
    engine::Engine::Scope scope_{engine_};
    Log log_;
    std::shared_ptr<CheckPointWorld> world_ = std::make_shared<CheckPointWorld>();

    void SetUp() override {
        UnitWorld::Install(world_);
        MapState& s = Map::State();
        // No level is loaded here, so the registries are created by hand before anything is added.
        // Checkpoints need theirs earliest, as they register while being made.
        for (auto* r : {&s.decalDoodads, &s.destroyableDoodads, &s.grassAndBlood, &s.jigglySlime,
                        &s.staticDoodads})
            r->Create();
        for (auto* r : {&s.wildLife, &s.disturbedWildLife}) r->Create();
        s.acidPools.Create();
        s.alienEggs.Create();
        s.units.Create();
        s.checkPoints.Create();
        s.damageableScenery.Create();
    }
    // Runs before the fixture's members are destroyed, so the world is taken out while the engine
    // and its scope still stand.
    void TearDown() override { UnitWorld::Install(nullptr); }

    template <class T>
    T& Make(const std::string& name, float x, float y) {
        auto& go = engine_.CreateObject(name);
        // Placed before the component is added, so a component that wakes on being added finds its
        // position set. The animal tests also set the component's own x or y afterwards.
        go.transform().SetPosition({x, y, 0.0f});
        return go.AddComponent<T>();
    }
    // Inside the fixture and its tests this name hides the Doodad type, so Doodad(...) there makes
    // a logged one.
    LoggedDoodad& Doodad(const std::string& name, float x, float y) {
        auto& d = Make<LoggedDoodad>(name, x, y);
        d.log = &log_;
        return d;
    }
    CheckPoint& Point(float x, float y, int id, bool activated) {
        auto& cp = Make<CheckPoint>("checkpoint", x, y);  // registers as it wakes
        // The id and the activated flag are set only after the checkpoint has registered, so they
        // count for later queries and not for the registration.
        cp.checkPointID = id;
        cp.activated = activated;
        return cp;
    }
};

TEST_F(AreaEffects, BloodyingIsBoundByTheCountOfDestroyableDoodads) {
    for (const char* n : {"a", "b", "c"}) Map::RegisterDecalDoodad(&Doodad(n, 0.0f, 0.0f));
    Map::BloodyDoodads(0.0f, 0.0f, 4.0f);  // no destroyable doodads: nothing
    EXPECT_TRUE(log_.empty());

    // Only the number of these matters, so they stand far off at x 500. Two of them allow two
    // steps: a and b are asked, and c is not, though it lies at the same point.
    for (const char* n : {"d1", "d2"}) Map::RegisterDestroyableDoodad(&Doodad(n, 500.0f, 0.0f));
    Map::BloodyDoodads(0.0f, 0.0f, 4.0f);
    EXPECT_EQ(log_, (Log{"a", "b"}));
}

TEST_F(AreaEffects, ADecalThatKeepsNoBloodHoldsTheWalkUntilTheBoundRunsOut) {
    auto& stubborn = Doodad("stubborn", 0.0f, 0.0f);
    stubborn.takesBlood = false;
    Map::RegisterDecalDoodad(&stubborn);
    Map::RegisterDecalDoodad(&Doodad("after", 0.0f, 0.0f));
    // Three destroyable doodads give three steps. The stubborn decal never leaves its place, so it
    // uses up all three and "after" is not reached.
    for (const char* n : {"d1", "d2", "d3"}) Map::RegisterDestroyableDoodad(&Doodad(n, 500, 0));
    Map::BloodyDoodads(0.0f, 0.0f, 4.0f);
    EXPECT_EQ(log_, (Log{"stubborn", "stubborn", "stubborn"}));
}

// Player number -1 skips the doodad that mooks cannot damage, and 0 skips the one immune to
// heroes. The far one is registered last, so it would head the log if it were in reach.
TEST_F(AreaEffects, DoodadDamageTakesTheSideIntoAccountAndCountsOnlyShownHits) {
    auto& mookProof = Doodad("mookProof", 0.0f, 0.0f);
    mookProof.canBeDamagedByMooks = false;
    auto& heroProof = Doodad("heroProof", 0.0f, 0.0f);
    heroProof.immuneToHeroDamage = true;
    auto& silent = Doodad("silent", 0.0f, 0.0f);
    silent.setsFlag = false;
    auto& wall = Doodad("wall", 0.0f, 0.0f);
    wall.isImpenetrable = true;
    auto& far = Doodad("far", 40.0f, 0.0f);  // 40 > 16 / 2 + 4
    for (auto* d : {&mookProof, &heroProof, &silent, &wall, &far})
        Map::RegisterDestroyableDoodad(d);

    struct Case {
        int playerNum;
        Log asked;
    };
    // Walked from the last entry to the first.
    for (const Case& c :
         {Case{-1, {"wall", "silent", "heroProof"}}, Case{0, {"wall", "silent", "mookProof"}}}) {
        log_.clear();
        bool impenetrable = false;
        EXPECT_TRUE(Map::DamageDoodads(1, DamageType::Bullet, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f,
                                       c.playerNum, &impenetrable));
        EXPECT_EQ(log_, c.asked) << c.playerNum;
        EXPECT_TRUE(impenetrable);
    }
    Map::RemoveDestroyableDoodad(&wall);
    Map::RemoveDestroyableDoodad(&mookProof);
    Map::RemoveDestroyableDoodad(&heroProof);
    // Starts true so that the check below proves the call itself clears it when no impenetrable
    // doodad is hit.
    bool impenetrable = true;
    EXPECT_FALSE(Map::DamageDoodads(1, DamageType::Bullet, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0,
                                    &impenetrable));  // only the silent one took it
    EXPECT_FALSE(impenetrable);
}

TEST_F(AreaEffects, SlimeJigglesWhenItsBoxHoldsThePointWhateverTheRanges) {
    // The first point is 4 right of the slime and counts even with both ranges 0; the force is the
    // slime's x less the point's, 100 - 104 = -4. The second is 9 to the right and misses, so the
    // log holds one entry.
    auto& slime = Doodad("slime", 100.0f, 50.0f);
    Map::RegisterJigglyBit(&slime);
    Map::JiggleSlime(104.0f, 35.0f, 0.0f, 0.0f);  // 16 below the box's foot counts
    Map::JiggleSlime(109.0f, 50.0f, 0.0f, 0.0f);  // right of the box
    EXPECT_EQ(log_, (Log{"slime"}));
    EXPECT_FLOAT_EQ(slime.jiggled, -4.0f);
}

TEST_F(AreaEffects, TheLastSceneryInReachDecidesThePassThrough) {
    auto& first = Make<LoggedScenery>("first", 0.0f, 0.0f);
    first.gives = true;
    auto& second = Make<LoggedScenery>("second", 0.0f, 0.0f);
    for (auto* s : {&first, &second}) {
        s->xRadius = s->yRadius = 8.0f;
        Map::State().damageableScenery.Add(s, false, false);
    }
    // The first piece gives way and the second does not, yet both are knocked: the walk does not
    // stop at a yes, and the later answer replaces the earlier one.
    EXPECT_FALSE(Map::PassThroughScenery(3.0f, 3.0f, 10.0f, 0.0f));
    EXPECT_EQ(first.knocks + second.knocks, 2);
    EXPECT_FALSE(Map::PassThroughScenery(30.0f, 0.0f, 10.0f, 0.0f));  // nothing in reach
    EXPECT_EQ(first.knocks, 1);
}

TEST_F(AreaEffects, EnemiesDisturbAnimalsButAlertNoUnit) {
    auto& bird = Make<LoggedAnimal>("bird", 0.0f, 0.0f);
    bird.log = &log_;
    bird.x = 30.0f;  // within hearing 1 x range 40
    Map::RegisterWildLife(&bird);
    auto& mook = Make<ListeningUnit>("mook", 0.0f, 0.0f);
    mook.SetCanHear(true);
    Map::State().units.Add(&mook, false, false);
    // Player number -1 stands for an enemy: the bird hears it, the unit does not react. The same
    // noise from player 0 below alerts the unit.
    Map::DisturbWildLife(0.0f, 0.0f, 40.0f, -1);
    EXPECT_EQ(log_, (Log{"bird"}));
    EXPECT_EQ(mook.alerts, 0);
    Map::DisturbWildLife(0.0f, 0.0f, 40.0f, 0);
    EXPECT_EQ(mook.alerts, 1);
}

// Breaking glass is heard whether or not anything draws it: with no effects
// installed, its crash still sets the animals off and alerts a listening unit.
TEST_F(AreaEffects, BreakingGlassStirsWhatHearsItWithNoEffectsShown) {
    auto& bird = Make<LoggedAnimal>("bird", 0.0f, 0.0f);
    bird.log = &log_;
    bird.x = 100.0f;  // within hearing 1 x range 120, the car's crash
    Map::RegisterWildLife(&bird);
    auto& mook = Make<ListeningUnit>("mook", 0.0f, 0.0f);
    mook.SetCanHear(true);
    Map::State().units.Add(&mook, false, false);
    // Only the disturb range differs between the two calls, so it alone decides whether anything
    // hears the glass.
    auto shatter = [](float disturbRange) {
        EffectFeedback::Get().GlassShards(0.0f, 0.0f, 20, 8.0f, 8.0f, disturbRange, 120.0f, 0.0f,
                                          0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    };
    shatter(0.0f);
    EXPECT_TRUE(log_.empty()) << "a silent shatter stirs nothing";
    EXPECT_EQ(mook.alerts, 0);
    shatter(120.0f);
    EXPECT_EQ(log_, (Log{"bird"}));
    EXPECT_EQ(mook.alerts, 1);
}

TEST_F(AreaEffects, TheEggWalkStopsAtTheFirstGoneEgg) {
    std::vector<LoggedEgg*> eggs;
    for (const char* n : {"e1", "e2", "e3"}) {
        eggs.push_back(&Make<LoggedEgg>(n, 0.0f, 0.0f));
        eggs.back()->log = &log_;
        Map::State().alienEggs.Add(eggs.back(), false, false);
    }
    // e2 is gone but still listed, and the walk ends there: e3 is alive and in the same place but
    // is never asked.
    engine_.DestroyImmediate(eggs[1]->gameObject());
    Map::DisturbAlienEggs(10.0f, 60.0f, 0);
    EXPECT_EQ(log_, (Log{"e1"}));
}

// When a leaves the list, b moves into its place. A walk that stepped on regardless would skip b,
// so both names in the log and an empty list show that it holds its position after a removal.
TEST_F(AreaEffects, HurtAnimalsThatLeaveTheListKeepTheWalkInPlace) {
    for (const char* n : {"a", "b"}) {
        auto& w = Make<LoggedAnimal>(n, 0.0f, 0.0f);
        w.log = &log_;
        w.y = 25.0f;  // within 3 x range 10, beyond range itself
        Map::RegisterDisturbedWildLife(&w);
    }
    Map::HurtWildLife(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(log_, (Log{"a", "b"}));
    EXPECT_EQ(Map::State().disturbedWildLife.Count(), 0u);
}

TEST_F(AreaEffects, TheNearestAcidIsTheFirstRegisteredPoolThatStillHoldsAcid) {
    auto& drained = Make<DrainedPool>("drained", 0.0f, 0.0f);
    auto& far = Make<DoodadAcidPool>("far", 9.0f, 0.0f);
    auto& near = Make<DoodadAcidPool>("near", 1.0f, 0.0f);
    // The cast gives the braced list a single element type; without it the pointers differ and the
    // loop does not compile.
    for (DoodadAcidPool* p : {static_cast<DoodadAcidPool*>(&drained), &far, &near})
        Map::State().acidPools.Add(p, false, false);
    // The pool 9 away wins over the one 1 away because it was registered first: among the pools in
    // reach, distance is not compared.
    EXPECT_EQ(Map::GetNearestAcid(0.0f, 0.0f, 2.0f), &far);
    EXPECT_EQ(Map::GetNearestAcid(0.0f, 30.0f, 2.0f), nullptr);
}

TEST_F(AreaEffects, CheckpointQueries) {
    auto& earlier = Point(0.0f, 0.0f, 1, true);
    auto& current = Point(200.0f, 0.0f, 2, true);
    EXPECT_EQ(Map::GetNearbyCheckPoint(26.0f, 20.0f, -20.0f), &earlier);
    EXPECT_EQ(Map::GetNearbyCheckPoint(26.0f, 30.0f, 0.0f), nullptr);

    struct Case {
        float x, y;
        bool nearCurrent, nearAny;
    };
    // Beside the current checkpoint, 48 to the side and 60 up is within reach, while 49 to the
    // side or 65 up is not. The last point is by checkpoint 1, activated but not current, so only
    // the form with the extra argument says yes.
    for (const Case& c :
         {Case{200.0f + 48.0f, 60.0f, true, true},  // the reach's corner
          Case{200.0f, 20.0f + 45.0f, false, false}, Case{200.0f + 49.0f, 20.0f, false, false},
          Case{10.0f, 20.0f, false, true}}) {  // an earlier checkpoint
        bool airdrop = true;
        EXPECT_EQ(Map::IsNearActivatedCheckPoint(c.x, c.y), c.nearCurrent) << c.x << "," << c.y;
        EXPECT_EQ(Map::IsNearActivatedCheckPoint(c.x, c.y, airdrop), c.nearAny);
    }
    current.airDropCheckPoint = true;
    engine::Vector2 at;
    // Starts false, so a true afterwards must come from the checkpoint's own mark. The position
    // handed back is the checkpoint's x, 200, and not the 190 asked about.
    bool airdrop = false;
    ASSERT_TRUE(Map::IsNearActivatedCheckPoint(190.0f, 25.0f, at, airdrop));
    EXPECT_EQ(at.x, 200.0f);
    EXPECT_TRUE(airdrop);
}

}  // namespace

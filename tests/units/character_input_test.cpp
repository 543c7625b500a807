/*
 * Drives characters frame by frame from the sources that can press their buttons (trigger
 * commands, an AI brain, a reviver and scripted input) and checks the buttons, position and timers
 * that come out. Small doubles stand at each end: some feed buttons or commands in, others write
 * down what the unit asks of the world or of effect feedback. The world and feedback doubles are
 * installed globally, so a test that installs one also takes it out. Cells are 16 units wide and
 * centred on multiples of 16, so x = 48 is column 3, and 60 frames make one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ai/path_agent.hpp"
#include "ai/polymorphic_ai.hpp"
#include "character_fixture.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "triggers/character_action.hpp"
#include "units/unit_brain.hpp"
#include "units/unit_world.hpp"

namespace {
using namespace units_test;

// Walks along its row towards the target column; a path is only found when the
// agent is told the target is reachable.
class RowWalker : public PathAgent {
    KAVOX_COMPONENT(RowWalker, PathAgent)

  public:
    bool reachable = true;
    std::vector<double> requests;
    // Null until a request has succeeded, which is how the unit can tell that it has no path yet.
    const NavPath* CurrentPath() const override { return path_ ? &*path_ : nullptr; }
    void GetPath(int c, int r, float) override {
        // The time is noted before the outcome is decided, so failed requests count too and their
        // spacing can be measured.
        requests.push_back(engine::Time::time());
        if (reachable) path_ = NavPath{GridPoint(c, r)};
    }
    // Needs a path, because path_ is read without a check. Once the unit's column equals the
    // target's, both buttons come out false: for target 12, column 11 gives right and column 12
    // gives neither.
    void GetMove(bool& left, bool& right, bool&, bool&, bool&, bool&) override {
        int c = GetComponent<TestMarvadiAnim>()->collumn;
        left = c > path_->TargetPoint.collumn;
        right = c < path_->TargetPoint.collumn;
    }

  private:
    std::optional<NavPath> path_;
};

// A trigger action with a single command. The command is offered until it is reported complete,
// then null is returned, so a correct run leaves completed at 1 and a second report would show as
// 2.
class MoveTo : public CharacterAction {
  public:
    explicit MoveTo(GridPoint target) { command_.target = target; }
    int completed = 0;
    CharacterCommand* GetCurrentCommand(TestMarvadiAnim*) override {
        return completed == 0 ? &command_ : nullptr;
    }
    void CompleteCurrentCommand(TestMarvadiAnim*) override { ++completed; }

  private:
    CharacterCommand command_;
};

// A brain that runs right and shoots with its special.
class RunRightBrain : public PolymorphicAI, public UnitBrain {
    KAVOX_COMPONENT(RunRightBrain, PolymorphicAI)

  public:
    void GetInput(UnitBrainButtons& b) override {
        b.right = true;
        // Set to see where a brain's special ends up: the test expects it in the unit's
        // usingSpecial, while special stays false.
        b.usingSpecial = true;
    }
};

// A reviver that notes the delay its zombie passes it.
class NotingReviver : public TestMarvadiAnim {
    KAVOX_COMPONENT(NotingReviver, TestMarvadiAnim)

  public:
    std::vector<float> delays;
    void CopyInput(TestMarvadiAnim* zombie, float& delay, bool& u, bool& d, bool& l, bool& r,
                   bool& f, bool& j, bool& s, bool& h) override {
        // Noted before the base call, since delay is passed by reference and the base may change
        // it. The list therefore holds the value as the zombie handed it over.
        delays.push_back(delay);
        TestMarvadiAnim::CopyInput(zombie, delay, u, d, l, r, f, j, s, h);
    }
};

// One recorded call. What a, b and c hold depends on the name: x and y for a checkpoint, x, y and
// range for a rescue, range, x and y for attract and use, and the amount alone for grace.
struct Call {
    std::string what;
    float a, b, c;
};

class RecordingWorld : public UnitWorld {
  public:
    std::vector<Call> calls;
    // The answer given to each rescue check; a test sets it to true to play the moment a caged
    // hero is reached.
    bool rescue = false;
    bool CheckCheckPoint(float, float x, float y, TestMarvadiAnim*) override {
        calls.push_back({"checkpoint", x, y, 0.0f});
        return false;
    }
    bool CheckRescueVeks(int, float x, float y, float range) override {
        calls.push_back({"rescue", x, y, range});
        return rescue;
    }
    void AttractPickupables(TestMarvadiAnim*, float range, float x, float y) override {
        calls.push_back({"attract", range, x, y});
    }
    void UsePickupables(TestMarvadiAnim*, float range, float x, float y, bool) override {
        calls.push_back({"use", range, x, y});
    }
    void AddVektalityGrace(float amount) override { calls.push_back({"grace", amount, 0, 0}); }
    // Returns copies in the order of the calls, so a result stays valid after calls is cleared for
    // the next frame.
    std::vector<Call> Named(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
};

// Sets neither a player number nor an input, unlike MakeHero, so the unit keeps the component's
// own defaults.
TestMarvadiAnim& MakeEnemy(engine::Engine& e, float x, float y) {
    auto& go = e.CreateObject("enemy");
    go.transform().SetPosition({x, y, 0.0f});
    return go.AddComponent<TestMarvadiAnim>();
}

}  // namespace

KAVOX_REGISTER(RowWalker) {}
KAVOX_REGISTER(RunRightBrain) {}
KAVOX_REGISTER(NotingReviver) {}

TEST_F(CharacterTest, TriggerMoveCommandWalksTheUnitToItsCell) {
    FlatLevel(24, 8);
    auto& go = engine_.CreateObject("enemy");
    go.transform().SetPosition({48.0f, kFloor, 0.0f});
    // The walker can be added before the unit because it looks the unit up only inside GetMove,
    // when both components exist.
    auto& walker = go.AddComponent<RowWalker>();
    auto& unit = go.AddComponent<TestMarvadiAnim>();
    auto action = std::make_shared<MoveTo>(GridPoint(12, 1));
    unit.controllingTriggerAction = action;
    unit.beingControlledByTriggerAction = true;
    // Three seconds for the 144 units from column 3 to column 12.
    Frames(180);
    EXPECT_EQ(action->completed, 1);
    EXPECT_EQ(unit.collumn, 12);
    EXPECT_NEAR(unit.x, 192.0f, 12.0f);
    EXPECT_EQ(unit.pathingAttempts, 0);
    EXPECT_EQ(walker.requests.size(), 1u);  // the path stayed current
}

TEST_F(CharacterTest, UnreachableMoveCommandGivesUpAfterTenSpacedRequests) {
    FlatLevel(24, 8);
    auto& go = engine_.CreateObject("enemy");
    go.transform().SetPosition({48.0f, kFloor, 0.0f});
    auto& walker = go.AddComponent<RowWalker>();
    walker.reachable = false;
    auto& unit = go.AddComponent<TestMarvadiAnim>();
    auto action = std::make_shared<MoveTo>(GridPoint(20, 1));
    unit.controllingTriggerAction = action;
    unit.beingControlledByTriggerAction = true;
    // Ten requests a little over 0.1 s apart take about one second, so two seconds leave room for
    // an eleventh, which must not come. Giving up is reported as completion, so the trigger is not
    // held up by a unit that cannot arrive.
    Frames(120);
    EXPECT_EQ(action->completed, 1);
    ASSERT_EQ(walker.requests.size(), 10u);
    for (std::size_t i = 1; i < walker.requests.size(); ++i)
        EXPECT_GT(walker.requests[i] - walker.requests[i - 1], 0.1 - 1e-6);
    EXPECT_NEAR(unit.x, 48.0f, 0.5f);  // no path, no buttons
}

TEST_F(CharacterTest, MoveCommandWithoutPathAgentNeverCompletes) {
    FlatLevel(24, 8);
    auto& unit = MakeEnemy(engine_, 48.0f, kFloor);
    auto action = std::make_shared<MoveTo>(GridPoint(3, 1));
    unit.controllingTriggerAction = action;
    unit.beingControlledByTriggerAction = true;
    // Pressed beforehand to show that a commanded unit has its buttons cleared even when it has no
    // agent to steer it.
    unit.fire = true;
    Frames(30);
    EXPECT_EQ(action->completed, 0);
    EXPECT_FALSE(unit.fire);
}

TEST_F(CharacterTest, BrainMovesAnEnemyAndWritesSpecialsInUse) {
    FlatLevel(24, 8);
    auto& go = engine_.CreateObject("enemy");
    go.transform().SetPosition({48.0f, kFloor, 0.0f});
    go.AddComponent<RunRightBrain>();
    auto& unit = go.AddComponent<TestMarvadiAnim>();
    Frames(30);
    EXPECT_GT(unit.x, 80.0f);
    EXPECT_TRUE(unit.right);
    EXPECT_TRUE(unit.usingSpecial);
    EXPECT_FALSE(unit.special);
    EXPECT_EQ(unit.Direction(), 1);
}

TEST_F(CharacterTest, ZombieCopiesItsReviverAndLetsGoWhenTheReviverDies) {
    FlatLevel(32, 8);
    auto& rgo = engine_.CreateObject("reviver");
    rgo.transform().SetPosition({64.0f, kFloor, 0.0f});
    auto& reviver = rgo.AddComponent<NotingReviver>();
    reviver.SetUpHero(0, false);
    auto input = std::make_shared<ScriptedUnitInput>();
    reviver.player = input;
    auto& zombie = MakeEnemy(engine_, 32.0f, kFloor);
    zombie.SetPlayerNum(0);
    zombie.isZombie = true;
    zombie.reviveSource = engine::Ref<TestMarvadiAnim>(&reviver);
    // Half a second, as long as the 30 frames run below. The zombie must already be past x = 60 by
    // then, so it does not stand still for the whole delay.
    zombie.zombieDelay = 0.5f;

    UnitButtons b;
    b.right = b.up = b.special = true;
    input->Set(b);
    Frames(30);
    EXPECT_GT(zombie.x, 60.0f);
    EXPECT_TRUE(zombie.right);
    EXPECT_FALSE(zombie.special);  // never a special or melee
    EXPECT_FALSE(zombie.usingSpecial);
    ASSERT_GE(reviver.delays.size(), 2u);
    // One frame has already been taken off when the reviver is first asked: 0.5 - 1/60 is about
    // 0.483.
    EXPECT_NEAR(reviver.delays[0], 0.5f - 1.0f / 60.0f, 1e-4f);
    EXPECT_LT(reviver.delays.back(), reviver.delays.front());

    reviver.health = 0;
    Frames(2);
    EXPECT_FALSE(zombie.right);
    EXPECT_TRUE(zombie.up);  // up stays as it was
    EXPECT_LT(zombie.reviveZombieTime, 2.0f);
}

// A living zombie gives off its aura on itself, a hair in front of it, first
// past 0.4 s and then each 2 to 4 s more; a plain unit never does.
TEST_F(CharacterTest, AZombieGivesOffItsAuraNowAndThenRidingOnIt) {
    struct Auras : EffectFeedback {
        // The log lives on the test's stack, so it must not stay installed once the test is left.
        ~Auras() override { Uninstall(this); }
        struct Aura {
            float x, y, z;
            engine::Transform* unit;
            double at;
        };
        std::vector<Aura> auras;
        void RevivedZombieAura(float x, float y, float z, engine::Transform& unit) override {
            auras.push_back({x, y, z, &unit, engine::Time::time()});
        }
    } log;
    EffectFeedback::Install(&log);
    FlatLevel(32, 8);
    auto& plain = MakeEnemy(engine_, 96.0f, kFloor);
    auto& zombie = MakeEnemy(engine_, 32.0f, kFloor);
    zombie.isZombie = true;
    // Far longer than the nine seconds run, so the zombie's time cannot run out while auras are
    // being counted.
    zombie.reviveZombieTime = 100.0f;
    const double start = engine::Time::time();
    Frames(60 * 9);
    EffectFeedback::Install(nullptr);
    // At the longest spacing the auras come at about 0.4, 4.4 and 8.4 s, so nine seconds hold at
    // least three.
    ASSERT_GE(log.auras.size(), 3u);
    EXPECT_LE(log.auras.size(), 4u) << "0.4 s, then 2 to 4 s apart, in nine seconds";
    EXPECT_NEAR(log.auras[0].at - start, 0.4, 2.0 / 60.0);
    for (std::size_t i = 0; i < log.auras.size(); ++i) {
        const auto& a = log.auras[i];
        EXPECT_EQ(a.unit, &zombie.transform());
        EXPECT_NE(a.unit, &plain.transform());
        EXPECT_NEAR(a.x, zombie.x, 1.0f);
        EXPECT_FLOAT_EQ(a.z, zombie.transform().position().z - 0.01f);
        if (i == 0) continue;
        const double gap = log.auras[i].at - log.auras[i - 1].at;
        // Auras can only come on a frame, hence one frame of tolerance at both ends.
        EXPECT_GE(gap, 2.0 - 1.0 / 60.0);
        EXPECT_LE(gap, 4.0 + 1.0 / 60.0);
    }
}

TEST_F(CharacterTest, HeroBelowTheScreenComesBackThroughAHole) {
    FlatLevel(30, 16);
    // The ledge spans x = 72 to 328. Its right end lies beyond the screen's edge at 320, which
    // leaves column 4, centred on 64, as the opening next to it on screen.
    Fill(engine_, 5, 20, 8, 8);  // a ledge above the hero, open at its left end
    auto hero = MakeHero(engine_, 200.0f, kFloor);
    hero.unit->screenMinX = 0.0f;
    hero.unit->screenMaxX = 320.0f;
    hero.unit->screenMinY = 120.0f;
    hero.unit->screenMaxY = 300.0f;
    Frames(5);
    // Cleared so that the invulnerability found at the end can only come from the return.
    hero.unit->SetInvulnerable(false);
    hero.unit->SetInvulnerableTime(0.0f);
    // With the five frames before, 115 frames or about 1.92 s have passed, just short of the two
    // seconds after which the hero is brought back. The eight frames that follow carry it past
    // that point.
    Frames(110);
    EXPECT_NEAR(hero.unit->y, kFloor, 0.01f);
    EXPECT_GT(hero.unit->belowScreenCounter, 1.8f);

    Frames(8);
    EXPECT_NEAR(hero.unit->x, 64.0f, 8.0f);  // beside the ledge's open end
    EXPECT_GT(hero.unit->y, 100.0f);
    EXPECT_GT(hero.unit->yI, 0.0f);
    EXPECT_TRUE(hero.unit->invulnerable());
    EXPECT_GT(hero.unit->invulnerableTime(), 1.8f);
    EXPECT_EQ(hero.unit->belowScreenCounter, 0.0f);
}

TEST_F(CharacterTest, HeroWithNowhereToGoLooksAgainEveryHalfSecond) {
    FlatLevel(30, 16);
    auto hero = MakeHero(engine_, 200.0f, kFloor);
    hero.unit->screenMinX = 0.0f;
    hero.unit->screenMaxX = 320.0f;
    hero.unit->screenMinY = 120.0f;
    // Over five seconds a counter that simply ran on would be near 5. Staying between 1.5 and 2
    // shows that a failed search sets it back by half a second rather than to zero.
    Frames(300);
    EXPECT_NEAR(hero.unit->y, kFloor, 0.01f);
    EXPECT_GT(hero.unit->belowScreenCounter, 1.5f);
    EXPECT_LE(hero.unit->belowScreenCounter, 2.0f);
}

class OffscreenRule : public UnitWorld {
  public:
    bool DestroyOffscreenPlayers() override { return true; }
};

TEST_F(CharacterTest, OffscreenRuleGibsHeroesLeftOfOrBelowTheScreen) {
    struct Case {
        float minX, minY;
        bool rule, gibbed;
    };
    // The hero stands at x = 48 with its feet at 8, so a bottom of 39 puts it 31 below and a
    // bottom of 37 only 29. The last case sets the bottom at -100 so that only the left edge can
    // count.
    const Case cases[] = {
        {0.0f, 39.0f, true, true},     // 31 below the bottom
        {0.0f, 39.0f, false, false},   // no rule: the hero waits for a rescue
        {0.0f, 37.0f, true, false},    // 29 below: still on screen enough
        {80.0f, -100.0f, true, true},  // 32 left of the screen
    };
    FlatLevel(24, 8);
    for (const Case& c : cases) {
        UnitWorld::Install(c.rule ? std::make_shared<OffscreenRule>() : nullptr);
        auto hero = MakeHero(engine_, 48.0f, kFloor);
        hero.unit->screenMinX = c.minX;
        hero.unit->screenMaxX = c.minX + 320.0f;
        hero.unit->screenMinY = c.minY;
        // Gibbing removes the object and would leave the plain pointer dangling; the Ref turns
        // null instead, which is what the check reads.
        engine::Ref<TestMarvadiAnim> ref(hero.unit);
        Frames(2);
        EXPECT_EQ(!ref, c.gibbed) << c.minX << " " << c.minY;  // gibbed heroes are removed
        // Clears away a surviving hero so that it does not stand in the level during the next
        // case.
        if (ref) ref->destroyed = true;
        Frames(1);
    }
    UnitWorld::Install(nullptr);
}

TEST_F(CharacterTest, HeroesMeetCheckpointsPickupsAndCagesEachFrame) {
    FlatLevel(24, 16);
    auto world = std::make_shared<RecordingWorld>();
    UnitWorld::Install(world);
    auto hero = MakeHero(engine_, 100.0f, kFloor);
    MakeEnemy(engine_, 150.0f, kFloor);
    Frames(3);
    // Drops the calls made while the units settle, so the counts below are those of exactly one
    // frame.
    world->calls.clear();
    Frames(1);
    // Only the hero asks; on the ground a single checkpoint test.
    ASSERT_EQ(world->Named("checkpoint").size(), 1u);
    EXPECT_FLOAT_EQ(world->Named("checkpoint")[0].b, kFloor);
    auto attract = world->Named("attract"), use = world->Named("use");
    ASSERT_EQ(attract.size(), 1u);
    ASSERT_EQ(use.size(), 1u);
    EXPECT_EQ(attract[0].a, 32.0f);
    EXPECT_FLOAT_EQ(attract[0].c, kFloor + 10.0f);
    EXPECT_EQ(use[0].a, 4.0f);
    ASSERT_EQ(world->Named("rescue").size(), 1u);
    EXPECT_EQ(world->Named("rescue")[0].c, 12.0f);

    // High over the ground the checkpoint is tested again just above the ground.
    hero.unit->SetXY(100.0f, kFloor + 60.0f);
    world->calls.clear();
    Frames(1);
    auto checks = world->Named("checkpoint");
    ASSERT_EQ(checks.size(), 2u);
    // This height is measured from the ground, not from the hero, so the frame's fall does not
    // change it: 8 + 32 = 40.
    EXPECT_FLOAT_EQ(checks[1].b, kFloor + 32.0f);

    // Reaching a caged hero gives two seconds of grace.
    hero.unit->SetInvulnerable(false);
    hero.unit->SetInvulnerableTime(0.0f);
    world->rescue = true;
    world->calls.clear();
    Frames(1);
    EXPECT_TRUE(hero.unit->invulnerable());
    // The tolerance of 0.02 covers one frame, about 0.017 s, which may already have been taken
    // off.
    EXPECT_NEAR(hero.unit->invulnerableTime(), 2.0f, 0.02f);
    EXPECT_EQ(world->Named("grace").size(), 1u);

    // A dead hero collects nothing.
    hero.unit->health = 0;
    world->rescue = false;
    world->calls.clear();
    Frames(1);
    EXPECT_TRUE(world->Named("use").empty());
    EXPECT_FALSE(world->Named("checkpoint").empty());  // dead for less than 2 s
    UnitWorld::Install(nullptr);
}

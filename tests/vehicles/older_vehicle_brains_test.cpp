// The older vehicle brains on real vehicles: the tank's patrol extent from the
// blocks beside it, its think cycle (the turn first, a firing weapon only
// putting the think off, three looks, a look with a turn and a patrol), a
// sighting making it aware, forgetting after three shooting thinks with nobody
// on its side, and the big tank's fixed extent and its long first pause; the
// trucks' extents, their drive to the end of it, the troop truck unloading
// every 0.6 s and the artillery truck's volley of three.

#include <gtest/gtest.h>

#include "../map/shipped_level_fixture.hpp"
#include "ai/helicopter_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "ai/tank_ai.hpp"
#include "ai/truck_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "vehicles/mook_artillery_truck.hpp"
#include "vehicles/tank.hpp"
#include "vehicles/tank_weapons.hpp"
#include "vehicles/vehicle_templates.hpp"

namespace {

using level_test::Draw;
using S = EnemyActionState;

// The tank stands at column 10 on two rows of ground.
std::vector<std::string> Road(const std::string& top, const std::string& above = "",
                              const std::string& overhead = "") {
    const std::size_t w = top.size();
    // Eight rows, top first: three empty ones, `overhead`, one more empty row, `above` (the row
    // the vehicle stands in), `top` and a solid row. A hole in `top` is therefore a pit one row
    // deep with ground still beneath it. `above` and `overhead` go in as they are, so a string
    // passed for either must be as wide as `top`.
    std::vector<std::string> rows(3, std::string(w, '.'));
    rows.push_back(overhead.empty() ? std::string(w, '.') : overhead);
    rows.push_back(std::string(w, '.'));
    rows.push_back(above.empty() ? std::string(w, '.') : above);
    rows.push_back(top);
    rows.push_back(std::string(w, '#'));
    return rows;
}
// Twenty-four columns leave ten to the left and thirteen to the right of a tank at column 10, so
// the map's edge lies beyond the four columns (64 units) a tank patrols each way.
const std::string kFlat(24, '#');

// Sets a vehicle up with one of the older brains and then steps that brain by hand. Brain parks
// the think counter at a million, so the frames a test runs bring no think of their own, and each
// ThinkNow is exactly one think.
class OlderVehicleBrains : public level_test::ShippedLevelFixture {
  protected:
    void LoadRoad(const std::vector<std::string>& rows) {
        // The seed is fixed before the load, so that random draws made during the load and after
        // it repeat from run to run.
        RunSeeds::Fix(57);
        Load(Draw(rows));
        engine_.StepFrames(12);
    }
    // A tank of the template at column c, its newer brain taken off and the
    // older one `B` put on instead.
    template <class B = TankAI>
    B& Brain(const char* name = vehicle_templates::kTankCannon, int c = 10) {
        auto& go = engine_.Instantiate(engine_.Template(name), {16.0f * c, 32.0f, 0.0f},
                                       engine::Quaternion::identity());
        Tank* tank = go.GetComponent<Tank>();
        // The newer brain stays on the object but is switched off, and the tank's link to a brain
        // is cleared before the next frame runs, so the older one is added to a tank that the
        // newer one no longer drives.
        if (auto* ai = go.GetComponent<PolymorphicAI>()) ai->SetEnabled(false);
        tank->tankAi = nullptr;
        engine_.StepFrames(1);
        B& brain = go.AddComponent<B>();
        // This frame lets the new brain start: the tests read its extent right after Brain
        // returns. The helicopter already makes its first think here, which is why its tests begin
        // in a hover.
        engine_.StepFrames(1);
        // From here on the test thinks for it.
        brain.thinkCounter = 1.0e6f;
        return brain;
    }
    // Moves the hero to x and lets the queries see it there.
    void MoveHero(TestMarvadiAnim& hero, float x) {
        hero.SetXY(x, hero.y);
        engine_.StepFrames(1);
    }
    // One think of the owner, right when it is due.
    static void ThinkNow(TankAI& ai) {
        // Just below zero a think is due. A wait that is added to the counter keeps this
        // thousandth (1 - 0.001 after a turn), while a wait that is set loses it (0.7 after a
        // look). The expected values in the tests differ for this reason.
        ai.thinkCounter = -0.001f;
        ai.Think();
    }
};

// Each extent in the table is 0, 32 or 64 units, so a side opens two columns at a time. A wall at
// column 14, four columns from the tank, leaves 32, and one at column 12 leaves nothing. A pit one
// row deep closes a side just as a wall does.
TEST_F(OlderVehicleBrains, TheTankPatrolExtentComesFromTheBlocksBesideIt) {
    struct Case {
        const char* what;
        std::string top, above;
        float left, right;  // offsets of xMin and xMax from the tank
    };
    //                         columns: 0123456789012345678901234
    const std::vector<Case> cases = {
        {"flat ground reaches 64 each way", kFlat, "", -64.0f, 64.0f},
        {"a gap right beside it closes that side", "###########.############", "", -64.0f, 0.0f},
        {"a gap four steps left leaves one open step", "######.#################", "", -32.0f,
         64.0f},
        {"a gap two steps left closes that side", "########.###############", "", 0.0f, 64.0f},
        {"a wall two steps right closes that side", kFlat, "............#...........", -64.0f,
         0.0f},
        {"a wall four steps right leaves one open step", kFlat, "..............#.........", -64.0f,
         32.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The map comes before the tank, because the brain measures the blocks around it as it
        // starts and the checks read that first measurement.
        LoadRoad(Road(c.top, c.above));
        TankAI& ai = Brain();
        const float x = ai.tank->x;
        EXPECT_FLOAT_EQ(ai.xMin, x + c.left);
        EXPECT_FLOAT_EQ(ai.xMax, x + c.right);
        EXPECT_TRUE(ai.enabled());
    }
}

TEST_F(OlderVehicleBrains, NoGroundUnderTheTankSwitchesTheBrainOff) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    // The drawn rows end far below 200, so the tank has nothing underfoot when the measurement is
    // made again by hand. The extent then falls back to 32 each way, whatever the blocks are, and
    // the brain switches itself off.
    ai.tank->y = 200.0f;
    ai.CheckNearbyBlocks();
    EXPECT_FALSE(ai.enabled());
    EXPECT_FLOAT_EQ(ai.xMin, ai.tank->x - 32.0f);
    EXPECT_FLOAT_EQ(ai.xMax, ai.tank->x + 32.0f);
}

TEST_F(OlderVehicleBrains, ATankFacingAwaySpendsItsThinkOnAOneFramePressToTurn) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    ai.tank->facingDirection = -1;
    ai.walkDirection = 1;
    // For a tank already facing its way, a think at count 3 starts a patrol, which also ends in
    // Moving at count 4. What tells the turn from it is the wait of one second instead of 2.5, and
    // the press.
    ai.thinkCount = 3;
    ai.thinkState = S::Moving;
    ai.moveLeft1Frame = ai.moveRight1Frame = false;
    ThinkNow(ai);
    EXPECT_TRUE(ai.moveRight1Frame);
    EXPECT_FALSE(ai.moveLeft1Frame);
    EXPECT_EQ(ai.thinkState, S::Moving) << "nothing else happens";
    EXPECT_EQ(ai.thinkCount, 4);
    EXPECT_NEAR(ai.thinkCounter, 1.0f - 0.001f, 1e-5f) << "the default wait of one second";
    bool l, r, f, fl, fr, sp;
    // Reading the buttons is not a plain query: it uses up the one-frame press, so it has to
    // happen once per frame.
    ai.GetTankMovement(l, r, f, fl, fr, sp);
    EXPECT_TRUE(r);
    EXPECT_FALSE(ai.moveRight1Frame) << "the press lasts one frame";
}

TEST_F(OlderVehicleBrains, AThinkWhileTheWeaponFiresOnlyPutsTheNextThinkOff) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    ASSERT_TRUE(ai.tank->weapon);
    // Facing and walking direction must agree first, or the think would go into the turn and never
    // come to the weapon. Other tests line the two up before a think for the same reason.
    ai.tank->facingDirection = ai.walkDirection;
    ai.tank->weapon->fire = true;
    ai.thinkCount = 2;
    ai.thinkState = S::Shooting;
    ThinkNow(ai);
    EXPECT_EQ(ai.thinkState, S::Idle);
    // The count stays where it was, so the cycle goes on from the same step once the weapon is
    // quiet.
    EXPECT_EQ(ai.thinkCount, 2);
    EXPECT_NEAR(ai.thinkCounter, 0.2f - 0.001f, 1e-5f);
}

TEST_F(OlderVehicleBrains, AQuietTankLooksThreeTimesLooksWithATurnOnceAndPatrolsOnce) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    // The count selects the step: -1 looks and turns, 0 to 2 look, 3 patrols, and 4 leads back to
    // -1 after a hundredth of a second. The stray -5 takes that same way back, so a count outside
    // the cycle mends itself. That step leaves the state alone, which is why Moving is still
    // expected from the patrol before it.
    struct Step {
        int countBefore;
        float wait;
        S state;
        bool turns;
        int countAfter;
    };
    // No player anywhere: looks wait 0.7 of their time, a patrol 2.5 s.
    const std::vector<Step> steps = {
        {-1, 0.7f, S::Idle, true, 0},      {0, 0.28f, S::Idle, false, 1},
        {1, 0.28f, S::Idle, false, 2},     {2, 0.28f, S::Idle, false, 3},
        {3, 2.5f, S::Moving, false, 4},    {4, 0.01f, S::Moving, false, -1},
        {-5, 0.01f, S::Moving, false, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.countBefore);
        ai.thinkCount = s.countBefore;
        // The look at -1 reverses the walking direction and leaves the tank facing away. Without
        // this line the next think would be spent on the turn press and the table would slip by
        // one.
        ai.tank->facingDirection = ai.walkDirection;
        const int dir = ai.walkDirection;
        ThinkNow(ai);
        EXPECT_NEAR(ai.thinkCounter, s.wait, 1e-5f);
        EXPECT_EQ(ai.thinkState, s.state);
        EXPECT_EQ(ai.walkDirection, s.turns ? -dir : dir);
        EXPECT_EQ(ai.thinkCount, s.countAfter);
    }
}

TEST_F(OlderVehicleBrains, ALookWaitsLongerWhenThePatrolHasNoWidth) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    // A look lasts 0.4 s and is cut to 0.7 of that, 0.28 s, when the patrol has some width or the
    // tank is alerted. With both ends on the tank only the alert is left to shorten it, so the two
    // cases give 0.4 and 0.28.
    ai.xMin = ai.xMax = ai.tank->x;
    struct Case {
        bool alerted;
        float wait;
    };
    for (const Case c : {Case{false, 0.4f}, Case{true, 0.28f}}) {
        ai.isAlerted = c.alerted;
        ai.thinkCount = 1;
        ai.tank->facingDirection = ai.walkDirection;
        ThinkNow(ai);
        EXPECT_NEAR(ai.thinkCounter, c.wait, 1e-5f) << "alerted " << c.alerted;
    }
}

TEST_F(OlderVehicleBrains, APlayerInTheSightBoxMakesTheTankAwareAndItAimsAtHim) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    ai.walkDirection = ai.tank->facingDirection = 1;
    // 250 ahead: inside the box of 300, outside the 200 the aim needs.
    TestMarvadiAnim& hero = HeroAt(ai.tank->x + 250.0f, 32.0f);
    ai.thinkCount = 0;
    ThinkNow(ai);
    EXPECT_TRUE(ai.IsAwareOfPlayer());
    EXPECT_TRUE(ai.isAlerted);
    EXPECT_EQ(ai.seenPlayerNum, 0);
    EXPECT_NEAR(ai.thinkCounter, 1.0f, 1e-5f);
    // The sighting puts the count back to -1, so the next think begins the shooting cycle at its
    // first step.
    EXPECT_EQ(ai.thinkCount, -1);
    // Out of the aiming range it only waits turnThinkDelay.
    ThinkNow(ai);
    EXPECT_NEAR(ai.thinkCounter, 1.5f, 1e-5f);
    // The count has not moved on, so the next think tries the aim again instead of passing to the
    // pause.
    EXPECT_EQ(ai.thinkCount, -1);
    EXPECT_NE(ai.thinkState, S::Shooting);
    // Closer in, it shoots, aiming 600 ahead.
    hero.SetXY(ai.tank->x + 120.0f, hero.y);
    engine_.StepFrames(1);
    ThinkNow(ai);
    EXPECT_EQ(ai.thinkState, S::Shooting);
    EXPECT_NEAR(ai.thinkCounter, ai.attackTime, 1e-5f);
    // The target is a point 600 units along the walking direction, not the player's own place,
    // which is only 120 away.
    EXPECT_FLOAT_EQ(ai.targetX, ai.tank->x + 600.0f);
    // Then a pause of two seconds.
    ThinkNow(ai);
    EXPECT_EQ(ai.thinkState, S::Idle);
    EXPECT_NEAR(ai.thinkCounter, 2.0f, 1e-5f);
}

TEST_F(OlderVehicleBrains, TheAimReachesTheTanksWeaponOnceTheCallIsDelivered) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain(vehicle_templates::kTankRockets);
    auto* battery = dynamic_cast<TankrocketBattery*>(ai.tank->weapon.get());
    ASSERT_NE(battery, nullptr);
    // Named alike on every peer, as the level's vehicles are, so calls can reach it.
    Registry::RegisterDeterminsiticGameObject(ai.gameObject());
    ai.walkDirection = ai.tank->facingDirection = 1;
    HeroAt(ai.tank->x + 120.0f, 32.0f);
    // The value is cleared to -1 first, so that the 0 found at the end can only have come from
    // this think's aim.
    battery->targetPlayerNum = -1;
    // Awareness, the seen player and a count of -1 are set by hand, which puts the brain where a
    // sighting would have left it, ready to shoot at its next think.
    ai.isAwareOfPlayer = true;
    ai.seenPlayerNum = 0;
    ai.thinkCount = -1;
    ThinkNow(ai);
    ASSERT_EQ(ai.thinkState, S::Shooting);
    // The think only sends the aim as a call. The battery does not have it until the call is
    // delivered, so frames must pass before the check.
    engine_.StepFrames(2);
    EXPECT_EQ(battery->targetPlayerNum, 0);
}

TEST_F(OlderVehicleBrains, ThreeShootingThinksWithNobodyOnItsSideMakeItForget) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    ai.isAwareOfPlayer = ai.isAlerted = true;
    // No hero is placed in this test, so neither side ever shows one. The count goes back to -1
    // each round to make every think a shooting think. The first two failures wait 2 s each, and
    // the third clears the awareness, the seen player and the failure count together.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const int dir = ai.walkDirection;
        ai.thinkCount = -1;
        ai.tank->facingDirection = dir;
        ThinkNow(ai);
        EXPECT_EQ(ai.walkDirection, -dir) << "it turns to look the other way";
        if (i < 3) {
            EXPECT_EQ(ai.notFoundCount, i);
            EXPECT_TRUE(ai.IsAwareOfPlayer());
            EXPECT_NEAR(ai.thinkCounter, 2.0f, 1e-5f);
        }
    }
    EXPECT_FALSE(ai.IsAwareOfPlayer());
    EXPECT_EQ(ai.notFoundCount, 0);
    EXPECT_EQ(ai.seenPlayerNum, -1);
    // The wait after forgetting is a tenth of a second instead of two, so the tank is soon back at
    // its quiet looks.
    EXPECT_NEAR(ai.thinkCounter, 0.1f, 1e-5f);
}

TEST_F(OlderVehicleBrains, AMovingTankStopsAtTheEndOfItsExtent) {
    LoadRoad(Road(kFlat));
    TankAI& ai = Brain();
    ai.thinkState = S::Moving;
    ai.walkDirection = 1;
    ai.moveLeft1Frame = ai.moveRight1Frame = false;
    bool l, r, f, fl, fr, sp;
    ai.xMax = ai.tank->x + 10.0f;
    ai.GetTankMovement(l, r, f, fl, fr, sp);
    EXPECT_TRUE(r);
    // Three units past the end the call does more than withhold the press: it puts the tank back
    // on xMax and zeroes its speed, so that it cannot coast on at 50. It also cuts the wait to
    // 0.01 and sets the count to -1, whose look turns the tank round for the way back.
    ai.xMax = ai.tank->x - 3.0f;
    ai.tank->xI = 50.0f;
    ai.GetTankMovement(l, r, f, fl, fr, sp);
    EXPECT_FALSE(r);
    EXPECT_FLOAT_EQ(ai.tank->x, ai.xMax);
    EXPECT_EQ(ai.tank->xI, 0.0f);
    EXPECT_NEAR(ai.thinkCounter, 0.01f, 1e-6f);
    EXPECT_EQ(ai.thinkCount, -1);
}

TEST_F(OlderVehicleBrains, TheBigTankHasAFixedExtentAndPausesLongAfterItsFirstSighting) {
    LoadRoad(Road(kFlat));
    auto& ai = Brain<TankAIBig>();
    const float x0 = ai.startX;
    EXPECT_FLOAT_EQ(x0, ai.tank->x);
    EXPECT_FLOAT_EQ(ai.xMin, x0 - 150.0f);
    // The start is at 160, so the extent runs from 10 to 620, far past the end of this road of 24
    // columns (384 units). Unlike the smaller tank's, it takes no account of the blocks.
    EXPECT_FLOAT_EQ(ai.xMax, x0 + 460.0f);
    ai.tank->SetXY(x0 + 100.0f, ai.tank->y);
    // Measuring again 100 units further on must not shift the extent. Taken from the present
    // position, the left end would come out at x0 - 50.
    ai.CheckNearbyBlocks();
    EXPECT_FLOAT_EQ(ai.xMin, x0 - 150.0f) << "the start is taken once";

    ai.walkDirection = ai.tank->facingDirection = 1;
    TestMarvadiAnim& hero = HeroAt(ai.tank->x + 150.0f, 32.0f);
    struct Case {
        const char* what;
        float heroOffset;
        float wait;
        int walkAfter;
    };
    const std::vector<Case> cases = {
        {"the first sighting of its life", 150.0f, 6.7f, 1},
        {"a later one ahead", 150.0f, 1.0f, 1},
        {"a later one behind turns it", -150.0f, 1.5f, -1},
    };
    // The order of the cases matters. The first one uses up firstSighting, and only the awareness
    // is cleared between cases, so the later two count as repeated sightings and get the short
    // waits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.walkDirection = ai.tank->facingDirection = 1;
        ai.isAwareOfPlayer = false;
        hero.SetXY(ai.tank->x + c.heroOffset, hero.y);
        engine_.StepFrames(1);
        ai.ThinkLookForPlayer(1.0f, false);
        EXPECT_TRUE(ai.IsAwareOfPlayer());
        EXPECT_NEAR(ai.thinkCounter, c.wait, 1e-5f);
        EXPECT_EQ(ai.walkDirection, c.walkAfter);
        EXPECT_FALSE(ai.firstSighting);
    }
}

// ---- the trucks ----

const std::string kLongFlat(40, '#');

TEST_F(OlderVehicleBrains, ATruckCountsItsLeftExtentFromTheThirdStepWithRoomForItsBody) {
    // The left extents come to one column less than the steps named: 15 x 16 = 240 for sixteen and
    // 9 x 16 = 144 for ten. The roof hangs at column 14, six columns from the truck, yet the
    // extent ends after three, because the truck's body would come under the roof before its
    // middle does.
    struct Case {
        const char* what;
        bool artillery;
        std::string top, above, overhead;
        float left, right;
    };
    //                           columns: 0123456789012345678901234567890123456789
    const std::string wallRight = ".....................#..................";
    const std::string lowRoof = "..............#.........................";
    const std::string gapBeside = "###################.####################";
    const std::vector<Case> cases = {
        {"troop truck: up to sixteen steps", false, kLongFlat, "", "", -240.0f, 64.0f},
        {"artillery truck: up to ten steps", true, kLongFlat, "", "", -144.0f, 64.0f},
        {"a wall beside it on the right", false, kLongFlat, wallRight, "", -240.0f, 0.0f},
        {"no room for the body under a roof", false, kLongFlat, "", lowRoof, -48.0f, 64.0f},
        {"a gap beside it on the left does not close the side", false, gapBeside, "", "", -240.0f,
         64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadRoad(Road(c.top, c.above, c.overhead));
        // Brain returns a different type for each truck, and the conditional operator needs one
        // common type, so both arms are cast to the shared base. Only the chosen arm runs, so each
        // case makes a single truck.
        TruckAIBase& ai =
            c.artillery
                ? static_cast<TruckAIBase&>(
                      Brain<MookArtilleryTruckAI>(vehicle_templates::kMookArtilleryTruck, 20))
                : static_cast<TruckAIBase&>(Brain<MooktruckAI>(vehicle_templates::kMookTruck, 20));
        const float x = ai.tank->x;
        EXPECT_FLOAT_EQ(ai.xMin, x + c.left);
        EXPECT_FLOAT_EQ(ai.xMax, x + c.right);
    }
}

TEST_F(OlderVehicleBrains, TheTroopTruckDrivesToItsEndUnloadsEverySixTenthsAndIsDone) {
    LoadRoad(Road(kLongFlat));
    auto& ai = Brain<MooktruckAI>(vehicle_templates::kMookTruck, 20);
    EXPECT_EQ(ai.walkDirection, -1);
    ai.thinkState = S::Idle;
    ai.thinkCount = 0;
    ThinkNow(ai);  // near the screen: off it goes
    EXPECT_EQ(ai.thinkState, S::Moving);
    EXPECT_NEAR(ai.thinkCounter, 0.5f, 1e-5f);
    EXPECT_EQ(ai.thinkCount, -1);
    ai.TurnAround();
    EXPECT_EQ(ai.walkDirection, -1) << "a truck never turns";
    ThinkNow(ai);  // still far from its end, nobody near
    EXPECT_EQ(ai.thinkState, S::Moving);
    EXPECT_NEAR(ai.thinkCounter, 0.5f, 1e-5f);
    // Five units short of the end already counts as arrived, so this think goes from driving to
    // unloading.
    ai.tank->SetXY(ai.xMin + 5.0f, ai.tank->y);
    ThinkNow(ai);
    EXPECT_EQ(ai.thinkState, S::Shooting);
    EXPECT_NEAR(ai.thinkCounter, 2.1f, 1e-5f);
    // The fire flag once every 0.6 s of unloading.
    ai.t = 0.25f;
    std::vector<int> fired;
    // The expected frames fit a clock that gains 0.25 a call, fires above zero and then loses 0.6.
    // Frame 1 has 0.25, fires and leaves -0.35. Frame 3 reaches 0.15 and leaves -0.45, and frame 5
    // reaches 0.05 and leaves -0.55. That takes until frame 8 to climb back, to 0.2. The remainder
    // is carried over, so the shots average 0.6 s apart although the gaps are uneven.
    for (int frame = 1; frame <= 9; ++frame) {
        bool l, r, f, fl, fr, sp;
        ai.GetTankMovement(l, r, f, fl, fr, sp);
        if (f) fired.push_back(frame);
    }
    // Above zero at 0.25, 0.75, 1.25 and 2.0 s of unloading.
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 5, 8}));
    ThinkNow(ai);
    EXPECT_EQ(ai.thinkState, S::Sleeping);
}

TEST_F(OlderVehicleBrains, TheArtilleryTruckFiresAVolleyOfThreeAtThePlayerAhead) {
    LoadRoad(Road(kLongFlat));
    auto& ai = Brain<MookArtilleryTruckAI>(vehicle_templates::kMookArtilleryTruck, 30);
    ASSERT_EQ(ai.tank->facingDirection, -1);
    ai.tank->SetXY(ai.xMin + 5.0f, ai.tank->y);
    HeroAt(ai.tank->x - 120.0f, 32.0f);
    ai.thinkState = S::Moving;
    ThinkNow(ai);
    EXPECT_EQ(ai.thinkState, S::Shooting);
    EXPECT_NEAR(ai.thinkCounter, 8.0f, 1e-5f);
    EXPECT_EQ(ai.seenPlayerNum, 0);
    EXPECT_EQ(ai.fireCount, 0);

    // `tank` is held as a plain Tank, so this cast relies on the artillery truck's template having
    // made the vehicle.
    static_cast<MookArtilleryTruck*>(ai.tank.get())->unfoldFrame = 59;
    ai.t = 0.25f;
    std::vector<int> fired;
    // Twelve calls cover 3 s, well past frame 8, where the troop truck's clock gave its fourth
    // shot. Its absence here shows that the limit of three ended the volley and not the clock.
    for (int frame = 1; frame <= 12; ++frame) {
        bool l, r, f, fl, fr, sp;
        ai.GetTankMovement(l, r, f, fl, fr, sp);
        if (f) fired.push_back(frame);
    }
    // Due at 0.25, 0.75 and 1.25 s; the fourth (2.0 s) stays off.
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 5})) << "one shot per 0.6 s, three a volley";
    EXPECT_EQ(ai.fireCount, 3);
    EXPECT_TRUE(ai.hasAlreadyFired);
    EXPECT_LE(ai.thinkCounter, 1.0f) << "the volley over, the wait is cut to a second";
}

TEST_F(OlderVehicleBrains, AMovingArtilleryTruckStopsForAPlayerAheadAndMarksItsEnd) {
    LoadRoad(Road(kLongFlat));
    auto& ai = Brain<MookArtilleryTruckAI>(vehicle_templates::kMookArtilleryTruck, 30);
    HeroAt(ai.tank->x - 120.0f, 32.0f);
    ai.thinkState = S::Moving;
    ThinkNow(ai);
    EXPECT_TRUE(ai.IsAwareOfPlayer());
    EXPECT_EQ(ai.thinkState, S::Shooting);
    // The truck was still 144 units from the end it had measured. Taking its own position as the
    // new end makes this the place where it has arrived.
    EXPECT_FLOAT_EQ(ai.xMin, ai.tank->x);
}

// ---- the helicopter ----

TEST_F(OlderVehicleBrains, TheHelicopterMeasuresItsBoxAndStartsAtItsRightEdgeAtCruise) {
    LoadRoad(Road(kLongFlat));
    auto& ai = Brain<MookopterAI>(vehicle_templates::kMookopter, 20);
    const float x0 = ai.startX;
    EXPECT_FLOAT_EQ(x0, 320.0f);
    EXPECT_FLOAT_EQ(ai.xMin, x0 - 160.0f);
    EXPECT_FLOAT_EQ(ai.xMax, x0 + 160.0f);
    EXPECT_FLOAT_EQ(ai.xMaxMinHeight, ai.groundHeight + 28.0f);
    EXPECT_FLOAT_EQ(ai.xMaxMaxHeight, ai.groundHeight + 60.0f);
    EXPECT_FLOAT_EQ(ai.descendHeight, ai.xMaxMinHeight);
    // Its first leg starts at the edge, so its first think ends it in a hover.
    EXPECT_EQ(ai.lastKopterPattern, KopterPattern::MovingRight);
    // kopterPattern holds the present leg and lastKopterPattern the one just flown. The next think
    // chooses by the latter, so a hover must not overwrite it.
    EXPECT_EQ(ai.kopterPattern, KopterPattern::Hovering);
    EXPECT_NEAR(ai.tank->x, ai.xMax, 2.0f) << "placed there, then a frame of flight";
    EXPECT_NEAR(ai.tank->y, ai.xMaxMaxHeight, 2.0f);
}

TEST_F(OlderVehicleBrains, WallsCloseOnBothSidesCollapseTheHelicopterBoxToItsStart) {
    std::vector<std::string> rows = Road(kLongFlat);
    // The walls fill every row above the ground at columns 17 and 23, three columns either side of
    // the start, so there is no way over them. The 48 units left on each side are still too few,
    // and the box shrinks to nothing. Writing the bound as r + 2 avoids subtracting from an
    // unsigned size.
    for (std::size_t r = 0; r + 2 < rows.size(); ++r) rows[r][17] = rows[r][23] = '#';
    LoadRoad(rows);
    auto& ai = Brain<MookopterAI>(vehicle_templates::kMookopter, 20);
    EXPECT_FLOAT_EQ(ai.xMin, ai.startX);
    EXPECT_FLOAT_EQ(ai.xMax, ai.startX);
}

TEST_F(OlderVehicleBrains, AnUnawareHelicopterKeepsDescendingAndClimbingAtTheRightEdge) {
    LoadRoad(Road(kLongFlat));
    auto& ai = Brain<MookopterAI>(vehicle_templates::kMookopter, 20);
    ASSERT_EQ(ai.kopterPattern, KopterPattern::Hovering);
    std::vector<KopterPattern> legs;
    for (int think = 0; think < 8; ++think) {
        // No frame is run between these thinks, so the helicopter does not fly its legs. Each
        // think ends the leg or hover before it, and eight thinks therefore give four legs with a
        // hover after each.
        ThinkNow(ai);
        if (ai.kopterPattern == KopterPattern::Hovering) {
            EXPECT_LT(ai.thinkCounter, 1.0f) << "a short hover, think " << think;
            continue;
        }
        legs.push_back(ai.kopterPattern);
        EXPECT_NEAR(ai.thinkCounter, 80.0f, 1e-4f) << "the leg's end cuts the wait";
        if (ai.kopterPattern == KopterPattern::DescendingRight) {
            // The box reaches from 28 to 60 above the ground, so halfway is 44.
            EXPECT_FLOAT_EQ(ai.descendHeight, (ai.xMaxMinHeight + ai.xMaxMaxHeight) / 2.0f)
                << "unaware, it stops halfway down";
        }
    }
    using P = KopterPattern;
    EXPECT_EQ(legs, (std::vector<P>{P::DescendingRight, P::AscendingRight, P::DescendingRight,
                                    P::AscendingRight}));
}

TEST_F(OlderVehicleBrains, AnAwareHelicopterDescendsOnItsOwnSideForAPlayerBeyondTheFarEdge) {
    LoadRoad(Road(kLongFlat));
    auto& ai = Brain<MookopterAI>(vehicle_templates::kMookopter, 20);
    TestMarvadiAnim& hero = HeroAt(ai.xMin + 4.0f, 32.0f);
    struct Case {
        const char* what;
        KopterPattern last;
        float heroX;
        KopterPattern next;
        // Set before the think and expected again after it: choosing a leg leaves the walking
        // direction alone.
        int walk;
    };
    using P = KopterPattern;
    // A player 4 units inside an edge already counts as beyond it, and the helicopter descends
    // where it is. One 40 units inside draws it across. The first and last cases mirror each other
    // at the two edges.
    const std::vector<Case> cases = {
        {"toward a player beyond the left edge", P::AscendingRight, ai.xMin + 4.0f,
         P::DescendingRight, 1},
        {"toward a player inside the box", P::AscendingRight, ai.xMin + 40.0f, P::MovingLeft, -1},
        {"toward a player beyond the right edge", P::AscendingLeft, ai.xMax - 4.0f,
         P::DescendingLeft, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ai.isAwareOfPlayer = true;
        ai.seenPlayerNum = 0;
        ai.walkDirection = c.walk;
        // A hover with a finished climb behind it is the moment at which a new leg is chosen. Each
        // case restores it, because the think before has put a leg in its place.
        ai.kopterPattern = P::Hovering;
        ai.lastKopterPattern = c.last;
        MoveHero(hero, c.heroX);
        ai.PatrolThink();
        EXPECT_EQ(ai.kopterPattern, c.next);
        EXPECT_EQ(ai.walkDirection, c.walk);
        EXPECT_NEAR(ai.thinkCounter, 80.0f, 1e-4f);
    }
}

TEST_F(OlderVehicleBrains, AHelicopterLegPressesUntilItsEndAndThenCutsTheWait) {
    LoadRoad(Road(kLongFlat));
    auto& ai = Brain<MookopterAI>(vehicle_templates::kMookopter, 20);
    using P = KopterPattern;
    bool up, down, left, right, fire, fl, fr, sp;
    ai.kopterPattern = P::MovingLeft;
    ai.thinkCounter = 80.0f;
    ai.GetKopterMovement(up, down, left, right, fire, fl, fr, sp);
    EXPECT_TRUE(left);
    EXPECT_FLOAT_EQ(ai.thinkCounter, 80.0f) << "short of its end the leg goes on";
    // The end is moved past the helicopter instead of flying it there. With xMin one unit to its
    // right the leg is over: the press stops and the wait of 80 s drops to 0.1, which brings the
    // next think on almost at once.
    ai.xMin = ai.tank->x + 1.0f;
    ai.GetKopterMovement(up, down, left, right, fire, fl, fr, sp);
    EXPECT_FALSE(left);
    EXPECT_FLOAT_EQ(ai.thinkCounter, 0.1f);
    ai.kopterPattern = P::DescendingRight;
    ai.thinkCounter = 80.0f;
    ai.descendHeight = ai.tank->y - 10.0f;
    ai.GetKopterMovement(up, down, left, right, fire, fl, fr, sp);
    EXPECT_TRUE(down);
    // The same trick for height: a target 10 below keeps the press down, and one that is 1 above
    // means the descent is already complete.
    ai.descendHeight = ai.tank->y + 1.0f;
    ai.GetKopterMovement(up, down, left, right, fire, fl, fr, sp);
    EXPECT_FALSE(down);
    EXPECT_FLOAT_EQ(ai.thinkCounter, 0.1f);
}

TEST_F(OlderVehicleBrains, AHelicopterCopyTakesTheLegAndGoesStraightToTheOwnersPosition) {
    LoadRoad(Road(kLongFlat));
    auto& owner = Brain<MookopterAI>(vehicle_templates::kMookopter, 14);
    auto& copy = Brain<MookopterAI>(vehicle_templates::kMookopter, 26);
    owner.kopterPattern = KopterPattern::AscendingLeft;
    owner.descendHeight = 77.0f;
    owner.fireNextThink = true;
    // Three units off: a drift the older brain alone would let stand.
    owner.transform().SetPosition({copy.tank->x + 3.0f, copy.tank->y, 0.0f});
    VantorStream out;
    owner.PackState(out);
    // A second stream built from the packed bytes plays the part of the connection, so the copy
    // gets nothing but what the owner wrote.
    VantorStream in(out.ByteArray());
    copy.UnpackState(in);
    EXPECT_EQ(copy.kopterPattern, KopterPattern::AscendingLeft);
    EXPECT_FLOAT_EQ(copy.descendHeight, 77.0f);
    EXPECT_TRUE(copy.fireNextThink);
    // Only the owner's transform was moved, so the copy must end up at the transform's position.
    // It has to take the full three units in this one call, since no frame runs in between to ease
    // it over.
    EXPECT_FLOAT_EQ(copy.tank->x, owner.transform().position().x);
}

}  // namespace

// Alarms: the wail's interval, the first call after switching back on, the
// owner's silence reaching a replica through the packed state, the square
// reach of nearby traps, and the dead man's switch on a dying soldier.

#include "ai/alarm_system.hpp"
#include "ai_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/vantor_stream.hpp"

namespace {
using namespace ai_test;

// The red warnings shown, where and on what.
class Warnings : public EffectFeedback {
  public:
    struct Shown {
        float x, y;
        engine::Transform* parent;
    };
    std::vector<Shown> shown;
    void RedWarning(float x, float y, engine::Transform* parent) override {
        shown.push_back({x, y, parent});
    }
};

class AlarmTest : public BrainTest {
  protected:
    AlarmSystem& Alarm(float x, float y) {
        auto& go = engine_.CreateObject("alarm");
        go.transform().SetPosition({x, y, 0.0f});
        auto& a = go.AddComponent<AlarmSystem>();
        go.AddComponent<AlarmTrap>();
        return a;
    }
};

TEST_F(AlarmTest, ItWailsEveryAlarmRateSeconds) {
    Level(20, 6);
    AlarmSystem& a = Alarm(80.0f, 24.0f);
    Frames(15);  // the first wail comes after 0.25 s
    EXPECT_EQ(a.wails, 0);
    Frames(2);
    EXPECT_EQ(a.wails, 1);
    Frames(180);  // 3 s later
    EXPECT_EQ(a.wails, 2);
}

// Switched off, the next call for soldiers waits a third of the call interval
// (9 s: 3 s), not a third of the wail interval (1 s).
TEST_F(AlarmTest, SwitchingOffRearmsTheCallFromTheCallInterval) {
    Level(20, 6);
    AlarmSystem& a = Alarm(80.0f, 24.0f);
    a.alarmRate = 3.0f;
    a.paratrooperRate = 9.0f;
    a.SetAlarmOffRPC(nullptr);
    EXPECT_FALSE(a.alarmOn);
    EXPECT_FLOAT_EQ(a.paratrooperCounter, 3.0f);
    EXPECT_FLOAT_EQ(a.alarmCounter, 0.25f);
}

TEST_F(AlarmTest, APackedSilenceSilencesTheReplicasAlarm) {
    Level(20, 6);
    AlarmSystem& owner = Alarm(80.0f, 24.0f);
    AlarmSystem& replica = Alarm(160.0f, 24.0f);
    owner.alarmOn = false;
    owner.activatedPlayerNum = 2;
    owner.paratrooperCounter = 4.5f;
    VantorStream out;
    owner.PackState(out);
    VantorStream in(out.ByteArray());
    ASSERT_TRUE(replica.alarmOn);
    replica.UnpackState(in);
    EXPECT_FALSE(replica.alarmOn);
    EXPECT_EQ(replica.activatedPlayerNum, 2);
    EXPECT_FLOAT_EQ(replica.paratrooperCounter, 4.5f);
    // And a packed alarm that sounds starts the replica's.
    owner.alarmOn = true;
    VantorStream out2;
    owner.PackState(out2);
    VantorStream in2(out2.ByteArray());
    replica.UnpackState(in2);
    EXPECT_TRUE(replica.alarmOn);
}

TEST_F(AlarmTest, NearbyTrapsAreThoseStrictlyInsideTheSquare) {
    Level(40, 30);
    AlarmSystem& near = Alarm(169.0f, 169.0f);
    AlarmSystem& farX = Alarm(170.0f, 0.0f);
    AlarmSystem& farY = Alarm(0.0f, 170.0f);
    Frames(1);
    for (AlarmSystem* a : {&near, &farX, &farY}) a->alarmOn = false;
    AlarmTrap::SetOffNearbyAlarms(0.0f, 0.0f, 170.0f);
    EXPECT_TRUE(near.alarmOn);
    EXPECT_FALSE(farX.alarmOn);
    EXPECT_FALSE(farY.alarmOn);
}

class DeadManSwitchTest : public AlarmTest {
  protected:
    Warnings warnings;
    AlarmSystem* inReach = nullptr;  // 160 off on both axes: inside the square
    AlarmSystem* outOfReach = nullptr;

    void SetUp() override {
        Level(60, 30);
        Soldier(10);
        soldier->gameObject().AddComponent<DeadManSwitchAlarmTrap>();
        inReach = &Alarm(soldier->x + 160.0f, soldier->y + 160.0f);
        outOfReach = &Alarm(soldier->x + 180.0f, soldier->y);
        Frames(1);
        inReach->alarmOn = outOfReach->alarmOn = false;
        EffectFeedback::Install(&warnings);
    }
    void TearDown() override { EffectFeedback::Install(nullptr); }
    void Kill() {
        soldier->Damage(soldier->health, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, soldier->x,
                        soldier->y + 8.0f);
        ASSERT_LE(soldier->health, 0);
    }
};

// A quarter of a second after the soldier dies the traps within 170 of him go
// off, and only those; nothing happens while he lives.
TEST_F(DeadManSwitchTest, TheTrapsNearADeadSoldierGoOffAQuarterSecondLater) {
    Frames(60);
    EXPECT_FALSE(inReach->alarmOn);
    EXPECT_TRUE(warnings.shown.empty());
    Kill();
    Frames(14);  // 0.23 s
    EXPECT_FALSE(inReach->alarmOn);
    Frames(3);  // 0.28 s
    EXPECT_TRUE(inReach->alarmOn);
    EXPECT_EQ(inReach->activatedPlayerNum, -1);
    EXPECT_FALSE(outOfReach->alarmOn);
}

// At ten frames a second each frame counts as 0.0334 s: the soldier blinks on
// the 2nd, 4th, 6th and 8th frames, 10 above him and on the switch, the
// alarms go off on the 8th (not the 3rd), and then the switch is spent.
TEST_F(DeadManSwitchTest, LongFramesCountAsAThirtiethAndTheSwitchFiresOnce) {
    Kill();
    std::vector<std::size_t> blinks;
    for (int frame = 1; frame <= 7; ++frame) {
        engine_.Step(0.1f);
        blinks.push_back(warnings.shown.size());
        if (frame == 2) {
            ASSERT_EQ(warnings.shown.size(), 1u);
            EXPECT_NEAR(warnings.shown[0].x, soldier->x, 0.5f);
            EXPECT_NEAR(warnings.shown[0].y, soldier->y + 10.0f, 0.5f);
            ASSERT_NE(warnings.shown[0].parent, nullptr);
            EXPECT_EQ(warnings.shown[0].parent->gameObject().name(), "soldier");
        }
    }
    EXPECT_FALSE(inReach->alarmOn);
    EXPECT_EQ(blinks, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3, 3}));
    engine_.Step(0.1f);
    EXPECT_TRUE(inReach->alarmOn);
    EXPECT_EQ(warnings.shown.size(), 4u);
    // Silenced again, the alarm stays silent and the dead soldier stops blinking.
    inReach->alarmOn = false;
    for (int frame = 0; frame < 10; ++frame) engine_.Step(0.1f);
    EXPECT_FALSE(inReach->alarmOn);
    EXPECT_EQ(warnings.shown.size(), 4u);
}

}  // namespace

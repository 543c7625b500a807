// Alarms: the wail's interval, the first call after switching back on, the
// owner's silence reaching a replica through the packed state, and the square
// reach of nearby traps.

#include "ai/alarm_system.hpp"
#include "ai_fixture.hpp"
#include "net/vantor_stream.hpp"

namespace {
using namespace ai_test;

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

}  // namespace

// Switches: a press re-arms after half a second; the trigger record is named
// after the switch's cell and the block under it turns to steel; a press sets
// the level trigger off on the next frame, a press on a disabled trigger sets
// nothing off; a lever sends only switchable operations, at once or after its
// delay; a hero's melee press reaches a switch within reach.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "map/map_data.hpp"
#include "objects/switches.hpp"
#include "triggers/trigger.hpp"
#include "triggers/trigger_info.hpp"
#include "triggers/trigger_manager.hpp"

namespace {
using namespace units_test;

// The far end of a lever's wire: counts the operations it receives.
class Wired : public engine::Behaviour {
    KAVOX_COMPONENT(Wired, engine::Behaviour)

  public:
    int opened = 0, quit = 0;
    void Open() { ++opened; }
    void Quit() { ++quit; }
};
KAVOX_REGISTER(Wired) {
    t.Method("Open", &Wired::Open);
    t.Method("Quit", &Wired::Quit);
}

class Switches : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(30, 12);
        Map::State().switches.Create();
    }
    template <class S = Switch>
    S& Make(int c, int r) {
        auto& go = engine_.CreateObject("switch");
        go.transform().SetPosition(Map::GetCenterPosition(c, r));
        return go.AddComponent<S>();
    }
};

TEST_F(Switches, APressReArmsAfterHalfASecond) {
    Put(engine_, 12, 6);
    Switch& sw = Make(12, 7);
    Frames(1);
    ASSERT_TRUE(sw.triggerInfo);
    EXPECT_EQ(sw.triggerInfo->name, "Switch at 12, 7");
    EXPECT_EQ(sw.triggerInfo->type, TriggerType::Entity);
    EXPECT_EQ(sw.triggerInfo->bottomLeft->collumn, 12);
    EXPECT_EQ(sw.triggerInfo->upperRight->row, 7);
    const auto& listed = *Map::GetMapData()->entityTriggers;
    EXPECT_NE(std::find(listed.begin(), listed.end(), sw.triggerInfo), listed.end());
    EXPECT_TRUE(Map::GetBlock(12, 6)->replaceOnCollapse);
    EXPECT_EQ(Map::GetBlock(12, 6)->replacementBlockType, GroundType::Steel);

    sw.Activate(nullptr);
    Frames(15);
    sw.Activate(nullptr);  // within 0.5 s: nothing
    EXPECT_EQ(sw.timesTriggered, 1);
    Frames(20);
    sw.Activate(nullptr);
    EXPECT_EQ(sw.timesTriggered, 2);

    // Removed, it leaves the level's triggers.
    engine_.DestroyImmediate(sw.gameObject());
    EXPECT_TRUE(Map::GetMapData()->entityTriggers->empty());
}

// How often this peer's trigger runtime fired the trigger of that name.
int Fired(const std::string& name) {
    int n = 0;
    for (const std::string& line : TriggerManager::History())
        if (line.starts_with(name + " @ ")) ++n;
    return n;
}

TEST_F(Switches, APressSetsItsTriggerOffOnTheNextFrameAndAgainOnceReArmed) {
    engine_.CreateObject("Trigger Manager").AddComponent<TriggerManager>();
    Switch& sw = Make(12, 7);
    Switch& off = Make(14, 7);
    off.triggerInfo = std::make_shared<TriggerInfo>();
    off.triggerInfo->startEnabled = false;
    Frames(1);
    ASSERT_TRUE(sw.trigger);
    EXPECT_EQ(sw.trigger->info, sw.triggerInfo) << "the live trigger of its own record";

    sw.Activate(nullptr);
    off.Activate(nullptr);
    EXPECT_EQ(Fired("Switch at 12, 7"), 0) << "not in the frame of the press";
    Frames(1);
    EXPECT_EQ(Fired("Switch at 12, 7"), 1);
    Frames(10);
    sw.Activate(nullptr);  // before it re-arms: nothing
    Frames(25);
    EXPECT_EQ(Fired("Switch at 12, 7"), 1);
    sw.Activate(nullptr);
    Frames(2);
    EXPECT_EQ(Fired("Switch at 12, 7"), 2);

    // A disabled trigger: nothing goes off, and the switch stays free.
    EXPECT_EQ(Fired("Switch at 14, 7"), 0);
    EXPECT_EQ(off.timesTriggered, 0);
    EXPECT_FALSE(off.hasBeenActivated);
}

TEST_F(Switches, ALeverSendsOnlySwitchableOperations) {
    auto& target = engine_.CreateObject("door").AddComponent<Wired>();
    auto& lever = Make<SimpleSwitch>(5, 1);
    lever.affectedGameObject = &target.gameObject();
    lever.methodName = "Open";
    lever.delay = 2.0f;
    Frames(1);
    lever.Activate(nullptr);  // scheduled
    EXPECT_EQ(target.opened, 0);
    Frames(30);
    lever.Activate(nullptr);  // a second press within the delay sends at once
    EXPECT_EQ(target.opened, 1);
    Frames(95);
    EXPECT_EQ(target.opened, 2);  // and the pending one still arrives

    lever.methodName = "Quit";  // level data naming something no switch may do
    lever.delay = 0.0f;
    lever.Activate(nullptr);
    EXPECT_EQ(target.quit, 0);
}

TEST_F(Switches, AHerosMeleePressReachesASwitchInReach) {
    Switch& sw = Make(6, 1);
    Character hero = MakeHero(engine_, 16.0f * 6 + 4.0f, kFloor);
    Frames(2);
    hero.unit->PressHighFiveMelee(false);
    EXPECT_EQ(sw.timesTriggered, 1);
}

}  // namespace

// The enemy door with a sliding panel: the panel slides open at 50 a second to
// 18 aside before anyone may come out (the time toward the next release waits
// for it), and slides shut once the door has been full for a second; a door a
// scout alarmed is never full while it has alarmed soldiers to send.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "objects/mook_door_sliding.hpp"

namespace {

class SlidingDoors : public level_test::LevelFixture {
  protected:
    MookDoorSliding* door = nullptr;

    void SetUp() override {
        auto record = level_test::Draw({
            "........................",
            "........................",
            "..X.....................",
            "########################",
        });
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(12, 1), DoodadType::MookDoor, 1));
        Load(record);
        auto doors = engine_.FindObjectsOfType<MookDoorSliding>();
        ASSERT_EQ(doors.size(), 1u);
        door = doors[0];
        ASSERT_TRUE(door->door.get());
        // Nobody is let out here: only the panel and the time toward a release count.
        door->spawningRate = 1000.0f;
        // Shut to begin with: stopped long enough for the panel to close.
        door->spawning = false;
        Seconds(2.0f);
        ASSERT_FLOAT_EQ(door->DoorX(), door->doorClosedX);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine_.Step();
    }
    float Open() const { return door->doorClosedX - door->DoorX(); }
};

TEST_F(SlidingDoors, ThePanelOpensBeforeAnyoneMayComeOutAndShutsASecondAfterTheDoorIsFull) {
    door->spawning = true;
    door->spawningCounter = 0.0f;
    Seconds(0.2f);
    EXPECT_NEAR(Open(), 10.0f, 0.5f);
    EXPECT_NEAR(door->spawningCounter, 0.0f, 0.02f) << "the release waits while it opens";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Open(), 18.0f);
    // Open from 0.36 s on: the time toward a release runs from there.
    EXPECT_NEAR(door->spawningCounter, 0.5f - 0.36f, 0.03f);

    // Full: a second's wait, then it slides shut at the same speed.
    door->mookCount = door->maxMookCount;
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Open(), 18.0f);
    Seconds(0.3f);
    EXPECT_LT(Open(), 18.0f);
    EXPECT_GT(Open(), 0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Open(), 0.0f);
}

TEST_F(SlidingDoors, AnAlarmedDoorKeepsItsPanelOpenThoughItIsFull) {
    door->spawning = true;
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(Open(), 18.0f);
    door->mookCount = door->maxMookCount;
    door->alarmedMookCount = 2;
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Open(), 18.0f) << "the alarmed soldiers still come out";
    // The last alarmed one out: full again, it shuts after its second.
    door->alarmedMookCount = 0;
    Seconds(1.0f + 18.0f / 50.0f + 0.1f);
    EXPECT_FLOAT_EQ(Open(), 0.0f);
}

}  // namespace

// The map's door list forgets a door that goes only when the door says it is
// empty in the door; another keeps its place, a reference that reads as absent.
class DoorList : public level_test::LevelFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DoorList, OnlyADoorEmptyInTheDoorLeavesTheMapsListWhenItGoes) {
    const bool emptyInDoor = GetParam();
    auto record = level_test::Draw({
        "........................",
        "........................",
        "........................",
        "########################",
    });
    for (int c : {6, 16})
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, 1), DoodadType::MookDoor, 1));
    Load(record);
    engine_.StepFrames(2);  // each door enters the list when it starts
    auto doors = engine_.FindObjectsOfType<MookDoor>();
    ASSERT_EQ(doors.size(), 2u);
    ASSERT_EQ(Map::State().mookDoors.Count(), 2u);
    MookDoor* gone = doors[0];
    const engine::Ref<MookDoor> kept(doors[1]);
    gone->isEmptyInDoor = emptyInDoor;
    engine_.Destroy(gone->gameObject());
    engine_.StepFrames(2);
    EXPECT_EQ(Map::State().mookDoors.Count(), emptyInDoor ? 1u : 2u);
    EXPECT_TRUE(Map::State().mookDoors.Contains(kept));
}

INSTANTIATE_TEST_SUITE_P(EmptyInTheDoorOrNot, DoorList, ::testing::Bool());

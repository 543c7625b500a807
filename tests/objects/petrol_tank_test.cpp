// The petrol tanker: an end compartment hit bursts and drives the tanker away
// from that end, after half a second of shaking, gaining 60 u/s each second up
// to 130 u/s; 2.5 s after the first burst its compartments blow 0.15 s apart
// from the end it was pushed from.

#include "objects/petrol_tank.hpp"
#include "../terrain/terrain_fixture.hpp"
#include "map/doodad_info.hpp"
#include "map/grid_point.hpp"

using terrain_test::TerrainFixture;

namespace {

class PetrolTankFixture : public TerrainFixture {
  protected:
    // A long flat floor of earth two rows deep, the tanker standing on it.
    DoodadPetrolTank* Tanker(int collumn = 8, bool load = true) {
        if (load)
            Level({std::string(64, '.'), std::string(64, '.'), std::string(64, '.'),
                   std::string(64, '.'), std::string(64, '#'), std::string(64, '#')});
        DoodadInfo record(GridPoint::New(collumn, 2), DoodadType::PetrolTanker, 0);
        engine::GameObject* go = Map::Instance()->PlaceDoodad(record);
        if (!go) return nullptr;
        Frames(1);
        return go->GetComponent<DoodadPetrolTank>();
    }
    static DamageObject Shot() { return Hit(1, DamageType::Bullet, 100, 0); }
};

TEST_F(PetrolTankFixture, AnEndBurstsAwayFromItsOpenSideAndAMiddleOneAloneDoesNot) {
    struct Case {
        int hit;
        bool right, left;
    };
    // The left end (open on the left) drives the tanker right, the right end
    // left; the middle has compartments on both sides.
    int collumn = 4;
    for (const Case c : {Case{0, true, false}, Case{2, false, true}, Case{1, false, false}}) {
        DoodadPetrolTank* tank = Tanker(collumn, collumn == 4);
        collumn += 16;
        ASSERT_NE(tank, nullptr);
        ASSERT_EQ(tank->tanks.size(), 3u);
        tank->tanks[static_cast<std::size_t>(c.hit)]->Damage(Shot());
        EXPECT_EQ(tank->launchedRight, c.right) << "compartment " << c.hit;
        EXPECT_EQ(tank->launchedLeft, c.left) << "compartment " << c.hit;
        EXPECT_EQ(tank->tanks[static_cast<std::size_t>(c.hit)]->Launched, c.right || c.left);
    }
}

TEST_F(PetrolTankFixture, ALoneCompartmentBurstsToTheRight) {
    DoodadPetrolTank* tank = Tanker();
    ASSERT_NE(tank, nullptr);
    // One compartment left on the chassis: both its sides are open.
    tank->tanks = {tank->tanks[1]};
    tank->tanks[0]->Damage(Shot());
    EXPECT_TRUE(tank->launchedRight);
    EXPECT_FALSE(tank->launchedLeft);
}

TEST_F(PetrolTankFixture, ItShakesHalfASecondThenGainsSixtyASecondUpToOneHundredAndThirty) {
    DoodadPetrolTank* tank = Tanker(4);
    ASSERT_NE(tank, nullptr);
    tank->timer = 10.0f;  // long enough to reach its top speed before it blows
    const float x0 = tank->x;
    tank->tanks[0]->Damage(Shot());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(tank->x, x0) << "still shaking where it stood";
    EXPECT_FLOAT_EQ(tank->xI, 0.0f);
    Seconds(1.05f);  // 1 s of driving
    EXPECT_NEAR(tank->xI, 60.0f, 2.0f);
    EXPECT_GT(tank->x, x0 + 20.0f);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(tank->xI, 130.0f);
    EXPECT_GT(tank->tanks[0]->flames, 0) << "flames out of the open end";
    EXPECT_LT(tank->tanks[0]->flameDirection.x, 0.0f) << "pointing back, to the left";
}

TEST_F(PetrolTankFixture, PushedLeftItBlowsFromItsLastCompartmentToItsFirstAFifthOfASecondApart) {
    DoodadPetrolTank* tank = Tanker(40);
    ASSERT_NE(tank, nullptr);
    tank->tanks[2]->Damage(Shot());
    ASSERT_TRUE(tank->launchedLeft);
    auto dead = [&] {
        std::string s;
        for (PetrolTankCompartment* c : tank->tanks) s += c->isDead ? 'x' : 'o';
        return s;
    };
    Seconds(2.45f);
    EXPECT_EQ(dead(), "ooo");
    Seconds(0.1f);  // 2.55 s
    EXPECT_EQ(dead(), "oox");
    Seconds(0.15f);  // 2.7 s
    EXPECT_EQ(dead(), "oxx");
    Seconds(0.15f);  // 2.85 s
    EXPECT_EQ(dead(), "xxx");
    EXPECT_TRUE(tank->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(tank->gameObject().activeSelf()) << "the chassis goes with the last";
}

}  // namespace

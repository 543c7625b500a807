// The door enemy soldiers walk out of, on a drawn jungle level: a few alive at a
// time, each stepping out beside the door and walking to it on whole units;
// heroes close by bring it down in a last burning rush and a blast.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <filesystem>
#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "enemies/mook.hpp"

#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "objects/mook_door.hpp"
#include "units/unit_input_source.hpp"

namespace {

class MookDoors : public level_test::LevelFixture {
  protected:
    MookDoor* door = nullptr;

    void SetUp() override {
        Load(level_test::Draw({
            "........................",
            "........................",
            "........................",
            "..X.........D...........",
            "########################",
            "########################",
        }));
        auto doors = engine_.FindObjectsOfType<MookDoor>();
        ASSERT_EQ(doors.size(), 1u);
        door = doors[0];
    }
    // The living soldiers this door let out.
    std::vector<Mook*> Released() {
        std::vector<Mook*> out;
        for (Mook* m : engine_.FindObjectsOfType<Mook>())
            if (m->originDoor.get() == door && m->health > 0) out.push_back(m);
        return out;
    }
    TestMarvadiAnim* HeroAt(float x, float y) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Wystrel)),
                                {x, y, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        hero->SetUpHero(0, HeroType::Wystrel, false);
        hero->player = std::make_shared<ScriptedUnitInput>();
        ai_test::SeatHero(*hero, 0);
        hero->SetXY(x, y);
        hero->SetPosition();
        return hero;
    }
};

TEST_F(MookDoors, SoldiersWalkOutOfTheDoorThreeAliveAtATime) {
    // The first release comes after a second or so: he stands 16 to one side of
    // the door, behind it, on whole units, and walks to its x.
    Mook* first = nullptr;
    for (int f = 0; f < 120 && !first; ++f) {
        engine_.Step();
        if (!Released().empty()) first = Released()[0];
    }
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->exitingDoor);
    EXPECT_TRUE(first->IsExitingDoor());
    EXPECT_FLOAT_EQ(std::abs(first->x - door->x), 16.0f);
    EXPECT_GE(first->transform().position().z, 14.0f);
    const float side = first->x < door->x ? -1.0f : 1.0f;
    bool wholeUnits = true;
    for (int f = 0; f < 90 && first->exitingDoor; ++f) {
        engine_.Step();
        if (first->exitingDoor) wholeUnits &= first->x == std::nearbyint(first->x);
    }
    EXPECT_FALSE(first->exitingDoor);
    EXPECT_TRUE(wholeUnits);
    // He stopped his walk at the door, from the side he came.
    EXPECT_LE((first->x - door->x) * side, 0.5f);
    EXPECT_LT(first->transform().position().z, 1.0f);

    // No more than three of the door's are alive at once; one killed is
    // replaced.
    engine_.StepFrames(60 * 6);
    auto out = Released();
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(door->mookCount, 3);
    out[0]->Damage(out[0]->health + 50, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, out[0]->x,
                   out[0]->y);
    EXPECT_EQ(door->mookCount, 2);
    engine_.StepFrames(60 * 2);
    EXPECT_EQ(Released().size(), 3u);
}

TEST_F(MookDoors, AHeroCloseByBringsItDownInABurningRushAndABlast) {
    engine_.Step();  // the door takes its place
    TestMarvadiAnim* hero = HeroAt(door->x + 10.0f, door->y);
    engine_.StepFrames(10);
    EXPECT_TRUE(door->isDestroyed);
    EXPECT_GT(door->destroyedDelay, 0.0f);
    EXPECT_LE(door->destroyedDelay, 3.0f);
    // While it gives way the soldiers come out burning, up to eight.
    int burning = 0;
    std::size_t mostAlive = 0;
    for (int f = 0; f < 200 && door->spawning; ++f) {
        engine_.Step();
        const auto out = Released();
        mostAlive = std::max(mostAlive, out.size());
        for (Mook* m : out)
            if (m->burnTime > 0.0f || m->burnDamage > 0) ++burning;
    }
    EXPECT_GT(burning, 0);
    EXPECT_LE(mostAlive, 8u);
    // Then it blows up and lets no more out.
    EXPECT_FALSE(door->spawning);
    const int spawned = door->numMooksSpawned;
    engine_.StepFrames(120);
    EXPECT_EQ(door->numMooksSpawned, spawned);
    (void)hero;
}

}  // namespace

namespace {

// The tower's door, at the foot of the tower by the heroes' start, lets the
// level's soldiers out in play.
class ShippedDoors : public level_test::LevelFixture {};

TEST_F(ShippedDoors, TheTowersDoorLetsSoldiersOut) {
    Load(
        LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/03_tower.bytes"));
    auto doors = engine_.FindObjectsOfType<MookDoor>();
    ASSERT_EQ(doors.size(), 1u);
    bool out = false;
    for (int f = 0; f < 300 && !out; ++f) {
        engine_.Step();
        for (Mook* m : engine_.FindObjectsOfType<Mook>()) out |= m->originDoor.get() == doors[0];
    }
    EXPECT_TRUE(out);
}

}  // namespace

// The small motions the level's props carry in play: every caged prisoner of
// the shipped levels hops on the spot (3 units up for about 0.31 s every
// 1.88 s) and turns to face the nearest hero, while the prisoner himself
// stays where he stands; every petrol tanker's wheels turn 4 degrees against
// each unit it rolls, the mirrored end's too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/level_file.hpp"
#include "objects/petrol_tank.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "presentation/motion/small_motion.hpp"
#include "units/character_controller.hpp"
#include "units/damage_object.hpp"

namespace {

// The turn about z in degrees, in (-180, 180].
float Wrap(float z) {
    while (z > 180.0f) z -= 360.0f;
    while (z <= -180.0f) z += 360.0f;
    return z;
}

float TurnZ(const engine::Transform& t) {
    return Wrap(t.localEulerAngles().z);
}

// A prisoner's picture: the child of the prisoner that shows his cells.
engine::GameObject* PictureOf(RescueVek& vek) {
    engine::SpriteSM* s = vek.picture.get();
    return s ? &s->gameObject() : nullptr;
}

engine::GameObject* WheelOf(PetrolTankCompartment& c) {
    for (engine::Transform* child : c.transform().children())
        if (child->gameObject().GetComponent<Wheel>()) return &child->gameObject();
    return nullptr;
}

class PlacedMotion : public level_test::LevelFixture {
  protected:
    PlacedMotion() {
        engine_.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
    }
    void LoadShipped(const std::string& file) {
        Load(LevelFile::Read(KAVOX_SOURCE_DIR "/content/levels/" + file));
        engine_.Step();
    }
};

struct ShippedCase {
    const char* level;
    int prisoners;  // cages with a prisoner in them
    int tankers;    // petrol tankers, three compartments each
};

TEST_F(PlacedMotion, TheShippedLevelsPrisonersHopAndLookAndTheirTankersWheelsRoll) {
    // The cages and tankers the level maker puts in each level.
    const ShippedCase cases[] = {
        {"05_valley.bytes", 1, 0},
        {"09_oil_works.bytes", 1, 1},
        {"44_prisoners.bytes", 5, 0},
        {"45_the_way_home.bytes", 1, 0},
    };
    for (const ShippedCase& c : cases) {
        SCOPED_TRACE(c.level);
        LoadShipped(c.level);
        int prisoners = 0;
        for (RescueVek* vek : engine_.FindObjectsOfType<RescueVek>(true)) {
            ++prisoners;
            engine::GameObject* picture = PictureOf(*vek);
            ASSERT_NE(picture, nullptr) << "his cells show on a picture of his own";
            EXPECT_EQ(picture->transform().parent(), &vek->transform());
            EXPECT_EQ(vek->GetComponent<engine::SpriteSM>(), nullptr);
            EXPECT_NE(picture->GetComponent<Bob>(), nullptr);
            auto* look = picture->GetComponent<LookAtPLayerFlipX>();
            ASSERT_NE(look, nullptr);
            EXPECT_FLOAT_EQ(look->xRange, 80.0f);
            EXPECT_FLOAT_EQ(look->yRange, 32.0f);
        }
        EXPECT_EQ(prisoners, c.prisoners);
        int wheels = 0, mirrored = 0;
        for (DoodadPetrolTank* tank : engine_.FindObjectsOfType<DoodadPetrolTank>(true)) {
            ASSERT_EQ(tank->tanks.size(), 3u);
            for (PetrolTankCompartment* part : tank->tanks) {
                engine::GameObject* wheel = WheelOf(*part);
                ASSERT_NE(wheel, nullptr);
                ++wheels;
                EXPECT_NE(wheel->GetComponent<engine::SpriteSM>(), nullptr);
                const bool turnedRound = part->transform().localScale().x < 0.0f;
                mirrored += turnedRound;
                EXPECT_FLOAT_EQ(wheel->GetComponent<Wheel>()->rotationM,
                                turnedRound ? -1.0f : 1.0f);
            }
        }
        EXPECT_EQ(wheels, 3 * c.tankers);
        EXPECT_EQ(mirrored, c.tankers) << "the right end is the left end turned round";
    }
}

TEST_F(PlacedMotion, ALaunchedTankersWheelsTurnFourDegreesAgainstEachUnitItRolls) {
    LoadShipped("09_oil_works.bytes");
    auto tanks = engine_.FindObjectsOfType<DoodadPetrolTank>();
    ASSERT_EQ(tanks.size(), 1u);
    DoodadPetrolTank& tank = *tanks.front();
    std::vector<engine::Transform*> wheels;
    for (PetrolTankCompartment* part : tank.tanks) {
        engine::GameObject* w = WheelOf(*part);
        ASSERT_NE(w, nullptr);
        wheels.push_back(&w->transform());
    }
    engine_.StepFrames(30);
    for (engine::Transform* w : wheels) EXPECT_NEAR(TurnZ(*w), 0.0f, 1e-3f) << "parked, still";
    // Shot at its left end, it bursts and drives itself to the right.
    tank.tanks.front()->Damage(DamageObject(1, DamageType::Bullet, 100, 0, tank.tanks.front()->x,
                                            tank.tanks.front()->y, nullptr));
    float rolled = 0.0f;
    float lastX = wheels.front()->position().x;
    std::vector<float> lastTurn;
    for (engine::Transform* w : wheels) lastTurn.push_back(TurnZ(*w));
    for (int f = 0; f < 100; ++f) {
        engine_.Step();
        const float x = wheels.front()->position().x;
        const float dx = x - lastX;
        lastX = x;
        rolled += dx;
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            const float turn = TurnZ(*wheels[i]);
            // The mirrored end turns the other way about its own axis, so it
            // rolls the same way on screen.
            const float m = i == 2 ? -1.0f : 1.0f;
            EXPECT_NEAR(Wrap(turn - lastTurn[i]), Wrap(-4.0f * dx * m), 0.05f) << "frame " << f;
            lastTurn[i] = turn;
        }
    }
    EXPECT_GT(rolled, 20.0f) << "it rolled right";
}

// A cage on open ground with the hero's spawn three cells to its left.
const std::vector<std::string> kCageAhead = {
    "..............................",
    "..X.......C...................",
    "..............................",
    "##############################",
};

class PrisonerMotion : public PlacedMotion {
  protected:
    RescueVek* vek = nullptr;
    engine::GameObject* picture = nullptr;
    TestMarvadiAnim* hero = nullptr;

    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 0});
        Load(level_test::Draw(kCageAhead));
        engine_.StepFrames(90);  // the hero has dropped in (the only one: no bots)
        auto veks = engine_.FindObjectsOfType<RescueVek>();
        ASSERT_EQ(veks.size(), 1u);
        vek = veks.front();
        picture = PictureOf(*vek);
        ASSERT_NE(picture, nullptr);
        hero = HeroController::GetPlayer(0)->character.get();
        ASSERT_NE(hero, nullptr);
    }
    // The hero held `dx` beside the prisoner, at his height, for `seconds`.
    void StandBeside(float dx, float seconds) {
        const engine::Vector3 at = vek->transform().position();
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            hero->x = at.x + dx;
            hero->y = at.y;
            hero->xI = hero->yI = 0.0f;
            engine_.Step();
        }
    }
};

TEST_F(PrisonerMotion, ACagedPrisonerHopsThreeUnitsForATenthOfPiSecondsInEachCycle) {
    const engine::Vector3 stands = vek->transform().position();
    // Two cycles of six tenths of pi seconds: about 226 frames.
    float highest = 0.0f;
    int hopping = 0;
    for (int f = 0; f < 226; ++f) {
        engine_.Step();
        const float y = picture->transform().localPosition().y;
        highest = std::max(highest, y);
        hopping += y > 1e-4f;
        EXPECT_EQ(vek->transform().position().y, stands.y) << "the prisoner himself stays";
    }
    EXPECT_NEAR(highest, 3.0f, 0.02f);
    // A tenth of pi seconds is about 19 frames a hop.
    EXPECT_GE(hopping, 2 * 17);
    EXPECT_LE(hopping, 2 * 20);
}

TEST_F(PrisonerMotion, ACagedPrisonerTurnsToTheNearestHeroBetweenTwelveAndEightyUnitsAway) {
    StandBeside(20.0f, 2.0f);
    EXPECT_EQ(picture->transform().localScale().x, 1.0f) << "20 to the right: faces right";
    StandBeside(-10.0f, 2.0f);
    EXPECT_EQ(picture->transform().localScale().x, 1.0f) << "10 to the left: too near to turn";
    StandBeside(-20.0f, 2.0f);
    EXPECT_EQ(picture->transform().localScale().x, -1.0f) << "20 to the left: faces left";
    StandBeside(90.0f, 2.0f);
    EXPECT_EQ(picture->transform().localScale().x, -1.0f) << "90 to the right: out of range";
    const engine::Vector3 at = vek->transform().position();
    for (int f = 0; f < 120; ++f) {
        hero->x = at.x + 40.0f;
        hero->y = at.y + 40.0f;  // 40 above: out of reach up or down
        engine_.Step();
    }
    EXPECT_EQ(picture->transform().localScale().x, -1.0f);
}

}  // namespace

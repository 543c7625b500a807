// A floor grating takes crush damage from a hard landing or a head-butt from
// below, not from an ordinary landing; with walls on both sides and above but
// none below it stays as placed.

#include <gtest/gtest.h>

#include "../units/character_fixture.hpp"
#include "net/registry.hpp"
#include "objects/floor_grating.hpp"

namespace {
using namespace units_test;

class Gratings : public CharacterTest {
  protected:
    DoodadFloorGrating& Grating(int c, int r) {
        auto& go = engine_.CreateObject("grating");
        go.transform().SetPosition(Map::GetCenterPosition(c, r));
        auto& g = go.AddComponent<DoodadFloorGrating>();
        g.health = 10;
        g.willExplode = false;
        Registry::RegisterDeterminsiticGameObject(go);
        return g;
    }
};

TEST_F(Gratings, AHardLandingOrAHeadButtCrushesItAnOrdinaryLandingDoesNot) {
    FlatLevel(12, 8);
    struct Case {
        float yI;
        int damage;
        float yForce;
    } cases[] = {{-150.0f, 0, 0.0f}, {-250.0f, 5, -100.0f}, {5.0f, 0, 0.0f}, {60.0f, 5, 120.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yI);
        DoodadFloorGrating& g = Grating(5, 3);
        Character hero = MakeHero(engine_, 80.0f, 56.0f);
        Frames(30);  // past the grace time after it appears
        hero.unit->yI = c.yI;
        g.StepOn(hero.unit);
        EXPECT_EQ(g.health, 10 - c.damage);
        if (c.damage > 0) {
            ASSERT_TRUE(g.lastDamageObject);
            EXPECT_EQ(g.lastDamageObject->damageType, DamageType::Crush);
            EXPECT_FLOAT_EQ(g.lastDamageObject->yForce, c.yForce);
        }
        engine_.DestroyImmediate(hero.unit->gameObject());
        engine_.DestroyImmediate(g.gameObject());
    }
}

TEST_F(Gratings, WallsBothSidesAndAboveButNoneBelowLeaveItAsPlaced) {
    MakeLevel(12, 8);
    Put(engine_, 4, 3);
    Put(engine_, 6, 3);
    Put(engine_, 5, 4);
    DoodadFloorGrating& g = Grating(5, 3);
    g.autoRotate = true;
    Frames(1);
    EXPECT_FALSE(g.ChooseRotation().has_value());
    EXPECT_FLOAT_EQ(g.transform().rotation().z, 0.0f);
}

}  // namespace

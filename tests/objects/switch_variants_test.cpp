// The switch variants: a toggle sends its two operations in turn; a mobile
// switch used once sends its operation with the pressing unit and leaves the
// switch list, one that collapses is retired unused; a shop switch shows its
// price to a hero unless an enemy is about, and is used once; the controller
// makes switches carried by and wired to their object.

#include <gtest/gtest.h>

#include "../ai/seated_hero.hpp"
#include "../units/character_fixture.hpp"
#include "hud/reaction_bubble.hpp"
#include "objects/switches.hpp"
#include "units/unit_searches.hpp"

namespace {
using namespace units_test;

// The far end of a switch's wire: notes the operations and the units they come with.
class Lift : public engine::Behaviour {
    KAVOX_COMPONENT(Lift, engine::Behaviour)

  public:
    std::string calls;
    Unit* lastUnit = nullptr;
    void GoUp(Unit* u) {
        calls += "up ";
        lastUnit = u;
    }
    void GoDown(Unit* u) {
        calls += "down ";
        lastUnit = u;
    }
};
KAVOX_REGISTER(Lift) {
    t.Method("GoUp", &Lift::GoUp);
    t.Method("GoDown", &Lift::GoDown);
}

class SwitchVariants : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(30, 12);
        Map::State().switches.Create();
    }
    template <class S>
    S& Make(float x, float y) {
        auto& go = engine_.CreateObject("switch");
        go.transform().SetPosition({x, y, 0});
        return go.AddComponent<S>();
    }
};

TEST_F(SwitchVariants, AToggleSendsItsTwoOperationsInTurnAndSwitchFlipsItSilently) {
    auto& lift = engine_.CreateObject("lift").AddComponent<Lift>();
    auto& toggle = Make<MobileSwitchAlternate>(100, 40);
    toggle.affectedGameObject = &lift.gameObject();
    toggle.methodName = "GoUp";
    toggle.alternateMethodName = "GoDown";
    toggle.useOnce = false;
    toggle.mooksCanActivate = true;
    Character hero = MakeHero(engine_, 100, 32);
    Frames(1);
    for (int i = 0; i < 3; ++i) toggle.Press(hero.unit);
    EXPECT_EQ(lift.calls, "up down up ");
    EXPECT_EQ(lift.lastUnit, hero.unit);
    EXPECT_FALSE(toggle.CanMooksActivate()) << "the second state's own rule";
    toggle.Switch();  // an alarm flips it back without a word to the lift
    EXPECT_EQ(lift.calls, "up down up ");
    toggle.Press(hero.unit);
    EXPECT_EQ(lift.calls, "up down up up ");
}

TEST_F(SwitchVariants, AMobileSwitchUsedOnceLeavesTheListAndACollapseRetiresOne) {
    auto& lift = engine_.CreateObject("lift").AddComponent<Lift>();
    auto& once = Make<MobileSwitch>(100, 40);
    once.affectedGameObject = &lift.gameObject();
    once.methodName = "GoUp";
    auto& delayed = Make<MobileSwitch>(200, 40);
    delayed.affectedGameObject = &lift.gameObject();
    delayed.methodName = "GoDown";
    delayed.delay = 1.0f;
    auto& broken = Make<MobileSwitch>(300, 40);
    Character hero = MakeHero(engine_, 100, 32);
    Frames(1);
    ASSERT_EQ(MapUnitSearches::GetNearbySwitch(100, 40), &once);

    MapUnitSearches::GetNearbySwitch(100, 40)->Press(hero.unit);
    EXPECT_EQ(lift.calls, "up ");
    EXPECT_EQ(MapUnitSearches::GetNearbySwitch(100, 40), nullptr) << "found no more";

    delayed.Press(hero.unit);
    Frames(30);
    EXPECT_EQ(lift.calls, "up ");
    Frames(35);
    EXPECT_EQ(lift.calls, "up down ");
    EXPECT_EQ(lift.lastUnit, hero.unit);

    broken.Collapse();
    EXPECT_TRUE(broken.used);
    EXPECT_EQ(MapUnitSearches::GetNearbySwitch(300, 40), nullptr);
}

TEST_F(SwitchVariants, AShopSwitchShowsItsPriceToAHeroUnlessAnEnemyIsAbout) {
    Character hero = MakeHero(engine_, 100, 16);
    ai_test::SeatHero(*hero.unit, 0);
    auto& enemyGo = engine_.CreateObject("enemy");
    enemyGo.transform().SetPosition({150, 16, 0});  // 50 to the side: within 56
    auto& enemy = enemyGo.AddComponent<TestMarvadiAnim>();
    enemy.SetUpHero(-1, false);
    struct Case {
        bool canShowAroundEnemies;
        bool enemyThere;
        bool shown;
    } cases[] = {{false, true, false}, {true, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canShowAroundEnemies << c.enemyThere);
        enemyGo.SetActive(c.enemyThere);
        auto& shop = Make<SwitchWithDetails>(110, 16);
        auto& bubbleGo = shop.gameObject().CreateChild("bubble");
        shop.bubble = &bubbleGo.AddComponent<ReactionBubble>();
        shop.descriptionObject = &shop.gameObject().CreateChild("description");
        shop.canShowAroundEnemies = c.canShowAroundEnemies;
        Frames(3);
        EXPECT_EQ(!shop.hidden, c.shown);
        EXPECT_EQ(shop.descriptionObject->activeSelf(), c.shown) << "the hero stands at it";
        shop.Activate(hero.unit);
        EXPECT_TRUE(shop.Used());
        EXPECT_FALSE(shop.descriptionObject->activeSelf());
        engine_.DestroyImmediate(shop.gameObject());
    }
}

}  // namespace

namespace {

TEST_F(SwitchVariants, TheControllerMakesSwitchesCarriedByAndWiredToTheirObject) {
    engine_.RegisterTemplate("Lift Up Switch", [](engine::GameObject& go) {
        go.AddComponent<MobileSwitch>().methodName = "GoUp";
    });
    auto& controller = engine_.CreateObject("switches").AddComponent<SwitchesController>();
    controller.goUpSwitchPrefab = "Lift Up Switch";
    auto& lift = engine_.CreateObject("lift").AddComponent<Lift>();
    lift.transform().SetPosition({64, 32, 0});
    MobileSwitch* up = SwitchesController::CreateGoUpSwitch(lift.gameObject(), {0, 28, 0});
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->transform().parent(), &lift.transform());
    EXPECT_EQ(up->transform().position(), (engine::Vector3{64, 60, 0}));
    EXPECT_EQ(up->affectedGameObject.get(), &lift.gameObject());
    // No template for going down: nothing is made.
    EXPECT_EQ(SwitchesController::CreateGoDownSwitch(lift.gameObject(), {}), nullptr);
}

}  // namespace

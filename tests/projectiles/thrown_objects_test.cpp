// The coconut, the martini glass and the bag of rubbish: what they survive,
// when they break, and that they never explode or wear out with time.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "../support/view_at.hpp"
#include "damage_recorder.hpp"
#include "projectiles/grenades/thrown_objects.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

class ThrownObjects : public level_test::LevelFixture {
  protected:
    ThrownObjects() {
        Load(Draw({
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        }));
        engine_.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    template <class T>
    T& Throw(const char* kind, float x, float y, float xI, float yI, int playerNum = -1) {
        auto* g = ProjectileController::SpawnGrenadeLocally(engine_.Template(kind), nullptr, x, y,
                                                            0.0f, 0.0f, xI, yI, playerNum, 4);
        return *dynamic_cast<T*>(g);
    }
    // A hard bounce off the floor: falling at 200.
    template <class T>
    static void HardBounce(T& g) {
        g.xI = 0.0f;
        g.yI = -200.0f;
        g.Bounce(false, true);
    }
};

// Knocked out of its tree and left alone it survives six hard bounces and splits
// on the seventh; shot three times it splits on its next hard bounce; shot six
// times it splits at once. A soft bounce never counts.
TEST_F(ThrownObjects, ACoconutSplitsAfterItsHardBouncesOrKnocks) {
    struct Case {
        int knocks;
        int hardBouncesSurvived;
    };
    for (const Case c : {Case{1, 6}, Case{3, 0}, Case{6, -1}}) {
        SCOPED_TRACE(c.knocks);
        auto& nut = Throw<Coconut>(projectile_templates::kCoconut, 100.0f, 30.0f, 0.0f, 0.0f);
        for (int k = 0; k < c.knocks; ++k) nut.Knock(0.0f, 0.0f, 10.0f, 0.0f);
        if (c.hardBouncesSurvived < 0) {
            EXPECT_LE(nut.life, 0.0f) << "split at once";
        } else {
            nut.xI = 30.0f;
            nut.yI = -40.0f;
            nut.Bounce(false, true);  // soft
            for (int b = 0; b < c.hardBouncesSurvived; ++b) {
                HardBounce(nut);
                EXPECT_GT(nut.life, 0.0f) << "bounce " << b + 1;
            }
            HardBounce(nut);
            EXPECT_LE(nut.life, 0.0f);
        }
        engine::Ref<Coconut> ref = &nut;
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

// A coconut at rest on the floor beside a soldier: five seconds on it is still
// there, its life untouched, and neither the soldier nor the floor took a thing.
TEST_F(ThrownObjects, ACoconutNeverWearsOutOrHurtsAnything) {
    auto& go = engine_.CreateObject("mook");
    go.transform().SetPosition({110.0f, 8.0f, 0.0f});
    auto& mook = go.AddComponent<TestMarvadiAnim>();
    mook.SetPlayerNum(-1);
    mook.health = 3;
    auto& floor = Front(6, 0)->gameObject().AddComponent<DamageRecorder>();
    Frames(2);
    auto& nut = Throw<Coconut>(projectile_templates::kCoconut, 100.0f, 14.0f, 0.0f, 0.0f);
    const float life = nut.life;
    engine::Ref<Coconut> ref = &nut;
    Frames(300);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(ref->life, life);
    EXPECT_EQ(mook.health, 3);
    EXPECT_TRUE(floor.damage.empty());
}

// Out of view (more than 48 beyond an edge) a coconut ends or stays by its own
// say, whatever its piece is told.
TEST_F(ThrownObjects, OutOfViewACoconutEndsOrStaysByItsOwnSay) {
    test_views::ViewAt view;
    view.cx = 100.0f;
    view.cy = 60.0f;
    CameraFeedback::Install(&view);
    const float beyond = 100.0f + test_views::ViewAt::kHalfWidth + 60.0f;
    for (bool ownSay : {true, false}) {
        SCOPED_TRACE(ownSay);
        auto& nut = Throw<Coconut>(projectile_templates::kCoconut, beyond, 14.0f, 0.0f, 0.0f);
        nut.shouldKillIfNotVisible = ownSay;
        nut.SetShouldKillIfNotVisible(!ownSay);
        EXPECT_EQ(nut.ShouldKillIfNotVisible(), ownSay);
        engine::Ref<Coconut> ref = &nut;
        Frames(3);
        EXPECT_EQ(static_cast<bool>(ref), !ownSay);
        if (ref) engine_.Destroy(ref->gameObject());
    }
    CameraFeedback::Install(nullptr);
}

// A bag of rubbish bursts at the first knock, or at the first bounce harder than
// 150 units a second; a soft bounce leaves it whole.
TEST_F(ThrownObjects, ATrashBagBurstsAtTheFirstKnockOrHardBounce) {
    struct Case {
        const char* name;
        float xI, yI;
        bool knock, bursts;
    };
    const Case cases[] = {
        {"knocked", 0.0f, 0.0f, true, true},
        {"hard bounce", 100.0f, -100.0f, false, true},
        {"soft bounce", 50.0f, -90.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bag = Throw<TrashBag>(projectile_templates::kTrashBag, 100.0f, 30.0f, 0.0f, 0.0f);
        engine::Ref<TrashBag> ref = &bag;
        if (c.knock) {
            bag.Knock(0.0f, 0.0f, 200.0f, 0.0f);
        } else {
            bag.xI = c.xI;
            bag.yI = c.yI;
            bag.Bounce(false, true);
        }
        EXPECT_EQ(bag.isDead, c.bursts);
        if (!c.bursts) engine_.DestroyImmediate(bag.gameObject());
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

// A martini glass thrown by player 0 onto a soldier bounces off him, shatters,
// and the award goes to player 0; dropped on the floor it shatters with no award.
TEST_F(ThrownObjects, AMartiniGlassShattersAndBouncingOffAnEnemyEarnsTheAward) {
    auto& go = engine_.CreateObject("mook");
    go.transform().SetPosition({100.0f, 8.0f, 0.0f});
    auto& mook = go.AddComponent<TestMarvadiAnim>();
    mook.SetPlayerNum(-1);
    mook.health = 10;
    Frames(2);
    struct Case {
        float x;
        int award;
    };
    for (const Case c : {Case{100.0f, 0}, Case{300.0f, -1}}) {
        SCOPED_TRACE(c.x);
        auto& glass =
            Throw<MartiniGlass>(projectile_templates::kMartiniGlass, c.x, 40.0f, 0.0f, -200.0f, 0);
        engine::Ref<MartiniGlass> ref = &glass;
        Frames(1);
        // Stepped by hand, so that the glass can be read in the step it shatters.
        for (int i = 0; i < 60 && !glass.isDead; ++i) glass.Step();
        EXPECT_TRUE(glass.isDead);
        EXPECT_EQ(glass.martiniAwardedTo, c.award);
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

// While the level editor is open a bag stands still, whatever its speed.
TEST_F(ThrownObjects, WhileTheEditorIsOpenTrashBagsStandStill) {
    auto& bag = Throw<TrashBag>(projectile_templates::kTrashBag, 100.0f, 40.0f, 100.0f, 50.0f);
    Map::State().isEditing = true;
    Frames(1);  // it starts, set 3 into the floor it stands on
    const float x = bag.x, y = bag.y;
    Frames(10);
    EXPECT_EQ(bag.x, x);
    EXPECT_EQ(bag.y, y);
    Map::State().isEditing = false;
    Frames(2);
    EXPECT_NE(bag.x, x);
}

}  // namespace

// The warlock, his portal and the hell boomer on one engine: the portal's
// times (a soldier lifted at 25 for 2 s, held 1 s, drawn back 1 s and thrown
// at 300, 50 more upwards), a delayed portal staying hidden and inert, the
// warlock's summoning frames and his hits, the portal controller's spots and
// delays, and the boomer's damage, fall and burst rules.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "enemies/hell/hell_boomer.hpp"
#include "enemies/hell/undead_trooper.hpp"
#include "enemies/hell/warlock.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "enemy_fixture.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/registry.hpp"
#include "projectiles/projectile_templates.hpp"
#include "projectiles/worms.hpp"

namespace {
using namespace enemy_test;

// One engine step. Thirty steps make a second, so the step counts in these tests divided by 30
// give seconds.
constexpr float kDt = 1.0f / 30.0f;

// Shared ground for every test here: fixed random seeds, the templates that portals and bursts
// make, a map controller, and enemies whose brains do not think unless a test switches them on.
class WarlockTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Fixed seeds make each run draw the same random numbers, so the checks with narrow bounds
        // do not vary from run to run.
        RunSeeds::Fix(77);
        projectile_templates::Register(engine_);
        // Three health lets a soldier take a hit of 1 and live, which the dropped-soldier test
        // relies on when it reads him afterwards.
        engine_.RegisterTemplate(hell_templates::kUndeadTrooper, [](engine::GameObject& go) {
            auto& u = go.AddComponent<UndeadTrooper>();
            u.health = u.maxHealth = 3;
            go.AddComponent<PathAgent>();
            go.AddComponent<UndeadTrooperAI>();
        });
        engine::GameObject::Create("Map").AddComponent<MapController>();
        InstantiationController::SetSpawnables(
            {{hell_templates::kUndeadTrooper, hell_templates::kUndeadTrooper}});
        // The switch is static and shared by all tests in the process. While it is off, a test
        // drives firing and thinking by direct calls; TearDown turns it on again for whatever runs
        // next.
        PolymorphicAI::thinkingEnabled = false;
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.Step(kDt);
    }
    // A trooper portal on the floor at column c, opened for player 0 as the
    // host opens one.
    WarlockPortal& Portal(int c, float delay) {
        // Columns are 16 wide and the floor fills row 0, so column 24 gives the point (384, 16),
        // on top of the floor.
        WarlockPortalController::SummonTrooperPortal(0, {16.0f * c, 16.0f}, delay);
        WarlockPortal* p = nullptr;
        // The call hands back no portal, so it is looked up by its column. Two portals may be open
        // at once, as long as they stand in different columns.
        for (WarlockPortal* q : engine_.FindObjectsOfType<WarlockPortal>())
            if (Map::GetCollumn(q->transform().position().x) == c) p = q;
        EXPECT_NE(p, nullptr);
        return *p;
    }
};

TEST_F(WarlockTest, APortalLiftsItsSoldierHoldsItDrawsItBackAndThrowsItAtTheHero) {
    Character hero = Hero(4);  // far to the left, on the same floor
    WarlockPortal& portal = Portal(24, 0.0f);
    Step(2);
    // The opening and the soldier's summoning intro come first.
    Mook* soldier = nullptr;
    // Waits at most 60 steps (2 s) for a soldier whose intro is over. Time is counted from there,
    // so the length of the opening does not shift the phases below.
    for (int f = 0; f < 60 && !(portal.unit && !portal.unit->PlayingSummoningAnimationIntro()); ++f)
        Step();
    soldier = portal.unit.get();
    ASSERT_NE(soldier, nullptr);
    // The raw pointer cannot tell whether the soldier still exists. The reference turns false when
    // he is destroyed and is tested before he is read after the throw.
    engine::Ref<Mook> ref(soldier);
    // (seconds into the lift, what the soldier's speed is then)
    struct Phase {
        float at;
        const char* what;
        float xI, yI;
    };
    // The times must rise, because the loop below only steps forward. 1.9 lies just inside the 2 s
    // lift, and 2.5 is the middle of the hold, which ends at 3.
    const Phase phases[] = {
        {0.5f, "lifted", 0.0f, 25.0f}, {1.9f, "lifted", 0.0f, 25.0f}, {2.5f, "held", 0.0f, 0.0f}};
    float elapsed = 0.0f;
    for (const Phase& p : phases) {
        while (elapsed < p.at) {
            Step();
            elapsed += kDt;
        }
        SCOPED_TRACE(p.what);
        EXPECT_NEAR(soldier->xI, p.xI, 0.01f);
        EXPECT_NEAR(soldier->yI, p.yI, 0.01f);
    }
    // Drawn back in the last second: away from the hero (to the right) at
    // 50 x the part of the second gone.
    while (elapsed < 3.5f) {
        Step();
        elapsed += kDt;
    }
    // At 3.5 s half of the drawing back is done, so the speed is about 50 x 0.5 = 25. The 10
    // either way allows for being up to 0.2 s, or six steps, out.
    EXPECT_GT(soldier->xI, 15.0f);
    EXPECT_LT(soldier->xI, 35.0f);
    EXPECT_LT(portal.GetLaunchDirection().x, -0.9f) << "the throw will be towards the hero";
    // Somersaulting marks the throw. The 5 s limit ends the loop if it never comes, and the check
    // on the elapsed time then fails.
    while (ref && !soldier->frontSomersaulting && elapsed < 5.0f) {
        Step();
        elapsed += kDt;
    }
    ASSERT_TRUE(ref);
    // 2 s lifted, 1 s held and 1 s drawn back make 4; the 0.1 allows three steps of rounding.
    EXPECT_NEAR(elapsed, 4.0f, 0.1f);
    EXPECT_TRUE(soldier->frontSomersaulting) << "thrown somersaulting";
    EXPECT_NEAR(soldier->xI, -300.0f, 15.0f) << "at 300 towards the hero";
    EXPECT_GT(soldier->yI, 0.0f) << "50 more upwards";
    EXPECT_TRUE(engine_.FindObjectsOfType<WarlockPortal>().empty()) << "the portal is gone";
}

TEST_F(WarlockTest, APortalSetUpWithADelayStaysHiddenAndInertMeanwhile) {
    Character hero = Hero(4);
    WarlockPortal& portal = Portal(24, 1.0f);
    // The sprite is optional: its checks are skipped if the portal has none, and the soldier and
    // the frame carry the test.
    auto* sprite = portal.gameObject().GetComponentInChildren<engine::SpriteSM>(true);
    Step(26);  // 0.87 s
    EXPECT_FALSE(portal.unit);
    EXPECT_EQ(portal.frame, 0);
    if (sprite) {
        EXPECT_FALSE(sprite->enabled());
    }
    // 56 steps in all, or 1.87 s, leave 0.87 s after the delay for the soldier to be raised.
    Step(30);
    EXPECT_TRUE(portal.unit) << "raised once the delay has run";
    if (sprite) {
        EXPECT_TRUE(sprite->enabled());
    }
}

TEST_F(WarlockTest, AShotSoldierFallsOutOfItsPortalAndAZeroHitOnTheWarlockDropsNothing) {
    Character hero = Hero(4);
    WarlockPortal& portal = Portal(24, 0.0f);
    // One second is enough for the soldier to appear and far too short for the 4 s that lead up to
    // a throw.
    Step(30);
    ASSERT_TRUE(portal.unit);
    Mook* soldier = portal.unit.get();
    soldier->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, soldier->x, soldier->y + 8.0f);
    Step(2);
    EXPECT_LE(soldier->disableGravityTime, 0.0f) << "its gravity back";
    EXPECT_FALSE(soldier->frontSomersaulting) << "dropped, not thrown";

    // The warlock's hits: 0 keeps his portal's soldier, 1 drops it.
    auto [w, brain] = Place<Warlock, MookWarlockAI>(30, -1, 3);
    WarlockPortal& his = Portal(20, 0.0f);
    // The helper opens portals for player 0, so the warlock and this portal are tied together by
    // hand, in both directions, before his hits can reach it.
    w->activePortal = engine::Ref<WarlockPortal>(&his);
    his.owner = engine::Ref<Warlock>(w);
    Step(30);
    ASSERT_TRUE(his.unit);
    w->Damage(0, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, w->x, w->y + 8.0f);
    EXPECT_FALSE(his.haveLaunched);
    EXPECT_TRUE(w->activePortal);
    w->Damage(1, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, w->x, w->y + 8.0f);
    // haveLaunched is also set by a drop, so it means that the portal has let its soldier go, not
    // that he was thrown.
    EXPECT_TRUE(his.haveLaunched) << "dropped";
    EXPECT_FALSE(w->activePortal);
}

TEST_F(WarlockTest, HeldFireDoesNotRestartTheSummoningAFreshPressDoes) {
    auto [w, brain] = Place<Warlock, MookWarlockAI>(30, -1, 3);
    Step(2);
    w->fire = true;
    // RunFiring is called directly with no engine step between the calls, so any change in the
    // counter comes from how it reads the fire button.
    w->RunFiring();
    EXPECT_EQ(w->startSummonFrames, 16);
    w->startSummonFrames = 10;
    w->RunFiring();  // still held
    EXPECT_EQ(w->startSummonFrames, 10);
    // A call with the button up is needed between the presses: the summoning restarts at 16 only
    // when fire goes from false to true.
    w->fire = false;
    w->RunFiring();
    w->fire = true;
    w->RunFiring();
    EXPECT_EQ(w->startSummonFrames, 16);
    // With nobody seen, the fourteenth frame casts nothing.
    w->startSummonFrames = 3;
    w->RunFiring();
    EXPECT_TRUE(w->haveFired);
    EXPECT_FALSE(w->waitingForProjectile);
    EXPECT_TRUE(engine_.FindObjectsOfType<WarlockPortalProjectile>().empty());
}

TEST_F(WarlockTest, TheWarlocksOrbOpensAPortalFacingDownUnderARoof) {
    // Row 3 begins at y 48, so the cell beneath it begins at 32, the height expected of the
    // portal.
    Fill(engine_, 8, 30, 3, 3);  // a roof on row 3
    Character hero = Hero(10);
    auto [w, brain] = Place<Warlock, MookWarlockAI>(30, -1, 3);
    Step(2);
    // Gives the brain the hero's position. Without somebody seen the same frame casts nothing, as
    // the test before shows.
    brain->FullyAlert(hero.unit->x, hero.unit->y, 0);
    w->fire = true;
    w->RunFiring();
    w->fire = false;
    // Counting down from 16 as the first frame, 3 is the fourteenth, the one that casts. The
    // button is already up, so a summoning once begun does not need it held.
    w->startSummonFrames = 3;
    w->RunFiring();
    ASSERT_EQ(w->orbsCast, 1);
    // The orb has to fly before a portal opens, so up to 240 steps (8 s) are allowed.
    for (int f = 0; f < 240 && !w->activePortal; ++f) Step();
    ASSERT_TRUE(w->activePortal);
    EXPECT_EQ(w->activePortal->direction, DirectionEnum::Down);
    EXPECT_FLOAT_EQ(w->activePortal->transform().position().y, 32.0f) << "the cell under the roof";
    EXPECT_FALSE(w->waitingForProjectile);
    // With his portal open, his brain only waits.
    brain->ClearActionQueue(false);
    // Called by hand because thinking is off. The queue was emptied first, so the single action
    // found is the one this call added.
    brain->DoAlertedThink();
    ASSERT_EQ(brain->actionQueue.size(), 1u);
    EXPECT_EQ(brain->actionQueue.front()->type, EnemyActionType::Wait);
    EXPECT_FLOAT_EQ(brain->actionQueue.front()->duration, 1.0f);
}

TEST_F(WarlockTest, TheControllerOpensPortalsOnFreeFloorsOutsideItsMinimumRange) {
    Character hero = Hero(20);
    // Floor everywhere: with minimum range 2 nothing opens in columns 19 to 21.
    const int before = *WarlockPortalController::portalsOpenedHere;
    // Asks for 2 + 3 = 5 portals around column 20, within range 4 and no nearer than 2. The first
    // is due after 0.5 s and each further one 0.25 s later.
    EXPECT_TRUE(
        WarlockPortalController::SpawnPortals(2, 3, false, false, 20, 0, 4, 2, 0.25f, false, 0.5f));
    Step(1);
    auto portals = engine_.FindObjectsOfType<WarlockPortal>();
    // The count runs on through the world's life, so only the difference from before the call is
    // compared.
    ASSERT_EQ(*WarlockPortalController::portalsOpenedHere - before, 5);
    std::vector<float> delays;
    for (WarlockPortal* p : portals) {
        const int c = Map::GetCollumn(p->transform().position().x);
        EXPECT_GE(std::abs(c - 20), 2) << "column " << c;
        EXPECT_FLOAT_EQ(p->transform().position().y, 16.0f) << "on the floor";
        // The one step since opening has already taken kDt off each delay; adding it back gives
        // the delay as it was set.
        delays.push_back(p->delayAtStart + kDt);
    }
    // The portals are not found in order of delay. Sorted, they should read 0.5, 0.75, 1.0, 1.25
    // and 1.5.
    std::sort(delays.begin(), delays.end());
    for (std::size_t k = 0; k < delays.size(); ++k)
        EXPECT_NEAR(delays[k], 0.5f + 0.25f * static_cast<float>(k), 0.01f);
}

TEST_F(WarlockTest, TheControllerStopsWhenItsSpotsRunOut) {
    // Four spots only: columns 17, 18, 22 and 23 of a floor.
    MakeLevel(kWidth, 8);
    Fill(engine_, 17, 18, 0, 0);
    Fill(engine_, 22, 23, 0, 0);
    Character hero = Hero(20);
    const int before = *WarlockPortalController::portalsOpenedHere;
    // Five are asked for and four spots exist: each is used once, the fifth portal is left out,
    // and the call still returns true. No step is run first, so the hero has not yet fallen
    // through the gap at column 20.
    EXPECT_TRUE(
        WarlockPortalController::SpawnPortals(2, 3, false, false, 20, 0, 6, 0, 1.0f, false, 0.0f));
    EXPECT_EQ(*WarlockPortalController::portalsOpenedHere - before, 4);
    // Nobody near: nothing at all.
    engine_.Destroy(hero.unit->gameObject());
    // One step lets the hero's destruction go through before the controller looks for somebody
    // near.
    Step(1);
    EXPECT_FALSE(
        WarlockPortalController::SpawnPortals(1, 1, false, false, 20, 0, 6, 0, 1.0f, false, 0.0f));
}

// ---- the boomer ----

TEST_F(WarlockTest, ASilencedShotHurtsABoomerMoreOnlyWhileItHasMoreThanSixHealth) {
    struct Case {
        int health;
        DamageType type;
        int after;
    };
    // A silenced hit of 1 costs 5 while health is above 6: 20 becomes 15 and 7 becomes 2. At
    // exactly 6 it costs the plain 1, as an ordinary bullet does at 20.
    for (const Case& c :
         {Case{20, DamageType::SilencedBullet, 15}, Case{7, DamageType::SilencedBullet, 2},
          Case{6, DamageType::SilencedBullet, 5}, Case{20, DamageType::Bullet, 19}}) {
        auto [b, brain] = Place<MookHellBoomer, BoomerAI>(20, 1, c.health);
        Step(1);
        b->Damage(1, c.type, 0.0f, 0.0f, 1, nullptr, b->x, b->y + 8.0f);
        EXPECT_EQ(b->health, c.after) << c.health;
        engine_.Destroy(b->gameObject());
        Step(1);
    }
}

TEST_F(WarlockTest, ABoomerHurtsItselfLandingFasterThan350) {
    struct Case {
        float yI;
        int loss;
    };
    // Pairs on either side of both limits: 350 itself is harmless, anything faster costs 30 up to
    // and including 550, and beyond that 55.
    for (const Case& c :
         {Case{-350.0f, 0}, Case{-351.0f, 30}, Case{-550.0f, 30}, Case{-551.0f, 55}}) {
        auto [b, brain] = Place<MookHellBoomer, BoomerAI>(20, 1, 100);
        // With 100 health even the loss of 55 leaves the boomer alive, so the loss can be read
        // straight from its health.
        b->maxHealth = 100;
        Step(1);
        b->FallDamage(c.yI);
        EXPECT_EQ(100 - b->health, c.loss) << c.yI;
        engine_.Destroy(b->gameObject());
        Step(1);
    }
}

TEST_F(WarlockTest, AKilledBoomerDiesSlowlyThenBurstsOnceAndACrushedOneBringsNobody) {
    auto [b, brain] = Place<MookHellBoomer, BoomerAI>(20, 1, 20);
    b->mookSpawnPrefabs = {hell_templates::kUndeadTrooper};
    Step(2);
    b->Damage(30, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, b->x, b->y + 8.0f);
    EXPECT_TRUE(b->dying);
    EXPECT_EQ(b->bursts, 0) << "not at once";
    // The boomer may be destroyed in the very step in which it bursts, so the loop tests the
    // reference before it reads the burst count.
    engine::Ref<MookHellBoomer> ref(b);
    int f = 0;
    while (ref && b->bursts == 0 && f < 60) {
        Step();
        ++f;
    }
    // Six frames of 0.05 s, then blinking until 0.4 s after the first.
    EXPECT_GE(f * kDt, 0.35f);
    EXPECT_LE(f * kDt, 0.6f);
    EXPECT_EQ(engine_.FindObjectsOfType<UndeadTrooper>().size(), 3u) << "three soldiers";

    auto [crushed, brain2] = Place<MookHellBoomer, BoomerAI>(10, 1, 20);
    crushed->mookSpawnPrefabs = {hell_templates::kUndeadTrooper};
    Step(2);
    // Gib is called directly, which skips the slow death. The three soldiers of the first boomer
    // are still there, so an unchanged count of 3 means that the crushed one added none.
    crushed->Gib(DamageType::Crush, 0.0f, 0.0f);
    Step(2);
    EXPECT_EQ(engine_.FindObjectsOfType<UndeadTrooper>().size(), 3u) << "nobody more";
}

// The gore of a burst, once, whoever asks again: the pieces of its gib holder
// flung 180 by 40 at half its push and 100 up (140 by 140 and 300 up more when
// it falls out of the level).
class GoreLog : public EffectFeedback {
  public:
    // Only the holder, the forces and the push are kept; the material and the position are
    // ignored.
    struct Flung {
        engine::Object* holder;
        float xForce, yForce, xI, yI;
    };
    std::vector<Flung> gibs;
    void Gibs(engine::Object* holder, std::shared_ptr<engine::Material>, float, float, float xForce,
              float yForce, float xI, float yI) override {
        gibs.push_back({holder, xForce, yForce, xI, yI});
    }
};

TEST_F(WarlockTest, ABurstFlingsItsPiecesOnceHigherWhenItFallsOutOfTheLevel) {
    GoreLog log;
    EffectFeedback::Install(&log);
    // The log only compares the holder's address, so any component can serve as one.
    auto& holder = engine_.CreateObject("gibs").AddComponent<PathAgent>();
    struct Case {
        DamageType type;
        std::vector<std::pair<float, float>> forces;  // (xForce, yI) of each fling
    };
    const Case cases[] = {{DamageType::Explosion, {{180.0f, 100.0f}}},
                          {DamageType::Crush, {{180.0f, 100.0f}}},
                          {DamageType::OutOfBounds, {{180.0f, 100.0f}, {140.0f, 300.0f}}}};
    int c = 10;
    for (const Case& k : cases) {
        auto [b, brain] = Place<MookHellBoomer, BoomerAI>(c, 1, 20);
        // Each boomer is placed eight columns on from the last, since the test does not remove the
        // earlier ones.
        c += 8;
        b->gibs = &holder;
        Step(2);
        log.gibs.clear();
        b->Gib(k.type, 60.0f, 0.0f);
        // The second call must add nothing: the size check below counts the flings of both calls
        // together.
        b->Gib(k.type, 60.0f, 0.0f);
        ASSERT_EQ(log.gibs.size(), k.forces.size()) << static_cast<int>(k.type);
        for (std::size_t i = 0; i < k.forces.size(); ++i) {
            EXPECT_EQ(log.gibs[i].holder, &holder);
            EXPECT_FLOAT_EQ(log.gibs[i].xForce, k.forces[i].first);
            // Half of the 60 passed to Gib.
            EXPECT_FLOAT_EQ(log.gibs[i].xI, 30.0f);
            EXPECT_FLOAT_EQ(log.gibs[i].yI, k.forces[i].second);
        }
        EXPECT_FLOAT_EQ(log.gibs[0].yForce, 40.0f);
    }
    // The log is a local object, so the pointer to it is taken out before the function ends.
    EffectFeedback::Install(nullptr);
}

// While it blinks before the burst the body swaps its tint for the warning
// glow and back; its vomit kicks the gun to the third cell of its second row,
// which runs back a cell each thirtieth of a second.
TEST_F(WarlockTest, ADyingBoomerGlowsInTurnAndItsGunKicksWhenItVomits) {
    auto [b, brain] = Place<MookHellBoomer, BoomerAI>(20, 1, 20);
    auto& art = b->gameObject().CreateChild("Sprite").AddComponent<engine::SpriteSM>();
    const engine::Color tint{0.8f, 0.9f, 0.7f, 1.0f};
    art.SetColor(tint);
    Step(2);
    b->UseFire();
    EXPECT_EQ(b->gunFrame, 3);
    int gunFrames = 0;
    while (b->gunFrame > 0 && gunFrames < 30) {
        Step();
        ++gunFrames;
    }
    EXPECT_EQ(b->gunFrame, 0);
    // A cell lasts slightly longer than a step of 0.0333 s, so three cells need between three and
    // five steps, depending on where the timer stands.
    EXPECT_GE(gunFrames, 3) << "a cell each 0.0334 s, not all at once";
    EXPECT_LE(gunFrames, 5);

    b->Damage(30, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, b->x, b->y + 8.0f);
    engine::Ref<MookHellBoomer> ref(b);
    int glowing = 0;
    for (int f = 0; f < 60 && ref && b->bursts == 0; ++f) {
        Step();
        // The sprite hangs under the boomer and goes with it, so its colour must not be read once
        // the reference is false.
        if (!ref) break;
        const engine::Color now = art.color();
        EXPECT_TRUE(now == tint || now == b->warningColor);
        glowing += now == b->warningColor ? 1 : 0;
    }
    EXPECT_GT(glowing, 0) << "the warning glows";
    if (ref) {
        EXPECT_TRUE(art.color() == tint) << "the burst puts the tint back";
    }
}

TEST_F(WarlockTest, ASoulCatcherKillsItselfTheMomentItIsAlertedAndBringsFive) {
    Character hero = Hero(14);
    auto [s, brain] = Place<MookHellSoulCatcher, SoulCatcherAI>(20, -1, 20);
    s->mookSpawnPrefabs = {hell_templates::kUndeadTrooper};
    // SetUp turned thinking off. This test needs it, because the catcher's own brain has to bring
    // about its death: nothing here damages it.
    PolymorphicAI::thinkingEnabled = true;
    Step(2);
    brain->FullyAlert(hero.unit->x, hero.unit->y, 0);
    // Alerted is final for this brain: the request to go idle is ignored.
    brain->SetMentalState(MentalState::Idle);
    EXPECT_TRUE(brain->IsAlerted()) << "it stays alerted";
    engine::Ref<MookHellSoulCatcher> ref(s);
    for (int f = 0; f < 60 && ref; ++f) Step();
    EXPECT_FALSE(ref) << "burst and gone";
    EXPECT_EQ(engine_.FindObjectsOfType<UndeadTrooper>().size(), 5u);
}

TEST_F(WarlockTest, ABurstThrowsMaggotsThatLiveFourSecondsWhateverHitsThem) {
    auto [b, brain] = Place<MookHellBoomer, BoomerAI>(20, 1, 20);
    b->maggotPrefab = hell_templates::kMaggot;
    b->maggotSmallPrefab = hell_templates::kMaggotSmall;
    Step(2);
    b->Damage(30, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, b->x, b->y + 8.0f);
    // The burst comes 0.35 to 0.6 s after the blow, so within this second the maggots are out.
    Step(30);
    EXPECT_EQ(engine_.FindObjectsOfType<Maggot>().size(), 6u);
    EXPECT_EQ(engine_.FindObjectsOfType<MaggotSmall>().size(), 10u);
    // Two seconds after the blow the maggots are about 1.4 to 1.65 s old, still inside the span in
    // which Death does nothing.
    Step(30);
    Maggot* m = engine_.FindObjectsOfType<Maggot>().front();
    engine::Ref<Maggot> ref(m);
    EXPECT_GT(m->life, 1000.0f) << "it never ages";
    m->Death();
    EXPECT_FALSE(m->isDead) << "not within its first 4 s";
    // Held where it is (this bare level's floor is the grid's alone, which
    // the debris does not meet).
    m->curGravity = 0.0f;
    m->xI = m->yI = 0.0f;
    m->SetXY(m->x, 40.0f);
    // Three more seconds make the maggot at least 4.4 s old, so the same call now kills it.
    Step(90);  // past 4 s
    ASSERT_TRUE(ref);
    // Taken after the refused Death, so the rise of one belongs to the second call alone.
    const int squashed = *Worm::squashedHere;
    m->Death();
    EXPECT_TRUE(m->isDead);
    EXPECT_EQ(*Worm::squashedHere, squashed + 1);
}

}  // namespace

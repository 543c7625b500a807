// The first shipped level's two crates past the start: broken, one throws a
// flex power and the other a revive perk; the hero who walks through them
// holds the flex power and every player the perk. The second level's money
// crate sprays money.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "core/random/randomf.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/field/animal.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "objects/crate_payout.hpp"
#include "objects/hanging_things.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_inventory.hpp"
#include "terrain/barrel_block.hpp"
#include "terrain/crate_block.hpp"
#include "terrain/slime_cover.hpp"
#include "test_support.hpp"
#include "units/character_controller.hpp"

namespace {

class ShippedCrates : public level_test::LevelFixture {
  protected:
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    // A level load draws its barrel counter from the run's seed, and one draw in
    // about eighty makes the acid barrel of level two a plain one: a fixed seed
    // keeps these tests on the same level every run.
    ShippedCrates() { RunSeeds::Fix(3); }

    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        const auto levels = testing_support::ShippedLevels();
        ASSERT_FALSE(levels.empty());
        Load(LevelFile::Read(levels.front()));
        engine_.StepFrames(300);
    }
};

TEST_F(ShippedCrates, AFlexPowerForTheTakerAndAReviveForEveryPlayer) {
    Player* one = HeroController::GetPlayer(0);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(HeroController::GetPlayer(1), nullptr);
    int crates = 0;
    for (CrateBlock* crate : engine_.FindObjectsOfType<CrateBlock>())
        if (crate->ammoType == PockettedSpecialAmmoType::Perk ||
            crate->ammoType == PockettedSpecialAmmoType::Revive) {
            ++crates;
            crate->DamageInternal(100, 0, 0);  // a blast
        }
    ASSERT_EQ(crates, 2);
    engine_.StepFrames(2);
    // Thrown pickups can be taken 0.3 s later.
    std::vector<Pickupable*> thrown;
    for (const auto& ref : PickupableController::Pickupables())
        if (ref && ref->gameObject().activeInHierarchy()) thrown.push_back(ref.get());
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_TRUE(IsFlexPower(thrown[0]->pickupType) || IsFlexPower(thrown[1]->pickupType));

    // Player 1's hero walks through where they lie.
    TestMarvadiAnim* hero = one->character.get();
    ASSERT_NE(hero, nullptr);
    engine_.StepFrames(20);
    for (Pickupable* p : thrown) {
        hero->SetXY(p->x, p->y);
        engine_.StepFrames(3);
        EXPECT_TRUE(p->collected);
    }
    EXPECT_TRUE(IsFlexPower(one->GetFlexPower()));
    EXPECT_FALSE(HeroController::GetPlayer(1)->HasFlexPower());
    EXPECT_EQ(PlayerInventory::items()[0].Count("Revive"), 1);
    EXPECT_EQ(PlayerInventory::items()[1].Count("Revive"), 1);
}

// A piggy crate broken lets out the theme's first animal (the jungle's cow)
// where it stood, standing still.
TEST_F(ShippedCrates, APiggyCrateLetsOutTheThemesFirstAnimal) {
    // The revive crate past the start, its contents changed.
    CrateBlock* crate = nullptr;
    for (CrateBlock* c : engine_.FindObjectsOfType<CrateBlock>())
        if (c->ammoType == PockettedSpecialAmmoType::Revive) crate = c;
    ASSERT_NE(crate, nullptr);
    crate->ammoType = PockettedSpecialAmmoType::Piggy;
    crate->containsPresent = true;
    const float x = crate->x, y = crate->y;
    const std::vector<Animal*> before = engine_.FindObjectsOfType<Animal>();
    crate->DamageInternal(100, 0, 0);
    engine_.StepFrames(10);
    Animal* out = nullptr;
    for (Animal* a : engine_.FindObjectsOfType<Animal>())
        if (std::find(before.begin(), before.end(), a) == before.end()) {
            EXPECT_EQ(out, nullptr) << "one animal";
            out = a;
        }
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->gameObject().name().rfind("Jungle Cow", 0), 0u) << out->gameObject().name();
    EXPECT_NEAR(out->x, x, 1.0f);
    EXPECT_NEAR(out->y, y, 16.0f);
    EXPECT_FLOAT_EQ(out->xI, 0.0f);
}

// A pickup falls no faster than 400 a second, lands and rests; when its
// ground goes it shakes about a third of a second, then falls again.
TEST_F(ShippedCrates, APickupFallsRestsAndFallsAgainWhenItsGroundGoes) {
    // Far enough from the heroes at the start that none draws it in.
    Pickupable* p = PickupCreators::Create(PickupType::Ammo, 0, 180);
    p->yI = -300.0f;
    float fastest = 0.0f;
    for (int f = 0; f < 120 && !p->settled; ++f) {
        engine_.StepFrames(1);
        fastest = std::min(fastest, p->yI);
    }
    EXPECT_FLOAT_EQ(fastest, -400.0f);
    ASSERT_TRUE(p->settled);
    EXPECT_NEAR(p->y, 56.0f + p->radius, 0.5f) << "on the ground's top";
    engine_.StepFrames(30);
    EXPECT_TRUE(p->settled) << "it stays";

    Block* under = Map::GetBlock(0, 3);
    ASSERT_NE(under, nullptr);
    under->CollapseForced();
    int shaking = 0;
    for (int f = 0; f < 60 && p->y > 50.0f; ++f) {
        engine_.StepFrames(1);
        shaking += p->shakeTime > 0.0f;
    }
    EXPECT_FALSE(p->settled);
    EXPECT_NEAR(shaking, 20, 3) << "0.23 s less (3 shake + 0.4) a second";
    EXPECT_LT(p->y, 50.0f) << "then it falls";
}

// The flex power a golden prize holds, by the level's rule for its crates.
TEST_F(ShippedCrates, AGoldenPrizeHoldsTheFlexPowerTheLevelsRuleNames) {
    using F = FlexPowerMapType;
    using T = PickupType;
    struct Case {
        F rule;
        T type;
    } cases[] = {{F::CratesContainsAllure, T::FlexAlluring},
                 {F::CratesContainsGoldenLight, T::FlexGoldenLight},
                 {F::CratesContainsInvincible, T::FlexInvulnerability},
                 {F::CratesContainsAirFlex, T::FlexAirJump},
                 {F::CratesContainsTeleport, T::FlexTeleport},
                 {F::Default, T::FlexGoldenLight}};  // nothing unlocked: the template's
    Randomf random(5);
    for (const Case& c : cases) {
        Map::GetMapData()->flexPowerType = c.rule;
        EXPECT_EQ(PickupCreators::GoldenPrizeType(random), c.type) << static_cast<int>(c.rule);
    }
    // Any other rule draws any of the five.
    Map::GetMapData()->flexPowerType = F::CratesContainsRandom;
    std::set<T> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(PickupCreators::GoldenPrizeType(random));
    EXPECT_EQ(drawn.size(), 5u);
    for (T t : drawn) EXPECT_TRUE(IsFlexPower(t));
    // An explicit kind stays whatever the rule.
    EXPECT_EQ(
        PickupCreators::CreateGoldenPrizePickupable(0, 0, T::FlexTeleport, random)->pickupType,
        T::FlexTeleport);
}

// Level two: a crate of money by the start, broken whole, throws all the ten
// dollars it holds; a washing line hangs there with washing on it. The look
// comes before the countdown ends, while the bot still stands at the start (it
// shoots the crates open once it runs).
TEST_F(ShippedCrates, LevelTwosMoneyCrateSpraysMoneyByItsWashingLine) {
    const auto levels = testing_support::ShippedLevels();
    ASSERT_GE(levels.size(), 2u);
    Load(LevelFile::Read(levels[1]));
    engine_.StepFrames(60);
    EXPECT_FALSE(engine_.FindObjectsOfType<WashingLineHangingItem>().empty());
    CrateBlock* money = nullptr;
    for (CrateBlock* crate : engine_.FindObjectsOfType<CrateBlock>())
        if (crate->ammoType == PockettedSpecialAmmoType::Dollars) money = crate;
    ASSERT_NE(money, nullptr);
    money->DamageInternal(100, 0, 0);
    engine_.StepFrames(2);
    int thrown = 0;
    for (const auto& ref : PickupableController::Pickupables())
        if (ref && ref->pickupType == PickupType::Dollars && ref->gameObject().activeInHierarchy())
            ++thrown;
    EXPECT_EQ(thrown, 10);
}

// Level two's money crate pays out as it is shot: its dollars leave by the
// share of health each hit takes, half of them before it breaks, the rest when
// it does.
TEST_F(ShippedCrates, LevelTwosMoneyCratePaysOutAsItIsShotAndSpillsTheRestAsItBreaks) {
    const auto levels = testing_support::ShippedLevels();
    Load(LevelFile::Read(levels[1]));
    engine_.StepFrames(60);
    CrateBlock* money = nullptr;
    for (CrateBlock* crate : engine_.FindObjectsOfType<CrateBlock>())
        if (crate->ammoType == PockettedSpecialAmmoType::Dollars) money = crate;
    ASSERT_NE(money, nullptr);
    auto* payout = money->GetComponent<CrateReactionToBeingShot>();
    ASSERT_NE(payout, nullptr) << "it pays as it is shot";
    auto thrown = [] {
        int n = 0;
        for (const auto& ref : PickupableController::Pickupables())
            if (ref && ref->pickupType == PickupType::Dollars &&
                ref->gameObject().activeInHierarchy())
                ++n;
        return n;
    };
    const int held = payout->dollarsLeft;
    ASSERT_GT(held, 1);
    std::vector<int> seen;
    while (money->health > 1) {
        money->Damage(DamageObject(1, DamageType::Bullet, 10, 0, money->x, money->y, nullptr));
        engine_.StepFrames(20);
        seen.push_back(thrown());
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back(), 0) << "money flew out before it broke";
    EXPECT_LT(seen.back(), held);
    EXPECT_GE(payout->dollarsLeft, held / 2) << "it keeps half to the end";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    money->DamageInternal(100, 0, 0);
    engine_.StepFrames(2);
    EXPECT_EQ(thrown(), held) << "the rest on the break";
}

// Level two's barrel of acid slimes the ground it stands on when it blows.
TEST_F(ShippedCrates, LevelTwosAcidBarrelSlimesTheGroundAroundIt) {
    const auto levels = testing_support::ShippedLevels();
    Load(LevelFile::Read(levels[1]));
    engine_.StepFrames(30);
    auto barrels = engine_.FindObjectsOfType<BarrelAcidBlock>();
    ASSERT_EQ(barrels.size(), 1u);
    const int c = barrels[0]->collumn, r = barrels[0]->row;
    auto slimed = [&] {
        int n = 0;
        for (int dc = -3; dc <= 3; ++dc)
            for (int dr = -3; dr <= 1; ++dr)
                if (Block* b = Map::GetBlock(c + dc, r + dr)) n += !SlimeCovers::On(*b).empty();
        return n;
    };
    EXPECT_EQ(slimed(), 0);
    barrels[0]->Explode();
    engine_.StepFrames(2);
    EXPECT_GT(slimed(), 0);
}

}  // namespace

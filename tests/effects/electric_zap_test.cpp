// The electric zap: its nodes, its timing, its damage and its chain, which
// looks for enemies of the attacker's own side with a range that shrinks; and
// the lightning hero's bolts, which it draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/small/electric_zap.hpp"
#include "effects/small/small_effects_looks.hpp"
#include "effects_fixture.hpp"
#include "engine/render/mesh.hpp"
#include "feedback/lightning_feedback.hpp"
#include "units/unit.hpp"

namespace {

using V3 = engine::Vector3;

// A unit that counts the hits that reach it.
class ZapTarget : public Unit {
    KAVOX_COMPONENT(ZapTarget, Unit)

  public:
    std::vector<int> hits;
    void Damage(int damage, DamageType, float, float, int, engine::Behaviour*, float,
                float) override {
        hits.push_back(damage);
    }
    void Knock(DamageType, float, float, bool) override {}
};

class Zaps : public effects_test::EffectsFixture {
  protected:
    void SetUp() override {
        MakeLevel();
        Map::State().units.Create();  // as the map makes it when it wakes
        attacker_ = &engine_.CreateObject("attacker");
        zap_ = &small_effects_looks::MakeElectricZap(*attacker_);
    }
    ZapTarget& Target(float x, float y, int playerNum) {
        auto& go = engine_.CreateObject("target");
        go.transform().SetPosition({x, y, 0});
        auto& t = go.AddComponent<ZapTarget>();
        t.SetXY(x, y);
        t.health = 10;
        t.SetPlayerNum(playerNum);
        Map::RegisterUnit(&t, true);
        return t;
    }
    // The bolts alive now.
    std::vector<Effects::ElectricZapLineElement*> Bolts() { return AliveOf(zap_->zapEffect); }
    engine::GameObject* attacker_ = nullptr;
    ElectricZap* zap_ = nullptr;
};

TEST_F(Zaps, ABoltHasANodeEveryFourUnitsAndIsPinnedAtItsEnds) {
    struct Case {
        float length;
        std::size_t nodes;
    };
    for (const Case& c : {Case{40, 12}, Case{3, 2}, Case{4, 3}, Case{17.5f, 6}}) {
        auto* bolt = zap_->Create({100, 100, 0}, {100 + c.length, 100, 0}, nullptr, nullptr,
                                  nullptr, -1, -1, 0);
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(bolt->nodes.size(), c.nodes) << c.length;
        // The default curve is 0 at both ends: start and end exactly.
        EXPECT_EQ(bolt->nodes.front(), (V3{100, 100, 0})) << c.length;
        EXPECT_EQ(bolt->nodes.back(), (V3{100 + c.length, 100, 0})) << c.length;
    }
}

TEST_F(Zaps, TheTargetIsHitOnceWhenTheHeadArrivesAfterTheZapDuration) {
    ZapTarget& target = Target(140, 94, -1);
    const DamageObject hit(5, DamageType::Plasma, 50, 25, 140, 100, nullptr);
    auto* bolt = zap_->Create({100, 100, 0}, {140, 100, 0}, &hit, &target, nullptr, -1, -1, 0);
    for (int i = 0; i < 9; ++i) engine_.Step(0.01f);  // 0.09 s
    EXPECT_TRUE(target.hits.empty());
    EXPECT_FALSE(bolt->hasDealtDamage);
    for (int i = 0; i < 2; ++i) engine_.Step(0.01f);  // past 0.1 s
    EXPECT_EQ(target.hits, std::vector<int>{5});
    for (int i = 0; i < 60; ++i) engine_.Step(0.01f);  // the bolt's whole life and more
    EXPECT_EQ(target.hits, std::vector<int>{5});
    EXPECT_TRUE(Bolts().empty()) << "a single bolt never jumps on";
}

// Chain count 2, range 45, to the right: the first bolt jumps 45, the second
// int(45 x 0.66) = 29, the third has no jumps left.
TEST_F(Zaps, AChainJumpsFortyFiveThenTwentyNineAndStops) {
    ZapTarget& first = Target(120, 94, -1);
    ZapTarget& second = Target(160, 94, -1);  // 40 right of the first: within 45
    ZapTarget& third = Target(185, 94, -1);   // 25 right of the second: within 29
    ZapTarget& fourth = Target(200, 94, -1);  // 15 right of the third, but no jump left
    const DamageObject hit(3, DamageType::Plasma, 50, 25, 120, 100, nullptr);
    auto* bolt = zap_->Create({100, 100, 0}, {120, 100, 0}, &hit, &first, nullptr, 2, 45, 1);
    EXPECT_EQ(bolt->chainCount, 2);
    EXPECT_EQ(bolt->chainXRange, 45);
    std::vector<int> ranges;
    for (int i = 0; i < 300; ++i) {
        engine_.Step(0.01f);
        for (auto* b : Bolts())
            if (std::find(ranges.begin(), ranges.end(), b->chainXRange) == ranges.end() &&
                b->chainCount > 0)
                ranges.push_back(b->chainXRange);
    }
    EXPECT_EQ(ranges, (std::vector<int>{45, 29}));
    EXPECT_EQ(first.hits, std::vector<int>{3});
    EXPECT_EQ(second.hits, std::vector<int>{3});
    EXPECT_EQ(third.hits, std::vector<int>{3});
    EXPECT_TRUE(fourth.hits.empty());
}

TEST_F(Zaps, AChainLooksForTheAttackersEnemiesNotPlayerZeros) {
    // The attacker is player 1's hero; player 0's hero stands next in line,
    // a soldier behind him. Between heroes no harm: the chain skips to the soldier.
    auto& hero = attacker_->AddComponent<ZapTarget>();
    hero.SetPlayerNum(1);
    ZapTarget& first = Target(120, 94, -1);
    ZapTarget& friendHero = Target(130, 94, 0);
    ZapTarget& soldier = Target(150, 94, -1);
    const DamageObject hit(3, DamageType::Plasma, 50, 25, 120, 100, nullptr);
    zap_->Create({100, 100, 0}, {120, 100, 0}, &hit, &first, nullptr, 1, 45, 1);
    for (int i = 0; i < 200; ++i) engine_.Step(0.01f);
    EXPECT_TRUE(friendHero.hits.empty());
    EXPECT_EQ(soldier.hits, std::vector<int>{3});
    EXPECT_EQ(zap_->ChainPlayerNum(), 1);
}

// The lightning hero's bolt, as the world tells the looks of it: a zap made on
// the hero at his first bolt draws it from its start to its end (40 units: 12
// nodes), growing from the start, and deals nothing to the soldier at its end,
// whose damage the world has already dealt. His next bolt takes the same zap.
TEST_F(Zaps, TheLightningHerosBoltIsDrawnByAZapMadeOnHimThatHarmsNothing) {
    auto& hero = engine_.CreateObject("lightning hero");
    hero.AddComponent<ZapTarget>().SetPlayerNum(1);
    ZapTarget& soldier = Target(140, 94, -1);
    ASSERT_EQ(hero.GetComponent<ElectricZap>(), nullptr);
    LightningFeedback::Get().LightningBolt(hero, {100, 100, 0}, {140, 100, 0});
    ElectricZap* zap = hero.GetComponent<ElectricZap>();
    ASSERT_NE(zap, nullptr) << "the effects made him a zap";
    std::vector<Effects::ElectricZapLineElement*> bolts = AliveOf(zap->zapEffect);
    ASSERT_EQ(bolts.size(), 1u);
    Effects::ElectricZapLineElement* bolt = bolts.front();
    EXPECT_EQ(bolt->zapController.get(), zap);
    ASSERT_EQ(bolt->nodes.size(), 12u);
    EXPECT_EQ(bolt->nodes.front(), (V3{100, 100, 0}));
    EXPECT_EQ(bolt->nodes.back(), (V3{140, 100, 0}));
    EXPECT_FALSE(bolt->hasDamageObject);
    // Half its growing time in, it shows part of its way; then all of it.
    engine_.Step(0.05f);
    EXPECT_GT(bolt->drawnPoints, 1);
    EXPECT_LT(bolt->drawnPoints, 12);
    for (int i = 0; i < 6; ++i) engine_.Step(0.01f);
    EXPECT_GE(bolt->drawnPoints, 12);
    for (int i = 0; i < 60; ++i) engine_.Step(0.01f);
    EXPECT_TRUE(soldier.hits.empty());
    EXPECT_TRUE(AliveOf(zap->zapEffect).empty()) << "gone after its life";

    LightningFeedback::Get().LightningBolt(hero, {100, 100, 0}, {120, 130, 0});
    EXPECT_EQ(hero.GetComponents<ElectricZap>().size(), 1u);
    EXPECT_EQ(AliveOf(zap->zapEffect).size(), 1u);
}

}  // namespace

KAVOX_REGISTER(ZapTarget) {}

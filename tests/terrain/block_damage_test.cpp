// Damage by type, destruction with its debris, and the collapse that spreads
// upward with a chance halving block by block.

#include <cstdint>

#include "core/random/randomf.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "terrain_fixture.hpp"

using terrain_test::TerrainFixture;
using K = BlockEffect::Kind;

namespace {

// A block's collapse stream as the seeding rule gives it: seed + 2k, with
// k = int(|position|^2) x int(x) in 32-bit arithmetic.
Randomf CollapseStreamOf(const Block& b) {
    const engine::Vector3 p = b.transform().position();
    const auto sq = static_cast<std::int32_t>(p.x * p.x + p.y * p.y + p.z * p.z);
    const auto k =
        static_cast<std::uint32_t>(sq) * static_cast<std::uint32_t>(static_cast<std::int32_t>(p.x));
    return Randomf(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(Networking::RandomSeed()) + 2u * k));
}

}  // namespace

TEST_F(TerrainFixture, DamageByType) {
    Level({".....", "#####", "#####"});
    Block* b = At(1, 1);
    ASSERT_EQ(b->health, 5);
    b->Settings().soundHolder = "Earth";
    b->Damage(Hit(3));
    EXPECT_EQ(b->health, 2);
    EXPECT_FALSE(b->destroyed);
    EXPECT_EQ(effects_->Sounds("defend"), 1);
    b->Damage(Hit(3));
    EXPECT_TRUE(b->destroyed);
    // The large debris: 25 particles at force 3 x 24 + 65.
    const BlockEffect* dirt = effects_->Last(K::DirtParticles);
    ASSERT_NE(dirt, nullptr);
    EXPECT_EQ(dirt->count, 25);
    EXPECT_FLOAT_EQ(dirt->force, 137.0f);
    // Plasma adds 4: one point takes a block of 5.
    At(2, 1)->Damage(Hit(1, DamageType::Plasma));
    EXPECT_TRUE(At(2, 1)->destroyed);
    // Fire on a block that neither burns nor is oily is ordinary damage.
    At(3, 1)->Damage(Hit(2, DamageType::Fire));
    EXPECT_EQ(At(3, 1)->health, 3);
    EXPECT_FLOAT_EQ(At(3, 1)->extras().burnTime, 0.0f);
    // Crush and melee play no defend sound.
    At(4, 1)->Damage(Hit(1, DamageType::Crush));
    EXPECT_EQ(effects_->Sounds("defend"), 2);  // the two bullets only
}

TEST_F(TerrainFixture, ACollapseClimbsWithAChanceHalvingBlockByBlock) {
    Level({
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        "TTTTT",
    });
    Block* bottom = At(2, 1);
    Block* second = At(2, 2);
    Block* third = At(2, 3);
    Block* fourth = At(2, 4);
    Randomf secondDraws = CollapseStreamOf(*second);
    Randomf thirdDraws = CollapseStreamOf(*third);
    const bool thirdFalls = secondDraws.value() <= 0.5f;
    const bool fourthFalls = thirdFalls && thirdDraws.value() <= 0.25f;
    bottom->Damage(Hit(10));
    ASSERT_TRUE(bottom->destroyed);
    Frames(11);  // not yet: the delay is 0.2 s
    EXPECT_FALSE(second->destroyed);
    Frames(2);
    EXPECT_TRUE(second->destroyed);  // the first above always falls (chance 0.5 of like blocks)
    EXPECT_FLOAT_EQ(second->collapseChance(), 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(third->destroyed, thirdFalls);
    EXPECT_EQ(fourth->destroyed, fourthFalls);
}

TEST_F(TerrainFixture, WhatFallsAboveDependsOnThePair) {
    // Steel above never falls; a bridge above always does; nothing falls above an egg.
    Level({
        "T.=.#",
        "#.#.#",
        "TTTTT",
    });
    At(0, 1)->Damage(Hit(10));
    At(2, 1)->SetCollapseChance(0.0001f);  // a draw above it almost surely fails
    At(2, 1)->Damage(Hit(10));
    At(4, 1)->groundType = GroundType::AlienEgg;
    At(4, 1)->Damage(Hit(10));
    Seconds(0.5f);
    EXPECT_FALSE(At(0, 2)->destroyed);
    EXPECT_TRUE(At(2, 2)->destroyed);
    EXPECT_FALSE(At(4, 2)->destroyed);
}

TEST_F(TerrainFixture, AReplacedBlockIsReachedByItsReservedId) {
    Level({"...", ".#.", "TTT"});
    Block* old = At(1, 1);
    old->replaceOnCollapse = true;
    old->replacementBlockType = GroundType::Steel;
    const NID reserved = old->ReplacementNID();
    old->Damage(Hit(10));
    Block* now = At(1, 1);
    ASSERT_NE(now, old);
    EXPECT_EQ(now->groundType, GroundType::Steel);
    EXPECT_EQ(now->extras().persistThisBlockInstead.get(), old);
    EXPECT_EQ(Registry::GetObject(reserved), &now->gameObject());
    EXPECT_FALSE(old->replaceOnCollapse);
}

// Doodads: the look-swapping damage model with its delay between counted hits,
// death and the one-time collapse (debris, the map's lists, neighbours 0.1 s
// later), alternating mirroring; destroyable doodads: the grace time after
// they appear, shaking and falling when their support goes, dying from a hard
// landing, falling instead of dying when told to collapse, and burning.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../units/character_fixture.hpp"
#include "engine/render/material.hpp"
#include "net/registry.hpp"
#include "objects/doodad.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/flag.hpp"
#include "terrain/block_network.hpp"

namespace {
using namespace units_test;

// Runs doodads on a flat floor, with no renderer or peers. Each test makes a doodad, sets its
// fields before the first frame starts it, then hits, burns or collapses it directly and steps
// time; what happened is read from its fields, the map's lists and the registry's dead and
// collapsed ids.
class Doodads : public CharacterTest {
  protected:
    void SetUp() override {
        FlatLevel(20, 10);
        // The lists must exist before a doodad starts, since the tests look for it in them after
        // its first frames.
        Map::State().destroyableDoodads.Create();
        Map::State().grassAndBlood.Create();
        Map::State().decalDoodads.Create();
    }
    // Blocks are 16 units wide, so x 80 is column 5 and y 16 is the top of row 0. Registering
    // comes last, once the component is there, and gives the id by which the registry's lists know
    // the doodad.
    template <class D = Doodad>
    D& Make(float x, float y) {
        auto& go = engine_.CreateObject("doodad");
        go.transform().SetPosition({x, y, 5.0f});
        auto& d = go.AddComponent<D>();
        Registry::RegisterDeterminsiticGameObject(go);
        return d;
    }
    // Steps whole frames of 1/60 s until `seconds` have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // True when this hit killed the doodad. The shot is handed straight to d, so other doodads
    // standing at the same place take no part.
    static bool Hit(Doodad& d, int damage = 1) {
        bool shown = false;
        return d.DamageOptional(DamageObject(damage, DamageType::Bullet, 0, 0, d.x, d.y, nullptr),
                                shown);
    }
};

// Damage above 1 does not wear health faster: 6 against health 3 still takes one point and leaves
// 2, while 7 reaches health + 4 and kills outright.
TEST_F(Doodads, CountedHitsSwapTheLooksAndTheThirdKills) {
    auto light = std::make_shared<engine::Material>();
    auto heavy = std::make_shared<engine::Material>();
    struct Case {
        const char* what;
        float gap;  // seconds between hits
        int hits, damage;
        bool withLooks, dead;
        // Compared only for the cases that survive.
        int health;
    } cases[] = {
        {"three hits 0.1 s apart count once", 0.1f, 3, 1, true, false, 2},
        {"hits 0.4 s apart: the third kills", 0.4f, 3, 1, true, true, 1},
        {"two hits 0.4 s apart leave the heavy look", 0.4f, 2, 1, true, false, 1},
        {"no damaged look: the first hit kills", 0.0f, 1, 1, false, true, 3},
        {"health + 4 kills at once", 0.0f, 1, 7, true, true, 3},
        {"health + 3 only counts", 0.0f, 1, 6, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh doodad for each case, so that no health or delay carries over from the one
        // before.
        Doodad& d = Make(80.0f, 16.0f);
        d.isDamageable = true;
        if (c.withLooks) {
            d.damageStateMaterial = light;
            d.damageGreaterStateMaterial = heavy;
        }
        Seconds(0.5f);  // started, and well past the delay
        ASSERT_EQ(d.maxHealth, 3);
        ASSERT_TRUE(Map::State().destroyableDoodads.Contains(&d));
        bool died = false;
        for (int i = 0; i < c.hits; ++i) {
            if (i > 0) Seconds(c.gap);
            // Hit stands on the left of the || so that it is still called once died is true.
            died = Hit(d, c.damage) || died;
        }
        EXPECT_EQ(died, c.dead);
        EXPECT_EQ(d.isDead, c.dead);
        if (!c.dead) {
            EXPECT_EQ(d.health, c.health);
            // Survivors end at 2 or 1: the first counted hit puts on the light look, the second
            // the heavy one.
            EXPECT_EQ(d.CurrentMaterial(), c.health == 1 ? heavy : light);
        } else {
            EXPECT_TRUE(d.collapsed);
            EXPECT_FALSE(d.gameObject().activeSelf());
            EXPECT_FALSE(Map::State().destroyableDoodads.Contains(&d));
            EXPECT_TRUE(Registry::DeadDoodads().Contains(d.Nid()));
            EXPECT_TRUE(Registry::CollapsedDoodads().Contains(d.Nid()));
        }
    }
}

// With a skeleton look, death and collapse part ways: the doodad is dead and off the damage list,
// but its object stays active.
TEST_F(Doodads, ASkeletonLookStaysDeadInPlace) {
    Doodad& d = Make(80.0f, 16.0f);
    d.isDamageable = true;
    d.skeletonMaterial = std::make_shared<engine::Material>();
    Frames(1);
    EXPECT_TRUE(Hit(d));
    EXPECT_TRUE(d.isDead);
    EXPECT_FALSE(d.collapsed);
    EXPECT_TRUE(d.gameObject().activeSelf());
    EXPECT_EQ(d.CurrentMaterial(), d.skeletonMaterial);
    EXPECT_FALSE(Map::State().destroyableDoodads.Contains(&d));
}

TEST_F(Doodads, ACollapseDropsDebrisOnceAndBringsNeighboursDownLater) {
    Doodad& a = Make(80.0f, 16.0f);
    Doodad& b = Make(96.0f, 16.0f);
    a.isJiggly = b.isJiggly = true;
    // The link runs one way, from a to b, so b can only come down because a did.
    a.otherConnectedDoodads.emplace_back(&b);
    auto& piece = a.gameObject().CreateChild("piece");
    // Inactive to begin with, so that finding it active shows the collapse released it.
    piece.SetActive(false);
    a.gibs.emplace_back(&piece);
    Frames(1);
    ASSERT_TRUE(Map::State().grassAndBlood.Contains(&a));

    a.Collapse();
    EXPECT_TRUE(a.collapsed);
    EXPECT_TRUE(piece.activeSelf());
    EXPECT_EQ(piece.transform().parent(), nullptr);  // left behind as debris
    EXPECT_FALSE(Map::State().grassAndBlood.Contains(&a));
    EXPECT_FALSE(b.collapsed);
    // Three frames, short of the 0.1 s delay; the six that follow make 0.15 s, past it.
    Seconds(0.05f);
    EXPECT_FALSE(b.collapsed);
    Seconds(0.1f);
    EXPECT_TRUE(b.collapsed);

    // A collapse arriving again only takes it off the grass list.
    Map::RegisterGrassAndBlood(&a);
    a.Collapse();
    EXPECT_FALSE(Map::State().grassAndBlood.Contains(&a));
    // One entry each for a and b: the repeated collapse added nothing.
    EXPECT_EQ(Registry::CollapsedDoodads().size(), 2u);
}

TEST_F(Doodads, MirroringAlternatesInStartOrder) {
    Doodad& a = Make(80.0f, 16.0f);
    Doodad& b = Make(96.0f, 16.0f);
    a.flipXRandom = b.flipXRandom = true;
    Frames(1);
    // The product is -1 whichever of the two is mirrored, so the test does not depend on which way
    // the alternation begins.
    EXPECT_EQ(a.transform().localScale().x * b.transform().localScale().x, -1.0f);
}

TEST_F(Doodads, ADoodadAttachesToTheBlockBelowOnItsFirstFrame) {
    Doodad& d = Make(80.0f, 16.0f);
    Frames(2);
    ASSERT_NE(d.attachedToBlock, nullptr);
    EXPECT_EQ(d.attachedToBlock, Map::GetBlock(5, 0));
}

TEST_F(Doodads, DamageInTheFirstMomentsIsIgnoredThenHealthWearsDown) {
    auto& d = Make<DoodadDestroyable>(80.0f, 16.0f);
    // Neither a blast nor a fall may interfere with the count of hits.
    d.willExplode = false;
    d.canFall = false;
    Frames(1);
    bool shown = false;
    const DamageObject one(1, DamageType::Bullet, 0, 0, 80, 24, nullptr);
    EXPECT_FALSE(d.DamageOptional(one, shown));
    EXPECT_TRUE(shown);  // a hit shows even when ignored
    EXPECT_EQ(d.health, 3);
    Seconds(0.4f);
    EXPECT_FALSE(d.Damage(one));
    EXPECT_TRUE(d.isDamaged);
    EXPECT_EQ(d.health, 2);
    EXPECT_FALSE(d.Damage(one));  // the delay after the first hurt
    EXPECT_EQ(d.health, 2);
    Seconds(0.4f);
    // The pause follows only the first hurt: these two hits land on the same frame and both count,
    // taking health from 2 to 0.
    EXPECT_FALSE(d.Damage(one));
    EXPECT_TRUE(d.Damage(one));
    EXPECT_TRUE(d.isDead);
    EXPECT_FALSE(d.Damage(one));
}

TEST_F(Doodads, LosingItsSupportItShakesFallsAndDiesOnAHardLanding) {
    Block& support = Put(engine_, 5, 1);
    auto& d = Make<DoodadDestroyable>(80.0f, 32.0f);  // on the block at row 1
    d.willExplode = false;
    Frames(2);
    ASSERT_FALSE(d.Falling());
    // The block's cell in the map is emptied by hand as well, so that a lookup at column 5, row 1
    // finds nothing under the doodad.
    support.DestroyBlockInternal(false);
    (*Map::State().blocks)(5, 1) = nullptr;
    float wobble = 0.0f;
    int shakeFrames = 0;
    // Ends on the frame the doodad first drops, so only the shaking before the fall is measured;
    // the limit of 60 frames stops the loop if it never falls.
    for (int i = 0; i < 60 && d.y == 32.0f; ++i) {
        Frames(1);
        if (d.shakeTime > 0.0f) ++shakeFrames;
        wobble = std::max(wobble, std::abs(d.transform().position().x - 80.0f));
    }
    // 0.3 s at 60 frames a second is 18, with one frame's leeway at either end.
    EXPECT_NEAR(shakeFrames, 18, 1);  // 0.3 s
    EXPECT_GT(wobble, 1.0f);
    EXPECT_LE(wobble, 1.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(d.y, 16.0f);  // on the ground row
    EXPECT_TRUE(d.isDead);        // 16 units down is faster than 40 units/s
}

TEST_F(Doodads, ToldToCollapseWhileItCanFallItFallsInstead) {
    auto& d = Make<DoodadDestroyable>(80.0f, 16.0f);
    Frames(1);
    // canFall keeps its default here, unlike in the tests that switch it off, and it turns the
    // collapse into a fall.
    d.Collapse();
    EXPECT_TRUE(d.falling);
    EXPECT_FALSE(d.isDead);
    EXPECT_FALSE(d.collapsed);
}

TEST_F(Doodads, FireBuildsUpUntilItKills) {
    auto& d = Make<DoodadDestroyable>(80.0f, 16.0f);
    d.flamable = true;
    d.willExplode = false;
    d.canFall = false;
    Seconds(0.5f);
    const DamageObject fire(4, DamageType::Fire, 0, 0, 80, 24, nullptr);
    d.Burn(fire);
    EXPECT_FLOAT_EQ(d.burnTime, 8.0f);
    // Already past the limit of 7, yet alive: the time built up takes effect at the next burn.
    EXPECT_FALSE(d.isDead);
    d.Burn(fire);  // 8 is past 3 x 3 - 2
    EXPECT_TRUE(d.isDead);
}

TEST_F(Doodads, AJoiningPeerRunsTheRecordedDeaths) {
    BlockNetwork::InstallJoinSyncHooks();
    Doodad& d = Make(80.0f, 16.0f);
    Frames(1);
    // No shot and no further frame is needed: the id alone brings the doodad to its dead and
    // collapsed state within this call.
    Registry::RecieveDeadDoodadsBatch({d.Nid()});
    EXPECT_TRUE(d.isDead);
    EXPECT_TRUE(d.collapsed);
}

TEST_F(Doodads, AFlagWavesWhateverItsPiecesAndShrugsOffHits) {
    // One piece is the edge case, a chain with no links, whose position must still come out
    // finite.
    for (int pieces : {1, 3}) {
        SCOPED_TRACE(pieces);
        Flag& flag = Make<Flag>(80.0f, 16.0f);
        auto& anchor = flag.gameObject().CreateChild("anchor");
        for (int i = 0; i < pieces; ++i)
            anchor.CreateChild("piece").transform().SetLocalPosition({0, -4.0f * i, 0});
        flag.anchor = &anchor;
        // A constant 1 over the whole curve.
        flag.turbulenceCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        Frames(3);
        ASSERT_EQ(flag.bits.size(), static_cast<std::size_t>(pieces));
        for (auto* bit : flag.bits) {
            const engine::Vector3 p = bit->localPosition();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
        // The pieces hang in a chain, each from the one above.
        if (pieces == 3) {
            // The pieces were made side by side under the anchor, so the flag itself has linked
            // them.
            EXPECT_EQ(flag.bits[2]->parent(), flag.bits[1]);
        }
        flag.isDamageable = true;
        // Marked damageable and hit for 50, far over the 7 that fells a plain doodad of health 3,
        // so it is the flag that refuses the damage.
        EXPECT_FALSE(Hit(flag, 50));
        EXPECT_FALSE(flag.isDead);
    }
}

}  // namespace

// Three peers of one process watch the host's soldier walk to the right; on
// one frame every peer sets off one blast just behind him, as a grenade or a
// barrel goes off on every peer. The blast kills him and throws his corpse.
// Every peer's copy walks the same steps on the same frames (his orders start
// on his owner's moments everywhere), so a hit landed on one frame on every
// peer starts every corpse's throw from one place. Run on each peer when its
// word came (the decider at once, the others when their reading of the
// decider's clock reached the word's stamp), the hit found each copy a few
// steps further on, and the corpses flew the same throw from different places
// and lay apart.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "choose_later.hpp"
#include "map/map.hpp"
#include "soldier_peers.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"
#include "units/unit_blasts.hpp"

namespace {

// A blast of a barrel's reach, killing reach, force and lift, with a light
// blast's damage: it kills the soldier and leaves his corpse whole.
constexpr int kDamage = 4;
constexpr float kRange = 48.0f, kKillRange = 32.0f, kForce = 200.0f, kLift = 300.0f;

struct WalkCase {
    const char* name;
    int heroOf;  // the player whose hero names the blast, -1 for the ground's
};

class WalkingCorpsePeers : public lan_test::SoldierPeers,
                           public ::testing::WithParamInterface<WalkCase> {
  protected:
    void SetUp() override {
        PlayWithTheSoldierAs(0);
        FindSoldiers();
    }
    struct Seen {
        bool dead = false, torn = false;
        int health = 0;
        float x = 0.0f, y = 0.0f;
    };
    Seen Of(std::size_t i) {
        return On(i, [&] {
            TestMarvadiAnim* u = soldier[i].get();
            if (u == nullptr || u->destroyed) return Seen{false, true};
            return Seen{u->actionState() == ActionState::Dead, false, u->health, u->x, u->y};
        });
    }
};

TEST_P(WalkingCorpsePeers, EveryPeersCorpseStartsItsThrowAndLiesWhereTheOthersDo) {
    const int heroOf = GetParam().heroOf;
    const int health = On(0, [&] { return soldier[0]->health; });
    On(0, [&] {
        lan_test::ChooseInNextFrame(*soldier[0], [](PolymorphicAI& brain, int column, int row) {
            brain.AddAction(EnemyActionType::Move, GridPoint(column + 12, row), QueueMode::Clear);
        });
        return 0;
    });
    // The orders start a tenth of a second on; half a second later he walks
    // at his speed.
    Step(40);
    const float before = Of(0).x;
    Step(1);
    const float walked = Of(0).x - before;
    ASSERT_GT(walked, 0.5f) << "he walks to the right";
    for (std::size_t i = 1; i < 3; ++i)
        ASSERT_FLOAT_EQ(Of(i).x, Of(0).x) << "peer " << 6 + i << " walks him in step";

    // Every peer blasts on this frame at one place, half a cell behind him
    // and half a cell below his feet on the host.
    const float bx = Of(0).x - 8.0f, by = Of(0).y - 8.0f;
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            engine::Behaviour* sender = nullptr;
            int playerNum = -1;
            if (heroOf >= 0) {
                sender = HeroOn(i, heroOf);
                playerNum = heroOf;
            } else {
                TestMarvadiAnim* u = soldier[i].get();
                sender = Map::GetBlock(u->collumn, u->row - 1);
            }
            EXPECT_NE(sender, nullptr) << "peer " << 6 + i;
            MapUnitBlasts::ExplodeUnits(sender, kDamage, DamageType::Explosion, kRange, kKillRange,
                                        bx, by, kForce, kLift, playerNum, false, false, false);
            return 0;
        });

    // Where and on which frame each peer's copy died (the place its throw
    // starts from), then where it lies a second and a half on.
    std::vector<int> diedOn(3, -1);
    std::vector<Seen> start(3);
    for (int f = 0; f < 90; ++f) {
        Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (const Seen s = Of(i); diedOn[i] < 0 && s.dead) {
                diedOn[i] = f;
                start[i] = s;
            }
    }
    Step(60);
    ASSERT_GE(diedOn[0], 0) << "the blast killed him on the host";
    for (std::size_t i = 0; i < 3; ++i) {
        const Seen c = Of(i);
        ASSERT_FALSE(c.torn) << "peer " << 6 + i << ": a blow that leaves him whole";
        EXPECT_TRUE(c.dead) << "peer " << 6 + i;
        EXPECT_EQ(c.health, health - kDamage) << "peer " << 6 + i << ": the blast's damage, once";
        EXPECT_EQ(diedOn[i], diedOn[0]) << "peer " << 6 + i << ": died on the host's frame";
        EXPECT_FLOAT_EQ(start[i].x, start[0].x) << "peer " << 6 + i << ": the throw's start";
        EXPECT_FLOAT_EQ(start[i].y, start[0].y) << "peer " << 6 + i << ": the throw's start";
        EXPECT_FLOAT_EQ(c.x, Of(0).x) << "peer " << 6 + i << ": where the corpse lies";
        EXPECT_FLOAT_EQ(c.y, Of(0).y) << "peer " << 6 + i << ": where the corpse lies";
    }
    EXPECT_GT(Of(0).x, start[0].x + 8.0f) << "the blast threw him forwards";
}

INSTANTIATE_TEST_SUITE_P(, WalkingCorpsePeers,
                         ::testing::Values(WalkCase{"TheHostsHero", 0},
                                           WalkCase{"TheJoinersHero", 1},
                                           WalkCase{"TheGround", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

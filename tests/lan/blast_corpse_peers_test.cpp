// Three peers of one process set off one blast beside a soldier the host owns,
// all on one frame, as a grenade or a barrel goes off on every peer. The blast
// kills him and throws his corpse. The peer that decides the hit (the owner of
// what blew up, or the soldier's owner for a blast of the level's own) hurts
// him and tells the others, and every peer's corpse flies that peer's throw:
// it takes the blast's damage once, leaves the ground once and lies where the
// decider's does. When the decider told of the death before the hit, each
// other peer killed its copy where the decider's corpse already stood after
// its throw, then ran the hit and threw it again from there: the corpse went
// up twice as far, flew longer and lay elsewhere, its health the blast's
// damage lower.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "choose_later.hpp"
#include "map/map.hpp"
#include "net/loopback_transport.hpp"
#include "soldier_peers.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"
#include "units/unit_blasts.hpp"

namespace {

// A blast of a barrel's reach, killing reach, force and lift, with a light
// blast's damage: it kills the soldier and leaves his corpse whole.
constexpr int kDamage = 4;
constexpr float kRange = 48.0f, kKillRange = 32.0f, kForce = 200.0f, kLift = 300.0f;

// Who set the blast off: a player's hero (its owner decides the hit), or the
// ground under the soldier (the level's: the soldier's owner decides it).
struct BlastCase {
    const char* name;
    int heroOf;  // the player whose hero names the blast, -1 for the ground's
};

const BlastCase kBlasts[] = {{"TheHostsHero", 0}, {"TheJoinersHero", 1}, {"TheGround", -1}};
std::string BlastName(const ::testing::TestParamInfo<BlastCase>& info) {
    return info.param.name;
}

class BlastCorpse : public lan_test::SoldierPeers {
  protected:
    void SetUp() override {
        PlayWithTheSoldierAs(0);
        FindSoldiers();
    }
    // Every peer sets the blast off on this frame, named by the hero of player
    // `heroOf` (the ground under the soldier for -1), half a cell behind him
    // and half a cell below his feet, so that it throws him forwards and up.
    // Answers each peer's count of the units its blast killed.
    std::vector<int> EveryPeerBlasts(int heroOf) {
        std::vector<int> killed;
        for (std::size_t i = 0; i < 3; ++i)
            killed.push_back(On(i, [&] {
                TestMarvadiAnim* u = soldier[i].get();
                engine::Behaviour* sender = nullptr;
                int playerNum = -1;
                if (heroOf >= 0) {
                    sender = HeroOn(i, heroOf);
                    playerNum = heroOf;
                } else {
                    sender = Map::GetBlock(u->collumn, u->row - 1);
                }
                EXPECT_NE(sender, nullptr) << "peer " << 6 + i;
                return MapUnitBlasts::ExplodeUnits(sender, kDamage, DamageType::Explosion, kRange,
                                                   kKillRange, u->x - 8.0f, u->y - 8.0f, kForce,
                                                   kLift, playerNum, false, false, false);
            }));
        return killed;
    }
    // The soldier on peer i; `torn` when he is gone there (blown to pieces).
    struct Corpse {
        int health = 0;
        float x = 0.0f, y = 0.0f;
        bool dead = false, torn = true;
    };
    Corpse Of(std::size_t i) {
        return On(i, [&] {
            TestMarvadiAnim* u = soldier[i].get();
            if (u == nullptr || u->destroyed) return Corpse{};
            return Corpse{u->health, u->x, u->y, u->actionState() == ActionState::Dead, false};
        });
    }
    // Sets the blast off on every peer and checks, a second and a half later
    // (the calls have run everywhere, the corpse has flown and come down), that
    // every peer's corpse took the blast's damage once, rose as high as the
    // decider's (peer `decider`) and lies where it does.
    // `eachFrame` is run after each of the first frames.
    void BlastAndCompareWith(int heroOf, std::size_t decider,
                             const std::function<void(int)>& eachFrame = {}) {
        // The heroes stand at the far left, out of the blast's reach.
        const int health = On(0, [&] { return soldier[0]->health; });
        ASSERT_GT(health, 0);
        const float ground = On(0, [&] { return soldier[0]->y; });
        const float start = On(0, [&] { return soldier[0]->x; });
        for (std::size_t i = 1; i < 3; ++i) ASSERT_EQ(Of(i).y, ground) << "peer " << 6 + i;

        EveryPeerBlasts(heroOf);
        std::vector<float> highest(3, ground);
        for (int f = 0; f < 90; ++f) {
            Step(1);
            if (eachFrame) eachFrame(f);
            for (std::size_t i = 0; i < 3; ++i)
                if (const Corpse c = Of(i); !c.torn) highest[i] = std::max(highest[i], c.y);
        }
        Step(60);
        const Corpse d = Of(decider);
        ASSERT_TRUE(!d.torn && d.dead) << "the blast kills him and leaves him whole";
        for (std::size_t i = 0; i < 3; ++i) {
            const Corpse c = Of(i);
            ASSERT_FALSE(c.torn) << "peer " << 6 + i << ": a blow that leaves him whole";
            EXPECT_TRUE(c.dead) << "peer " << 6 + i;
            EXPECT_EQ(c.health, health - kDamage)
                << "peer " << 6 + i << ": the blast's damage, once";
            EXPECT_EQ(c.y, ground) << "peer " << 6 + i << ": the corpse lies on the ground again";
            EXPECT_FLOAT_EQ(c.x, d.x) << "peer " << 6 + i;
            EXPECT_FLOAT_EQ(highest[i], highest[decider]) << "peer " << 6 + i << ": one throw";
        }
        EXPECT_GT(d.x, start + 8.0f) << "the blast threw him forwards";
        EXPECT_GT(highest[decider], ground + 5.0f) << "the blast threw him up";
    }
};

class BlastCorpsePeers : public BlastCorpse, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastCorpsePeers, EveryPeersCorpseFliesTheDecidersThrowAndLiesWhereItsDoes) {
    BlastAndCompareWith(GetParam().heroOf, GetParam().heroOf == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(, BlastCorpsePeers, ::testing::ValuesIn(kBlasts), BlastName);

// The host's soldier walks to the right when the blast goes off. Every peer's
// copy walks the same steps on the same frames (his orders start on his
// owner's moments everywhere), so a hit landed on one frame on every peer
// starts every corpse's throw from one place. Run on each peer when its word
// came (the decider at once, the others when their reading of the decider's
// clock reached the word's stamp), the hit found each copy a few steps further
// on, and the corpses flew the same throw from different places and lay apart.
class WalkingCorpsePeers : public BlastCorpse, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(WalkingCorpsePeers, EveryPeersCorpseStartsItsThrowAndLiesWhereTheOthersDo) {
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
    ASSERT_GT(Of(0).x - before, 0.5f) << "he walks to the right";
    for (std::size_t i = 1; i < 3; ++i)
        ASSERT_FLOAT_EQ(Of(i).x, Of(0).x) << "peer " << 6 + i << " walks him in step";

    const std::vector<int> killed = EveryPeerBlasts(GetParam().heroOf);
    // The decider's blast counts the kill, though its hit lands a moment on.
    EXPECT_EQ(killed[GetParam().heroOf == 1 ? 1 : 0], 1) << "the decider's count of kills";
    // On which frame and where each peer's copy died (where its throw
    // starts), then where it lies a second and a half on.
    std::vector<int> diedOn(3, -1);
    std::vector<Corpse> start(3);
    for (int f = 0; f < 90; ++f) {
        Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (const Corpse c = Of(i); diedOn[i] < 0 && c.dead) {
                diedOn[i] = f;
                start[i] = c;
            }
    }
    Step(60);
    ASSERT_GE(diedOn[0], 0) << "the blast killed him on the host";
    const Corpse host = Of(0);
    for (std::size_t i = 0; i < 3; ++i) {
        const Corpse c = Of(i);
        ASSERT_FALSE(c.torn) << "peer " << 6 + i << ": a blow that leaves him whole";
        EXPECT_TRUE(c.dead) << "peer " << 6 + i;
        EXPECT_EQ(c.health, health - kDamage) << "peer " << 6 + i << ": the blast's damage, once";
        EXPECT_EQ(diedOn[i], diedOn[0]) << "peer " << 6 + i << ": died on the host's frame";
        EXPECT_FLOAT_EQ(start[i].x, start[0].x) << "peer " << 6 + i << ": the throw's start";
        EXPECT_FLOAT_EQ(start[i].y, start[0].y) << "peer " << 6 + i << ": the throw's start";
        EXPECT_FLOAT_EQ(c.x, host.x) << "peer " << 6 + i << ": where the corpse lies";
        EXPECT_FLOAT_EQ(c.y, host.y) << "peer " << 6 + i << ": where the corpse lies";
    }
    EXPECT_GT(host.x, start[0].x + 8.0f) << "the blast threw him forwards";
}

INSTANTIATE_TEST_SUITE_P(, WalkingCorpsePeers, ::testing::ValuesIn(kBlasts), BlastName);

// The joiner's hero sets the blast off, so the joiner decides the hit; its
// batches to the second joiner are held on the road for half a second.
// The host, the soldier's owner, runs the joiner's hit meanwhile and tells
// nobody of the death it deals: the second joiner's copy waits for the
// joiner's word and dies of the hit. Told by the host, it died where the
// host's corpse lay after its throw and was thrown again when the hit came.
TEST_F(BlastCorpse, OnlyTheDecidersWordKillsACopyWhoseHitComesLate) {
    bool holding = true;
    std::vector<LoopbackNetwork::Packet> held;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (!holding || p.from != 7 || p.to != 8 || p.bytes.empty()) return;
        held.push_back(p);
        p.bytes.clear();
    };
    bool diedBeforeTheWord = false, hostRanTheHit = false;
    BlastAndCompareWith(1, 1, [&](int frame) {
        if (holding && frame < 30) {
            diedBeforeTheWord = diedBeforeTheWord || Of(2).dead;
            hostRanTheHit = Of(0).dead;
            return;
        }
        if (!holding) return;
        holding = false;
        ASSERT_FALSE(held.empty());
        for (LoopbackNetwork::Packet& p : held)
            peers.net.Layer(7)->SendData(PID(std::uint8_t{8}), std::move(p.bytes), p.reliable);
    });
    EXPECT_TRUE(hostRanTheHit) << "the host ran the joiner's hit while the road held it";
    EXPECT_FALSE(diedBeforeTheWord) << "the second joiner's copy waited for the joiner's word";
}

}  // namespace

// Three peers of one process play a level with one soldier the host owns, who
// stands idle. A sound near him (a hero's shot) reaches each peer at its own
// moment: the first joiner hears it first, the other joiner a few frames later
// and the host last, as a shot fired by the joiner's hero does. What the
// soldier makes of it is his owner's to decide: only the host's brain hears,
// and its choice (a pause, a question mark, a turn to the sound) starts a
// tenth of a second after the host heard, on one frame on every peer. When
// every copy's brain heard for itself, each cleared its orders and turned on
// its own frame.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ai/polymorphic_ai.hpp"
#include "heroes/hero_templates.hpp"
#include "soldier_peers.hpp"

namespace {

class HeardSoundPeers : public lan_test::SoldierPeers {
  protected:
    void SetUp() override { PlayBesideTheSoldier(); }

    // What peer i's copy of the soldier shows and does now.
    struct Look {
        int facing = 0;
        MentalState mind = MentalState::Idle;
        int head = -1;  // the type of the order under way (none: -1)
        std::size_t orders = 0;
    };
    Look LookOn(std::size_t i) {
        return On(i, [&] {
            TestMarvadiAnim* u = soldier[i].get();
            PolymorphicAI& brain = *u->enemyAI;
            const ActionObject* a = brain.CurrentAction();
            return Look{u->FacingSign() < 0.0f ? -1 : 1, brain.GetThinkState(),
                        a ? static_cast<int>(a->type) : -1, brain.actionQueue.size()};
        });
    }
    static std::string Text(const Look& l) {
        return "facing " + std::to_string(l.facing) + " mind " +
               std::to_string(static_cast<int>(l.mind)) + " head " + std::to_string(l.head) +
               " orders " + std::to_string(l.orders);
    }
    // Peer i's copy of the soldier hears a sound `dx` from him.
    void HearsOn(std::size_t i, float dx) {
        On(i, [&] {
            TestMarvadiAnim* u = soldier[i].get();
            u->HearSound(u->x + dx, u->y + 8.0f);
            return 0;
        });
    }
};

TEST_F(HeardSoundPeers, AnIdleSoldierHearingASoundBehindHimTurnsOnTheSameFrameOnEveryPeer) {
    Step(30);
    const Look before = LookOn(0);
    ASSERT_EQ(before.mind, MentalState::Idle);
    ASSERT_EQ(before.orders, 0u) << "he stands with nothing to do";
    for (std::size_t i = 1; i < 3; ++i) ASSERT_EQ(Text(LookOn(i)), Text(before)) << "peer " << i;

    // Four cells behind him: he turns to face it.
    const float dx = -64.0f * static_cast<float>(before.facing);
    // The first joiner hears, three frames later the second, seven frames
    // later the host.
    const std::array<int, 3> heardOnFrame = {7, 0, 3};
    int turnedOn[3] = {-1, -1, -1};
    int firstOrdersOn = -1;
    constexpr int kFrames = 150;
    for (int f = 0; f < kFrames; ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (heardOnFrame[i] == f) HearsOn(i, dx);
        Step(1);
        Look look[3] = {LookOn(0), LookOn(1), LookOn(2)};
        for (std::size_t i = 0; i < 3; ++i)
            if (turnedOn[i] < 0 && look[i].facing != before.facing) turnedOn[i] = f;
        if (firstOrdersOn < 0 && look[0].orders > 0) firstOrdersOn = f;
        for (std::size_t i = 1; i < 3; ++i)
            ASSERT_EQ(Text(look[i]), Text(look[0])) << "frame " << f << " peer " << i;
    }
    // He did hear it, on the host's moment and the delay after.
    ASSERT_GE(turnedOn[0], 0) << "the soldier turned to the sound";
    EXPECT_EQ(turnedOn[1], turnedOn[0]);
    EXPECT_EQ(turnedOn[2], turnedOn[0]);
    // A tenth of a second is six frames at sixty a second: his orders start
    // no sooner than that after the host heard (it heard before its frame 7).
    EXPECT_GE(firstOrdersOn, heardOnFrame[0] + 5);
    EXPECT_LE(firstOrdersOn, heardOnFrame[0] + 7);
    EXPECT_EQ(LookOn(0).mind, MentalState::Suspicious);
}

// The same with the soldier hiding (in grass): he turns to the sound where
// he crouches. His owner's brain hears and the turn starts with its choice,
// on one frame on every peer; when each copy turned as it heard, the three
// faced apart for seven frames.
TEST_F(HeardSoundPeers, AHiddenSoldierTurnsToASoundOnTheSameFrameOnEveryPeer) {
    Step(30);
    for (std::size_t i = 0; i < 3; ++i)
        On(i, [&] {
            soldier[i]->enemyAI->SetMentalState(MentalState::Hiding);
            return 0;
        });
    Step(2);
    const Look before = LookOn(0);
    ASSERT_EQ(before.mind, MentalState::Hiding);
    const float dx = -64.0f * static_cast<float>(before.facing);
    const std::array<int, 3> heardOnFrame = {7, 0, 3};
    int turnedOn[3] = {-1, -1, -1};
    for (int f = 0; f < 150; ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (heardOnFrame[i] == f) HearsOn(i, dx);
        Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            if (turnedOn[i] < 0 && LookOn(i).facing != before.facing) turnedOn[i] = f;
    }
    ASSERT_GE(turnedOn[0], 0) << "the soldier turned to the sound";
    EXPECT_EQ(turnedOn[1], turnedOn[0]);
    EXPECT_EQ(turnedOn[2], turnedOn[0]);
    // A tenth of a second (six frames) after the host heard, before its frame 7.
    EXPECT_GE(turnedOn[0], heardOnFrame[0] + 5);
    EXPECT_LE(turnedOn[0], heardOnFrame[0] + 7);
    EXPECT_EQ(LookOn(0).mind, MentalState::Hiding);
}

}  // namespace

// Who may send a soldier's calls, on three peers over the loopback network. The
// host owns the level's soldiers, their brains and its alarm: what the host
// sends reaches every peer, and the same call from a joiner changes nothing on
// the others.

#include <gtest/gtest.h>

#include <vector>

#include "ai/alarm_system.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "hud/reaction_bubble.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/flame_wall_explosion.hpp"

namespace {

// A brain's sign as the reaction bubble the template made it.
const ReactionBubble& Bubble(const engine::Ref<engine::Behaviour>& sign) {
    return static_cast<const ReactionBubble&>(*sign);
}
using namespace enemy_test;

constexpr std::size_t kHostPeer = 0, kJoiner = 1;

class SoldierCalls : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<engine::Ref<MookTrooper>> soldiers;
    std::vector<MookTrooperAI*> brains;

    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 10);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("soldier");
                auto& s = go.AddComponent<MookTrooper>();
                s.health = s.maxHealth = 3;
                s.SetXY(160.0f, kFloor);
                s.SetPosition();
                go.AddComponent<PathAgent>();
                brains.push_back(&go.AddComponent<MookTrooperAI>());
                enemy_templates::AddBubbles(go, *brains.back(), 26.0f);
                RegisterDeterministic(go);
                soldiers.push_back(engine::Ref<MookTrooper>(&s));
                return 0;
            });
        peers.Step(2);
    }
    // Sends `send` from peer `from` to the others, and waits the frames in
    // which it could run everywhere (calls not sent at once wait for the
    // sender's clock).
    template <class F>
    void From(std::size_t from, F&& send, int frames = 4) {
        peers.On(from, [&] {
            send(from);
            return 0;
        });
        peers.Step(frames);
    }
    // The peers other than `from`, where a call it sent would land.
    std::vector<std::size_t> Others(std::size_t from) const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            if (i != from) out.push_back(i);
        return out;
    }
};

// A launch flings the soldier off his feet: the owner's lands, a joiner's does
// not.
TEST_F(SoldierCalls, OnlyTheOwnerLaunchesASoldier) {
    auto launch = [&](std::size_t from) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*soldiers[from], "Launch"), true, 250.0f,
                        300.0f);
    };
    From(kJoiner, launch);
    for (std::size_t i : Others(kJoiner)) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FALSE(soldiers[i]->tumbling);
        EXPECT_LT(soldiers[i]->yI, 100.0f);
    }
    From(kHostPeer, launch);
    for (std::size_t i : Others(kHostPeer)) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(soldiers[i]->tumbling);
    }
}

// The set-up of a soldier leaving a vehicle is the owner's word: a joiner's
// moves nobody elsewhere; the host's makes him leap clear on every peer, with
// 1.6 times his jump, a fall that kills only past 430 and, not being alerted,
// a wait of 1 to 1.1 s before his brain acts.
TEST_F(SoldierCalls, OnlyTheOwnerSetsASoldierLeavingAVehicle) {
    auto leave = [&](std::size_t from) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*soldiers[from], "SetSpawnStateJumping"),
                        true, 250.0f, 300.0f, true, false, false, false, false, false);
    };
    std::vector<float> jump;
    for (auto& s : soldiers) jump.push_back(s->jumpForce());
    From(kJoiner, leave);
    for (std::size_t i : Others(kJoiner)) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FLOAT_EQ(soldiers[i]->fallDeathThreshold, -350.0f);
        EXPECT_FLOAT_EQ(soldiers[i]->jumpForce(), jump[i]);
        EXPECT_LT(soldiers[i]->xI, 100.0f);
    }
    From(kHostPeer, leave);
    for (std::size_t i : Others(kHostPeer)) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_FLOAT_EQ(soldiers[i]->fallDeathThreshold, -430.0f);
        EXPECT_FLOAT_EQ(soldiers[i]->jumpForce(), 1.6f * jump[i]);
        EXPECT_GT(soldiers[i]->xI, 100.0f);
        const ActionObject* wait = brains[i]->CurrentAction();
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->type, EnemyActionType::Wait);
        EXPECT_GE(wait->duration, 1.0f);
        EXPECT_LE(wait->duration, 1.1f);
    }
}

// A corpse blowing up is rolled and sent by the owner alone.
TEST_F(SoldierCalls, OnlyTheOwnerBlowsUpASoldiersCorpse) {
    auto explode = [&](std::size_t from) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*soldiers[from], "ExplodeCorpse"), true);
    };
    From(kJoiner, explode);
    for (std::size_t i : Others(kJoiner)) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(soldiers[i]);
        EXPECT_EQ(soldiers[i]->health, 3);
    }
    From(kHostPeer, explode);
    for (std::size_t i : Others(kHostPeer)) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_TRUE(!soldiers[i] || soldiers[i]->health < 1);
    }
}

TEST_F(SoldierCalls, OnlyTheOwnerSetsTheBrainsMentalState) {
    auto panic = [&](std::size_t from) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*brains[from], "SetMentalState"), true,
                        MentalState::Panicking);
    };
    From(kJoiner, panic);
    for (std::size_t i : Others(kJoiner)) EXPECT_NE(brains[i]->mentalState, MentalState::Panicking);
    From(kHostPeer, panic);
    for (std::size_t i : Others(kHostPeer))
        EXPECT_EQ(brains[i]->mentalState, MentalState::Panicking) << "peer " << i;
}

// The "!" and "?" over a soldier rise on every peer when his owner's brain
// raises them; a joiner's call raises nothing elsewhere.
TEST_F(SoldierCalls, OnlyTheOwnerRaisesASoldiersBubblesOnTheOtherPeers) {
    const struct {
        const char* call;
        engine::Ref<engine::Behaviour> PolymorphicAI::*bubble;
        void (PolymorphicAI::*raise)();
    } cases[] = {{"RestartExclamationBubbleRPC", &PolymorphicAI::exclamationMark,
                  &PolymorphicAI::RestartExclamationBubble_Networked},
                 {"RestartQuestionBubbleRPC", &PolymorphicAI::questionMark,
                  &PolymorphicAI::RestartQuestionBubble_Networked}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.call);
        auto shown = [&](std::size_t i) {
            return peers.On(i, [&] { return !Bubble(brains[i]->*k.bubble).IsHidden(); });
        };
        From(kJoiner, [&](std::size_t from) {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*brains[from], k.call), true);
        });
        for (std::size_t i : Others(kJoiner)) EXPECT_FALSE(shown(i)) << "peer " << i;
        From(kHostPeer, [&](std::size_t host) { (brains[host]->*k.raise)(); });
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            EXPECT_TRUE(shown(i)) << "peer " << i;
    }
}

// The alarm is switched on and off for everyone by its owner only (its own
// switch also keeps its packed state, which reaches the others, in step).
TEST_F(SoldierCalls, OnlyTheOwnerSwitchesTheAlarm) {
    std::vector<AlarmSystem*> alarms = peers.OnEach<AlarmSystem>("alarm");
    peers.Step(2);
    auto hostile = [&](const char* name) {
        return [&, name](std::size_t from) {
            Networking::RPC(PID::TargetOthers(), RpcSignature(*alarms[from], name), true,
                            static_cast<engine::Object*>(nullptr));
        };
    };
    auto expect = [&](std::size_t from, bool on) {
        for (std::size_t i : Others(from)) EXPECT_EQ(alarms[i]->alarmOn, on) << "peer " << i;
    };
    auto off = [&](std::size_t host) { alarms[host]->SetAlarmOff(nullptr); };
    auto on = [&](std::size_t host) { alarms[host]->SetAlarmOn(nullptr); };
    From(kJoiner, hostile("SetAlarmOffRPC"));
    expect(kJoiner, true);
    From(kHostPeer, off, 30);
    expect(kHostPeer, false);
    From(kJoiner, hostile("SetAlarmOnRPC"));
    expect(kJoiner, false);
    From(kHostPeer, on, 30);
    expect(kHostPeer, true);
}

// The host's suicide soldier blows up beside a joiner's hero. A hero's health
// is his owner's: the host decides the blast's hits and sends them, naming the
// soldier as their sender, and they must reach the joiner before the blast
// there tears the soldier apart, or the joiner refuses hits from a sender no
// longer there and his hero is never hurt.
TEST_F(SoldierCalls, TheHostsSuicideBlastHurtsAJoinersHero) {
    std::vector<engine::Ref<MookSuicide>> bombers;
    std::vector<Wystrel*> heroes;
    for (std::size_t i = 0; i < peers.engines.size(); ++i)
        peers.On(i, [&] {
            auto& sg = engine::GameObject::Create("suicide");
            auto& s = sg.AddComponent<MookSuicide>();
            s.health = s.maxHealth = 1;
            s.SetXY(16.0f * 20, kFloor);
            s.SetPosition();
            RegisterDeterministic(sg);
            bombers.push_back(engine::Ref<MookSuicide>(&s));
            heroes.push_back(&PeerHero(PID(std::uint8_t{7}), 16.0f * 20 + 20.0f));  // the joiner's
            return 0;
        });
    peers.Step(2);
    HurtableOnEveryPeer(peers, heroes);
    auto blast = [&](std::size_t host) { bombers[host]->Explode(); };
    From(kHostPeer, blast, 30);
    for (std::size_t i : Others(kHostPeer)) EXPECT_FALSE(bombers[i]) << "blown up on peer " << i;
    // The blast's nine: the hero stood still and was unhurt before.
    EXPECT_EQ(heroes[kJoiner]->health, 91) << "the joiner's hero took the host's blast";
}

// Each press of the demon big guy's trigger is one flame wall on every peer:
// his owner presses it and tells the others; a joiner's call rolls nothing.
TEST_F(SoldierCalls, OnlyTheOwnersPressRollsTheDemonsFlameWallOnEveryPeer) {
    const std::vector<MookHellBigGuy*> demons = DemonOnEach(peers);
    auto walls = [&](std::size_t i) {
        return peers.On(i, [&] {
            return static_cast<int>(
                engine::Engine::Current().FindObjectsOfType<FlameWallExplosion>().size());
        });
    };
    From(kJoiner, [&](std::size_t from) {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*demons[from], "StartFiringRPC"), true,
                        double{Connect::Timef()});
    });
    for (std::size_t i : Others(kJoiner)) EXPECT_EQ(walls(i), 0) << "peer " << i;
    // The wall rolls the decision delay after the press.
    const auto press = [&](std::size_t host) { demons[host]->StartFiring(); };
    From(kHostPeer, press, 10);
    for (std::size_t i = 0; i < peers.engines.size(); ++i) {
        EXPECT_EQ(walls(i), 1) << "peer " << i;
        EXPECT_GT(demons[i]->fireDelay, 1.5f) << "peer " << i;
    }
}

}  // namespace

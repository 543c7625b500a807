// What a soldier on the older brain shows when he notices: the "!" over his
// head when he greets a hero and the "?" when his puzzlement runs out, on every
// peer from the owner's word alone (a copy counting its own puzzlement down
// keeps quiet, and another peer's word is refused). The statistics hear once
// per soldier that he heard something, saw a hero and tried to shoot.

#include <gtest/gtest.h>

#include <vector>

#include "ai/enemy_ai.hpp"
#include "ai/mortar_ai.hpp"
#include "enemies/field/mook_mortar.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemy_fixture.hpp"
#include "hud/reaction_bubble.hpp"
#include "net/networking.hpp"
#include "rules/statistics_controller.hpp"

namespace {
using namespace enemy_test;

// The brain's two bubbles, as a template gives them.
void GiveBubbles(engine::GameObject& go, EnemyAI& brain) {
    brain.exclamationMark = &go.CreateChild("!").AddComponent<ReactionBubble>();
    brain.questionMark = &go.CreateChild("?").AddComponent<ReactionBubble>();
}

bool Showing(const engine::Ref<engine::Behaviour>& bubble) {
    auto* b = dynamic_cast<ReactionBubble*>(bubble.get());
    return b != nullptr && !b->IsHidden();
}

class OlderBrainPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<MortarAI*> brains;
    void SetUp() override {
        FightPeers(peers, {6, 7, 8}, 40, 8);
        for (std::size_t i = 0; i < 3; ++i)
            brains.push_back(peers.On(i, [&] {
                auto& go = engine::GameObject::Create("mortar");
                auto& m = go.AddComponent<MookMortar>();
                m.health = m.maxHealth = 3;
                m.SetXY(16.0f * 20, kFloor);
                m.SetPosition();
                go.AddComponent<PathAgent>();
                auto& b = go.AddComponent<MortarAI>();
                GiveBubbles(go, b);
                RegisterDeterministic(go);
                return &b;
            }));
        peers.Step(3);
    }
    // Which peers show the bubble `which` picks.
    std::vector<bool> ShowingOn(engine::Ref<engine::Behaviour> EnemyAI::*which) {
        std::vector<bool> out;
        for (std::size_t i = 0; i < 3; ++i)
            out.push_back(peers.On(i, [&] { return Showing(brains[i]->*which); }));
        return out;
    }
    void OnHost(const std::function<void(MortarAI&)>& f) {
        peers.On(0, [&] {
            f(*brains[0]);
            return 0;
        });
    }
};

TEST_F(OlderBrainPeers, TheOwnersGreetingAndPuzzlementShowOnEveryPeer) {
    const std::vector<bool> none{false, false, false}, all{true, true, true};
    EXPECT_EQ(ShowingOn(&EnemyAI::exclamationMark), none) << "no bubble before he notices";

    // The host, who thinks for him, is told a hero is near: he greets.
    OnHost([](MortarAI& b) { b.FullyAlert(16.0f * 26, kFloor, 0); });
    peers.Step(4);
    EXPECT_EQ(ShowingOn(&EnemyAI::exclamationMark), all);
    EXPECT_EQ(ShowingOn(&EnemyAI::questionMark), none);

    // A copy that counts puzzlement down by itself keeps quiet.
    peers.On(1, [&] {
        brains[1]->confusionCounter = 0.02f;
        return 0;
    });
    peers.Step(6);
    EXPECT_EQ(ShowingOn(&EnemyAI::questionMark), none) << "only the owner's puzzlement shows";

    // The host's soldier, unaware again, hears a noise: his "?" comes on every
    // peer when the puzzlement runs out (0.1 to 0.3 s for an instant alert).
    OnHost([](MortarAI& b) {
        b.ForgetPlayer();
        b.alertTime = -10.0f;
        b.Alert(16.0f * 26, kFloor, true);
    });
    peers.Step(40);
    EXPECT_EQ(ShowingOn(&EnemyAI::questionMark), all);
}

TEST_F(OlderBrainPeers, AnotherPeersWordRaisesNoBubble) {
    // The joiner sends both restarts as if it thought for the soldier.
    peers.On(1, [&] {
        for (const char* call : {"RestartExclamationBubbleRPC", "RestartQuestionBubbleRPC"})
            Networking::RPC(PID::TargetOthers(), RpcSignature(*brains[1], call), true);
        return 0;
    });
    peers.Step(6);
    const std::vector<bool> none{false, false, false};
    EXPECT_EQ(ShowingOn(&EnemyAI::exclamationMark), none);
    EXPECT_EQ(ShowingOn(&EnemyAI::questionMark), none);
}

// A dead soldier shows no question, neither from his own peer nor from the
// owner's word.
TEST_F(OlderBrainPeers, ADeadSoldierShowsNoQuestion) {
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            brains[i]->unit->health = 0;
            return 0;
        });
    OnHost([](MortarAI& b) { b.RestartQuestionBubble_Networked(); });
    peers.Step(4);
    EXPECT_EQ(ShowingOn(&EnemyAI::questionMark), (std::vector<bool>{false, false, false}));
}

class OlderBrainStatistics : public EnemyTest {};

// Each notice is told to the statistics once however often it happens; the
// mortar's own combat cycle tells nothing of the heroes he sees, the plain
// older brain's does.
TEST_F(OlderBrainStatistics, EachNoticeIsCountedOncePerSoldier) {
    StatisticsController::Stats();
    auto count = [] {
        const LevelStats& s = StatisticsController::Stats();
        return std::vector<int>{s.mooksHeardSound, s.mooksHalfAlerted, s.mooksFullyAlerted};
    };
    struct Case {
        bool mortar;
        std::vector<int> expected;  // heard, seen, tried to shoot
    } cases[] = {{false, {1, 1, 1}}, {true, {1, 0, 1}}};
    for (const Case& c : cases) {
        const std::vector<int> before = count();
        EnemyAI* brain = c.mortar
                             ? static_cast<EnemyAI*>(Place<MookMortar, MortarAI>(20, 1, 3).second)
                             : Place<MookTrooper, EnemyAI>(20, 1, 3).second;
        engine_.Step();
        for (int twice = 0; twice < 2; ++twice) {
            brain->alertTime = -100.0f;
            brain->isAlerted = false;
            brain->Alert(16.0f * 24, kFloor);  // heard
            brain->DoSuspiciousThink();
            brain->isAwareOfPlayer = true;
            brain->thinkCount = 4;
            brain->alertTime = static_cast<float>(engine::Time::time());
            brain->DoAlertedThink();  // saw a hero; a count of 4 shoots
            brain->SetThinkState(EnemyActionState::Shooting);
            engine_.Step();
        }
        std::vector<int> added = count();
        for (std::size_t k = 0; k < 3; ++k) added[k] -= before[k];
        EXPECT_EQ(added, c.expected) << (c.mortar ? "mortar" : "plain older brain");
        engine_.Destroy(brain->gameObject());
        engine_.Step();
    }
}

}  // namespace

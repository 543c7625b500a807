// A trigger fires once on each peer, and only on the host's word: a firing call
// that reaches a peer whose copy has fired already is ignored, however often the
// host sends it, until the trigger is re-armed; a client whose condition holds
// sends no firing of its own, and one that sends a firing anyway is refused.

#include <gtest/gtest.h>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "net/vantor_stream.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

class TriggerFiring : public players_test::PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, peerCount);
        for (std::size_t i = 0; i < peers.engines.size(); ++i) {
            auto info = std::make_shared<TriggerInfo>();
            info->name = "door";
            info->type = TriggerType::Time;  // its own condition never holds
            info->onlyTriggerOnce = true;
            auto count = std::make_shared<VariableActionInfo>();
            count->variableName = "opened";
            count->manipulation = VariableActionInfo::VariableManipulation::Increment;
            count->alterByValue = 1;
            info->actions->push_back(count);
            built.push_back(On(i, [&] { return TriggerManager::RegisterEntityTrigger(info); }));
        }
        for (const auto& t : built) ASSERT_EQ(t->id, built[0]->id);
    }
    // The host sends the trigger's firing, `times` times in one frame.
    void HostFires(int times) {
        On(0, [&] {
            for (int k = 0; k < times; ++k)
                TriggerManager::Instance()->ExecuteTrigger_Networked(*built[0]);
            return 0;
        });
    }
    std::size_t Fired(std::size_t i) {
        return On(i, [] { return TriggerManager::History().size(); });
    }
    float Opened(std::size_t i) {
        return On(i, [] { return TriggerManager::GetVariableValue("opened"); });
    }
    int peerCount = 2;
    std::vector<std::shared_ptr<Trigger>> built;
};

// Peers 6 (the host), 7 and 8.
class TriggerFiringAmongThree : public TriggerFiring {
  protected:
    void SetUp() override {
        peerCount = 3;
        TriggerFiring::SetUp();
    }
};

TEST_F(TriggerFiring, RepeatedFiringsReachingAPeerAreIgnoredUntilTheTriggerIsReArmed) {
    HostFires(3);
    peers.Step(6);
    // Later deliveries, after the first one's actions have run.
    HostFires(2);
    peers.Step(6);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(On(i, [&] { return built[i]->hasBeenTriggered; }));
        EXPECT_EQ(Fired(i), 1u);
        EXPECT_FLOAT_EQ(Opened(i), 1.0f) << "its action ran once";
    }
    // Re-armed on both, the next firing counts once more.
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            TriggerManager::ActivateTrigger("door");
            return 0;
        });
    HostFires(2);
    peers.Step(6);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Fired(i), 2u);
        EXPECT_FLOAT_EQ(Opened(i), 2.0f);
    }
}

// A condition that holds on the client alone fires nowhere, and the client
// sends nothing for the host to refuse; held on the host, it fires everywhere.
TEST_F(TriggerFiring, AClientWhoseConditionHoldsSendsNoFiring) {
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            auto gate = std::make_shared<TriggerInfo>();
            gate->name = "gate";
            gate->type = TriggerType::Variable;
            gate->variableName = "seen";
            gate->evaluateAgainstValue = 1;
            return TriggerManager::RegisterEntityTrigger(gate);
        });
    std::size_t firingsFromClient = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from != 7) return;
        engine::Engine::Scope scope(*peers.net.EngineOf(p.to));
        VantorStream s(p.bytes);
        while (!s.Finished()) {
            WireValue v = s.DeserializeNext();
            if (auto* call = std::any_cast<StaticRPCObject>(&v);
                call && call->methodName == "ExecuteTrigger_Local")
                ++firingsFromClient;
        }
    };
    auto hostLog = On(0, [] { return std::make_unique<engine::ConsoleCapture>(); });
    On(1, [] {
        TriggerManager::SetVariable("seen", 1);
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(firingsFromClient, 0u);
    EXPECT_FALSE(hostLog->Contains("Refused TriggerManager.ExecuteTrigger_Local"));
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Fired(i), 0u) << "peer " << i;
    On(0, [] {
        TriggerManager::SetVariable("seen", 1);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Fired(i), 1u) << "peer " << i;
    EXPECT_EQ(firingsFromClient, 0u);
}

// A hostile client sends the firing call itself, as the host would: the host and
// the other client refuse it and their copies stay unfired; the host's own
// firing afterwards still fires the trigger on all three.
TEST_F(TriggerFiringAmongThree, AFiringSentByAClientIsRefusedByTheOthers) {
    auto hostLog = On(0, [] { return std::make_unique<engine::ConsoleCapture>(); });
    auto otherLog = On(2, [] { return std::make_unique<engine::ConsoleCapture>(); });
    On(1, [&] {
        for (PID to : {PID(std::uint8_t{6}), PID(std::uint8_t{8})})
            Networking::RPC(to, RpcSignature::Static<TriggerManager>("ExecuteTrigger_Local"), true,
                            built[1]->id);
        return 0;
    });
    peers.Step(10);
    for (auto* log : {hostLog.get(), otherLog.get()})
        EXPECT_TRUE(log->Contains("Refused TriggerManager.ExecuteTrigger_Local from peer 7"));
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(On(i, [&] { return built[i]->hasBeenTriggered; }));
        EXPECT_EQ(Fired(i), 0u);
        EXPECT_FLOAT_EQ(Opened(i), -1.0f) << "never set: no action ran";
    }
    HostFires(1);
    peers.Step(10);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Fired(i), 1u);
        EXPECT_FLOAT_EQ(Opened(i), 1.0f);
    }
}

}  // namespace

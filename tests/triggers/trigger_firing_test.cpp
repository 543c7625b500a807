// A trigger fires once on each peer, and only on the host's word: a firing call
// that reaches a peer whose copy has fired already is ignored, however often the
// host sends it, until the trigger is re-armed; a client whose condition holds
// sends no firing of its own.

#include <gtest/gtest.h>

#include "../players/players_fixture.hpp"
#include "engine/console/console.hpp"
#include "net/vantor_stream.hpp"
#include "triggers/actions/player_action_infos.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

class TriggerFiring : public players_test::PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 2);
        for (std::size_t i = 0; i < 2; ++i) {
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
        ASSERT_EQ(built[0]->id, built[1]->id);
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
    std::vector<std::shared_ptr<Trigger>> built;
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

}  // namespace

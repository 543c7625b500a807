// Three peers of one process (6 the host, 7 and 8) play a yard on which a
// level's trigger sets off an explosion, a collapse or a burn. The trigger's
// firing reaches the joiners a frame or more after the host, and with it their
// start of the action; the host decides the moment, and every peer sets off
// its own on the frame the host's word names. So on every frame each joiner's
// ground is the host's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "rules/world_hash.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

// Earth two cells deep, three wooden crates on it, the heroes' spawn points
// at its left end.
const std::vector<std::string> kYard = {
    "................................................",
    "................................................",
    "..X.X.....WWW...................................",
    "################################################",
    "################################################",
};

class ScriptedDestructionPeers : public players_test::PlayerPeers {
  protected:
    // Peer i's blocks as its world hash lists them.
    std::vector<std::string> Blocks(std::size_t i) {
        return On(i, [] {
            for (const WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true))
                if (p.name == "blocks") return p.items;
            return std::vector<std::string>{};
        });
    }
    int Broken(std::size_t i) {
        int n = 0;
        for (const std::string& item : Blocks(i)) n += item.find("destroyed") != std::string::npos;
        return n;
    }
    std::size_t Held(std::size_t i) {
        return On(i, [] { return TriggerManager::HeldDestructions().size(); });
    }
    // Peer `sender` tells the others the action of type `kind` at (x, y).
    void Tell(std::size_t sender, int kind, float x, float y) {
        On(sender, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<TriggerManager>("DestructionRPC"), true, kind, x,
                            y, 20);
            return 0;
        });
    }
};

struct Case {
    const char* what;
    std::shared_ptr<TriggerActionInfo> action;
    int column, row;  // the cell it acts on
};

std::vector<Case> Cases() {
    auto blast = std::make_shared<ExplosionActionInfo>();
    blast->targetPoint = GridPoint::New(30, 1);
    blast->damage = 20;
    auto collapse = std::make_shared<CollapseActionInfo>();
    collapse->targetPoint = GridPoint::New(24, 1);
    auto burn = std::make_shared<BurnActionInfo>();
    burn->targetPoint = GridPoint::New(11, 2);
    return {{"explosion", blast, 30, 1}, {"collapse", collapse, 24, 1}, {"burn", burn, 11, 2}};
}

// The host's explosion, collapse and burn break or light each joiner's ground
// on the host's frame: on no frame after the trigger fires does a joiner's
// ground stand apart from the host's.
TEST_F(ScriptedDestructionPeers, EveryPeersGroundTakesTheHostsActionOnOneFrame) {
    StartLevel(kYard, 3);
    const std::vector<std::string> before = Blocks(0);
    std::vector<Case> cases = Cases();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        auto t = std::make_shared<TriggerInfo>();
        t->name = cases[k].what;
        t->type = TriggerType::Variable;
        t->variableName = cases[k].what;
        t->actions->push_back(cases[k].action);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] { return TriggerManager::RegisterEntityTrigger(t) != nullptr; });
    }
    peers.Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cell = std::to_string(c.column) + "," + std::to_string(c.row) + " ";
        const auto at = [&](const std::vector<std::string>& blocks) {
            for (const std::string& item : blocks)
                if (item.rfind(cell, 0) == 0) return item;
            return std::string("none");
        };
        const std::string untouched = at(Blocks(0));
        On(0, [&] {
            TriggerManager::SetVariable(c.what, 1);
            return 0;
        });
        int apart[3] = {}, changedOnFrame = -1;
        for (int f = 0; f < 90; ++f) {
            peers.Step();
            const std::vector<std::string> ground = Blocks(0);
            for (std::size_t i = 1; i < 3; ++i) apart[i] += Blocks(i) != ground;
            if (changedOnFrame < 0 && at(ground) != untouched) changedOnFrame = f;
        }
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_EQ(apart[i], 0) << "frames peer " << 6 + i << "'s ground stood apart";
        // It happened, on the host the decision delay after its start.
        EXPECT_GE(changedOnFrame, 1) << untouched;
        EXPECT_LT(changedOnFrame, 30) << untouched;
    }
    EXPECT_NE(Blocks(0), before);
}

// The action is the host's word: a joiner's sets off nothing anywhere. The
// host's word carries the kind and the place, so it acts on peers that never
// ran the action (as a late joiner has not); it holds one each on the others,
// as many as may wait at once and no more, and a kind other than the three or
// a place that is not a number holds none.
TEST_F(ScriptedDestructionPeers, OnlyTheHostsWordActsAndTheWordsWaitingAreBounded) {
    StartLevel(kYard, 3);
    const int collapse = static_cast<int>(TriggerActionType::Collapse);
    const float y = 16.0f;  // the top row of earth
    Tell(1, collapse, 16.0f * 24, y);
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Held(i), 0u) << "peer " << 6 + i;
        EXPECT_EQ(Broken(i), 0) << "a joiner's word breaks nothing on peer " << 6 + i;
    }
    Tell(0, collapse, std::numeric_limits<float>::quiet_NaN(), y);
    Tell(0, collapse, 16.0f * 24, std::numeric_limits<float>::infinity());
    Tell(0, static_cast<int>(TriggerActionType::Bombardment), 16.0f * 24, y);
    Tell(0, 99, 16.0f * 24, y);
    peers.Step(30);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(Held(i), 0u) << "peer " << 6 + i;
        EXPECT_EQ(Broken(i), 0) << "a word refused breaks nothing on peer " << 6 + i;
    }
    for (int k = 0; k < 40; ++k) Tell(0, collapse, 16.0f * static_cast<float>(6 + k), y);
    std::size_t most[3] = {};
    for (int f = 0; f < 4; ++f) {
        peers.Step(1);
        for (std::size_t i = 1; i < 3; ++i) most[i] = std::max(most[i], Held(i));
    }
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(most[i], TriggerManager::kMostHeldDestructions) << "peer " << 6 + i;
    peers.Step(30);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(Held(i), 0u) << "peer " << 6 + i;
        EXPECT_EQ(Broken(i), static_cast<int>(TriggerManager::kMostHeldDestructions))
            << "peer " << 6 + i;
    }
    EXPECT_EQ(Broken(0), 0) << "the host's word acts on the others only";
}

}  // namespace

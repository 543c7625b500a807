// Three peers of one process (6 the host, 7 and 8) play a yard on which a
// level's trigger starts a repeating shell bombardment, as the bunker's guns
// open up past its sandbags. The trigger's firing reaches the joiners a frame
// or more after the host, and with it their start of the action; the host
// decides each shell (the first as the action starts, a repeat as its view
// sees the target), and every peer fires its own on the frame the host's
// word names. So on every frame each joiner shows the host's shells where the
// host's stand, and their blasts break the same ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "engine/render/camera.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "projectiles/rockets/rocket_bombardment.hpp"
#include "rules/world_hash.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

// A yard of earth three cells deep, the heroes' spawn points at its left end.
const std::vector<std::string> kYard = {
    "................................................",
    "................................................",
    "..X.X...........................................",
    "################################################",
    "################################################",
    "################################################",
};

class ShellingPeers : public players_test::PlayerPeers {
  protected:
    // The column the host's camera looks at the middle of.
    int ViewedColumn() {
        return On(0, [] {
            const engine::Camera* cam = engine::Camera::main();
            if (cam == nullptr) return -1;
            const engine::Vector3 centre = cam->ScreenToWorldPoint(
                {0.5f * cam->pixelWidth(), 0.5f * cam->pixelHeight(), 10.0f});
            return static_cast<int>(std::lround(centre.x / 16.0f));
        });
    }
    // On every peer, the trigger "shelling" (the variable "guns" set): a
    // repeating shell bombardment at the yard's top cell of `column`.
    void ArmTheGuns(int column) {
        auto t = std::make_shared<TriggerInfo>();
        t->name = "shelling";
        t->type = TriggerType::Variable;
        t->variableName = "guns";
        auto shells = std::make_shared<BombardmentActionInfo>();
        shells->targetPoint = GridPoint::New(column, 3);
        shells->repeat = true;
        t->actions->push_back(shells);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] { return TriggerManager::RegisterEntityTrigger(t) != nullptr; });
    }
    void OpenFire() {
        On(0, [] {
            TriggerManager::SetVariable("guns", 1);
            return 0;
        });
    }
    // Peer i's world hash part `name`, with its items.
    std::vector<std::string> Part(std::size_t i, const std::string& name) {
        return On(i, [&] {
            for (const WorldHashPart& p : WorldHash::Parts(engine::Engine::Current(), true))
                if (p.name == name) return p.items;
            return std::vector<std::string>{};
        });
    }
    int Shells(std::size_t i) {
        return On(i, [] {
            int n = 0;
            for (ShellBombardment* s :
                 engine::Engine::Current().FindObjectsOfType<ShellBombardment>())
                if (!s->gameObject().isTemplate() && !s->gameObject().IsDestroyRequested()) ++n;
            return n;
        });
    }
    // The blocks peer i's hash has as destroyed.
    int Broken(std::size_t i) {
        int n = 0;
        for (const std::string& item : Part(i, "blocks"))
            n += item.find("destroyed") != std::string::npos;
        return n;
    }
};

// The host's shells, the first and the repeats, stand on every joiner where
// they stand on the host on every frame, and the ground their blasts break is
// the same on every frame.
TEST_F(ShellingPeers, EveryPeerShowsTheHostsShellsAndTheirBlastsOnEveryFrame) {
    StartLevel(kYard, 3);
    const int column = ViewedColumn();
    ASSERT_GT(column, 4) << "the host's camera looks along the yard";
    ArmTheGuns(column);
    OpenFire();
    int shotsApart[3] = {}, groundApart[3] = {};
    int shellFrames = 0, seen = 0, bursts = 0;
    // The first shell, a repeat 3 to 4.5 s later and its flight.
    for (int f = 0; f < 60 * 7; ++f) {
        peers.Step();
        const std::vector<std::string> shots = Part(0, "projectiles");
        const std::vector<std::string> ground = Part(0, "blocks");
        for (std::size_t i = 1; i < 3; ++i) {
            shotsApart[i] += Part(i, "projectiles") != shots;
            groundApart[i] += Part(i, "blocks") != ground;
        }
        const int n = Shells(0);
        shellFrames += n > 0;
        bursts += n < seen;
        seen = n;
    }
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(shotsApart[i], 0) << "frames peer " << 6 + i << "'s shells stood apart";
        EXPECT_EQ(groundApart[i], 0) << "frames peer " << 6 + i << "'s ground stood apart";
    }
    // The scene happened: shells flew and burst, and broke the yard.
    EXPECT_GE(bursts, 2) << "the first shell and a repeat burst";
    EXPECT_GT(shellFrames, 60);
    EXPECT_GT(Broken(0), 0);
}

// A bombardment's shot is the host's word: a joiner's fires nothing anywhere.
// The host's word carries the shot's place, so it fires on peers that never
// ran a bombardment (as a late joiner has not); it holds one shot each on the
// others, as many as may wait at once and no more, and a place that is not a
// number holds none.
TEST_F(ShellingPeers, OnlyTheHostsWordFiresAShellAndTheWordsWaitingAreBounded) {
    StartLevel(kYard, 3);
    const float x = 16.0f * static_cast<float>(ViewedColumn()), y = 48.0f;
    const auto tell = [&](std::size_t sender, float atX) {
        On(sender, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<TriggerManager>("BombardmentShotRPC"), true, -1,
                            atX, y, 0.0f, false, false);
            return 0;
        });
    };
    const auto held = [&](std::size_t i) {
        return On(i, [] { return TriggerManager::HeldBombardmentShots().size(); });
    };
    tell(1, x);
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(held(i), 0u) << "peer " << 6 + i;
        EXPECT_EQ(Shells(i), 0) << "a joiner's word fires nothing on peer " << 6 + i;
    }
    tell(0, std::numeric_limits<float>::quiet_NaN());
    peers.Step(4);
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(held(i) + static_cast<std::size_t>(Shells(i)), 0u)
            << "a place not a number holds nothing on peer " << 6 + i;
    for (int k = 0; k < 40; ++k) tell(0, x + static_cast<float>(k));
    std::size_t most[3] = {};
    for (int f = 0; f < 4; ++f) {
        peers.Step(1);
        for (std::size_t i = 1; i < 3; ++i) most[i] = std::max(most[i], held(i));
    }
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(most[i], TriggerManager::kMostHeldShots) << "peer " << 6 + i;
    peers.Step(30);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(held(i), 0u) << "peer " << 6 + i;
        EXPECT_EQ(Shells(i), static_cast<int>(TriggerManager::kMostHeldShots)) << "peer " << 6 + i;
    }
}

}  // namespace

// The troop helicopter on three peers in one process: the host's brain sends
// its queue and its cycle, every peer flies its own copy from them, only the
// host makes the soldiers it drops (three, on every peer), and a helicopter
// each peer shoots down alike crashes alike, leaving the same ground on all.
// Its bombs fall on the same frames on every peer.
// A client's step of the cycle is refused; the host's is taken.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/mookopter_poly_ai.hpp"
#include "map/doodad_info.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "rules/world_hash.hpp"
#include "units/character_controller.hpp"
#include "vehicles/kopter_dropper.hpp"
#include "vehicles/mookopter.hpp"

namespace {

const std::vector<std::string> kLevel = {
    std::string(50, '.'), std::string(50, '.'), std::string(50, '.'), std::string(50, '.'),
    std::string(50, '.'), std::string(50, '.'), std::string(50, '.'), std::string(50, '.'),
    std::string(50, '.'), std::string(50, '#'), std::string(50, 'T'),
};

struct KopterPeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(5757);
            auto data = level_test::Draw(kLevel);
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(25, 6), DoodadType::Vehicle, 3));
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
    Mookopter* Kopter(std::size_t i) {
        return On(i, []() -> Mookopter* {
            auto all = engine::Engine::Current().FindObjectsOfType<Mookopter>();
            return all.size() == 1 ? all.front() : nullptr;
        });
    }
    std::vector<int> Soldiers() {
        return Collect([] {
            int n = 0;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                n += u->playerNum() < 0;
            return n;
        });
    }
};

// Brains are switched on again whatever the test does.
struct ThinkingBack {
    ~ThinkingBack() { PolymorphicAI::thinkingEnabled = true; }
};

class KopterOnPeers : public ::testing::Test {
  protected:
    KopterPeers peers;
    std::vector<Mookopter*> kopters;
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(10);
        for (std::size_t i = 0; i < 3; ++i) {
            kopters.push_back(peers.Kopter(i));
            ASSERT_NE(kopters.back(), nullptr) << "peer " << i;
        }
    }
    MookopterPolyAI& Brain(std::size_t i) { return *kopters[i]->GetComponent<MookopterPolyAI>(); }
    void Send(std::size_t from, int pattern) {
        peers.On(from, [&] {
            Networking::RPC(PID::TargetAll(), RpcSignature(Brain(from), "SyncPattern"), true,
                            pattern);
            return 0;
        });
    }
};

TEST_F(KopterOnPeers, TheHostDropsThreeSoldiersForAllAndAShotDownHelicopterCrashesAlike) {
    ThinkingBack restore;
    const auto ids = peers.Collect([&] {
        return Registry::GetNID(
            engine::Engine::Current().FindObjectsOfType<Mookopter>().front()->gameObject());
    });
    ASSERT_EQ(ids[0], ids[1]);
    ASSERT_EQ(ids[0], ids[2]);
    const std::vector<int> before = peers.Soldiers();
    // The host's brain is alerted; its queue and cycle reach the others.
    peers.On(0, [&] {
        Brain(0).FullyAlert(kopters[0]->x, kopters[0]->y, -1);
        return 0;
    });
    auto* door = dynamic_cast<KopterMookDropper*>(kopters[0]->weapon.get());
    ASSERT_NE(door, nullptr);
    // Every bomb of the passes falls on one frame on every peer: each pass's
    // bombs wait from the frame its queue starts, which is the same everywhere
    // (counted only from the owner's think, the copies bombed half a second
    // early).
    std::vector<std::vector<int>> bombFrames(3);
    std::vector<int> bombs(3, 0);
    int frame = 0;
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            ++frame;
            for (std::size_t i = 0; i < 3; ++i)
                for (; bombs[i] < kopters[i]->bombsDropped; ++bombs[i])
                    bombFrames[i].push_back(frame);
            return door->shotsFired >= 3;
        },
        1800))
        << "the dive ends with a wave from the door";
    EXPECT_GE(bombFrames[0].size(), 4u) << "the passes across dropped bombs";
    EXPECT_EQ(bombFrames[1], bombFrames[0]);
    EXPECT_EQ(bombFrames[2], bombFrames[0]);
    // The helicopter's brains stop there, on every peer: no more waves or bombs.
    PolymorphicAI::thinkingEnabled = false;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            Brain(i).actionQueue.clear();
            return 0;
        });
    // Long enough for the host's soldiers to reach the others.
    peers.Step(30);
    const std::vector<int> after = peers.Soldiers();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i] - before[i], 3) << "peer " << i << ": the host's wave, once";
        EXPECT_TRUE(Brain(i).IsAlerted()) << i;
    }
    // The helicopter is over the empty street past its soldiers when each
    // peer's copy takes the same deadly hit.
    peers.Step(60);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            Mookopter& k = *kopters[i];
            k.x = k.kopterTargetX = 560.0f;
            k.xI = 0.0f;
            k.Damage(k.health + 1, DamageType::Bullet, 0.0f, 0.0f, 0, nullptr, k.x, k.y);
            return 0;
        });
    ASSERT_TRUE(peers.StepUntilOnEvery(900, [&] {
        for (Mookopter* k : engine::Engine::Current().FindObjectsOfType<Mookopter>())
            if (!k->crashed) return false;
        return true;
    }));
    peers.Step(120);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(kopters[i]->isDead) << i;
        EXPECT_EQ(kopters[i]->CellShown(), 9) << i;
    }
    const auto xs = peers.Collect(
        [&] { return engine::Engine::Current().FindObjectsOfType<Mookopter>().front()->x; });
    EXPECT_EQ(xs[0], xs[1]);
    EXPECT_EQ(xs[0], xs[2]);
    // The ground its bombs and its wreck broke is the same block for block.
    const auto ground = peers.Collect([] {
        for (const WorldHashPart& part : WorldHash::Parts(engine::Engine::Current(), false))
            if (part.name == "blocks") return part.hash;
        return std::uint64_t{0};
    });
    EXPECT_NE(ground[0], 0u);
    EXPECT_EQ(ground[0], ground[1]);
    EXPECT_EQ(ground[0], ground[2]);
}

TEST_F(KopterOnPeers, AClientsStepOfTheCycleIsRefusedAndTheHostsIsTaken) {
    Send(1, static_cast<int>(KopterPattern::AscendingRight));
    // Long enough for the call to reach the host and the third peer and run.
    peers.Step(20);
    EXPECT_EQ(Brain(0).kopterPattern, KopterPattern::Hovering) << "the host refuses it";
    EXPECT_EQ(Brain(2).kopterPattern, KopterPattern::Hovering) << "so does the other client";

    Send(0, static_cast<int>(KopterPattern::MovingRight));
    peers.Step(20);
    EXPECT_EQ(Brain(1).kopterPattern, KopterPattern::MovingRight);
    EXPECT_EQ(Brain(2).kopterPattern, KopterPattern::MovingRight);

    // A step outside the cycle is dropped even from the host.
    Send(0, 99);
    peers.Step(20);
    EXPECT_EQ(Brain(1).kopterPattern, KopterPattern::MovingRight);
}

}  // namespace

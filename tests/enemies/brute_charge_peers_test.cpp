// The brute's charge into steel on three loopback peers (the host owns the
// brute). The host's brute meets the steel and is stunned; its copies, held a
// little behind it, are told of the stun (and where) before they get there. The block's
// health and the stun are the same on every peer all the same: the owner's
// hits are forwarded, and its stun told. A joiner cannot stun the host's brute.
// The charge goes on while an enemy stands in the box ahead as the host sees
// it, on every peer alike, and a joiner's word cannot hold it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "ai/alien_brute_ai.hpp"
#include "ai/enemy_action_type.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "peer_group.hpp"
#include "terrain/block.hpp"
#include "terrain/simple_blocks.hpp"
#include "units/character_controller.hpp"

namespace {

// An earth floor with a steel post two cells high at column 11; the brute
// stands at column 6.
const std::vector<std::string> kLevel = {
    std::string(24, '.'),
    std::string(24, '.'),
    std::string(11, '.') + "T" + std::string(12, '.'),
    std::string(11, '.') + "T" + std::string(12, '.'),
    std::string(24, '#'),
    std::string(24, 'T'),
};

// The level above with the brute at column 6.
struct ChargePeers : PeerGroup {
    engine::Engine& Add(std::uint8_t id) {
        return PeerGroup::Add(id, [](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(5656);
            auto data = level_test::Draw(kLevel);
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(6, 2), DoodadType::Alien, 2));
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
        });
    }
};

AlienBrute* TheBrute() {
    auto all = engine::Engine::Current().FindObjectsOfType<AlienBrute>();
    return all.size() == 1 ? all[0] : nullptr;
}

// The health of each steel block of the post, lowest first.
std::vector<int> PostHealth() {
    std::vector<int> out;
    for (SteelBlock* b : engine::Engine::Current().FindObjectsOfType<SteelBlock>())
        if (b->collumn == 11 && b->row >= 2) out.push_back(b->health);
    std::sort(out.begin(), out.end());
    return out;
}

class BruteChargePeers : public ::testing::Test {
  protected:
    ChargePeers peers;
    std::vector<int> fullHealth;
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(10);
        ASSERT_EQ(peers.Collect([] { return static_cast<int>(TheBrute() != nullptr); }),
                  (std::vector<int>{1, 1, 1}));
        fullHealth = peers.On(0, [] { return PostHealth(); });
        ASSERT_EQ(fullHealth.size(), 2u);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [] { return TheBrute()->ForceFaceDirection(1), 0; });
    }
};

TEST_F(BruteChargePeers, TheOwnersChargeIntoSteelHitsTheBlockAndStunsItOnEveryPeer) {
    peers.On(0, [] {
        auto* brain = TheBrute()->GetComponent<AlienBruteAI>();
        brain->SetMentalState(MentalState::Alerted);
        brain->AddAction(EnemyActionType::Fire, 1.5f, QueueMode::Clear);
        brain->AddAction(EnemyActionType::Wait, 30.0f);
        return 0;
    });
    // The orders reach the copies and they start their charge; then they are
    // held three cells behind the host's brute, so that the host's stun
    // reaches them before they could meet the steel themselves.
    peers.Step(4);
    for (std::size_t i : {1u, 2u})
        peers.On(i, [] {
            AlienBrute* b = TheBrute();
            b->SetXY(b->x - 48.0f, b->y);
            return 0;
        });
    std::vector<int> stunned(3, 0);
    for (int f = 0; f < 90; ++f) {
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] { return stunned[i] |= TheBrute()->blindTime > 0.0f ? 1 : 0; });
    }
    const auto host = peers.On(0, [] { return PostHealth(); });
    ASSERT_NE(host, fullHealth) << "the host's brute hit the steel";
    EXPECT_EQ(stunned, (std::vector<int>{1, 1, 1})) << "the stun is shown on every peer";
    const float hostX = peers.On(0, [] { return TheBrute()->x; });
    for (std::size_t i : {1u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(peers.On(i, [] { return PostHealth(); }), host) << "the steel took the same hits";
        EXPECT_NEAR(peers.On(i, [] { return TheBrute()->x; }), hostX, 1.0f)
            << "stunned where the host's brute met the steel, and thrown back alike";
    }
}

// The stun is the owner's to tell: a joiner's word blinds no other peer's brute.
TEST_F(BruteChargePeers, AJoinerCannotStunTheHostsBrute) {
    peers.On(1, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*TheBrute(), "ChargeStunRPC"), true,
                        TheBrute()->x, TheBrute()->y);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i : {0u, 2u})
        EXPECT_FLOAT_EQ(peers.On(i, [] { return TheBrute()->blindTime; }), 0.0f) << "peer " << i;
    peers.On(0, [] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*TheBrute(), "ChargeStunRPC"), true,
                        TheBrute()->x, TheBrute()->y);
        return 0;
    });
    peers.Step(10);
    for (std::size_t i : {1u, 2u})
        EXPECT_GT(peers.On(i, [] { return TheBrute()->blindTime; }), 0.0f) << "peer " << i;
}

// The host's brute, facing left, charges for 0.3 s and then waits. On the
// first joiner alone a soldier of player 0 stands 90 ahead of it, well inside
// the box ahead (128 across): as that joiner sees it the charge would go on
// while he stood there, as the host sees it it ends. The frame on which each
// peer's charge ends.
std::vector<int> ChargeEnds(ChargePeers& peers, bool decoyOnTheFirstJoiner,
                            const std::function<void()>& meanwhile = {}) {
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [] { return TheBrute()->ForceFaceDirection(-1), 0; });
    if (decoyOnTheFirstJoiner)
        peers.On(1, [] {
            auto& go = engine::GameObject::Create("decoy");
            auto& u = go.AddComponent<TestMarvadiAnim>();
            u.SetPlayerNum(0);
            u.health = 1000;
            u.SetXY(TheBrute()->x - 90.0f, TheBrute()->y);
            u.SetPosition();
            u.SetEnabled(false);
            Map::RegisterUnit(&u, false);
            return 0;
        });
    peers.On(0, [] {
        auto* brain = TheBrute()->GetComponent<AlienBruteAI>();
        // The brain's own choice: every peer starts it on one frame.
        const PolymorphicAI::Choice choice(*brain);
        brain->SetMentalState(MentalState::Alerted);
        brain->AddAction(EnemyActionType::Fire, 0.3f, QueueMode::Clear);
        brain->AddAction(EnemyActionType::Wait, 30.0f);
        return 0;
    });
    const auto brains = peers.Collect([] { return TheBrute()->GetComponent<AlienBruteAI>(); });
    std::vector<int> charging(3, 0), ended(3, -1);
    for (int f = 0; f < 40; ++f) {
        peers.Step(1);
        if (meanwhile) meanwhile();
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                const bool fire = brains[i]->GetActionType() == EnemyActionType::Fire;
                if (fire) charging[i] = 1;
                if (!fire && charging[i] && ended[i] < 0) ended[i] = f;
                return 0;
            });
    }
    return ended;
}

TEST_F(BruteChargePeers, TheChargeGoesOnAsItsOwnerSeesTheBoxAheadOnEveryPeer) {
    const std::vector<int> ended = ChargeEnds(peers, true);
    ASSERT_GE(ended[0], 0) << "the host's charge ended";
    EXPECT_EQ(ended, (std::vector<int>(3, ended[0])))
        << "every peer's charge ends on the host's frame, the first joiner's too";
}

// A joiner tells the others, every frame of the charge, that the host's brute
// sees its enemy: its charge still ends on every peer as on a peer that heard
// nothing, 0.3 s after it began.
TEST_F(BruteChargePeers, AJoinerCannotHoldTheHostsCharge) {
    const std::vector<int> ended = ChargeEnds(peers, false, [&] {
        peers.On(1, [] {
            Networking::RPC(
                PID::TargetOthers(),
                RpcSignature(*TheBrute()->GetComponent<AlienBruteAI>(), "HoldChargeRPC"), true);
            return 0;
        });
    });
    ASSERT_GE(ended[0], 0) << "the host's charge ended";
    EXPECT_EQ(ended, (std::vector<int>(3, ended[0])));
    // The charge starts on every peer 0.1 s after the host chose it, six
    // frames of 1/60 s (after the seventh frame of the loop, its sixth from
    // zero), and lasts 0.3 s, eighteen frames: it is over after frame 23.
    EXPECT_EQ(ended[0], 23);
}

}  // namespace

// The thrown weapons on three peers in one process: the owner's throw makes a
// copy on every peer, each flying alike; a catch or an off-screen turn sent by
// a peer that owns none of it is refused and logged, and the owner's catch
// takes every copy away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "core/random/effects_random.hpp"
#include "engine/console/console.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/boomerang.hpp"
#include "projectiles/chakram.hpp"
#include "projectiles/projectile_controller.hpp"
#include "units/character_controller.hpp"

namespace {

// The peers are added with ids 6, 7 and 8, so id 7 sits at index 1 and id 8 at index 2. Ids name a
// peer on the network and in its log lines; indices pick it out of peers, hero and Copies. Change
// one and the other must follow.
const PID kThrower(std::uint8_t{7});
constexpr std::size_t kThrowerPeer = 1, kLiarPeer = 2;

class ThrownWeaponPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    // One pointer per peer to that peer's own object for the same character, so hero[i] belongs
    // with engine i only.
    std::vector<TestMarvadiAnim*> hero;

    // Order matters here: every peer has its level loaded before the handshakes, and the hero is
    // created only after those and ten steps of settling.
    void SetUp() override {
        std::vector<std::string> rows(12, std::string(60, '.'));
        rows.push_back(std::string(60, '#'));
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [&](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(54);
                LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [i] {
                // The shared seed is 54 on every peer, but the effects draw from 200, 201 and 202.
                // A flight that drew on the effects' numbers would therefore come out different
                // from peer to peer.
                EffectsRandom::Reset(200 + static_cast<int>(i));
                return 0;
            });
        peers.Step(10);
        hero = peers.CharacterOnEach<TestMarvadiAnim>("hero", 48.0f, 8.0f, kThrower, 1, true);
        peers.Step(4);
    }
    // The throw is made inside the thrower's engine, since the template is looked up in the
    // current one. The ten steps afterwards give the other peers time to receive it, so Copies can
    // be called straight away.
    void Throw(const char* name, float x, float y, float xI, float yI) {
        peers.On(kThrowerPeer, [&] {
            return ProjectileController::SpawnProjectileOverNetwork(
                engine::Engine::Current().Template(name), hero[kThrowerPeer], x, y, xI, yI, false,
                1, false, false, 0.0f);
        });
        peers.Step(10);
    }
    // Gives the first T on each peer, in peer order, or null where there is none. It tells nothing
    // of a second one, so a test should keep one T in flight at a time.
    template <class T>
    std::vector<T*> Copies() {
        return peers.Collect([]() -> T* {
            auto all = engine::Engine::Current().FindObjectsOfType<T>();
            return all.empty() ? nullptr : all.front();
        });
    }
};

}  // namespace

TEST_F(ThrownWeaponPeers, AForgedCatchIsRefusedAndTheOwnersCatchTakesEveryCopy) {
    Throw(boomerang::kTemplate, 240.0f, 60.0f, 200.0f, 0.0f);
    auto b = Copies<Boomerang>();
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(b[i], nullptr) << "peer " << i;
        EXPECT_FLOAT_EQ(b[i]->boomerangSpeed, 200.0f) << "peer " << i;
        // Each copy has to name the hero of its own peer, not the thrower's object from another
        // engine.
        EXPECT_EQ(b[i]->firedBy.get(), hero[i]) << "peer " << i;
    }
    // The capture starts before the forged call goes out, so that the refusal is in it.
    engine::ConsoleCapture host(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*b[kLiarPeer], "TryReturnRPC"), false);
        return 0;
    });
    peers.Step(10);
    EXPECT_TRUE(host.Contains("from peer 8"));
    // Looked up afresh after the steps, so a copy that had been removed shows as null and not as a
    // stale pointer.
    b = Copies<Boomerang>();
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_NE(b[i], nullptr) << "peer " << i;
        EXPECT_TRUE(b[i]->gameObject().activeSelf()) << "peer " << i << " took a forged catch";
    }
    // The thrower's own copy comes back into his hands; the others are told.
    peers.On(kThrowerPeer, [&] {
        Boomerang& mine = *b[kThrowerPeer];
        const engine::Vector3 p = hero[kThrowerPeer]->transform().position();
        mine.SetXY(p.x, p.y + 10.0f);
        // With time left on this delay the catch would be put off, so it is cleared before the
        // check is called by hand.
        mine.collectDelayTime = 0.0f;
        mine.CheckReturnBoomerang();
        return 0;
    });
    EXPECT_TRUE(peers.StepUntil(
        [&] {
            // Searches each engine anew instead of reading b, whose pointers are no longer good
            // once the copies are destroyed.
            for (std::size_t i = 0; i < 3; ++i)
                if (peers.On(i, [] {
                        return !engine::Engine::Current().FindObjectsOfType<Boomerang>().empty();
                    }))
                    return false;
            return true;
        },
        60));
}

TEST_F(ThrownWeaponPeers, EveryPeerFliesTheOwnersRingAndOnlyTheOwnerHidesIt) {
    Throw(chakram::kTemplate, 240.0f, 120.0f, 0.6f, 0.8f);
    auto c = Copies<Chakram>();
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(c[i], nullptr) << "peer " << i;
        // 0.6 / 0.8 = 0.75 whatever speed the ring is given. A bounce would flip the sign of one
        // part, so this has to be read before the first one.
        EXPECT_NEAR(c[i]->xI / c[i]->yI, 0.75f, 1e-3f) << "peer " << i;
    }
    engine::ConsoleCapture host(peers.engines[0]->console());
    peers.On(kLiarPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*c[kLiarPeer], "HideRPC"), false, 0.0f,
                        0.0f);
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(host.Contains("from peer 8"));
    // Only peers 0 and 1 are looked at, as the forged call went to the others and not to its
    // sender.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(peers.On(i, [&] { return c[i]->offScreenReturnCooldown; }), 0.0f)
            << "peer " << i << " hid the ring on a forged word";
    // The owner's word hides every other copy where the owner's was.
    peers.On(kThrowerPeer, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*c[kThrowerPeer], "HideRPC"), false,
                        300.0f, 150.0f);
        return 0;
    });
    peers.Step(6);
    // The thrower is left out: its call goes to the others, so its own copy is not moved by it.
    // The cooldown must also outlast the six steps for the check to hold.
    for (std::size_t i : {std::size_t{0}, kLiarPeer}) {
        EXPECT_GT(peers.On(i, [&] { return c[i]->offScreenReturnCooldown; }), 0.0f) << "peer " << i;
        EXPECT_FLOAT_EQ(peers.On(i, [&] { return c[i]->x; }), 300.0f) << "peer " << i;
    }
}

// A beam made on every peer: only its owner starts it, with the one call that
// aims every copy.

#include <gtest/gtest.h>

#include "net/networking.hpp"
#include "peer_group.hpp"
#include "projectiles/laser_beam.hpp"

TEST(LaserBeamPeers, OnlyTheBeamsOwnerFiresIt) {
    PeerGroup peers;
    peers.Add(6);
    peers.Add(7);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(4);
    // One beam under one id on both peers, owned by the host; asleep, so that
    // only the calls move it.
    auto beams =
        peers.OnEach<LaserBeam>("beam", [](LaserBeam& b) { b.gameObject().SetActive(false); });
    // The client forges the host's call ...
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*beams[1], "Fire"), false,
                        engine::Vector3{10.0f, 20.0f, 0.0f},
                        static_cast<engine::Behaviour*>(nullptr), 9.0f,
                        static_cast<engine::Behaviour*>(nullptr), -15);
        return 0;
    });
    peers.Step(30);
    EXPECT_FLOAT_EQ(peers.On(0, [&] { return beams[0]->life; }), 2.0f)
        << "the host fired a beam on a peer's word that owns none of it";
    // ... and the host's own call fires both copies alike.
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*beams[0], "Fire"), false,
                        engine::Vector3{50.0f, 60.0f, 0.0f},
                        static_cast<engine::Behaviour*>(nullptr), 3.0f,
                        static_cast<engine::Behaviour*>(nullptr), -15);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(peers.On(i, [&] { return beams[i]->life; }), 3.0f) << "peer " << i;
        EXPECT_FLOAT_EQ(peers.On(i, [&] { return beams[i]->currentOrigin.y; }), 60.0f);
    }
}

// A received call that cannot run is dropped with one warning that says which
// call it was, who sent it and why; the calls after it run.

#include <gtest/gtest.h>

#include "net/sync_controller.hpp"
#include "test_unit.hpp"

TEST(ReceiveErrors, ACallWithUndecodableArgumentsIsLoggedOnceAndDropped) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(4);
    std::vector<TestUnit*> units = UnitOnEach(peers, PID::TargetServer());

    // Peer 7 spoils the key of the first argument record of its next call (the
    // byte array of five bytes that holds the int record 11, 1, 0, 0, 0).
    bool spoil = true;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        for (std::size_t i = 0; spoil && p.from == 7 && i + 5 < p.bytes.size(); ++i)
            if (p.bytes[i] == 20 && p.bytes[i + 1] == 5 && p.bytes[i + 5] == 11) {
                p.bytes[i + 5] = 99;
                spoil = false;
            }
    };
    engine::ConsoleCapture capture(peers.engines[0]->console());
    peers.On(
        1, [&] { Networking::RPC(PID::TargetOthers(), RpcSignature(*units[1], "Hit"), true, 1); });
    peers.Step(4);
    peers.On(
        1, [&] { Networking::RPC(PID::TargetOthers(), RpcSignature(*units[1], "Hit"), true, 10); });
    peers.Step(4);

    ASSERT_FALSE(spoil);
    EXPECT_EQ(units[0]->hits, 10);
    const std::string expected = "Dropped a call to TestUnit.Hit from peer " + peers.On(0, [] {
        return PID(std::uint8_t{7}).ToString();
    }) + ": Unknown record key 99.";
    int dropped = 0;
    for (const engine::ConsoleMessage& m : capture.messages())
        if (m.channel == engine::LogChannel::Warning && m.text == expected) ++dropped;
    EXPECT_EQ(dropped, 1);
}

TEST(ReceiveErrors, AStateBatchThatCannotBeReadIsLoggedOnceWithWhatWasDropped) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
    peers.Step(4);

    engine::ConsoleCapture capture(peers.engines[0]->console());
    // Key 99 names no record, so the first state of the batch cannot be read.
    peers.On(0, [] { SyncController::RecieveStatesRPC({99, 1, 2, 3}); });

    int dropped = 0;
    for (const engine::ConsoleMessage& m : capture.messages())
        if (m.channel == engine::LogChannel::Warning &&
            m.text.rfind("Dropped 1 item(s) of SyncController.RecieveStatesRPC from peer ", 0) ==
                0 &&
            m.text.find("Unknown record key 99.") != std::string::npos)
            ++dropped;
    EXPECT_EQ(dropped, 1);
}

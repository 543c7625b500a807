/*
 * Drives remote calls through a group of simulated peers joined by a loopback network, and checks
 * where, when and in which order each call runs. A test makes calls as one peer through peers.On,
 * moves all peers on by whole frames with peers.Step, then reads the counters of the unit that
 * each peer holds. Nothing reaches another peer until frames are stepped, so the step counts are
 * part of what is tested. Some tests set peers.net.inspect to watch, alter or empty packets on
 * their way, and the last ones feed bytes straight into a peer's connection layer.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/rpc_batcher.hpp"
#include "test_unit.hpp"

namespace {

// Three connected peers with the ids 6, 7 and 8 at indexes 0, 1 and 2; peer 6 is the host. On,
// Handshake, engines and units take the index, while PID, Layer and the packets' from and to take
// the id, so index 1 is peer 7.
class RemoteCalls : public ::testing::Test {
  protected:
    // All peers are added before the first handshake, and the units are made only after four
    // frames have carried the joins, so calls to peers 7 and 8 are not held back as those to an
    // unsynced peer are.
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(4);
        units = UnitOnEach(peers, PID::TargetServer());
    }
    // The bytes of one call to the first unit's Hit, as peer 6 writes it.
    std::vector<std::uint8_t> OneCallsBytes() {
        // The record is both made and serialized as peer 0, whose id it then carries as sender. It
        // has no arguments, which is enough here: the tests that use it count the calls taken from
        // a queue and never run them.
        CallRecord call = peers.On(0, [&] {
            return RPCController::CreateRPC(PID::TargetOthers(), units[0], {"Hit", nullptr, false},
                                            CallFlags{}, {}, {});
        });
        return peers.On(0, [&] { return RPCController::SerializeRPCObject(call); });
    }
    PeerGroup peers;
    // units[i] is the copy that lives on peer i. The pointers own nothing; the objects belong to
    // the peers' engines.
    std::vector<TestUnit*> units;
};

TEST_F(RemoteCalls, TargetAllRunsHereAtOnceAndElsewhereWhenDue) {
    peers.On(1,
             [&] { Networking::RPC(PID::TargetAll(), RpcSignature(*units[1], "Hit"), false, 2); });
    EXPECT_EQ(units[1]->hits, 2);  // inside the entry point
    EXPECT_EQ(units[0]->hits, 0);
    // Flushed at the end of the frame, received next frame, run once the
    // interpolation time (now minus 1/12 s) reaches the stamp.
    peers.Step(2);
    EXPECT_EQ(units[0]->hits, 0);
    peers.Step(6);
    EXPECT_EQ(units[0]->hits, 2);
    EXPECT_EQ(units[2]->hits, 2);
    EXPECT_EQ(units[0]->lastSender, PID(std::uint8_t{7}));
    // Still 2 and not 4: the caller ran its own share at once, and sending the call to the others
    // does not run it here again.
    EXPECT_EQ(units[1]->hits, 2);
}

TEST_F(RemoteCalls, AddressesDecideWhereACallRuns) {
    struct Case {
        std::size_t caller;
        PID target;
        std::vector<int> expected;
    };
    // The expected hits are listed by peer index. In the third case the host addresses the server,
    // which is itself, and the call still runs there once; in the last two one peer is addressed
    // by id, and neither the caller nor the host runs it.
    std::vector<Case> cases = {
        {1, PID::TargetOthers(), {1, 0, 1}},  {1, PID::TargetServer(), {1, 0, 0}},
        {0, PID::TargetServer(), {1, 0, 0}},  {2, PID(std::uint8_t{7}), {0, 1, 0}},
        {2, PID(std::uint8_t{8}), {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The units are shared by all cases, so hits left from one case would spoil the counts of
        // the next.
        for (auto* u : units) u->hits = 0;
        peers.On(c.caller, [&] {
            Networking::RPC(c.target, RpcSignature(*units[c.caller], "Hit"), true, 1);
        });
        peers.Step(6);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(units[i]->hits, c.expected[i]) << "caller " << c.caller << " peer " << i;
    }
}

TEST_F(RemoteCalls, CallsOfOneIntervalGoInOneBatchInOrder) {
    std::vector<std::size_t> sizes;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from == 6 && p.to == 7) sizes.push_back(p.bytes.size());
    };
    peers.Step(3);  // let the interval start fresh
    // Packets seen while the interval ran out are forgotten, so that only those carrying the three
    // calls below are counted.
    sizes.clear();
    peers.On(0, [&] {
        for (int i = 0; i < 3; ++i)
            Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Hit"), true, 1);
    });
    peers.Step(4);
    // Three calls made in one frame leave as one packet; three hits from that single packet show
    // that none was lost.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(units[1]->hits, 3);
}

// The largest batch sent to one peer is counted from the last scene load on.
TEST_F(RemoteCalls, TheLargestBatchIsCountedAfreshAfterEachSceneLoad) {
    auto loadEmptyScene = [&] {
        peers.On(0, [] {
            engine::Engine& e = engine::Engine::Current();
            // The loader runs twice on the same engine, so the scene is registered only the first
            // time. The load is additive because units[0] must still exist for the calls made
            // after it.
            if (!e.HasScene("Empty")) e.RegisterScene("Empty", [](engine::Engine&) {});
            e.LoadScene("Empty", engine::LoadSceneMode::Additive);
        });
    };
    loadEmptyScene();
    EXPECT_EQ(peers.On(0, [] { return RPCBatcher::maxBatched(); }), 0);
    peers.Step(3);  // let the interval start fresh
    peers.On(0, [&] {
        for (int i = 0; i < 3; ++i)
            Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Hit"), true, 1);
    });
    peers.Step(4);
    EXPECT_EQ(peers.On(0, [] { return RPCBatcher::maxBatched(); }), 3);
    loadEmptyScene();
    EXPECT_EQ(peers.On(0, [] { return RPCBatcher::maxBatched(); }), 0);
}

// The third flag asks for the delay. It adds to the usual wait of 1/12 s: 0.5 s + 0.083 s is about
// 35 frames, so the call has not run after 30 frames and has run after 45.
TEST_F(RemoteCalls, ExecutionDelayAddsHalfASecond) {
    peers.On(0, [&] {
        Networking::RPC(PID::TargetOthers(), false, false, true, RpcSignature(*units[0], "Hit"), 1);
    });
    peers.Step(30);  // 0.5 s
    EXPECT_EQ(units[1]->hits, 0);
    peers.Step(15);
    EXPECT_EQ(units[1]->hits, 1);
}

TEST_F(RemoteCalls, PausedStreamHoldsReceivedCallsButNotLocalOnes) {
    peers.On(1, [] { Networking::SetPauseStream(true); });
    peers.On(0, [&] {
        Networking::AdminRPC(PID::TargetAll(), false, RpcSignature(*units[0], "Hit"), 1);
    });
    // The amounts 1 and 10 differ so that the sum tells which calls ran: 10 means only the local
    // one, 11 means the held one as well.
    peers.On(1, [&] { Networking::RPC(PID::MyID(), RpcSignature(*units[1], "Hit"), false, 10); });
    EXPECT_EQ(units[1]->hits, 10);
    peers.Step(10);
    EXPECT_EQ(units[1]->hits, 10);
    peers.On(1, [] { Networking::SetPauseStream(false); });
    // One frame is enough after the pause, since the held call has long been received and due.
    peers.Step(1);
    EXPECT_EQ(units[1]->hits, 11);
}

TEST_F(RemoteCalls, OnlyDeclaredExactMethodsRun) {
    engine::ConsoleCapture capture(peers.engines[0]->console());
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Unlisted"), true, 1);
        Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Overload"), true, 1);
        Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Overload"), true, 1.5f);
        Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Missing"), true, 1);
        Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Hit"), true, std::string("one"));
    });
    peers.Step(6);
    // The caller's own unit is checked along with the others, so the rules hold for the local run
    // as much as for received calls. Of the five calls only Overload with an int runs; the same
    // name with a float is refused.
    for (auto* u : units) {
        EXPECT_EQ(u->hits, 0);
        EXPECT_EQ(u->unlisted, 0);
        EXPECT_EQ(u->overloadInt, 1);
        EXPECT_EQ(u->overloadFloat, 0);
    }
    EXPECT_TRUE(capture.Contains("Method TestUnit.Missing does not exist."));
    // Each call left out says why, once for its sender.
    for (const char* line : {"Refused TestUnit.Unlisted from peer 6  (Server): the method is not a "
                             "remote call.",
                             "Refused TestUnit.Overload from peer 6  (Server): the method is not a "
                             "remote call.",
                             "Refused TestUnit.Hit from peer 6  (Server): its arguments fit no "
                             "form of it."})
        EXPECT_TRUE(capture.Contains(line)) << line;
}

TEST_F(RemoteCalls, HostOnlyCallsFromOthersChangeNothing) {
    // Starting from 5 makes a reset to 0 visible; from 0, a reset that ran could not be told from
    // one that was refused.
    for (auto* u : units) u->hits = 5;
    // The console watched is the caller's own: peer 7 refuses its own call locally, as TargetAll
    // includes itself.
    engine::ConsoleCapture capture(peers.engines[1]->console());
    peers.On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*units[1], "HostOnlyReset"), true, 0);
    });
    peers.Step(6);
    for (auto* u : units) EXPECT_EQ(u->hits, 5);
    EXPECT_TRUE(capture.Contains("Refused TestUnit.HostOnlyReset from peer"));
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "HostOnlyReset"), true, 0);
    });
    peers.Step(6);
    for (auto* u : units) EXPECT_EQ(u->hits, 0);
}

TEST_F(RemoteCalls, AForgedSenderCountsAsTheRealOne) {
    peers.Step(4);  // the last answers of the set-up's join syncs
    for (auto* u : units) u->hits = 5;
    // Peer 7 writes the host's id into its records.
    peers.net.inspect = [](LoopbackNetwork::Packet& p) {
        // A message info record is 11 bytes: the key 24 at i, the time stamp's eight bytes from i
        // + 1, the sender at i + 9 and the destination at i + 10. The loop's bound keeps the whole
        // record inside the packet.
        if (p.from != 7) return;
        // The message info closes every record: time stamp, sender, destination.
        for (std::size_t i = 0; i + 10 < p.bytes.size(); ++i)
            if (p.bytes[i] == 24 && p.bytes[i + 9] == 7) p.bytes[i + 9] = 6;
    };
    engine::ConsoleCapture capture(peers.engines[2]->console());
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[1], "HostOnlyReset"), true, 0);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[1], "Hit"), true, 1);
    });
    // Long enough for both calls to have run: the batch leaves within three
    // frames and immediate calls run in the frame they arrive.
    peers.Step(8);
    for (std::size_t i : {0u, 2u}) {
        // 5 + 1 = 6: the reset was refused and the hit ran. Had the reset run first, the count
        // would be 1.
        EXPECT_EQ(units[i]->hits, 6) << "the host-only reset ran on peer " << i;
        EXPECT_EQ(units[i]->lastSender, PID(std::uint8_t{7}));
    }
    // One for each of the two records, though both may arrive in one batch. The refusal below
    // names peer 7, so the right to call is judged by the peer the packet came from and not by the
    // id written in it.
    EXPECT_EQ(peers.net.Layer(8)->ForgedSenders(), 2u);
    EXPECT_TRUE(capture.Contains("in the name of peer 6"));
    EXPECT_TRUE(capture.Contains("Refused TestUnit.HostOnlyReset from peer 7"));
}

TEST_F(RemoteCalls, AMalformedBatchIsDroppedAndTheNextOneRuns) {
    bool spoil = true;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from == 6 && p.to == 7 && spoil) {
            // Three bytes off the end cut into the closing message info, so the last record cannot
            // be read whole. Only the first packet to peer 7 is spoilt; peer 8 gets its own packet
            // unharmed.
            p.bytes.resize(p.bytes.size() - 3);
            spoil = false;
        }
    };
    peers.On(0,
             [&] { Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Hit"), true, 1); });
    peers.Step(4);
    peers.On(0,
             [&] { Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Hit"), true, 10); });
    peers.Step(4);
    EXPECT_EQ(units[1]->hits, 10);
    // Peer 8 ran both calls, 1 + 10, while peer 7 lost the first and ran only the second.
    EXPECT_EQ(units[2]->hits, 11);
    EXPECT_EQ(peers.net.Layer(7)->MalformedBatches(), 1u);
}

TEST_F(RemoteCalls, ACallWaitsForATargetThatIsNotRegisteredYet) {
    TestUnit* late = nullptr;
    NID id = peers.On(0, [&] {
        auto& go = engine::GameObject::Create("Late");
        auto& u = go.AddComponent<TestUnit>();
        Registry::RegisterDeterminsiticGameObject(go);
        Networking::RPC(PID::TargetOthers(), RpcSignature(u, "Hit"), true, 3);
        return Registry::GetNID(u);
    });
    // By now the call has arrived at peer 7 and found no target there, so it has to be kept until
    // the object is registered.
    peers.Step(10);
    peers.On(1, [&] {
        auto& go = engine::GameObject::Create("Late");
        late = &go.AddComponent<TestUnit>();
        Registry::RegisterDeterminsiticGameObject(go);
        // The waiting call names its target by id, so it can find this object only if both peers
        // registered it under the same one.
        EXPECT_EQ(Registry::GetNID(*late), id);
    });
    peers.Step(2);
    EXPECT_EQ(late->hits, 3);
}

TEST_F(RemoteCalls, OrdinaryCallsToAPeerNotSyncedYetWaitForTheSync) {
    engine::Engine& fourth = peers.Add(9);
    (void)fourth;
    // The fourth peer joined after the fixture made its units, so it needs its own copy,
    // registered the same way, for the call to find a target.
    TestUnit* u4 = peers.On(3, [&] {
        auto& go = engine::GameObject::Create("Unit");
        auto& u = go.AddComponent<TestUnit>();
        Registry::RegisterDeterminsiticGameObject(go);
        return &u;
    });
    peers.On(0,
             [&] { Networking::RPC(PID::TargetAll(), RpcSignature(*units[0], "Hit"), true, 4); });
    peers.Step(5);
    EXPECT_EQ(u4->hits, 0);
    // The call is held on the sending side, in the host's batcher, and goes out once the handshake
    // is done.
    EXPECT_EQ(peers.On(0, [] { return RPCBatcher::HeldFor(PID(std::uint8_t{9})); }), 1u);
    peers.Handshake(3);
    peers.Step(6);
    EXPECT_EQ(u4->hits, 4);
}

TEST_F(RemoteCalls, AnsweredRequestsLeaveAndUnansweredOnesGoToTheNewHost) {
    // A request to the host with an acknowledgement; the host answers everyone.
    peers.On(2, [&] {
        Networking::RPC(PID::TargetServer(), RpcSignature(*units[2], "Request"), true,
                        Ack("Request"));
        EXPECT_EQ(Ack::WaitingCount(), 1u);
    });
    peers.Step(10);
    EXPECT_EQ(units[2]->replies, 1);
    EXPECT_EQ(peers.On(2, [] { return Ack::WaitingCount(); }), 0u);

    // This one never reaches the old host; the new host (7) runs it.
    peers.net.inspect = [](LoopbackNetwork::Packet& p) {
        if (p.to == 6) p.bytes.clear();
    };
    peers.On(2, [&] {
        Networking::RPC(PID::TargetServer(), RpcSignature(*units[2], "Request"), true,
                        Ack("Request"));
    });
    peers.Step(8);
    EXPECT_EQ(units[2]->replies, 1);
    // Packets pass unchanged again before the host leaves, so the request that is still waiting
    // can reach peer 7 and be answered.
    peers.net.inspect = nullptr;
    peers.net.Leave(6);
    peers.Step(10);
    EXPECT_EQ(units[2]->replies, 2);
    // Peer 7 saw both answers, the old host's to the first request and its own to the second,
    // because an answer goes to everyone.
    EXPECT_EQ(units[1]->replies, 2);
    EXPECT_EQ(peers.On(2, [] { return Ack::WaitingCount(); }), 0u);
}

TEST_F(RemoteCalls, ACallNotYetDueHoldsBackNoneBehindIt) {
    peers.On(0, [&] {
        Networking::RPC(PID::TargetOthers(), false, false, true, RpcSignature(*units[0], "Hit"),
                        10);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), false, 1);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true, 2);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), false, 3);
    });
    peers.Step(60);  // one second: every call is due
    // The amounts were sent as 10, 1, 2, 3. The immediate 2 runs on arrival, 1 and 3 follow in
    // their sending order when their stamps are reached, and the delayed 10 comes last although it
    // was sent first.
    EXPECT_EQ(units[1]->received, (std::vector<int>{2, 1, 3, 10}));
    EXPECT_EQ(units[2]->received, (std::vector<int>{2, 1, 3, 10}));
}

TEST_F(RemoteCalls, BatchesLeaveEveryTwentiethOfASecondWithoutCarryingTimeOver) {
    std::vector<std::size_t> sentAt;  // frames in which peer 6 sent peer 7 a batch
    std::size_t frame = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from == 6 && p.to == 7) sentAt.push_back(frame);
    };
    auto run = [&](float frameTime, int frames) {
        sentAt.clear();
        // A call is made in every frame, so there is something to send whenever the interval ends.
        // The frame number keeps rising across runs, which is harmless, as only differences within
        // one run are compared.
        for (int f = 0; f < frames; ++f, ++frame) {
            peers.On(0, [&] {
                Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true, 1);
            });
            peers.StepAt(frameTime);
        }
    };
    // Frames of 1/60 s: every third frame. Of 0.04 s: every second frame, since time
    // past the interval is not carried over. Of 0.1 s: every frame, once.
    const std::vector<std::pair<float, std::size_t>> gaps = {
        {1.0f / 60.0f, 3}, {0.04f, 2}, {0.1f, 1}};
    // With 0.04 s frames a batch leaves at 0.08 s. If the spare 0.03 s were carried over, the next
    // frame would reach 0.07 s and send at once, a gap of 1 and not 2. Two batches in one frame
    // would show as a gap of 0.
    for (auto [frameTime, gap] : gaps) {
        run(frameTime, 13);
        // Guards the loop below, which would check nothing with fewer than two batches. For a gap
        // of 3 it asks for 13 / 3 - 1 = 3 of them; one less than the full number allows for where
        // in the interval the run began.
        ASSERT_GE(sentAt.size(), 13 / gap - 1) << frameTime;
        for (std::size_t i = 1; i < sentAt.size(); ++i)
            EXPECT_EQ(sentAt[i] - sentAt[i - 1], gap) << frameTime;
    }
}

TEST_F(RemoteCalls, ACallWithoutItsTargetIsDroppedAtTheSamePointOfTheSendersClock) {
    // Peer 8 holds its received calls for the first two seconds (a scene load).
    peers.On(2, [] { Networking::SetPauseStream(true); });
    TestUnit* late = peers.On(0, [] {
        auto& go = engine::GameObject::Create("Late");
        auto& u = go.AddComponent<TestUnit>();
        Registry::RegisterDeterminsiticGameObject(go);
        return &u;
    });
    peers.On(0, [&] { Networking::RPC(PID::TargetOthers(), RpcSignature(*late, "Hit"), true, 3); });
    // Two seconds in which peer 7 already looks for the target in vain, while peer 8 has not yet
    // taken up the call.
    peers.Step(120);
    peers.On(2, [] { Networking::SetPauseStream(false); });
    peers.Step(220);  // the sender's clock as the others see it is 5.5 s past the stamp
    std::vector<TestUnit*> copies;
    for (std::size_t i : {1u, 2u}) {
        // Both peers must have given up by now, though peer 8 has been looking for only 220
        // frames, about 3.7 s. The wait is measured from the call's stamp and not from the moment
        // a peer first tried to run it.
        EXPECT_EQ(peers.On(i, [] { return RPCController::AwaitingCount(); }), 0u) << "peer " << i;
        copies.push_back(peers.On(i, [] {
            auto& go = engine::GameObject::Create("Late");
            auto& u = go.AddComponent<TestUnit>();
            Registry::RegisterDeterminsiticGameObject(go);
            return &u;
        }));
    }
    // The target exists now, so a call that was still kept somewhere would run in these frames and
    // show as 3 hits.
    peers.Step(4);
    EXPECT_EQ(copies[0]->hits, 0);
    EXPECT_EQ(copies[1]->hits, 0);
}

TEST(PeerIds, TheHostGivesJoinersIdsThatNoConnectedPeerHolds) {
    PeerGroup more;
    EXPECT_EQ(more.AddWithHostsId(), 6);  // a fresh host takes 6
    for (std::uint8_t expected : {7, 8}) EXPECT_EQ(more.AddWithHostsId(), expected);
    // The host's counter comes round again while 6, 7 and 8 are connected.
    more.On(0, [] { PID::RaiseAllocatedIDs(254); });
    // 254 is free and is given out; the count then goes on at 5, which is free too, passes over 6,
    // 7 and 8 because they are connected, and gives 9.
    for (std::uint8_t expected : {254, 5, 9}) EXPECT_EQ(more.AddWithHostsId(), expected);
}

TEST_F(RemoteCalls, ReceivedBatchesAreBounded) {
    const std::vector<std::uint8_t> one = OneCallsBytes();
    std::vector<std::uint8_t> many;
    // The <= is meant: it makes one record more than a batch may hold. Records can simply be
    // joined, since a batch is records back to back.
    for (std::size_t i = 0; i <= ConnectionLayer::kMaxRecordsPerBatch; ++i)
        many.insert(many.end(), one.begin(), one.end());
    LoopbackLayer& layer = *peers.net.Layer(7);
    engine::ConsoleCapture capture(peers.engines[1]->console());
    std::size_t taken = peers.On(1, [&] {
        // Empties the queue of whatever the set-up left, so that the count below covers only the
        // bytes fed in here.
        while (layer.RecieveNext()) {
        }
        layer.RecieveBytes(PID(std::uint8_t{6}), many);
        std::size_t n = 0;
        while (layer.RecieveNext()) ++n;
        // One byte over the size limit. This batch is the only one counted as malformed: the one
        // with too many calls is cut to the limit, and its first calls are kept.
        layer.RecieveBytes(PID(std::uint8_t{6}),
                           std::vector<std::uint8_t>(ConnectionLayer::kMaxBatchBytes + 1, 0));
        return n;
    });
    EXPECT_EQ(taken, ConnectionLayer::kMaxRecordsPerBatch);
    EXPECT_TRUE(capture.Contains("calls; the rest are dropped"));
    EXPECT_EQ(layer.MalformedBatches(), 1u);
    EXPECT_TRUE(capture.Contains("too large"));
}

TEST_F(RemoteCalls, ABatchThatDoesNotDecodeQueuesNoneOfItsCalls) {
    const std::vector<std::uint8_t> one = OneCallsBytes();
    // Two whole calls, then a third cut short.
    std::vector<std::uint8_t> spoilt;
    for (int i = 0; i < 3; ++i) spoilt.insert(spoilt.end(), one.begin(), one.end());
    spoilt.resize(spoilt.size() - 3);
    LoopbackLayer& layer = *peers.net.Layer(7);
    engine::ConsoleCapture capture(peers.engines[1]->console());
    std::size_t taken = peers.On(1, [&] {
        while (layer.RecieveNext()) {
        }
        // A good batch waits in the queue while the spoilt one comes in.
        layer.RecieveBytes(PID(std::uint8_t{6}), one);
        // The first two calls in it are whole, so a reader that queued each call as it was decoded
        // would have let them through.
        layer.RecieveBytes(PID(std::uint8_t{6}), spoilt);
        std::size_t n = 0;
        while (layer.RecieveNext()) ++n;
        return n;
    });
    // Only the good batch's call is left: 1, where queuing the whole calls of the spoilt batch
    // would give 3. Dropping that batch does not disturb what was queued before it.
    EXPECT_EQ(taken, 1u);
    EXPECT_EQ(layer.MalformedBatches(), 1u);
    EXPECT_TRUE(capture.Contains("Dropped a malformed batch from peer"));
}

TEST_F(RemoteCalls, LastSenderOutsideACallIsNone) {
    peers.On(0, [] {
        // No call is running here, although the lambda runs as a peer, so there is no sender to
        // report and the time stamp reads 0.
        EXPECT_FALSE(RPCController::LastSender().present());
        EXPECT_EQ(RPCController::LastTimeStamp(), 0.0);
    });
}

}  // namespace

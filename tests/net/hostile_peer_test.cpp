// Four peers, one of them hostile (peer 8): every call it makes that the rules
// refuse changes nothing on the honest peers, and the honest peers stay equal.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/quaternion.hpp"
#include "net/instantiation_controller.hpp"
#include "net/owner_extensions.hpp"
#include "net/rpc_batcher.hpp"
#include "net/sync_controller.hpp"
#include "test_unit.hpp"

namespace {

// Runs a group of peers over a loopback network and lets one of them send calls it has no right to
// make, then checks the others' units, owners and logs. SetUp joins the four peers and makes the
// same three units on each, so one id names the same unit everywhere. Tests act as a peer inside
// peers.On and deliver what was sent with peers.Step, so results are checked only after a step.
// The constants are indices into the group, not peer ids; the id is the index plus 6.
constexpr std::size_t kHost = 0, kOwner = 1, kHostile = 2, kLast = 3;  // peers 6, 7, 8, 9

// Counts the messages that contain the fragment, where Contains tells only whether there is one.
// Tests use it to show that a line was logged exactly once, or not at all.
std::size_t Count(const engine::ConsoleCapture& c, std::string_view fragment) {
    return static_cast<std::size_t>(std::count_if(
        c.messages().begin(), c.messages().end(), [&](const engine::ConsoleMessage& m) {
            return m.text.find(fragment) != std::string::npos;
        }));
}

// The registry and networking calls are static and act for the current engine, so the helpers wrap
// them in peers.On with the peer they are meant for.
class HostilePeer : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8, 9}) AddPeer(id);
        // All four peers are added before the first handshake, and the units are made after the
        // last, so no peer has to catch up on them by a join sync.
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(10);
        // The order of these three lines, owned by the host, peer 7 and the host, decides the
        // units' ids. The join test repeats it on its fifth peer to get equal ids there.
        hostUnits = UnitOnEach(peers, PID::TargetServer());
        ownedUnits = UnitOnEach(peers, PID(std::uint8_t{7}));
        spareUnits = UnitOnEach(peers, PID::TargetServer());
    }
    // Each peer lists the template among those it may make over the network.
    void AddPeer(std::uint8_t id) {
        peers.Add(id, [](engine::Engine& e) {
            e.RegisterTemplate("Crate",
                               [](engine::GameObject& root) { root.AddComponent<TestUnit>(); });
            // InstantiateRPC carries a prefab index instead of a name, so the peers need equal
            // lists for the index to mean the same template.
            InstantiationController::SetSpawnables({{"Crate", "crate"}});
        });
    }
    // The fixed-order id of a unit (the network object) made on every peer.
    NID IdOf(const std::vector<TestUnit*>& units) {
        // Reads through the host's pointer, so the id must be fetched while the host's unit still
        // exists.
        return peers.On(kHost, [&] { return Registry::GetNID(*units[kHost]); });
    }
    // What an honest peer holds: every live unit's id, owner and hits, in id order.
    std::vector<std::string> World(std::size_t i) {
        return peers.On(i, [] {
            std::vector<std::string> out;
            for (TestUnit* u : engine::Engine::Current().FindObjectsOfType<TestUnit>())
                out.push_back(Registry::GetNID(u->gameObject()).ToString() + " owner " +
                              std::to_string(u->Owner().AsInt()) + " hits " +
                              std::to_string(u->hits));
            // Peers may find their units in different orders; sorting the lines makes the lists
            // comparable.
            std::sort(out.begin(), out.end());
            return out;
        });
    }
    // The host's list is the measure for the other two. The hostile peer is left out, as it may
    // hold units of its own, such as the ghost in the flood test.
    void ExpectHonestPeersEqual() {
        std::vector<std::string> host = World(kHost);
        EXPECT_EQ(World(kOwner), host);
        EXPECT_EQ(World(kLast), host);
    }
    bool Alive(std::size_t peer, const NID& id) {
        // Asks by id rather than by pointer, so the question can still be put after the unit is
        // gone.
        return peers.On(peer, [&] { return Registry::IsKeyInUse(id); });
    }

    PeerGroup peers;
    // One unit on every peer each (index = peer), under the same fixed-order id.
    std::vector<TestUnit*> hostUnits, ownedUnits, spareUnits;
};

TEST_F(HostilePeer, JoinSyncListsComeOnlyFromTheHostWhileItsSyncRuns) {
    NID victim = IdOf(hostUnits);
    engine::ConsoleCapture capture(peers.engines[kOwner]->console());
    auto destroyBatch = [&](std::size_t from, const PID& to) {
        // The host and the hostile peer send the very same call, so only the sender and the moment
        // can decide whether it is taken.
        peers.On(from, [&] {
            Networking::AdminRPC(to, false,
                                 RpcSignature::Static<Registry>("RecieveDestroyedMapObjectBatch"),
                                 std::vector<NID>{victim});
        });
    };
    destroyBatch(kHostile, PID::TargetOthers());  // neither host nor in a join sync
    destroyBatch(kHost, PID::TargetOthers());     // the host, but no join sync runs
    peers.Step(8);
    // Both batches named the victim, and it must have outlived the host's as well: being host is
    // not enough while no sync runs.
    for (std::size_t i : {kHost, kOwner, kLast}) EXPECT_TRUE(Alive(i, victim)) << "peer " << i;
    EXPECT_TRUE(capture.Contains("Refused Registry.RecieveDestroyedMapObjectBatch from peer 8"));
    EXPECT_TRUE(capture.Contains("Refused Registry.RecieveDestroyedMapObjectBatch from peer 6"));

    // A fifth peer joins; the host has destroyed one of its own units before. While
    // the joiner's sync runs, the hostile peer slips in a batch of its own.
    NID gone = IdOf(spareUnits);
    // The host owns the spare unit and so may destroy it. The joiner below will still make its
    // copy and must learn of the loss from the host's list.
    peers.On(kHost, [&] { spareUnits[kHost]->DestroyNetworked(); });
    peers.Step(8);
    EXPECT_FALSE(Alive(kLast, gone));
    AddPeer(10);
    peers.On(4, [&] {
        // Registers the units in SetUp's order, so the third takes the id of the spare unit
        // already destroyed elsewhere. The check after this block confirms that the joiner really
        // starts with it.
        for (PID owner : {PID::TargetServer(), PID(std::uint8_t{7}), PID::TargetServer()}) {
            auto& go = engine::GameObject::Create("Unit");
            go.AddComponent<TestUnit>().SetOwner(owner);
            Registry::RegisterDeterminsiticGameObject(go);
        }
    });
    EXPECT_TRUE(Alive(4, gone));
    peers.Handshake(4);
    // Sent after the joiner's handshake has begun and before the next step, so the batch arrives
    // while the sync is under way.
    destroyBatch(kHostile, PID(std::uint8_t{10}));
    peers.Step(20);
    // Both lists came during the sync, but only the host's took effect: its unit is gone and the
    // victim stays.
    EXPECT_TRUE(Alive(4, victim));
    EXPECT_FALSE(Alive(4, gone));
    // Four synced peers in a group of five mark the end of the sync, which the last part of the
    // test depends on.
    EXPECT_EQ(peers.On(4, [] { return Registry::PlayersThatIHaveSyncedWith().size(); }), 4u);
    // The sync is over: the host's lists are refused again.
    destroyBatch(kHost, PID(std::uint8_t{10}));
    peers.Step(8);
    EXPECT_TRUE(Alive(4, victim));
    ExpectHonestPeersEqual();
}

TEST_F(HostilePeer, ObjectsAreDestroyedOnlyByTheirOwnerOrTheHost) {
    NID hostOwned = IdOf(hostUnits), mine = IdOf(ownedUnits);
    // Tries four ways: a call to the others on the host's unit, DestroyNetworked on the host's and
    // on peer 7's unit, and Destroy_Local sent to all.
    peers.On(kHostile, [&] {
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature(*hostUnits[kHostile], "DestroyNetworkedGameObject"), true);
        hostUnits[kHostile]->DestroyNetworked();
        ownedUnits[kHostile]->DestroyNetworked();
        Networking::RPC(PID::TargetAll(),
                        RpcSignature::Static<InstantiationController>("Destroy_Local"), true,
                        &hostUnits[kHostile]->gameObject());
    });
    peers.Step(8);
    // The loop includes the hostile peer, whose own copies must survive its attempts too.
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(Alive(i, hostOwned)) << "peer " << i;
        ASSERT_TRUE(Alive(i, mine)) << "peer " << i;
    }
    ExpectHonestPeersEqual();
    // Its owner may.
    peers.On(kOwner, [&] { ownedUnits[kOwner]->DestroyNetworked(); });
    peers.Step(8);
    // The same DestroyNetworked that was refused before now removes the unit on all four peers,
    // because the caller owns it.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Alive(i, mine)) << "peer " << i;
    ExpectHonestPeersEqual();
}

TEST_F(HostilePeer, InstantiationChecksOwnerRangeAndSession) {
    engine::ConsoleCapture capture(peers.engines[kHost]->console());
    SID session = peers.On(kHost, [] { return Connect::SessionID(); });
    // The first id that peer 9 will give an object of its own. Ranges follow the peer id: 90000
    // belongs to peer 9 as 80000 belongs to peer 8.
    NID lastsFirst(session, PID(std::uint8_t{9}), 90000);
    struct Claim {
        PID owner;
        NID id;
        // Part of the message the host is expected to log for this claim.
        const char* why;
    };
    // An acceptable claim from peer 8 would have owner 8, the running session and a number such as
    // 80000. The rows depart from that by owner, by peer 9's id, by the number 12 outside the
    // range, by a scene owner, and by session 77.
    std::vector<Claim> claims = {
        {PID(std::uint8_t{9}), lastsFirst, "it names another owner"},
        {PID(std::uint8_t{8}), lastsFirst, "the id is not from the sender's range"},
        {PID(std::uint8_t{8}), NID(session, PID(std::uint8_t{8}), 12),
         "not from the sender's range"},
        {PID::TargetServer(), NID(session, PID(std::uint8_t{8}), 80000),
         "only the host makes scene-owned objects"},
        {PID(std::uint8_t{8}), NID(SID(std::uint8_t{77}), PID(std::uint8_t{8}), 80000),
         "the id is of another session"},
    };
    // A real index, so that the claims are refused for their owner or id and not for an unknown
    // prefab.
    const std::int32_t crate = peers.On(kHostile, [] {
        return InstantiationController::GetPrefabIndex(engine::Engine::Current().Template("Crate"));
    });
    for (const Claim& c : claims)
        peers.On(kHostile, [&] {
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature::Static<InstantiationController>("InstantiateRPC"), true,
                            crate, c.owner, c.id, engine::Vector3{}, engine::Quaternion{},
                            std::vector<std::uint8_t>{}, true);
        });
    peers.Step(8);
    for (const Claim& c : claims) EXPECT_TRUE(capture.Contains(c.why)) << c.why;
    // Nor does a client make scene-owned objects of its own accord.
    EXPECT_EQ(peers.On(kOwner,
                       [] {
                           // Refused on the caller's own side: the client gets a null pointer back
                           // and no object.
                           return Networking::InstantiateSceneOwned(
                               engine::Engine::Current().Template("Crate"), {}, {});
                       }),
              nullptr);
    for (std::size_t i : {kHost, kOwner, kLast}) EXPECT_FALSE(Alive(i, lastsFirst)) << "peer " << i;
    // The peer whose range was claimed makes its own first object under that id.
    NID made = peers.On(kLast, [] {
        return Registry::GetNID(
            *Networking::InstantiateBuffered(engine::Engine::Current().Template("Crate"), {}, {}));
    });
    // Getting exactly this id shows that the refused claims neither occupied it nor moved peer 9's
    // numbering on.
    EXPECT_EQ(made, lastsFirst);
    peers.Step(8);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Alive(i, lastsFirst)) << "peer " << i;
    // A creation of its own, under an id of its own range, stands.
    NID own = peers.On(kHostile, [] {
        return Registry::GetNID(
            *Networking::Instantiate(engine::Engine::Current().Template("Crate"), {}, {}));
    });
    peers.Step(8);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Alive(i, own)) << "peer " << i;
    ExpectHonestPeersEqual();
}

TEST_F(HostilePeer, OwnersChangeOnlyOnTheWordOfTheOwnerOrTheHost) {
    auto owners = [&](const std::vector<TestUnit*>& units) {
        // Reads the owner from each peer's own copy, so four equal numbers mean that all four
        // peers agree, the hostile one included.
        std::vector<int> out;
        for (TestUnit* u : units) out.push_back(u->Owner().AsInt());
        return out;
    };
    peers.On(kHostile, [&] {
        OwnerExtensions::SetOwnerNetworked(&hostUnits[kHostile]->gameObject(),
                                           PID(std::uint8_t{8}));
        OwnerExtensions::SetOwnerNetworked(&ownedUnits[kHostile]->gameObject(),
                                           PID(std::uint8_t{8}));
    });
    peers.Step(8);
    // A unit owned by the host reports 0, the server's id, and not the host's peer id 6.
    EXPECT_EQ(owners(hostUnits), std::vector<int>(4, 0));
    EXPECT_EQ(owners(ownedUnits), std::vector<int>(4, 7));
    // The owner hands its unit to the last peer, the host hands its own to the owner.
    peers.On(kOwner, [&] {
        OwnerExtensions::SetOwnerNetworked(&ownedUnits[kOwner]->gameObject(), PID(std::uint8_t{9}));
    });
    // The host gives away a unit of its own here; peer 7 did the same with its unit just above.
    peers.On(kHost, [&] {
        OwnerExtensions::SetOwnerNetworked(&hostUnits[kHost]->gameObject(), PID(std::uint8_t{7}));
    });
    peers.Step(8);
    EXPECT_EQ(owners(ownedUnits), std::vector<int>(4, 9));
    EXPECT_EQ(owners(hostUnits), std::vector<int>(4, 7));
    ExpectHonestPeersEqual();
}

TEST_F(HostilePeer, CallsThatNameAPeerAreTakenOnlyFromThatPeer) {
    engine::ConsoleCapture capture(peers.engines[kHost]->console());
    // Taken before the forged calls, so the later comparison shows that SyncedWith added nobody.
    std::size_t synced =
        peers.On(kHost, [] { return Registry::PlayersThatIHaveSyncedWith().size(); });
    int stateRequests = 0;
    // Set after SetUp, so the joining traffic is not counted. It counts each non-empty packet from
    // the host to peer 7, whatever it holds, so new traffic from an idle host would also make the
    // test fail.
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from == 6 && p.to == 7) stateRequests += p.bytes.size() > 0;
    };
    peers.On(kHostile, [&] {
        // The three calls name peer 7 in their argument while peer 8 sends them; that mismatch is
        // what the host must notice.
        PID owner(std::uint8_t{7});
        Networking::AdminRPC(PID::TargetServer(), false,
                             RpcSignature::Static<Registry>("SyncedWith"), owner);
        Networking::AdminRPC(PID::TargetServer(), false,
                             RpcSignature::Static<Registry>("RequestNetworkObjectSync"), owner);
        Networking::AdminRPC(PID::TargetServer(), false,
                             RpcSignature(*hostUnits[kHostile], "RequestStateSync"), owner);
    });
    peers.Step(8);
    EXPECT_TRUE(capture.Contains("Refused Registry.SyncedWith from peer 8"));
    EXPECT_TRUE(capture.Contains("Refused Registry.RequestNetworkObjectSync from peer 8"));
    EXPECT_TRUE(capture.Contains("Refused TestUnit.RequestStateSync from peer 8"));
    EXPECT_EQ(peers.On(kHost, [] { return Registry::PlayersThatIHaveSyncedWith().size(); }),
              synced);
    EXPECT_EQ(stateRequests, 0);  // nothing was sent to peer 7 in its name
}

// A refusal is logged once for each sender and kind of call, however often the
// call comes: a flood of forged calls cannot flood the log.
TEST_F(HostilePeer, ARefusalIsLoggedOncePerSenderAndKind) {
    engine::ConsoleCapture capture(peers.engines[kHost]->console());
    // The named peer stays 7, so only the sender and the number of calls vary.
    auto forge = [&](std::size_t peer, int times) {
        peers.On(peer, [&] {
            for (int i = 0; i < times; ++i)
                Networking::AdminRPC(PID::TargetServer(), false,
                                     RpcSignature::Static<Registry>("SyncedWith"),
                                     PID(std::uint8_t{7}));
        });
    };
    forge(kHostile, 3);
    peers.Step(8);
    // Sent after a step, to show that the host remembers a refusal beyond the delivery it came in.
    forge(kHostile, 2);
    // Peer 9 forges too in this test, so that a second sender gets a line of its own.
    forge(kLast, 2);
    peers.On(kHostile, [&] {
        Networking::AdminRPC(PID::TargetServer(), false,
                             RpcSignature(*hostUnits[kHostile], "RequestStateSync"),
                             PID(std::uint8_t{7}));
    });
    peers.Step(8);
    // Five calls from peer 8 leave one line, and neither peer 9's two calls nor the other kind of
    // call are swallowed by it.
    EXPECT_EQ(Count(capture, "Refused Registry.SyncedWith from peer 8"), 1u);
    EXPECT_EQ(Count(capture, "Refused Registry.SyncedWith from peer 9"), 1u);
    EXPECT_EQ(Count(capture, "Refused TestUnit.RequestStateSync from peer 8"), 1u);
}

TEST_F(HostilePeer, AFloodOfWaitingCallsIsBoundedAndHonestCallsStillRun) {
    // A unit only the hostile peer has: calls to it wait on the others for their target.
    TestUnit* ghost = peers.On(kHostile, [] {
        auto& go = engine::GameObject::Create("Ghost");
        auto& u = go.AddComponent<TestUnit>();
        // The id comes from the hostile peer's own allocation and is registered there alone, so
        // the others get calls whose target they cannot find.
        Registry::RegisterGameObject(Registry::AllocatePlayerUniqueID(), go);
        return &u;
    });
    engine::ConsoleCapture capture(peers.engines[kHost]->console());
    std::size_t batches = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) { batches += p.from == 8 && p.to == 6; };
    peers.On(kHostile, [&] {
        // 5000 calls split into one batch of 4096 and one of 904.
        for (int i = 0; i < 5000; ++i)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*ghost, "Hit"), true, 1);
    });
    peers.Step(6);
    EXPECT_EQ(batches, 2u);  // 5000 calls leave in batches of at most 4096
    // Sent once the waiting room for peer 8 is full, to show that its limit does not hold up
    // another sender's call.
    peers.On(kOwner, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*hostUnits[kOwner], "Hit"), true, 2);
    });
    peers.Step(8);
    for (std::size_t i : {kHost, kOwner, kLast}) {
        // Exactly 2, the amount of the honest call; the flood's hits of 1 must not reach this
        // unit.
        EXPECT_EQ(hostUnits[i]->hits, 2) << "peer " << i;
        // The count equals the limit for one sender, so peer 8's calls fill their share and the
        // honest call is not left waiting.
        EXPECT_EQ(peers.On(i, [] { return RPCController::AwaitingCount(); }),
                  RPCController::kMaxWaitingPerSender);
    }
    EXPECT_EQ(Count(capture, "calls waiting here; its newest are dropped"), 1u);
    ExpectHonestPeersEqual();
}

TEST_F(HostilePeer, AFloodOfFutureStatesKeepsOnlyTheNewest) {
    // Peer 8 owns these units, so its states are not refused for coming from the wrong peer and
    // the limit on their number is what gets tested.
    std::vector<TestUnit*> its = UnitOnEach(peers, PID(std::uint8_t{8}));
    engine::ConsoleCapture capture(peers.engines[kHost]->console());
    peers.On(kHostile, [&] {
        VantorStream states(Registry::Resolver());
        NID key = Registry::GetNID(*its[kHostile]);
        for (int i = 0; i < 5000; ++i) {
            State s = CaptureState(key, *its[kHostile]);
            // The times run from 1000 to 5999, one second apart, far ahead of the session's first
            // moments.
            s.timeStamp = 1000.0f + static_cast<float>(i);
            states.Serialize(s);
        }
        // All 5000 states travel as the byte array of a single call.
        Networking::UnreliableRPC(PID::TargetOthers(), true, false,
                                  RpcSignature::Static<SyncController>("RecieveStatesRPC"),
                                  states.ByteArray());
    });
    peers.Step(8);
    // A second of them at most, and the one before: the newest three, a second apart.
    for (std::size_t i : {kHost, kOwner, kLast}) {
        // Stops on a wrong count, since front and back need a non-empty list. The states kept are
        // those at 5997, 5998 and 5999.
        ASSERT_EQ(its[i]->States().size(), 3u) << "peer " << i;
        EXPECT_FLOAT_EQ(its[i]->States().front().timeStamp, 5997.0f);
        EXPECT_FLOAT_EQ(its[i]->States().back().timeStamp, 5999.0f);
    }
    // Trimming by age already keeps the list short, so the host never logs the message about
    // dropping the oldest.
    EXPECT_EQ(Count(capture, "received states; the oldest are dropped"), 0u);
}

}  // namespace

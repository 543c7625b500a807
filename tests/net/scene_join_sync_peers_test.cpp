// Three peers that meet before their first scene and then load it together: the
// join syncs they swapped before it are answered again once each scene's first
// frame has started them over, and each peer takes the others' syncs of the
// scene, then refuses any more of them.

#include <gtest/gtest.h>

#include <memory>

#include "net/connection_layer.hpp"
#include "net/scene_registry.hpp"
#include "test_unit.hpp"

namespace {

// How many of peer `asker`'s requests for a join sync peer `of` has not answered.
int Awaited(PeerGroup& peers, std::size_t asker, std::uint8_t of) {
    return peers.On(asker, [&] {
        const IDWrapper* rec = Connect::Layer()->FindPeer(PID(of));
        return rec ? int(rec->syncAnswersAwaited) : -1;
    });
}

constexpr const char* kArena = "Arena";
const PID kOwner(std::uint8_t{7});

// A scene of a registry, a unit the host owns and one peer 7 owns.
void BuildArena(engine::Engine& e) {
    e.CreateObject("Registry").AddComponent<SceneRegistry>();
    for (const PID& owner : {PID::TargetServer(), kOwner}) {
        auto& go = e.CreateObject("Unit");
        go.AddComponent<TestUnit>().SetOwner(owner);
        Registry::RegisterDeterminsiticGameObject(go);
    }
}

TEST(SceneJoinSyncPeers, PeersThatMetBeforeTheSceneTakeEachOthersSyncOfItAndThenNoMore) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id).RegisterScene(kArena, BuildArena);
    std::vector<std::unique_ptr<engine::ConsoleCapture>> captures;
    for (auto& e : peers.engines)
        captures.push_back(std::make_unique<engine::ConsoleCapture>(e->console()));
    // Peer i's copy of the unit `owner` owns.
    const auto unit = [&](std::size_t i, const PID& owner) {
        return peers.On(i, [&]() -> TestUnit* {
            for (TestUnit* u : engine::Engine::Current().FindObjectsOfType<TestUnit>())
                if (u->Owner() == owner) return u;
            return nullptr;
        });
    };
    const PID host = PID::TargetServer();
    peers.Connect();  // no scene yet: these syncs carry nothing
    for (auto& e : peers.engines) e->LoadScene(kArena);
    // What only each owner's copy holds when the scene's syncs are packed.
    unit(0, host)->hits = 5;
    unit(1, kOwner)->hits = 9;
    peers.Step(30);

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_NE(unit(i, host), nullptr);
        ASSERT_NE(unit(i, kOwner), nullptr);
        EXPECT_EQ(unit(i, host)->hits, 5) << "the host's sync of the scene was taken";
        EXPECT_EQ(unit(i, kOwner)->hits, 9) << "peer 7's sync of the scene was taken";
        EXPECT_FALSE(captures[i]->Contains("Refused Registry."));
        // Every request was answered: no peer's join-sync calls are taken now.
        for (std::uint8_t other : {6, 7, 8})
            if (other != peers.ids[i])
                EXPECT_EQ(Awaited(peers, i, other), 0) << "from peer " << int(other);
    }

    // Peer 7 sends the state of its own unit as a join sync once every sync is
    // over: refused on the others, whose copies keep the state the sync gave.
    peers.On(1, [&] {
        const NID id = Registry::GetNID(*unit(1, kOwner));
        VantorStream state(Registry::Resolver());
        state.Serialize(std::int32_t{666});
        VantorStream late(Registry::Resolver());
        late.Serialize(id);
        late.Serialize(state.ByteArray());
        Networking::AdminRPC(PID::TargetOthers(), false,
                             RpcSignature::Static<Registry>("RecieveSync"), late);
        Networking::AdminRPC(PID::TargetOthers(), false,
                             RpcSignature::Static<Registry>("SyncedWith"), kOwner);
    });
    peers.Step(8);
    for (std::size_t i : {0u, 2u}) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(unit(i, kOwner)->hits, 9);
        EXPECT_TRUE(captures[i]->Contains("Refused Registry.RecieveSync from peer 7"));
        EXPECT_TRUE(captures[i]->Contains("Refused Registry.SyncedWith from peer 7"));
    }
}

// Requests from a peer this one has no record of yet wait for the record, and
// each is answered when it comes: the asker awaits no answer after them.
TEST(SceneJoinSyncPeers, EveryRequestThatWaitedForTheAskersRecordIsAnswered) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    engine::ConsoleCapture capture(peers.engines[0]->console());
    const PID host(std::uint8_t{6});
    peers.On(1, [&] { return Connect::Layer()->RemovePeer(host), 0; });
    peers.Handshake(0);
    peers.Handshake(0);
    peers.Step(6);
    ASSERT_EQ(Awaited(peers, 0, 7), 2) << "peer 6 awaits an answer to both";
    peers.On(1, [&] { return Connect::Layer()->AddPeer(host), 0; });
    peers.Step(10);
    EXPECT_EQ(Awaited(peers, 0, 7), 0);
    EXPECT_EQ(Awaited(peers, 1, 6), 0);
    EXPECT_FALSE(capture.Contains("Refused Registry."));
    EXPECT_EQ(peers.On(0, [] { return Registry::PlayersThatIHaveSyncedWith(); }),
              std::vector<PID>{PID(std::uint8_t{7})});
}

}  // namespace

// The registry's life in a scene, on two peers: the numbers a scene's objects
// take, the held stream until the scene has woken, the join sync starting over,
// and objects that go with their scene (or are singletons) going quietly.

#include <gtest/gtest.h>

#include "net/scene_registry.hpp"
#include "net/singleton_net_obj.hpp"
#include "test_unit.hpp"

class TestSingleton : public SingletonNetObj<TestSingleton> {
    KAVOX_COMPONENT(TestSingleton, SingletonNetObj<TestSingleton>)
};
KAVOX_REGISTER(TestSingleton) {}

namespace {

constexpr const char* kArena = "Arena";

// A scene of a registry and one host-owned unit that tells the others when it goes.
void BuildArena(engine::Engine& e) {
    e.CreateObject("Registry").AddComponent<SceneRegistry>();
    auto& go = e.CreateObject("Unit");
    go.AddComponent<TestUnit>().SyncDestroy = true;
    Registry::RegisterDeterminsiticGameObject(go);
}

class SceneLife : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7}) peers.Add(id).RegisterScene(kArena, BuildArena);
        Handshake();
    }
    // Each scene has a join sync of its own.
    void Handshake() {
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(6);
    }
    void Load(std::size_t i) { peers.engines[i]->LoadScene(kArena); }
    TestUnit* UnitOf(std::size_t i) {
        return peers.On(i, [] { return engine::Engine::Current().FindObjectOfType<TestUnit>(); });
    }
    NID IdOf(std::size_t i, engine::GameObject& go) {
        return peers.On(i, [&] { return Registry::GetNID(go); });
    }
    PeerGroup peers;
};

TEST_F(SceneLife, TheHubIsFirstThenTheScenesObjectsAlikeOnEveryPeer) {
    for (std::size_t i = 0; i < 2; ++i) {
        Load(i);
        SID session = peers.On(i, [] { return Connect::SessionID(); });
        engine::GameObject* hub = peers.On(i, [] { return &Connect::HubObject(); });
        EXPECT_EQ(IdOf(i, *hub), NID(session, PID::TargetServer(), 0, 0)) << "peer " << i;
        EXPECT_EQ(IdOf(i, UnitOf(i)->gameObject()), NID(session, PID::TargetServer(), 1, 0));
    }
    // A second scene numbers from the start again; the hub survives the load.
    Load(0);
    engine::GameObject* hub = peers.On(0, [] { return &Connect::HubObject(); });
    EXPECT_EQ(IdOf(0, *hub).GameObjectID(), 0u);
    EXPECT_EQ(IdOf(0, UnitOf(0)->gameObject()).GameObjectID(), 1u);
}

TEST_F(SceneLife, ReceivedCallsWaitUntilTheSceneHasWoken) {
    Load(0);
    Load(1);
    EXPECT_TRUE(peers.On(1, [] { return Networking::PauseStream(); }));
    peers.On(
        0, [&] { Networking::RPC(PID::TargetOthers(), RpcSignature(*UnitOf(0), "Hit"), true, 1); });
    // Peer 7's first frame: the registry's start and then the one-shot unpause.
    peers.engines[1]->Step();
    EXPECT_FALSE(peers.On(1, [] { return Networking::PauseStream(); }));
    EXPECT_TRUE(peers.On(1, [] { return Connect::AllDeterministicObjectsRegistered(); }));
    EXPECT_EQ(peers.On(1, [] { return engine::Engine::Current().FindObjectOfType<OnStart>(true); }),
              nullptr);
    peers.Step(8);
    EXPECT_EQ(UnitOf(1)->hits, 1);
}

TEST_F(SceneLife, EveryScenesFirstFrameStartsTheJoinSyncsOver) {
    auto flags = [&] {
        return peers.On(1, [] {
            IDWrapper* rec = Connect::Layer()->FindPeer(PID(std::uint8_t{6}));
            return rec->haveSentSyncStateToPlayer || rec->haveRequestedSyncStateFromPlayer;
        });
    };
    EXPECT_TRUE(flags());  // the handshakes of the set-up
    Load(1);
    peers.engines[1]->Step();
    EXPECT_FALSE(flags());
}

TEST_F(SceneLife, ObjectsThatGoWithTheirSceneAreNotDestroyedInPlay) {
    for (std::size_t i = 0; i < 2; ++i) Load(i);
    peers.Step(4);
    Handshake();
    std::size_t destroyCalls = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        std::string bytes(p.bytes.begin(), p.bytes.end());
        destroyCalls +=
            p.from == 6 && bytes.find("DestroyNetworkedGameObject") != std::string::npos;
    };
    // The host changes scene; its unit goes with the old scene.
    Load(0);
    peers.Step(8);
    EXPECT_EQ(destroyCalls, 0u);
    EXPECT_TRUE(peers.On(0, [] { return Registry::DestroyedMapObjects().empty(); }));
    ASSERT_NE(UnitOf(1), nullptr);
    // Destroyed in play (once the new scene's join sync has run) it is recorded
    // and the others are told.
    Handshake();
    peers.On(0, [&] { engine::Destroy(UnitOf(0)->gameObject()); });
    peers.Step(8);
    EXPECT_EQ(destroyCalls, 1u);
    EXPECT_EQ(peers.On(0, [] { return Registry::DestroyedMapObjects().size(); }), 1u);
    EXPECT_EQ(UnitOf(1), nullptr);
}

TEST(SceneLifeAlone, AWakingRegistryDrawsASessionWhenThereIsNone) {
    engine::Engine alone;
    alone.RegisterScene(kArena, BuildArena);
    engine::Engine::Scope scope(alone);
    EXPECT_EQ(Connect::SessionID(), SID::NoID());
    alone.LoadScene(kArena);
    int session = Connect::SessionID().AsInt();
    EXPECT_GE(session, 1);
    EXPECT_LE(session, 199);
    EXPECT_FALSE(Networking::PauseStream());  // offline nothing waits
}

TEST_F(SceneLife, ANetworkedSingletonIsFoundOnceAndGoesQuietly) {
    peers.Step(4);  // the last answers of the set-up's join syncs
    std::size_t sent = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet&) { ++sent; };
    peers.On(0, [&] {
        std::vector<TestSingleton*> made;
        for (int i = 0; i < 3; ++i) {
            auto& go = engine::GameObject::Create("Singleton");
            made.push_back(&go.AddComponent<TestSingleton>());
            Registry::RegisterDeterminsiticGameObject(go);
            made.back()->SyncDestroy = true;
        }
        EXPECT_EQ(TestSingleton::Instance(), made[0]);
        made[0]->DestroyDuplicates();
        EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<TestSingleton>().size(), 1u);
        engine::Destroy(made[0]->gameObject());
    });
    peers.Step(8);
    EXPECT_EQ(sent, 0u);
    peers.On(0, [] {
        EXPECT_EQ(TestSingleton::Instance(), nullptr);
        EXPECT_TRUE(Registry::DestroyedMapObjects().empty());
    });
}

}  // namespace

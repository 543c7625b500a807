/*
 * Runs host 6 and peer 7 in one process, lets peer 8 join late, and checks what the newcomer is
 * sent and in which order. Indices 0, 1 and 2 stand for those peers, and code that touches ids or
 * the registry enters a peer's engine through On or a Scope. Step runs frames and delivers
 * packets, which an inspect callback can decode on their way. Further tests cover a leaving peer,
 * the rate of state messages and when a late step rests.
 */
#include <gtest/gtest.h>

#include <set>

#include "map/level_kinds.hpp"
#include "net/instantiation_controller.hpp"
#include "net/parameter_list.hpp"
#include "net/sync_controller.hpp"
#include "test_unit.hpp"

namespace {

// The calls of one method in a batch, decoded: the argument lists.
std::vector<std::vector<WireValue>> CallsIn(const std::vector<std::uint8_t>& bytes,
                                            const std::string& method) {
    std::vector<std::vector<WireValue>> out;
    VantorStream s(bytes);
    // Values follow one another without an index, so each is decoded to reach the next. Callers
    // enter the receiving peer's engine first, because arguments are resolved through the current
    // engine's registry.
    while (!s.Finished()) {
        WireValue v = s.DeserializeNext();
        if (auto* st = std::any_cast<StaticRPCObject>(&v); st && st->methodName == method)
            out.push_back(DeserializeParameterList(st->parametersasBytes, Registry::Resolver()));
    }
    return out;
}

class JoinSync : public ::testing::Test {
  protected:
    // Ten frames let the first two peers finish their handshake, so that a peer added later is the
    // only joiner.
    void SetUp() override {
        for (std::uint8_t id : {6, 7}) AddPeer(id);
        peers.Handshake(1);
        peers.Step(10);
    }
    // Unit and block are made in the same order on each peer, which gives them the same
    // fixed-order ids everywhere. The unit goes to peer 7, while the block keeps its default
    // owner, the server.
    void AddPeer(std::uint8_t id) {
        engine::Engine& e = peers.Add(id, [](engine::Engine&) {
            InstantiationController::SetSpawnables({{"Crate", "crate"}});
        });
        e.RegisterTemplate("Crate",
                           [](engine::GameObject& root) { root.AddComponent<TestUnit>(); });
        std::size_t i = peers.engines.size() - 1;
        peers.On(i, [&] {
            auto& go = engine::GameObject::Create("Unit");
            units.push_back(&go.AddComponent<TestUnit>());
            Registry::RegisterDeterminsiticGameObject(go);
            units.back()->SetOwner(PID(std::uint8_t{7}));
            blocks.push_back(&engine::GameObject::Create("Block").AddComponent<TestUnit>());
            Registry::RegisterDeterminsiticGameObject(blocks.back()->gameObject());
            // The hooks index these lists by peer, so the slots must exist before a hook can run.
            replacements.emplace_back();
            destroyedBlocks.emplace_back();
            JoinSyncHooks h;
            // Negative hits stand for a destroyed block, replaced by ground kind 1. False for any
            // other object keeps the unit out of the block lists. The index is captured by value
            // because the hooks run after AddPeer has returned.
            h.blockInfo = [this, i](engine::Object& o, bool& destroyed, GroundType& g, bool& f) {
                if (&o != blocks[i]) return false;
                destroyed = blocks[i]->hits < 0;
                g = blocks[i]->hits < 0 ? static_cast<GroundType>(1) : GroundType::Empty;
                f = false;
                return true;
            };
            h.setReplacement = [this, i](engine::Object&, GroundType g) {
                replacements[i].push_back(g);
                return true;
            };
            // Only counts the call and leaves the object alive, so the block still shows up when
            // units are counted.
            h.destroyBlock = [this, i](engine::Object&) { destroyedBlocks[i] += 1; };
            Registry::SetJoinSyncHooks(h);
        });
    }
    PeerGroup peers;
    // Indexed by peer, in the order of AddPeer. The pointers are to components that the peers'
    // engines own.
    std::vector<TestUnit*> units, blocks;
    std::vector<std::vector<GroundType>> replacements;
    std::vector<int> destroyedBlocks;
};

TEST_F(JoinSync, ALateThirdPeerReceivesTheWorldInOrder) {
    // Instantiations: one buffered by peer 7, one scene-owned by the host, one not buffered.
    NID buffered = peers.On(1, [] {
        auto* go = Networking::InstantiateBuffered(engine::Engine::Current().Template("Crate"),
                                                   {1, 2, 0}, {});
        return Registry::GetNID(*go);
    });
    NID sceneOwned = peers.On(0, [] {
        auto* go = Networking::InstantiateSceneOwned(engine::Engine::Current().Template("Crate"),
                                                     {3, 4, 0}, {});
        return Registry::GetNID(*go);
    });
    // Not buffered, so the joiner must not get it: one more crate there would turn the count of
    // four below into five.
    peers.On(0, [] {
        Networking::Instantiate(engine::Engine::Current().Template("Crate"), {5, 5, 0}, {});
    });
    // The first object number is the creating peer's id times 10000: 7 gives 70000, 6 gives 60000.
    EXPECT_EQ(buffered.GameObjectID(), 70000u);
    EXPECT_EQ(sceneOwned.GameObjectID(), 60000u);
    peers.Step(10);
    EXPECT_TRUE(peers.On(0, [&] { return Registry::IsKeyInUse(buffered); }));
    units[1]->hits = 9;    // peer 7 owns the unit
    blocks[0]->hits = -1;  // the host owns the block, which is gone and replaced by dirt
    peers.On(0, [] {
        for (std::uint32_t i = 0; i < 250; ++i)
            Registry::DestroyedMapObjects().push_back(
                NID(SID(std::uint8_t{1}), PID(std::uint8_t{6}), 90000 + i));
    });

    std::vector<std::size_t> batchSizes;
    std::vector<std::string> order;
    // Set before peer 8 is added, so that its first packet is seen too. Batches count from any
    // sender, but the order is kept for the host's calls alone, as peer 7 sends its own in
    // between.
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.to != 8) return;
        engine::Engine::Scope scope(*peers.net.EngineOf(8));
        for (auto& args : CallsIn(p.bytes, "RecieveDestroyedMapObjectBatch"))
            batchSizes.push_back(std::any_cast<std::vector<NID>>(args[0]).size());
        VantorStream s(p.bytes);
        while (!s.Finished()) {
            WireValue v = s.DeserializeNext();
            if (auto* st = std::any_cast<StaticRPCObject>(&v); st && p.from == 6)
                order.push_back(st->methodName);
        }
    };
    AddPeer(8);
    peers.Handshake(2);
    peers.Step(20);

    // The 250 ids come as one alone and then the other 249 in batches of at most 100: 1 + 100 +
    // 100 + 49.
    EXPECT_EQ(batchSizes, (std::vector<std::size_t>{1, 100, 100, 49}));
    std::vector<std::string> expected = {"InstantiateRPC", "ReceiveReplacementBlocks",
                                         "RecieveDestroyedBlocks", "RecieveSync"};
    // Stops the test before begin() + 5 could run past the end. The first call is left out of the
    // comparison.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(order.begin() + 1, order.begin() + 5), expected);
    // Nothing else from the host may follow it in the frames watched.
    EXPECT_EQ(order.back(), "SyncedWith");
    peers.On(2, [&] {
        EXPECT_TRUE(Registry::IsKeyInUse(buffered));
        EXPECT_TRUE(Registry::IsKeyInUse(sceneOwned));
        EXPECT_EQ(InstantiationController::SceneOwnedCount(), 1u);
        EXPECT_EQ(InstantiationController::BufferedCount(), 0u);
        auto* copy = dynamic_cast<engine::GameObject*>(Registry::GetObject(buffered));
        // A fatal assertion leaves only this lambda, which must therefore return void. The lines
        // after the On call still run.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().position().x, 1.0f);
        std::vector<PID> synced = Registry::PlayersThatIHaveSyncedWith();
        EXPECT_EQ(synced.size(), 2u);
    });
    EXPECT_EQ(
        peers.On(2, [] { return engine::Engine::Current().FindObjectsOfType<TestUnit>().size(); }),
        4u);  // unit, block and the two buffered copies
    EXPECT_EQ(units[2]->hits, 9);
    EXPECT_EQ(replacements[2], std::vector<GroundType>{static_cast<GroundType>(1)});
    EXPECT_EQ(destroyedBlocks[2], 1);
}

TEST_F(JoinSync, ALeavingPeersObjectsGoElsewhere) {
    NID id = peers.On(1, [] {
        return Registry::GetNID(
            *Networking::InstantiateBuffered(engine::Engine::Current().Template("Crate"), {}, {}));
    });
    peers.Step(10);
    // The host has to know the object first, otherwise its absence after the leave would prove
    // nothing.
    EXPECT_TRUE(peers.On(0, [&] { return Registry::IsKeyInUse(id); }));
    peers.net.Leave(7);
    peers.Step(2);
    EXPECT_FALSE(peers.On(0, [&] { return Registry::IsKeyInUse(id); }));
}

TEST_F(JoinSync, OwnedPropertiesReachTheOthersTwelveTimesASecond) {
    int messages = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from != 7 || p.to != 6) return;
        engine::Engine::Scope scope(*peers.net.EngineOf(6));
        messages += static_cast<int>(CallsIn(p.bytes, "RecieveStatesRPC").size());
    };
    // Before any state arrives the copy's late step rests; the first one wakes it.
    EXPECT_TRUE(units[0]->IsResting(engine::callback::kLateUpdate));
    // Called on the owner alone, yet the host's copy reports Syncronize() as true afterwards.
    peers.On(1, [&] { units[1]->EnableSyncing(true, true); });
    units[1]->x = 4.0f;
    peers.Step(60);
    EXPECT_TRUE(units[0]->Syncronize());
    EXPECT_FALSE(units[0]->IsResting(engine::callback::kLateUpdate));
    EXPECT_FLOAT_EQ(units[0]->x, 4.0f);
    EXPECT_GE(messages, 9);  // the last ones are still on their way
    // At most 12 messages in 60 frames is one in five frames on average.
    EXPECT_LE(messages, 12);
}

// A networked object with a late step of its own.
class Watcher : public TestUnit {
    KAVOX_COMPONENT(Watcher, TestUnit)

  public:
    int lateSteps = 0;
    // Overriding the step keeps it running each frame, even though it calls the base version,
    // which would rest on its own.
    void LateUpdate() override {
        ++lateSteps;
        TestUnit::LateUpdate();
    }
};

TEST(NetworkObjects, OnlyTheBaseLateStepRestsWithoutStates) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    auto& plain = e.CreateObject("plain").AddComponent<TestUnit>();
    auto& watcher = e.CreateObject("watcher").AddComponent<Watcher>();
    e.StepFrames(3);
    EXPECT_TRUE(plain.UpdateHasRunAtleastOnce);
    EXPECT_TRUE(plain.IsResting(engine::callback::kLateUpdate));
    EXPECT_FALSE(watcher.IsResting(engine::callback::kLateUpdate));
    // One call for each of the three frames, so the override misses none, the first included.
    EXPECT_EQ(watcher.lateSteps, 3);
}

}  // namespace

KAVOX_REGISTER(Watcher) {}

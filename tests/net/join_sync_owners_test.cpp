// A joiner takes each peer's join-sync states only for the objects that peer
// owns: a hostile peer whose own sync with the joiner is still open slips in the
// state of an object the host owns, and the joiner keeps the host's.

#include <gtest/gtest.h>

#include <algorithm>

#include "net/instantiation_controller.hpp"
#include "net/parameter_list.hpp"
#include "test_unit.hpp"

namespace {

constexpr std::size_t kHost = 0, kHostile = 1, kJoiner = 2;  // peers 6, 8, 10

// The calls of one static method in a batch.
std::size_t CallsIn(const std::vector<std::uint8_t>& bytes, const std::string& method) {
    std::size_t n = 0;
    VantorStream s(bytes);
    while (!s.Finished()) {
        WireValue v = s.DeserializeNext();
        if (auto* st = std::any_cast<StaticRPCObject>(&v); st && st->methodName == method) ++n;
    }
    return n;
}

// One unit owned by the host and one by the hostile peer, on peer i, in that
// order (so under the same fixed-order ids on every peer).
std::vector<TestUnit*> MakeUnits(PeerGroup& peers, std::size_t i) {
    return peers.On(i, [] {
        std::vector<TestUnit*> out;
        for (PID owner : {PID::TargetServer(), PID(std::uint8_t{8})}) {
            auto& go = engine::GameObject::Create("Unit");
            out.push_back(&go.AddComponent<TestUnit>());
            out.back()->SetOwner(owner);
            Registry::RegisterDeterminsiticGameObject(go);
        }
        return out;
    });
}

TEST(JoinSyncOwners, AJoinerTakesSyncedStatesOnlyForWhatTheirSenderOwns) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 8}) peers.Add(id);
    std::vector<std::vector<TestUnit*>> units;
    for (std::size_t i : {kHost, kHostile}) units.push_back(MakeUnits(peers, i));
    peers.Connect();
    units[kHost][0]->hits = 3;
    units[kHostile][1]->hits = 5;
    const NID victim = peers.On(kHost, [&] { return Registry::GetNID(*units[kHost][0]); });

    std::size_t fromHostile = 0;
    peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
        if (p.from != 8 || p.to != 10) return;
        engine::Engine::Scope scope(*peers.net.EngineOf(10));
        fromHostile += CallsIn(p.bytes, "RecieveSync");
    };
    peers.Add(10);
    units.push_back(MakeUnits(peers, kJoiner));
    ASSERT_EQ(peers.On(kJoiner, [&] { return Registry::GetNID(*units[kJoiner][0]); }), victim);
    engine::ConsoleCapture capture(peers.engines[kJoiner]->console());
    peers.Handshake(kJoiner);
    // The host's sync reaches the joiner while the hostile peer has not yet
    // answered: the joiner still takes that peer's join-sync calls.
    for (int f = 0; f < 30; ++f) {
        const auto synced =
            peers.On(kJoiner, [] { return Registry::PlayersThatIHaveSyncedWith(); });
        if (std::find(synced.begin(), synced.end(), PID(std::uint8_t{6})) != synced.end()) break;
        peers.StepOnly({kHost, kJoiner});
    }
    ASSERT_EQ(units[kJoiner][0]->hits, 3) << "the host's state arrived";
    peers.On(kHostile, [&] {
        VantorStream forged(Registry::Resolver());
        VantorStream state(Registry::Resolver());
        state.Serialize(std::int32_t{666});
        forged.Serialize(victim);
        forged.Serialize(state.ByteArray());
        Networking::AdminRPC(PID(std::uint8_t{10}), false,
                             RpcSignature::Static<Registry>("RecieveSync"), forged);
    });
    ASSERT_TRUE(peers.StepUntil(
        [&] {
            return peers.On(kJoiner, [] { return Registry::PlayersThatIHaveSyncedWith(); })
                       .size() == 2;
        },
        60));
    EXPECT_EQ(fromHostile, 2u) << "the forged states and the peer's own sync both arrived";
    EXPECT_FALSE(capture.Contains("Refused Registry.RecieveSync"))
        << "the forged call came inside the peer's open sync";
    EXPECT_EQ(units[kJoiner][0]->hits, 3) << "the host's unit keeps the host's state";
    EXPECT_EQ(units[kJoiner][1]->hits, 5) << "the hostile peer's own unit takes its state";
}

}  // namespace

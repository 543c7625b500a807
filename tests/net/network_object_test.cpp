// What a network object keeps for itself and what a copy of it takes: the
// owner (a fixed id by value, a peer's own id as that very id) and the
// instantiation data, without making the sync data where nothing needs it.

#include <cstdint>
#include <vector>

#include "net/network_object.hpp"
#include "net_fixture.hpp"

namespace {

class NetObject : public NetTest {
  protected:
    NetworkObject& Make() { return engine_.CreateObject("net").AddComponent<NetworkObject>(); }
    NetworkObject& CopyOf(NetworkObject& o) {
        return *engine_.Instantiate(o.gameObject()).GetComponent<NetworkObject>();
    }
};

TEST_F(NetObject, ReadsAndFixedOwnersMakeNoSyncData) {
    NetworkObject& o = Make();
    EXPECT_EQ(o.Owner(), PID::TargetServer());
    EXPECT_TRUE(o.InstantiationDataBytes().empty());
    o.SetInstantiationDataBytes({});
    for (std::uint8_t id : {0, 1, 7, 200, 255}) {
        o.SetOwner(PID(id));
        EXPECT_EQ(o.Owner().AsByte(), id);
        EXPECT_TRUE(o.Owner().SameObject(PID(id)));  // the fixed id, not a copy of it
    }
    NetworkObject& copy = CopyOf(o);
    EXPECT_EQ(copy.Owner().AsByte(), 255);
    EXPECT_FALSE(o.HasSyncData());
    EXPECT_FALSE(copy.HasSyncData());
}

TEST_F(NetObject, APeersOwnIdStaysThatIdInTheObjectAndItsCopy) {
    NetworkObject& o = Make();
    o.SetOwner(PID::MyID());
    NetworkObject& copy = CopyOf(o);
    PID::SetMyID(9);
    for (NetworkObject* n : {&o, &copy}) {
        EXPECT_EQ(n->Owner().AsByte(), 9);
        EXPECT_TRUE(n->Owner().SameObject(PID::MyID()));
        EXPECT_TRUE(n->IsMine());
    }
    // Given away to a fixed id, it no longer follows the own id.
    o.SetOwner(PID(std::uint8_t{7}));
    PID::SetMyID(10);
    EXPECT_EQ(o.Owner().AsByte(), 7);
    EXPECT_FALSE(o.IsMine());
    EXPECT_EQ(copy.Owner().AsByte(), 10);
}

// An owner made from a byte: the host's group id is this peer's while it
// hosts (alone, it does), and another byte is this peer's only while it is
// this peer's own id.
TEST_F(NetObject, AFixedOwnerIsThisPeersAsTheHostsGroupOrAsItsOwnId) {
    NetworkObject& o = Make();
    PID::SetMyID(9);
    struct Case {
        std::uint8_t owner;
        bool mine;
    };
    for (Case c :
         {Case{0, true}, Case{9, true}, Case{5, false}, Case{7, false}, Case{255, false}}) {
        o.SetOwner(PID(c.owner));
        EXPECT_EQ(o.IsMine(), c.mine) << int{c.owner};
    }
    o.SetOwner(PID(std::uint8_t{7}));
    PID::SetMyID(7);
    EXPECT_TRUE(o.IsMine());
    EXPECT_FALSE(o.HasSyncData());
}

TEST_F(NetObject, ACopyTakesTheInstantiationDataAndTheSwitches) {
    NetworkObject& o = Make();
    o.SetInstantiationDataBytes({1, 2, 3});
    o.SyncDestroy = true;
    o.OnlyDestroyScriptOnSync = true;
    NetworkObject& copy = CopyOf(o);
    o.SetInstantiationDataBytes({});
    EXPECT_EQ(copy.InstantiationDataBytes(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(o.InstantiationDataBytes().empty());
    EXPECT_TRUE(copy.SyncDestroy);
    EXPECT_TRUE(copy.OnlyDestroyScriptOnSync);
    EXPECT_FALSE(copy.syncronize);
}

}  // namespace

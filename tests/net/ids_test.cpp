/*
 * Checks how peer ids are handed out, which id counts as one's own or the server's, when the setup
 * handler runs, and how ids compare, hash and print. The calls look static, but their state
 * belongs to the current engine, so the fixture's fresh engine starts each test with own id 5 and
 * 6 as the next allocation.
 */
#include <unordered_set>

#include "net/ids.hpp"
#include "net_fixture.hpp"

class Ids : public NetTest {};

TEST_F(Ids, AFreshHostTakesSixThenJoinersCountUp) {
    EXPECT_EQ(PID::MyID().AsByte(), 5);
    PID host = PID::Allocate();
    EXPECT_EQ(host.AsByte(), 6);
    PID::SetMyID(host.AsByte());
    EXPECT_EQ(PID::Allocate().AsByte(), 7);
    EXPECT_EQ(PID::Allocate().AsByte(), 8);
}

TEST_F(Ids, AllocationSkipsTheOwnIdAndWrapsAt255) {
    PID::SetMyID(7);
    PID::RaiseAllocatedIDs(7);
    EXPECT_EQ(PID::Allocate().AsByte(), 8);

    PID::Reset();
    // 254 is still handed out and moves the one-byte counter to 0. The next call then passes 0 to
    // 4 and the own id 5, and gives 6.
    PID::RaiseAllocatedIDs(254);
    EXPECT_EQ(PID::Allocate().AsByte(), 254);
    EXPECT_EQ(PID::AllocatedIDs(), 0);
    EXPECT_EQ(PID::Allocate().AsByte(), 6);  // own id is 5
}

TEST_F(Ids, AllocationAfterWrappingSkipsIdsStillConnected) {
    std::unordered_set<int> connected{6, 7, 9};
    auto inUse = [&](std::uint8_t id) { return connected.count(id) > 0; };
    EXPECT_EQ(PID::Allocate(inUse).AsByte(), 8);
    // The search goes on after 8, so 9 is passed over as connected and 10 comes next.
    EXPECT_EQ(PID::Allocate(inUse).AsByte(), 10);
    auto all = [](std::uint8_t) { return true; };
    // With every id in use the search has to end in an exception instead of circling forever.
    EXPECT_THROW(PID::Allocate(all), std::runtime_error);
}

TEST_F(Ids, OwnIdChangesInPlaceAndTheServerIdFollowsIt) {
    PID held = PID::MyID();
    EXPECT_TRUE(PID::IamServer());
    PID::SetMyID(6);
    EXPECT_EQ(held.AsByte(), 6);
    EXPECT_EQ(PID::ServerID().AsByte(), 6);
    EXPECT_TRUE(PID::IamServer());
    // From here the server id is a fixed 9 and no longer follows the own id.
    PID::SetServerID(PID(std::uint8_t{9}));
    EXPECT_FALSE(PID::IamServer());
    EXPECT_EQ(held.AsByte(), 6);
}

TEST_F(Ids, TheReadyNotificationFiresOnceWhenTheSecondFlagIsSet) {
    int fired = 0;
    // Starts true, so the false expected below can only come from the handler.
    bool flagDuringCall = true;
    PID::SetIDsSetupHandler([&] {
        ++fired;
        flagDuringCall = PID::ServerHasBeenSet();
    });
    PID::SetMyID(7);
    EXPECT_EQ(fired, 0);
    PID::SetServerID(PID(std::uint8_t{6}));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(flagDuringCall);
    PID::SetServerID(PID(std::uint8_t{6}));
    PID::SetMyID(7);
    EXPECT_EQ(fired, 1);
    // Reset clears both flags but keeps the handler, which fires again with the ids set in the
    // opposite order.
    PID::Reset();
    EXPECT_FALSE(PID::AreIDsSet());
    PID::SetServerID(PID(std::uint8_t{6}));
    PID::SetMyID(8);
    EXPECT_EQ(fired, 2);
}

TEST_F(Ids, EachEngineHasItsOwnPeerState) {
    PID::SetMyID(9);
    engine::Engine other;
    {
        engine::Engine::Scope s(other);
        EXPECT_EQ(PID::MyID().AsByte(), 5);
    }
    EXPECT_EQ(PID::MyID().AsByte(), 9);
}

TEST_F(Ids, SessionIncrementSkipsTheReservedValues) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 1}, {100, 101}, {253, 0}, {254, 0}, {255, 0}};
    for (auto [from, to] : cases) {
        SID s(static_cast<std::uint8_t>(from));
        // 254 and 255 are skipped: 253 would step to 254 and goes to 0 instead.
        s.Increment();
        EXPECT_EQ(s.AsByte(), to) << from;
    }
}

TEST_F(Ids, EqualityHashingAndText) {
    EXPECT_EQ(PID(), PID::NoID());
    EXPECT_EQ(PID(), PID());
    for (int i = 5; i < 255; ++i) EXPECT_FALSE(PID::NoID() == PID(i));
    EXPECT_THROW((void)(PID() == std::uint8_t{3}), std::invalid_argument);

    NID a(SID(1), PID(std::uint8_t{6}), 40, 0);
    NID b = NID::CopyOf(a);
    EXPECT_EQ(b.objName(), "  Copy of key");
    b.SetObjName("other name");
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<NID>()(a), std::hash<NID>()(b));
    EXPECT_FALSE(a == a.AllocateComponentID(1));
    EXPECT_EQ(a.AllocateComponentID(1).BaseID(), a);
    // 6 ^ 40 is 46, and the session's 1 makes it 47.
    EXPECT_EQ(a.GetHashCode(), static_cast<std::size_t>(6 ^ 40 ^ 0 ^ 1));

    PID::SetNameLookup(
        [](const PID& p) { return p.AsByte() == 6 ? std::string("Ana") : std::string(); });
    PID::SetMyID(6);
    EXPECT_EQ(PID::MyID().ToString(), "6 Ana (Server)");
    EXPECT_EQ(PID::TargetServer().ToString(), "0 ");
    EXPECT_EQ(PID::TargetAll().ToString(), "TargetAll");
    EXPECT_EQ(NID::NoID().ToString(), "[NoID NoID 0 0 Not Set]");
    EXPECT_EQ(SID(12).ToString(), "12");
}

TEST_F(Ids, ObjCachesTheResolversAnswerWhileTheObjectLives) {
    auto& go = engine_.CreateObject("box");
    NID id(SID(1), PID::TargetServer(), 3);
    EXPECT_EQ(id.Obj(registry_), nullptr);
    registry_.Add(id, go);
    EXPECT_EQ(id.Obj(registry_), &go);
    FakeRegistry empty;
    // The empty registry would answer null. The earlier null was not kept, or the added object
    // would not have been found.
    EXPECT_EQ(id.Obj(empty), &go);  // cached
}

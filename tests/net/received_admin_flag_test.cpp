// The administrative mark of a call (what lets joins and syncs past the
// batcher's gate) stays on the peer that made it: it is not written into the
// call's bytes, and a call read from a peer's batch never carries it.

#include <gtest/gtest.h>

#include "test_unit.hpp"

namespace {

TEST(ReceivedCalls, NeverKeepTheSendersAdministrativeMark) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    peers.Connect();
    std::vector<TestUnit*> units = UnitOnEach(peers, PID::TargetServer());
    const MethodDescriptor hit{"Hit", nullptr, false};
    // Made in one frame: the same time stamp, and so the same bytes but for the mark.
    auto [admin, plain] = peers.On(0, [&] {
        CallFlags flags;
        flags.immediate = true;
        flags.isAdminRPC = true;
        CallRecord a = RPCController::CreateRPC(PID::TargetOthers(), units[0], hit, flags,
                                                std::span<const std::uint8_t>{});
        EXPECT_TRUE(BaseOf(a).isAdminRPC);
        flags.isAdminRPC = false;
        CallRecord p = RPCController::CreateRPC(PID::TargetOthers(), units[0], hit, flags,
                                                std::span<const std::uint8_t>{});
        return std::pair{RPCController::SerializeRPCObject(a),
                         RPCController::SerializeRPCObject(p)};
    });
    EXPECT_EQ(admin, plain) << "the mark does not travel";

    LoopbackLayer& layer = *peers.net.Layer(7);
    peers.On(1, [&] {
        while (layer.RecieveNext()) {
        }
        layer.RecieveBytes(PID(std::uint8_t{6}), admin);
        std::optional<CallRecord> got = layer.RecieveNext();
        ASSERT_TRUE(got.has_value());
        const RPCObject& base = BaseOf(*got);
        EXPECT_EQ(base.methodName, "Hit");
        EXPECT_EQ(base.messageInfo.sender.AsByte(), 6);
        EXPECT_TRUE(base.executeImmediately);
        EXPECT_FALSE(base.isAdminRPC);
    });
}

// Read back from its bytes, a call starts without the mark, whichever way it is
// read: a call on an object in its usual form (read in one go), one with a name
// too long for that (read by its field list) and a static call. What a sender
// keeps for itself (the mark, the measured size, the debug flag) stays behind.
TEST(ReceivedCalls, ReadFromTheirBytesStartWithoutWhatTheSenderKept) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7}) peers.Add(id);
    peers.Connect();
    std::vector<TestUnit*> units = UnitOnEach(peers, PID::TargetServer());
    struct Case {
        const char* what;
        MethodDescriptor method;
    };
    const Case cases[] = {
        {"a call on an object", {"Hit", nullptr, false}},
        {"a long name", {std::string(200, 'H'), nullptr, false}},
        {"a static call", {"SyncedWith", &Registry::StaticType(), true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = peers.On(0, [&] {
            CallFlags flags;
            flags.isAdminRPC = true;
            CallRecord r = RPCController::CreateRPC(PID::TargetOthers(), units[0], c.method, flags,
                                                    std::span<const std::uint8_t>{});
            BaseOf(r).sizeInBytes = 7;
            BaseOf(r).debugMode = true;
            return RPCController::SerializeRPCObject(r);
        });
        peers.On(1, [&] {
            WireReader reader(bytes, Registry::Resolver());
            CallRecord got = ReadCallRecord(reader);
            const RPCObject& base = BaseOf(got);
            EXPECT_EQ(base.methodName, c.method.name);
            EXPECT_EQ(std::holds_alternative<StaticRPCObject>(got), c.method.isStatic);
            EXPECT_FALSE(base.isAdminRPC);
            EXPECT_EQ(base.sizeInBytes, 0);
            EXPECT_FALSE(base.debugMode);
        });
    }
}

}  // namespace

// A call that leaves its peer is written in place: its record begun at the end
// of the batch, its arguments written straight after, then the record ended. The
// bytes must be the record's own, and a batch keeps its bounds.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/networking.hpp"
#include "net/rpc_batcher.hpp"
#include "net/serialize.hpp"
#include "net/wire_call.hpp"
#include "net_fixture.hpp"
#include "test_unit.hpp"

namespace {

using Networking::detail::ArgumentBytes;
using Networking::detail::WriteArguments;

// The call of the wire's description, on object 3 of peer 0: "Hit", at once,
// with the arguments {true}, from peer 6 to peer 1 at time 0.
NonStaticRPCObject HitCall() {
    NonStaticRPCObject c;
    c.targetID = NID(SID(1), PID(std::uint8_t{0}), 3, 0);
    c.sessionID = SID(1);
    c.methodName = "Hit";
    c.executeImmediately = true;
    c.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID(std::uint8_t{1}), 0.0);
    return c;
}

// The bytes of `call` written in place after `before` bytes of 0xAA, its
// arguments `args`, and without them.
template <class Call, class... A>
Bytes InPlace(const Call& call, std::size_t before, const A&... args) {
    WireWriter w;
    for (std::size_t i = 0; i < before; ++i) w.U8(0xAA);
    wire::CallInPlace record(w, call);
    ArgumentBytes list(record.writer());
    WriteArguments(list, args...);
    record.Finish();
    const std::span<const std::uint8_t> all = w.view();
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

// The record as Serialize writes it, holding the arguments `args`.
template <class Call, class... A>
Bytes Whole(Call call, const A&... args) {
    ArgumentBytes list;
    WriteArguments(list, args...);
    call.parametersasBytes.assign(list.view());
    WireWriter w;
    wire::Serialize(call, w);
    return w.bytes();
}

class CallsInPlace : public NetTest {};

TEST_F(CallsInPlace, ACallWrittenInPlaceIsItsRecordsBytes) {
    const Bytes expected = Cat({{25, 39, 1, 0, 3, 0, 0, 0, 0, 0, 37, 1, 6},
                                TextBytes("Hit"),
                                {1, 20, 2, 0, 0, 0, 12, 1},
                                {24, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1}});
    // Wherever the writer's room runs out inside the record (it first grows at
    // 64 bytes, then at 128).
    for (std::size_t before : {0, 1, 30, 55, 60, 63, 64, 100, 125})
        EXPECT_EQ(InPlace(HitCall(), before, true), expected) << "after " << before << " bytes";

    // Calls of every other form: each the bytes Serialize writes for it.
    NonStaticRPCObject longName = HitCall();
    longName.methodName = std::string(200, 'm');
    NonStaticRPCObject noTarget = HitCall();
    noTarget.targetID = NID::NoID();
    NonStaticRPCObject toAll = HitCall();
    toAll.messageInfo.destination = PID::TargetAll();
    StaticRPCObject ofAClass;
    ofAClass.methodName = "Spawn";
    ofAClass.classType = TypeRef(TypeSerializer::Instance().GetType("engine.Vector3"));
    ofAClass.sessionID = SID(2);
    ofAClass.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 12.5);
    const std::string text(300, 't');
    for (std::size_t before : {0, 63, 125}) {
        SCOPED_TRACE(before);
        EXPECT_EQ(InPlace(longName, before, 7), Whole(longName, 7));
        EXPECT_EQ(InPlace(noTarget, before, 7), Whole(noTarget, 7));
        EXPECT_EQ(InPlace(toAll, before, text, engine::Vector3(1, 2, 3)),
                  Whole(toAll, text, engine::Vector3(1, 2, 3)));
        EXPECT_EQ(InPlace(HitCall(), before), Whole(HitCall()));
        EXPECT_EQ(InPlace(ofAClass, before, text, 7), Whole(ofAClass, text, 7));
        EXPECT_EQ(InPlace(ofAClass, before), Whole(ofAClass));
    }
}

TEST_F(CallsInPlace, ARecordThatCannotBeWrittenLeavesTheWriterAsItWas) {
    NonStaticRPCObject noSender = HitCall();
    noSender.messageInfo.sender = PID();
    StaticRPCObject noSenderOfAClass;
    noSenderOfAClass.methodName = "Spawn";
    noSenderOfAClass.messageInfo = MessageInfo(PID(), PID::TargetOthers(), 0.0);
    const std::vector<std::pair<std::string, std::function<void(WireWriter&)>>> cases = {
        {"an argument with no wire form",
         [](WireWriter& w) {
             wire::CallInPlace record(w, HitCall());
             ArgumentBytes list(record.writer());
             WriteArguments(list, 1, std::optional<std::int32_t>(4));
         }},
        {"a call with no sender",
         [&](WireWriter& w) {
             wire::CallInPlace record(w, noSender);
             ArgumentBytes list(record.writer());
             WriteArguments(list, 1);
             record.Finish();
         }},
        {"an id with no owner among the arguments",
         [](WireWriter& w) {
             wire::CallInPlace record(w, HitCall());
             ArgumentBytes list(record.writer());
             WriteArguments(list, 1, NID(SID(4), PID(), 9, 0));
         }},
        {"a static call with no sender",
         [&](WireWriter& w) {
             wire::CallInPlace record(w, noSenderOfAClass);
             record.Finish();
         }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        WireWriter w;
        w.U8(0xAA);
        w.U8(0xBB);
        EXPECT_THROW(write(w), WireError);
        EXPECT_EQ(w.bytes(), (Bytes{0xAA, 0xBB}));
        // The writer goes on from there.
        w.U8(0xCC);
        EXPECT_EQ(w.bytes(), (Bytes{0xAA, 0xBB, 0xCC}));
    }
}

class BatchBounds : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        for (std::size_t i = 0; i < 3; ++i) peers.Handshake(i);
        peers.Step(4);
        units = UnitOnEach(peers, PID::TargetServer());
        peers.net.inspect = [&](LoopbackNetwork::Packet& p) {
            if (p.from == 6 && p.to == 7) batches.push_back(p.bytes.size());
        };
        peers.Step(3);  // let the interval start fresh
        batches.clear();
    }
    PeerGroup peers;
    std::vector<TestUnit*> units;
    std::vector<std::size_t> batches;  // the sizes of the batches peer 6 sent peer 7
};

TEST_F(BatchBounds, CallsPastABatchsCountGoInTheNextBatchInOrder) {
    const int calls = static_cast<int>(ConnectionLayer::kMaxRecordsPerBatch) + 2;
    peers.On(0, [&] {
        for (int i = 0; i < calls; ++i)
            Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true, i);
    });
    peers.Step(4);
    // Every record is the same size: the second batch holds the last two.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0], batches[1] / 2 * ConnectionLayer::kMaxRecordsPerBatch);
    // They ran in order (as many as a sender may have waiting at once).
    for (std::size_t peer : {1, 2}) {
        ASSERT_GE(units[peer]->received.size(), ConnectionLayer::kMaxRecordsPerBatch) << peer;
        for (std::size_t i = 0; i < units[peer]->received.size(); ++i)
            ASSERT_EQ(units[peer]->received[i], static_cast<int>(i)) << peer;
    }
}

TEST_F(BatchBounds, ACallTooLargeForAnyBatchIsDroppedAndTheOthersGo) {
    engine::ConsoleCapture capture(peers.engines[0]->console());
    peers.On(0, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true, 1);
        // Numbers of the batch's whole size, with their record around them.
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true,
                        std::vector<std::int32_t>(ConnectionLayer::kMaxBatchBytes / 4, 5));
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true, 2);
    });
    peers.Step(4);
    EXPECT_TRUE(capture.Contains("too large to send; dropped"));
    ASSERT_EQ(batches.size(), 1u);
    for (std::size_t peer : {1, 2}) EXPECT_EQ(units[peer]->received, (std::vector<int>{1, 2}));

    // A call that fits, with the batch's whole size taken by several, goes on
    // in the next batch.
    batches.clear();
    const std::vector<std::int32_t> half(ConnectionLayer::kMaxBatchBytes / 8, 6);
    peers.On(0, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true, half);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*units[0], "Hit"), true, half);
    });
    peers.Step(4);
    EXPECT_EQ(batches.size(), 2u);
}

}  // namespace

// Hostile or broken bytes give a decode error for the message, never a read out
// of bounds, an endless loop or an unbounded allocation; values without a wire
// form fail loudly when written.

#include <algorithm>
#include <functional>
#include <span>
#include <tuple>

#include "argument_lists.hpp"
#include "net/parameter_list.hpp"
#include "net/rpc_objects.hpp"
#include "net/serialize.hpp"
#include "net/vantor_stream.hpp"
#include "net_fixture.hpp"

#include "rules/game_state.hpp"
#include "session/matchmaking_records.hpp"
#include "units/damage_object.hpp"

class BadInput : public NetTest {};

namespace {
void ExpectDecodeError(const Bytes& bytes, const ObjectResolver* resolver = nullptr) {
    EXPECT_THROW(DeserializeParameterList(bytes, resolver), WireError)
        << ::testing::PrintToString(bytes);
}
}  // namespace

TEST_F(BadInput, MalformedRecordsAreDecodeErrors) {
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"key 0", {0}},
        {"key 50", {50, 1, 2}},
        {"key 255", {255}},
        {"truncated int", {11, 5, 0}},
        {"text longer than the data", {6, 10, 'a'}},
        {"text length that never ends", {6, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {"byte array count past the end", {20, 0xFF, 0xFF, 0xFF, 0x7F, 1}},
        {"negative count", {20, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"int array count past the end", {19, 3, 0, 0, 0, 1, 0, 0, 0}},
        {"array count past the end",
         Cat({{1, 11, 0xFF, 0xFF, 0xFF, 0x0F, 29}, TextBytes("int"), {1, 0, 0, 0}})},
        {"array of an unknown element type",
         Cat({{1, 11, 1, 0, 0, 0, 29}, TextBytes("Nope"), {1, 0, 0, 0}})},
        {"array element key that does not fit",
         Cat({{1, 12, 1, 0, 0, 0, 29}, TextBytes("int"), {1, 0, 0, 0}})},
        {"array element key unknown", Cat({{1, 60, 1, 0, 0, 0, 29}, TextBytes("int"), {1}})},
        {"unknown enumeration", Cat({{40}, TextBytes("Planet"), TextBytes("Kavox"), {1, 0, 0, 0}})},
        {"enumeration name of a record",
         Cat({{40}, TextBytes("GameState"), TextBytes("Kavox"), {1, 0, 0, 0}})},
        {"missing value of a value type", Cat({{7, 29}, TextBytes("int")})},
        {"invalid character", {16, 0xC3, 0x41}},
        {"four-byte character", {16, 0xF0, 0x9F, 0x98, 0x80}},
        {"host name endpoint", Cat({{36, 80, 0, 0, 0}, TextBytes("example.org")})},
        {"grid point of the wrong record", Cat({{31, 11, 1, 0, 0, 0}})},
        {"object reference without a registry", {27, 39, 255, 3, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ExpectDecodeError(bytes);
    }
}

TEST_F(BadInput, EveryCutOfAGoodRecordIsADecodeError) {
    GameState g;
    g.campaignName = "Jungle";
    g.currentWorldmapSave = WorldMapProgressSaveSlot{};
    g.currentWorldmapSave->hardcoreModeAvailableVeks = {HeroType::None};
    MatchMakingServerRequest q;
    q.lobbyList = std::vector<RevaZedLobby>{RevaZedLobby{1, {RevaZedID()}, "info"}};
    for (Bytes full : {ObjectToByteArray(g), ObjectToByteArray(q)}) {
        ASSERT_NO_THROW(DeserializeParameterList(full));
        for (std::size_t cut = 1; cut < full.size(); ++cut) {
            Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
            ExpectDecodeError(part);
        }
    }
}

// A call on an object is read in one go when its fields have their usual forms;
// a cut anywhere in it, in its name or in its arguments, is still an error, and a
// name too long for a one-byte length takes the field list's way both ways.
TEST_F(BadInput, EveryCutOfACallIsADecodeError) {
    for (std::size_t nameBytes : {std::size_t{3}, std::size_t{127}, std::size_t{128}}) {
        SCOPED_TRACE(nameBytes);
        NonStaticRPCObject call;
        call.targetID = NID(SID(4), PID(std::uint8_t{6}), 70000, 3);
        call.sessionID = SID(4);
        call.methodName = std::string(nameBytes, 'm');
        call.executeImmediately = true;
        call.parametersasBytes = {5, 1, 2, 3, 4};
        call.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 2.5);
        WireWriter w;
        wire::Serialize(call, w);
        const Bytes full = w.bytes();
        // Key, id record, session record, name record (one length byte below 128,
        // two from 128), flag, argument record, message information record.
        ASSERT_EQ(full.size(), 1 + 9 + 2 + 1 + (nameBytes < 128 ? 1 : 2) + nameBytes + 1 + 10 + 11);
        WireReader r(full);
        const NonStaticRPCObject back = wire::Read<NonStaticRPCObject>(r);
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(back.targetID, call.targetID);
        EXPECT_EQ(back.targetID.GameObjectID(), 70000u);
        EXPECT_EQ(back.targetID.ComponentID(), 3);
        EXPECT_EQ(back.methodName, call.methodName);
        EXPECT_TRUE(back.executeImmediately);
        EXPECT_EQ(back.parametersasBytes, call.parametersasBytes);
        EXPECT_EQ(back.messageInfo.timeStamp, 2.5);
        EXPECT_EQ(back.messageInfo.sender, PID(std::uint8_t{6}));
        EXPECT_EQ(back.messageInfo.destination, PID::TargetOthers());
        for (std::size_t cut = 1; cut < full.size(); ++cut) {
            Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
            WireReader pr(part);
            EXPECT_THROW(wire::Read<NonStaticRPCObject>(pr), WireError) << cut;
            ExpectDecodeError(part);
        }
    }
}

// The arguments of a call are read into the list kept from the call before when
// the values there have the records' types (numbers, vectors, ids and the
// damage record with its kind and missing sender compared in one go): a cut
// inside a record is an error whether the list is fresh or kept (a cut between
// records is a shorter list), and after one the kept list reads the whole list
// again.
TEST_F(BadInput, EveryCutOfAnArgumentListIsADecodeErrorFreshOrKept) {
    const NID id(SID(4), PID(std::uint8_t{6}), 60000, 2);
    const std::vector<WireValue> values{engine::Vector3(1.5f, 2, -3),
                                        3.25f,
                                        std::int32_t{-7},
                                        id,
                                        DamageObject(5, DamageType::Fire, 1, 0, 10, 20, nullptr),
                                        engine::Vector2(8, 9),
                                        2.5};
    const Bytes full = SerializeParameterList({}, values);
    // Where each record ends: a list has no count, so a cut there is a list.
    std::vector<std::size_t> ends;
    for (std::size_t n = 1; n <= values.size(); ++n)
        ends.push_back(SerializeParameterList({}, std::span(values).first(n)).size());
    // Position 13, float 5, amount 5, id 9 (key, session, owner, object, component).
    ASSERT_EQ(ends[0], 13u);
    ASSERT_EQ(ends[3], 32u);
    // Both kinds of list: the table's values and a call's arguments.
    auto check = [&](auto kept) {
        auto expectValues = [&] {
            ASSERT_EQ(kept.size(), 7u);
            EXPECT_EQ(As<engine::Vector3>(kept[0]), engine::Vector3(1.5f, 2, -3));
            EXPECT_EQ(As<float>(kept[1]), 3.25f);
            EXPECT_EQ(As<std::int32_t>(kept[2]), -7);
            const NID& back = As<NID>(kept[3]);
            EXPECT_EQ(back, id);
            EXPECT_EQ(back.GameObjectID(), 60000u);
            EXPECT_EQ(back.ComponentID(), 2);
            EXPECT_EQ(back.objName(), "");
            const DamageObject& d = As<DamageObject>(kept[4]);
            EXPECT_EQ(d.damage, 5);
            EXPECT_EQ(d.damageType, DamageType::Fire);
            EXPECT_EQ(d.xForce, 1.0f);
            EXPECT_EQ(d.y, 20.0f);
            EXPECT_EQ(d.damageSender.get(), nullptr);
            EXPECT_EQ(As<engine::Vector2>(kept[5]), engine::Vector2(8, 9));
            EXPECT_EQ(As<double>(kept[6]), 2.5);
        };
        DeserializeParameterList(full, kept);
        expectValues();
        // A name given to the kept id does not survive the next read, nor anything
        // changed in the kept damage record, which is read in place.
        As<NID>(kept[3]).SetObjName("stale");
        DamageObject& stale = As<DamageObject>(kept[4]);
        stale.damage = 99;
        stale.damageType = DamageType::Stun;
        stale.xForce = -4;
        stale.y = 0;
        for (std::size_t cut = 1; cut < full.size(); ++cut) {
            SCOPED_TRACE(cut);
            const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
            const auto end = std::find(ends.begin(), ends.end(), cut);
            if (end != ends.end()) {
                DeserializeParameterList(part, kept);
                EXPECT_EQ(kept.size(), static_cast<std::size_t>(end - ends.begin()) + 1);
            } else {
                ExpectDecodeError(part);
                EXPECT_THROW(DeserializeParameterList(part, kept), WireError);
            }
            DeserializeParameterList(full, kept);
            expectValues();
        }
    };
    check(std::vector<WireValue>{});
    check(std::vector<engine::Value>{});
}

TEST_F(BadInput, DeepNestingIsBounded) {
    Bytes deep;
    for (int i = 0; i < 100000; ++i) deep.push_back(7);  // NullWrapper in NullWrapper ...
    ExpectDecodeError(deep);
    Bytes arrays;
    for (int i = 0; i < 1000; ++i) arrays.insert(arrays.end(), {1, 19, 1, 0, 0, 0});
    ExpectDecodeError(arrays);

    // A call's fields lie two levels below where it is read (the call one, its
    // id a second): read where they would pass the bound, it is refused, in the
    // usual form as in any other.
    NonStaticRPCObject call;
    call.targetID = NID(SID(4), PID(std::uint8_t{6}), 9, 0);
    call.sessionID = SID(4);
    call.methodName = "Go";
    call.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 1.0);
    WireWriter w;
    wire::Serialize(call, w);
    const Bytes bytes = w.bytes();
    for (int depth : {WireReader::kMaxDepth - 2, WireReader::kMaxDepth - 1}) {
        SCOPED_TRACE(depth);
        WireReader r(bytes);
        r.depth() = depth;
        if (depth + 2 > WireReader::kMaxDepth) {
            EXPECT_THROW(wire::Read<NonStaticRPCObject>(r), WireError);
            continue;
        }
        EXPECT_EQ(wire::Read<NonStaticRPCObject>(r).targetID.GameObjectID(), 9u);
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(r.depth(), depth);
    }
}

TEST_F(BadInput, TypedFieldsInAnotherFormReadAsTheTableReadsThem) {
    using Write = std::function<void(WireWriter&)>;
    // Key 7 is a missing value, 29 the type it names.
    auto missing = [](std::string type) {
        return Write([type](WireWriter& w) {
            w.U8(7);
            w.U8(29);
            w.Text(type);
        });
    };
    const Write target = [](WireWriter& w) {
        wire::Serialize(NID(SID(4), PID(std::uint8_t{6}), 1, 0), w);
    };
    const Write name = [](WireWriter& w) { wire::Serialize(std::string("Go"), w); };
    auto call = [](const Write& id, const Write& method) {
        WireWriter w;
        w.U8(WireTraits<NonStaticRPCObject>::Key);
        id(w);
        wire::Serialize(SID(4), w);
        method(w);
        w.Bool(false);
        wire::Serialize(Bytes{}, w);
        wire::Serialize(MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 1.0), w);
        return w.bytes();
    };
    struct CallCase {
        std::string name;
        Bytes bytes;
        bool reads;
        std::string method;
    };
    const std::vector<CallCase> calls = {
        {"plain", call(target, name), true, "Go"},
        {"a missing text", call(target, missing("string")), true, ""},
        {"a missing record as the text", call(target, missing("GameState")), true, ""},
        {"an int as the text", call(target, [](WireWriter& w) { wire::Serialize(5, w); }), false,
         ""},
        {"a missing id", call(missing("NID"), name), false, ""},
        {"a missing object as the id", call(missing("engine.Object"), name), false, ""},
        {"a text as the id", call(name, name), false, ""},
    };
    for (const CallCase& c : calls) {
        SCOPED_TRACE(c.name);
        WireReader r(c.bytes);
        if (!c.reads) {
            EXPECT_THROW(wire::Read<NonStaticRPCObject>(r), WireError);
            continue;
        }
        EXPECT_EQ(wire::Read<NonStaticRPCObject>(r).methodName, c.method);
        EXPECT_TRUE(r.AtEnd());
    }

    // An enumeration is known by its name; its module is not looked at.
    auto damage = [&](const std::string& kindName, const std::string& module) {
        WireWriter w;
        w.U8(WireTraits<DamageObject>::Key);
        w.I32(5);
        for (int i = 0; i < 4; ++i) w.F32(0);
        missing("engine.Behaviour")(w);
        w.U8(40);
        w.Text(kindName);
        w.Text(module);
        w.I32(static_cast<std::int32_t>(DamageType::Bullet));
        return w.bytes();
    };
    for (const auto& [kind, module, reads] :
         {std::tuple{"DamageType", "Kavox", true}, std::tuple{"DamageType", "Elsewhere", true},
          std::tuple{"GameMode", "Kavox", false}, std::tuple{"Planet", "Kavox", false}}) {
        SCOPED_TRACE(std::string(kind) + " of " + module);
        const Bytes bytes = damage(kind, module);
        WireReader r(bytes);
        if (!reads) {
            EXPECT_THROW(wire::Read<DamageObject>(r), WireError);
            continue;
        }
        const DamageObject d = wire::Read<DamageObject>(r);
        EXPECT_EQ(d.damage, 5);
        EXPECT_EQ(d.damageType, DamageType::Bullet);
        EXPECT_EQ(d.damageSender.get(), nullptr);
        EXPECT_TRUE(r.AtEnd());
    }
    // Every letter of the name counts: a name one letter off, wherever that letter
    // is, names no enumeration, in a record read alone or in an argument list.
    const std::string kind = "DamageType";
    for (std::size_t i = 0; i < kind.size(); ++i) {
        std::string off = kind;
        off[i] = static_cast<char>(off[i] ^ 0x01);
        SCOPED_TRACE(off);
        const Bytes bytes = damage(off, "Kavox");
        WireReader r(bytes);
        EXPECT_THROW(wire::Read<DamageObject>(r), WireError);
        EXPECT_THROW(DeserializeParameterList(bytes), WireError);
    }
}

TEST_F(BadInput, TextsAndCountsHaveBoundsOfTheirOwn) {
    // Past the bounds even when every byte is there: a text of 65,537 bytes, a
    // byte array of 1,048,577.
    auto varint = [](std::size_t n) {
        Bytes out;
        for (; n >= 0x80; n >>= 7) out.push_back(static_cast<std::uint8_t>(n | 0x80));
        out.push_back(static_cast<std::uint8_t>(n));
        return out;
    };
    auto text = [&](std::size_t n) { return Cat({{6}, varint(n), Bytes(n, 'a')}); };
    auto byteArray = [](std::size_t n) {
        Bytes out = {20, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                     static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
        out.resize(out.size() + n, 1);
        return out;
    };
    EXPECT_NO_THROW(DeserializeParameterList(text(65536)));
    ExpectDecodeError(text(65537));
    EXPECT_NO_THROW(DeserializeParameterList(byteArray(1u << 20)));
    ExpectDecodeError(byteArray((1u << 20) + 1));
    WireWriter w;
    EXPECT_NO_THROW(w.Text(std::string(65536, 'a')));
    EXPECT_THROW(w.Text(std::string(65537, 'a')), WireError);
}

TEST_F(BadInput, AStreamStopsAtABadRecord) {
    VantorStream in(Bytes{11, 1, 0, 0, 0, 99, 11, 2, 0, 0, 0});
    EXPECT_EQ(std::any_cast<std::int32_t>(in.DeserializeNext()), 1);
    EXPECT_THROW(in.DeserializeNext(), WireError);
    EXPECT_TRUE(in.Finished());
}

TEST_F(BadInput, ValuesWithoutAWireFormFailLoudly) {
    struct Unlisted {};
    WireWriter w;
    EXPECT_THROW(SerializeObjectWithType(Unlisted{}, TypeRef(), w), WireError);
    EXPECT_THROW(SerializeObjectWithType(std::vector<Unlisted>{}, TypeRef(), w), WireError);
    // A missing value with no declared type, or of a value type.
    EXPECT_THROW(SerializeObjectWithType(WireValue(), TypeRef(), w), WireError);
    EXPECT_THROW(
        SerializeObjectWithType(WireValue(), TypeRef(TypeSerializer::Instance().GetType("int")), w),
        WireError);
    // Arrays of arrays of records have no element form.
    EXPECT_THROW(SerializeObjectWithType(std::vector<std::vector<NID>>{{}}, TypeRef(), w),
                 WireError);
    // Object references need the registry.
    auto& go = engine_.CreateObject("x");
    EXPECT_THROW(SerializeObjectWithType(static_cast<engine::Object*>(&go), TypeRef(), w),
                 WireError);
    EXPECT_THROW(DeserializefromString("not base64!"), WireError);
}

TEST_F(BadInput, NamesResolveOnlyAgainstTheCompiledTable) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    EXPECT_NE(ts.GetType("HeroType"), nullptr);
    EXPECT_NE(ts.GetType("engine.Transform"), nullptr);
    EXPECT_EQ(ts.GetType("System.IO.File"), nullptr);
    EXPECT_EQ(ts.GetType("libc.so.6"), nullptr);
    // An unknown type name reads as none, and a NullWrapper of it as a missing value.
    EXPECT_FALSE(BytesToObject(Cat({{29}, TextBytes("Evil.Module.Type")})).has_value());
    EXPECT_FALSE(BytesToObject(Cat({{7, 29}, TextBytes("Evil.Module.Type")})).has_value());
    EXPECT_FALSE(BytesToObject(Cat({{7, 29}, TextBytes("string")})).has_value());
    EXPECT_GT(ts.GetTypeList().size(), 100u);
}

// Every byte vector of the wire format, written once from the format's
// description. Each case is written and compared byte for byte, then read back
// and written again to the same bytes.

#include <functional>
#include <string>

#include "net/parameter_list.hpp"
#include "net/serialize.hpp"
#include "net_fixture.hpp"
#include "test_unit.hpp"

#include "ai/action_object.hpp"
#include "heroes/hero_type.hpp"
#include "net/ack.hpp"
#include "net/message_info.hpp"
#include "net/rpc_objects.hpp"
#include "session/matchmaking_records.hpp"
#include "units/damage_object.hpp"

namespace {

// Pairs functions that write a value with the exact bytes they must produce, and runs them through
// fresh writers, partly filled writers and the reader. Objects go over the wire as registered ids,
// so the writers and the reader of the main test share the fixture's registry. The remaining tests
// cover what single table rows do not: damage records in sequence, a text length of two bytes, the
// table of type keys and the Base64 form.
struct Golden {
    std::string name;
    std::function<void(WireWriter&)> write;
    Bytes expected;
};

// Gives a float's four bytes without a type key, for use inside an expected record. The bytes come
// from the writer itself, so the "float 1" row, spelled out by hand, is what pins the float's byte
// order.
Bytes F32(float f) {
    WireWriter w;
    w.F32(f);
    return w.bytes();
}

}  // namespace

class GoldenVectors : public NetTest {};

// Rows open with a type key, and numbers follow with the low byte first: the uint 0x01020304
// becomes 15, 4, 3, 2, 1. The nested texts, enums and ids in a record usually repeat their own
// key, as the rows show.
TEST_F(GoldenVectors, EveryRecordMatchesItsBytes) {
    auto& go = engine_.CreateObject("crate");
    // Only the transform is registered, not its game object. That lets one object serve two rows:
    // &go.transform() is written with this id, while &go has none and gets the bytes of NoID.
    registry_.Add(NID(SID(7), PID(std::uint8_t{0}), 12, 1), go.transform());

    using wire::Serialize;
    // An id is key 39, one byte each for the SID and the PID, a four-byte number and a two-byte
    // number. Here they are 255, 3, 0 and 0.
    const Bytes noid{39, 255, 3, 0, 0, 0, 0, 0, 0};
    // An array is 1, the element's key, a four-byte count, then 29 and the element type's name.
    // Its elements drop their key: {1, 2, 3} ends in three bare ints. An inner array keeps its
    // count, so {{7}} ends in 1, 0, 0, 0, 7, 0, 0, 0, and an enum element keeps its two texts
    // before the value. A byte array is shorter, with key 20, count and bytes. A missing value is
    // 7, 29 and the name of the type it would have had.
    const std::vector<Golden> cases = {
        {"int 5", [](WireWriter& w) { Serialize(std::int32_t{5}, w); }, {11, 5, 0, 0, 0}},
        {"bool true", [](WireWriter& w) { Serialize(true, w); }, {12, 1}},
        {"text abc", [](WireWriter& w) { Serialize(std::string("abc"), w); }, {6, 3, 97, 98, 99}},
        {"empty text", [](WireWriter& w) { Serialize(std::string(), w); }, {6, 0}},
        {"byte", [](WireWriter& w) { Serialize(std::uint8_t{200}, w); }, {8, 200}},
        {"short -2", [](WireWriter& w) { Serialize(std::int16_t{-2}, w); }, {10, 0xFE, 0xFF}},
        {"uint", [](WireWriter& w) { Serialize(std::uint32_t{0x01020304}, w); }, {15, 4, 3, 2, 1}},
        {"long -1", [](WireWriter& w) { Serialize(std::int64_t{-1}, w); }, {14, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"ulong", [](WireWriter& w) { Serialize(std::uint64_t{1}, w); }, {13, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"float 1", [](WireWriter& w) { Serialize(1.0f, w); }, {9, 0, 0, 0x80, 0x3F}},
        {"double 1", [](WireWriter& w) { Serialize(1.0, w); }, {17, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"char A", [](WireWriter& w) { Serialize(u'A', w); }, {16, 65}},
        {"char e-acute", [](WireWriter& w) { Serialize(u'\u00E9', w); }, {16, 0xC3, 0xA9}},
        {"char euro", [](WireWriter& w) { Serialize(u'\u20AC', w); }, {16, 0xE2, 0x82, 0xAC}},
        {"colour", [](WireWriter& w) { Serialize(engine::Color(1, 0, 0, 1), w); },
         Cat({{2}, F32(1), F32(0), F32(0), F32(1)})},
        {"vector2", [](WireWriter& w) { Serialize(engine::Vector2(1, 2), w); }, Cat({{3}, F32(1), F32(2)})},
        {"vector3", [](WireWriter& w) { Serialize(engine::Vector3(1, 2, 3), w); },
         Cat({{4}, F32(1), F32(2), F32(3)})},
        {"quaternion", [](WireWriter& w) { Serialize(engine::Quaternion(), w); },
         Cat({{5}, F32(0), F32(0), F32(0), F32(1)})},
        {"missing text", [](WireWriter& w) { Serialize(std::optional<std::string>(), w); },
         Cat({{7, 29}, TextBytes("string")})},
        {"NID.NoID", [](WireWriter& w) { Serialize(NID::NoID(), w); }, noid},
        {"NID", [](WireWriter& w) { Serialize(NID(SID(1), PID(std::uint8_t{6}), 0x01020304, 0x0506), w); },
         {39, 1, 6, 4, 3, 2, 1, 6, 5}},
        {"SID", [](WireWriter& w) { Serialize(SID(9), w); }, {37, 9}},
        {"PID", [](WireWriter& w) { Serialize(PID(std::uint8_t{7}), w); }, {38, 7}},
        {"byte array", [](WireWriter& w) { Serialize(Bytes{9, 8}, w); }, {20, 2, 0, 0, 0, 9, 8}},
        {"int array", [](WireWriter& w) { Serialize(std::vector<std::int32_t>{1, 2, 3}, w); },
         Cat({{1, 11, 3, 0, 0, 0, 29}, TextBytes("int"), {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}})},
        {"empty int array", [](WireWriter& w) { Serialize(std::vector<std::int32_t>{}, w); },
         Cat({{1, 11, 0, 0, 0, 0, 29}, TextBytes("int")})},
        {"array of int arrays", [](WireWriter& w) { Serialize(std::vector<std::vector<std::int32_t>>{{7}}, w); },
         Cat({{1, 19, 1, 0, 0, 0, 29}, TextBytes("int[]"), {1, 0, 0, 0, 7, 0, 0, 0}})},
        {"enum", [](WireWriter& w) { Serialize(DamageType::Fire, w); },
         Cat({{40}, TextBytes("DamageType"), TextBytes("Kavox"), {1, 0, 0, 0}})},
        {"enum array", [](WireWriter& w) { Serialize(std::vector<HeroType>{HeroType::None}, w); },
         Cat({{1, 40, 1, 0, 0, 0, 29}, TextBytes("HeroType"), TextBytes("HeroType"), TextBytes("Kavox"),
              {255, 255, 255, 255}})},
        {"type reference", [](WireWriter& w) { Serialize(TypeRef(TypeSerializer::Instance().GetType("GameState")), w); },
         Cat({{29}, TextBytes("GameState")})},
        {"known object", [&](WireWriter& w) { Serialize(&go.transform(), w); }, {27, 39, 7, 0, 12, 0, 0, 0, 1, 0}},
        {"unknown object", [&](WireWriter& w) { Serialize(&go, w); }, Cat({{27}, noid})},
        {"missing transform", [](WireWriter& w) { Serialize(static_cast<engine::Transform*>(nullptr), w); },
         Cat({{7, 29}, TextBytes("engine.Transform")})},
        {"grid point", [](WireWriter& w) { Serialize(GridPoint(3, 7), w); }, {30, 7, 0, 0, 0, 3, 0, 0, 0}},
        {"action without a cell", [](WireWriter& w) { Serialize(ActionObject(EnemyActionType::Move, {}, 0.5f), w); },
         Cat({{31, 7, 29}, TextBytes("GridPoint"), {40}, TextBytes("EnemyActionType"), TextBytes("Kavox"),
              {2, 0, 0, 0}, F32(0.5f)})},
        {"message info",
         [](WireWriter& w) { Serialize(MessageInfo(PID(std::uint8_t{6}), PID(std::uint8_t{2}), 1.0), w); },
         {24, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 6, 2}},
        // Amount, where, push, a missing sender and the kind.
        {"damage without a sender",
         [](WireWriter& w) { Serialize(DamageObject(5, DamageType::Fire, 1, 0, 10, 20, nullptr), w); },
         Cat({{32, 5, 0, 0, 0}, F32(10), F32(20), F32(1), F32(0), {7, 29}, TextBytes("engine.Behaviour"),
              {40}, TextBytes("DamageType"), TextBytes("Kavox"), {1, 0, 0, 0}})},
        {"ack",
         [](WireWriter& w) { Serialize(Ack(NID(SID(1), PID(std::uint8_t{6}), 2, 0), true, "Go"), w); },
         Cat({{41, 39, 1, 6, 2, 0, 0, 0, 0, 0, 1}, TextBytes("Go")})},
        {"endpoint", [](WireWriter& w) { Serialize(IPEndPoint("127.0.0.1", 80), w); },
         Cat({{36, 80, 0, 0, 0}, TextBytes("127.0.0.1")})},
        {"lobby without members", [](WireWriter& w) { Serialize(RevaZedLobby{5, {}, "g"}, w); },
         Cat({{33, 5, 0, 0, 0, 1, 35, 0, 0, 0, 0, 29}, TextBytes("RevaZedID"), TextBytes("g")})},
        {"non-static call",
         [](WireWriter& w) {
             // The fields follow in the order they are set here. The ids, the name, the parameters
             // and the message info bring their own keys (39, 37, 6, 20, 24), but
             // executeImmediately is a bare 1 without the bool key 12.
             NonStaticRPCObject c;
             c.targetID = NID(SID(1), PID(std::uint8_t{0}), 3, 0);
             c.sessionID = SID(1);
             c.methodName = "Hit";
             c.executeImmediately = true;
             // An already written parameter list holding one true. The call carries it as a plain
             // byte array, so the expected bytes are 20, the count 2, then 12, 1.
             c.parametersasBytes = {12, 1};
             c.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID(std::uint8_t{1}), 0.0);
             Serialize(c, w);
         },
         Cat({{25, 39, 1, 0, 3, 0, 0, 0, 0, 0, 37, 1, 6}, TextBytes("Hit"), {1, 20, 2, 0, 0, 0, 12, 1},
              {24, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1}})},
        {"parameter list: 1, missing text, vector3",
         [](WireWriter& w) {
             const TypeSerializer& ts = TypeSerializer::Instance();
             std::vector<TypeRef> types{TypeRef(ts.GetType("int")), TypeRef(ts.GetType("string")),
                                        TypeRef(ts.GetType("engine.Vector3"))};
             // Values pair with types by position. The empty WireValue has no type of its own, so
             // its entry in types supplies the name written after 7, 29.
             std::vector<WireValue> values{std::int32_t{1}, WireValue(), engine::Vector3(0, 0, 0)};
             // Raw adds the finished list as it stands. A parameter list has neither key nor count
             // of its own, so the expected bytes start directly with the first value's key, 11.
             w.Raw(SerializeParameterList(types, values));
         },
         Cat({{11, 1, 0, 0, 0, 7, 29}, TextBytes("string"), {4}, F32(0), F32(0), F32(0)})},
    };

    for (const Golden& c : cases) {
        // Adds the row's name to each failure message below, since the loop shares its checks
        // between all rows.
        SCOPED_TRACE(c.name);
        WireWriter w(&registry_);
        c.write(w);
        EXPECT_EQ(w.bytes(), c.expected);

        // The same bytes after others, wherever the writer's room runs out inside
        // the record (it first grows at 64 bytes, then at 128).
        for (std::size_t before : {1, 30, 55, 60, 63, 64, 100, 125}) {
            WireWriter after(&registry_);
            // With 60 filler bytes, a record's first four bytes fill the room of 64 and the fifth
            // makes the writer grow in the middle of the record.
            for (std::size_t i = 0; i < before; ++i) after.U8(0xAA);
            c.write(after);
            Bytes expected(before, 0xAA);
            // The filler is compared as well, so bytes lost or moved while growing show up even if
            // the record itself is right.
            expected.insert(expected.end(), c.expected.begin(), c.expected.end());
            EXPECT_EQ(after.bytes(), expected) << "after " << before << " bytes";
        }

        // Reading the bytes back and writing the values again gives the same bytes.
        // (Missing values read back as none, which carries no type to write again.)
        std::vector<WireValue> values = DeserializeParameterList(c.expected, &registry_);
        // The bytes of each row are read; only the second writing is skipped, by words in the
        // row's name. A new row whose whole value reads back as none needs "missing" or "unknown"
        // in its name. "action without a cell" needs neither: its gap lies inside a record, which
        // names the type itself.
        if (c.name.find("missing") == std::string::npos &&
            c.name.find("unknown") == std::string::npos &&
            c.name.find("parameter list") == std::string::npos) {
            WireWriter again(&registry_);
            // The empty TypeRef offers no type to fall back on, so the key must come from the
            // value that was read.
            for (const WireValue& v : values) SerializeObjectWithType(v, TypeRef(), again);
            EXPECT_EQ(again.bytes(), c.expected);
        }
    }
}

// Damage records one after another, as a batch's calls carry them: each has its
// own amount, place, push and kind, and a present sender is written as its
// object's id where a missing one is the NullWrapper of engine.Behaviour.
TEST_F(GoldenVectors, DamageRecordsInARowEachHaveTheirOwnBytes) {
    auto& go = engine_.CreateObject("shooter");
    auto& shooter = go.AddComponent<TestUnit>();
    // The component itself is registered, because the sender is passed as a pointer to it.
    registry_.Add(NID(SID(7), PID(std::uint8_t{0}), 12, 2), shooter);
    // The part of the kind that is equal in all four records; the four-byte value is added by
    // record through its type argument.
    const Bytes kind = Cat({{40}, TextBytes("DamageType"), TextBytes("Kavox")});
    const Bytes noSender = Cat({{7, 29}, TextBytes("engine.Behaviour")});

    // Key 27, then the complete id with its own key 39: session 7, peer 0, then 12 and 2.
    const Bytes byShooter{27, 39, 7, 0, 12, 0, 0, 0, 2, 0};
    // Key, amount, where, push, sender, kind.
    auto record = [&](Bytes amount, float x, float y, float xForce, float yForce, Bytes sender,
                      Bytes type) {
        // The wire puts the place before the push, while the constructor takes the push first.
        // DamageObject(-7, DamageType::Bullet, 2, 3, -1, 4, &shooter) is therefore written as -1,
        // 4 and then 2, 3.
        return Cat({{32}, amount, F32(x), F32(y), F32(xForce), F32(yForce), sender, kind, type});
    };

    // One writer takes all four records with nothing between them. Present and missing senders
    // alternate, so the records differ in length and a wrong length would shift everything after
    // it.
    WireWriter w(&registry_);
    wire::Serialize(DamageObject(5, DamageType::Fire, 1, 0, 10, 20, nullptr), w);
    wire::Serialize(DamageObject(-7, DamageType::Bullet, 2, 3, -1, 4, &shooter), w);
    wire::Serialize(DamageObject(900, DamageType::Explosion, -0.5f, 8, 0, 1e6f, nullptr), w);
    wire::Serialize(DamageObject(1, DamageType::Bullet, 0, 0, 0, 0, &shooter), w);
    // Amounts are two's complement, low byte first: -7 is 0xF9, 0xFF, 0xFF, 0xFF, and 900, or
    // 0x384, is 0x84, 0x03, 0, 0.
    EXPECT_EQ(w.bytes(),
              Cat({record({5, 0, 0, 0}, 10, 20, 1, 0, noSender, {1, 0, 0, 0}),
                   record({0xF9, 0xFF, 0xFF, 0xFF}, -1, 4, 2, 3, byShooter, {0, 0, 0, 0}),
                   record({0x84, 0x03, 0, 0}, 0, 1e6f, -0.5f, 8, noSender, {2, 0, 0, 0}),
                   record({1, 0, 0, 0}, 0, 0, 0, 0, byShooter, {0, 0, 0, 0})}));
}

// A length is written seven bits at a time, low bits first, with the top bit set while more
// follow. 200 is 1 * 128 + 72, so it takes the bytes 72 + 128 = 200 and 1; lengths up to 127 fit
// in one.
TEST_F(GoldenVectors, LongTextHasATwoByteLength) {
    WireWriter w;
    wire::Serialize(std::string(200, 'x'), w);
    // One key byte, two length bytes and 200 characters. The test stops here on a wrong size,
    // because the next lines index into the bytes.
    ASSERT_EQ(w.bytes().size(), 203u);
    EXPECT_EQ(w.bytes()[1], 200);  // low seven bits 72 with the top bit set
    EXPECT_EQ(w.bytes()[2], 1);
}

TEST_F(GoldenVectors, KeysFollowRegistrationOrder) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    // 48 registrations fill the keys 2 to 49 without a gap. The sampled names reveal a type that
    // was inserted or moved, which would change the bytes peers exchange.
    EXPECT_EQ(ts.RegistrationCount(), 48u);
    const std::vector<std::pair<int, std::string>> keys = {
        {2, "engine.Color"},   {6, "string"},     {7, "NullWrapper"},
        {11, "int"},           {20, "byte[]"},    {24, "MessageInfo"},
        {27, "engine.Object"}, {29, "type"},      {39, "NID"},
        {40, "enum"},          {47, "GameState"}, {49, "Registry.ReplacementBlock"}};
    for (const auto& [key, name] : keys) {
        // Ends the test on an empty key, since the next line reads through the pointer.
        ASSERT_NE(ts.Registration(static_cast<std::uint8_t>(key)), nullptr) << key;
        EXPECT_EQ(ts.Registration(static_cast<std::uint8_t>(key))->name, name);
    }
    // 1 opens an array on the wire but is no registered type. 50 is the first key past the end and
    // 255 the largest a byte can hold.
    for (int key : {0, 1, 50, 255})
        EXPECT_EQ(ts.Registration(static_cast<std::uint8_t>(key)), nullptr);
    for (int key = 2; key <= 49; ++key)
        EXPECT_NE(ts.Registration(static_cast<std::uint8_t>(key)), nullptr) << key;
}

// The text covers the type key too: the five bytes 11, 5, 0, 0, 0 become eight characters with one
// "=" of padding. Reading it back needs no type from the caller, and the any_cast would throw if
// the result were not an int32.
TEST_F(GoldenVectors, Base64FormOfARecord) {
    EXPECT_EQ(SerializeToString(std::int32_t{5}), Base64Encode(Bytes{11, 5, 0, 0, 0}));
    EXPECT_EQ(SerializeToString(std::int32_t{5}), "CwUAAAA=");
    EXPECT_EQ(std::any_cast<std::int32_t>(DeserializefromString("CwUAAAA=")), 5);
}

// Payloads of the wire's own forms, the engine values and the network records.

#include <bit>
#include <cstring>
#include <memory>

#include "net/ack.hpp"
#include "net/id_in_place.hpp"
#include "net/ids.hpp"
#include "net/message_info.hpp"
#include "net/object_resolver.hpp"
#include "net/parameter_list.hpp"
#include "net/parented_position.hpp"
#include "net/replacement_block.hpp"
#include "net/rpc_objects.hpp"
#include "net/serialize.hpp"
#include "net/state.hpp"
#include "net/vantor_stream.hpp"
#include "net/wire_call.hpp"
#include "net/wire_fields.hpp"

#include "engine/engine.hpp"

namespace wire {

void Fail(const std::string& message) {
    throw WireError(message);
}

const WireTypeEntry& EntryOrFail(std::type_index type, const char* what) {
    const WireTypeEntry* e = TypeSerializer::Instance().FindByType(type);
    if (!e) Fail(std::string("The type ") + what + " has no wire form.");
    return *e;
}

const WireTypeEntry& ObjectEntry(const engine::TypeInfo* info) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    const WireTypeEntry* e = info ? ts.GetType(info->name()) : nullptr;
    if (!e) e = ts.Registration(kObjectKey);
    return *e;
}

void FailNotA(const std::type_info& type) {
    Fail(std::string("A value is not a ") + type.name() + ".");
}

void FailNotMissing(const WireTypeEntry& type) {
    Fail("A value of " + type.name + " cannot be missing on the wire.");
}

void FailNotEnum(const WireTypeEntry& type) {
    Fail(type.name + " is not a wire enumeration.");
}

void WriteObjectPayload(const engine::Object* object, WireWriter& w) {
    if (!w.resolver()) Fail("An object reference cannot be written without an object registry.");
    NID id = object ? w.resolver()->GetNID(*object) : NID::NoID();
    Serialize(id, w);
}

}  // namespace wire

using wire::Read;
using wire::Serialize;

namespace {

template <class T>
void WriteItems(const std::vector<T>& v, WireWriter& w) {
    if (v.size() > 0x7fffffffu) throw WireError("An array is too long for the wire.");
    w.I32(static_cast<std::int32_t>(v.size()));
    for (T x : v) WireTraits<T>::Write(x, w);
}

template <class T>
std::vector<T> ReadItems(WireReader& r) {
    std::size_t n = r.Count(sizeof(T));
    std::vector<T> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(WireTraits<T>::Read(r));
    return out;
}
}  // namespace

// ---- engine values ----------------------------------------------------------------

template <class Self, class F>
void WireTraits<engine::Color>::Fields(Self& c, F& f) {
    f.Payload("r", c.r);
    f.Payload("g", c.g);
    f.Payload("b", c.b);
    f.Payload("a", c.a);
}
KAVOX_WIRE_RECORD_CODE(engine::Color);

template <class Self, class F>
void WireTraits<engine::Vector2>::Fields(Self& v, F& f) {
    f.Payload("x", v.x);
    f.Payload("y", v.y);
}
KAVOX_WIRE_RECORD_CODE(engine::Vector2);

template <class Self, class F>
void WireTraits<engine::Vector3>::Fields(Self& v, F& f) {
    f.Payload("x", v.x);
    f.Payload("y", v.y);
    f.Payload("z", v.z);
}
KAVOX_WIRE_RECORD_CODE(engine::Vector3);

template <class Self, class F>
void WireTraits<engine::Quaternion>::Fields(Self& q, F& f) {
    f.Payload("x", q.x);
    f.Payload("y", q.y);
    f.Payload("z", q.z);
    f.Payload("w", q.w);
}
KAVOX_WIRE_RECORD_CODE(engine::Quaternion);

template <class Self, class F>
void WireTraits<NullWrapper>::Fields(Self& n, F& f) {
    f.Record("type", n.type);
}
KAVOX_WIRE_RECORD_CODE(NullWrapper);

// ---- the wire's own forms ----------------------------------------------------------

void WireTraits<std::vector<std::int32_t>>::Write(const std::vector<std::int32_t>& v,
                                                  WireWriter& w) {
    WriteItems(v, w);
}
std::vector<std::int32_t> WireTraits<std::vector<std::int32_t>>::Read(WireReader& r) {
    return ReadItems<std::int32_t>(r);
}
void WireTraits<std::vector<std::uint8_t>>::Write(const std::vector<std::uint8_t>& v,
                                                  WireWriter& w) {
    if (v.size() > 0x7fffffffu) throw WireError("A byte array is too long for the wire.");
    w.I32(static_cast<std::int32_t>(v.size()));
    w.Raw(v);
}
std::vector<std::uint8_t> WireTraits<std::vector<std::uint8_t>>::Read(WireReader& r) {
    auto bytes = r.Raw(r.Count(1));
    return {bytes.begin(), bytes.end()};
}
void WireTraits<std::vector<float>>::Write(const std::vector<float>& v, WireWriter& w) {
    WriteItems(v, w);
}
std::vector<float> WireTraits<std::vector<float>>::Read(WireReader& r) {
    return ReadItems<float>(r);
}
void WireTraits<std::vector<bool>>::Write(const std::vector<bool>& v, WireWriter& w) {
    if (v.size() > 0x7fffffffu) throw WireError("An array is too long for the wire.");
    w.I32(static_cast<std::int32_t>(v.size()));
    for (bool b : v) w.Bool(b);
}
std::vector<bool> WireTraits<std::vector<bool>>::Read(WireReader& r) {
    std::size_t n = r.Count(1);
    std::vector<bool> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = r.Bool();
    return out;
}
void WireTraits<std::vector<double>>::Write(const std::vector<double>& v, WireWriter& w) {
    WriteItems(v, w);
}
std::vector<double> WireTraits<std::vector<double>>::Read(WireReader& r) {
    return ReadItems<double>(r);
}

// ---- network records ------------------------------------------------------------

template <class Self, class F>
void WireTraits<ParentedPosition>::Fields(Self& p, F& f) {
    f.Payload("localX", p.localX);
    f.Payload("localY", p.localY);
    f.Payload("worldX", p.worldX);
    f.Payload("worldY", p.worldY);
    f.Record("parent", p.parent);
}
KAVOX_WIRE_RECORD_CODE(ParentedPosition);

template <class Self, class F>
void WireTraits<MessageInfo>::Fields(Self& m, F& f) {
    f.Payload("timeStamp", m.timeStamp);
    f.Payload("sender", m.sender, wire::PeerByte{});
    f.Payload("destination", m.destination, wire::PeerByte{});
}
KAVOX_WIRE_RECORD_CODE(MessageInfo);

// The fields of an id are private to it; its traits are its friend.
template <class Self, class F>
void WireTraits<NID>::Fields(Self& id, F& f) {
    f.Payload("session", id.sid_);
    f.Payload("owner", id.ownerID_, wire::PeerByte{});
    f.Payload("object", id.gameObjectID_);
    f.Payload("component", id.componentID_, wire::UShort{});
}

using wire::detail::IdInPlace;

// A call's arguments travel as a whole byte array record, written and read as
// one of std::vector<std::uint8_t> is (the same bytes, the same errors).
namespace wire {
struct ArgumentsRecord {
    static constexpr const char* Name = "<byte[]>";
    static constexpr std::size_t MinBytes = kMinRecordBytes;
    static void Write(const CallArguments& v, WireWriter& w) {
        if (v.size() > 0x7fffffffu) throw WireError("A byte array is too long for the wire.");
        std::uint8_t* p = w.Take(5);
        p[0] = WireTraits<std::vector<std::uint8_t>>::Key;
        PutNumber(static_cast<std::int32_t>(v.size()), p + 1);
        w.Raw(v.view());
    }
    static void Read(CallArguments& v, WireReader& r) {
        if (detail::AtOwnKey<std::vector<std::uint8_t>>(r)) {
            WireReader::Nested level(r);
            r.U8();
            v.assign(r.Raw(r.Count(1)));
            return;
        }
        const auto bytes =
            Convert<std::vector<std::uint8_t>>(TypeSerializer::Instance().Deserialize(r));
        v.assign(bytes);
    }
};
}  // namespace wire

// A call's method name travels as a text record; one read is the table's name
// when a class offers it.
namespace {
template <class F>
void MethodNameRecord(const MethodName& name, F& f) {
    f.Record("methodName", name.str());
}
template <class F>
void MethodNameRecord(MethodName& name, F& f) {
    std::string text = name.str();
    f.Record("methodName", text);
    name = MethodName::Of(text);
}
}  // namespace

template <class Self, class F>
void WireTraits<NonStaticRPCObject>::Fields(Self& o, F& f) {
    f.Record("targetID", o.targetID);
    f.Record("sessionID", o.sessionID);
    MethodNameRecord(o.methodName, f);
    f.Payload("executeImmediately", o.executeImmediately);
    f.Payload("parametersasBytes", o.parametersasBytes, wire::ArgumentsRecord{});
    f.Record("messageInfo", o.messageInfo);
}

// A call on an object is the record a batch carries most: it is written and read
// in one go when every field has its usual form (a short method name, present
// peer ids, each field under its own key), and by its field list otherwise, which
// gives the same bytes and raises every error.
namespace {

constexpr std::uint8_t kNIDKey = WireTraits<NID>::Key;
constexpr std::uint8_t kSIDKey = WireTraits<SID>::Key;
constexpr std::uint8_t kTextKey = WireTraits<std::string>::Key;
constexpr std::uint8_t kBytesKey = WireTraits<std::vector<std::uint8_t>>::Key;
constexpr std::uint8_t kMessageInfoKey = WireTraits<MessageInfo>::Key;
// A call's bytes besides its method name and its arguments: the id (key and 8
// bytes), the session (2), the name's key and length (2), the flag (1), the
// arguments' key and count (5), the message information (key and 10).
constexpr std::size_t kCallFixedBytes = 9 + 2 + 2 + 1 + 5 + 11;

// Whether the record keys of the fields read the types the call's fields have.
KAVOX_WIRE_INLINE bool CallKeysAreOwn() {
    static const bool own =
        wire::detail::KeyDecodesTo<NonStaticRPCObject>() && wire::detail::KeyDecodesTo<NID>() &&
        wire::detail::KeyDecodesTo<SID>() && wire::detail::KeyDecodesTo<std::string>() &&
        wire::detail::KeyDecodesTo<std::vector<std::uint8_t>>() &&
        wire::detail::KeyDecodesTo<MessageInfo>();
    return own;
}

void WriteCallByFields(const NonStaticRPCObject& v, WireWriter& w) {
    wire::FieldWriter f(w);
    WireTraits<NonStaticRPCObject>::Fields(v, f);
    f.Done();
}

}  // namespace

void WireTraits<NonStaticRPCObject>::Write(const NonStaticRPCObject& v, WireWriter& w) {
    const NID& id = v.targetID;
    const MessageInfo& m = v.messageInfo;
    const std::size_t args = v.parametersasBytes.size();
    const std::string& method = v.methodName.str();
    if (!wire::IsShortText(method) || !id.OwnerID().present() || !m.sender.present() ||
        !m.destination.present() || args > 0x7fffffffu)
        return WriteCallByFields(v, w);
    std::uint8_t* p = w.Take(kCallFixedBytes + method.size() + args);
    p[0] = kNIDKey;
    p[1] = id.Sid().AsByte();
    p[2] = id.OwnerID().AsByte();
    wire::PutNumber(id.GameObjectID(), p + 3);
    wire::PutNumber(id.ComponentID(), p + 7);
    p[9] = kSIDKey;
    p[10] = v.sessionID.AsByte();
    p[11] = kTextKey;
    wire::PutShortText(method, p + 12);
    p += 13 + method.size();
    p[0] = v.executeImmediately ? 1 : 0;
    p[1] = kBytesKey;
    wire::PutNumber(static_cast<std::int32_t>(args), p + 2);
    if (args > 0) std::memcpy(p + 6, v.parametersasBytes.data(), args);
    p += 6 + args;
    p[0] = kMessageInfoKey;
    wire::PutNumber(m.timeStamp, p + 1);
    p[9] = m.sender.AsByte();
    p[10] = m.destination.AsByte();
}

namespace {
// The registered name a call's method name is, looked up in the table of every
// registered method's name: the last one found on this thread is asked first,
// since calls of one method come in runs. Null for a name no class offers.
[[gnu::tls_model("initial-exec")]] thread_local const std::string* lastName = nullptr;

// Whether the `n` bytes at `a` and `b` are the same: a name of up to 16 bytes as
// two words that overlap, rather than by a library call.
KAVOX_WIRE_INLINE bool SameShortBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8 && n <= 16) {
        return wire::detail::WordAt(a) == wire::detail::WordAt(b) &&
               wire::detail::WordAt(a + n - 8) == wire::detail::WordAt(b + n - 8);
    }
    return std::memcmp(a, b, n) == 0;
}

KAVOX_WIRE_INLINE const std::string* RegisteredName(std::string_view name) {
    const std::string* last = lastName;
    if (last && last->size() == name.size() &&
        SameShortBytes(last->data(), name.data(), name.size()))
        return last;
    const std::string* found = FindRegisteredMethodName(name);
    if (found) lastName = found;
    return found;
}

// Where the fields of a call in its usual form lie in the bytes, found and
// checked in one go: false, with nothing read, when a field has another form
// than its usual one. With `WithKey`, the reader is at the record's own key
// (read here, at the level the record is read one deeper); else at its payload.
struct CallInOneGo {
    RPCObject::ReadFields fields;
    const std::uint8_t* id;
};

template <bool WithKey>
KAVOX_WIRE_INLINE bool FindCallInOneGo(WireReader& r, CallInOneGo& call) {
    constexpr std::size_t key = WithKey ? 1 : 0;
    const std::size_t start = r.position();
    const std::size_t left = r.remaining();
    if (std::endian::native != std::endian::little || left < key + kCallFixedBytes ||
        r.depth() + static_cast<int>(key) >= WireReader::kMaxDepth || !CallKeysAreOwn())
        return false;
    const std::uint8_t* const begin = r.Raw(left).data();
    const std::uint8_t* const end = begin + left;
    const std::uint8_t* p = begin + key;
    if (WithKey && begin[0] != WireTraits<NonStaticRPCObject>::Key) {
        r.Rewind(start);
        return false;
    }
    // Numbers are little-endian, as this processor's are.
    auto number = [](const std::uint8_t* at, auto v) {
        std::memcpy(&v, at, sizeof v);
        return v;
    };
    // The id, the session and the method name's key and length.
    if (p[0] != kNIDKey || p[9] != kSIDKey || p[11] != kTextKey || p[12] >= 0x80) {
        r.Rewind(start);
        return false;
    }
    const std::size_t nameBytes = p[12];
    // The name, then from the flag to the arguments' count.
    if (static_cast<std::size_t>(end - p) < kCallFixedBytes + nameBytes ||
        p[14 + nameBytes] != kBytesKey) {
        r.Rewind(start);
        return false;
    }
    const std::int32_t count = number(p + 15 + nameBytes, std::int32_t{});
    const std::size_t afterCount = static_cast<std::size_t>(end - (p + 19 + nameBytes));
    // The arguments, then the message information.
    if (count < 0 || static_cast<std::size_t>(count) > wire::kMaxCount ||
        static_cast<std::size_t>(count) + 11 > afterCount ||
        p[19 + nameBytes + static_cast<std::size_t>(count)] != kMessageInfoKey) {
        r.Rewind(start);
        return false;
    }
    const std::uint8_t* name = p + 13;
    const std::uint8_t* flag = name + nameBytes;
    const std::uint8_t* args = flag + 6;
    const std::uint8_t* info = args + count;
    r.Rewind(start + static_cast<std::size_t>(info + 11 - begin));
    const std::string_view text(reinterpret_cast<const char*>(name), nameBytes);
    // Field by field: a braced list was made on the stack and copied in wider
    // pieces than it was stored in, which this processor cannot forward.
    RPCObject::ReadFields& f = call.fields;
    f.registeredName = RegisteredName(text);
    f.name = text;
    f.arguments = args;
    f.argumentBytes = static_cast<std::size_t>(count);
    f.readable = end;
    f.timeStamp = number(info + 1, double{});
    f.sender = info[9];
    f.destination = info[10];
    f.session = p[10];
    f.executeImmediately = flag[0] != 0;
    call.id = p + 1;
    return true;
}

// Any other form of the call, by its field list, into a record made empty.
NonStaticRPCObject ReadCallByFields(WireReader& r) {
    NonStaticRPCObject call{NonStaticRPCObject::ToRead{}};
    wire::FieldReader f(r);
    WireTraits<NonStaticRPCObject>::Fields(call, f);
    return call;
}

// The start of the last call read in its usual form, kept on each thread: its
// bytes from the record's key to its arguments' count (the key, the id's key,
// the session's key, the method name's key, length and text, the flag, the
// arguments' key and count), with a mask of the ones every call of that method
// has alike. Calls of one method come in runs: the next call's start is
// compared with it as a few machine words under the mask, and when it has it,
// the checks and the name's look-up that reading the call in one go makes are
// known to pass (the same bytes passed them); only the count and what follows
// the arguments are read and checked. A start of more than 32 bytes (a name of
// more than 12 letters) is not kept.
// Sixteen bytes, as two machine words compared at once.
using Piece = std::uint64_t __attribute__((vector_size(16)));
KAVOX_WIRE_INLINE Piece PieceAt(const std::uint8_t* p) {
    Piece v;
    std::memcpy(&v, p, 16);
    return v;
}

struct CallStart {
    static constexpr std::size_t kMaxBytes = 32;
    // 0 for none; else the bytes from the key to the count.
    std::size_t size = 0;
    Piece want[2] = {};
    Piece mask[2] = {};
    const std::string* registeredName = nullptr;
};
[[gnu::tls_model("initial-exec")]] thread_local CallStart lastStart;

// Keeps the start of a call read in one go from its key at `begin`.
void KeepCallStart(const std::uint8_t* begin, const CallInOneGo& call) {
    const std::size_t nameBytes = call.fields.name.size();
    const std::size_t size = 20 + nameBytes;
    if (size > CallStart::kMaxBytes) return;
    std::uint8_t mask[CallStart::kMaxBytes] = {};
    std::memset(mask, 0xFF, size);
    // The id's payload, the session, the flag and the count vary from call to
    // call.
    std::memset(mask + 2, 0, 8);
    mask[11] = 0;
    mask[14 + nameBytes] = 0;
    std::memset(mask + 16 + nameBytes, 0, 4);
    std::uint8_t bytes[CallStart::kMaxBytes] = {};
    std::memcpy(bytes, begin, size);
    CallStart& kept = lastStart;
    for (std::size_t k = 0; k < 2; ++k) {
        kept.mask[k] = PieceAt(mask + 16 * k);
        kept.want[k] = PieceAt(bytes + 16 * k) & kept.mask[k];
    }
    kept.registeredName = call.fields.registeredName;
    kept.size = size;
}

// A call that has the kept start, the reader at its key: false, with nothing
// read, when it has not, or when its count or what follows its arguments is
// not as reading the call in one go asks.
KAVOX_WIRE_INLINE bool FindCallByKeptStart(WireReader& r, CallInOneGo& call) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        const CallStart& kept = lastStart;
        const std::size_t left = r.remaining();
        // The kept start's whole words are compared, past its size when it is
        // shorter: a call whose start is kept is longer than 32 bytes.
        if (kept.size == 0 || left < CallStart::kMaxBytes || r.depth() + 1 >= WireReader::kMaxDepth)
            return false;
        const std::size_t start = r.position();
        const std::uint8_t* const begin = r.Raw(0).data();
        const Piece diff = ((PieceAt(begin) ^ kept.want[0]) & kept.mask[0]) |
                           ((PieceAt(begin + 16) ^ kept.want[1]) & kept.mask[1]);
        if ((diff[0] | diff[1]) != 0) return false;
        const std::size_t size = kept.size;
        std::int32_t count;
        std::memcpy(&count, begin + size - 4, 4);
        if (count < 0 || static_cast<std::size_t>(count) > wire::kMaxCount ||
            size + static_cast<std::size_t>(count) + 11 > left)
            return false;
        const std::uint8_t* const args = begin + size;
        const std::uint8_t* const info = args + count;
        if (info[0] != kMessageInfoKey) return false;
        const std::size_t nameBytes = size - 20;
        RPCObject::ReadFields& f = call.fields;
        f.registeredName = kept.registeredName;
        f.name = std::string_view(reinterpret_cast<const char*>(begin + 14), nameBytes);
        f.arguments = args;
        f.argumentBytes = static_cast<std::size_t>(count);
        f.readable = begin + left;
        std::memcpy(&f.timeStamp, info + 1, 8);
        f.sender = info[9];
        f.destination = info[10];
        f.session = begin[11];
        f.executeImmediately = begin[14 + nameBytes] != 0;
        call.id = begin + 2;
        r.Rewind(start);
        r.Raw(static_cast<std::size_t>(info + 11 - begin));
        return true;
    }
}

}  // namespace

// Either way the record is made once, where the caller wants it: a record read
// in one go is made with its fields' values (made blank first and then
// overwritten, its peer ids were made twice), and each way returns a record
// made in its return, never a named one moved out.
NonStaticRPCObject WireTraits<NonStaticRPCObject>::Read(WireReader& r) {
    CallInOneGo found;
    if (FindCallInOneGo<false>(r, found)) return NonStaticRPCObject(found.fields, found.id);
    return ReadCallByFields(r);
}

namespace {
// As wire::Read reads any record other than the usual form: under its own
// key its payload one level deeper, else by the table.
[[gnu::noinline]] NonStaticRPCObject ReadCallRecordOtherwise(WireReader& r) {
    if (wire::detail::AtOwnKey<NonStaticRPCObject>(r)) {
        WireReader::Nested level(r);
        r.U8();
        return ReadCallByFields(r);
    }
    return wire::Convert<NonStaticRPCObject>(TypeSerializer::Instance().Deserialize(r));
}
}  // namespace

namespace {
// A call without the kept start: in one go in its usual form (its start kept
// then), else as any record. Out of line, so that a call read by the kept
// start keeps a small frame.
[[gnu::noinline, gnu::flatten]] NonStaticRPCObject ReadCallRecordAnew(WireReader& r) {
    CallInOneGo found;
    const std::uint8_t* const begin = r.Raw(0).data();
    if (FindCallInOneGo<true>(r, found)) {
        KeepCallStart(begin, found);
        return NonStaticRPCObject(found.fields, found.id);
    }
    return ReadCallRecordOtherwise(r);
}
}  // namespace

// Flattened: the record's making, its arguments' copy with it, is inlined here
// (the copy was a call of its own).
[[gnu::flatten]] NonStaticRPCObject WireTraits<NonStaticRPCObject>::ReadRecord(WireReader& r) {
    // The usual form is read key and all in one go, by the last call's start
    // when it has it.
    CallInOneGo found;
    if (FindCallByKeptStart(r, found)) return NonStaticRPCObject(found.fields, found.id);
    return ReadCallRecordAnew(r);
}

void WireTraits<NonStaticRPCObject>::ReadInto(WireReader& r, NonStaticRPCObject& v) {
    v = Read(r);
}

std::size_t WireTraits<NonStaticRPCObject>::MinBytes() {
    static const std::size_t bytes = [] {
        const NonStaticRPCObject blank{};
        wire::FieldSizer f;
        Fields(blank, f);
        return f.bytes;
    }();
    return bytes;
}

std::string WireTraits<NonStaticRPCObject>::Describe() {
    const NonStaticRPCObject blank{};
    wire::FieldDescriber f;
    Fields(blank, f);
    return f.text;
}

static const wire::RecordRegistrar<NonStaticRPCObject> kavoxWireRecordNonStaticCall;

template <class Self, class F>
void WireTraits<StaticRPCObject>::Fields(Self& o, F& f) {
    MethodNameRecord(o.methodName, f);
    f.Payload("executeImmediately", o.executeImmediately);
    f.Record("classType", o.classType);
    f.Record("sessionID", o.sessionID);
    f.Payload("parametersasBytes", o.parametersasBytes, wire::ArgumentsRecord{});
    f.Record("messageInfo", o.messageInfo);
}
KAVOX_WIRE_RECORD_CODE(StaticRPCObject);

// A call written in place: the fields before its arguments, then after them, by
// the call's field list (the record's own writer for the usual form of a call
// on an object, in one go), so the bytes are the ones Serialize writes.
namespace {
// Writes the fields of a call's list on one side of its arguments.
template <bool BeforeArguments>
class CallPart {
  public:
    explicit CallPart(WireWriter& w) : f_(w) {}
    template <class T>
    void Payload(const char* name, const T& v) {
        if (Writing()) f_.Payload(name, v);
    }
    template <class T, class Form>
    void Payload(const char* name, const T& v, Form form) {
        if constexpr (std::is_same_v<Form, wire::ArgumentsRecord>) {
            passed_ = true;
        } else if (Writing()) {
            f_.Payload(name, v, form);
        }
    }
    template <class T>
    void Record(const char* name, const T& v) {
        if (Writing()) f_.Record(name, v);
    }
    void Done() { f_.Done(); }

  private:
    bool Writing() const { return BeforeArguments ? !passed_ : passed_; }
    wire::FieldWriter f_;
    bool passed_ = false;
};

// A field that cannot be written takes what was written of the record back out.
template <class Call>
void WriteCallHead(const Call& call, WireWriter& w) {
    const std::size_t start = w.size();
    try {
        w.U8(WireTraits<Call>::Key);
        CallPart<true> head(w);
        WireTraits<Call>::Fields(call, head);
        head.Done();
    } catch (...) {
        w.Advance(w.Cursor() - (w.size() - start));
        throw;
    }
    // The arguments' key; their count is put in when they are written.
    std::uint8_t* p = w.Take(5);
    p[0] = kBytesKey;
}

template <class Call>
void WriteCallTail(const void* call, WireWriter& w) {
    CallPart<false> tail(w);
    WireTraits<Call>::Fields(*static_cast<const Call*>(call), tail);
    tail.Done();
}

// The arguments' count, once they are written: they start at `argumentsAt`,
// just after the count.
void PutArgumentsCount(WireWriter& w, std::size_t argumentsAt) {
    const std::size_t args = w.size() - argumentsAt;
    if (args > 0x7fffffffu) throw WireError("A byte array is too long for the wire.");
    std::uint8_t* const written = w.Cursor() - w.size();
    wire::PutNumber(static_cast<std::int32_t>(args), written + argumentsAt - 4);
}
}  // namespace

void wire::CallInPlace::StartByFields(const NonStaticRPCObject& call) {
    tail_ = &WriteCallTail<NonStaticRPCObject>;
    WriteCallHead(call, w_);
    argumentsAt_ = w_.size();
}

wire::CallInPlace::CallInPlace(WireWriter& w, const StaticRPCObject& call)
    : w_(w), call_(&call), tail_(&WriteCallTail<StaticRPCObject>), start_(w.size()) {
    WriteCallHead(call, w);
    argumentsAt_ = w.size();
}

void wire::CallInPlace::Abandon() {
    open_ = false;
    if (w_.size() >= start_) w_.Advance(w_.Cursor() - (w_.size() - start_));
}

std::span<const std::uint8_t> wire::CallInPlace::FinishByFields() {
    PutArgumentsCount(w_, argumentsAt_);
    if (tail_) {
        tail_(call_, w_);
    } else {
        // The usual form's tail, in one go.
        const MessageInfo& m = static_cast<const NonStaticRPCObject*>(call_)->messageInfo;
        std::uint8_t* p = w_.Take(11);
        p[0] = kMessageInfoKey;
        PutNumber(m.timeStamp, p + 1);
        p[9] = m.sender.AsByte();
        p[10] = m.destination.AsByte();
    }
    open_ = false;
    return w_.view().subspan(start_);
}

void WireTraits<engine::Object*>::Write(engine::Object* const& v, WireWriter& w) {
    wire::WriteObjectPayload(v, w);
}
engine::Object* WireTraits<engine::Object*>::Read(WireReader& r) {
    NID id = wire::Read<NID>(r);
    if (!r.resolver())
        throw WireError("An object reference cannot be read without an object registry.");
    return r.resolver()->GetObject(id);
}

void WireTraits<VantorStream>::Write(const VantorStream& v, WireWriter& w) {
    Serialize(v.ByteArray(), w);
}
VantorStream WireTraits<VantorStream>::Read(WireReader& r) {
    return VantorStream(wire::Read<std::vector<std::uint8_t>>(r), r.resolver());
}

void WireTraits<TypeRef>::Write(const TypeRef& v, WireWriter& w) {
    if (!v.present()) throw WireError("A missing type cannot be written as a name.");
    w.Text(v.Name());
}
TypeRef WireTraits<TypeRef>::Read(WireReader& r) {
    // Names resolve only against the compiled-in table; anything else is none.
    return TypeRef(TypeSerializer::Instance().GetType(r.TextView()));
}

void WireTraits<PID>::Write(const PID& v, WireWriter& w) {
    wire::PeerByte::Write(v, w);
}
PID WireTraits<PID>::Read(WireReader& r) {
    std::uint8_t b = r.U8();
    // A received own id is the own id itself, so that it follows later changes.
    if (engine::Engine::CurrentOrNull()) {
        PID mine = PID::MyID();
        if (mine.AsByte() == b) return mine;
    }
    return PID(b);
}

template <>
void wire::ReadPayloadValueInto<NID>(WireReader& r, WireValue& out) {
    NID* id = std::any_cast<NID>(&out);
    if (!id || std::endian::native != std::endian::little) {
        out.emplace<NID>(WireTraits<NID>::Read(r));
        return;
    }
    IdInPlace f{r.Raw(IdInPlace::kBytes).data()};
    WireTraits<NID>::Fields(*id, f);
}

template <>
void wire::ReadPayloadArgumentInto<NID>(WireReader& r, engine::Value& out) {
    if constexpr (std::endian::native != std::endian::little) {
        out.emplace<NID>(WireTraits<NID>::Read(r));
    } else {
        // Bounds checked before a value is made in place of another type's.
        IdInPlace f{r.Raw(IdInPlace::kBytes).data()};
        NID* id = out.get_if<NID>();
        if (!id) id = &out.emplace<NID>(SID(), PID(), 0, 0);
        WireTraits<NID>::Fields(*id, f);
    }
}
// A read id starts with no name (not the "Not Set" of a missing one).
KAVOX_WIRE_RECORD_CODE_FROM(NID, NID(SID(), PID(), 0, 0));

template <class Self, class F>
void WireTraits<Ack>::Fields(Self& a, F& f) {
    f.Record("AckID", a.AckID);
    f.Payload("IsResponse", a.IsResponse);
    f.Payload("methodName", a.methodName);
}
KAVOX_WIRE_RECORD_CODE(Ack);

namespace {
// A state's values travel as one parameter list in a byte array record, written
// with the declared types; reading gives the values alone.
struct StateValues {
    static constexpr const char* Name = "parameter list";
    static constexpr std::size_t MinBytes = wire::kMinRecordBytes;
    static void Write(const State& v, WireWriter& w) {
        Serialize(SerializeParameterList(v.types, v.values, w.resolver()), w);
    }
    static void Read(State& v, WireReader& r) {
        std::vector<std::uint8_t> bytes = wire::Read<std::vector<std::uint8_t>>(r);
        // The nested list counts towards the nesting bound of the outer record.
        WireReader inner(bytes, r.resolver());
        inner.depth() = r.depth();
        std::vector<WireValue> values;
        while (!inner.AtEnd()) values.push_back(TypeSerializer::Instance().Deserialize(inner));
        v.values = std::move(values);
    }
};
}  // namespace

template <class Self, class F>
void WireTraits<State>::Fields(Self& s, F& f) {
    f.Record("key", s.key);
    f.Payload("timeStamp", s.timeStamp);
    f.Payload("values", s, StateValues{});
}
KAVOX_WIRE_RECORD_CODE(State);

template <class Self, class F>
void WireTraits<ReplacementBlock>::Fields(Self& b, F& f) {
    f.Record("nid", b.nid);
    f.Record("type", b.type);
}
KAVOX_WIRE_RECORD_CODE(ReplacementBlock);

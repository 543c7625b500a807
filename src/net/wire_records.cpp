// Payloads of the wire's own forms, the engine values and the network records.

#include "net/ack.hpp"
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

template <class Self, class F>
void WireTraits<NonStaticRPCObject>::Fields(Self& o, F& f) {
    f.Record("targetID", o.targetID);
    f.Record("sessionID", o.sessionID);
    f.Record("methodName", o.methodName);
    f.Payload("executeImmediately", o.executeImmediately);
    f.Record("parametersasBytes", o.parametersasBytes);
    f.Record("messageInfo", o.messageInfo);
}
KAVOX_WIRE_RECORD_CODE(NonStaticRPCObject);

template <class Self, class F>
void WireTraits<StaticRPCObject>::Fields(Self& o, F& f) {
    f.Record("methodName", o.methodName);
    f.Payload("executeImmediately", o.executeImmediately);
    f.Record("classType", o.classType);
    f.Record("sessionID", o.sessionID);
    f.Record("parametersasBytes", o.parametersasBytes);
    f.Record("messageInfo", o.messageInfo);
}
KAVOX_WIRE_RECORD_CODE(StaticRPCObject);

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

// The fields of an id are private to it; its traits are its friend.
template <class Self, class F>
void WireTraits<NID>::Fields(Self& id, F& f) {
    f.Payload("session", id.sid_);
    f.Payload("owner", id.ownerID_, wire::PeerByte{});
    f.Payload("object", id.gameObjectID_);
    f.Payload("component", id.componentID_, wire::UShort{});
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

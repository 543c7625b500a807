#include "net/parameter_list.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/storage/codecs.hpp"
#include "net/id_in_place.hpp"
#include "net/ids.hpp"
#include "net/serialize.hpp"
#include "net/type_serializer.hpp"

void SerializeObjectWithType(const WireValue& value, TypeRef declared, WireWriter& w) {
    if (!value.has_value()) {
        if (!declared.present())
            throw WireError("A missing value has no declared type to travel as.");
        if (!declared.entry()->isReference)
            throw WireError("A value of " + declared.Name() + " cannot be missing on the wire.");
        wire::WriteNullWrapper(*declared.entry(), w);
        return;
    }
    // The declared type answers when the value has it (a boxed argument's type is
    // the one it was boxed with); otherwise the table is asked.
    const std::type_info& type = value.type();
    const WireTypeEntry* entry = declared.present() && declared.entry()->typeInfo == &type
                                     ? declared.entry()
                                     : TypeSerializer::Instance().FindByType(type);
    if (!entry || !entry->writeRecord)
        throw WireError(std::string("A value of type ") + value.type().name() +
                        " has no wire form.");
    entry->writeRecord(value, w);
}

namespace {
// Lists are written into a writer kept for the purpose (on each thread; a list
// written while another is, such as a state's values inside it, takes a writer of
// its own) and then copied out at their exact size: one allocation a list.
struct KeptWriter {
    explicit KeptWriter(const ObjectResolver* resolver) : own(resolver) {
        // The writer and whether it is in use: one thread-local record, found once.
        struct Kept {
            WireWriter writer;
            bool busy = false;
        };
        thread_local Kept mine;
        if (mine.busy) return;
        mine.busy = true;
        release = &mine.busy;
        kept = &mine.writer;
        kept->Clear();
        kept->SetResolver(resolver);
    }
    ~KeptWriter() {
        if (!release) return;
        *release = false;
        kept->SetResolver(nullptr);
    }
    KeptWriter(const KeptWriter&) = delete;
    KeptWriter& operator=(const KeptWriter&) = delete;
    WireWriter& get() { return kept ? *kept : own; }

    WireWriter own;
    WireWriter* kept = nullptr;
    bool* release = nullptr;
};
}  // namespace

std::vector<std::uint8_t> SerializeParameterList(std::span<const TypeRef> types,
                                                 std::span<const WireValue> values,
                                                 const ObjectResolver* resolver) {
    KeptWriter writer(resolver);
    WireWriter& w = writer.get();
    for (std::size_t i = 0; i < values.size(); ++i)
        SerializeObjectWithType(values[i], i < types.size() ? types[i] : TypeRef(), w);
    const std::span<const std::uint8_t> bytes = w.view();
    return {bytes.begin(), bytes.end()};
}

std::vector<WireValue> DeserializeParameterList(std::span<const std::uint8_t> bytes,
                                                const ObjectResolver* resolver) {
    std::vector<WireValue> out;
    // Every record takes at least two bytes: room for the usual few values at once.
    out.reserve(std::min<std::size_t>(bytes.size() / 2, 8));
    DeserializeParameterList(bytes, out, resolver);
    return out;
}

namespace {
// The plain numbers and vectors among arguments, read into a value of their type
// in the slot (made there when the slot held something else): the record (key
// and payload, a fixed size) is bounds checked once and its numbers copied into
// place. False, with nothing read, when the record is cut short or the key is
// not registered for T; the table reads it then. (A list's records are read at the
// top level, so nesting is never at its bound here.)
template <class T>
constexpr std::size_t kPlainBytes = sizeof(T);
template <>
constexpr std::size_t kPlainBytes<engine::Vector2> = 8;
template <>
constexpr std::size_t kPlainBytes<engine::Vector3> = 12;

// Whether each plain key reads the type it is read as here, asked once.
struct PlainKeys {
    bool f32, i32, f64, vec2, vec3, id;
};
const PlainKeys& OwnPlainKeys() {
    static const PlainKeys keys{wire::detail::KeyDecodesTo<float>(),
                                wire::detail::KeyDecodesTo<std::int32_t>(),
                                wire::detail::KeyDecodesTo<double>(),
                                wire::detail::KeyDecodesTo<engine::Vector2>(),
                                wire::detail::KeyDecodesTo<engine::Vector3>(),
                                wire::detail::KeyDecodesTo<NID>()};
    return keys;
}

// A slot of either kind of list, as the type it holds (null for another).
template <class T>
KAVOX_WIRE_INLINE T* Holding(WireValue& slot) {
    return std::any_cast<T>(&slot);
}
template <class T>
KAVOX_WIRE_INLINE T* Holding(engine::Value& slot) {
    return slot.get_if<T>();
}

template <class T, class Slot>
KAVOX_WIRE_INLINE bool ReadPlainInPlace(bool ownKey, const std::uint8_t*& at,
                                        const std::uint8_t* end, Slot& slot) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        if (!ownKey || static_cast<std::size_t>(end - at) < 1 + kPlainBytes<T>) return false;
        // A slot that held another type is given a T in its place.
        T* value = Holding<T>(slot);
        if (!value) value = &slot.template emplace<T>();
        const std::uint8_t* p = at + 1;
        if constexpr (std::is_same_v<T, engine::Vector2>) {
            std::memcpy(&value->x, p, 4);
            std::memcpy(&value->y, p + 4, 4);
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
            std::memcpy(&value->x, p, 4);
            std::memcpy(&value->y, p + 4, 4);
            std::memcpy(&value->z, p + 8, 4);
        } else {
            std::memcpy(value, p, sizeof(T));
        }
        at = p + kPlainBytes<T>;
        return true;
    }
}

// A network id the same way: its payload has a fixed size too.
template <class Slot>
KAVOX_WIRE_INLINE bool ReadIdInPlace(bool ownKey, const std::uint8_t*& at, const std::uint8_t* end,
                                     Slot& slot) {
    if (!ownKey || static_cast<std::size_t>(end - at) < 1 + wire::kIdPayloadBytes) return false;
    NID* id = Holding<NID>(slot);
    if (!id) id = &slot.template emplace<NID>(SID(), PID(), 0, 0);
    wire::PutIdPayload(at + 1, *id);
    at += 1 + wire::kIdPayloadBytes;
    return true;
}

template <class Slot>
KAVOX_WIRE_INLINE bool ReadPlain(const PlainKeys& own, const std::uint8_t*& at,
                                 const std::uint8_t* end, Slot& slot) {
    switch (at[0]) {
        case WireTraits<float>::Key:
            return ReadPlainInPlace<float>(own.f32, at, end, slot);
        case WireTraits<std::int32_t>::Key:
            return ReadPlainInPlace<std::int32_t>(own.i32, at, end, slot);
        case WireTraits<double>::Key:
            return ReadPlainInPlace<double>(own.f64, at, end, slot);
        case WireTraits<engine::Vector2>::Key:
            return ReadPlainInPlace<engine::Vector2>(own.vec2, at, end, slot);
        case WireTraits<engine::Vector3>::Key:
            return ReadPlainInPlace<engine::Vector3>(own.vec3, at, end, slot);
        case WireTraits<NID>::Key:
            return ReadIdInPlace(own.id, at, end, slot);
        default:
            return false;
    }
}

// A record under a registration that reads in place, into the slot.
KAVOX_WIRE_INLINE void ReadRegisteredInto(const WireTypeEntry& reg, WireReader& r,
                                          WireValue& slot) {
    reg.readPayloadInto(r, slot);
}
KAVOX_WIRE_INLINE void ReadRegisteredInto(const WireTypeEntry& reg, WireReader& r,
                                          engine::Value& slot) {
    reg.readPayloadIntoArgument(r, slot);
}
// Any other record, read by the table.
void ReadByTable(const TypeSerializer& ts, WireReader& r, WireValue& slot) {
    ts.DeserializeInto(r, slot);
}
void ReadByTable(const TypeSerializer& ts, WireReader& r, engine::Value& slot) {
    WireValue read;
    ts.DeserializeInto(r, read);
    slot = std::move(read);
}

template <class Slot>
void ReadList(std::span<const std::uint8_t> bytes, std::vector<Slot>& out,
              const ObjectResolver* resolver) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    const PlainKeys& own = OwnPlainKeys();
    // The loop keeps its place in plain pointers, which stay in registers while
    // values are copied into the slots; a record the table reads is read by a
    // reader over the rest of the bytes, which starts at the top level as the
    // list's records do.
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const end = at + bytes.size();
    std::size_t n = 0;
    std::size_t slots = out.size();
    Slot* slot = out.data();
    // Every record takes at least its key byte, so this ends.
    for (; at != end; ++n) {
        if (n == slots) {
            out.emplace_back();
            slots = out.size();
            slot = out.data();
        }
        // A registration that reads its payload in place is read from here, as
        // the table would read it; arrays, missing values and the rest by the table.
        if (ReadPlain(own, at, end, slot[n])) continue;
        WireReader r(std::span<const std::uint8_t>(at, end), resolver);
        const int key = at[0];
        const WireTypeEntry* reg = key > TypeSerializer::ArrayKey && key != kNullWrapperKey
                                       ? ts.Registration(static_cast<std::uint8_t>(key))
                                       : nullptr;
        if (reg && reg->readPayloadInto) {
            WireReader::Nested level(r);
            r.U8();
            ReadRegisteredInto(*reg, r, slot[n]);
        } else {
            ReadByTable(ts, r, slot[n]);
        }
        at += r.position();
    }
    out.resize(n);
}
}  // namespace

void DeserializeParameterList(std::span<const std::uint8_t> bytes, std::vector<WireValue>& out,
                              const ObjectResolver* resolver) {
    ReadList(bytes, out, resolver);
}

void DeserializeParameterList(std::span<const std::uint8_t> bytes, std::vector<engine::Value>& out,
                              const ObjectResolver* resolver) {
    ReadList(bytes, out, resolver);
}

std::vector<std::uint8_t> ObjectToByteArray(const WireValue& value,
                                            const ObjectResolver* resolver) {
    WireWriter w(resolver);
    SerializeObjectWithType(value, TypeRef(), w);
    return w.bytes();
}

WireValue BytesToObject(std::span<const std::uint8_t> bytes, const ObjectResolver* resolver) {
    if (bytes.empty()) return {};
    WireReader r(bytes, resolver);
    return TypeSerializer::Instance().Deserialize(r);
}

std::string SerializeToString(const WireValue& value, const ObjectResolver* resolver) {
    return Base64Encode(ObjectToByteArray(value, resolver));
}

WireValue DeserializefromString(std::string_view text, const ObjectResolver* resolver) {
    std::vector<std::uint8_t> bytes = Base64Decode(text);
    return BytesToObject(bytes, resolver);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    return engine::codec::Base64Encode(bytes);
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    try {
        return engine::codec::Base64Decode(text);
    } catch (const engine::CodecError&) {
        throw WireError("The text is not Base64.");
    }
}

#include "net/parameter_list.hpp"

#include <algorithm>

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
    const WireTypeEntry* entry = TypeSerializer::Instance().FindByType(value.type());
    if (!entry || !entry->writeRecord)
        throw WireError(std::string("A value of type ") + value.type().name() +
                        " has no wire form.");
    entry->writeRecord(value, w);
}

namespace {
// Room for the usual list of a call's few arguments, so that writing one costs a
// single allocation.
constexpr std::size_t kListRoom = 256;
}  // namespace

std::vector<std::uint8_t> SerializeParameterList(std::span<const TypeRef> types,
                                                 std::span<const WireValue> values,
                                                 const ObjectResolver* resolver) {
    WireWriter w(resolver);
    w.Reserve(kListRoom);
    for (std::size_t i = 0; i < values.size(); ++i)
        SerializeObjectWithType(values[i], i < types.size() ? types[i] : TypeRef(), w);
    return std::move(w.bytes());
}

std::vector<WireValue> DeserializeParameterList(std::span<const std::uint8_t> bytes,
                                                const ObjectResolver* resolver) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    WireReader r(bytes, resolver);
    std::vector<WireValue> out;
    // Every record takes at least two bytes: room for the usual few values at once.
    out.reserve(std::min<std::size_t>(bytes.size() / 2, 8));
    // Every record takes at least its key byte, so this ends.
    while (!r.AtEnd()) out.push_back(ts.Deserialize(r));
    return out;
}

std::vector<std::uint8_t> ObjectToByteArray(const WireValue& value,
                                            const ObjectResolver* resolver) {
    WireWriter w(resolver);
    SerializeObjectWithType(value, TypeRef(), w);
    return std::move(w.bytes());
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

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw WireError("The text is not Base64: its length is not a multiple of four.");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int s;
            if (c == '=' && last && k >= 2) {
                s = 0;
                ++pad;
            } else {
                s = Sextet(c);
                if (s < 0 || pad > 0) throw WireError("The text is not Base64.");
            }
            n = (n << 6) | static_cast<std::uint32_t>(s);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

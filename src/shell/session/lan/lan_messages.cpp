/*
 * Turns the local-network layer's messages into bytes and back, and builds and splits an advert's
 * text. The messages with fields go through one field listing per type, so writing and reading
 * share one layout, while small codec structs limit texts, flags and lists. Decoding has two
 * steps: the bytes must parse whole, then the public functions check what the values mean, such as
 * peer ids and ports. A WireError thrown while parsing ends here as an empty optional. No state is
 * kept between calls.
 */
#include "session/lan/lan_messages.hpp"

#include <algorithm>

#include "net/parameter_list.hpp"
#include "net/wire_fields.hpp"

namespace lan {

namespace {

// A text of at most Max bytes: longer texts are cut to it when written and
// refused when read.
template <std::size_t Max>
struct BoundedText {
    static constexpr const char* Name = "bounded text";
    static constexpr std::size_t MinBytes = 1;
    static void Write(const std::string& v, WireWriter& w) {
        // Counts bytes, not characters: with Max 32, a 40-byte text goes out as its first 32
        // bytes.
        w.Text(std::string_view(v).substr(0, Max));
    }
    static void Read(std::string& v, WireReader& r) {
        const std::string_view text = r.TextView();
        // Checked before the assignment, so a refused text leaves v as it was.
        if (text.size() > Max) throw WireError("A text of the network layer is too long.");
        v.assign(text);
    }
};

// A flag as one byte that is 0 or 1.
struct StrictFlag {
    static constexpr const char* Name = "flag";
    static constexpr std::size_t MinBytes = 1;
    static void Write(bool v, WireWriter& w) { w.U8(v ? 1 : 0); }
    static void Read(bool& v, WireReader& r) {
        const std::uint8_t b = r.U8();
        if (b > 1) throw WireError("A flag of the network layer is neither 0 nor 1.");
        v = b == 1;
    }
};

// An IPv4 address as its four bytes.
struct AddressBytes {
    static constexpr const char* Name = "address";
    static constexpr std::size_t MinBytes = 4;
    static void Write(const engine::net::IPv4& v, WireWriter& w) {
        for (std::uint8_t b : v.bytes) w.U8(b);
    }
    static void Read(engine::net::IPv4& v, WireReader& r) {
        for (auto& b : v.bytes) b = r.U8();
    }
};

// The room's other members: a count byte (at most kMaxMembers are written, more
// are refused when read), then each member's fields.
struct MemberList {
    static constexpr const char* Name = "members";
    static constexpr std::size_t MinBytes = 1;
    static void Write(const std::vector<MemberAddress>& v, WireWriter& w) {
        // Ten members go out as count 8 and the first eight; the count must match the items that
        // follow, or the reader would misplace every later byte.
        const std::size_t n = std::min(v.size(), kMaxMembers);
        w.U8(static_cast<std::uint8_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            wire::FieldWriter f(w);
            MemberAddress::Fields(v[i], f);
            f.Done();
        }
    }
    static void Read(std::vector<MemberAddress>& v, WireReader& r) {
        const std::uint8_t n = r.U8();
        // Refused before the resize, so a count byte of 200 allocates nothing.
        if (n > kMaxMembers) throw WireError("A welcome names too many members.");
        v.resize(n);
        for (MemberAddress& member : v) {
            wire::FieldReader f(r);
            MemberAddress::Fields(member, f);
        }
    }
};

// The kind byte goes first, outside the field listing, because KindOf and DecodeMessage look at it
// before any field is read.
template <class M>
std::vector<std::uint8_t> EncodeMessage(MessageKind kind, const M& m) {
    WireWriter w;
    w.U8(static_cast<std::uint8_t>(kind));
    wire::FieldWriter f(w);
    M::Fields(m, f);
    f.Done();
    const std::span<const std::uint8_t> bytes = w.view();
    // Copied out because the span only views the writer's bytes, and the writer ends with this
    // call.
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The message whole, or none when it is of another kind, ends early, holds
// anything its fields refuse or has bytes left over.
template <class M>
std::optional<M> DecodeMessage(MessageKind kind, std::span<const std::uint8_t> message) {
    // The empty test must come first, since the kind test reads byte 0.
    if (message.empty() || message[0] != static_cast<std::uint8_t>(kind)) return std::nullopt;
    try {
        WireReader r(message.subspan(1));
        M m;
        wire::FieldReader f(r);
        M::Fields(m, f);
        // The reader starts after the kind byte, so a 10-byte message is complete only at position
        // 9.
        if (r.position() != message.size() - 1) return std::nullopt;
        return m;
    } catch (const WireError&) {
        return std::nullopt;
    }
}

}  // namespace

// Self is const when encoding and mutable when decoding, and F is the field writer or reader. The
// order of the calls is the order on the wire, so moving a line changes the format for both
// directions.
template <class Self, class F>
void Hello::Fields(Self& m, F& f) {
    f.Payload("guid", m.guid, BoundedText<kMaxIdLength>{});
    f.Payload("version", m.version);
    f.Payload("networkVersion", m.networkVersion);
    f.Payload("password", m.password, BoundedText<kMaxPasswordLength>{});
    f.Payload("joinsRoom", m.joinsRoom, StrictFlag{});
}

// The endpoint is flattened into two fields, with the port narrowed to its own codec.
template <class Self, class F>
void MemberAddress::Fields(Self& m, F& f) {
    f.Payload("guid", m.guid, BoundedText<kMaxIdLength>{});
    f.Payload("address", m.endpoint.address, AddressBytes{});
    f.Payload("port", m.endpoint.port, wire::UShort{});
    f.Payload("key", m.key, BoundedText<kMaxKeyLength>{});
}

template <class Self, class F>
void Welcome::Fields(Self& m, F& f) {
    f.Payload("hostGuid", m.hostGuid, BoundedText<kMaxIdLength>{});
    f.Payload("hostPid", m.hostPid);
    f.Payload("members", m.members, MemberList{});
}

template <class Self, class F>
void Refused::Fields(Self& m, F& f) {
    f.Payload("reason", m.reason, BoundedText<kMaxReasonLength>{});
}

template <class Self, class F>
void Expect::Fields(Self& m, F& f) {
    f.Payload("guid", m.guid, BoundedText<kMaxIdLength>{});
    f.Payload("key", m.key, BoundedText<kMaxKeyLength>{});
}

std::vector<std::uint8_t> Encode(const Hello& m) {
    return EncodeMessage(MessageKind::Hello, m);
}
std::vector<std::uint8_t> Encode(const Welcome& m) {
    return EncodeMessage(MessageKind::Welcome, m);
}
std::vector<std::uint8_t> Encode(const Refused& m) {
    return EncodeMessage(MessageKind::Refused, m);
}
std::vector<std::uint8_t> Encode(const Expect& m) {
    return EncodeMessage(MessageKind::Expect, m);
}

// The batch is copied unread behind the kind byte: 10 bytes become 11, and an empty batch becomes
// the kind byte alone.
std::vector<std::uint8_t> EncodeCalls(std::span<const std::uint8_t> batch) {
    std::vector<std::uint8_t> out;
    out.reserve(batch.size() + 1);
    out.push_back(static_cast<std::uint8_t>(MessageKind::Calls));
    out.insert(out.end(), batch.begin(), batch.end());
    return out;
}

std::optional<MessageKind> KindOf(std::span<const std::uint8_t> message) {
    // The range follows the enum's values 1 to 5; a new kind needs the upper bound raised, or its
    // messages have no kind here.
    if (message.empty() || message[0] < 1 || message[0] > 5) return std::nullopt;
    return static_cast<MessageKind>(message[0]);
}

std::optional<Hello> DecodeHello(std::span<const std::uint8_t> message) {
    auto m = DecodeMessage<Hello>(MessageKind::Hello, message);
    // The id's codec only limits its length to 32 bytes, so a 20-byte id parses and is turned away
    // here.
    if (!m || !IsPeerId(m->guid)) return std::nullopt;
    return m;
}

std::optional<Welcome> DecodeWelcome(std::span<const std::uint8_t> message) {
    auto m = DecodeMessage<Welcome>(MessageKind::Welcome, message);
    // Host peer numbers 5 to 254 pass; 4 and below, and 255, are refused.
    if (!m || !IsPeerId(m->hostGuid) || m->hostPid <= 4 || m->hostPid == 255) return std::nullopt;
    // One bad member refuses the whole welcome; an empty list passes.
    for (const MemberAddress& a : m->members)
        if (!IsPeerId(a.guid) || a.endpoint.port == 0 || a.key.empty()) return std::nullopt;
    return m;
}

// The reason is free text, so nothing is checked beyond its length, and an empty one passes.
std::optional<Refused> DecodeRefused(std::span<const std::uint8_t> message) {
    return DecodeMessage<Refused>(MessageKind::Refused, message);
}

std::optional<Expect> DecodeExpect(std::span<const std::uint8_t> message) {
    auto m = DecodeMessage<Expect>(MessageKind::Expect, message);
    if (!m || !IsPeerId(m->guid) || m->key.empty()) return std::nullopt;
    return m;
}

std::optional<Advert> ParseAdvert(std::string_view text, std::string* error) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is pushed too: "a|1|" gives three parts,
    // the third empty. Parts after the third are ignored.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '|') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() < 3) return std::nullopt;
    // Id and port are taken as plain text, unchecked; a caller that needs a number or a peer id
    // must test them itself.
    Advert a{std::string(parts[0]), std::string(parts[1]), {}};
    try {
        const std::vector<std::uint8_t> bytes = Base64Decode(parts[2]);
        a.roomText.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return a;
}

// Base64 has no '|' in its alphabet, so room text holding one cannot upset the split. The id goes
// in as it is and must not contain '|'.
std::string EncodeAdvert(const std::string& id, std::uint16_t port, const std::string& roomText) {
    const std::vector<std::uint8_t> utf8(roomText.begin(), roomText.end());
    return id + "|" + std::to_string(port) + "|" + Base64Encode(utf8);
}

// Upper-case digits are refused, so an id has a single spelling and can be compared as plain text.
bool IsPeerId(std::string_view id) {
    if (id.size() != 12) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace lan

#pragma once
// The local-network layer's own messages on a connection. Every message starts
// with one kind byte:
//
//   1  calls     a batch of remote calls (the rest of the message)
//   2  hello     the connecting peer: its peer id, versions, the password it
//                was given (joining) or the key the host gave it for this
//                member (meeting), and whether it joins the room or meets a
//                member
//   3  welcome   the host to a joiner it took in: the host's peer id and peer
//                number, and where the room's other members are, each with the
//                key that joiner meets it with
//   4  refused   the host to a joiner it turned away: why, as text
//   5  expect    the host to a member: a joiner of this peer id comes to meet
//                it with this key
//
// After the kind byte come the message's fields, listed once beside each message
// (`Fields`) and written and read by the wire's own field writer and reader
// (net/wire_fields.hpp), as the payloads of the wire's records are: numbers
// little-endian, texts as the wire's (the byte count in 7-bit groups, low group
// first, then the UTF-8 bytes), a flag one byte (0 or 1), an address its four
// bytes, a list a count byte and then its items. Decoding is strict: a message
// that does not parse whole, or holds a text past its bound, is refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/lan_types.hpp"

namespace lan {

enum class MessageKind : std::uint8_t {
    Calls = 1,
    Hello = 2,
    Welcome = 3,
    Refused = 4,
    Expect = 5,
};

// Bounds of what a peer may send in the layer's own messages.
inline constexpr std::size_t kMaxIdLength = 32;
inline constexpr std::size_t kMaxPasswordLength = 128;
inline constexpr std::size_t kMaxReasonLength = 512;
inline constexpr std::size_t kMaxMembers = 8;
inline constexpr std::size_t kMaxKeyLength = 32;

struct Hello {
    std::string guid;
    std::int32_t version = 0;
    std::int32_t networkVersion = 0;
    std::string password;   // joining: the room's password; meeting: the key
    bool joinsRoom = true;  // false: meets another member of a room it joined
    bool operator==(const Hello&) const = default;
    template <class Self, class F>
    static void Fields(Self& m, F& f);
};

struct MemberAddress {
    std::string guid;
    engine::net::Endpoint endpoint;
    std::string key;  // the joiner's key for this member alone
    bool operator==(const MemberAddress&) const = default;
    template <class Self, class F>
    static void Fields(Self& m, F& f);
};

struct Welcome {
    std::string hostGuid;
    std::uint8_t hostPid = 0;
    std::vector<MemberAddress> members;
    bool operator==(const Welcome&) const = default;
    template <class Self, class F>
    static void Fields(Self& m, F& f);
};

struct Refused {
    std::string reason;
    bool operator==(const Refused&) const = default;
    template <class Self, class F>
    static void Fields(Self& m, F& f);
};

struct Expect {
    std::string guid;
    std::string key;
    bool operator==(const Expect&) const = default;
    template <class Self, class F>
    static void Fields(Self& m, F& f);
};

std::vector<std::uint8_t> Encode(const Hello& m);
std::vector<std::uint8_t> Encode(const Welcome& m);
std::vector<std::uint8_t> Encode(const Refused& m);
std::vector<std::uint8_t> Encode(const Expect& m);
std::vector<std::uint8_t> EncodeCalls(std::span<const std::uint8_t> batch);

std::optional<MessageKind> KindOf(std::span<const std::uint8_t> message);
std::optional<Hello> DecodeHello(std::span<const std::uint8_t> message);
std::optional<Welcome> DecodeWelcome(std::span<const std::uint8_t> message);
std::optional<Refused> DecodeRefused(std::span<const std::uint8_t> message);
std::optional<Expect> DecodeExpect(std::span<const std::uint8_t> message);

// An advert's text, "<peer id>|<port>|<Base64 of the room text>".
struct Advert {
    std::string id;
    std::string port;
    std::string roomText;
};
// None when the text has fewer than three parts (ignored without a word) or its
// room part is not Base64 (then `error` says why).
std::optional<Advert> ParseAdvert(std::string_view text, std::string* error);
std::string EncodeAdvert(const std::string& id, std::uint16_t port, const std::string& roomText);

// A peer id as the layer makes them: 12 lower-case hex digits.
bool IsPeerId(std::string_view id);

}  // namespace lan

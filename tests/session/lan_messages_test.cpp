// The local-network layer's own messages: their bytes, written from the format
// (a kind byte, then the fields as the wire writes payloads), and the messages
// a strict reader refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "session/lan/lan_messages.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// A short text as the wire writes it: its byte count, then its bytes.
Bytes Text(const std::string& s) {
    Bytes out{static_cast<std::uint8_t>(s.size())};
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

const std::string kHost = "0123456789ab";
const std::string kMember = "ba9876543210";

TEST(LanMessages, EachMessageIsItsKindByteAndItsFieldsInWireForm) {
    lan::Hello hello{kMember, 7, 3, "pw", true};
    EXPECT_EQ(lan::Encode(hello),
              Cat({{2}, Text(kMember), {7, 0, 0, 0}, {3, 0, 0, 0}, Text("pw"), {1}}));

    lan::Welcome welcome{kHost, 5, {{kMember, {{{127, 0, 0, 1}}, 25061}, "k1"}}};
    // 25061 is 0x61E5, little-endian.
    EXPECT_EQ(
        lan::Encode(welcome),
        Cat({{3}, Text(kHost), {5}, {1}, Text(kMember), {127, 0, 0, 1}, {0xE5, 0x61}, Text("k1")}));

    EXPECT_EQ(lan::Encode(lan::Refused{"full"}), Cat({{4}, Text("full")}));
    EXPECT_EQ(lan::Encode(lan::Expect{kMember, "key"}), Cat({{5}, Text(kMember), Text("key")}));
    EXPECT_EQ(lan::EncodeCalls(Bytes{9, 8}), (Bytes{1, 9, 8}));

    EXPECT_EQ(lan::DecodeHello(lan::Encode(hello)), hello);
    EXPECT_EQ(lan::DecodeWelcome(lan::Encode(welcome)), welcome);
}

TEST(LanMessages, ALongTextCountsItsBytesInSevenBitGroups) {
    // 200 bytes: 200 = 0b1'1001000, low group first with the high bit set.
    const std::string reason(200, 'r');
    const Bytes bytes = lan::Encode(lan::Refused{reason});
    ASSERT_EQ(bytes.size(), 1u + 2u + 200u);
    EXPECT_EQ(bytes[1], 0xC8);
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(lan::DecodeRefused(bytes)->reason, reason);
}

TEST(LanMessages, TextsPastTheirBoundAreCutWhenWrittenAndRefusedWhenRead) {
    const std::string longPassword(lan::kMaxPasswordLength + 1, 'p');
    const lan::Hello hello{kMember, 1, 1, longPassword, true};
    EXPECT_EQ(lan::DecodeHello(lan::Encode(hello))->password,
              longPassword.substr(0, lan::kMaxPasswordLength));

    // The same message written by hand with the whole password: 129 = 0x81 0x01.
    Bytes sent = Cat({{2}, Text(kMember), {1, 0, 0, 0}, {1, 0, 0, 0}, {0x81, 0x01}});
    sent.insert(sent.end(), longPassword.begin(), longPassword.end());
    sent.push_back(1);
    EXPECT_FALSE(lan::DecodeHello(sent));
}

TEST(LanMessages, AMessageThatDoesNotParseWholeIsRefused) {
    const Bytes hello = Cat({{2}, Text(kMember), {7, 0, 0, 0}, {3, 0, 0, 0}, Text(""), {1}});
    ASSERT_TRUE(lan::DecodeHello(hello));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes trailing = hello;
    trailing.push_back(0);
    Bytes cut(hello.begin(), hello.end() - 1);
    Bytes flagTwo = hello;
    flagTwo.back() = 2;
    Bytes otherKind = hello;
    otherKind[0] = 5;
    Bytes badId = Cat({{2}, Text("0123456789AB"), {7, 0, 0, 0}, {3, 0, 0, 0}, Text(""), {1}});
    const Case cases[] = {
        {"a byte left over", trailing}, {"cut short", cut},           {"a flag of 2", flagTwo},
        {"another kind", otherKind},    {"no bytes at all", Bytes{}}, {"an id in capitals", badId},
    };
    for (const Case& c : cases) EXPECT_FALSE(lan::DecodeHello(c.bytes)) << c.what;

    // A welcome naming more members than a room has, and one whose member has no key.
    Bytes tooMany = Cat({{3}, Text(kHost), {5}, {static_cast<std::uint8_t>(lan::kMaxMembers + 1)}});
    for (std::size_t i = 0; i <= lan::kMaxMembers; ++i)
        tooMany = Cat({tooMany, Text(kMember), {127, 0, 0, 1}, {1, 0}, Text("k")});
    EXPECT_FALSE(lan::DecodeWelcome(tooMany));
    const Bytes noKey =
        Cat({{3}, Text(kHost), {5}, {1}, Text(kMember), {127, 0, 0, 1}, {1, 0}, Text("")});
    EXPECT_FALSE(lan::DecodeWelcome(noKey));
}

}  // namespace

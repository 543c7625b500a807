// The wire form of the matchmaking stack's records.

#include "session/matchmaking_records.hpp"

#include <arpa/inet.h>

#include "net/wire_fields.hpp"
#include "net/wire_registration.hpp"

namespace {

// Only numeric addresses are taken: a peer's text never starts a name look-up.
struct NumericAddress {
    static constexpr const char* Name = "numeric address";
    static constexpr std::size_t MinBytes = 1;
    // Writing checks nothing; a name instead of a number would be refused only by the reader.
    static void Write(const std::string& v, WireWriter& w) { w.Text(v); }
    static void Read(std::string& v, WireReader& r) {
        std::string address = r.Text();
        unsigned char buf[16];
        // 45 characters is the longest text form of an IPv6 address, one with an IPv4 tail. The
        // 16-byte buffer fits either family's result, which is dropped: only the parse's success
        // counts, and the text is kept as received. Empty text fails both parses.
        if (address.size() > 45 || (inet_pton(AF_INET, address.c_str(), buf) != 1 &&
                                    inet_pton(AF_INET6, address.c_str(), buf) != 1))
            throw WireError("An endpoint address is not a numeric address.");
        v = std::move(address);
    }
};

// A port travels as a signed 32-bit number, so the range needs a test: 65535 and 0 pass, while
// 65536 and -1 throw.
struct PortNumber {
    static constexpr const char* Name = "port";
    static constexpr std::size_t MinBytes = 4;
    static void Write(std::int32_t v, WireWriter& w) { w.I32(v); }
    static void Read(std::int32_t& v, WireReader& r) {
        v = r.I32();
        if (v < 0 || v > 65535) throw WireError("An endpoint port is out of range.");
    }
};

}  // namespace

template <class Self, class F>
void WireTraits<IPEndPoint>::Fields(Self& e, F& f) {
    f.Payload("port", e.port, PortNumber{});
    f.Payload("address", e.address, NumericAddress{});
}
KAVOX_WIRE_RECORD_CODE(IPEndPoint);

// The public endpoint goes first, although the struct declares the local one first; the order here
// sets the wire, not the declaration.
template <class Self, class F>
void WireTraits<RevaZedID>::Fields(Self& id, F& f) {
    f.Record("publicEndpoint", id.publicEndpoint);
    f.Record("localEndpoint", id.localEndpoint);
}
KAVOX_WIRE_RECORD_CODE(RevaZedID);

template <class Self, class F>
void WireTraits<RevaZedLobby>::Fields(Self& l, F& f) {
    f.Payload("id", l.id);
    f.Record("members", l.members);
    f.Payload("encodedGameInfo", l.encodedGameInfo);
}
KAVOX_WIRE_RECORD_CODE(RevaZedLobby);

// The fields are listed the same way for every request type, with no branch on type.
template <class Self, class F>
void WireTraits<MatchMakingServerRequest>::Fields(Self& q, F& f) {
    f.Record("type", q.type);
    f.Record("sender", q.sender);
    f.Record("releventID", q.releventID);
    f.Record("lobbyList", q.lobbyList);
    f.Record("lobby", q.lobby);
    f.Record("byteData", q.byteData);
}
KAVOX_WIRE_RECORD_CODE(MatchMakingServerRequest);
KAVOX_WIRE_ENUM(MatchMakingServerRequest::RequestType, "MatchMakingServerRequest.RequestType");

// Finding rooms: where discovers and adverts go, the subnet sweep, what an
// advert must hold to be listed, and what a host's advert gives away. Nothing
// leaves the process: the network records what would be sent.

#include <gtest/gtest.h>

#include <set>

#include "net/parameter_list.hpp"
#include "session_fixture.hpp"

using engine::net::Endpoint;
using engine::net::InterfaceAddress;

namespace {

// The text follows the kind byte directly, with no length in between, so it runs to the end of the
// datagram. The password test below takes a sent advert apart by the same layout.
std::vector<std::uint8_t> Advert(const std::string& text) {
    std::vector<std::uint8_t> m{LanLayer::MsgAdvertise};
    m.insert(m.end(), text.begin(), text.end());
    return m;
}
std::string B64(const std::string& s) {
    return Base64Encode(std::vector<std::uint8_t>(s.begin(), s.end()));
}
std::string NamedRoomText(const std::string& name) {
    RoomInfo r;
    r.GameName = name;
    return r.EncodeGameInfo();
}
// Keeps the order of sending and any repeats, so front() is the earliest match. The empty check
// comes first because bytes[0] may not be read from an empty datagram.
std::vector<Endpoint> SentTo(const RecordingNetwork& net, std::uint8_t firstByte) {
    std::vector<Endpoint> out;
    for (auto& s : net.sent)
        if (!s.bytes.empty() && s.bytes[0] == firstByte) out.push_back(s.to);
    return out;
}
const Endpoint kHostAt{Ip("192.168.1.7"), 25060};

// A browse that has run its course: the peer listens, and every advert it hears
// now is published at once.
void BrowseOnce(RecordedLan& l) {
    l.lan->FindLobby();
    while (l.lan->Browsing()) l.Step();
}

}  // namespace

TEST(LanDiscovery, DiscoversGoToEveryBroadcastAddressAndTheSweepReachesEveryHostInOneBrowse) {
    RecordedLan l;
    // The loopback interface must add no target: its own broadcast address is missing from the
    // expected list, and the sweep count is that of the other subnet alone.
    l.net->interfaces = {InterfaceAddress{Ip("192.168.1.20"), Ip("255.255.255.0"), true, false},
                         InterfaceAddress{Ip("127.0.0.1"), Ip("255.0.0.0"), true, true}};
    l.lan->FindLobby();
    EXPECT_EQ(
        l.lan->BroadcastTargets(25060),
        (std::vector<Endpoint>{{Ip("255.255.255.255"), 25060}, {Ip("192.168.1.255"), 25060}}));
    ASSERT_EQ(l.lan->ScanTargets().size(), 254u);
    EXPECT_EQ(l.lan->ScanTargets()[0], (Endpoint{Ip("192.168.1.1"), 25060}));
    EXPECT_EQ(l.lan->ScanTargets()[1], (Endpoint{Ip("192.168.1.2"), 25060}));

    // One browse of 4 s probes every host of the subnet, not just the first half.
    std::set<Endpoint> probed;
    // Clearing before each step drops what FindLobby itself sent, so the probes counted here come
    // from the steps of the browse. The set makes a host probed twice count once.
    while (l.lan->Browsing()) {
        l.net->sent.clear();
        l.Step();
        // Both broadcast targets end in 255, so the last byte is enough to tell them from probes.
        for (const Endpoint& e : SentTo(*l.net, LanLayer::MsgDiscover))
            if (e.address.bytes[3] != 255) probed.insert(e);
    }
    EXPECT_EQ(probed.size(), 254u);
}

// Two of the addresses share a subnet, which is swept once, and the link-local and loopback ones
// add nothing: 2 subnets x 254 hosts = 508. The order takes one host number across both subnets
// before the next, so index 507 = 2 x 253 + 1 is host 254 of the second.
TEST(LanDiscovery, SweepsEverySubnetHostNumberFirst) {
    auto targets = LanLayer::SweepTargets(
        {Ip("10.0.0.5"), Ip("10.0.1.7"), Ip("10.0.0.9"), Ip("169.254.3.3"), Ip("127.0.0.1")},
        25060);
    ASSERT_EQ(targets.size(), 508u);
    EXPECT_EQ(targets[0].address, Ip("10.0.0.1"));
    EXPECT_EQ(targets[1].address, Ip("10.0.1.1"));
    EXPECT_EQ(targets[2].address, Ip("10.0.0.2"));
    EXPECT_EQ(targets[507].address, Ip("10.0.1.254"));
}

TEST(LanDiscovery, TheDiscoveryTargetsSettingReplacesBroadcastsAndSweeps) {
    LanSettings s;
    s.gamePort = 40100;
    s.clientPort = 40101;
    s.discoveryTargets = std::vector<engine::net::IPv4>{Ip("127.0.0.1")};
    RecordedLan l(s);
    // An ordinary interface that would otherwise bring in a broadcast address and a sweep, so the
    // setting is seen to replace them.
    l.net->interfaces = {InterfaceAddress{Ip("192.168.1.20"), Ip("255.255.255.0"), true, false}};
    l.lan->FindLobby();
    l.Step(30);
    for (const auto& sent : l.net->sent) EXPECT_EQ(sent.to, (Endpoint{Ip("127.0.0.1"), 40100}));
    // The loop above passes on an empty list, so this shows that something was sent.
    EXPECT_FALSE(l.net->sent.empty());
    EXPECT_EQ(l.lan->AdvertTargets(),
              (std::vector<Endpoint>{{Ip("127.0.0.1"), 40100}, {Ip("127.0.0.1"), 40101}}));
}

TEST(LanDiscovery, OnlyWellFormedAdvertsOfValidRoomsAreListed) {
    RecordedLan l;
    BrowseOnce(l);
    engine::ConsoleCapture log(l.engine.console());
    struct Case {
        std::string text;
        bool listed;
        const char* warning;  // null: ignored without a word
    } cases[] = {
        {"0123456789ab|25060", false, nullptr},
        {"0123456789ab|25060|not base64!", false, "bad advert payload"},
        {"0123456789ab|25060|" + B64(NamedRoomText("")), false, "invalid room"},
        {"not-an-id|25060|" + B64(NamedRoomText("X")), false, nullptr},
        {"aaaaaaaaaaaa|25060|" + B64(""), true, nullptr},
        {"bbbbbbbbbbbb|25060|" + B64(NamedRoomText("GAME 5")), true, nullptr},
    };
    // The layer is kept from case to case, so listed rooms add up to the two counted at the end.
    // The log is cleared each time, so a warning belongs to its own case.
    for (const Case& c : cases) {
        log.Clear();
        l.net->Deliver(kHostAt, Advert(c.text));
        l.Step();
        const std::string id = c.text.substr(0, 12);
        EXPECT_EQ(l.lan->BrowsedRooms().count(id) == 1, c.listed) << c.text;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << c.text;
        }
        if (!c.warning) {
            EXPECT_TRUE(log.Texts(engine::LogChannel::Warning).empty()) << c.text;
        }
    }
    // Outside a browse every advert republishes the whole list at once.
    EXPECT_EQ(SessionLayer::LobbyList().size(), 2u);
    EXPECT_EQ(l.lan->BrowsedRooms().at("aaaaaaaaaaaa")->gameMode, "Game Mode");
}

// The port in use shows only in the connection JoinLobby opens; the address is the one the advert
// came from. 70000 is past 65535 and must fall back to the game port, not be cut to 16 bits, which
// would give 4464.
TEST(LanDiscovery, AnAdvertsPortIsTakenWhenItIsAPortElseTheGamePort) {
    for (auto [port, want] : std::vector<std::pair<std::string, std::uint16_t>>{
             {"26000", 26000}, {"0", 25060}, {"-5", 25060}, {"x", 25060}, {"70000", 25060}}) {
        RecordedLan l;
        BrowseOnce(l);
        l.net->Deliver(kHostAt, Advert("cccccccccccc|" + port + "|" + B64(NamedRoomText("R"))));
        l.Step();
        ASSERT_EQ(SessionLayer::LobbyList().size(), 1u);
        l.lan->JoinLobby(SessionLayer::LobbyList().front(), -1);
        ASSERT_FALSE(l.net->connects.empty()) << port;
        EXPECT_EQ(l.net->connects.back(), (Endpoint{kHostAt.address, want})) << port;
    }
}

TEST(LanDiscovery, RoomsNotHeardForTwelveSecondsLeaveTheBrowseButNotAPublishedList) {
    RecordedLan l;
    BrowseOnce(l);
    l.net->Deliver(kHostAt, Advert("dddddddddddd|25060|" + B64(NamedRoomText("R"))));
    l.Step();
    ASSERT_EQ(l.lan->BrowsedRooms().size(), 1u);
    // At 60 steps a second this is 660 steps, short of the 720 that make twelve seconds; the next
    // 120 bring it to 780. No advert arrives meanwhile, so nothing republishes the list and it
    // keeps the room.
    l.Step(60 * 11);
    EXPECT_EQ(l.lan->BrowsedRooms().size(), 1u);
    l.Step(60 * 2);
    EXPECT_TRUE(l.lan->BrowsedRooms().empty());
    EXPECT_EQ(SessionLayer::LobbyList().size(), 1u);
}

TEST(LanDiscovery, AHostAdvertisesItsRoomWithTheMemberCountAndWithoutItsPassword) {
    RecordedLan l;
    Connect::SetPassword("hunter2");
    // The name holds a '|', the character that also separates an advert's fields, so it must
    // survive the encoding whole.
    Connect::SetGameName("Mara's <<|>> game");
    l.lan->CreateMatch();
    l.Step(2);
    auto adverts = SentTo(*l.net, LanLayer::MsgAdvertise);
    ASSERT_FALSE(adverts.empty());
    // The reference points into the list of sent datagrams, so the text is copied out before that
    // list is cleared further down.
    const auto& bytes = std::find_if(l.net->sent.begin(), l.net->sent.end(), [](auto& s) {
                            return s.bytes[0] == LanLayer::MsgAdvertise;
                        })->bytes;
    const std::string text(bytes.begin() + 1, bytes.end());
    // Base64 has no '|', so the last one in the text is the separator before the payload, whatever
    // the room is called.
    const std::string b64 = text.substr(text.rfind('|') + 1);
    const auto decoded = Base64Decode(b64);
    const std::string room(decoded.begin(), decoded.end());
    EXPECT_EQ(room.find("hunter2"), std::string::npos);
    auto pieces = RoomInfo::TokenizeEncodedData(room);
    // A name that broke the encoding would change this count. The private flag tells browsers that
    // a password is needed without giving it, and the last piece, 1, counts the host alone.
    ASSERT_EQ(pieces.size(), 21u);
    EXPECT_EQ(pieces[3], RoomInfo::kPrivateFlag);
    EXPECT_EQ(pieces[20], "1");
    CFRoom seen;
    seen.ApplyRoom("x", room, nullptr);
    EXPECT_EQ(seen.GameName, "Mara's <<|>> game");
    EXPECT_TRUE(seen.PrivateGame());
    // A discover gets an advert back at its sender.
    l.net->sent.clear();
    // The sender's port differs from the game port, so the reply is seen to go to where the
    // discover came from.
    l.net->Deliver({Ip("192.168.1.9"), 25061}, {LanLayer::MsgDiscover});
    l.Step();
    EXPECT_EQ(SentTo(*l.net, LanLayer::MsgAdvertise).front(), (Endpoint{Ip("192.168.1.9"), 25061}));
}

// The room information's text form: field order, optional fields, parse
// failures, and the two safe-form changes (escaped text, a private flag in
// place of the password).

#include <gtest/gtest.h>

#include "session/lan/cf_room.hpp"
#include "session/rooms/room_info.hpp"

namespace {
// The separator goes before each piece but the first, so an empty piece still holds its place: "",
// "a", "" becomes <<|>>a<<|>>.
std::string Join(const std::vector<std::string>& pieces) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? "<<|>>" : "") + pieces[i];
    return out;
}
// The 21 fields in encoding order. Tests below overwrite them by index (1 the game name, 2 the
// version, 14 the liberated areas, 15 the relay flag, 17 hard mode), so moving a field here
// changes what those tests alter.
std::vector<std::string> FreshFields() {
    return {"",        "",      "0",     "",  "",  "",  "Game Mode", "Campaign Name Goes Here!",
            "not set", "0",     "False", "0", "0", "0", "0",         "False",
            "4",       "False", "False", "",  "4"};
}
}  // namespace

// The fresh text has all its fields, so only the empty game name can make the decoded record
// invalid.
TEST(RoomInfo, AFreshRecordEncodesToTheDefaultFieldsAndIsInvalidWithoutAGameName) {
    RoomInfo fresh;
    EXPECT_EQ(fresh.EncodeGameInfo(), Join(FreshFields()));
    RoomInfo back;
    back.DecodeGameInfo(fresh.EncodeGameInfo());
    EXPECT_TRUE(back.invalidInfo);
}

TEST(RoomInfo, RoundTripsEveryField) {
    RoomInfo r;
    r.HostName = "Mara";
    r.GameName = "GAME 17";
    r.Version = 42;
    r.VersAppendage = "1000";
    r.gameMode = "DeathMatch";
    r.campaignName = "wm_green_hills";
    r.CurrentSceneName = "Level";
    r.capacity = 3;
    r.typeCount = 61;
    r.returnToWorldMap = true;
    r.levelNumber = 7;
    r.totalLevels = 12;
    r.worldMapProgress = 45.0f;
    r.liberatedAreas = 9;
    r.hardMode = true;
    r.hardcoreMode = true;
    r._playerCount = 2;
    const std::string text = r.EncodeGameInfo();
    EXPECT_NE(text.find("<<|>>45<<|>>"), std::string::npos) << "a whole-number progress";
    RoomInfo back;
    auto pieces = back.DecodeGameInfo(text);
    EXPECT_EQ(pieces.size(), 21u);
    EXPECT_FALSE(back.invalidInfo);
    // Encoding again compares the fields in one step: the values set above differ from the
    // defaults, so one lost in decoding would come back as its default and change the text.
    EXPECT_EQ(back.EncodeGameInfo(), text);
    EXPECT_EQ(back.worldMapProgress, 45.0f);
    // Capacity 3 less 2 players.
    EXPECT_EQ(back.OpenSlots(), 1);
}

TEST(RoomInfo, ShortOrBrokenTextsDecodeAsFarAsTheyGo) {
    std::vector<std::string> f = FreshFields();
    // An empty name alone makes a record invalid, so it is filled in here to leave the missing or
    // broken field as the only cause.
    f[1] = "GAME 3";
    // 11 pieces: nothing read; a new record is invalid, a named one stays valid.
    std::vector<std::string> eleven(f.begin(), f.begin() + 11);
    RoomInfo fresh;
    fresh.DecodeGameInfo(Join(eleven));
    EXPECT_TRUE(fresh.invalidInfo);
    RoomInfo named;
    named.GameName = "OLD";
    named.DecodeGameInfo(Join(eleven));
    EXPECT_FALSE(named.invalidInfo);
    EXPECT_EQ(named.GameName, "OLD");

    // 16 pieces: complete; the optional fields keep their defaults.
    std::vector<std::string> sixteen(f.begin(), f.begin() + 16);
    // Index 15 is the last field a complete text needs. Lower case and a trailing space must still
    // read as true.
    sixteen[16 - 1] = "true ";
    RoomInfo r16;
    r16.DecodeGameInfo(Join(sixteen));
    EXPECT_FALSE(r16.invalidInfo);
    EXPECT_TRUE(r16.forceRelayServer);
    EXPECT_EQ(r16.capacity, 4);
    EXPECT_EQ(r16._playerCount, 4);

    // 18 pieces: hard mode is read, then the missing hardcore field fails.
    std::vector<std::string> eighteen(f.begin(), f.begin() + 18);
    // The default is False, so only a field that was really read can turn hard mode on.
    eighteen[17] = "True";
    RoomInfo r18;
    r18.DecodeGameInfo(Join(eighteen));
    EXPECT_TRUE(r18.hardMode);
    EXPECT_TRUE(r18.invalidInfo);

    // A letter in the liberated areas gives 0; in the version it stops the read.
    std::vector<std::string> bad = f;
    bad[14] = "x";
    RoomInfo tolerant;
    tolerant.DecodeGameInfo(Join(bad));
    EXPECT_FALSE(tolerant.invalidInfo);
    EXPECT_EQ(tolerant.liberatedAreas, 0);
    // Starts again from the good fields, so the broken liberated areas do not carry over into the
    // version case.
    bad = f;
    bad[2] = "v";
    // The mode comes after the version, so a decoder that read on past the bad version would show
    // Race.
    bad[6] = "Race";
    RoomInfo strict;
    strict.DecodeGameInfo(Join(bad));
    EXPECT_TRUE(strict.invalidInfo);
    // The name stands before the version and is kept: a failed read does not undo the fields
    // already taken.
    EXPECT_EQ(strict.GameName, "GAME 3");
    EXPECT_EQ(strict.gameMode, "Game Mode") << "fields after the version stay unread";
}

TEST(RoomInfo, NamesCannotShiftTheFieldsAfterThem) {
    RoomInfo r;
    // The host name holds the separator itself, which unescaped would split the text into 22
    // pieces. It also holds %3C, which must come back as typed and not as the < it means in
    // percent encoding.
    r.HostName = "a<<|>>b|%3C";
    r.GameName = "100% <fun>";
    r.gameMode = "Campaign";
    const std::string text = r.EncodeGameInfo();
    EXPECT_EQ(RoomInfo::TokenizeEncodedData(text).size(), 21u);
    RoomInfo back;
    back.DecodeGameInfo(text);
    EXPECT_EQ(back.HostName, r.HostName);
    EXPECT_EQ(back.GameName, r.GameName);
    EXPECT_EQ(back.gameMode, "Campaign");
    EXPECT_FALSE(back.invalidInfo);
}

TEST(RoomInfo, ThePasswordNeverLeavesTheHostOnlyThatTheRoomIsPrivate) {
    RoomInfo host;
    host.GameName = "G";
    host.Password = "hunter2";
    const std::string text = host.EncodeGameInfo();
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    RoomInfo seen;
    seen.DecodeGameInfo(text);
    EXPECT_TRUE(seen.PrivateGame());
    EXPECT_NE(seen.Password, "hunter2");
    // The same host without a password must decode as open, which shows that the flag follows the
    // password.
    host.Password.clear();
    RoomInfo open;
    open.DecodeGameInfo(host.EncodeGameInfo());
    EXPECT_FALSE(open.PrivateGame());
}

TEST(RoomInfo, SpaceAndParses) {
    RoomInfo r;
    r.capacity = 4;
    r._playerCount = 4;
    EXPECT_EQ(r.OpenSlots(), 0);
    EXPECT_FALSE(r.HasSpace());
    r._playerCount = 5;
    // One player too many gives -1: the count is not held at zero.
    EXPECT_EQ(r.OpenSlots(), -1);
    EXPECT_EQ(RoomInfo::ParseInt(" -12 "), -12);
    EXPECT_EQ(RoomInfo::ParseInt("+3"), 3);
    // A trailing letter refuses the whole text; the leading 3 is not taken.
    EXPECT_FALSE(RoomInfo::ParseInt("3x"));
    EXPECT_FALSE(RoomInfo::ParseInt(""));
    EXPECT_EQ(RoomInfo::ParseBool(" tRuE"), true);
    EXPECT_FALSE(RoomInfo::ParseBool("yes"));
}

TEST(CFRoom, ApplyRoomMergesOnlyWhatItIsGiven) {
    CFRoom room;
    // Empty game info is not decoded as a broken record: the room stays valid and keeps its
    // default mode.
    room.ApplyRoom("", "", nullptr);
    EXPECT_TRUE(room.roomId.empty());
    EXPECT_FALSE(room.invalidInfo);
    EXPECT_EQ(room.gameMode, "Game Mode");
    std::vector<std::string> none;
    room.members = {"a"};
    // A pointer to an empty list counts as given, so it replaces the one member set above and the
    // count falls to 0.
    room.ApplyRoom("id", "", &none);
    EXPECT_EQ(room.roomId, "id");
    EXPECT_EQ(room.GetRoomMemberCount(), 0);
    // An empty game name marks the room invalid even though the flag was cleared.
    room.invalidInfo = true;
    RoomInfo nameless;
    room.ApplyRoom("id", nameless.EncodeGameInfo(), nullptr);
    EXPECT_TRUE(room.invalidInfo);
    room.members = {"abc"};
    EXPECT_TRUE(room.HasMember("abc"));
    // Member ids are compared with their case.
    EXPECT_FALSE(room.HasMember("ABC"));
}

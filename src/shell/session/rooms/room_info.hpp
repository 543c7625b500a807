#pragma once
// One hosted room as every layer carries it: who hosts, what is played, how far
// the campaign is, how many players it holds and whether it is private. It
// travels as one line of text, 21 fields joined by "<<|>>".
//
// Two things differ from a plain join of the fields, so that the line is safe to
// broadcast: text fields are escaped ('%', '<', '>' and '|' as %25, %3C, %3E and
// %7C), so no name can carry the delimiter and shift the fields after it; and the
// password field carries only a private flag, never the password, which stays
// with the host and is checked there when a peer joins.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoomInfo {
  public:
    static constexpr const char* kDelimiter = "<<|>>";
    static constexpr std::size_t kFieldCount = 21;
    // What the password field carries for a private room.
    static constexpr const char* kPrivateFlag = "private";

    RoomInfo() = default;
    virtual ~RoomInfo() = default;
    RoomInfo(const RoomInfo&) = default;
    RoomInfo& operator=(const RoomInfo&) = default;

    std::string HostName;
    std::string GameName;
    std::int32_t Version = 0;
    std::string VersAppendage = "not set";
    // The host's own room holds the password; a room read from its text form holds
    // the private flag (or nothing).
    std::string Password;
    std::string Country;
    std::string City;
    std::string gameMode = "Game Mode";
    std::string campaignName = "Campaign Name Goes Here!";
    std::string CurrentSceneName;
    std::int32_t capacity = 4;
    std::int32_t typeCount = 0;
    bool returnToWorldMap = false;
    std::int32_t levelNumber = 0;
    std::int32_t totalLevels = 0;
    float worldMapProgress = 0.0f;
    std::int32_t liberatedAreas = 0;
    bool invalidInfo = false;
    bool forceRelayServer = false;
    bool hardMode = false;
    bool hardcoreMode = false;
    std::int32_t _playerCount = 4;

    virtual std::int32_t Capacity() const { return capacity; }
    virtual std::int32_t PlayerCount() const { return _playerCount; }
    virtual std::int32_t OpenSlots() const { return Capacity() - PlayerCount(); }
    bool HasSpace() const { return PlayerCount() < Capacity(); }
    virtual bool PrivateGame() const { return !Password.empty(); }
    virtual const char* DELIMITER() const { return kDelimiter; }

    // Fills the record from the host's running game; with machineSpecificsOnly
    // only the host's name, country and city.
    void RefreshInfo(bool refreshMachineSpecificsOnly);
    std::string EncodeGameInfo() const;
    // Reads a text form into this record (a failure marks it invalid; the fields
    // read before it keep their new values) and returns its pieces.
    std::vector<std::string> DecodeGameInfo(const std::string& encodedDetails);
    static std::vector<std::string> TokenizeEncodedData(std::string_view encodedDetails);
    // The room's build version is this peer's.
    bool HasSameVersion() const;
    // Whether the room's network version (its VersAppendage) is older or newer
    // than this peer's: -1, 0 or 1; -1 also when it is not a number.
    int CompareNetworkVersion() const;
    virtual void PushUpdatedInfo(bool refresh, bool refreshMachineSpecificsOnly);
    virtual void PullUpdatedInfo() {}
    // The players marked playing.
    virtual std::int32_t GetRoomMemberCount() const;
    virtual std::string ToString() const;

    static std::string EscapeText(std::string_view text);
    static std::string UnescapeText(std::string_view text);
    // The parses the text form uses: white space around, an optional sign.
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
};

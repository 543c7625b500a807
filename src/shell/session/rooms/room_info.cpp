/*
 * Fills a room record from the running game, turns it into one line of text and reads such a line
 * back. On the host, PushUpdatedInfo leads to RefreshInfo, and EncodeGameInfo writes the result; a
 * reader calls DecodeGameInfo, which splits the line with TokenizeEncodedData and parses it piece
 * by piece. The two directions agree only through each field's position, so a change to one needs
 * the same change in the other. Decoding reports malformed fields through invalidInfo instead of
 * letting a parse failure escape as an exception.
 */
#include "session/rooms/room_info.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "flow/game_flow.hpp"
#include "map/campaign.hpp"
#include "map/level_selection.hpp"
#include "net/connect.hpp"
#include "net/type_serializer.hpp"
#include "players/hero_controller.hpp"
#include "session/session_layer.hpp"
#include "session/session_versions.hpp"
#include "worldmap/world_map_stats.hpp"

namespace {

// The casts matter because std::isspace is undefined for negative values, which bytes above 127
// become where char is signed. The result is a view into the caller's text, so it must not outlive
// it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Thrown by the Require helpers, and by DecodeGameInfo itself when a line stops too early;
// DecodeGameInfo catches it and sets invalidInfo, so it never leaves this code.
struct DecodeFailure {};

std::int32_t RequireInt(std::string_view s) {
    auto v = RoomInfo::ParseInt(s);
    if (!v) throw DecodeFailure{};
    return *v;
}
bool RequireBool(std::string_view s) {
    auto v = RoomInfo::ParseBool(s);
    if (!v) throw DecodeFailure{};
    return *v;
}

}  // namespace

// The percent sign needs escaping too, or a name that really contains "%3C" would come back as
// "<". Written as "%253C", it reads back as "%3C".
std::string RoomInfo::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '<':
                out += "%3C";
                break;
            case '>':
                out += "%3E";
                break;
            case '|':
                out += "%7C";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string RoomInfo::UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present: for "%25" at i = 0 the test is 2 < 3 and holds, while a
        // cut-off "%2" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            std::string_view code = text.substr(i + 1, 2);
            char c = 0;
            if (code == "25")
                c = '%';
            else if (code == "3C")
                c = '<';
            else if (code == "3E")
                c = '>';
            else if (code == "7C")
                c = '|';
            // Skipping the two digits keeps decoded text from being decoded again, so "%253C"
            // gives "%3C" and not "<". An unknown code, lower-case "%3c" included, leaves c at 0
            // and stays literal.
            if (c) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::optional<std::int32_t> RoomInfo::ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text and fit 32 bits: "12x" and "2147483648" both give
    // nullopt.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<bool> RoomInfo::ParseBool(std::string_view text) {
    text = Trim(text);
    auto is = [&](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   // Only the text is lowered, so the words compared with must be lower case. This
                   // is how the "True" written by EncodeGameInfo is recognised.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

std::vector<std::string> RoomInfo::TokenizeEncodedData(std::string_view encodedDetails) {
    std::vector<std::string> pieces;
    const std::string_view delim = kDelimiter;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = encodedDetails.find(delim, start);
        // Empty pieces are kept, because dropping one would shift the fields after it:
        // "a<<|>><<|>>b" gives "a", "" and "b". An empty line still gives one empty piece.
        if (at == std::string_view::npos) {
            pieces.emplace_back(encodedDetails.substr(start));
            return pieces;
        }
        pieces.emplace_back(encodedDetails.substr(start, at - start));
        start = at + delim.size();
    }
}

std::string RoomInfo::EncodeGameInfo() const {
    auto b = [](bool v) { return std::string(v ? "True" : "False"); };
    auto t = [](const std::string& s) { return EscapeText(s); };
    // The order here is the text format, since DecodeGameInfo picks fields by index; a new field
    // belongs at the end, with kFieldCount raised to match. The world map progress loses its
    // fraction, so 47.9 travels as 47.
    const std::string fields[kFieldCount] = {
        t(HostName),
        t(GameName),
        std::to_string(Version),
        PrivateGame() ? kPrivateFlag : "",
        t(Country),
        t(City),
        t(gameMode),
        t(campaignName),
        t(VersAppendage),
        std::to_string(levelNumber),
        b(returnToWorldMap),
        std::to_string(typeCount),
        std::to_string(static_cast<std::int32_t>(worldMapProgress)),
        std::to_string(totalLevels),
        std::to_string(liberatedAreas),
        b(forceRelayServer),
        std::to_string(capacity),
        b(hardMode),
        b(hardcoreMode),
        t(CurrentSceneName),
        std::to_string(_playerCount),
    };
    std::string out;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i > 0) out += DELIMITER();
        out += fields[i];
    }
    return out;
}

std::vector<std::string> RoomInfo::DecodeGameInfo(const std::string& encodedDetails) {
    std::vector<std::string> p = TokenizeEncodedData(encodedDetails);
    const std::size_t n = p.size();
    // Below 12 pieces nothing is read. From 12 on, the line is accepted with 16, 17, or 19 and
    // more pieces: 12 to 15 lack a required field, and 18 has hardMode without the hardcoreMode
    // that must follow it. Optional fields that are absent keep the value the record had, such as
    // a capacity of 4 in a new one, and pieces past the 21st are ignored.
    if (n >= 12) {
        try {
            auto text = [&](std::size_t i) { return UnescapeText(p.at(i)); };
            HostName = text(0);
            GameName = text(1);
            Version = RequireInt(p[2]);
            // Whatever text arrives here is reduced to the flag, so the record only tells that the
            // room is private.
            Password = p[3].empty() ? std::string() : std::string(kPrivateFlag);
            Country = text(4);
            City = text(5);
            gameMode = text(6);
            campaignName = text(7);
            VersAppendage = text(8);
            levelNumber = RequireInt(p[9]);
            returnToWorldMap = RequireBool(p[10]);
            typeCount = RequireInt(p[11]);
            if (n < 13) throw DecodeFailure{};
            worldMapProgress = static_cast<float>(RequireInt(p[12]));
            if (n < 14) throw DecodeFailure{};
            totalLevels = RequireInt(p[13]);
            if (n < 15) throw DecodeFailure{};
            // Unlike its neighbours this field may be unreadable without spoiling the record; it
            // then counts as 0.
            liberatedAreas = ParseInt(p[14]).value_or(0);
            if (n < 16) throw DecodeFailure{};
            forceRelayServer = RequireBool(p[15]);
            if (n >= 17) capacity = RequireInt(p[16]);
            if (n >= 18) {
                hardMode = RequireBool(p[17]);
                if (n < 19) throw DecodeFailure{};
                hardcoreMode = RequireBool(p[18]);
            }
            if (n >= 20) CurrentSceneName = text(19);
            if (n >= 21) _playerCount = RequireInt(p[20]);
        } catch (const DecodeFailure&) {
            invalidInfo = true;
        } catch (const std::exception&) {
            invalidInfo = true;
        }
    }
    // A room without a game name is invalid even if every number parsed. This also catches lines
    // too short to be read into a new record.
    if (GameName.empty()) invalidInfo = true;
    return p;
}

bool RoomInfo::HasSameVersion() const {
    return Version == session::CurrentVersions().version;
}

int RoomInfo::CompareNetworkVersion() const {
    auto v = ParseInt(VersAppendage);
    const int mine = session::CurrentVersions().networkVersion;
    // With a network version of 7 here, "6" and the default "not set" give -1, "7" gives 0 and "8"
    // gives 1.
    if (!v || *v < mine) return -1;
    return *v > mine ? 1 : 0;
}

void RoomInfo::RefreshInfo(bool refreshMachineSpecificsOnly) {
    // Under a layer that is not a SessionLayer, the host name stays as it was.
    if (auto* layer = dynamic_cast<SessionLayer*>(Connect::Layer())) HostName = layer->HostName();
    Country.clear();
    City.clear();
    if (refreshMachineSpecificsOnly) return;
    const GameState& gs = GameState::Current();
    GameName = Connect::GameName();
    const session::Versions v = session::CurrentVersions();
    Version = v.version;
    VersAppendage = std::to_string(v.networkVersion);
    gameMode = GameFlow::GameModeName(gs.gameMode);
    campaignName = gs.campaignName;
    typeCount = static_cast<std::int32_t>(TypeSerializer::Instance().GetTypeList().size());
    returnToWorldMap = gs.returnToWorldMap;
    levelNumber = LevelSelectionController::Current().CurrentLevelNum;
    // Without a world map save, the progress and the liberated areas keep their earlier values;
    // they are not reset to 0.
    if (gs.currentWorldmapSave && gs.currentWorldmapSave->currentWorldMapProgress) {
        const WorldMapProgress& wm = *gs.currentWorldmapSave->currentWorldMapProgress;
        worldMapProgress = static_cast<float>(WorldMapStats::CalculateProgressPercent(wm));
        liberatedAreas = WorldMapStats::GetCountOfLiberatedTerritories(wm);
    }
    capacity = Connect::PlayerLimit();
    hardMode = GameState::HardMode();
    hardcoreMode = GameState::HardCoreMode();
    CurrentSceneName = gs.sceneToLoad;
    const auto& campaign = LevelSelectionController::Current().currentCampaign;
    totalLevels = campaign ? campaign->Length() : 0;
    _playerCount = GetRoomMemberCount();
}

void RoomInfo::PushUpdatedInfo(bool refresh, bool refreshMachineSpecificsOnly) {
    ConnectionLayer* layer = Connect::Layer();
    // Only the host may refresh: on a joined peer the record describes the host's game, and
    // RefreshInfo would overwrite it with this peer's own.
    if (layer && layer->IsHost() && refresh) RefreshInfo(refreshMachineSpecificsOnly);
}

std::int32_t RoomInfo::GetRoomMemberCount() const {
    return HeroController::GetPlayersPlayingCount();
}

std::string RoomInfo::ToString() const {
    auto up = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    auto b = [](bool v) { return std::string(v ? "True" : "False"); };
    std::string s;
    s += up("[players]") + std::to_string(PlayerCount());
    // Only whether a password is set is written, never its text, because the host's own record
    // holds the real one.
    s += up("[Password]") + b(!Password.empty()) + " ";
    s += up("[HostName]") + HostName + " ";
    s += up("[GameName]") + GameName + " ";
    s += up("[Version]") + "(" + std::to_string(Version) + ") ";
    s += up("[VersAppendage]") + "(" + VersAppendage + ") ";
    s += up("[Country]") + Country + " ";
    s += up("[City]") + City + " ";
    s += up("[gameMode]") + gameMode + " ";
    s += up("[campaignName]") + campaignName + " ";
    s += up("[invalidInfo]") + b(invalidInfo) + " ";
    s += up("[typeCount]") + std::to_string(typeCount) + " ";
    s += up("[hardMode]") + b(hardMode) + " ";
    s += up("[hardcoreMode]") + b(hardcoreMode) + " ";
    s += up("[CurrentSceneName]") + CurrentSceneName + " ";
    return s;
}

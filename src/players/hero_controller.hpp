#pragma once
// The four player slots of a session: which are taken, by which peer and which of
// its controllers, and the players' names. The join screen fills them through
// the host's decisions; a late joiner gets them with the host's join sync.
// Players and their heroes themselves come with the players' own code; these
// tables are what the session needs of it. Each engine (peer) has its own.

#include <array>
#include <string>
#include <vector>

#include "engine/reflect/type_info.hpp"
#include "net/ids.hpp"

class VantorStream;

class HeroController {
    KAVOX_TYPE(HeroController, void)

  public:
    static constexpr int kSlots = 4;

    struct Slots {
        std::array<bool, kSlots> playersPlaying{};
        std::array<int, kSlots> playerControllerIDs{-1, -1, -1, -1};
        std::array<PID, kSlots> PIDS{PID::NoID(), PID::NoID(), PID::NoID(), PID::NoID()};
        std::array<std::string, kSlots> names;
    };
    static Slots& Tables();

    static void SerializeForJoin(VantorStream& stream);
    // Reads the three tables back; a record of the wrong kind or length leaves
    // them as they were (and raises).
    static void DeserializeForJoin(VantorStream& stream);
    // The slot's player leaves, on this peer (the join screen's leave request and
    // a peer that leaves the session free slots on every peer).
    static void Dropout(int playerNum);
    static std::string GetDefaultPlayerName(int n) { return "P" + std::to_string(n); }
    static int GetLocalPlayerCount();
    static std::vector<int> GetPlayerNums(const PID& playerID);
    static int GetPlayersPlayingCount();
    static bool IsPlayerPlaying(int n);
    static void ResetPlayersPlaying();
    // Marks a slot taken or free and refreshes the hosted room's information.
    static void SetIsPlaying(int n, bool playing);
    static void SetPlayerName(int n, std::string name);
    static std::string GetPlayerName(int n);
    static bool ValidSlot(int n) { return n >= 0 && n < kSlots; }
};

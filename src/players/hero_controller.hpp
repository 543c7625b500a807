#pragma once
// The four player slots of a session: which are taken, by which peer and which of
// its controllers, and the players' names. The join screen fills them through
// the host's decisions; a late joiner gets them with the host's join sync.
// It also takes a hero that boards the way out. Lives, respawns and the
// players' heroes themselves come with the players' own code. Each engine (peer)
// has its own tables.

#include <array>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/reflect/type_info.hpp"
#include "net/ids.hpp"

class Helicopter;
class TestMarvadiAnim;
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

    // A hero grabbed the helicopter's ladder on its owner's peer (every peer runs
    // it, the owner too): the helicopter leaves, the hero hangs on its ladder at
    // `localPosition` facing `direction`, can no longer be hurt or move, and the
    // level is finished (at once where the hero's owner already knew; after the
    // watchdog's 6 s at the latest elsewhere).
    static void AttachHeroToHelicopter(engine::Vector3 localPosition, float direction,
                                       TestMarvadiAnim* hero, Helicopter* heli,
                                       bool startExplosions);
    static constexpr float kExitWatchdogSeconds = 6.0f;
};

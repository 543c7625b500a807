#pragma once
// The four player slots as this peer knows them, with the rest of the players'
// state that outlives a level: the join screen, the versus selection and every
// level read and write the same tables. One set per engine, so peers in one
// process keep their own.

#include <array>
#include <string>
#include <vector>

#include "engine/math/seeded_stream.hpp"
#include "engine/math/vector.hpp"
#include "engine/object/ref.hpp"
#include "heroes/hero_type.hpp"
#include "net/ids.hpp"

class Player;

struct PlayerSlots {
    static constexpr int kSlots = 4;

    PlayerSlots();

    std::array<engine::Ref<Player>, kSlots> players;
    std::array<PID, kSlots> PIDS;  // the peer that owns the slot
    std::array<int, kSlots> playerControllerIDs{-1, -1, -1, -1};
    std::array<bool, kSlots> playersPlaying{};
    std::array<std::string, kSlots> names;
    std::array<bool, kSlots> UseBotBrain{};
    std::array<int, kSlots> BotBrainLeader{-1, -1, -1, -1};

    // This peer has made the slot's Player, which takes the slot on its first frame.
    std::array<bool, kSlots> playerBeingMade{};

    bool AllPlayersHaveJoined = false;
    std::vector<int> playersToDrop;
    bool isCountdownFinished = false;
    float cameraHoldAfterLastHeroDeathTime = 0.0f;

    // The next-hero choice.
    std::vector<HeroType> heroAlreadyChosenTypes;
    HeroType nextHeroType = HeroType::None;
    HeroType alwaysChooseHero = HeroType::None;
    // The host's draws of heroes: its own stream, never the one the peers share.
    engine::SeededStream heroChoiceStream{20260};

    // Where the players come back to.
    engine::Vector2 checkPointStart{128.0f, 196.0f};
    int currentCheckPointID = -1;

    static bool IsSlot(int p) { return p >= 0 && p < kSlots; }
};

// This engine's slots.
PlayerSlots& Slots();

#pragma once
// What the game-mode controller keeps from level to level, one per engine: the
// mode's counters, the round wins, the votes and the level's result. Shared by
// the controller's files only.

#include <array>
#include <cstdint>
#include <memory>
#include <set>

#include "heroes/hero_type.hpp"
#include "rules/game_mode.hpp"
#include "rules/game_mode_controller.hpp"

class Campaign;

// The start wait of a level: the first seconds of the level's own time (its
// timer), in which no versus round can end.
inline constexpr float kLevelStartWait = 2.0f;

struct ModeState {
    GameMode mode = GameMode::Campaign;
    LevelResult result = LevelResult::Unknown;
    bool levelFinished = false;
    bool switchSilently = false;
    int failCount = 0;
    std::array<int, 4> roundWins{};
    // Each slot's hero in the versus modes, picked by the host for the match.
    std::array<HeroType, 4> deathmatchHero{HeroType::None, HeroType::None, HeroType::None,
                                           HeroType::None};
    std::array<bool, 4> votedToSkip{};
    std::array<bool, 4> stillNeedToReady{};
    // The peers (their ids) that asked the host to restart this level.
    std::set<std::uint8_t> restartRequests;
    std::array<bool, 4> isPlayerDoingVekdown{};
    int explosionRunFailCount = 0;
    float explosionRunTotalAttempts = 0.0f;
    float explosionRunFailTotalFails = 0.0f;
    int explosionRunWinsInARow = 0;
    GameMode gameModeBeforeVekdown = GameMode::NotSet;
    std::shared_ptr<Campaign> campaignBeforeVekdown;
    int levelNumBeforeVekdown = 0;
    int lastPlayerToWin = -1;
};

ModeState& Modes();

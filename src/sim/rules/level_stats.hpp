#pragma once
// What happened in a level: the counters the statistics controller keeps and
// the results screens show, and the byte form in which the host sends its
// counters, its time and its count of failed attempts to the other peers when
// the level ends (the death list, the cages and the Vektality stay each peer's
// own).

#include <cstdint>
#include <span>
#include <vector>

#include "units/unit_world.hpp"

struct LevelStats {
    std::int32_t destruction = 0;
    std::int32_t mooksKilled = 0;
    std::int32_t rescues = 0;
    std::int32_t mooksHeardSound = 0;
    std::int32_t mooksHalfAlerted = 0;
    std::int32_t mooksFullyAlerted = 0;
    std::int32_t mooksKnifed = 0;
    std::int32_t mooksKilledUnawares = 0;
    std::int32_t totalCages = 0;
    std::int32_t mooksAtStart = 0;
    std::vector<DeathObject> deathList;
    float elapsedTime = 0.0f;
    float totalVektality = 0.0f;
    float totalVektalityPenalty = 0.0f;

    // The most deaths a record keeps (and a peer may send).
    static constexpr std::size_t kMaxDeaths = 4096;

    // The counts and times are summed and the deaths appended; the cages and the
    // enemies at the start stay.
    void Add(const LevelStats& other);
    int HeroDeaths() const;
    bool operator==(const LevelStats&) const = default;

    // Ten records of the wire (eight counts, the time, then `levelAttempts`).
    std::vector<std::uint8_t> CountersBytes(std::int32_t levelAttempts) const;
    // Reads those records into this record and `levelAttempts`; reading stops
    // at the end of the bytes or at a record of the wrong kind, and what was
    // not read keeps its value.
    void ReadCounters(std::span<const std::uint8_t> bytes, std::int32_t& levelAttempts);
};

/*
 * Sums level records, counts the heroes among the dead, and turns the counters into wire records
 * and back. CountersBytes and ReadCounters must go through the same fields in the same order: a
 * value is matched by position and type alone, so two counts swapped on one side would pass
 * unnoticed.
 */
#include "rules/level_stats.hpp"

#include <algorithm>

#include "net/vantor_stream.hpp"
#include "net/wire_error.hpp"
#include "net/wire_registration.hpp"

KAVOX_WIRE_ENUM(DeathType, "DeathType");

void LevelStats::Add(const LevelStats& o) {
    destruction += o.destruction;
    mooksKilled += o.mooksKilled;
    rescues += o.rescues;
    mooksHeardSound += o.mooksHeardSound;
    mooksHalfAlerted += o.mooksHalfAlerted;
    mooksFullyAlerted += o.mooksFullyAlerted;
    mooksKnifed += o.mooksKnifed;
    mooksKilledUnawares += o.mooksKilledUnawares;
    elapsedTime += o.elapsedTime;
    totalVektality += o.totalVektality;
    totalVektalityPenalty += o.totalVektalityPenalty;
    for (const DeathObject& d : o.deathList) {
        // The cap cuts only the list: with 4090 deaths held and 10 to add, the first 6 go in,
        // while the counters above take the full sums.
        if (deathList.size() >= kMaxDeaths) break;
        deathList.push_back(d);
    }
}

int LevelStats::HeroDeaths() const {
    return static_cast<int>(std::count_if(deathList.begin(), deathList.end(),
                                          [](const auto& d) { return d.IsHero(); }));
}

std::vector<std::uint8_t> LevelStats::CountersBytes(std::int32_t levelAttempts) const {
    VantorStream stream;
    for (std::int32_t v : {destruction, mooksKilled, rescues, mooksHeardSound, mooksHalfAlerted,
                           mooksFullyAlerted, mooksKnifed, mooksKilledUnawares})
        stream.Serialize(v);
    stream.Serialize(elapsedTime);
    stream.Serialize(levelAttempts);
    return stream.ByteArray();
}

void LevelStats::ReadCounters(std::span<const std::uint8_t> bytes, std::int32_t& levelAttempts) {
    VantorStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // The next record when it is of type T, else none (and the reading stops).
    auto next = [&stream]<class T>(T& into) {
        if (stream.Finished()) return false;
        try {
            const WireValue v = stream.DeserializeNext();
            const T* value = std::any_cast<T>(&v);
            if (value == nullptr) return false;
            into = *value;
            return true;
        } catch (const WireError&) {
            // Malformed bytes end the reading as a short buffer does; fields read before them keep
            // their new values, so the record may be partly updated.
            return false;
        }
    };
    for (std::int32_t* v :
         {&destruction, &mooksKilled, &rescues, &mooksHeardSound, &mooksHalfAlerted,
          &mooksFullyAlerted, &mooksKnifed, &mooksKilledUnawares})
        if (!next(*v)) return;
    // Were a ninth count sent, this would meet an integer instead of a float and stop before
    // levelAttempts took the wrong record.
    if (!next(elapsedTime)) return;
    next(levelAttempts);
}

/*
 * Adds up, packs and unpacks the statistics of a level. Serialize and Deserialize share one fixed
 * layout of ten integers, three floats, a death count and that many entries, so a field added to
 * one must be added to the other at the same place. The death list is held to kMaxDeaths when
 * adding, writing and reading.
 */
#include "flow/level_stats.hpp"

#include <algorithm>

#include "net/byte_io.hpp"
#include "net/wire_error.hpp"

// totalCages and mooksAtStart are not summed and keep this object's values. When the death list is
// full, further deaths are dropped, while the counters still take the other's full numbers.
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
        if (deathList.size() >= kMaxDeaths) break;
        deathList.push_back(d);
    }
}

int LevelStats::HeroDeaths() const {
    return static_cast<int>(std::count_if(deathList.begin(), deathList.end(),
                                          [](const auto& d) { return d.IsHero(); }));
}

std::vector<std::uint8_t> LevelStats::Serialize() const {
    WireWriter w;
    for (std::int32_t v :
         {destruction, mooksKilled, rescues, mooksHeardSound, mooksHalfAlerted, mooksFullyAlerted,
          mooksKnifed, mooksKilledUnawares, totalCages, mooksAtStart})
        w.I32(v);
    w.F32(elapsedTime);
    w.F32(totalVektality);
    w.F32(totalVektalityPenalty);
    // Capped the same way as the loop below, so the count matches the entries that follow it.
    w.U32(static_cast<std::uint32_t>(std::min(deathList.size(), kMaxDeaths)));
    for (std::size_t i = 0; i < deathList.size() && i < kMaxDeaths; ++i) {
        const DeathObject& d = deathList[i];
        w.U64(d.unitKey);
        w.I32(static_cast<std::int32_t>(d.deathType));
        w.I32(d.mookType);
        w.I32(static_cast<std::int32_t>(d.heroType));
        w.F32(d.xI);
        w.F32(d.yI);
        w.I32(d.killer);
    }
    return w.bytes();
}

std::optional<LevelStats> LevelStats::Deserialize(std::span<const std::uint8_t> bytes) {
    try {
        WireReader r(bytes);
        LevelStats s;
        for (std::int32_t* v : {&s.destruction, &s.mooksKilled, &s.rescues, &s.mooksHeardSound,
                                &s.mooksHalfAlerted, &s.mooksFullyAlerted, &s.mooksKnifed,
                                &s.mooksKilledUnawares, &s.totalCages, &s.mooksAtStart})
            *v = r.I32();
        s.elapsedTime = r.F32();
        s.totalVektality = r.F32();
        s.totalVektalityPenalty = r.F32();
        const std::uint32_t n = r.U32();
        // Eight bytes of key plus six fields of four.
        constexpr std::size_t kEntryBytes = 32;
        // Tested before the resize, so a bad count allocates nothing. The rest must fit exactly:
        // two deaths need 64 bytes, and a shorter or longer remainder is refused.
        if (n > kMaxDeaths || r.remaining() != n * kEntryBytes) return std::nullopt;
        s.deathList.resize(n);
        for (DeathObject& d : s.deathList) {
            d.unitKey = r.U64();
            const std::int32_t type = r.I32();
            // Checked before the cast, so deathType holds a value from 0 to SuicideDeathmatch; one
            // bad entry refuses the whole record.
            if (type < 0 || type > static_cast<std::int32_t>(DeathType::SuicideDeathmatch))
                return std::nullopt;
            d.deathType = static_cast<DeathType>(type);
            d.mookType = r.I32();
            d.heroType = static_cast<HeroType>(r.I32());
            d.xI = r.F32();
            d.yI = r.F32();
            d.killer = r.I32();
        }
        return s;
    } catch (const WireError&) {
        return std::nullopt;
    }
}

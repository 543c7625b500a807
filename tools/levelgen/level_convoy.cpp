// The convoy: the enemy's trucks along one long road. Past the start, a troop
// truck drives in from the right and lets its soldiers out of its back where
// the road ends for it; further on an artillery truck rolls up and shells the
// heroes from afar, a second troop truck waits behind a low bank of earth,
// a dump truck drills its way toward the heroes and tips out its soldiers,
// and by the general a tank guards the exit. Past the second bank an ammo
// crate comes down under its parachute as the heroes arrive.

#include <cstdint>

#include "level_drawing.hpp"
#include "map/level_kinds.hpp"
#include "triggers/actions/spawn_action_infos.hpp"

namespace levelgen {

LevelDrawing Convoy() {
    const int w = 130, h = 12;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 2, '#');
    at(2, 3) = 'X';
    at(3, 3) = 'X';
    // The first truck's road ends at a bank of earth, where it unloads.
    fill(14, 15, 3, 3, '#');
    at(40, 3) = 'M';
    // The second truck's bank.
    fill(60, 61, 3, 3, '#');
    at(96, 3) = 'M';
    at(104, 3) = 'P';
    at(126, 3) = 'E';
    LevelDrawing level{"17_convoy.bytes", "The convoy", LevelTheme::Jungle, rows};
    level.extras = {{30, 3, DoodadType::Vehicle, 2},
                    {50, 3, DoodadType::Vehicle, 5},
                    {76, 3, DoodadType::Vehicle, 2},
                    {92, 3, DoodadType::Vehicle, 11},
                    {114, 3, DoodadType::Vehicle, 8}};
    level.triggers = [](MapData& record) {
        // Reaching the cells past the second bank drops the crate from high
        // over the road ahead, where it lands in front of the heroes.
        auto drop = Trigger("airdrop", TriggerType::Area, 63, 3, 65, 11);
        auto crate = std::make_shared<SpawnBlockActionInfo>();
        crate->groundType = static_cast<std::int32_t>(GroundType::AmmoCrate);
        crate->disturbed = true;
        crate->targetPoint = GridPoint::New(67, 10);
        drop->actions->push_back(crate);
        record.TriggerList().push_back(drop);
    };
    return level;
}

}  // namespace levelgen

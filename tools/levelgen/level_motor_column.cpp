// The motor column: one long jungle road down which every machine the enemy
// has stands in line, one at a time, each far enough from the last that it
// wakes only when the heroes come to it (but for the chaingun tank, which
// stands halfway between the cannon tank and the rocket tank). From the start:
// a troop truck, the cannon tank, the chaingun tank, the rocket tank, the
// soldier launcher, the artillery truck, the dump truck with its digger, the
// drill carrier buried under the road, two motorbikes (a passenger and a bomb)
// racing at the heroes from behind a bank they crash into, a gun behind
// sandbags, a gun hidden under leaves, a troop helicopter over the road, an
// airship and, last, the walking mech. Past the hidden gun the heroes call in
// a second troop truck, which drives in from beyond the view's right edge.
// Propane tanks stand by the road between them, ready to be shot off. The
// enemy general waits at the far end.

#include "level_drawing.hpp"
#include "triggers/actions/spawn_action_infos.hpp"

namespace levelgen {

LevelDrawing TheMotorColumn() {
    const int w = 330, h = 20;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    // The road, five blocks of earth deep (the drill carrier waits under it).
    fill(0, w - 1, 0, 4, '#');
    at(2, 5) = 'X';
    at(3, 5) = 'X';
    // The bank the motorbikes crash into when no hero stops them first.
    fill(180, 180, 5, 5, '#');
    // The sandbags before the open gun.
    fill(210, 211, 5, 5, 'q');
    // Checkpoints along the way.
    at(104, 5) = 'P';
    at(200, 5) = 'P';
    at(272, 5) = 'P';
    at(w - 6, 5) = 'E';
    LevelDrawing level{"33_the_motor_column.bytes", "The motor column", LevelTheme::Jungle, rows};
    // The column, by vehicle variation: 2 the troop truck, 8 the cannon tank, 0
    // the rocket tank, 1 the soldier launcher, 5 the artillery truck, 11 the dump
    // truck, 4 the drill carrier, 9 and 10 the bikes, 13 the gun, 14 the gun under
    // leaves, 3 the troop helicopter, 7 the airship; miniboss 4 the walking mech;
    // 20 the chaingun tank, listed last so that the others keep their ids, and
    // with them the draws of their own streams.
    level.extras = {{24, 5, DoodadType::Vehicle, 2},   {48, 5, DoodadType::Vehicle, 8},
                    {72, 5, DoodadType::Vehicle, 0},   {96, 5, DoodadType::Vehicle, 1},
                    {120, 5, DoodadType::Vehicle, 5},  {144, 5, DoodadType::Vehicle, 11},
                    {166, 5, DoodadType::Vehicle, 4},  {190, 5, DoodadType::Vehicle, 9},
                    {196, 5, DoodadType::Vehicle, 10}, {218, 5, DoodadType::Vehicle, 13},
                    {240, 5, DoodadType::Vehicle, 14}, {262, 12, DoodadType::Vehicle, 3},
                    {286, 14, DoodadType::Vehicle, 7}, {308, 5, DoodadType::Miniboss, 4},
                    {60, 5, DoodadType::Vehicle, 20}};
    level.triggers = [](MapData& record) {
        // Propane tanks by the road, one before each stretch of the column.
        auto& fg = *record.foregroundBlocks;
        for (int c : {36, 84, 132, 228, 298}) fg(c, 5) = TerrainType::PropaneBarrel;
        // The heroes walking on past the hidden gun call in a troop truck.
        auto call = Trigger("motor column truck", TriggerType::Area, 252, 5, 254, 8);
        auto truck = std::make_shared<SpawnMooksActionInfo>();
        truck->targetPoint = GridPoint::New(270, 5);
        truck->spawnTruck = true;
        truck->mooksSuicideCount = 0;  // the troop truck
        call->actions->push_back(truck);
        record.TriggerList().push_back(call);
    };
    return level;
}

}  // namespace levelgen

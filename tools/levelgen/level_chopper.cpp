// The chopper: a jungle clearing walled at both ends, with propane tanks
// standing ready along the ground and two stone shelters. As the heroes set
// out the helicopter boss comes in at the right end and hovers there while
// its chaingun unfolds; once the gun is out it shoots down from where it
// hangs (in hard mode its grenade launcher joins in). Then it flies from one
// end of the clearing to the other, holding at each end to fire its chaingun,
// and on one hold a minute opening its bomb bay over the heroes.
// No gun can bring it down: the heroes must set the tanks off as it passes
// over them, and five tanks burst against its hull bring it down. It burns in
// the air for five seconds, and its fall wins the level.

#include "level_drawing.hpp"
#include "triggers/actions/creature_action_infos.hpp"

namespace levelgen {

namespace {

using Kind = KopterCommandType;

std::shared_ptr<MammothKopterCommandActionInfo> Command(Kind kind, float timeOffset) {
    auto a = std::make_shared<MammothKopterCommandActionInfo>();
    a->commandType = kind;
    a->timeOffset = timeOffset;
    return a;
}

// A move to one cell at the boss's flying height.
std::shared_ptr<MammothKopterCommandActionInfo> MoveTo(int c, int r, float timeOffset) {
    auto a = Command(Kind::Move, timeOffset);
    a->point = GridPoint::New(c, r);
    return a;
}

void ChopperTriggers(MapData& record) {
    // Propane tanks stand upright (two cells high) along the ground.
    for (int c : {12, 18, 24, 30, 36, 42, 48, 54}) {
        (*record.foregroundBlocks)(c, 4) = TerrainType::PropaneBarrel;
    }
    auto arrival = Trigger("the boss arrives", TriggerType::Area, 2, 4, 8, 9);
    auto teleport = Command(Kind::Teleport, 0.0f);
    teleport->point = GridPoint::New(58, 15);
    arrival->actions->push_back(teleport);
    auto speed = Command(Kind::SetMoveSpeed, 0.0f);
    speed->moveSpeed = 70.0f;
    arrival->actions->push_back(speed);
    // Each minute it flies four legs over the clearing with its gun folded
    // away (the gun's recoil would drive it back), and at the end of each leg
    // holds and fires; on the third hold it also bombs the heroes below.
    struct Leg {
        int c, r;
        float start;
    };
    const Leg legs[4] = {{40, 14, 0.0f}, {14, 14, 14.0f}, {40, 13, 30.0f}, {54, 14, 45.0f}};
    for (int k = 0; k < 5; ++k) {
        const float base = 60.0f * static_cast<float>(k);
        for (const Leg& leg : legs) {
            // The first leg is the opening: it stays where it came in, its gun
            // unfolding, and then shoots down from there.
            if (k == 0 && leg.start == 0.0f) {
                arrival->actions->push_back(Command(Kind::ActivateGuns, 0.5f));
                continue;
            }
            if (k > 0 || leg.start > 0.0f)
                arrival->actions->push_back(Command(Kind::DeactivateGuns, base + leg.start));
            arrival->actions->push_back(MoveTo(leg.c, leg.r, base + leg.start));
            arrival->actions->push_back(Command(Kind::ActivateGuns, base + leg.start + 7.0f));
        }
        arrival->actions->push_back(Command(Kind::ActivateBombs, base + 38.0f));
        arrival->actions->push_back(Command(Kind::DeactivateBombs, base + 44.0f));
    }
    record.TriggerList().push_back(arrival);
}

}  // namespace

LevelDrawing TheChopper() {
    const int w = 64, h = 20;
    std::vector<std::string> rows(h, std::string(w, '.'));
    auto at = [&](int c, int r) -> char& {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    auto fill = [&](int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    };
    fill(0, w - 1, 0, 3, '#');
    // Walls at both ends keep the fight in the clearing; the sky's top row
    // stays open, as in every level.
    fill(0, 0, 4, h - 2, '#');
    fill(w - 1, w - 1, 4, h - 2, '#');
    // Two stone shelters against the bombs.
    fill(20, 22, 7, 7, 'S');
    fill(20, 20, 4, 6, 'S');
    fill(44, 46, 7, 7, 'S');
    fill(46, 46, 4, 6, 'S');
    at(3, 4) = 'X';
    at(4, 4) = 'X';
    LevelDrawing level{"29_the_chopper.bytes", "The chopper", LevelTheme::Jungle, rows};
    // Miniboss 1: the helicopter boss, waiting out of sight above the right end.
    level.extras = {{58, 15, DoodadType::Miniboss, 1}};
    level.triggers = ChopperTriggers;
    return level;
}

}  // namespace levelgen

// The campaign's first five levels, in the jungle, each teaching one thing:
// running and jumping, shooting soldiers, shooting through earth, freeing
// prisoners from their cages, and the way home by the general's flag and the
// helicopter. They are long (several screens), with few soldiers, and each
// soldier stands where a hero only meets him in sight: on a step two blocks up
// (a soldier sees no more than a block and a bit above or below him), or behind
// earth or a parapet, which his sight does not pass. A banner tells what comes
// next as a hero walks up to it. The first four end at a flag at the far right:
// a hero there wins the level; the fifth ends at the helicopter.

#include "level_teach.hpp"

#include <string>
#include <vector>

namespace levelgen {

namespace {

// A level drawn on a grid of empty cells, with earth along its bottom three
// rows.
struct Sketch {
    int w, h;
    std::vector<std::string> rows;

    Sketch(int width, int height)
        : w(width), h(height), rows(static_cast<std::size_t>(height), std::string(width, '.')) {
        Fill(0, w - 1, 0, 2, '#');
    }
    // The cell at column c, row r counted from the bottom.
    char& At(int c, int r) {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    }
    void Fill(int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) At(c, r) = ch;
    }
    // A pit two blocks deep: the bottom row stays, so whoever falls in climbs
    // out again.
    void Pit(int c0, int c1) { Fill(c0, c1, 1, 2, '.'); }
    // A step of earth two blocks high with a soldier on it, `in` columns from
    // its left edge, and a one-block parapet at its right edge that hides him
    // from the ground beyond.
    void SoldierStep(int c0, int c1, int in) {
        Fill(c0, c1, 3, 4, '#');
        At(c1, 5) = '#';
        At(c0 + in, 5) = 'f';
    }
};

// Grass in tufts on the open ground, away from the things the drawing put
// there; now and then a palm where there is room above.
void AddGrass(LevelDrawing& level) {
    const int h = static_cast<int>(level.rows.size());
    const int w = static_cast<int>(level.rows.front().size());
    auto at = [&](int c, int r) -> char {
        if (c < 0 || r < 0 || c >= w || r >= h) return '#';
        return level.rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    };
    for (int c = 7; c < w - 8; ++c) {
        for (int r = h - 2; r >= 0; --r) {
            if (at(c, r) != '#' || at(c, r + 1) != '.') continue;
            if (at(c - 1, r + 1) != '.' || at(c + 1, r + 1) != '.') break;
            const bool room =
                at(c, r + 2) == '.' && at(c, r + 3) == '.' && at(c, r + 4) == '.' && r + 5 < h;
            if (c % 19 == 11 && room)
                level.extras.push_back({c, r + 1, DoodadType::Tree, 0});  // a palm
            else if (c % 4 == 1)
                level.extras.push_back({c, r + 1, DoodadType::TreeBushes, 0});
            break;
        }
    }
}

// A banner over the middle of the screen as a hero comes into the columns
// c0..c1, `after` seconds later.
void Hint(MapData& record, const char* name, int c0, int c1, const char* text, float after = 0.0f) {
    auto hint = Trigger(name, TriggerType::Area, c0, 3, c1, record.Height() - 1);
    auto show = Event(LevelEventActionType::TextDisplaySubtitle, after);
    show->triggerName = text;
    hint->actions->push_back(show);
    record.TriggerList().push_back(hint);
}

// The level is won by a hero who reaches the columns c0..c1 at its far right,
// where its flag stands.
void WonAtTheFlag(MapData& record, int c0, int c1) {
    auto flag = Trigger("the flag", TriggerType::Area, c0, 3, c1, record.Height() - 1);
    auto done = Event(LevelEventActionType::TextDisplaySubtitle, 0.0f);
    done->triggerName = "WELL DONE";
    flag->actions->push_back(done);
    flag->actions->push_back(Event(LevelEventActionType::LevelEndSuccess, 1.0f));
    record.TriggerList().push_back(flag);
}

}  // namespace

// Steps, pits, a ladder up a tower, stairs over a pit, a rope bridge, a wall to
// climb from a crate, and hops at the end; no enemy at all.
LevelDrawing TeachRunAndJump() {
    Sketch s(200, 12);
    s.At(3, 3) = 'X';
    s.At(5, 3) = 'X';
    s.Fill(12, 13, 3, 3, '#');  // a step
    s.Fill(18, 21, 3, 4, '#');  // a higher one
    s.Pit(26, 27);
    s.Pit(33, 35);
    // The tower and its ladder.
    s.Fill(41, 48, 3, 7, '#');
    s.Fill(40, 40, 3, 7, 'H');
    // Stairs up, a pit under the gap, stairs down.
    s.Fill(54, 55, 3, 3, '#');
    s.Fill(56, 57, 3, 4, '#');
    s.Fill(58, 59, 3, 5, '#');
    s.Pit(60, 62);
    s.Fill(63, 66, 3, 5, '#');
    s.Fill(67, 68, 3, 4, '#');
    s.Fill(69, 70, 3, 3, '#');
    // The rope bridge over a wide pit.
    s.Fill(76, 83, 1, 1, '.');
    s.Fill(76, 83, 2, 2, '=');
    // A crate to jump on, and the wall behind it.
    s.At(89, 3) = 'W';
    s.Fill(90, 92, 3, 5, '#');
    s.Pit(98, 100);
    s.Pit(106, 108);
    for (int c : {114, 118, 122}) s.At(c, 3) = '#';
    // A higher tower, a second bridge and stairs over one more pit.
    s.Fill(131, 138, 3, 8, '#');
    s.Fill(130, 130, 3, 8, 'H');
    s.Fill(146, 155, 1, 1, '.');
    s.Fill(146, 155, 2, 2, '=');
    s.Fill(162, 163, 3, 3, '#');
    s.Fill(164, 165, 3, 4, '#');
    s.Pit(166, 168);
    s.Fill(169, 170, 3, 4, '#');
    s.Fill(171, 172, 3, 3, '#');
    s.At(194, 3) = 'P';
    LevelDrawing level{"41_run_and_jump.bytes", "Run and jump", LevelTheme::Jungle, s.rows};
    AddGrass(level);
    level.triggers = [](MapData& record) {
        Hint(record, "run", 2, 6, "RUN TO THE RIGHT AND JUMP OVER WHAT STANDS IN YOUR WAY", 2.5f);
        Hint(record, "pits", 23, 24, "JUMP THE PITS: FALLEN IN, JUMP OUT AGAIN");
        Hint(record, "ladder", 36, 38, "CLIMB THE LADDER");
        Hint(record, "bridge", 72, 74, "CROSS THE ROPE BRIDGE");
        Hint(record, "wall", 85, 87, "JUMP ON THE CRATE, THEN ONTO THE WALL");
        Hint(record, "goal", 182, 185, "RUN TO THE FLAG");
        WonAtTheFlag(record, 192, 199);
    };
    return level;
}

// Six soldiers, each alone on his step: a hero meets him climbing up, a few
// blocks from him.
LevelDrawing TeachShooting() {
    Sketch s(170, 12);
    s.At(3, 3) = 'X';
    s.At(5, 3) = 'X';
    s.SoldierStep(16, 27, 6);
    s.SoldierStep(40, 51, 6);
    s.Pit(56, 58);
    s.SoldierStep(64, 75, 7);
    s.SoldierStep(88, 99, 6);
    s.SoldierStep(110, 119, 5);
    s.Pit(124, 126);
    s.SoldierStep(134, 145, 6);
    s.At(164, 3) = 'P';
    LevelDrawing level{"42_shooting.bytes", "Shoot first", LevelTheme::Jungle, s.rows};
    AddGrass(level);
    level.triggers = [](MapData& record) {
        Hint(record, "shoot", 2, 6, "SHOOT THE SOLDIERS BEFORE THEY SHOOT YOU", 2.5f);
        Hint(record, "step", 11, 13, "A SOLDIER WAITS UP THERE: JUMP UP AND FIRE");
        Hint(record, "pit", 53, 54, "A SHOT CARRIES FAR: FIRE AS SOON AS YOU SEE ONE");
        WonAtTheFlag(record, 162, 169);
    };
    return level;
}

// A hill the way runs through in a tunnel, stopped twice with earth and a
// soldier behind each stop; beyond it a barrel by a wall, a stack of crates and
// a second hill, stopped once.
LevelDrawing TeachBlowingUp() {
    Sketch s(160, 14);
    s.At(3, 3) = 'X';
    s.At(5, 3) = 'X';
    // The hill up to the sky's edge, its tunnel three blocks high and walled
    // behind with earth.
    s.Fill(14, 45, 3, 13, '#');
    s.Fill(14, 45, 3, 5, 'b');
    s.Fill(22, 23, 3, 5, '#');  // the first stop
    s.At(28, 3) = 'f';
    s.Fill(34, 35, 3, 5, '#');  // the second stop
    s.At(40, 3) = 'f';
    // A barrel by a wall of earth three blocks high.
    s.At(59, 3) = 'B';
    s.Fill(60, 61, 3, 5, '#');
    // Crates stacked three high.
    s.Fill(75, 76, 3, 5, 'W');
    // The second hill.
    s.Fill(92, 124, 3, 13, '#');
    s.Fill(92, 124, 3, 5, 'b');
    s.Fill(104, 104, 3, 5, '#');
    s.At(108, 3) = 'f';
    s.At(154, 3) = 'P';
    LevelDrawing level{"43_blowing_up.bytes", "Through the hill", LevelTheme::Jungle, s.rows};
    AddGrass(level);
    level.triggers = [](MapData& record) {
        // Every barrel stays one of oil: none takes off as a propane tank.
        record.propaneTankSpawnProbability = 0.0f;
        Hint(record, "dig", 2, 6, "THE GROUND BREAKS: SHOOT THE EARTH TO MAKE A WAY", 2.5f);
        Hint(record, "stop", 17, 19, "EARTH IN THE WAY: SHOOT THROUGH IT");
        Hint(record, "barrel", 48, 50, "A BARREL BLOWS UP WHEN SHOT: SHOOT IT FROM AFAR");
        Hint(record, "crates", 66, 68, "CRATES BREAK TOO");
        Hint(record, "hill", 86, 88, "ONE MORE HILL: DIG ON");
        WonAtTheFlag(record, 152, 159);
    };
    return level;
}

// Four prisoners in cages: one on the way, one on a soldier's step, one on a
// tower's top, up its ladder, and one past a rope bridge.
LevelDrawing TeachPrisoners() {
    Sketch s(160, 12);
    s.At(3, 3) = 'X';
    s.At(5, 3) = 'X';
    s.At(16, 3) = 'C';
    s.SoldierStep(30, 41, 5);
    s.At(38, 5) = 'C';
    s.Pit(46, 48);
    s.Fill(56, 62, 3, 6, '#');
    s.Fill(55, 55, 3, 6, 'H');
    s.At(59, 7) = 'C';
    s.SoldierStep(76, 87, 6);
    s.At(98, 3) = 'C';
    s.Fill(110, 117, 1, 1, '.');
    s.Fill(110, 117, 2, 2, '=');
    s.At(128, 3) = 'C';
    s.At(154, 3) = 'P';
    LevelDrawing level{"44_prisoners.bytes", "Free them", LevelTheme::Jungle, s.rows};
    AddGrass(level);
    level.triggers = [](MapData& record) {
        Hint(record, "cage", 8, 10, "SHOOT THE CAGE OPEN TO FREE THE PRISONER", 0.0f);
        Hint(record, "life", 20, 22, "EVERY PRISONER YOU FREE BRINGS A LIFE");
        Hint(record, "tower", 50, 52, "ONE MORE WAITS UP ON THE TOWER");
        WonAtTheFlag(record, 152, 159);
    };
    return level;
}

// Flags on the way, where a hero comes back, and at the end the general by the
// last flag: with him dead the flag goes up, the helicopter comes down and a
// hero on its ladder wins the level.
LevelDrawing TeachTheWayHome() {
    Sketch s(170, 12);
    s.At(3, 3) = 'X';
    s.At(5, 3) = 'X';
    s.At(20, 3) = 'P';
    s.SoldierStep(32, 43, 6);
    s.At(54, 3) = 'P';
    s.Pit(60, 62);
    s.SoldierStep(70, 81, 6);
    s.At(90, 3) = 'P';
    s.At(104, 3) = 'C';
    s.Fill(112, 119, 3, 6, '#');
    s.Fill(111, 111, 3, 6, 'H');
    s.At(130, 3) = 'P';
    // The general's end: his flag and, past it, the general himself.
    s.At(158, 3) = 'P';
    s.At(161, 3) = 'E';
    LevelDrawing level{"45_the_way_home.bytes", "The way home", LevelTheme::Jungle, s.rows};
    AddGrass(level);
    level.triggers = [](MapData& record) {
        Hint(record, "flags", 14, 16, "RAISE THE FLAGS: A FALLEN HERO COMES BACK AT THE LAST ONE",
             0.0f);
        Hint(record, "general", 146, 148,
             "KILL THE GENERAL, RAISE HIS FLAG AND CLIMB THE HELICOPTER'S LADDER");
    };
    return level;
}

}  // namespace levelgen

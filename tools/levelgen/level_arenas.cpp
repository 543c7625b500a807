// The versus grounds, played from the VERSUS menu and not in the campaign: two
// deathmatch arenas walled in on both sides, and a race course the camera
// scrolls to the right, with the general's helicopter at its far end.

#include "level_drawing.hpp"

namespace levelgen {

namespace {

struct Canvas {
    int w, h;
    std::vector<std::string> rows;
    Canvas(int width, int height)
        : w(width), h(height), rows(static_cast<std::size_t>(height), std::string(width, '.')) {}
    // Column `c`, row `r` counted from the bottom.
    char& at(int c, int r) {
        return rows[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)];
    }
    void fill(int c0, int c1, int r0, int r1, char ch) {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) at(c, r) = ch;
    }
};

// Stone walls on both sides up to `top`, so nobody leaves the arena sideways.
void Walls(Canvas& k, int top) {
    k.fill(0, 1, 0, top, 'S');
    k.fill(k.w - 2, k.w - 1, 0, top, 'S');
}

void Arena(MapData& record) {
    record.useStandardDeathmatchCollapse = true;
    record.collapseInterval = 6.0f;
}

}  // namespace

LevelDrawing ArenaPit() {
    Canvas k(44, 18);
    k.fill(0, k.w - 1, 0, 3, '#');
    Walls(k, 14);
    // A ledge on each wall, reached by ladders, and a stone block in the
    // middle to fight around.
    k.fill(2, 12, 8, 8, '#');
    k.fill(31, 41, 8, 8, '#');
    k.fill(20, 23, 4, 7, 'S');
    for (int r = 4; r <= 8; ++r) {
        k.at(13, r) = 'H';
        k.at(30, r) = 'H';
    }
    k.at(4, 4) = 'X';
    k.at(16, 4) = 'X';
    k.at(27, 4) = 'X';
    k.at(k.w - 5, 4) = 'X';
    k.at(21, 8) = 'B';
    k.at(7, 9) = 'W';
    k.at(36, 9) = 'W';
    LevelDrawing level{"30_arena_pit.bytes", "The pit arena", LevelTheme::Jungle, k.rows};
    level.triggers = Arena;
    return level;
}

LevelDrawing ArenaTowers() {
    Canvas k(48, 20);
    k.fill(0, k.w - 1, 0, 2, '#');
    Walls(k, 16);
    // Two stone towers joined high up by a rope bridge; crates and sandbags
    // for cover on the ground between them.
    k.fill(8, 13, 3, 10, 'S');
    k.fill(34, 39, 3, 10, 'S');
    k.fill(14, 33, 10, 10, '=');
    for (int r = 3; r <= 10; ++r) {
        k.at(7, r) = 'H';
        k.at(40, r) = 'H';
    }
    k.at(4, 3) = 'X';
    k.at(k.w - 5, 3) = 'X';
    k.at(10, 11) = 'X';
    k.at(37, 11) = 'X';
    k.at(20, 3) = 'q';
    k.at(27, 3) = 'q';
    k.at(23, 3) = 'B';
    k.at(24, 3) = 'W';
    LevelDrawing level{"31_arena_towers.bytes", "The towers arena", LevelTheme::Jungle, k.rows};
    level.triggers = Arena;
    return level;
}

LevelDrawing CourseRun() {
    Canvas k(160, 14);
    k.fill(0, k.w - 1, 0, 2, '#');
    k.fill(0, 1, 0, 10, 'S');
    for (int i = 0; i < 4; ++i) k.at(3 + i, 3) = 'X';
    // Walls to jump, dips to climb out of, crates and barrels in the way.
    k.fill(20, 21, 3, 4, '#');
    k.fill(34, 38, 1, 2, '.');
    k.at(46, 3) = 'W';
    k.at(47, 3) = 'B';
    k.fill(58, 60, 3, 5, 'S');
    k.fill(72, 80, 3, 5, '#');
    for (int r = 3; r <= 6; ++r) k.at(71, r) = 'H';
    k.at(68, 3) = 'P';
    k.fill(90, 92, 1, 2, '.');
    k.fill(100, 101, 3, 6, '#');
    for (int r = 3; r <= 6; ++r) k.at(99, r) = 'H';
    k.at(112, 3) = 'W';
    k.at(113, 3) = 'W';
    k.at(114, 3) = 'B';
    k.at(124, 3) = 'P';
    k.fill(132, 134, 3, 4, '#');
    k.at(148, 3) = 'P';
    k.at(155, 3) = 'E';
    LevelDrawing level{"32_course_run.bytes", "The race course", LevelTheme::Jungle, k.rows};
    level.triggers = [](MapData& record) {
        record.cameraFollowMode = CameraFollowMode::ForcedHorizontal;
    };
    return level;
}

}  // namespace levelgen

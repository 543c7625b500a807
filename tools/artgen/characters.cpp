// Heroes, soldiers and dogs. Heroes face right with a bandana and a rifle; soldiers
// face left in olive with a helmet; dogs are low and long.
#include "art.hpp"

namespace artgen {

namespace {

// Paints people and dogs on a 16-pixel grid and names the finished frames on two sheets. Person
// turns a Pose and a set of colours into any human figure, so heroes and soldiers share the same
// idle and run poses and differ in colour, headgear and mirroring. Later paint covers earlier
// paint, so the order of steps within a figure matters. The column numbers used for drawing must
// agree with the ranges passed to Name.
constexpr Color32 kSkin = Hex(0xf0c090);
constexpr Color32 kSkinShade = Hex(0xc89060);
constexpr Color32 kBoots = Hex(0x2a2018);
constexpr Color32 kGun = Hex(0x303038);
constexpr Color32 kOutline = Hex(0x141418);

// Legs: front and back foot x offsets and lift, per pose.
struct Pose {
    int front, back;  // foot x relative to the hip
    int frontLift, backLift;
    int bob;  // body raised by this many pixels
    bool armsUp = false;
};

void Person(Cell c, Pose p, Color32 shirt, Color32 shade, Color32 pants, bool facingLeft,
            bool helmet, Color32 headColor) {
    auto X = [&](int x) { return facingLeft ? 15 - x : x; };
    auto dot = [&](int x, int y, Color32 col) { c.Dot(X(x), y, col); };
    // Goes dot by dot so that every column is mirrored: the rifle's columns 10 to 15 land on 5 to
    // 0 for a soldier.
    auto fill = [&](int x, int y, int w, int h, Color32 col) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) dot(xx, yy, col);
    };
    // Rows count downwards, so raising the body means subtracting.
    const int b = -p.bob;
    // Head.
    fill(6, 1 + b, 5, 5, kSkin);
    fill(6, 5 + b, 5, 1, kSkinShade);
    dot(9, 3 + b, kOutline);  // eye
    if (helmet) {
        fill(5, 0 + b, 7, 3, headColor);
        fill(5, 2 + b, 8, 1, shade);
    } else {
        fill(6, 1 + b, 5, 2, headColor);  // bandana
        dot(5, 2 + b, headColor);
        dot(4, 3 + b, headColor);  // its tail
    }
    // Body.
    fill(6, 6 + b, 5, 5, shirt);
    fill(6, 10 + b, 5, 1, shade);
    // Rifle and arm.
    if (p.armsUp) {
        fill(10, 4 + b, 2, 3, kSkin);
        fill(11, 3 + b, 4, 1, kGun);
    } else {
        fill(9, 8 + b, 3, 1, kSkin);
        fill(10, 7 + b, 6, 2, kGun);
        dot(15, 7 + b, Hex(0x606068));
    }
    // Legs from the hip at x 7..9, y 11.
    auto leg = [&](int footX, int lift, Color32 col) {
        int hipX = 8;
        int top = 11 + b;
        // Measured from the ground row, not the body, so a bob stretches the leg and leaves the
        // foot where it is.
        int footY = 15 - lift;
        for (int y = top; y <= footY; ++y) {
            // Slides from hip to foot in whole pixels: footX 3 over rows 11 to 15 gives x 8, 8, 9,
            // 10, 11. The max avoids dividing by zero when the foot is level with the hip.
            int x = hipX + (footX * (y - top)) / std::max(1, footY - top);
            fill(x - 1, y, 2, 1, col);
        }
        fill(hipX + footX - 1, footY, 3, 1, kBoots);
    };
    leg(p.back, p.backLift, shade.r ? pants : pants);
    leg(p.front, p.frontLift, pants);
}

const Pose kIdle{1, -1, 0, 0, 0};
// The last three poses are the first three with front and back swapped, which closes the stride
// into a loop.
const Pose kRun[6] = {{3, -3, 0, 1, 0}, {2, -2, 1, 0, 1}, {0, 0, 2, 0, 1},
                      {-3, 3, 1, 0, 0}, {-2, 2, 0, 1, 1}, {0, 0, 0, 2, 1}};
// A crouch one pixel down, two rising poses with the gun held high, then the legs reaching down
// again.
const Pose kJump[4] = {
    {2, -2, 0, 0, -1}, {1, -1, 3, 3, 1, true}, {0, 0, 4, 4, 2, true}, {2, -1, 0, 1, 0}};

}  // namespace

// The order sets the rows of the heroes sheet and of the special avatars' plain faces; the names
// become part of the frame names.
std::vector<HeroPalette> HeroPalettes() {
    return {{"red", 0xd02828, 0x801414},
            {"blue", 0x2860d8, 0x143080},
            {"green", 0x28a040, 0x145820},
            {"gold", 0xe0b020, 0x8a6a10}};
}

Sheet MakeHeroes() {
    auto palettes = HeroPalettes();
    // Eleven columns: idle at 0, run at 1 to 6, jump at 7 to 10.
    Sheet s("heroes", 11, static_cast<int>(palettes.size()));
    const Color32 pants = Hex(0x303848);
    for (int row = 0; row < static_cast<int>(palettes.size()); ++row) {
        const auto& pal = palettes[row];
        const Color32 main = Hex(pal.main), dark = Hex(pal.dark);
        Person(s.At(0, row), kIdle, main, dark, pants, false, false, main);
        for (int f = 0; f < 6; ++f)
            Person(s.At(1 + f, row), kRun[f], main, dark, pants, false, false, main);
        for (int f = 0; f < 4; ++f)
            Person(s.At(7 + f, row), kJump[f], main, dark, pants, false, false, main);
        std::string prefix = std::string("hero_") + pal.name;
        s.Name(prefix + "_idle", 0, row);
        s.Name(prefix + "_run", 1, row, 6);
        s.Name(prefix + "_jump", 7, row, 4);
    }
    return s;
}

namespace {

void Dog(Cell c, int frame) {
    const Color32 fur = Hex(0x5a3a22), dark = Hex(0x3a2414), collar = Hex(0xd02020);
    const int bob = frame % 2;
    // Body, head facing left, ears, tail.
    c.Fill(4, 7 - bob, 9, 4, fur);
    c.HLine(4, 12, 10 - bob, dark);
    c.Fill(0, 5 - bob, 5, 4, fur);
    c.Fill(0, 7 - bob, 2, 2, dark);    // snout
    c.Dot(0, 7 - bob, kOutline);       // nose
    c.Dot(2, 6 - bob, Hex(0xf0e040));  // eye
    c.Fill(3, 3 - bob, 2, 2, dark);    // ear
    // Painted after body and head because it covers column 4, where they overlap.
    c.VLine(4, 5 - bob, 9 - bob, collar);
    c.Line(13, 7 - bob, 15, 4 - bob, fur);
    // Legs: two pairs, swinging opposite.
    const int swing[4] = {-1, 0, 1, 0};
    int s = swing[frame % 4];
    for (int lx : {5, 11}) {
        // The hip end follows the bob while the feet stay on row 15. With s = -1 the pair at 5
        // puts its feet at 4 and 7.
        c.Line(lx, 11 - bob, lx + s, 15, dark);
        c.Line(lx + 1, 11 - bob, lx + 1 - s, 15, fur);
    }
}

}  // namespace

Sheet MakeEnemies() {
    Sheet s("enemies", 5, 2);
    const Color32 olive = Hex(0x5a6b2e), oliveDark = Hex(0x3b4a1e), pants = Hex(0x4a5428);
    Person(s.At(0, 0), kIdle, olive, oliveDark, pants, true, true, oliveDark);
    // f * 3 / 2 picks run poses 0, 1, 3 and 4, leaving out the two with both feet under the hip.
    for (int f = 0; f < 4; ++f)
        Person(s.At(1 + f, 0), kRun[f * 3 / 2], olive, oliveDark, pants, true, true, oliveDark);
    s.Name("soldier_idle", 0, 0);
    s.Name("soldier_run", 1, 0, 4);
    for (int f = 0; f < 4; ++f) Dog(s.At(f, 1), f);
    s.Name("dog_run", 0, 1, 4);
    return s;
}

}  // namespace artgen

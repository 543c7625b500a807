/*
 * Works out a theme's backdrop as one list of placements and makes nothing itself. Clouds come
 * first for every theme, then the switch adds that theme's rows through Lay, which walks x
 * rightwards and appends a piece per step. City and America share the code after the switch. The
 * random values are drawn while the list is built, so reordering rows or draws changes the layout
 * that a given random stream yields.
 */
#include "presentation/backdrop/parallax_layout.hpp"

namespace {

using Out = std::vector<BackdropPlacement>;

// One row: from `start`, each piece steps on, picks its template and its
// height; the row ends after the first piece at or past `end`, or at the cap.
// The draws for a piece come in this order: step, template, height.
struct Row {
    BackdropSet set;
    float start, end;
    int cap;
    std::function<float(int n)> step;  // n: pieces already in the row
    // Gives the index within the set. Lay stores it as it comes, so the recipe must keep it inside
    // the set's size.
    std::function<int()> pick;
    std::function<float()> height;
    // Ends the row after this piece instead of the cap (the cycling rows).
    std::function<bool()> done = nullptr;
};

// Appends the row to out. The first piece stands one step past start, not on it: from -1024 with a
// first step of 300 it stands at -724. A row whose start is not below its end adds nothing and
// draws nothing.
void Lay(Out& out, const Row& row) {
    float x = row.start;
    if (!(x < row.end)) return;
    for (int n = 0;; ++n) {
        // The cap counts only for rows without done; a row with done ends by its own test or by
        // reaching end.
        if (!row.done && n >= row.cap) return;
        x += row.step(n);
        const int index = row.pick();
        const float y = row.height();
        out.push_back({row.set, index, x, y});
        if (x >= row.end) return;
        if (row.done && row.done()) return;
    }
}

}  // namespace

std::vector<BackdropPlacement> LayOutBackdrop(LevelTheme theme, const BackdropSetSizes& s,
                                              const BackdropRandom& rnd) {
    Out out;
    // These helpers hold one another by reference, so the functions they return are good only
    // while this call runs. Lay uses them up at once, which keeps that true.
    auto r = [&rnd] { return rnd.value(); };
    auto R = [&rnd](int a, int b) { return rnd.range(a, b); };
    auto any = [&R](int count) { return [&R, count] { return R(0, count); }; };
    auto between = [&R](int a, int b) { return [&R, a, b] { return R(a, b); }; };
    using S = BackdropSet;
    // Dividing a start by its factor and multiplying the steps by it makes slower layers begin
    // farther left and stand closer together. With 0.5, -1024 becomes -2048 and a step of 256 to
    // 384 becomes 128 to 192. The recipes rely on factors above zero.
    const float F3 = s.farFactor, F2 = s.middleFactor, F1 = s.nearFactor;

    // Clouds, every theme: fifteen columns, each template of the set once.
    for (int c = 0; c < 15; ++c)
        for (int k = 0; k < s.clouds; ++k) {
            const float fk = static_cast<float>(k);
            // Columns are 1024 apart and the shift stays under 768, so two clouds of one template
            // keep more than 256 units between them.
            const float x = 1024.0f * c - 1000.0f + 768.0f * r();
            // Later templates float higher and vary more: template 0 lies from 105 up to 239,
            // template 1 from 225 up to 459.
            const float y =
                (80.0f + 20.0f * fk) * (fk + 1.0f) + 25.0f + (134.0f + 100.0f * fk) * r();
            out.push_back({S::Clouds, k, x, y});
        }

    auto height = [&r](float m, float add) { return [&r, m, add] { return m * r() + add; }; };
    auto spaced = [&r](float f, float m, float add) {
        // A step from f * add up to f * (add + m); the number of pieces already laid is ignored.
        return [&r, f, m, add](int) { return f * (m * r() + add); };
    };
    switch (theme) {
        case LevelTheme::Jungle:
            Lay(out, {S::Far, -1024 / F3, 10000, 800, spaced(F3, 128, 256), any(s.far),
                      height(50, -75)});
            Lay(out, {S::Near, -1024 / F1, 10000, 800, spaced(F1, 128, 256), any(s.near),
                      height(50, -50)});
            if (s.foliage > 0)
                Lay(out, {S::Foliage, -5120, 10000, 800, spaced(0.2f, 128, 384), between(0, 3),
                          height(50, -170)});
            return out;
        case LevelTheme::BurningJungle:
            Lay(out,
                {S::Far, -1024 / F3, 10000, 800, spaced(F3, 128, 256), any(s.far), height(90, 0)});
            Lay(out, {S::Middle, -1024 / F2, 10000, 800, spaced(F2, 128, 512), any(s.middle),
                      height(50, 0)});
            Lay(out, {S::Near, -1024 / F1, 10000, 800, spaced(F1, 64, 256), between(0, 3),
                      height(50, -50)});
            // A second, sparser near row takes the templates from 3 on and stands higher, at 50 to
            // 100 against -50 to 0.
            Lay(out, {S::Near, -1024 / F1, 10000, 800, spaced(F1, 512, 512), between(3, s.near),
                      height(50, 50)});
            Lay(out, {S::Foliage, -5120, 10000, 800, spaced(0.2f, 128, 384), between(3, 6),
                      height(50, -220)});
            // The gap grows over three pieces and then starts again: at least 153.6, then 273.6,
            // then 393.6 units, each with up to 25.6 more.
            Lay(out, {S::Foliage, -5120, 10000, 800,
                      [&r](int n) { return 0.2f * (600.0f * (n % 3) + 128.0f * r() + 768.0f); },
                      between(6, 8), height(50, -120)});
            return out;
        case LevelTheme::Forest:
            Lay(out,
                {S::Far, -1024 / F3, 2048, 200, spaced(F3, 256, 768), any(s.far), height(50, -75)});
            // The middle row is spaced with the near set's factor.
            Lay(out, {S::Middle, -1024 / F1, 2048, 200, spaced(F1, 128, 384), any(s.middle),
                      height(50, -120)});
            if (s.far > 0) {
                Lay(out, {S::Near, -5120, 2048, 200, spaced(0.2f, 128, 580), between(0, 3),
                          height(50, -200)});
                Lay(out, {S::Near, -1024, 2048, 200, spaced(1, 256, 128), between(3, 5),
                          height(50, -80)});
            }
            return out;
        case LevelTheme::Hell: {
            Lay(out, {S::Far, -1024 / F3, 10000, 800, spaced(F3, 256, 1024), between(0, 3),
                      height(50, -75)});
            // Picks run through far templates 4 to 10 in turn from a random place: k = 2 gives 7,
            // 8, 9, 10, then 4. Pick advances the same k that done reads, so done bounds the row
            // at 796 to 800 pieces if end is not reached first.
            int k = R(0, 5);
            Lay(out, {S::Far, -1024 / F3, 10000, 800, spaced(F3, 256, 400),
                      [&k] { return (++k % 7) + 4; }, height(50, -110), [&k] { return k >= 800; }});
            Lay(out, {S::Near, -1024 / F1, 10000, 800, spaced(F1, 128, 512),
                      [&R] {
                          // Templates 0 and 3 are swapped for 5 and 6, leaving 1, 2, 4, 5 and 6
                          // equally likely.
                          const int i = R(0, 5);
                          return i == 0 ? 5 : i == 3 ? 6 : i;
                      },
                      height(50, -50)});
            Lay(out, {S::Middle, -1024 / F2, 10000, 800, spaced(F2, 128, 512), between(0, 3),
                      height(80, -150)});
            // The same turn-taking over middle templates 3 to 9: j = 3 gives 7, 8, 9, then 3.
            int j = R(3, 7);
            Lay(out, {S::Middle, -1024 / F2, 10000, 800, spaced(F2, 1024, 1024),
                      [&j] { return (++j % 7) + 3; }, height(50, -100), [&j] { return j >= 800; }});
            if (s.foliage > 0)
                Lay(out, {S::Foliage, -5120, 10000, 800, spaced(0.2f, 128, 300),
                          [&r] { return r() > 0.5f ? 3 : 6; }, height(20, -150)});
            return out;
        }
        case LevelTheme::Desert: {
            Lay(out, {S::Far, -1024 / F3, 10000, 800, spaced(F3, 256, 768), between(0, 3),
                      height(50, 45)});
            Lay(out, {S::Near, -1024 / F1, 10000, 800, spaced(F1, 128, 512), between(0, 5),
                      height(50, -130)});
            Lay(out, {S::Middle, -1024 / F2, 10000, 800, spaced(F2, 128, 256), between(0, 3),
                      height(80, -100)});
            if (s.foliage > 0) {
                int v = R(0, 10);
                Lay(out, {S::Foliage, -5120, 10000, 800, spaced(0.2f, 128, 300),
                          [&v, &R] {
                              // Moving on by 3 to 5 within ten templates never repeats the one
                              // just used. From v = 8 a draw of 4 gives 12, so template 12; a draw
                              // of 3 then gives 15.
                              v += R(3, 6);
                              return (v % 10) + 10;
                          },
                          height(20, -150)});
            }
            return out;
        }
        case LevelTheme::City:
        case LevelTheme::America:
        // A theme without a case of its own also lands here and, not being City, gets America's
        // rows.
        default:
            break;
    }
    // The city and America: the first far piece twice, then two rows.
    const bool city = theme == LevelTheme::City;
    // Both copies share one shift and stay 768 apart: a draw of 0.5 puts them at -192 and 576.
    const float o = -384.0f * r();
    for (float x : {o, o + 768.0f})
        out.push_back({S::Far, 0, x, city ? 50.0f * r() - 256.0f : 50.0f * r() - 80.0f});
    if (city) {
        Lay(out, {S::Far, -512 / F3, 2048, 20, spaced(F3, 1024, 1024), [] { return 1; },
                  height(128, -256)});
        // Whole draws keep steps at 96, 112 or 128 and heights at -288, -272 or -256, so pieces
        // differ by multiples of 16.
        Lay(out, {S::Near, -512 / F1, 2048, 200, [&R](int) { return 16.0f * R(0, 3) + 96.0f; },
                  any(s.near), [&R] { return 16.0f * R(0, 3) - 288.0f; }});
    } else {
        // Here the cap can end the row before 2048: with a far factor of 0.5 it starts at -1024
        // with steps under 128, so twenty pieces stop short of 1536.
        Lay(out, {S::Middle, -512 / F3, 2048, 20, spaced(F3, 128, 128), between(0, 2),
                  height(100, -460)});
        Lay(out, {S::Near, -512 / F1, 2048, 200, [&R](int) { return 32.0f * R(0, 3) + 112.0f; },
                  between(0, 3), [&R] { return 16.0f * R(0, 3) - 300.0f; }});
    }
    return out;
}

// The grid blast's sounds: a crackling fizz held while a flood runs (a loop of
// noise through a band with sparks crackling over it), and the soft pop of a
// flame going out, heard at each cell and as a flood ends.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

std::shared_ptr<engine::AudioClip> GridBlastFizz() {
    auto s = Buffer(1.0f);
    Noise n(0x6b1du);
    Noise sparks(0x51a7u);
    float lp = 0.0f, hp = 0.0f, crack = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        lp += 0.45f * (n.Next() - lp);
        hp += 0.08f * (lp - hp);
        // Now and then a spark cracks and dies away quickly.
        if (sparks.Next() > 0.9993f) crack = 1.0f;
        crack *= 0.996f;
        s[i] = 0.6f * (lp - hp) + 0.5f * crack * n.Next();
    }
    return FinishLoop("grid_blast_fizz", std::move(s), 0.5f);
}

std::shared_ptr<engine::AudioClip> GridBlastPop() {
    auto s = Buffer(0.22f);
    Noise n(0x2f0cu);
    float lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        lp += 0.25f * (n.Next() - lp);
        const float thump = std::sin(kTau * (180.0f - 300.0f * t) * t);
        s[i] = Envelope(t, 0.004f, 0.05f) * (0.7f * lp + 0.5f * thump);
    }
    return Finish("grid_blast_pop", std::move(s), 0.6f);
}

}  // namespace

std::vector<Recipe> GridBlastSoundRecipes() {
    return {{"grid_blast_fizz", GridBlastFizz}, {"grid_blast_pop", GridBlastPop}};
}

}  // namespace soundgen

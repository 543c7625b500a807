// The trap village's sounds: a drop falling from a wet ceiling onto the floor,
// a short bright plink with a wet tail.
#include <cmath>

#include "synth.hpp"

namespace soundgen {

namespace {

std::shared_ptr<engine::AudioClip> CeilingDrip() {
    auto s = Buffer(0.22f);
    Noise n(0xD217u);
    float phase = 0.0f, lp = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = T(i);
        // The pitch rises as the drop's bubble closes.
        phase += kTau * (1400.0f + 2200.0f * t) / kRate;
        lp += 0.05f * (n.Next() - lp);
        s[i] = 0.7f * std::sin(phase) * Envelope(t, 0.0008f, 0.03f) +
               0.3f * lp * Envelope(t, 0.002f, 0.08f);
    }
    return Finish("ceiling_drip", std::move(s));
}

}  // namespace

std::vector<Recipe> TrapVillageSoundRecipes() {
    return {{"ceiling_drip", CeilingDrip}};
}

}  // namespace soundgen

#pragma once
// The red ghost images the undead leave as they somersault out of a portal: one
// every 0.02 s, each shrinking to a fifth of its cell as it fades, in two shades
// by turns, the darker first. Seen only: the effects draw them.

#include "engine/math/color.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/afterimage_feedback.hpp"

namespace undead_ghosts {

// Counts the trail's wait down by `dt`; true (and the wait starts again) when
// the next ghost is due.
inline bool Due(float& wait, float dt) {
    wait -= dt;
    if (wait >= 0.0f) return false;
    wait = 0.02f;
    return true;
}

// The next ghost of `unit`'s live body quad; `count` says which shade.
inline void Leave(const engine::Transform& unit, engine::SpriteSM* body, int& count) {
    const engine::Color tint = count % 2 == 1 ? engine::Color{0.72f, 0.01f, 0.0f, 0.5f}
                                              : engine::Color{0.51f, 0.02f, 0.0f, 0.5f};
    ++count;
    if (body) AfterimageFeedback::Get().GhostImage(unit, *body, 0.2f, tint);
}

}  // namespace undead_ghosts

#pragma once
// The player's settings the camera reads: how strongly it shakes and the
// screen the player saved. The shell's options (persistence/player_options.hpp)
// answer them once the program has started; until then, and without them, the
// settings a fresh player has.

#include <cstdint>

struct ViewOptions {
    float cameraShakeAmount = 1.0f;                 // 0 to 5, 1 normal
    std::int32_t resolutionW = 0, resolutionH = 0;  // 0: none saved
    bool fullscreen = false;
    std::int32_t cameraPostFXLevel = 2;  // below 1: the distortion effects are off

    // The running engine's settings.
    static ViewOptions Current();
    // Where they come from; null puts the fresh player's back.
    using Source = ViewOptions (*)();
    static void SetSource(Source source);
    // Where a changed post-effects level is kept (null: nowhere, the fresh
    // player's level stays).
    using PostFXStore = void (*)(std::int32_t level);
    static void SetPostFXStore(PostFXStore store);
    static void StorePostFXLevel(std::int32_t level);
};

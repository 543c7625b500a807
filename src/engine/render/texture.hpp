#pragma once
// Textures and render targets as the game sees them: sizes, names and a handle the
// backend gives meaning to. The renderer owns them; they live until it shuts down
// or they are released.

#include <cstdint>
#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear };
// What a texture coordinate outside 0..1 samples: the edge pixels, or the image
// again (a strip that scrolls without end).
enum class TextureWrap { Clamp, Repeat };

struct Texture {
    std::uint32_t id = 0;  // given by the renderer, in the order textures are made
    std::string name;
    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Point;
    TextureWrap wrap = TextureWrap::Clamp;  // fixed when the texture is made
    // Every pixel's alpha is full (worked out when the pixels go up), so drawing
    // it opaquely needs no blending. Never set for a render target's colour.
    bool opaque = false;
    std::uint64_t handle = 0;  // the backend's own
};

// An image that cameras draw into instead of the screen.
struct RenderTarget {
    std::uint32_t id = 0;
    std::string name;
    int width = 0;
    int height = 0;
    Texture* texture = nullptr;  // its colour, usable by materials
    std::uint64_t handle = 0;
};

}  // namespace engine

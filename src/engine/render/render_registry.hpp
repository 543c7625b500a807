#pragma once
// The cameras and renderers that are enabled in one engine. Components enter it
// when enabled and leave when disabled; the renderer reads it each frame. It
// lives with the engine, so drawing components work (and draw nothing) in an
// engine that has no renderer.

#include <cstddef>
#include <vector>

#include "engine/render/render_grid.hpp"

namespace engine {

class Engine;
class Camera;
class RenderComponent;

struct RenderRegistry {
    // Renderers asked every frame; the renderer sorts what they draw.
    RendererList renderers;
    // Renderers with a fixed box, by place, and those whose box must be worked
    // out again before the next frame (new, moved or changed).
    RenderGrid placed;
    RendererList unplaced;
    std::vector<Camera*> cameras;
    // The screen size cameras convert with; the renderer keeps it current.
    int screenWidth = 1280;
    int screenHeight = 720;

    static RenderRegistry& Of(Engine& engine);
};

}  // namespace engine

#pragma once
// The cameras and renderers that are enabled in one engine. Components enter it
// when enabled and leave when disabled; the renderer reads it each frame. It
// lives with the engine, so drawing components work (and draw nothing) in an
// engine that has no renderer.

#include <cstddef>
#include <vector>

namespace engine {

class Engine;
class Camera;
class RenderComponent;

struct RenderRegistry {
    std::vector<RenderComponent*> renderers;  // unordered; the renderer sorts what it draws
    std::vector<Camera*> cameras;
    // The screen size cameras convert with; the renderer keeps it current.
    int screenWidth = 1280;
    int screenHeight = 720;

    static RenderRegistry& Of(Engine& engine);
};

}  // namespace engine

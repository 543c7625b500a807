#pragma once
// The cameras and renderers that are enabled in one engine. Components enter it
// when enabled and leave when disabled; the renderer reads it each frame. It
// lives with the engine, so drawing components work (and draw nothing) in an
// engine that has no renderer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/render_grid.hpp"

namespace engine {

class Engine;
class Camera;
class RenderComponent;

// What a renderer tells those that bring their objects up to date just before
// it culls: the world views of the frame's cameras (none: nothing is culled and
// everything is drawn) and where it has each renderer filed.
struct CullingViews {
    const std::vector<Rect>& views;
    // The box a renderer is filed by for culling, or null when the renderer is
    // not filed by place (drawn whatever the views, or not enabled).
    const Rect* (*filedBox)(const RenderComponent& r);
};

struct RenderRegistry {
    // Renderers asked every frame; the renderer sorts what they draw.
    RendererList renderers;
    // Renderers with a fixed box, by place, and those whose box must be worked
    // out again before the next frame (new, moved or changed).
    RenderGrid placed;
    RendererList unplaced;
    std::vector<Camera*> cameras;
    // Counts the cameras' entries and exits, and keeps the main camera as last
    // found (see Camera::main) with the frame and count it was found at.
    std::uint64_t camerasChanged = 0;
    Camera* mainKept = nullptr;
    std::uint64_t mainKeptFrame = 0, mainKeptChanged = 0;
    // The main camera's view corners as last worked out (see
    // Camera::MainViewWorldCorners), with what they were worked out from: the
    // camera (its slot and generation), its count of view settings, where it
    // stood and the size of the surface it draws to.
    struct KeptCorners {
        std::uint32_t slot = 0, generation = 0, viewChanges = 0;
        std::uint32_t xBits = 0, yBits = 0;
        int width = 0, height = 0;
        Vector2 low, high;
    } mainCorners;
    // The screen size cameras convert with; the renderer keeps it current.
    int screenWidth = 1280;
    int screenHeight = 720;
    // Set by a renderer that draws this engine, at the start of its first frame.
    bool drawn = false;
    // Called each frame the renderer draws, after it has filed what moved and
    // before it culls: whatever they move is filed again before the culling.
    std::vector<void (*)(Engine&, const CullingViews&)> beforeCulling;

    static RenderRegistry& Of(Engine& engine);
};

}  // namespace engine

#pragma once
// The service behind the canvases of an engine. When a frame begins it reads
// the pointer and sends presses, drags and releases to the controls under it;
// after the world's cameras it draws every canvas over the picture in screen
// pixels through the renderer. Without a renderer it still lays out and answers
// the pointer, and draws nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/math/rect.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

class Canvas;
class Graphic;
class Selectable;

// One graphic of a canvas as it is drawn this frame.
struct CanvasElement {
    Graphic* graphic = nullptr;
    Rect screenRect;
    float alpha = 1.0f;  // the product of the groups above it
    // The nearest canvas on its object or above it, as its rect transform finds it.
    const Canvas* canvas = nullptr;
};

class CanvasSystem final : public EngineService, public ScreenOverlay {
  public:
    // Overlays above the canvases (debug windows) use a larger order.
    static constexpr int kOverlayOrder = 0;

    explicit CanvasSystem(Renderer* renderer = nullptr);
    ~CanvasSystem() override;

    std::string_view ServiceName() const override { return "CanvasSystem"; }
    void OnBeginFrame() override;
    void OnShutdown() override;
    void DrawOverlay(Renderer& renderer) override;

    // The pointer to follow; null: the engine's pointer service, if any.
    void SetPointerSource(PointerSource* source) { pointer_ = source; }

    // Every enabled graphic of the engine's canvases in drawing order.
    static std::vector<CanvasElement> Elements(Engine& engine);
    // The topmost graphic that takes hits at a screen point, or null.
    static Graphic* HitTest(Engine& engine, Vector2 screenPoint);
    // The control that a hit at a screen point reaches, or null (also when
    // a graphic without a control above it takes the hit).
    static Selectable* ControlAt(Engine& engine, Vector2 screenPoint);

    // Handles one pointer state now (the frame's begin does this).
    void HandlePointer(Engine& engine, const PointerState& state);

  private:
    struct Context;
    Renderer* renderer_;
    PointerSource* pointer_ = nullptr;
    Ref<Selectable> pressed_;
    DrawList list_;
    std::vector<std::uint32_t> order_;
    std::unique_ptr<Material> flat_;
    std::map<std::uint32_t, std::unique_ptr<Material>> textured_;  // by texture id
    bool attached_ = false;
};

}  // namespace engine::ui

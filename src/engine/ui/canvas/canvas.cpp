/*
 * Keeps a list of enabled canvases for each engine and works out how large a canvas is in its own
 * units. Canvases join the list when enabled and leave it when disabled; the drawing order is made
 * afresh on each request. The scale comes from the screen size held by the engine's render
 * registry, so scale and placement follow a resize without any update call.
 */
#include "engine/ui/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

namespace engine::ui {

KAVOX_REGISTER(Canvas) {
    t.Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
}
KAVOX_REGISTER(CanvasGroup) {
    t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
}

namespace {
// The enabled canvases of one engine, unordered.
struct CanvasList {
    std::vector<Canvas*> canvases;
};
EngineLocal<CanvasList> g_canvases;
}  // namespace

Vector2 Canvas::screenSize() const {
    const auto& reg = RenderRegistry::Of(gameObject().engine());
    return {static_cast<float>(reg.screenWidth), static_cast<float>(reg.screenHeight)};
}

float Canvas::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
    // A missing size on either side gives 1, which keeps the logarithms defined and lets Placement
    // divide by the result.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // A 2560x720 screen against 1280x720 gives lw = 1 and lh = 0; a match of 0.5 yields exp2(0.5),
    // about 1.41.
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    return std::exp2(lw + (lh - lw) * match);
}

float Canvas::scaleFactor() const {
    return ScaleFactor(screenSize(), referenceResolution_, match_);
}

RectPlacement Canvas::Placement() const {
    const Vector2 screen = screenSize();
    const float s = scaleFactor();
    RectPlacement p;
    p.local = Rect(0, 0, screen.x / s, screen.y / s);
    return p;
}

std::vector<Canvas*> Canvas::AllInOrder(Engine& engine) {
    Engine::Scope scope(engine);
    // Sorts a copy, so callers can enable or disable canvases while they walk the result.
    std::vector<Canvas*> out = g_canvases->canvases;
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->gameObject().creationOrder() < b->gameObject().creationOrder();
    });
    return out;
}

void Canvas::OnEnable() {
    Engine::Scope scope(gameObject().engine());
    auto& list = g_canvases->canvases;
    // A canvas listed twice would be drawn twice, so a repeated enable adds nothing.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    Engine::Scope scope(gameObject().engine());
    std::erase(g_canvases->canvases, this);
}

RectTransform& CreateElement(GameObject& parent, std::string name) {
    GameObject& go = parent.CreateChild(std::move(name));
    return go.AddComponent<RectTransform>();
}

}  // namespace engine::ui

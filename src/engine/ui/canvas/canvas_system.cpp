/*
 * Flattens the canvas trees into one list of graphics in drawing order, and uses that same list
 * both to draw and to find what lies under the pointer. Drawing walks it forwards and hit testing
 * backwards, so what is seen on top is also what is hit first. The list is rebuilt for each query,
 * so a change made by a control's handler shows in the next one. A press is remembered across
 * frames in pressed_, which ties later drags and the release to the control that took it.
 */
#include "engine/ui/canvas/canvas_system.hpp"

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/selectable.hpp"

namespace engine::ui {

namespace {

// Walks an element and what lies under it. `above` is the placement of the
// nearest rect transform or canvas above `go` within the walk (null at its
// start), which each element is placed in as its own look up the parents would
// place it; `canvas` the nearest canvas above it (the walk starts at one), which
// each element keeps as its rect transform would find it. One look over each
// object's components finds what the walk asks of them.
void Collect(GameObject& go, float alpha, float scale, std::vector<CanvasElement>& out,
             const Canvas* canvas, const RectPlacement* above = nullptr) {
    // An inactive object ends the walk here, so nothing below it is drawn or hit either.
    if (!go.activeInHierarchy()) return;
    CanvasGroup* group = nullptr;
    RectTransform* rt = nullptr;
    const Canvas* own = nullptr;
    bool graphics = false;
    for (const auto& c : go.components()) {
        // The first component of each kind counts; once one is found, later ones are not looked
        // at.
        if (!group) group = detail::ComponentAs<CanvasGroup>(c.get());
        if (!rt) rt = detail::ComponentAs<RectTransform>(c.get());
        if (!own) own = detail::ComponentAs<Canvas>(c.get());
        if (!graphics) graphics = detail::ComponentAs<Graphic>(c.get()) != nullptr;
    }
    if (own) canvas = own;
    if (group) alpha *= group->alpha();
    RectPlacement placement;
    // An object with neither a rect transform nor a canvas hands its parent's placement on
    // unchanged, so plain grouping objects do not disturb the layout.
    const RectPlacement* under = above;
    if (rt) {
        // Handing the placement down spares each element its own climb through the parents; the
        // climb is needed just where the walk starts.
        placement = above ? rt->PlacementIn(*above) : rt->Placement();
        under = &placement;
        if (graphics) {
            const Rect r = placement.canvasRect();
            const Rect screen(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
            // A second pass is needed because the rectangle is known only after the first. Several
            // graphics on one object are added in component order.
            for (const auto& c : go.components())
                if (auto* g = detail::ComponentAs<Graphic>(c.get()); g && g->enabled())
                    out.push_back({g, screen, alpha, canvas});
        }
    } else if (own) {
        placement = own->Placement();
        under = &placement;
    }
    // Children come after their parent's graphics have been added, which is what puts them on top.
    for (Transform* child : go.transform().children())
        Collect(child->gameObject(), alpha, scale, out, canvas, under);
}

}  // namespace

// One context serves a whole drawing pass, with its rectangle, alpha and scale set again for each
// element. The materials it hands out belong to the system, so they outlive the context and are
// reused in later frames.
struct CanvasSystem::Context final : CanvasDrawContext {
    CanvasSystem& system;
    Renderer* r;
    Context(CanvasSystem& s, Renderer* rr) : system(s), r(rr) {}
    DrawList& list() override { return system.list_; }
    Renderer* renderer() override { return r; }
    const Material* FlatMaterial() override {
        if (!system.flat_)
            system.flat_ = std::make_unique<Material>(ShaderKind::FlatColor, "Canvas");
        return system.flat_.get();
    }
    const Material* TextureMaterial(Texture& texture) override {
        auto& m = system.textured_[texture.id];
        if (!m) m = std::make_unique<Material>(ShaderKind::UnlitTexture, "Canvas " + texture.name);
        // Set on every call, since the cache is keyed by id and the material must point at the
        // texture object passed in now.
        m->SetMainTexture(&texture);
        return m.get();
    }
};

CanvasSystem::CanvasSystem(Renderer* renderer) : renderer_(renderer) {
    // Without a renderer attached_ stays false, and shutdown then has nothing to remove.
    if (renderer_) {
        renderer_->AddOverlay(*this, kOverlayOrder);
        attached_ = true;
    }
}

CanvasSystem::~CanvasSystem() {
    OnShutdown();
}

void CanvasSystem::OnShutdown() {
    // Shutdown can run twice, once when called as a service and again from the destructor;
    // attached_ makes the second run do nothing.
    if (attached_ && renderer_) renderer_->RemoveOverlay(*this);
    attached_ = false;
}

std::vector<CanvasElement> CanvasSystem::Elements(Engine& engine) {
    std::vector<CanvasElement> out;
    for (Canvas* c : Canvas::AllInOrder(engine)) {
        if (!c->isActiveAndEnabled()) continue;
        Collect(c->gameObject(), 1.0f, c->scaleFactor(), out, c);
    }
    return out;
}

Graphic* CanvasSystem::HitTest(Engine& engine, Vector2 screenPoint) {
    const std::vector<CanvasElement> elements = Elements(engine);
    // The last element drawn is the topmost, so the search runs from the end. Graphics that take
    // no hits are passed over and let the point through to what is beneath.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->graphic->raycastTarget() && it->screenRect.Contains(screenPoint))
            return it->graphic;
    return nullptr;
}

Selectable* CanvasSystem::ControlAt(Engine& engine, Vector2 screenPoint) {
    Graphic* hit = HitTest(engine, screenPoint);
    if (!hit) return nullptr;
    // Climbs from the hit graphic, so a hit on a label inside a button reaches the button.
    // Disabled controls are skipped and the climb goes on.
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        for (auto* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        // Tested after the object's controls, so a control on the canvas object itself can still
        // answer, but none above it.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void CanvasSystem::HandlePointer(Engine& engine, const PointerState& state) {
    // When the pointer goes away the press is dropped without OnPointerUp, so the control never
    // sees a release.
    if (!state.present) {
        if (Selectable* s = pressed_.get()) s->pressed_ = false;
        pressed_ = nullptr;
        return;
    }
    if (state.pressed) {
        if (Selectable* s = ControlAt(engine, state.position)) {
            pressed_ = s;
            s->pressed_ = true;
            s->OnPointerDown(state.position);
        }
    }
    // Covers a press made just above as well as one kept from an earlier frame. A state with both
    // pressed and released set therefore sends down and up in one call.
    Selectable* s = pressed_.get();
    if (!s) return;
    if (state.held) s->OnDrag(state.position);
    // A pointer no longer held ends the press even if no state carried the release.
    if (state.released || !state.held) {
        // The press is cleared before the handler runs, so code called from OnPointerUp finds no
        // press in progress. The flag passed tells whether the release landed on the same control.
        pressed_ = nullptr;
        s->pressed_ = false;
        s->OnPointerUp(state.position, ControlAt(engine, state.position) == s);
    }
}

void CanvasSystem::OnBeginFrame() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    PointerSource* source = pointer_ ? pointer_ : FindPointerSource(*e);
    if (source) HandlePointer(*e, source->Pointer());
}

void CanvasSystem::DrawOverlay(Renderer& renderer) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    list_.Clear();
    Context ctx(*this, &renderer);
    // Elements come canvas by canvas: each canvas's scale is worked out once.
    const Canvas* scaled = nullptr;
    float scale = 1.0f;
    for (const CanvasElement& el : Elements(*e)) {
        // These fields must be set before Populate, which reads them to place and fade its quads.
        ctx.screenRect = el.screenRect;
        ctx.groupAlpha = el.alpha;
        if (el.canvas != scaled) {
            scaled = el.canvas;
            scale = scaled ? scaled->scaleFactor() : 1.0f;
        }
        ctx.scaleFactor = scale;
        el.graphic->Populate(ctx);
    }
    if (list_.items.empty()) return;
    order_.resize(list_.items.size());
    // The order is the identity, 0, 1, 2 and so on, so items draw just as the graphics added them.
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    renderer.DrawScreenItems(list_, order_);
}

}  // namespace engine::ui

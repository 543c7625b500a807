/*
 * Shifts backdrop layers by a fraction of their target's movement plus a common sideways drift.
 * ParallaxController advances the drift, and each ParallaxFollow compares it and the target's
 * place with those of its last move in LateUpdate. A layer then either moves at once or stores the
 * new place and joins g_waiting. MoveWaiting, called from the render registry's beforeCulling
 * list, goes through that list and moves the layers that may be seen. Every path ends in the
 * private MoveTo, which records what the layer was moved for and clears its pending state.
 */
#include "presentation/backdrop/parallax_follow.hpp"

#include <algorithm>
#include <vector>

#include "engine/object/transform.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/time/time.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {
struct Drift {
    float speed = 0.0f;
    float offset = 0.0f;
};
engine::EngineLocal<Drift> g_drift;

// The pieces waiting for the frame's views.
struct Waiting {
    std::vector<engine::Ref<ParallaxFollow>> pieces;
};
engine::EngineLocal<Waiting> g_waiting;

// How far past a view a picture may lie and still count as near it: far more
// than the rounding between the place foreseen and the place taken.
constexpr float kNear = 16.0f;
}  // namespace

float ParallaxController::ParallaxXSpeed() {
    return g_drift->speed;
}

float ParallaxController::ParallaxXOffset() {
    return g_drift->offset;
}

void ParallaxController::ResetParallaxGlobalValues(float setParallaxSpeed) {
    g_drift->offset = 0.0f;
    g_drift->speed = setParallaxSpeed;
}

void ParallaxController::Awake() {
    g_drift->offset = 0.0f;
}

void ParallaxController::Start() {
    g_drift->speed = setParallaxXSpeed;
}

void ParallaxController::Update() {
    // A long frame counts as 0.03334 s at most, so the layers do not leap after a stall.
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.03334f);
    g_drift->offset -= g_drift->speed * dt;
}

void ParallaxFollow::SetFollow(engine::Transform* target) {
    followTransform = target;
    if (!target) return;
    startPos = target->position();
    const engine::Vector3 own = transform().position();
    const engine::Vector3 d = startPos - own;
    // Chosen so that MoveTo gives own + factor × (target - own). With the layer at 100, the target
    // at 0 and a factor of 0.9, originalPos is 10: the layer stands at 10 now, and at 100 once the
    // target reaches 100.
    originalPos = own + engine::Vector3{d.x * parallaxXM, d.y * parallaxYM, 0.0f};
    setup = true;
}

void ParallaxFollow::Start() {
    if (!followTransform) {
        if (SortOfFollow* cam = SortOfFollow::GetInstance())
            followTransform = &cam->transform();
        else if (engine::Camera* main = CameraController::MainCam())
            followTransform = &main->transform();
    }
    // A layer already bound through SetFollow keeps that binding. Binding again would take its
    // present, perhaps shifted, place as the placed one.
    if (!setup && followTransform) SetFollow(followTransform.get());
    engine::Vector3 p = transform().position();
    // Layers at different heights get slightly different depths: a y of 1000 adds 0.3. MoveTo
    // leaves z alone, so this lasts.
    p.z += 0.0003f * p.y;
    transform().SetPosition(p);
    // A factor of 0 gives 0 here instead of a division by zero.
    invParallaxXM = parallaxXM != 0.0f ? 1.0f / parallaxXM : 0.0f;
}

void ParallaxFollow::LateUpdate() {
    if (!followTransform) {
        if (due_) MoveTo(dueAt_, dueOffset_);
        return;
    }
    const engine::Vector3 t = followTransform->position();
    const engine::Vector2 p{t.x, t.y};
    const float offset = ParallaxController::ParallaxXOffset();
    // The previous values change only in MoveTo, so a layer left waiting still differs from a
    // target that has stopped, and is listed again each frame.
    if (p.x == prevFollowTransformPos.x && p.y == prevFollowTransformPos.y && offset == prevOffset)
        return;
    if (!WaitsForViews()) return MoveTo(p, offset);
    dueAt_ = p;
    dueOffset_ = offset;
    due_ = true;
    // A layer already listed only has its stored place refreshed, so it is in the list once.
    if (listed_.on) return;
    listed_.on = true;
    Waiting& w = *g_waiting;
    // Only the first layer to join an empty list looks for the callback, and it is added only if
    // absent, so it does not run twice.
    if (w.pieces.empty()) {
        auto& asked = engine::RenderRegistry::Of(gameObject().engine()).beforeCulling;
        if (std::find(asked.begin(), asked.end(), &MoveWaiting) == asked.end())
            asked.push_back(&MoveWaiting);
    }
    w.pieces.emplace_back(this);
}

bool ParallaxFollow::WaitsForViews() {
    if (plainKind_ < 0) plainKind_ = &GetType() == &StaticType() ? 1 : 0;
    // Children would move along with the layer, but MayBeSeen looks at the layer's own renderers
    // only, so a layer with children moves at once.
    if (!plainKind_ || !transform().children().empty()) return false;
    if (!registry_) registry_ = &engine::RenderRegistry::Of(gameObject().engine());
    return registry_->drawn;
}

bool ParallaxFollow::MayBeSeen(const engine::CullingViews& culling,
                               const engine::Rect& around) const {
    if (culling.views.empty()) return true;
    const engine::Vector3 now = transform().position();
    float dx = 0.0f, dy = 0.0f;
    // The same formula as in MoveTo, less the present place. The two must stay alike, or a layer
    // could be judged by a place it will not take.
    if (parallaxXM != 0.0f)
        dx = originalPos.x + parallaxXM * (dueAt_.x - startPos.x) + dueOffset_ * invParallaxXM -
             now.x;
    if (parallaxYM != 0.0f) dy = originalPos.y + parallaxYM * (dueAt_.y - startPos.y) - now.y;
    bool drawn = false;
    for (const auto& c : gameObject().components()) {
        if (!c->IsRenderer()) continue;
        const auto& r = static_cast<const engine::RenderComponent&>(*c);
        if (!r.isActiveAndEnabled()) continue;
        const engine::Rect* box = culling.filedBox(r);
        // Drawn whatever the views: it goes where it belongs now.
        if (!box) return true;
        drawn = true;
        const float x0 = box->xMin() + dx - kNear, x1 = box->xMax() + dx + kNear;
        const float y0 = box->yMin() + dy - kNear, y1 = box->yMax() + dy + kNear;
        // The box around all the views rules out far pictures with one test before each view is
        // tried.
        if (!(x0 <= around.xMax() && x1 >= around.xMin() && y0 <= around.yMax() &&
              y1 >= around.yMin()))
            continue;
        for (const engine::Rect& v : culling.views)
            if (x0 <= v.xMax() && x1 >= v.xMin() && y0 <= v.yMax() && y1 >= v.yMin()) return true;
    }
    // One that draws nothing moves as it always did.
    return !drawn;
}

void ParallaxFollow::MoveWaiting(engine::Engine& e, const engine::CullingViews& culling) {
    engine::Engine::Scope scope(e);
    Waiting& w = *g_waiting;
    engine::Rect around;
    // Without views the box stays unset, but MayBeSeen then returns true before reading it.
    if (!culling.views.empty()) {
        float x0 = culling.views[0].xMin(), x1 = culling.views[0].xMax();
        float y0 = culling.views[0].yMin(), y1 = culling.views[0].yMax();
        for (const engine::Rect& v : culling.views) {
            x0 = std::min(x0, v.xMin());
            x1 = std::max(x1, v.xMax());
            y0 = std::min(y0, v.yMin());
            y1 = std::max(y1, v.yMax());
        }
        around = engine::Rect::MinMaxRect(x0, y0, x1, y1);
    }
    for (const engine::Ref<ParallaxFollow>& ref : w.pieces) {
        ParallaxFollow* f = ref.get();
        if (!ref || !f) continue;
        // Cleared even if the layer stays put, so that LateUpdate can list it again. Its due_
        // stays set, as the move is still owed.
        f->listed_.on = false;
        // One switched off since goes where it would have gone at once.
        if (f->due_ && (!f->isActiveAndEnabled() || f->MayBeSeen(culling, around)))
            f->MoveTo(f->dueAt_, f->dueOffset_);
    }
    w.pieces.clear();
}

void ParallaxFollow::MoveTo(engine::Vector2 p) {
    MoveTo(p, ParallaxController::ParallaxXOffset());
}

// A piece switched off while it waits stays where it would have been then.
void ParallaxFollow::OnDisable() {
    if (due_) MoveTo(dueAt_, dueOffset_);
}

void ParallaxFollow::MoveTo(engine::Vector2 p, float offset) {
    engine::Vector3 at = transform().position();
    // An axis with a factor of 0 is left where it is, and takes no drift either.
    if (parallaxXM != 0.0f)
        at.x = originalPos.x + parallaxXM * (p.x - startPos.x) + offset * invParallaxXM;
    if (parallaxYM != 0.0f) at.y = originalPos.y + parallaxYM * (p.y - startPos.y);
    transform().SetPosition(at);
    prevFollowTransformPos = p;
    prevOffset = offset;
    due_ = false;
}

KAVOX_REGISTER(ParallaxController) {}
KAVOX_REGISTER(ParallaxFollow) {}

#include "presentation/backdrop/parallax_follow.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "presentation/camera/camera_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace {
struct Drift {
    float speed = 0.0f;
    float offset = 0.0f;
};
engine::EngineLocal<Drift> g_drift;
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
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.03334f);
    g_drift->offset -= g_drift->speed * dt;
}

void ParallaxFollow::SetFollow(engine::Transform* target) {
    followTransform = target;
    if (!target) return;
    startPos = target->position();
    const engine::Vector3 own = transform().position();
    const engine::Vector3 d = startPos - own;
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
    if (!setup && followTransform) SetFollow(followTransform.get());
    engine::Vector3 p = transform().position();
    p.z += 0.0003f * p.y;
    transform().SetPosition(p);
    invParallaxXM = parallaxXM != 0.0f ? 1.0f / parallaxXM : 0.0f;
}

void ParallaxFollow::LateUpdate() {
    if (!followTransform) return;
    const engine::Vector3 t = followTransform->position();
    const engine::Vector2 p{t.x, t.y};
    if (p.x == prevFollowTransformPos.x && p.y == prevFollowTransformPos.y &&
        ParallaxController::ParallaxXOffset() == prevOffset)
        return;
    MoveTo(p);
}

void ParallaxFollow::MoveTo(engine::Vector2 p) {
    engine::Vector3 at = transform().position();
    const float offset = ParallaxController::ParallaxXOffset();
    if (parallaxXM != 0.0f)
        at.x = originalPos.x + parallaxXM * (p.x - startPos.x) + offset * invParallaxXM;
    if (parallaxYM != 0.0f) at.y = originalPos.y + parallaxYM * (p.y - startPos.y);
    transform().SetPosition(at);
    prevFollowTransformPos = p;
    prevOffset = offset;
}

KAVOX_REGISTER(ParallaxController) {}
KAVOX_REGISTER(ParallaxFollow) {}

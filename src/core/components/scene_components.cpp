/*
 * Implements the engine callbacks of small, independent scene components. Where one needs a
 * starting state, such as a position or a width, Start or OnEnable records it, and the per-frame
 * callbacks write it back or measure against it. The registrations at the end cover the marker
 * components too.
 */
#include "core/components/scene_components.hpp"

#include "engine/console/console.hpp"
#include "engine/math/random.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/canvas/rect_transform.hpp"

void LockAwakePosition::Start() {
    AwakePos = transform().position();
}
void LockAwakePosition::Update() {
    transform().SetPosition(AwakePos);
}
void LockAwakePosition::LateUpdate() {
    transform().SetPosition(AwakePos);
}

void LockPosition::OnEnable() {
    pos = transform().position();
}

void LockRotation::LateUpdate() {
    transform().SetRotation(engine::Quaternion());
}

void LockParticleZ::Update() {
    auto* system = GetComponent<engine::ParticleSystem>();
    if (system == nullptr) {
        engine::Console::LogError("LockParticleZ: " + gameObject().name() +
                                  " has no particle system");
        return;
    }
    const engine::Transform& t = transform();
    const float z = t.position().z;
    std::vector<engine::Particle> particles = system->GetParticles();
    for (engine::Particle& p : particles) {
        // Particle positions are treated as local to the emitter: each goes to world space, has
        // its z replaced, and comes back. Changing the local z directly would be wrong for a
        // rotated emitter.
        const engine::Vector3 w = t.TransformPoint(p.position);
        p.position = t.InverseTransformPoint({w.x, w.y, z});
    }
    system->SetParticles(std::move(particles));
}

void ScaleWithRect::Start() {
    myTransform = GetComponent<engine::ui::RectTransform>();
    if (myTransform) initSize = myTransform->rect().width;
}

void ScaleWithRect::Update() {
    if (!myTransform) return;
    const float factor = myTransform->rect().width / initSize;
    // The scale is overwritten, not multiplied: a width grown from 100 to 150 gives each child
    // 1.5, whatever scale it had.
    for (engine::Transform* child : transform().children())
        child->SetLocalScale({factor, factor, factor});
}

void EnableRandomChildObject::Awake() {
    if (childObects.empty()) return;
    int chosen = engine::Random::Range(0, static_cast<int>(childObects.size()));
    for (int i = 0; i < static_cast<int>(childObects.size()); ++i)
        childObects[static_cast<std::size_t>(i)]->SetActive(i == chosen);
}

void EnableScript::Awake() {
    gameObjectToActive->SetActive(false);
}

void EnableScript::Update() {
    delay -= engine::Time::deltaTime();
    // The delay must fall below zero, so exactly 0 waits another frame. The call then repeats
    // every frame, which turns the target back on if something else switches it off.
    if (delay < 0.0f) gameObjectToActive->SetActive(true);
}

KAVOX_REGISTER(LockAwakePosition) {}
KAVOX_REGISTER(LockPosition) {}
KAVOX_REGISTER(LockRotation) {}
KAVOX_REGISTER(LockParticleZ) {}
KAVOX_REGISTER(ScaleWithRect) {}
KAVOX_REGISTER(EnableRandomChildObject) {}
KAVOX_REGISTER(EnableScript) {}
KAVOX_REGISTER(SceneObject) {
    t.Method("Setup", &SceneObject::Setup);
}
KAVOX_REGISTER(DataCube) {}
KAVOX_REGISTER(Dood) {}
KAVOX_REGISTER(Platformer) {}

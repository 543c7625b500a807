#include "core/components/scene_components.hpp"

#include "engine/math/random.hpp"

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
    if (delay < 0.0f) gameObjectToActive->SetActive(true);
}

KAVOX_REGISTER(LockAwakePosition) {}
KAVOX_REGISTER(LockPosition) {}
KAVOX_REGISTER(LockRotation) {}
KAVOX_REGISTER(EnableRandomChildObject) {}
KAVOX_REGISTER(EnableScript) {}
KAVOX_REGISTER(SceneObject) {
    t.Method("Setup", &SceneObject::Setup);
}
KAVOX_REGISTER(DataCube) {}
KAVOX_REGISTER(Dood) {}
KAVOX_REGISTER(Platformer) {}

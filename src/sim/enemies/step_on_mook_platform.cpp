#include "enemies/step_on_mook_platform.hpp"

#include "enemies/mook.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"

KAVOX_REGISTER(StepOnMookPlatform) {
    t.Method("StepOn", &StepOnMookPlatform::StepOn);
}

void StepOnMookPlatform::Awake() {
    if (engine::Transform* parent = transform().parent())
        mook = parent->gameObject().GetComponent<Mook>();
}

void StepOnMookPlatform::StepOn(TestMarvadiAnim*) {
    if (!mook) Awake();
    if (Mook* m = mook.get()) m->yI -= 20.0f;
}

StepOnMookPlatform& StepOnMookPlatform::AddTo(engine::GameObject& soldier) {
    engine::GameObject& go = soldier.CreateChild("Stand On Platform");
    go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
    go.transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
    // Deep enough to be met at any depth the soldier is drawn at (a sinking
    // soldier is drawn further back).
    go.AddComponent<engine::BoxCollider>().SetSize({12.0f, 4.0f, 64.0f});
    return go.AddComponent<StepOnMookPlatform>();
}

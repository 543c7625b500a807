#include "objects/hanging_things.hpp"

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "net/registry.hpp"

KAVOX_REGISTER(HangingDudeSpawner) {}
KAVOX_REGISTER(HangingCollider) {}

void HangingDudeSpawner::Awake() {
    // Four outcomes, equally likely.
    const std::string* picks[] = {&burningSkull, &burningDude, &otherSkull, &burntDude};
    const std::string& pick = *picks[engine::Random::Range(0, 4)];
    engine::Engine& e = gameObject().engine();
    if (!pick.empty() && e.HasTemplate(pick)) {
        engine::GameObject& hung =
            e.Instantiate(e.Template(pick), transform().position(), engine::Quaternion::identity(),
                          transform().parent());
        // Every peer hangs the same thing in the same order: it takes the next
        // fixed-order id, as the spawner it replaces did.
        Registry::RegisterDeterminsiticGameObject(hung);
    }
    engine::Destroy(gameObject());
}

void HangingCollider::Start() {
    if (engine::Transform* parent = transform().parent())
        parentCollider = parent->gameObject().GetComponent<engine::Collider>();
}

void HangingCollider::Update() {
    if (parentCollider && !parentCollider->enabled()) gameObject().SetActive(false);
}

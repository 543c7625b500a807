#include "objects/pickupable.hpp"

#include <algorithm>
#include <cmath>

#include "units/character_controller.hpp"

namespace {
engine::EngineLocal<std::vector<engine::Ref<Pickupable>>> g_pickupables;
}

KAVOX_REGISTER(Pickupable) {}

std::vector<engine::Ref<Pickupable>>& PickupableController::List() {
    return g_pickupables.get();
}

const std::vector<engine::Ref<Pickupable>>& PickupableController::Pickupables() {
    auto& list = List();
    std::erase_if(list, [](const engine::Ref<Pickupable>& p) { return !p; });
    return list;
}

void Pickupable::Awake() {
    KavoxObject::Awake();
    SetXY(transform());
    PickupableController::List().push_back(this);
}

void Pickupable::Update() {
    if (pickupDelay > 0.0f) pickupDelay -= engine::Time::deltaTime();
}

void Pickupable::OnDestroy() {
    std::erase(PickupableController::List(), engine::Ref<Pickupable>(this));
    KavoxObject::OnDestroy();
}

void Pickupable::Attract(TestMarvadiAnim* unit, float, float) {
    attractedBy = unit;
}

void Pickupable::Collect(TestMarvadiAnim* unit) {
    if (collected) return;
    collected = true;
    collectedBy = unit;
}

void PickupableController::AttractPickupables(TestMarvadiAnim* unit, float range, float x,
                                              float y) {
    for (const engine::Ref<Pickupable>& ref : Pickupables()) {
        Pickupable* p = ref.get();
        if (p == nullptr || p->collected || !p->attractable || !p->Ready()) continue;
        if (!p->gameObject().activeInHierarchy()) continue;
        const float reach = range + p->extraAttractRange;
        if (std::abs(p->x - x) <= reach && std::abs(p->y - y) <= reach) p->Attract(unit, x, y);
    }
}

void PickupableController::UsePickupables(TestMarvadiAnim* unit, float range, float x, float y,
                                          bool onlyAmmo) {
    // A copy: collecting may destroy a pickup and change the list.
    const std::vector<engine::Ref<Pickupable>> list = Pickupables();
    for (const engine::Ref<Pickupable>& ref : list) {
        Pickupable* p = ref.get();
        if (p == nullptr || p->collected || !p->Ready() || (onlyAmmo && !p->isAmmo)) continue;
        // A pickup still held inside a crate is not there to be taken.
        if (!p->gameObject().activeInHierarchy()) continue;
        const float reach = range + p->collectionRadius;
        if (std::abs(p->x - x) <= reach && std::abs(p->y - y) <= reach) p->Collect(unit);
    }
}

/*
 * Supplies the default behaviour of level objects: disturbances are passed on to subscribers, the
 * position is kept both in the transform and in x and y, and several virtuals do nothing unless a
 * subclass overrides them.
 */
#include "units/kavox_object.hpp"

#include <algorithm>

void KavoxObject::Disturb() {
    // Hanging chains collapse when their anchor is disturbed (comes with the chains).
    if (OnDisturb.HasSubscribers()) OnDisturb.Raise();
}

void KavoxObject::AttachMe(engine::Transform& t) {
    otherAttachments.emplace_back(&t.gameObject());
}

void KavoxObject::CrumbleBridge(float) {
    if (OnCrumbleBridge.HasSubscribers()) OnCrumbleBridge.Raise();
}

void KavoxObject::SetSpeed(float, float) {}

void KavoxObject::SetPosition(engine::Vector3 pos) {
    auto& tr = transform();
    tr.SetPosition({pos.x, pos.y, tr.position().z});
    x = tr.position().x;
    y = tr.position().y;
}

// Changes only the fields and leaves the transform where it is, unlike SetPosition.
void KavoxObject::SetXY(float x_, float y_) {
    x = x_;
    y = y_;
}

void KavoxObject::SetXY(engine::Transform& t) {
    SetXY(t.position().x, t.position().y);
}

void KavoxObject::ForgetPlayer(int, bool, bool) {}

// The clamp also covers the default maxHealth of -1: health 3 gives -3, reported as 0.
float KavoxObject::GetHealthPercentage() {
    return std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

void KavoxObject::HideOtherAttachments() {
    for (auto& ref : otherAttachments) {
        engine::GameObject* go = ref.get();
        if (go == nullptr) continue;
        go->SendMessage("Collapse");
        go->SetActive(false);
    }
}

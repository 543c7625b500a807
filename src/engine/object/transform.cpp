#include "engine/object/transform.hpp"

#include <algorithm>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/plain_transform.hpp"

namespace engine {

KAVOX_REGISTER(engine::Transform) {}

const std::vector<Transform*> Transform::kNoChildren;

namespace {
// The identity to the bit (a negative zero in it takes the long way).
bool IsPlainRotation(const Quaternion& q) {
    static constexpr Quaternion kIdentity = Quaternion::identity();
    return std::memcmp(&q, &kIdentity, sizeof q) == 0;
}
}  // namespace

std::vector<Transform*>& Transform::ChildList() {
    if (!children_) children_ = std::make_unique<std::vector<Transform*>>();
    // Doubling while short, then a quarter more room at a time once full: the
    // map holds a level's every block and would leave near half its list unused.
    auto& list = *children_;
    if (list.size() == list.capacity() && list.size() >= 4096)
        list.reserve(list.size() + list.size() / 4);
    return list;
}

void Transform::RemoveChild(Transform* child) {
    if (!children_) return;
    std::erase(*children_, child);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = IsPlainTransform(localRotation_, localScale_)
                        ? p + localPosition_
                        : localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    if (IsPlainTransform(localRotation_, localScale_)) return inParent - localPosition_;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto div = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y),
            div(unrotated.z, localScale_.z)};
}

Vector3 Transform::PositionUnderParent() const {
    // The parent's own is kept first, so that what is kept under it is let go
    // of with it (a parent without a parent of its own keeps none, and its
    // mark says only that something under it may be kept).
    if (!parent_->positionKept_) {
        if (parent_->parent_)
            parent_->PositionUnderParent();
        else
            parent_->positionKept_ = true;
    }
    worldPosition_ = parent_->TransformPoint(localPosition_);
    positionKept_ = true;
    return worldPosition_;
}

void Transform::LetKeptPositionsGo() {
    // Under a stale one everything is stale already.
    if (!positionKept_) return;
    positionKept_ = false;
    if (children_)
        for (Transform* c : *children_) c->LetKeptPositionsGo();
}

void Transform::NotePoseWrite() {
    LetKeptPositionsGo();
    gameObject().engine().NotePoseWrite(*this);
}

void Transform::SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    NotePoseWrite();
}

void Transform::SetLocalRotation(Quaternion r) {
    if (r == localRotation_) return;
    localRotation_ = r;
    NotePoseWrite();
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    NotePoseWrite();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion r) {
    if (!parent_) {
        SetLocalRotation(r);
        return;
    }
    const Quaternion above = parent_->rotation();
    // No turn under a parent that is not turned is no turn: what the product
    // below gives to the bit, without working it out (every block and piece
    // a level places).
    if (IsPlainRotation(r) && IsPlainRotation(above)) {
        SetLocalRotation(Quaternion::identity());
        return;
    }
    SetLocalRotation(Quaternion::Inverse(above) * r);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // The world pose to keep, taken before the parent changes (only when kept:
    // a copy placed under a parent sets its own pose after).
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    NotePoseWrite();
    if (parent_) parent_->AddChild(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float s) { return s == 0.0f ? a : a / s; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    gameObject().OnParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->ChildList();
    std::erase(c, this);
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children())
            if (c->gameObject().NameIs(part)) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

}  // namespace engine

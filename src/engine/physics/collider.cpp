#include "engine/physics/collider.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/engine.hpp"
#include "engine/physics/collision_world.hpp"

KAVOX_REGISTER(engine::Collider) {
    t.Property("isTrigger", &engine::Collider::isTrigger, &engine::Collider::SetTrigger);
}
KAVOX_REGISTER(engine::BoxCollider) {}
KAVOX_REGISTER(engine::SphereCollider) {}

namespace engine {

// A level has a box for nearly every block.
static_assert(sizeof(BoxCollider) <= 48, "a block's box stays small");

namespace detail {
namespace {

// The values by their bits (a zero's sign too), as a collider held them.
using ValueBits = std::array<std::uint32_t, 6>;
ValueBits BitsOf(const ColliderValues& v) {
    ValueBits b;
    const float f[6] = {v.center.x, v.center.y, v.center.z, v.size.x, v.size.y, v.size.z};
    std::memcpy(b.data(), f, sizeof f);
    return b;
}
struct HashBits {
    std::size_t operator()(const ValueBits& b) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t w : b) h = (h ^ w) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

struct Shared {
    struct Kept {
        ColliderValues values;
        std::uint32_t uses = 0;
    };
    std::vector<Kept> kept{Kept{}};  // number 0, a new collider's
    std::vector<std::uint32_t> free;
    std::unordered_map<ValueBits, std::uint32_t, HashBits> byBits;
};
// Never freed: colliders of objects that outlive the others at exit still
// give theirs back.
Shared& Table() {
    static Shared* table = new Shared();
    return *table;
}
// A new collider's values, centre 0 and size 1, by their bits.
constexpr ValueBits kNewBits = {0u, 0u, 0u, 0x3F800000u, 0x3F800000u, 0x3F800000u};

}  // namespace

const ColliderValues& SharedColliderValues(std::uint32_t id) {
    return Table().kept[id].values;
}

std::uint32_t UseColliderValues(const ColliderValues& values) {
    const ValueBits bits = BitsOf(values);
    if (bits == kNewBits) return 0;
    Shared& t = Table();
    auto [it, made] = t.byBits.try_emplace(bits, 0u);
    if (made) {
        if (!t.free.empty()) {
            it->second = t.free.back();
            t.free.pop_back();
        } else {
            it->second = static_cast<std::uint32_t>(t.kept.size());
            t.kept.emplace_back();
        }
        t.kept[it->second] = Shared::Kept{values, 0};
    }
    ++t.kept[it->second].uses;
    return it->second;
}

void KeepColliderValues(std::uint32_t id) {
    if (id != 0) ++Table().kept[id].uses;
}

void DropColliderValues(std::uint32_t id) {
    if (id == 0) return;
    Shared& t = Table();
    if (--t.kept[id].uses != 0) return;
    t.byBits.erase(BitsOf(t.kept[id].values));
    t.free.push_back(id);
}

}  // namespace detail

Collider::~Collider() {
    detail::DropColliderValues(values_);
}

void Collider::SetValues(const detail::ColliderValues& values) {
    // The new number is taken before the old one goes, so values kept the
    // same keep their number.
    const std::uint32_t next = detail::UseColliderValues(values);
    detail::DropColliderValues(values_);
    values_ = next;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 c) {
    detail::ColliderValues v = detail::SharedColliderValues(values_);
    v.center = c;
    SetValues(v);
}

void Collider::SetSharedSize(Vector3 s) {
    detail::ColliderValues v = detail::SharedColliderValues(values_);
    v.size = s;
    SetValues(v);
}

CollisionWorld* Collider::World() const {
    if (entry_ == kUnregistered) return nullptr;
    return gameObject().engine().FindService<CollisionWorld>();
}

void Collider::ShapeChanged() {
    if (auto* w = World()) w->ShapeChanged(*this);
}

int Collider::layer() const {
    return gameObject().layer();
}

Bounds Collider::bounds() const {
    if (auto* w = World(); w && w->Lists(*this)) return w->BoundsOf(*this);
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector3 c = t.position() + Vector3::Scale(center(), scale);
    auto abs3 = [](Vector3 v) { return Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
    if (shape() == ColliderShape::Box)
        return Bounds(c,
                      abs3(Vector3::Scale(static_cast<const BoxCollider*>(this)->size(), scale)));
    Vector3 a = abs3(scale);
    float r = std::fabs(static_cast<const SphereCollider*>(this)->radius()) *
              std::max(a.x, std::max(a.y, a.z));
    return Bounds(c, Vector3{r, r, r} * 2.0f);
}

void Collider::OnLayerChanged() {
    if (auto* w = World()) w->LayerChanged(*this);
}

void Collider::OnEnable() {
    // Without a collision world there is nothing to take part in; queries fail
    // loudly on their own when the world is missing.
    if (auto* w = gameObject().engine().FindService<CollisionWorld>()) w->Register(*this);
}

void Collider::OnDisable() {
    if (auto* w = World()) w->Unregister(*this);
}

void Collider::OnDestroy() {
    if (auto* w = World()) w->Unregister(*this);
}

}  // namespace engine

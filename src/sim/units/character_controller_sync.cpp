// How a character reaches the other peers: the full state record, the synced
// position relative to a moving parent (so a unit rides a lift on every peer
// even where the lift stands a little apart), the spawn state the map sends, and
// the point the camera follows.

#include <algorithm>
#include <cmath>

#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/wire_error.hpp"
#include "objects/zip_line.hpp"
#include "projectiles/projectile_kinds.hpp"
#include "terrain/block.hpp"
#include "units/character_controller.hpp"
#include "units/remote_controls.hpp"
#include "units/unit_hits.hpp"

namespace {

Unit* AsUnit(const WireValue& v) {
    if (const auto* o = std::any_cast<engine::Object*>(&v)) return dynamic_cast<Unit*>(*o);
    return nullptr;
}

template <class T>
T Take(VantorStream& s) {
    WireValue v = s.DeserializeNext();
    if (const T* p = std::any_cast<T>(&v)) return *p;
    throw WireError("a character's state record holds a value of another type");
}

// A parent that carries a falling block is no parent: the block's fall is its own.
bool CarriesFallingBlock(engine::Transform& t) {
    for (Block* b : t.gameObject().GetComponentsInChildren<Block>(true))
        if (b->IsFallingBlock()) return true;
    return false;
}

}  // namespace

// ---- the full state record ----

VantorStream& TestMarvadiAnim::PackState(VantorStream& stream) {
    stream.Serialize(static_cast<engine::Object*>(pilottedUnit.get()));
    stream.Serialize(static_cast<std::uint8_t>(actionState()));
    stream.Serialize(static_cast<std::int32_t>(health));
    if (IsHero()) {
        stream.Serialize(static_cast<std::int32_t>(playerNum()));
        stream.Serialize(heroType);
        stream.Serialize(static_cast<engine::Object*>(pilottedUnit.get()));
    }
    return Unit::PackState(stream);
}

VantorStream& TestMarvadiAnim::UnpackState(VantorStream& stream) {
    pilottedUnit = AsUnit(stream.DeserializeNext());
    if (pilottedUnit) pilottedUnit->UpdateHasRunAtleastOnce = true;
    SetActionState(static_cast<ActionState>(Take<std::uint8_t>(stream)));
    health = Take<std::int32_t>(stream);
    if (IsHero()) {
        const int num = Take<std::int32_t>(stream);
        const HeroType type = Take<HeroType>(stream);
        Unit* piloted = AsUnit(stream.DeserializeNext());
        if (health > 0) {
            if (SetsItselfUpFromState()) SetUpHero(num, type, true);
            if (piloted != nullptr) StartPilotingUnit(piloted);
        }
    }
    if (health < 1) DeactivateGun();
    return Unit::UnpackState(stream);
}

void TestMarvadiAnim::RunSync() {
    NetworkObject::RunSync();
    SetPosition();
}

// ---- riding a moving parent ----

ParentedPosition TestMarvadiAnim::SyncParentedPosition() const {
    engine::Transform* parent = lastParentedToTransform.get();
    if (parent != nullptr && CarriesFallingBlock(*parent)) parent = nullptr;
    return ParentedPosition::FromWorld(x, y, parent);
}

void TestMarvadiAnim::SetSyncParentedPosition(ParentedPosition p) {
    SetXY(p.WorldX(), p.WorldY());
    lastParentedToTransform = p.parent;
}

engine::Object* TestMarvadiAnim::SyncParent() const {
    return lastParentedToTransform.get();
}

void TestMarvadiAnim::SetSyncParent(engine::Object* parent) {
    lastParentedToTransform = dynamic_cast<engine::Transform*>(parent);
}

// ---- hanging on a zipline ----

std::vector<float> TestMarvadiAnim::SyncZiplineRide() const {
    return ZipLine::RideOf(*this);
}

void TestMarvadiAnim::SetSyncZiplineRide(std::vector<float> ride) {
    if (!IsMine()) ZipLine::FollowRide(*this, ride);
}

// ---- cells ----

void TestMarvadiAnim::CalculateGridPosition() {
    row = static_cast<int>((y + 16.0f) / 16.0f);
    collumn = static_cast<int>((x + 8.0f) / 16.0f);
}

void TestMarvadiAnim::CalculateCollumnRowFromTransform() {
    SetXY(transform());
    CalculateGridPosition();
}

// ---- spawned by the map ----

void TestMarvadiAnim::SetSpawnState(float spawnXI, float spawnYI, bool tumble,
                                    bool useParachuteDelay, bool useParachute, bool onFire, bool) {
    if (onFire)
        MapUnitHits::KnockAndDamageUnit(MapController::Instance(), this, 3, DamageType::Fire, 0.0f,
                                        0.0f, 0, false);
    if (tumble) Tumble();
    if (useParachuteDelay) SetCanParachute(true);
    if (useParachute) OpenParachute();
    xI = spawnXI;
    yI = spawnYI;
    // Units switched off far from the camera come with the off-screen work.
}

engine::Vector3 TestMarvadiAnim::GetFollowPosition() {
    if (IsParachuteActive() || (parachute && parachuteDelay > 0.0f))
        return {x, parachuteTemporyPositionY, 0.0f};
    return {x, y, 0.0f};
}

void TestMarvadiAnim::SetRemoteProjectile(Projectile* p) {
    remoteProjectile = p;
    projectileTime = static_cast<float>(Now());
}

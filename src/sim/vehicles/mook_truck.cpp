/*
 * Runs the enemy's truck and the troop carrier derived from it. On a brain turn RunAI fills the
 * buttons; RunInput turns left and right into speed, and a held fire button reaches FireWeapon,
 * where one countdown and a count of releases decide what leaves next. The peer that decides for
 * the vehicle counts, the host or a lone peer makes the units, and the others follow the count and
 * the host's calls. The carrier keeps two lists of bikes: those parked at some time, by place, and
 * those still inside. Parking fills both, a release shortens only the second.
 */
#include "vehicles/mook_truck.hpp"

#include <algorithm>

#include "ai/polymorphic_ai.hpp"
#include "enemies/mook.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "rules/statistics_controller.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "vehicles/tank_weapons.hpp"

KAVOX_REGISTER(MookTruck) {
    // What the owner sends of its load (taken only from the owner).
    t.Property("TruckSpawnCount", &MookTruck::SyncedSpawnCount, &MookTruck::SetSyncedSpawnCount,
               {"Syncronize:step"});
}

KAVOX_REGISTER(MookAPC) {
    // The host makes the bikes and lets them go; the others follow its word.
    AllowedRPC(t, "ParkMotorBike", &MookAPC::ParkMotorBikeRPC, RpcRule::HostOnly);
    AllowedRPC(t, "ReleaseMotorBike", &MookAPC::ReleaseMotorBikeRPC, RpcRule::HostOnly);
}

namespace {

constexpr float kFrame = 0.0334f;
constexpr float kTruckSpeed = 80.0f;

// Gives null for an empty name or when no engine is running, so callers test the result and simply
// spawn nothing.
engine::GameObject* TemplateNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindTemplate(name) : nullptr;
}

}  // namespace

MookTruck::MookTruck() {
    health = 30;
}

void MookTruck::Start() {
    Tank::Start();
    height = 22.0f;
    if (sprite) spritePixelWidth = static_cast<int>(sprite->pixelDimensions().x);
}

bool MookTruck::MakesSoldiers() {
    return Connect::IsOffline() || Connect::IsHost();
}

// ---- driving ----

void MookTruck::RunAI() {
    // Directions are cleared before the health test, so a truck that is destroyed, or whose weapon
    // is, has none left held from the turn before.
    left = right = false;
    if ((weapon && weapon->health < 1) || health < 1) return;
    if (enemyAI) {
        // The brain writes through this bundle into the unit's own buttons, which is why fire and
        // special are read only after GetInput.
        UnitBrainButtons b{left,    right,    up,       down,     jump,       fire,
                           special, special2, special3, special4, climbButton};
        enemyAI->GetInput(b);
    }
    if (fire) FireWeapon();
    if (special) UseSpecial();
    wasFire = fire;
}

void MookTruck::RunInput() {
    if (health <= 0) return;
    // Both ways at once: it keeps what it did.
    if (left && right) return;
    // Half a unit of play still counts as ground: with the ground at 100, a truck at 100.4 drives
    // and one at 100.6 does not. Off the ground a held direction falls through to the last branch,
    // which sets the speed to 0.
    const bool onGround = y <= groundHeight + 0.5f;
    auto scale = transform().localScale();
    if (left && onGround) {
        if (engineClipPlaying != engineRollingClip) PlayRollingClip();
        // The art faces left at scale 1 and is mirrored for right. The flip happens in one frame,
        // without turning cells, so turnFrame is held at 0 below.
        transform().SetLocalScale({1.0f, scale.y, scale.z});
        xI = -kTruckSpeed;
    } else if (right && onGround) {
        if (engineClipPlaying != engineRollingClip) PlayRollingClip();
        transform().SetLocalScale({-1.0f, scale.y, scale.z});
        xI = kTruckSpeed;
    } else {
        if (engineClipPlaying == engineRollingClip) PlaySettleClip();
        xI = 0.0f;
    }
    SetActionState(xI != 0.0f ? ActionState::Rolling : ActionState::Idle);
    turnFrame = 0;
}

void MookTruck::AnimateRolling() {
    frameCounter += t;
    if (frameCounter <= kFrame) return;
    // Takes off one step instead of zeroing, so the remainder counts towards the next cell. Cells
    // 0 and 1 alternate, and the colliders rise by 1 with cell 1.
    frameCounter -= kFrame;
    SetFrame(frame() + 1);
    ShowCell(frame() % 2);
    if (colliders) colliders->SetLocalPosition({0.0f, static_cast<float>(frame() % 2), 0.0f});
}

void MookTruck::Land() {
    Tank::Land();
}

// ---- the load ----

Unit* MookTruck::SpawnSoldier(const std::string& templateName, float sx, float sy, float vx,
                              float vy, bool tumble, bool alert) {
    engine::GameObject* prefab = TemplateNamed(templateName);
    if (!prefab) return nullptr;
    return MapController::SpawnMook_Networked(*prefab, sx, sy, vx, vy, tumble, false, false, false,
                                              alert);
}

void MookTruck::FireWeapon() {
    // Only the peer that decides for the truck counts its releases.
    if (!Decides()) return;
    // The countdown runs only in calls made while fire is held, so the first soldier needs about
    // 0.6 s of holding and a pause in firing freezes the wait.
    fireDelay -= t;
    if (fireDelay >= 0.0f || mookSpawnCount >= mooksToSpawn) return;
    // Counted before anything is made: a missing template still uses up a soldier, and a deciding
    // peer that makes no soldiers keeps the right count.
    ++mookSpawnCount;
    fireDelay = 0.6f;
    SoundFeedback::Get().PlayNamedClipAt(dropClip, 0.6f, transform().position());
    if (!MakesSoldiers()) return;
    const bool alert = enemyAI && enemyAI->mentalState == MentalState::Alerted;
    // The count, already raised, varies the throw so that soldiers spread out: the first leaves at
    // 70, then 85, 100, 55, and the fifth at 70 again.
    const float speed = 15.0f * static_cast<float>(mookSpawnCount % 4) + 55.0f;
    Unit* soldier = SpawnSoldier(mookTrooper, x + 28.0f, y + 32.0f, speed, 150.0f, true, alert);
    // A soldier leaving a stunned truck is alerted to the truck's position first and then blinded
    // for 8 s.
    if (soldier && stunTime > 0.0f) {
        if (soldier->enemyAI) soldier->enemyAI->FullyAlert(x, y, -1);
        soldier->Blind(8.0f);
    }
}

void MookTruck::SetSyncedSpawnCount(int count) {
    if (Decides()) return;
    // Only a rise within the load is taken. At 2 of 6, a received 4 sets the count to 4 with a
    // single clip, while 1 or 7 changes nothing.
    if (count > mookSpawnCount && count <= mooksToSpawn) {
        mookSpawnCount = count;
        SoundFeedback::Get().PlayNamedClipAt(dropClip, 0.6f, transform().position());
    }
}

// ---- hits and death ----

void MookTruck::Blind(float time) {
    stunTime = time;
    // The brain stays blind 0.1 s longer than stunTime, so 3.1 s for the default of 3.
    if (enemyAI) enemyAI->Blind(time + 0.1f);
}

void MookTruck::Blind() {
    Blind(3.0f);
}

// Lifted by 4, unsettled and given upward speed, the wreck leaves the ground straight up; the
// colliders go 2 below their resting place to fit it.
void MookTruck::BounceOnDeath() {
    yI = 250.0f;
    y += 4.0f;
    settled = false;
    xI = 0.0f;
    if (colliders) colliders->SetLocalPosition({0.0f, -2.0f, 0.0f});
}

void MookTruck::Death(float xI_, float yI_, const DamageObject* damage) {
    // isDead guards the hop, so a repeated call goes to the base alone and cannot throw the wreck
    // up again.
    if (!isDead) {
        isDead = true;
        BounceOnDeath();
    }
    Tank::Death(xI_, yI_, damage);
}

void MookTruck::SetDeathFrame() {
    ShowCell(2);
}

void MookTruck::NotifyDeath() {
    // The flag is set before the report, so one truck counts once in the statistics however often
    // this is called.
    if (notifiedDeath) return;
    notifiedDeath = true;
    StatisticsController::NotifyTruckDeath(this);
}

// ---- the armoured personnel carrier ----

MookAPC::MookAPC() {
    health = 45;
    mooksToSpawn = 5;
}

void MookAPC::Start() {
    MookTruck::Start();
    if (inFrontPanel) inFrontPanel->SetActive(false);
    // The host makes the bikes once, for every peer; each peer parks them on
    // the host's word.
    if (!MakesSoldiers()) return;
    engine::GameObject* prefab = TemplateNamed(motorBikePrefab);
    if (!prefab) return;
    for (std::size_t i = 0; i < motorBikeDummy.size(); ++i) {
        // Each is set up alike on every peer: rolling left at 60, alerted.
        const engine::Vector3 at = transform().TransformPoint(motorBikeDummy[i]);
        auto* bike = dynamic_cast<MookMotorBike*>(
            MapController::SpawnVehicle_Networked(*prefab, at.x, at.y, -60.0f, 0.0f, true));
        // A failed spawn leaves its place empty. The index is not reused, so place i keeps
        // matching offset i on the other peers.
        if (!bike) continue;
        // Parked here at once, and on the others on arrival.
        ParkMotorBikeRPC(bike, static_cast<int>(i));
        if (!Connect::IsOffline())
            Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ParkMotorBike"), true,
                            static_cast<Unit*>(bike), static_cast<int>(i));
    }
}

namespace {

// A parked bike is switched off: no update, no brain, not woken by the camera.
void SwitchBike(MookMotorBike& bike, bool on) {
    bike.SetEnabled(on);
    if (bike.enemyAI) bike.enemyAI->SetEnabled(on);
    if (auto* off = bike.GetComponent<DisableWhenOffCamera>()) off->SetEnabled(on);
}

}  // namespace

// Reached from Start on the host, by its call on the others and from a joiner's state, so the same
// word may come twice. parkedIn_ is not cleared on release, which is how a late repeat for a bike
// that has left is refused.
void MookAPC::ParkMotorBikeRPC(Unit* unit, int place) {
    auto* bike = dynamic_cast<MookMotorBike*>(unit);
    if (!bike || place < 0 || static_cast<std::size_t>(place) >= motorBikeDummy.size()) return;
    if (parkedIn_.size() < motorBikeDummy.size()) parkedIn_.resize(motorBikeDummy.size());
    if (parkedIn_[static_cast<std::size_t>(place)]) return;
    for (const auto& b : parkedIn_)
        if (b.get() == bike) return;
    parkedIn_[static_cast<std::size_t>(place)] = bike;
    bike->carrier = this;
    SwitchBike(*bike, false);
    engine::Transform& t = bike->transform();
    t.SetPosition(transform().TransformPoint(motorBikeDummy[static_cast<std::size_t>(place)]));
    bike->ForceFaceDirection(1);
    // Read before SetParent replaces it. One field serves all the bikes, so they are taken to
    // share a parent.
    motorBikeNaturalParent = t.parent();
    t.SetParent(&transform(), true);
    motorBikes.push_back(bike);
}

// Emptied entries at the front are dropped first, so a bike destroyed while parked does not use up
// a release.
void MookAPC::ReleaseMotorBike() {
    while (!motorBikes.empty() && !motorBikes.front()) motorBikes.erase(motorBikes.begin());
    if (motorBikes.empty()) return;
    Unit* bike = motorBikes.front().get();
    if (!Connect::IsOffline())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "ReleaseMotorBike"), true, bike);
    ReleaseMotorBikeRPC(bike);
}

void MookAPC::ReleaseMotorBikeRPC(Unit* unit) {
    auto it = std::find_if(motorBikes.begin(), motorBikes.end(),
                           [&](const engine::Ref<MookMotorBike>& b) { return b.get() == unit; });
    // The null test matters: a null unit would match an emptied entry in the list, and that entry
    // would then be dereferenced.
    if (!unit || it == motorBikes.end()) return;
    MookMotorBike& bike = **it;
    motorBikes.erase(it);
    engine::Transform& t = bike.transform();
    // The carrier may have driven on since parking, so the bike's own x and y are set from where
    // its transform is now. It is switched on last, so that its first update starts from there.
    const engine::Vector3 at = t.position();
    bike.SetXY(at.x, at.y);
    t.SetParent(motorBikeNaturalParent.get(), true);
    SwitchBike(bike, true);
    ++bikesReleased;
}

namespace {

// What a joiner is sent of a carrier: the bike parked in each place.
struct CarrierState {
    std::vector<engine::Object*> parking;
    template <class F>
    void Fields(F& f) {
        f("parking", parking);
    }
};

}  // namespace

// The parking goes ahead of the truck's state, and UnpackState reads in the same order; changing
// one side alone would misread the stream.
VantorStream& MookAPC::PackState(VantorStream& stream) {
    PackStateFields(stream, CarrierState{Parking()});
    return MookTruck::PackState(stream);
}

VantorStream& MookAPC::UnpackState(VantorStream& stream) {
    ParkFromState(
        UnpackStateFields(stream, CarrierState{}, StateRead::KeepOnMismatch, "a carrier's")
            .parking);
    return MookTruck::UnpackState(stream);
}

// Lists a bike only if it has a place and is still inside. With three places and the first bike
// gone the result is null, second, third, so a joiner parks the rest where they belong.
std::vector<engine::Object*> MookAPC::Parking() const {
    std::vector<engine::Object*> parking(motorBikeDummy.size(), nullptr);
    for (std::size_t p = 0; p < parkedIn_.size() && p < parking.size(); ++p) {
        MookMotorBike* bike = parkedIn_[p].get();
        if (!bike) continue;
        for (const auto& b : motorBikes)
            if (b.get() == bike) parking[p] = bike;
    }
    return parking;
}

void MookAPC::ParkFromState(const std::vector<engine::Object*>& parking) {
    // The host parked them itself; a peer's own bikes are only the host's.
    if (MakesSoldiers()) return;
    const std::size_t places = std::min(parking.size(), motorBikeDummy.size());
    for (std::size_t p = 0; p < places; ++p)
        if (auto* bike = dynamic_cast<MookMotorBike*>(parking[p]))
            ParkMotorBikeRPC(bike, static_cast<int>(p));
}

void MookAPC::FireWeapon() {
    if (!Decides()) return;
    fireDelay -= t;
    if (fireDelay >= 0.0f || mookSpawnCount >= mooksToSpawn) return;
    // The bikes go first, 0.8 s apart; they are not counted with the soldiers.
    if (!motorBikes.empty() && MakesSoldiers()) {
        fireDelay = 0.8f;
        ReleaseMotorBike();
        return;
    }
    fireDelay = 0.5f;
    if (inFrontPanel) inFrontPanel->SetActive(true);
    ShowCell(3);  // the open door
    ++mookSpawnCount;
    SoundFeedback::Get().PlayNamedClipAt(dropClip, 0.6f, transform().position());
    if (!MakesSoldiers()) return;
    Unit* soldier = SpawnSoldier(mookSuicide, x + 10.0f, y + 26.0f, -10.0f, 0.0f, false, true);
    if (soldier && stunTime > 0.0f && soldier->enemyAI) soldier->enemyAI->FullyAlert(x, y, -1);
}

void MookAPC::SetSyncedSpawnCount(int count) {
    // The base may refuse the number, so the panel opens only if the count really rose.
    const int before = mookSpawnCount;
    MookTruck::SetSyncedSpawnCount(count);
    if (mookSpawnCount > before && inFrontPanel) inFrontPanel->SetActive(true);
}

void MookAPC::Death(float xI_, float yI_, const DamageObject* damage) {
    // Read before the base call sets isDead; otherwise no death would look like the first and
    // nothing would get out.
    const bool first = !isDead;
    if (inFrontPanel) inFrontPanel->SetActive(false);
    MookTruck::Death(xI_, yI_, damage);
    if (!first || !MakesSoldiers()) return;
    // Two parked bikes get out; a third stays inside.
    for (int i = 0; i < 2; ++i) ReleaseMotorBike();
    // With 4 of 5 soldiers released three still jump; with 5 of 5 none do. The bikes above leave
    // in both cases.
    if (mookSpawnCount >= mooksToSpawn || !Decides()) return;
    // Whatever number was left, three jump out.
    SpawnSoldier(mookSuicide, x - 12.0f, y + 26.0f, -60.0f, 230.0f, true, true);
    SpawnSoldier(mookSuicide, x, y + 26.0f, -10.0f, 280.0f, true, true);
    SpawnSoldier(mookSuicide, x + 8.0f, y + 26.0f, 60.0f, 230.0f, true, true);
}

/*
 * Pins a character on the object and kills it there. ImpaleUnit is the networked way in: it checks
 * the sender and whether the unit already hangs, then ImpaleUnitRPC attaches, places and damages
 * the unit and gives the body its collider. ImpaleUnitRPC repeats neither check, so a direct
 * caller must have made them.
 */
#include "objects/impaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/time/time.hpp"
#include "feedback/sound_feedback.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"
#include "units/damage_type.hpp"

KAVOX_REGISTER(Impaler) {
    // Checked in the call: the unit's owner, or any peer for an enemy.
    AllowedRPC(t, "ImpaleUnit", &Impaler::ImpaleUnit, RpcRule::Anyone);
}

bool Impaler::EvaluateImpalent(TestMarvadiAnim*) {
    return false;
}

// The sum is taken in 64 bits because the largest int plus one would overflow. Health 3 gives 4,
// health -5 is raised to 1 and health 20000 is held at 10000.
int Impaler::ImpaleDamage(int health) {
    const long long d = static_cast<long long>(health) + 1;
    return static_cast<int>(std::clamp<long long>(d, 1, 10000));
}

void Impaler::ImpaleUnit(TestMarvadiAnim* unit) {
    if (unit == nullptr) return;
    PID sender = RPCController::LastSender();
    // Calls without a sender, from this peer or about an enemy skip the owner test; the rest are
    // logged and dropped unless the sender owns the unit.
    if (sender.present() && !(sender == PID::MyID()) && !unit->IsEnemy() &&
        !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, sender, unit)) {
        Networking::RPCSecurity::LogRefusal(
            sender, "an impalement", unit->gameObject().name() + ": only its owner impales it.");
        return;
    }
    if (unit->impaledByTransform) return;
    ImpaleUnitRPC(unit);
}

void Impaler::ImpaleUnitRPC(TestMarvadiAnim* unit) {
    if (unit == nullptr || unit->invulnerable()) return;
    unit->impaledBy = this;
    // Impale is given the health and speeds as they are before the damage below.
    unit->Impale(&transform(), {0.0f, -1.0f, 0.0f}, unit->health, unit->xI, unit->yI, 0.0f, 0.0f);
    SnapUnitToPosition(unit);
    // Rounded rather than cut, so that a scale of -0.99 still gives -1 and not 0.
    const int facing = static_cast<int>(std::lround(unit->transform().localScale().x));
    unit->Damage(ImpaleDamage(unit->health), DamageType::Spikes, 0.0f, 0.0f, facing, nullptr,
                 unit->x, unit->y + 8.0f);
    // The body becomes a little platform; a repeated impalement keeps the one.
    if (!unit->impalementCollider) {
        engine::GameObject& go = unit->gameObject().CreateChild("ImpalementCollider");
        go.transform().SetLocalPosition({1.0f, 4.0f, 0.0f});
        go.AddComponent<engine::BoxCollider>().SetSize({20.0f, 9.0f, 64.0f});
        go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        go.SetTag("Slime");
        unit->impalementCollider = &go;
    }
    MakeImpaleEffects();
}

// A unit within 8 of the target on both axes stays put. Otherwise it is set 3 above the target
// height: with no offsets and the impaler at y 100, a unit at y 109 moves to 103 and one directly
// above at 107 stays.
void Impaler::SnapUnitToPosition(Unit* unit) {
    const engine::Vector3 p = transform().position();
    const float tx = p.x + impaleOffsetX, ty = p.y + impaleOffsetY;
    if (std::abs(unit->x - tx) > 8.0f || std::abs(unit->y - ty) > 8.0f)
        unit->SetXY(tx, p.y + 3.0f + impaleOffsetY);
}

void Impaler::MakeImpaleEffects() {
    PlayDeathSound();
}

void Impaler::PlayDeathSound() {
    SoundFeedback::Get().PlayNamedClipAt(deathSound, 0.75f, transform().position());
}

void Impaler::PlayCutSound() {
    const float now = static_cast<float>(engine::Time::time());
    // A refused call leaves the stamp alone, so steady calls still sound again once 0.2 seconds
    // have passed.
    if (now - lastCutSoundTime <= 0.2f) return;
    lastCutSoundTime = now;
    SoundFeedback::Get().PlayNamedClipAt(cutSound, 0.3f, transform().position());
}

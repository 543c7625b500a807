/*
 * Drives a spike through a cycle of waiting, springing out, standing and drawing back, and deals
 * with the units it meets. Update advances the phase, places the spike from its retracted position
 * plus the current length, and then scans for victims while it is out. While armed, the host or an
 * offline game looks for a unit on the trigger line and sends Trigger to all peers. The scan
 * relies on the position and the phase being set first, because its boxes are built from the
 * spike's current place.
 */
#include "objects/proctol_spike.hpp"

#include <algorithm>
#include <cmath>

#include "core/easing/easer.hpp"
#include "engine/time/time.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"
#include "units/damage_type.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(ProctolSpike) {
    // Any peer that sees a unit cross the line; only an armed spike springs.
    // Every peer sees who crosses the spike; the host's word springs it on all.
    AllowedRPC(t, "Trigger", &ProctolSpike::Trigger, RpcRule::HostOnly);
}

namespace {

// Compares with a tiny tolerance, so directions need not be equal to the last bit.
bool Same(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) < 0.00001f;
}

engine::Vector3 Rounded(engine::Vector3 v) {
    // Clears the small errors a rotation leaves, so an up of (0.99999, 0.00001, 0) can be matched
    // against a plain axis.
    return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
}

// The body of a unit, feet at its position.
struct Box {
    float x0, y0, x1, y1;
};
Box BodyOf(const Unit& u) {
    // A unit at (100, 40) fills 95 to 105 across and 40 to 56 upwards.
    return {u.x - 5.0f, u.y, u.x + 5.0f, u.y + 16.0f};
}
bool Overlap(const Box& a, const Box& b) {
    // The comparisons are strict, so boxes that only touch along an edge do not overlap. Each box
    // must have its low corner in x0 and y0.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

void ProctolSpike::Start() {
    Impaler::Start();
    // Every later position is measured from this point, so it is fixed once, after the base Start,
    // with the sheath depth taken along the spike's own up.
    retractedPosition = transform().position() - transform().up() * sheathDepth;
    transform().SetPosition(retractedPosition);
    const engine::Vector3 up = Rounded(transform().up());
    isHorizontal = Same(up, {1.0f, 0.0f, 0.0f}) || Same(up, {-1.0f, 0.0f, 0.0f});
    initPos = {retractedPosition.x, retractedPosition.y};
}

bool ProctolSpike::MovesOntoSpike(float xI, float yI, engine::Vector3 up, bool horizontal) {
    engine::Vector3 v{std::nearbyint(xI), std::nearbyint(yI), 0.0f};
    // A fall of exactly 70 still counts as movement; rises are not filtered, which matters for a
    // spike pointing down.
    if (v.y > -70.0f && v.y < 0.0f) v.y = 0.0f;
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len == 0.0f) return false;
    // The cosine between movement and spike: negative means against the point. For an upright
    // spike, (200, -100) gives about -0.45 and counts, while (30, -50) loses its slow fall and
    // gives 0. A horizontal spike gets 1 and so catches units only on the frame of full extension.
    const float d = horizontal ? 1.0f : (v.x * up.x + v.y * up.y) / len;
    return d < -0.1f;
}

void ProctolSpike::Trigger() {
    // The check makes repeated messages harmless: one that arrives in the middle of a cycle
    // changes nothing.
    if (state == State::Armed) state = State::Triggered;
}

bool ProctolSpike::RunPhase(float t) {
    const float h = static_cast<float>(protrusionHeight);
    // A new phase starts from zero; time left over from the old one is dropped, so at most one
    // phase change happens per call.
    auto enter = [&](State s) {
        state = s;
        timer = 0.0f;
    };
    switch (state) {
        case State::Armed:
            TriggerTest();
            break;
        case State::Triggered:
            enter(State::Warning);
            break;
        case State::Warning:
            timer += t;
            offset.y = 0.0f;
            if (timer >= 0.25f) {
                enter(State::Releasing);
                SoundFeedback::Get().PlayNamedClipAt(triggeredSound, 0.3f, transform().position());
            }
            break;
        case State::Releasing: {
            timer += t;
            // The cubic curve starts slowly: halfway through the 0.075 s the spike shows an eighth
            // of its length, 3.5 of 28.
            offset.y = Easer::Ease(EaserEase::InCubic, 0.0f, h, timer / 0.075f);
            if (timer >= 0.075f) {
                enter(State::Idle);
                // The last frame usually overshoots the 0.075 s, so the length is set outright
                // instead of being taken from the curve.
                offset.y = h;
                return true;  // full length this frame: everyone there is caught
            }
            break;
        }
        case State::Idle:
            if (timer >= 2.0f) {
                enter(State::Retracting);
                SoundFeedback::Get().PlayNamedClipAt(retractSound, 0.3f, transform().position());
            } else {
                timer += t;
            }
            break;
        case State::Retracting:
            if (timer >= 1.0f) {
                enter(State::Settling);
                offset.y = 0.0f;
            } else {
                timer += t;
                // The way back takes one second at an even pace: after 0.25 s, 21 of 28 still
                // stand out.
                offset.y = Easer::Ease(EaserEase::Linear, h, 0.0f, timer);
            }
            break;
        case State::Settling:
            // A short rest of 0.1 s before the line is watched again; a Trigger during it is
            // ignored.
            if (timer >= 0.1f)
                enter(State::Armed);
            else if (timer < 0.2f)
                timer += t;
            break;
    }
    return false;
}

void ProctolSpike::Update() {
    if (Map::State().isEditing) return;
    const bool extended = RunPhase(engine::Time::deltaTime());
    const engine::Vector3 up = transform().up();
    // Computed afresh from the retracted position, not added to the last one, so repeated cycles
    // do not make the spike drift.
    transform().SetPosition(retractedPosition + up * offset.y);
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    Impaler::Update();
    // On the frame of full extension RunPhase has already moved on to Idle, so Idle must be in
    // this list for the extended scan to run.
    if (state == State::Releasing || state == State::Idle || state == State::Retracting)
        ImpaleScan(extended);
}

void ProctolSpike::TriggerTest() {
    const engine::Vector3 up = transform().up();
    // The line starts 12 units above the retracted position and is 48 long, widened by 1 all
    // round. For an upright spike at (100, 40) it covers x 99 to 101 and y 51 to 101.
    const engine::Vector3 from = retractedPosition + up * 12.0f;
    const engine::Vector3 to = from + up * 48.0f;
    const Box line{std::min(from.x, to.x) - 1.0f, std::min(from.y, to.y) - 1.0f,
                   std::max(from.x, to.x) + 1.0f, std::max(from.y, to.y) + 1.0f};
    if (!Connect::IsHost() && !Connect::IsOffline()) return;
    for (Unit* u : MapUnitSearches::GetUnitsInRange(100.0f, 100.0f, x, y, false)) {
        if (!Overlap(line, BodyOf(*u))) continue;
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Trigger"), false);
        // One unit is enough to spring the spike, so the search stops at the first.
        return;
    }
}

bool ProctolSpike::EvaluateImpalent(TestMarvadiAnim* unit) {
    if (unit == nullptr) return false;
    const engine::Vector3 up = transform().up();
    // The shaft reaches from 18 behind the position to 15 ahead, widened by 3: an upright spike at
    // (100, 40) covers x 97 to 103 and y 19 to 58.
    const engine::Vector3 a = transform().position() - up * 18.0f, b = a + up * 33.0f;
    const Box shaft{std::min(a.x, b.x) - 3.0f, std::min(a.y, b.y) - 3.0f, std::max(a.x, b.x) + 3.0f,
                    std::max(a.y, b.y) + 3.0f};
    return Overlap(shaft, BodyOf(*unit));
}

void ProctolSpike::ImpaleScan(bool extended) {
    const engine::Vector3 up = transform().up();
    const engine::Vector3 p = transform().position() + up;
    // The push goes along the spike with 4 added upwards: (0, 14) for an upright spike, (10, 4)
    // for one pointing right.
    const float pushX = up.x * 10.0f, pushY = up.y * 10.0f + 4.0f;
    for (Unit* u : MapUnitSearches::GetUnitsInRange(48, p.x, p.y, true)) {
        if (!extended && !MovesOntoSpike(u->xI, u->yI, up, isHorizontal)) continue;
        auto* unit = dynamic_cast<TestMarvadiAnim*>(u);
        if (unit == nullptr || !unit->IsNotReplicantHero() || !EvaluateImpalent(unit)) continue;
        // A unit already hanging on this very spike is spared the crush damage below, which would
        // otherwise strike it again on later scans.
        const bool hangsHere = unit->impaledByTransform == &transform();
        if (unit->health <= 0) {
            if (!hangsHere) unit->Damage(30, DamageType::Crush, pushX, pushY, 0, this, 0.0f, 0.0f);
        } else if (isHorizontal) {
            // A sideways spike kills but does not impale.
            if (!hangsHere)
                unit->Damage(unit->health + 1, DamageType::Crush, pushX, pushY, 0, this, 0.0f,
                             0.0f);
        } else if (unit->hasBeenCoverInAcid) {
            // A unit covered in acid is not hung up; it takes one point and a push of 100 along
            // the spike.
            unit->Damage(1, DamageType::Spikes, up.x * 100.0f, up.y * 100.0f, 0, this, initPos.x,
                         initPos.y);
        } else if (!unit->impaledByTransform) {
            // Sent only for a unit that hangs nowhere yet, so one held by another spike is not
            // taken over.
            Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ImpaleUnit"), false, unit);
        }
    }
}

void ProctolSpike::SnapUnitToPosition(Unit* unit) {
    const engine::Vector3 up = transform().up();
    engine::Vector3 tip = transform().position() + up * 9.0f;
    // The 4 units down apply unless the spike points straight down: at (100, 40) an upright spike
    // holds the unit at (100, 45), a downward one at (100, 31).
    if (!Same(Rounded(up), {0.0f, -1.0f, 0.0f})) tip.y -= 4.0f;
    unit->SetXY(tip.x, tip.y);
    unit->xI = 0.0f;
    // Small enough that MovesOntoSpike rounds it to zero, so a unit just placed here does not
    // count as moving onto the spike.
    unit->yI = 0.01f;
}

bool ProctolSpike::Damage(DamageObject damage) {
    // Armed is the only phase that turns a hit away; in the others Impaler decides.
    if (state == State::Armed) return false;
    return Impaler::Damage(damage);
}

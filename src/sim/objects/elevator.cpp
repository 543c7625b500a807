/*
 * Moves lifts between ledges, crushes units caught in their way and drops a lift that has
 * collapsed. A request travels from GoUp or GoDown through SendMove to the RPC handlers, where
 * TakeMove lets only the host's order through; a stop is then chosen and Update drives the lift
 * until StopElevator. The stops depend on the ceiling and floor that CheckPosition measures, so
 * that has to run before a move. Collapse switches Update over to RunFall, which ends in Land and
 * the lift's destruction. The giant lift reuses this path but descends diagonally and can finish
 * the level.
 */
#include "objects/elevator.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "units/character_controller.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(Elevator) {
    // Anyone may ask for a move; only the host's carries a position (see
    // TakeMove).
    AllowedRPC(t, "GoUpRPC", &Elevator::GoUpRPC, RpcRule::Anyone);
    AllowedRPC(t, "GoDownRPC", &Elevator::GoDownRPC, RpcRule::Anyone);
    t.Method("GoUp", &Elevator::GoUp);
    t.Method("GoDown", &Elevator::GoDown);
    t.Method("Activate", &Elevator::Activate);
}

KAVOX_REGISTER(GiantElevator) {}

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Tests against the ground layer only. Having no collision service looks the same to callers as a
// ray that hits nothing.
std::optional<MapRayHit> Ray(engine::Vector3 from, engine::Vector3 dir, float length) {
    if (!engine::Engine::Current().FindService<MapCollision>()) return std::nullopt;
    return Map::Collision().Raycast(from, dir, length, Map::State().groundLayer);
}

// A ledge is a solid cell with an open one at openRow. It asks how the blocks were originally, so
// the answer doesn't follow later changes to them.
bool IsLedge(int c, int solidRow, int openRow) {
    return Map::WasBlockOriginallySolid(c, solidRow) && !Map::WasBlockOriginallySolid(c, openRow);
}

// PackState and UnpackState share this one field list, so what is written and what is read stay in
// step.
struct ElevatorState {
    engine::Vector2 position;
    template <class F>
    void Fields(F& f) {
        f("position", position);
    }
};

}  // namespace

// ---- life ----

void Elevator::Start() {
    Doodad::Start();
    // An audio source already on the object is kept with its own settings.
    if (!GetComponent<engine::AudioSource>()) {
        auto& audio = gameObject().AddComponent<engine::AudioSource>();
        audio.SetPlayOnAwake(false);
        audio.SetDopplerLevel(0.1f);
        audio.SetRolloffMode(engine::AudioRolloffMode::Linear);
        audio.SetMaxDistance(320.0f);
        audio.SetSpatialBlend(1.0f);
        audio.SetLoop(true);
        audio.SetVolume(0.2f);
        if (!elevatorMoving.empty()) audio.SetClip(EffectFeedback::Get().SoundClip(elevatorMoving));
        audio.Stop();
    }
    audio_ = GetComponent<engine::AudioSource>();
    // A resting lift has its target at its own height.
    targetY = y;
    // While editing, the measuring is skipped; Update does it later if checkedPosition is still
    // false.
    if (!Map::State().isEditing) CheckPosition();
}

void Elevator::CheckPosition() {
    checkedPosition = true;
    for (float dx : {-17.0f, 17.0f}) {
        auto hit = Ray({x + dx, y + elevatorTop, 0.0f}, {0, 1, 0}, 1500.0f);
        if (!hit) continue;
        if (Block* block = hit->object ? hit->object->GetComponent<Block>() : nullptr)
            block->AttachMe(this);
        // The lower of the two ceiling hits wins: 200 on one side and 184 on the other give 184.
        // If both rays miss, ceilingY keeps its earlier value.
        if (hit->point.y < ceilingY) {
            ceilingY = hit->point.y;
            if (engine::SpriteSM* wire = elevatorWires.get())
                SetElevatorWires(ceilingY - wire->transform().position().y);
        }
    }
    // The higher of the two floor hits wins, so the lift stops above whichever side rises further.
    for (float dx : {-17.0f, 17.0f})
        if (auto hit = Ray({x + dx, y + elevatorBottom, 0.0f}, {0, -1, 0}, 500.0f))
            floorY = std::max(floorY, hit->point.y);
}

void Elevator::SetElevatorWires(float height) {
    engine::SpriteSM* wire = elevatorWires.get();
    if (!wire) return;
    // Pixel height and drawn height change together, so a longer wire shows more of its picture
    // instead of stretching it.
    wire->SetPixelDimensions(wire->pixelDimensions().x, height);
    wire->SetSize(wire->width(), height);
}

void Elevator::SetPosition() {
    SetPosition(0.0f);
}

void Elevator::SetPosition(float xOffset) {
    // The offset moves only the drawn object and leaves x alone, so the shaking before a fall
    // doesn't make the lift drift.
    const engine::Vector3 p = transform().position();
    transform().SetPosition({x + xOffset, y, p.z});
}

// ---- the host's moves ----

void Elevator::SendMove(bool up) {
    // Carries the sender's own x and y, so that peers taking the host's order start from the same
    // point.
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, up ? "GoUpRPC" : "GoDownRPC"), false, x,
                    y);
}

void Elevator::GoUp() {
    if (!moving) SendMove(true);
}

void Elevator::GoDown() {
    if (!moving) SendMove(false);
}

void Elevator::Activate() {
    // Asked of the host like any other move, so every peer's lift goes.
    GoDown();
}

bool Elevator::TakeMove(bool up) {
    // Offline there is no host to ask, so the move is taken at once.
    if (Connect::IsOffline()) return true;
    const PID sender = RPCController::LastSender();
    // A call with no sender came from this peer itself, so it counts as the host's only when this
    // peer is the host.
    const bool fromHost =
        sender.present() ? Networking::RPCSecurity::SenderPasses(RpcRule::HostOnly, sender, nullptr)
                         : Connect::IsHost();
    if (fromHost) return true;
    // Another peer's ask: the host starts its own move, with its own position.
    if (Connect::IsHost() && !moving) SendMove(up);
    // The asker's call is dropped on every peer, the host included, so its position is never used;
    // the lift moves on the host's own order.
    return false;
}

float Elevator::FindStopUp() const {
    const int r = Map::GetRow(y);
    float last = y;
    // Climbs in steps of 16 until a ledge two columns to either side is level with the lift, or
    // the ceiling is too near. With y 100, ceilingY 200 and no ledge, it tries 116, 132, 148 and
    // 164; 180 exceeds the limit of 168, so 164 is returned. If even the first step is too high, y
    // comes back and the lift stays put.
    for (int k = 1;; ++k) {
        const float h = y + 16.0f * k;
        if (h > ceilingY - 32.0f) return last;
        for (int side : {-2, 2})
            if (IsLedge(collumn + side, r + k - 1, r + k)) return h;
        last = h;
    }
}

float Elevator::FindStopDown() const {
    // Too close to the floor to go down at all: with floorY 0, a lift at 36 stays there, since 4
    // is less than 8.
    if (y - 32.0f < floorY + 8.0f) return y;
    const int r = Map::GetRow(y);
    for (int k = 1;; ++k) {
        const float h = y - 16.0f * k;
        for (int side : {-2, 2})
            if (IsLedge(collumn + side, r - 1 - k, r - k)) return h;
        // The floor is tested after the step, so the stop may lie below the limit. From y 100 with
        // floorY 0 and no ledge, 84, 68 and 52 pass and 36 is returned.
        if (h - 32.0f < floorY + 8.0f) return h;
    }
}

void Elevator::GoUpRPC(float newX, float newY) {
    // moving and falling are tested before TakeMove, so a host whose lift is busy doesn't send out
    // a new order.
    if (moving || falling || !TakeMove(true)) return;
    x = newX;
    y = newY;
    targetY = FindStopUp();
    // With no stop to reach, the lift doesn't start: no sound, shake or motor. Otherwise it sets
    // off at a quarter of its speed and Update accelerates it.
    if (targetY != y) {
        yI = speed * 0.25f;
        StartMoving();
    }
}

void Elevator::GoDownRPC(float newX, float newY) {
    if (moving || falling || !TakeMove(false)) return;
    x = newX;
    y = newY;
    StartMoveDown();
}

void Elevator::StartMoveDown() {
    // Kept apart from GoDownRPC so that the giant lift can replace the route while sharing the
    // checks on who may order a move.
    targetY = FindStopDown();
    if (targetY != y) {
        yI = -speed * 0.25f;
        StartMoving();
    }
}

void Elevator::StartMoving() {
    if (moving) return;
    BlockEffects::Sound(kSounds, "effort", x, y, 0.25f);
    CameraFeedback::Get().Shake(0.25f, 2.0f, {x, y, 0.0f});
    moving = true;
    if (audio_) audio_->Play();
}

void Elevator::StopElevator() {
    // Snaps to the stop, removing what the last frame overshot, so the next search starts from the
    // exact height.
    y = targetY;
    moving = false;
    yI = 0.0f;
    CameraFeedback::Get().Shake(0.3f, 2.0f, {x, y, 0.0f});
    if (audio_) {
        audio_->Stop();
        // The pitch drops to almost nothing so that the hum winds up again on the next move.
        audio_->SetPitch(0.01f);
    }
    BlockEffects::Sound(kSounds, "hit", x, y, 0.2f);
}

void Elevator::AccelerateUp(float dt) {
    yI = Lerp(yI, speed, 15.0f * dt);
}

void Elevator::AccelerateDown(float dt) {
    yI = Lerp(yI, -speed, 15.0f * dt);
}

void Elevator::Update() {
    Doodad::Update();
    if (Map::State().isEditing) return;
    if (!checkedPosition) CheckPosition();
    const float dt = engine::Time::deltaTime();
    if (falling) {
        RunFall(dt);
        return;
    }
    if (!moving) return;
    // Runs before the step, while targetY still tells which way the lift is heading; after
    // StopElevator the two heights are equal.
    HitUnits();
    if (targetY > y) {
        if (audio_) audio_->SetPitch(Lerp(audio_->pitch(), 6.0f, 5.0f * dt));
        AccelerateUp(dt);
        y += yI * dt;
        if (y >= targetY) StopElevator();
    } else {
        if (audio_) audio_->SetPitch(Lerp(audio_->pitch(), 4.0f, 5.0f * dt));
        AccelerateDown(dt);
        y += yI * dt;
        // Sideways motion exists only on the way down, for the giant lift's diagonal route.
        x += xI * dt;
        if (y <= targetY) StopElevator();
    }
    if (engine::SpriteSM* wire = elevatorWires.get())
        SetElevatorWires(ceilingY - wire->transform().position().y);
    SetPosition();
}

// ---- crushing ----

void Elevator::HitUnits() {
    auto crush = [&](float ux, float uy) {
        MapUnitHits::HitUnits(this, 20, DamageType::Crush, 11.0f, 2.0f, ux, uy, 0.0f, yI, true,
                              false);
    };
    // Each side is judged on its own, and units are crushed only where ground is less than 18 away
    // in the direction of travel. Rising with the top at 100, a ceiling at 110 crushes on that
    // side, while one at 130 doesn't yet.
    if (targetY > y) {
        const float top = y + elevatorTop;
        for (float side : {-1.0f, 1.0f})
            if (auto hit = Ray({x + 16.0f * side, top, 0.0f}, {0, 1, 0}, 500.0f);
                hit && hit->point.y < top + 18.0f)
                crush(x + 12.0f * side, top);
    } else {
        const float bottom = y + elevatorBottom;
        for (float side : {-1.0f, 1.0f})
            if (auto hit = Ray({x + 16.0f * side, bottom, 0.0f}, {0, -1, 0}, 500.0f);
                hit && hit->point.y > bottom - 18.0f)
                crush(x + 11.0f * side, bottom - 2.0f);
    }
}

// ---- the fall ----

void Elevator::Collapse() {
    // A second collapse does nothing, so the registry gets the lift once. The drop itself is left
    // to Update, and falling also makes the RPC handlers refuse further moves.
    if (collapsed) return;
    Registry::AddCollapsedDoodad(Nid());
    falling = true;
    collapsed = true;
    moving = false;
}

float Elevator::FallGroundHeight(float bottom) {
    // Stands in for the ground when all three rays miss, so a lift over a bottomless gap still
    // lands at -50. Otherwise the highest hit counts, and units are crushed under each ray whose
    // ground is less than 18 below.
    float g = -50.0f;
    for (float dx : {-16.0f, 16.0f, 0.0f}) {
        auto hit = Ray({x + dx, bottom, 0.0f}, {0, -1, 0}, 500.0f);
        if (!hit) continue;
        g = std::max(g, hit->point.y);
        if (hit->point.y > bottom - 18.0f)
            MapUnitHits::HitUnits(this, 20, DamageType::Crush, 8.0f, 2.0f,
                                  x + (dx < 0   ? -11.0f
                                       : dx > 0 ? 11.0f
                                                : 0.0f),
                                  bottom - 2.0f, 0.0f, yI, true, false);
    }
    return g;
}

void Elevator::RunFall(float dt) {
    // Keeps the landing and its damage from happening twice if Update runs again before the lift
    // is gone.
    if (landed) return;
    if (engine::SpriteSM* wire = elevatorWires.get()) wire->gameObject().SetActive(false);
    if (shakeCounter > 0.0f) {
        // Sways up to 2 units either way before dropping. Squaring the counter makes the sway slow
        // down as it runs out.
        SetPosition(2.0f * std::sin(shakeCounter * shakeCounter * 120.0f));
        shakeCounter -= dt;
        return;
    }
    // Speeds are negative on the way down, so max is what limits the fall to terminalVelocity. At
    // dt 0.02 each frame adds 14 to the downward speed.
    yI = std::max(yI - 700.0f * dt, terminalVelocity);
    const float bottom = y + elevatorBottom;
    const float g = FallGroundHeight(bottom);
    // Tested before the step is taken, so the lift never sinks through the ground it is about to
    // hit.
    if (bottom + yI * dt <= g) {
        Land();
        return;
    }
    y += yI * dt;
    SetPosition();
}

void Elevator::Land() {
    landed = true;
    BlockEffect blast(BlockEffect::Kind::Explosion);
    blast.x = x;
    blast.y = y;
    blast.radius = 8.0f;
    blast.force = 0.6f;
    BlockEffects::Show(blast);
    BlockEffects::Shake(0.7f, x, y);
    EffectFeedback::Get().GlassShards(x, y, 30, 16.0f, 16.0f, 160.0f, 250.0f, 0.0f, 125.0f, 0.0f,
                                      1.0f, 0.4f, 1.0f);
    const float bottom = y + elevatorBottom;
    // Whatever lies within 13 units under the left, right and middle takes crush damage; an object
    // under two of the rays is sent it twice.
    for (float dx : {-16.0f, 16.0f, 0.0f})
        if (auto hit = Ray({x + dx, bottom, 0.0f}, {0, -1, 0}, 13.0f); hit && hit->object)
            hit->object->SendMessage("Damage", DamageObject(20, DamageType::Crush, 0, 0,
                                                            hit->point.x, hit->point.y, nullptr));
    // Comes last because the rays and messages above still use the lift's position.
    gameObject().engine().Destroy(gameObject());
}

// ---- a joiner's state ----

VantorStream& Elevator::PackState(VantorStream& stream) {
    // The position is written only for a lift that has left its starting place.
    if (x != initialXY.x || y != initialXY.y) PackStateFields(stream, ElevatorState{{x, y}});
    return KavoxObject::PackState(stream);
}

VantorStream& Elevator::UnpackState(VantorStream& stream) {
    // The present position is passed in as the fallback for a mismatch.
    const engine::Vector2 p =
        UnpackStateFields(stream, ElevatorState{{x, y}}, StateRead::KeepOnMismatch, "a lift's")
            .position;
    x = p.x;
    y = p.y;
    // Without this the old target would differ from the new height, and the lift would no longer
    // count as being at its stop.
    targetY = y;
    SetPosition();
    return KavoxObject::UnpackState(stream);
}

// ---- the giant lift ----

void GiantElevator::CheckPosition() {
    checkedPosition = true;
    // Used when the diagonal ray finds no ground above -128. The ray runs down to the right at 45
    // degrees, the path the lift itself will take, so the floor is measured where the ride ends
    // and not straight below.
    floorY = -128.0f;
    const engine::Vector3 dir = engine::Vector3{1.0f, -1.0f, 0.0f}.normalized();
    if (auto hit = Ray({x, y + elevatorBottom, 0.0f}, dir, 3500.0f); hit && hit->point.y > -128.0f)
        floorY = hit->point.y + 16.0f;
}

void GiantElevator::StartMoveDown() {
    // Stops 40 above the measured floor: ground hit at 64 gives floorY 80 and a target of 120,
    // while no ground gives -88.
    targetY = floorY + 40.0f;
    if (targetY != y) {
        // Equal sideways and downward speeds, which AccelerateDown raises at the same rate, keep
        // the ride on the 45 degree line that CheckPosition probed.
        xI = speed * 0.25f;
        yI = -speed * 0.25f;
        StartMoving();
    }
}

void GiantElevator::StartMoving() {
    // The base class has this guard too, but returning from it wouldn't stop the victory code
    // below from running.
    if (moving) return;
    Elevator::StartMoving();
    // A floor below 0 marks the ride that wins the level. The flag arms the countdown once,
    // however often the lift sets off.
    if (!hasDoneVictory && floorY < 0.0f) {
        hasDoneVictory = true;
        victoryDelay = 0.75f;
    }
}

void GiantElevator::AccelerateDown(float dt) {
    Elevator::AccelerateDown(dt);
    xI = Lerp(xI, speed, 15.0f * dt);
}

void GiantElevator::Update() {
    Elevator::Update();
    if (victoryDelay <= 0.0f) return;
    victoryDelay -= engine::Time::deltaTime();
    // A joiner's lift set off after the host's, on the host's word: the level
    // the host ends on every peer on one frame makes its riders safe there too.
    if (victoryDelay > 0.0f && !GameModeController::IsLevelFinished()) return;
    // Zeroing the delay makes the early return above catch every later frame, so the ending runs
    // once even when the finished level cut the countdown short.
    victoryDelay = 0.0f;
    // The heroes riding it off the city's edge are past harm there, on every
    // peer; the host ends the level and its end reaches every peer.
    HeroController::SetAllHeroesImmuneToOutOfBounds();
    if ((Connect::IsHost() || Connect::IsOffline()) && !GameModeController::IsLevelFinished())
        GameModeController::LevelFinish(LevelResult::Success);
}

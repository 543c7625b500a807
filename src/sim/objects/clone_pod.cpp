#include "objects/clone_pod.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/math.hpp"
#include "enemies/mook.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "objects/level_object_registry.hpp"
#include "players/player_queries.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"
#include "units/shared_view.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(ClonePod) {
    // The host decides the drop (it sees a hero under the pod, or a hit lands
    // on its copy) and every peer lets go on one frame; a pod drops once, so
    // more calls change nothing.
    AllowedRPC(t, "Drop", &ClonePod::Drop, RpcRule::HostOnly);
}
KAVOX_REGISTER(ClonePodShell) {
    t.Method("Damage", &ClonePodShell::Damage);
}

namespace {

// The sheet "clone_pod": 32 x 64 pixel columns along one row (closed, the
// doors opening to wide open, the throw, broken in the last).
constexpr float kCellWidth = 32.0f, kCellHeight = 64.0f;

float Sine(float a) {
    return Math::IsSetup() ? Math::Sin(a) : std::sin(a);
}

struct ClonePodState {
    engine::Vector2 position;
    template <class F>
    void Fields(F& f) {
        f("position", position);
    }
};

// A box of the shell on the large objects' layer, whose hits go to the pod.
engine::GameObject& ShellPart(engine::GameObject& pod, const char* name, engine::Vector3 at,
                              engine::Vector3 size) {
    engine::GameObject& part = pod.CreateChild(name);
    part.SetLayer(engine::LayerMask::NameToLayer("LargeObjects"));
    part.transform().SetLocalPosition(at);
    part.AddComponent<engine::BoxCollider>().SetSize(size);
    part.AddComponent<ClonePodShell>().pod = pod.GetComponent<ClonePod>();
    return part;
}

}  // namespace

// The pod hangs with its roof against the ceiling: its picture runs from 8
// below its position to 56 above, two blocks wide from its position.
KAVOX_LEVEL_OBJECT(kClonePodTemplate, [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        engine::Engine& e = go.engine();
        auto& pod = go.AddComponent<ClonePod>();
        pod.health = 20;
        pod.width = 32.0f;
        pod.height = 64.0f;
        pod.throwSound = "clone_pod_throw";
        auto& sprite = go.AddComponent<engine::SpriteSM>();
        auto material = theme_templates::SheetMaterial(e, "clone_pod");
        sprite.Setup(kCellWidth, kCellHeight, {0.0f, kCellHeight}, {kCellWidth, kCellHeight},
                     material);
        sprite.SetOffset({16.0f, 24.0f, 0.0f});
        // Hit, it flashes a hot pink.
        pod.hurtMaterial = material ? std::make_shared<engine::Material>(*material)
                                    : std::make_shared<engine::Material>();
        pod.hurtMaterial->SetName("Clone Pod Hurt");
        pod.hurtMaterial->SetColor("_TintColor", {1.0f, 0.45f, 0.6f, 1.0f});
        pod.doorsCollider = &ShellPart(go, "Doors", {16.0f, 28.0f, 0.0f}, {28.0f, 40.0f, 16.0f});
        pod.ceilingCollider = &ShellPart(go, "Roof", {16.0f, 53.0f, 0.0f}, {32.0f, 6.0f, 16.0f});
    });
});

// ---- life ----

void ClonePod::Start() {
    Doodad::Start();
    sprite = gameObject().GetComponent<engine::SpriteSM>();
    if (sprite) spritePixelWidth = static_cast<int>(sprite->pixelDimensions().x);
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>())
        normalMaterial = r->sharedMaterial();
    // The hanging pod is tough; after its first hard landing it has the
    // template's health.
    startHealth = health;
    health = 200;
    offsetX = 16.0f;
    offsetY = 32.0f;
    if (mookPrefab.empty())
        if (const Map* map = Map::Instance(); map && map->activeTheme)
            mookPrefab = map->activeTheme->mook;
}

void ClonePod::AttachDoodadToGround() {
    Doodad::AttachDoodadToGround();
}

void ClonePod::SetPosition(float xOffset) {
    transform().SetPosition({x + xOffset, y, 5.0f});
}

void ClonePod::ShowColumn(int c) {
    if (sprite)
        sprite->SetLowerLeftPixel(static_cast<float>(spritePixelWidth * c),
                                  sprite->lowerLeftPixel().y);
}

void ClonePod::SetSpawnFrame() {
    int c = 3;
    if (spawnFrame == 0)
        c = 5;
    else if (spawnFrame == 1 || spawnFrame == 5)
        c = 4;
    ShowColumn(c);
}

void ClonePod::Update() {
    Doodad::Update();
    if (Map::State().isEditing) return;
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (hurtCounter > 0.0f) {
        hurtCounter -= t;
        if (hurtCounter <= 0.0f) ShowMaterial(normalMaterial);
    }
    DropWhenDue();
    if (waitingToDrop) {
        offScreenDelay -= t;
        dropCounter += t;
        if (dropCounter > 0.0333f) {
            dropCounter -= 0.0333f;
            // Only the deciding peer watches; the heroes' copies trail their
            // owners and every peer's camera frames its own stretch, so each
            // peer would see a hero under it at a moment of its own.
            int seen = -1;
            if (DecidesDrop() && !dropSent_ && !drop_.waiting &&
                shared_view::IsItSortOfVisible(x, y, 16.0f, 32.0f) &&
                PlayerQueries::CanSeePlayer(x + 16.0f, y - 32.0f, 24.0f, 256.0f, seen))
                Disturb();
        }
    } else if (disturbed) {
        RunFall();
    } else {
        GetGroundHeight();
        // The ground under a settled pod went: it falls again (and, its doors
        // already open, goes on throwing once it lands).
        if (groundHeight + 1.0f < y + bottomYOffset) disturbed = true;
    }
    if (health < 1) return;
    RunDoors();
    if (!waitingToDrop && !disturbed && openingFrame >= 5 && chuckingMooks) {
        spawnCouner += t;
        if (spawnCouner > 0.5f) {
            spawnCouner -= 0.5f;
            SpawnMook();
            spawnFrame = 5;
            openingCounter = 0.0f;
            SetSpawnFrame();
        }
    }
}

void ClonePod::RunFall() {
    if (shakeDelay > 0.0f) {
        // A shake that dies away.
        shakeDelay -= t;
        SetPosition(2.0f * Sine(60.0f * shakeDelay) * 3.0f * shakeDelay);
        return;
    }
    GetGroundHeight();
    if (y + bottomYOffset <= groundHeight) return;
    yI -= 1100.0f * t;
    if (yI < -150.0f)
        MapUnitHits::HitUnits(this, 25, DamageType::Crush, 20.0f, 6.0f, x + 16.0f, y - 6.0f, 0.0f,
                              0.0f, true, true);
    yI = std::max(yI, -600.0f);
    if (y + yI * t + bottomYOffset > groundHeight) {
        y += yI * t;
    } else {
        const float landingSpeed = yI;
        y = groundHeight - bottomYOffset;
        yI = 0.0f;
        CameraFeedback& camera = CameraFeedback::Get();
        const engine::Vector3 at{x, y, 0.0f};
        if (landingSpeed < -210.0f) {
            extraGroundCrush = true;
            GetGroundHeight();
            DamageGroundBelow(true);
            camera.Shake(1.0f, at);
            health = std::min(health, startHealth);
        } else if (extraGroundCrush) {
            extraGroundCrush = false;
            GetGroundHeight();
            DamageGroundBelow(true);
            camera.Shake(0.2f, at);
        } else {
            disturbed = false;
            if (openingFrame <= 4) opening = true;
            if (engine::GameObject* doors = doorsCollider.get()) doors->SetActive(false);
            openingCounter = -0.5f;
            camera.Shake(0.1f, at);
        }
    }
    SetPosition(0.0f);
}

void ClonePod::RunDoors() {
    if (opening) {
        openingCounter += t;
        if (openingCounter > 0.0334f) {
            openingCounter -= 0.0334f;
            ++openingFrame;
            ShowColumn(openingFrame);
            if (openingFrame > 4) {
                opening = false;
                openingFrame = 5;
                spawnFrame = 2;
                chuckingMooks = true;
            }
        }
    } else if (spawnFrame > 0) {
        openingCounter += t;
        if (openingCounter > 0.0334f) {
            openingCounter -= 0.0334f;
            --spawnFrame;
            SetSpawnFrame();
        }
    }
}

// ---- the drop ----

bool ClonePod::DecidesDrop() {
    return Connect::IsOffline() || Connect::IsHost();
}

void ClonePod::Disturb() {
    // No moving block boss guards ground in this game, so a pod may drop
    // anywhere. A hit on another peer's copy decides nothing: the same hit
    // lands on the host's.
    if (hasDropped || dropSent_ || drop_.waiting || !DecidesDrop()) return;
    dropSent_ = true;
    Networking::RPC(PID::TargetAll(), RpcSignature(*this, "Drop"), true);
}

void ClonePod::Drop() {
    if (hasDropped || drop_.waiting) return;
    // The host runs its own word at once, a joiner a frame or more later: had
    // each let go on the frame it heard, every peer's pod would fall, crush
    // and land on frames of its own. The host's clock sets the moment (run
    // straight, not as a call, it counts from now; offline it is now).
    drop_.DecideFromCallOrNow();
    DropWhenDue();
}

void ClonePod::DropWhenDue() {
    if (hasDropped || !drop_.TakeDue()) return;
    hasDropped = true;
    disturbed = true;
    isDamageable = true;
    waitingToDrop = false;
    shakeDelay = 0.33f;
    Map::RegisterDestroyableDoodad(this);
}

// ---- the ground ----

void ClonePod::GetGroundHeight() {
    groundHeight = -200.0f;
    leftGround = rightGround = middleGround = false;
    const float bx = std::nearbyint(x) + 0.5f;
    const float bottom = y + bottomYOffset;
    const bool map = gameObject().engine().FindService<MapCollision>() != nullptr;
    auto probe = [&](float px, std::optional<MapRayHit>& hit, bool& support) {
        hit = map ? Map::Collision().Raycast({px, y + 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 64.0f,
                                             Map::State().groundLayer)
                  : std::nullopt;
        if (!hit) return;
        groundHeight = std::max(groundHeight, hit->point.y);
        if (hit->point.y > bottom - 9.0f) support = true;
    };
    probe(bx + 16.0f, raycastHitMiddle, middleGround);
    probe(bx + 32.0f, raycastHitRight, rightGround);
    probe(bx, raycastHitLeft, leftGround);
    if (!Map::State().isEditing) CheckCrushGroundWhenStanding();
}

void ClonePod::CheckCrushGroundWhenStanding() {
    const int unsupported = !leftGround + !rightGround + !middleGround;
    if (unsupported >= 2) DamageGroundBelow(true);
}

void ClonePod::DamageGroundBelow(bool /*forced*/) {
    if (leftGround || rightGround || middleGround) yI = 0.0f;
    const engine::Vector3 at =
        raycastHitMiddle ? raycastHitMiddle->point : engine::Vector3{x + 16.0f, y, 0.0f};
    const std::pair<bool, std::optional<MapRayHit>*> probes[] = {{middleGround, &raycastHitMiddle},
                                                                 {leftGround, &raycastHitLeft},
                                                                 {rightGround, &raycastHitRight}};
    for (const auto& [support, hit] : probes)
        if (support && *hit && (*hit)->object)
            MapController::Damage_Local(this, (*hit)->object, 5, DamageType::Crush, 0.0f, 0.0f,
                                        at.x, at.y);
}

// ---- the soldiers ----

void ClonePod::SpawnMook() {
    ++mookSpawnCount;
    if (Connect::IsHost()) {
        int d = mookSpawnCount % 2 == 1 ? 1 : -1;
        const bool map = gameObject().engine().FindService<MapCollision>() != nullptr;
        auto blocked = [&](float ox, float dir) {
            return map && Map::Collision()
                              .Raycast({ox, y + 24.0f, 0.0f}, {dir, 0.0f, 0.0f}, 64.0f,
                                       Map::State().groundLayer)
                              .has_value();
        };
        if (d == 1 && blocked(x - 8.0f, 1.0f) && !blocked(x + 8.0f, -1.0f))
            d = -1;
        else if (d == -1 && blocked(x + 8.0f, -1.0f) && !blocked(x - 8.0f, 1.0f))
            d = 1;
        if (!throwSound.empty())
            SoundFeedback::Get().PlayNamedClipAt(throwSound, 0.7f, {x, y, 0.0f});
        engine::Engine& e = gameObject().engine();
        if (!mookPrefab.empty() && e.HasTemplate(mookPrefab)) {
            const float speed = static_cast<float>((mookSpawnCount % 5) * 25 + 100);
            // Made by the host under one id on every peer, the soldier comes
            // to life at the host's moment, on one frame everywhere.
            MapController::SpawnMookAtOwnersMoment_Networked(
                e.Template(mookPrefab), x + 16.0f + 12.0f * static_cast<float>(d), y + 32.0f,
                static_cast<float>(d) * speed, 150.0f, true, false, false, false, false);
        }
    }
    if (mookSpawnCount > 7) chuckingMooks = false;
}

// ---- damage ----

bool ClonePod::DamageOptional(const DamageObject& damage, bool& showBulletHit) {
    const float now = static_cast<float>(engine::Time::time());
    if (now - lastDoodadHurtTime < 0.06f) return false;
    lastDoodadHurtTime = now;
    showBulletHit = true;
    return Damage(damage);
}

bool ClonePod::Damage(DamageObject damage) {
    if (health <= 0) return true;
    health -= damage.damage;
    if (health >= 1) {
        if (hurtMaterial) {
            ShowMaterial(hurtMaterial);
            hurtCounter = 0.045f;
        }
        if (waitingToDrop) Disturb();
        return true;
    }
    Burst();
    return true;
}

void ClonePod::Burst() {
    if (engine::Component* holder = gibHolder.get())
        EffectFeedback::Get().Gibs(holder, x + 16.0f, y, 100.0f, 80.0f, 0.0f, 0.0f);
    Map::RemoveDestroyableDoodad(this);
    // It pops up, then falls as a broken shell that never opens. A pod shot
    // to pieces while it still hangs lets go of the ceiling too.
    yI = 220.0f;
    y += 1.0f;
    disturbed = true;
    waitingToDrop = false;
    shakeDelay = 0.0f;
    extraGroundCrush = true;
    ShowColumn(7);
    spawnFrame = 0;
    opening = false;
    if (engine::GameObject* roof = ceilingCollider.get()) roof->SetActive(false);
    if (engine::GameObject* doors = doorsCollider.get()) doors->SetActive(false);
    EffectFeedback::Get().Explosion(x + 16.0f, y + 16.0f, 16.0f, 16.0f, 150.0f, 1.0f, 100.0f, 1.0f,
                                    1.0f, false);
}

// ---- joining ----

VantorStream& ClonePod::PackState(VantorStream& stream) {
    if (x != initialXY.x || y != initialXY.y) PackStateFields(stream, ClonePodState{{x, y}});
    return Doodad::PackState(stream);
}

VantorStream& ClonePod::UnpackState(VantorStream& stream) {
    // Only a pod that moved wrote its place: a place read that differs from
    // where it started is one.
    const engine::Vector2 p = UnpackStateFields(stream, ClonePodState{initialXY},
                                                StateRead::KeepOnMismatch, "a clone pod's")
                                  .position;
    if (p.x != initialXY.x || p.y != initialXY.y) {
        SetXY(p.x, p.y);
        opening = true;
        hasDropped = true;
        SetPosition(0.0f);
    }
    return Doodad::UnpackState(stream);
}

// ---- the shell ----

bool ClonePodShell::Damage(DamageObject damage) {
    ClonePod* p = pod.get();
    return p != nullptr && p->Damage(damage);
}

// The armoured suit's lift-off and landing frames. A jump from the ground does
// not leave it at once: the suit crouches over six frames (columns 12 to 17 of
// row 2, the last two a tenth of a second each) and leaps on the seventh with
// a blast that breaks the ground under it, a ground wave, a shake and a wall
// of flames behind it (its owner's, made once for every peer), if up or jump
// is still held and a foot still stands on ground. Let go by the third
// frame, it settles back instead (the landing's last three frames). A landing
// plays columns 21 to 26 of row 2 (the first held 0.13 s), the jump and up
// inputs cleared meanwhile, so the jets wait for it to end.

#include "enemies/field/mook_armoured_guy.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/drones/drone.hpp"
#include "map/map_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "projectiles/flame_wall_explosion.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "units/damage_type.hpp"

void MookArmouredGuy::BlastOffFlames() {
    // The suit's owner makes the flames once, for every peer.
    if (!IsMine()) return;
    engine::GameObject* prefab =
        InstantiationController::GetPrefabFromResourceName(drone_templates::kLiftOffFlameWall);
    if (prefab == nullptr) return;
    const float f = FacingSign();
    engine::GameObject* go = Networking::Instantiate(*prefab, {x - 5.0f * f, y + 9.0f, 0.0f},
                                                     engine::Quaternion::identity());
    if (go != nullptr)
        if (auto* wall = go->GetComponent<FlameWallExplosion>())
            Networking::RPC(PID::TargetAll(), RpcSignature(*wall, "Setup"), false, playerNum(),
                            static_cast<engine::Behaviour*>(this), DirectionEnum::Any);
}

bool MookArmouredGuy::TouchesGround(bool middle) {
    const float side = feetWidth + 6.0f;
    return IsGroundBelowAtXOffset(-side, false) || IsGroundBelowAtXOffset(side, false) ||
           (middle && IsGroundBelowAtXOffset(0.0f, false));
}

void MookArmouredGuy::Jump(bool wallJump) {
    if (yI > 0.0f || liftingOff || landing || !TouchesGround(true)) return;
    (void)wallJump;
    liftingOff = true;
    liftOffFrames = 0;
    ChangeFrame();
}

void MookArmouredGuy::ChangeFrame() {
    if (liftingOff) {
        const int n = ++liftOffFrames;
        if (overwriteSpeedOnLandAndLiftOff) speed = 0.0f;
        if (n == 3) {
            if (!up && !buttonJump) {
                liftingOff = false;
                landing = true;
                landingFrames = 3;
            } else {
                EffectFeedback::Get().PlaySound("land_metal", 0.3f, transform().position(), 1.0f);
            }
        }
        if (liftingOff) {
            if (n >= 5) frameRate = 0.1f;
            if (n <= 6) SetCell(11 + n, 2);
            if (n == 7) {
                liftingOff = false;
                if ((up || buttonJump) && TouchesGround(false)) {
                    Mook::Jump(false);
                    MapController::DamageGround(this, 10, DamageType::Crush, 30.0f, x, y - 8.0f);
                    ExplosionGroundWave::Spawn(GroundWaveKind::Ground, x, y + 10.0f, 64.0f);
                    CameraFeedback::Get().Shake(0.3f);
                    crushingGroundLayers = 0;
                    BlastOffFlames();
                }
            }
            return;
        }
    }
    if (landing) {
        up = wasUp = buttonJump = wasButtonJump = false;
        if (overwriteSpeedOnLandAndLiftOff) speed = 0.0f;
        ActivateGun();
        const int k = landingFrames++;
        frameRate = k == 0 ? 0.13334f : 0.0667f;
        SetCell(21 + k, 2);
        if (landingFrames > 5) landing = false;
        return;
    }
    MookBigGuy::ChangeFrame();
}

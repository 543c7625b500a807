#include "enemies/mook_bazooka.hpp"

#include "ai/polymorphic_ai.hpp"
#include "core/demonstration.hpp"
#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/shot_words.hpp"
#include "units/shared_view.hpp"

KAVOX_REGISTER(MookBazooka) {}
KAVOX_ENEMY(MookBazooka, "Jungle Bazooka Mook", "Jungle", &ThemeHolder::mookBazooka,
            {"soldier", "idle", {0.85f, 0.9f, 0.7f, 1}}, enemy_templates::DressBazooka);

namespace rocket_launcher {

void Use(Mook& m) {
    // Every copy of the soldier fires with his owner, so that each takes the
    // wait and the recoil on the same frame: what counts as on screen is the
    // view every peer shares, never this peer's own camera.
    if (!shared_view::IsItSortOfVisible(m.x, m.y + 8.0f, 4.0f, 8.0f)) return;
    const float f = m.FacingSign();
    // The brain's stream: only the owner draws, and only his rocket flies.
    const int k = m.IsMine() && m.enemyAI ? m.enemyAI->RandomInt(0, 3) : 2;
    const float tilt = Demonstration::bulletsAreFast ? 1.0f : 0.2f;
    m.FireWeapon(m.x + 12.0f * f, m.y + 8.0f, 100.0f * f, static_cast<float>(k - 2) * tilt);
    EffectFeedback::Get().Plumes(m.x - 10.0f * f, m.y + 7.0f, 3, 2.0f, 4.0f, -60.0f * f, 0.0f);
    Map::DisturbWildLife(m.x, m.y, 40.0f, m.playerNum());
}

void Fire(Mook& m, engine::GameObject* rocket, int& fired, float x, float y, float xSpeed,
          float ySpeed, bool flash) {
    m.fireDelay = 1.4f;
    m.gunFrame = 3;
    m.SetGunSprite(3, 1);
    if (flash)
        EffectFeedback::Get().MuzzleFlash(x, y, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed,
                                          &m.transform());
    if (!m.IsMine()) {
        // A copy: the rocket comes by its owner's word.
    } else if (rocket && !Connect::IsOffline() && m.Nid() != NID::NoID()) {
        // In network play the rocket is its owner's word, aimed as below: the
        // word tells the others the aim with the rocket.
        Projectile* p = ProjectileController::SpawnEnemyWeaponShot(
            m, shot_words::kEnemyLauncherKind, *rocket, x, y, xSpeed, ySpeed);
        if (p != nullptr) ++fired;
        const int seen = m.enemyAI ? m.enemyAI->GetSeenPlayerNum() : -1;
        if (p != nullptr && seen >= 0) p->Target(p->x + 800.0f * m.FacingSign(), p->y, seen);
    } else if (rocket) {
        Projectile* p = ProjectileController::SpawnProjectileOverNetwork(
            *rocket, &m, x, y, xSpeed, ySpeed, false, -1, false, true, 0.0f);
        if (p != nullptr) ++fired;
        // Aimed 800 ahead at the seen player's slot; no player seen, no aim.
        const int seen = m.enemyAI ? m.enemyAI->GetSeenPlayerNum() : -1;
        if (p != nullptr && seen >= 0)
            Networking::RPC(PID::TargetAll(), RpcSignature(*p, "Target"), true,
                            p->x + 800.0f * m.FacingSign(), p->y, seen);
    }
    m.PlayAttackSound();
    m.xIBlast = -40.0f * m.FacingSign();
}

}  // namespace rocket_launcher

void MookBazooka::PlayAttackSound() {
    if (soundHolder) PlayClips(EffectFeedback::UnitSound::Attack, 0.4f, 0.8f);
}

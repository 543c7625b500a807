#include "enemies/hell/warlock_orb_guided.hpp"

#include <cmath>

#include "ai/path_agent.hpp"
#include "core/random/effects_random.hpp"
#include "enemies/hell/warlock_portal.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "players/player_queries.hpp"
#include "projectiles/projectile_registry.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(WarlockPortalProjectileGuided) {}

// Each peer flies its own guided orb from the warlock owner's cast, as the
// plain one.
KAVOX_PROJECTILE(
    hell_templates::kWarlockOrbGuided, projectile_registry::Spawn::Local,
    [](engine::Engine& e, const char* name) {
        e.RegisterTemplate(name, [](engine::GameObject& go) {
            go.AddComponent<WarlockPortalProjectileGuided>();
            auto& agent = go.AddComponent<PathAgent>();
            agent.agentSize = 4.0f;
            agent.capabilities.flying = true;
            auto& art = go.CreateChild("Sprite");
            theme_templates::AddSprite(art, {"warlock_orb", "fly", {0.6f, 1.0f, 0.7f, 1}});
        });
    });

namespace {
constexpr float kNear2 = 70.0f * 70.0f, kFar2 = 160.0f * 160.0f;

engine::Vector2 Normalised(engine::Vector2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0.0f ? engine::Vector2{v.x / len, v.y / len} : engine::Vector2{0.0f, 0.0f};
}
}  // namespace

void WarlockPortalProjectileGuided::Start() {
    WarlockPortalProjectile::Start();
    pa = engine::Ref<PathAgent>(GetComponent<PathAgent>());
}

bool WarlockPortalProjectileGuided::CanSeeTarget() const {
    const engine::Vector3 p = PlayerQueries::GetPlayerPos(targetPlayer);
    if (p.x <= 0.0f) return false;
    const engine::Vector3 at = transform().position();
    const float dx = p.x - at.x, dy = p.y - at.y, d2 = dx * dx + dy * dy;
    if (d2 < kNear2) return true;
    if (d2 >= kFar2) return false;
    return PlayerQueries::CanSeePlayer(targetPlayer, x, y);
}

void WarlockPortalProjectileGuided::RunProjectile(float t_) {
    if (transforming || AwaitingWord()) {
        WarlockPortalProjectile::RunProjectile(t_);
        return;
    }
    // Its trail of magic sparks (looks only).
    particleDelay -= t_;
    if (particleDelay < 0.0f) {
        particleDelay += 0.034f;
        EffectFeedback::Get().SummonMagicParticle(x + EffectsRandom::Range(-2.0f, 2.0f),
                                                  y + EffectsRandom::Range(-2.0f, 2.0f),
                                                  0.2f * xI * EffectsRandom::Range(-0.1f, 1.5f),
                                                  0.2f * yI * EffectsRandom::Range(-0.1f, 1.5f));
    }
    WarlockPortalProjectile::RunProjectile(t_);
    if (transforming) return;
    // A copy of the owner's orb steers by nothing of its own: it flies the
    // course the owner tells.
    if (FollowsOwnersCourse()) {
        RunAnimation();
        return;
    }
    xI *= 1.0f - 2.0f * t_;
    yI *= 1.0f - 2.0f * t_;
    if (CanSeeTarget() || couldEverSeeTarget) {
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(targetPlayer);
        if (p.x > 0.0f) targetPoint = {p.x, p.y + 12.0f};
        couldEverSeeTarget = true;
        const engine::Vector3 at = transform().position();
        engine::Vector2 v{targetPoint.x - at.x, targetPoint.y - at.y};
        if (v.x * v.x + v.y * v.y > kNear2 && !gotNearTarget) {
            xWobbleCounter += 8.0f * t_;
            yWobbleCounter += 10.3f * t_;
            const engine::Vector2 u = Normalised(v);
            v = {u.x + 0.25f * std::sin(xWobbleCounter), u.y + 0.25f * std::sin(yWobbleCounter)};
        } else {
            // Near him once, it cancels its drift and sinks.
            gotNearTarget = true;
            v = {-xI, -speed};
        }
        const engine::Vector2 u = Normalised(v);
        xI += u.x * speed * t_;
        yI += u.y * speed * t_;
    } else if (PathAgent* agent = pa.get(); agent && agent->CurrentPath()) {
        bool climb = false;
        agent->GetMove(left, right, up, down, jump, climb);
        xI *= 1.0f - t_;
        yI *= 1.0f - t_;
        // Pressing against the motion brakes twice as hard.
        const float a = speed * t_;
        if (up) {
            yI += a;
            if (yI < 0.0f) yI += a;
        }
        if (down) {
            yI -= a;
            if (yI > 0.0f) yI -= a;
        }
        if (right) {
            xI += a;
            if (xI < 0.0f) xI += a;
        }
        if (left) {
            xI -= a;
            if (xI > 0.0f) xI -= a;
        }
    } else if (agent) {
        // Towards the cell of the hero, raised over the open cells above him
        // (three at most).
        const engine::Vector3 p = PlayerQueries::GetPlayerPos(targetPlayer);
        const int c = Map::GetCollumn(p.x);
        int r = Map::GetRow(p.y);
        for (int i = 0; i < 3 && !Map::IsBlockSolid(c, r + 1); ++i) ++r;
        target = GridPoint(c, r);
        agent->GetPath(c, r, 10.0f);
    }
    TellCourse(false);
    RunAnimation();
}

void WarlockPortalProjectileGuided::MeetSurface(float x_, float y_, engine::Vector2 n) {
    // A copy stops at whatever it meets until the owner's word: where the
    // owner's landed, or its course on from a turn.
    if (FollowsOwnersCourse()) {
        Land(x_, y_, n);
        return;
    }
    const bool hunting = couldEverSeeTarget || CanSeeTarget();
    if (hunting && n.x == 0.0f && n.y == 1.0f) {
        Land(x_, y_, n);
        return;
    }
    // Anything else it does not land on: it bounces once it has seen the
    // hero, and stops on that axis before.
    if (n.y != 0.0f) yI = couldEverSeeTarget ? -yI : 0.0f;
    if (n.x != 0.0f) xI = couldEverSeeTarget ? -xI : 0.0f;
    TellCourse(true);
}

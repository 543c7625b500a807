#include "objects/critters.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(JungleSeagullSmart) {}
KAVOX_REGISTER(Critter) {}
KAVOX_REGISTER(PissFly) {}
KAVOX_REGISTER(PissBug) {}
KAVOX_REGISTER(PissWorm) {}

namespace {

float R() {
    return NonDeterministicRandom::value();
}
float Draw(float min, float max) {
    return NonDeterministicRandom::Range(min, max);
}

engine::EngineLocal<float> g_smartFlapDelay;
engine::EngineLocal<std::vector<Critter*>> g_critters;

}  // namespace

// ---- the smart gull ----

float& JungleSeagullSmart::soundFlapDelay() {
    return g_smartFlapDelay.get();
}

void JungleSeagullSmart::Awake() {
    sprite = GetComponentInChildren<engine::SpriteSM>();
    const engine::Vector3 p = transform().position();
    targetX = p.x;
    targetY = p.y;
}

void JungleSeagullSmart::Start() {
    WildLife::Start();
    if (randomizeDirection && R() < 0.5f) {
        engine::Vector3 s = transform().localScale();
        s.x = -std::abs(s.x);
        transform().SetLocalScale(s);
    }
}

bool JungleSeagullSmart::Disturb() {
    WildLife::Disturb();
    if (alerted) return true;
    alerted = true;
    xI = 10.0f + Draw(-16.0f, 16.0f);
    yI = 10.0f + Draw(-16.0f, 16.0f);
    xTargetM = Draw(0.75f, 1.25f);
    targetX += 8.0f * xTargetM;
    targetY += 8.0f;
    engine::Vector3 s = transform().localScale();
    s.x = std::abs(s.x);
    transform().SetLocalScale(s);
    soundFlapDelay() = R() * R() * 0.3f;
    soundDelay = R() * R() * 3.6f;
    returnForce = 0.56f + Draw(0.0f, 0.6f);
    if (sprite) sprite->SetOffset({0.0f, 0.0f, 30.0f});
    Map::RegisterDisturbedWildLife(this);
    return true;
}

bool JungleSeagullSmart::Hurt() {
    const engine::Vector3 at = transform().position();
    EffectFeedback::Get().PlaySound("smart_gull_death", 0.23f + 0.1f * R() * R(), at, 1.0f);
    EffectFeedback::Get().BloodParticles(BloodColor::Red, x, y, 20, 3.0f, 3.0f, 100.0f, 0.0f,
                                         20.0f);
    EffectFeedback::Get().DirtWhiteParticles(x, y, 10, 2.0f, 50.0f, 0.0f, 30.0f,
                                             {0.35f, 0.35f, 0.38f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f});
    return WildLife::Hurt();
}

void JungleSeagullSmart::Update() {
    if (alerted) Step(engine::Time::deltaTime());
}

void JungleSeagullSmart::Step(float dt) {
    t = std::clamp(dt, 0.0f, 0.0334f);
    const engine::Vector3 at = transform().position();
    if (soundDelay > 0.0f) {
        soundDelay -= t;
        if (soundDelay <= 0.0f)
            EffectFeedback::Get().PlaySound("smart_gull_caw", 0.05f + 0.3f * R() * R(), at, 1.0f);
    }
    soundFlapDelay() -= t;
    if (soundFlapDelay() <= 0.0f) {
        // The next beat of the lot a little later, not one every frame.
        soundFlapDelay() = 0.3f + 0.2f * R();
        EffectFeedback::Get().PlaySound("smart_gull_flap", 0.25f + 0.1f * R() * R(), at, 1.0f);
    }
    frameCounter += t;
    if (frameCounter >= 0.0334f) {
        frameCounter -= 0.0334f;
        ++frame;
        if (sprite) sprite->SetLowerLeftPixel(static_cast<float>(frame % 8) * 16.0f, 32.0f);
        if (frame % 8 == 4) {
            targetX += xTargetM * (15.0f + Draw(0.0f, 4.0f));
            targetY += 10.0f + Draw(0.0f, 7.0f);
            if (R() < 0.3f) {
                xI *= 0.93f;
                yI *= 0.93f;
                returnForce = 3.0f + Draw(0.0f, 1.2f);
                xI += Draw(-16.0f, 16.0f);
                yI += Draw(-16.0f, 16.0f);
            }
            xI += xDiff * returnForce;
            yI += yDiff * returnForce;
            if (targetY > 2000.0f) {
                Map::RemoveDisturbedWildLife(this);
                DestroySelf();
                return;
            }
            yI += 120.0f;
        }
    }
    xDiff = targetX - x;
    yDiff = targetY - y;
    const float g = 1.0f - 2.2f * t;
    xI *= g;
    yI = (yI - 280.0f * t) * g;
    x += xI * t;
    y += yI * t;
    transform().SetPosition({std::nearbyint(x), std::nearbyint(y), 0.0f});
}

// ---- any critter ----

void Critter::OnEnable() {
    auto& all = g_critters.get();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Critter::OnDisable() {
    std::erase(g_critters.get(), this);
}

void Critter::ParticleHit() {
    if (hasBeenknocked) return;
    hasBeenknocked = true;
    Knock();
}

int Critter::ParticleHitAt(engine::Vector3 at) {
    int hit = 0;
    for (Critter* c : g_critters.get()) {
        const engine::Vector3 p = c->transform().position();
        if (std::abs(at.x - p.x) > c->halfWidth || std::abs(at.y - p.y) > c->halfHeight) continue;
        c->ParticleHit();
        ++hit;
    }
    return hit;
}

namespace {

// Every 0.1 s between the critter's own cell and the one `up` pixels up.
void FlickerCell(float dt, float& timer, bool& upCell, engine::SpriteSM* sprite,
                 engine::Vector2 rest, float up) {
    timer += dt;
    if (timer < 0.1f) return;
    timer -= 0.1f;
    upCell = !upCell;
    if (sprite) sprite->SetLowerLeftPixel(rest.x, upCell ? rest.y - up : rest.y);
}

}  // namespace

// ---- the fly ----

void PissFly::Awake() {
    sprite = GetComponentInChildren<engine::SpriteSM>();
    if (sprite) restCell = sprite->lowerLeftPixel();
    defaultPos = transform().position();
}

void PissFly::Knock() {
    defaultPos = transform().position();
    timer = 0.0f;
}

void PissFly::Update() {
    const float dt = engine::Time::deltaTime();
    FlickerCell(dt, frameTimer, upCell, sprite, restCell, 14.0f);
    if (!hasBeenknocked) return;
    timer += dt * freq;
    const float up = yCurve.Evaluate(timer) * amplitude;
    transform().SetPosition({defaultPos.x - xSpeed * timer, defaultPos.y + up, defaultPos.z});
}

// ---- the bug ----

void PissBug::Awake() {
    sprite = GetComponentInChildren<engine::SpriteSM>();
    if (sprite) restCell = sprite->lowerLeftPixel();
    rigid.groundY = transform().position().y;
}

void PissBug::Knock() {
    rigid.AddForce(75.0f);
}

void PissBug::Update() {
    const float dt = engine::Time::deltaTime();
    FlickerCell(dt, frameTimer, upCell, sprite, restCell, 13.0f);
    if (!hasBeenknocked) return;
    rot = std::min(rot + 360.0f * dt, 180.0f);
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, rot));
    rigid.AddForce(-200.0f * dt);
    engine::Vector3 p = transform().position();
    p.y += rigid.yI * dt;
    if (p.y <= rigid.groundY) {
        p.y = rigid.groundY;
        rigid.yI = 0.0f;
    }
    transform().SetPosition(p);
}

// ---- the worm ----

void PissWorm::Awake() {
    sprite = GetComponentInChildren<engine::SpriteSM>();
    if (sprite) firstCell = sprite->lowerLeftPixel();
}

void PissWorm::Update() {
    frameTimer += engine::Time::deltaTime();
    if (frameTimer < 0.2f) return;
    frameTimer -= 0.2f;
    cell = (cell + 1) % 3;
    if (sprite)
        sprite->SetLowerLeftPixel(firstCell.x + 40.0f * static_cast<float>(cell), firstCell.y);
    if (cell == 0) {
        engine::Vector3 p = transform().position();
        p.x += speed;
        transform().SetPosition(p);
    }
}

// ---- the templates ----

namespace {

void Art(engine::GameObject& go, const char* sheet, const char* cell) {
    auto& art = go.CreateChild("Sprite");
    theme_templates::AddSprite(art, {sheet, cell});
}

}  // namespace

// A gull of the shore on its own, there one time in three.
KAVOX_LEVEL_OBJECT("Jungle Smart Seagull", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.AddComponent<JungleSeagullSmart>();
        Art(go, "smart_gull", "smart_gull");
    });
});

// A fly hovering over the ground: a drop on it sends it up and off to the left.
KAVOX_LEVEL_OBJECT("Jungle Fly", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& fly = go.AddComponent<PissFly>();
        // In world units (a block is 16): up to two blocks up, drifting a
        // block a second away.
        fly.yCurve = engine::AnimationCurve(
            {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.6f}, {2.0f, 1.6f}, {4.0f, 2.4f}, {8.0f, 6.0f}});
        fly.amplitude = 16.0f;
        fly.xSpeed = 32.0f;
        Art(go, "critter_fly", "fly");
    });
});

// A beetle on the ground: a drop on it makes it hop and land on its back.
KAVOX_LEVEL_OBJECT("Jungle Bug", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.AddComponent<PissBug>();
        Art(go, "critter_bug", "bug");
    });
});

// A worm that wriggles to the right, a pixel each time round.
KAVOX_LEVEL_OBJECT("Jungle Worm", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.AddComponent<PissWorm>().speed = 1.0f;
        Art(go, "critter_worm", "worm");
    });
});

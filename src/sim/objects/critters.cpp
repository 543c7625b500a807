/*
 * Animates the jungle's small animals and registers the templates that build them. Enabled
 * critters sit in one list per engine; the host tests each landed particle against it, knocks what
 * it hits and sends the critter's home to the other peers, which find their own copy by that
 * position. A knock only sets a flag and a starting state; the fly's and the bug's Update then
 * work out the motion from frame time. Awake stores the home, so a subclass overriding it has to
 * call its parent's.
 */
#include "objects/critters.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(JungleSeagullSmart) {}
KAVOX_REGISTER(Critter) {
    // A critter is the level's, knocked on the host's word alone.
    AllowedRPC(t, "KnockedRPC", &Critter::KnockedRPC, RpcRule::HostOnly);
}
KAVOX_REGISTER(FlickeringCritter) {}
KAVOX_REGISTER(PissFly) {}
KAVOX_REGISTER(PissBug) {}
KAVOX_REGISTER(PissWorm) {}

namespace {

engine::EngineLocal<float> g_smartFlapDelay;
// Raw pointers, held only between OnEnable and OnDisable, so a disabled critter can be neither hit
// nor knocked by the host's word.
engine::EngineLocal<std::vector<Critter*>> g_critters;

}  // namespace

// ---- the smart gull ----

float& JungleSeagullSmart::soundFlapDelay() {
    return g_smartFlapDelay.get();
}

const Seagull::Kind& JungleSeagullSmart::Looks() const {
    static const Kind kind{"smart_gull_caw",
                           "smart_gull_flap",
                           "smart_gull_death",
                           {0.35f, 0.35f, 0.38f, 1.0f},
                           {0.9f, 0.9f, 0.9f, 1.0f}};
    return kind;
}

void JungleSeagullSmart::ShowFlightCell() {
    // Eight cells of 16 pixels in a row: frame 11 shows column 3, at x = 48.
    sprite->SetLowerLeftPixel(static_cast<float>(frame % 8) * 16.0f, 32.0f);
}

bool JungleSeagullSmart::Disturb() {
    WildLife::Disturb();
    if (alerted) return true;
    TakeOff(10.0f, 10.0f, 8.0f, 8.0f, 30.0f);
    return true;
}

// ---- any critter ----

void Critter::Awake() {
    const engine::Vector3 p = transform().position();
    home = {p.x, p.y};
}

void Critter::OnEnable() {
    auto& all = g_critters.get();
    // The search keeps out duplicates, which would make one particle count the same critter twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Critter::OnDisable() {
    std::erase(g_critters.get(), this);
}

void Critter::ParticleHit() {
    if (hasBeenknocked) return;
    // Set before Knock, so a second particle or a repeated call cannot restart the motion.
    hasBeenknocked = true;
    Knock();
}

int Critter::ParticleHitAt(engine::Vector3 at) {
    if (!Connect::IsHost()) return 0;
    int hit = 0;
    // A copy: a knock may change the list.
    const std::vector<Critter*> all = g_critters.get();
    for (Critter* c : all) {
        const engine::Vector3 p = c->transform().position();
        if (std::abs(at.x - p.x) > c->halfWidth || std::abs(at.y - p.y) > c->halfHeight) continue;
        ++hit;
        // An already knocked critter still adds to the count, but nothing more is sent for it.
        if (c->hasBeenknocked) continue;
        c->ParticleHit();
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Critter>("KnockedRPC"), false,
                        c->home.x, c->home.y);
    }
    return hit;
}

// Half a unit of slack on each axis absorbs small differences between the homes; two critters put
// closer together than that are both knocked.
void Critter::KnockedRPC(float x, float y) {
    const std::vector<Critter*> all = g_critters.get();
    for (Critter* c : all)
        if (std::abs(c->home.x - x) < 0.5f && std::abs(c->home.y - y) < 0.5f) c->ParticleHit();
}

// ---- a flickering critter ----

void FlickeringCritter::Awake() {
    Critter::Awake();
    sprite = GetComponentInChildren<engine::SpriteSM>();
    if (sprite) restCell = sprite->lowerLeftPixel();
}

void FlickeringCritter::Flicker(float dt, float up) {
    frameTimer += dt;
    if (frameTimer < 0.1f) return;
    // Taking off 0.1 instead of zeroing keeps the remainder, so the pace holds at uneven frame
    // times: 0.112 leaves 0.012 towards the next cell.
    frameTimer -= 0.1f;
    upCell = !upCell;
    if (sprite) sprite->SetLowerLeftPixel(restCell.x, upCell ? restCell.y - up : restCell.y);
}

// ---- the fly ----

void PissFly::Awake() {
    FlickeringCritter::Awake();
    defaultPos = transform().position();
}

void PissFly::Knock() {
    defaultPos = transform().position();
    timer = 0.0f;
}

void PissFly::Update() {
    const float dt = engine::Time::deltaTime();
    Flicker(dt, 14.0f);
    if (!hasBeenknocked) return;
    timer += dt * freq;
    // With freq 0.5, timer is 0.5 after one second, where the jungle fly's curve gives 1: it is
    // then 16 units up and, at xSpeed 32, 16 to the left. Working from defaultPos each frame lets
    // no error build up.
    const float up = yCurve.Evaluate(timer) * amplitude;
    transform().SetPosition({defaultPos.x - xSpeed * timer, defaultPos.y + up, defaultPos.z});
}

// ---- the bug ----

void PissBug::Awake() {
    FlickeringCritter::Awake();
    rigid.groundY = transform().position().y;
}

void PissBug::Knock() {
    // Against the pull of 200 a second in Update, a push of 75 peaks after about 0.375 s, some 14
    // units up, and lands at about 0.75 s. The half turn takes 0.5 s, so the bug is on its back
    // before it lands.
    rigid.AddForce(75.0f);
}

void PissBug::Update() {
    const float dt = engine::Time::deltaTime();
    Flicker(dt, 13.0f);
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
    Critter::Awake();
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
        // One step per round of three cells, so every 0.6 s. The home stays as it was, and the
        // host's word still finds a worm that has crept away.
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

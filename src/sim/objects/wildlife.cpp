/*
 * Seats gulls in the level, sends them flying when disturbed and removes them once hurt or far
 * enough up. Start draws whether an animal stays; Disturb leads to TakeOff, which sets alerted,
 * and from then on Update runs Step. A flock links its gulls at its start, so one gull's Disturb
 * reaches the others. Draws from looks must keep their order on every peer, so sounds draw from
 * Heard instead.
 */
#include "objects/wildlife.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "core/random/level_seed.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(WildLife) {}
KAVOX_REGISTER(Seagull) {}
KAVOX_REGISTER(JungleSeagull) {}
KAVOX_REGISTER(MurderOfSeagulls) {}

namespace {

// What a gull sounds like is each peer's own: those draws never touch the
// stream its flight draws from.
float Heard() {
    return EffectsRandom::value();
}

// The salts of an animal's stream ("anml") and of a flock's ("flck").
constexpr std::uint64_t kAnimalSalt = 0x616e6d6cu;
constexpr std::uint64_t kFlockSalt = 0x666c636bu;

engine::EngineLocal<float> g_flapDelay;

}  // namespace

// ---- any animal ----

Randomf WildLife::PlacedStream(engine::Vector3 at, std::uint64_t salt) {
    // Keyed by the pixel it stands on, not its cell: the gulls of a flock
    // share cells, and each flies its own way.
    const int px = static_cast<int>(std::lround(at.x)), py = static_cast<int>(std::lround(at.y));
    return Randomf(level_seed::Of(level_seed::CellKey(px, py), salt));
}

// The stream is seeded here and its first draw decides presence, so a subclass may draw from looks
// only after this has run.
void WildLife::Start() {
    const engine::Vector3 p = transform().position();
    looks = PlacedStream(p, kAnimalSalt);
    if (looks.value() <= chanceToSpawn)
        AddToMap();
    else
        DestroySelf();
    x = p.x;
    y = p.y;
}

void WildLife::AddToMap() {
    addedToMap = true;
    Map::RegisterWildLife(this);
}

void WildLife::RemoveFromMap() {
    addedToMap = false;
    Map::RemoveDisturbedWildLife(this);
}

bool WildLife::Disturb() {
    RemoveFromMap();
    return true;
}

bool WildLife::Hurt() {
    RemoveFromMap();
    DestroySelf();
    return true;
}

void WildLife::DestroySelf() {
    engine::Engine::Current().Destroy(gameObject());
}

// ---- any gull ----

void Seagull::Awake() {
    sprite = GetComponentInChildren<engine::SpriteSM>();
    const engine::Vector3 p = transform().position();
    targetX = p.x;
    targetY = p.y;
}

void Seagull::Start() {
    WildLife::Start();
    // With randomizeDirection off the draw is skipped as well, which shifts every later draw of
    // that gull.
    if (randomizeDirection && looks.value() < 0.5f) {
        engine::Vector3 s = transform().localScale();
        s.x = -std::abs(s.x);
        transform().SetLocalScale(s);
    }
}

// Begins the flight from the x and y the caller has refreshed. With startXI at 10, aside is 8 and
// the target moves 6 to 10 sideways. The draws run speed x, speed y, spread, return force;
// reordering them changes how a gull at a given place flies.
void Seagull::TakeOff(float speedX, float speedY, float aside, float up, float z) {
    alerted = true;
    xI = speedX + looks.Range(-16.0f, 16.0f);
    yI = speedY + looks.Range(-16.0f, 16.0f);
    xTargetM = looks.Range(0.75f, 1.25f);
    targetX += xTargetM * aside;
    targetY += up;
    engine::Vector3 s = transform().localScale();
    s.x = std::abs(s.x);
    transform().SetLocalScale(s);
    FlapDelay() = Heard() * Heard() * 0.3f;
    soundDelay = Heard() * Heard() * 3.6f;
    returnForce = 0.56f + looks.Range(0.0f, 0.6f);
    if (sprite) sprite->SetOffset({0.0f, 0.0f, z});
    Map::RegisterDisturbedWildLife(this);
}

bool Seagull::Hurt() {
    const Kind& kind = Looks();
    const engine::Vector3 at = transform().position();
    EffectFeedback::Get().PlaySound(kind.death, 0.23f + 0.1f * Heard() * Heard(), at, 1.0f);
    EffectFeedback::Get().BloodParticles(BloodColor::Red, x, y, 20, 3.0f, 3.0f, 100.0f, 0.0f,
                                         20.0f);
    EffectFeedback::Get().DirtWhiteParticles(x, y, 10, 2.0f, 50.0f, 0.0f, 30.0f, kind.featherDark,
                                             kind.featherLight);
    return WildLife::Hurt();
}

void Seagull::Update() {
    if (alerted) Step(engine::Time::deltaTime());
}

// Sounds come first, then the wing cell, then motion. A beat pulls with xDiff and yDiff as the
// previous step left them, since they are refreshed only further down.
void Seagull::Step(float dt) {
    const Kind& kind = Looks();
    // A long frame counts as 0.0334 seconds at most. That keeps the drag factor positive (1 - 2.2
    // * 0.0334 is about 0.927) and, at the default frameRate, lets no more than one cell fall due
    // in a step.
    t = std::clamp(dt, 0.0f, 0.0334f);
    const engine::Vector3 at = transform().position();
    if (soundDelay > 0.0f) {
        soundDelay -= t;
        if (soundDelay <= 0.0f)
            EffectFeedback::Get().PlaySound(kind.caw, 0.05f + 0.3f * Heard() * Heard(), at, 1.0f);
    }
    // Each gull in flight takes its own t off the shared delay, so four of them run it down four
    // times as fast.
    FlapDelay() -= t;
    if (FlapDelay() <= 0.0f) {
        // The next beat of the lot a little later, not one every frame.
        FlapDelay() = 0.3f + 0.2f * Heard();
        EffectFeedback::Get().PlaySound(kind.flap, 0.25f + 0.1f * Heard() * Heard(), at, 1.0f);
    }
    frameCounter += t;
    const float cellTime = CellTime();
    if (frameCounter >= cellTime) {
        frameCounter -= cellTime;
        ++frame;
        if (sprite) ShowFlightCell();
        // One beat in eight cells, the first at frame 4; at 0.0334 seconds a cell that is about
        // 0.267 seconds. Gravity takes about 75 off yI in that time and the beat gives back 120,
        // besides the pull towards the target.
        if (frame % 8 == 4) {
            targetX += xTargetM * (15.0f + looks.Range(0.0f, 4.0f));
            targetY += 10.0f + looks.Range(0.0f, 7.0f);
            // Some beats slow the gull by 7% and swerve it. The stronger returnForce, 3.0 to 4.2
            // against 0.56 to 1.16 at take-off, stays for later beats too.
            if (looks.value() < 0.3f) {
                xI *= 0.93f;
                yI *= 0.93f;
                returnForce = 3.0f + looks.Range(0.0f, 1.2f);
                xI += looks.Range(-16.0f, 16.0f);
                yI += looks.Range(-16.0f, 16.0f);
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
    // Only the transform gets whole pixels. x and y keep their fractions, or a speed of 10 at 60
    // frames a second, about 0.17 a step, would round away to nothing.
    transform().SetPosition({std::nearbyint(x), std::nearbyint(y), FlightZ(at.z)});
}

// ---- the plain gull ----

float& JungleSeagull::soundFlapDelay() {
    return g_flapDelay.get();
}

void JungleSeagull::Awake() {
    Seagull::Awake();
    // The resting cell is the origin from which ShowFlightCell counts, and the base Awake must
    // have found the sprite first.
    if (sprite) lowerLeftPixel = sprite->lowerLeftPixel();
}

void JungleSeagull::RefreshXY() {
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
}

const Seagull::Kind& JungleSeagull::Looks() const {
    static const Kind kind{"gull_caw",
                           "gull_flap",
                           "gull_death",
                           {0.95f, 0.95f, 0.92f, 1.0f},
                           {0.8f, 0.8f, 0.78f, 1.0f}};
    return kind;
}

void JungleSeagull::ShowFlightCell() {
    sprite->SetLowerLeftPixel(
        lowerLeftPixel.x + static_cast<float>(frame % 8) * sprite->pixelDimensions().x,
        lowerLeftPixel.y + flyingYPixelOffset);
}

// TakeOff sets alerted before the flock is told, because the flock calls Disturb on its members,
// this gull included, and the early return then ends that second call.
bool JungleSeagull::Disturb() {
    WildLife::Disturb();
    if (alerted) return true;
    RefreshXY();
    TakeOff(startXI, startYI, 0.8f * startXI, 0.8f * startYI, zOffset);
    if (auto* f = dynamic_cast<MurderOfSeagulls*>(flock.get())) f->OnSeaGullDistub();
    transform().SetParent(nullptr, true);
    return true;
}

// ---- the flock ----

void MurderOfSeagulls::Start() {
    looks = WildLife::PlacedStream(transform().position(), kFlockSalt);
    if (looks.value() >= spawnProbability) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    members.clear();
    for (auto* g : gameObject().GetComponentsInChildren<JungleSeagull>()) {
        // A gull reports its disturbance through this link; one without it flies off alone.
        g->flock = this;
        members.emplace_back(g);
    }
}

void MurderOfSeagulls::OnSeaGullDistub() {
    if (havePlayedCaws) return;
    // Set before the loop, since a member's Disturb reports back here and would otherwise start
    // the loop again.
    havePlayedCaws = true;
    for (auto& ref : members)
        if (JungleSeagull* g = ref.get()) g->Disturb();
}

void MurderOfSeagulls::Update() {
    for (auto& ref : members)
        if (JungleSeagull* g = ref.get(); g && g->alerted && g->transform().parent())
            g->RefreshXY();
    if (havePlayedCaws)
        lerp = std::clamp(lerp - cawFadeRate * engine::Time::deltaTime(), 0.0f, 1.0f);
}

namespace {

void Gull(engine::GameObject& go, float chance) {
    auto& gull = go.AddComponent<JungleSeagull>();
    gull.chanceToSpawn = chance;
    auto& art = go.CreateChild("Sprite");
    theme_templates::AddSprite(art, {"wildlife", "gull"});
}

}  // namespace

// A gull on its own, there one time in three.
KAVOX_LEVEL_OBJECT("Jungle Seagull", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) { Gull(go, 0.33f); });
});

// Four gulls on the ground together, the flock there one time in two.
KAVOX_LEVEL_OBJECT("Jungle Seagull Flock", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.AddComponent<MurderOfSeagulls>();
        // The offsets land on different pixels, so each gull gets a stream of its own.
        for (float dx : {-12.0f, -3.0f, 5.0f, 13.0f}) {
            auto& g = go.CreateChild("Seagull");
            g.transform().SetLocalPosition({dx, 0.0f, 0.0f});
            // With a chance of 1, whether these gulls are there rests on the flock's own draw.
            Gull(g, 1.0f);
        }
    });
});

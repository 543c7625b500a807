/*
 * Lets loose a swarm that hunts units, panics those around it and stings its victim. StartSwarm
 * makes it from the template, numbers it and calls Restart, which must come before Start or the
 * swarm puts itself to sleep. From then on Step moves it toward its target, looks for a new victim
 * every two seconds and runs the panic ticks that also deal the stings. The insects move on their
 * own, following the swarm's position and reading its scale as the sign to die.
 */
#include "objects/bees.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/vegetation.hpp"
#include "terrain/beehive_block.hpp"
#include "terrain/theme_templates.hpp"
#include "units/damage_type.hpp"
#include "units/direction_enum.hpp"
#include "units/unit.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(RealisticFlySimulatorClass) {}
KAVOX_REGISTER(RealisticAngryBeeSimulator) {
    // Whom the bees chase and whom they sting is the host's to say.
    AllowedRPC(t, "VictimRPC", &RealisticAngryBeeSimulator::VictimRPC, RpcRule::HostOnly);
    AllowedRPC(t, "StingRPC", &RealisticAngryBeeSimulator::StingRPC, RpcRule::HostOnly);
}

namespace {

// A swarm's number is its index here and VictimRPC looks it up by that, so removing an entry would
// shift the numbers after it. The entry outlives its swarm, so the reference must be checked for
// null.
engine::EngineLocal<std::vector<engine::Ref<RealisticAngryBeeSimulator>>> g_swarms;

float Clamped(float dt) {
    return std::clamp(dt, 0.0f, 0.0334f);
}

// A fly's own draws: only its looks depend on them.
float Draw(float min, float max) {
    return NonDeterministicRandom::Range(min, max);
}

}  // namespace

// ---- the insects ----

void RealisticFlySimulatorClass::Start() {
    // Restart calls this by hand, so a second call must not scatter the insect again.
    if (started) return;
    started = true;
    const engine::Vector3 p = transform().position();
    if (engine::GameObject* f = optionalFollowTransform.get()) {
        const engine::Vector3 o = f->transform().position();
        // With something to follow, the target is an offset from it and Step adds originPos back;
        // otherwise it is the place itself and originPos stays zero.
        targetX = p.x - o.x;
        targetY = p.y - o.y;
        originPos = o;
        hasOptionalFollowTransform = true;
        lonelyLife = 0.1f + 2.0f * NonDeterministicRandom::value();
    } else {
        targetX = p.x;
        targetY = p.y;
        originPos = {};
    }
    x = targetX + originPos.x + Draw(-10.0f, 10.0f);
    y = targetY + originPos.y + Draw(-10.0f, 10.0f);
}

void RealisticFlySimulatorClass::Angry() {
    speedM = 3.0f;
    isAngry = true;
    // The random shifts of counter and index keep the insects from blinking in step.
    angryCounter -= Draw(0.0f, 0.2f);
    angryIndex += NonDeterministicRandom::Range(0, 3);
}

void RealisticFlySimulatorClass::Update() {
    Step(engine::Time::deltaTime());
}

void RealisticFlySimulatorClass::Step(float dt) {
    t = Clamped(dt);
    if (isAngry) {
        angryCounter += t;
        while (angryCounter > 0.1f) {
            angryCounter -= 0.1f;
            ++angryIndex;
            if (auto* s = GetComponent<engine::SpriteSM>())
                s->SetColor(angryIndex % 3 == 0 ? engine::Color{1.0f, 0.25f, 0.2f, 1.0f}
                                                : engine::Color{0.1f, 0.1f, 0.1f, 1.0f});
        }
    }
    xDiff = targetX + originPos.x - x;
    yDiff = targetY + originPos.y - y;
    xI += xDiff * t * returnForce * speedM;
    yI += yDiff * t * returnForce * speedM;
    engine::GameObject* follow = optionalFollowTransform.get();
    if (follow) originPos = follow->transform().position();
    counter += t;
    // Past its first 0.1 s an insect has a 30% chance of a jolt in each step. An angry one has
    // speedM 3, so s is 2: it loses 40% of its speed and is kicked by up to 32 on each axis. At
    // speedM 1 that is 20% and 16.
    if (counter > 0.1f && NonDeterministicRandom::value() < 0.3f) {
        const float s = (speedM + 1.0f) / 2.0f;
        xI *= 1.0f - 0.2f * s;
        yI *= 1.0f - 0.2f * s;
        returnForce = 1.0f + Draw(0.0f, 24.0f);
        xI += Draw(-16.0f, 16.0f) * s;
        yI += Draw(-16.0f, 16.0f) * s;
    }
    const float g = 1.0f - 0.1f * speedM * t;
    xI *= g;
    yI *= g;
    x += xI * t;
    y += yI * t;
    // Only the shown place is rounded; x and y keep their fractions, or a slow insect would never
    // leave its pixel.
    transform().SetPosition({std::round(x), std::round(y), 0.0f});
    // The insect's remaining time runs only once the followed object is gone or has shrunk below
    // half size. Start drew it between 0.1 and 2.1 s, so the insects vanish one by one.
    if (hasOptionalFollowTransform && dieAfterTime &&
        (!follow || follow->transform().localScale().x < 0.5f)) {
        lonelyLife -= t;
        if (lonelyLife <= 0.0f) engine::Engine::Current().Destroy(gameObject());
    }
}

// ---- the swarm ----

std::vector<engine::Ref<RealisticAngryBeeSimulator>>& RealisticAngryBeeSimulator::Swarms() {
    return g_swarms.get();
}

RealisticAngryBeeSimulator* RealisticAngryBeeSimulator::StartSwarm(engine::Vector3 at) {
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* t = e.FindTemplate(kTemplate);
    if (!t) return nullptr;
    auto& go = e.Instantiate(*t, at, engine::Quaternion::identity());
    auto* swarm = go.GetComponent<RealisticAngryBeeSimulator>();
    if (!swarm) return nullptr;
    // The number must be set before Restart, whose FindEnemy may already send it to the other
    // peers.
    swarm->number = static_cast<int>(Swarms().size());
    Swarms().emplace_back(swarm);
    swarm->Restart();
    return swarm;
}

Randomf& RealisticAngryBeeSimulator::Stream() {
    // Made at the first draw from x and y as they are then, so nothing may draw before Restart has
    // set them.
    if (!stream_) stream_.emplace(CellSeed(x, y, 83));
    return *stream_;
}

void RealisticAngryBeeSimulator::Awake() {
    // A third of the insects fly; the rest stay home.
    for (std::size_t i = 0; i < flies.size(); ++i)
        if (i % 3 != 0)
            if (RealisticFlySimulatorClass* f = flies[i].get()) f->gameObject().SetActive(false);
}

void RealisticAngryBeeSimulator::Start() {
    if (!restarted) {
        gameObject().SetActive(false);
        return;
    }
    if (row < 1) engine::Engine::Current().Destroy(gameObject());
}

void RealisticAngryBeeSimulator::Restart() {
    if (restarted) return;
    restarted = true;
    transform().SetParent(nullptr, true);
    gameObject().SetActive(true);
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    row = Map::GetRow(y);
    collumn = Map::GetCollumn(x);
    // The target lies on the 16-unit grid: collumn 5 gives 72.
    targetX = 16.0f * static_cast<float>(collumn) - 8.0f;
    targetY = 16.0f * static_cast<float>(row) - 8.0f + 5.0f;
    FindEnemy();
    for (auto& ref : flies)
        if (RealisticFlySimulatorClass* f = ref.get()) {
            f->Angry();
            // This also wakes the insects that Awake switched off, so a swarm let loose has all of
            // its insects in the air.
            f->gameObject().SetActive(true);
            f->Start();
        }
    EffectFeedback::Get().PlaySound("bees_buzz", 0.6f, p, 1.0f);
}

void RealisticAngryBeeSimulator::FindEnemy() {
    // Only the host chooses; the others are told.
    if (!Connect::IsHost()) return;
    // Units that are gone, dead or more than 20 above or below the swarm are forgotten, and so may
    // be picked afresh.
    foundUnits.erase(std::remove_if(foundUnits.begin(), foundUnits.end(),
                                    [this](const engine::Ref<Unit>& r) {
                                        const Unit* u = r.get();
                                        return !u || u->health <= 0 || std::abs(u->y - y) > 20.0f;
                                    }),
                     foundUnits.end());
    oldClosestUnit = closestUnit;
    // Units already hunted are passed over, so the swarm moves on to new victims. Having chased A
    // and then B with nobody new near, it stays on B while B lives, then goes back to A, the front
    // of the list.
    std::vector<Unit*> skip;
    for (auto& r : foundUnits)
        if (Unit* u = r.get()) skip.push_back(u);
    Unit* found = MapUnitSearches::GetNextClosestUnit(5, DirectionEnum::Any, 80.0f, 24.0f, targetX,
                                                      targetY, skip);
    if (found) {
        foundUnits.emplace_back(found);
        closestUnit = found;
    } else if (Unit* old = oldClosestUnit.get(); old && old->health > 0) {
        closestUnit = old;
    } else if (foundUnits.empty()) {
        closestUnit = nullptr;
        const int c = Map::GetCollumn(targetX), r = Map::GetRow(targetY);
        const bool rightFree = Map::IsBlockEmpty(c + 1, r), leftFree = Map::IsBlockEmpty(c - 1, r);
        // With nobody to chase, the target wanders one cell sideways: an even chance if both sides
        // are free, the free side if only one is, and no move if neither is.
        if (Stream().value() < 0.5f && rightFree)
            targetX += 16.0f;
        else if (leftFree)
            targetX -= 16.0f;
        else if (rightFree)
            targetX += 16.0f;
    } else {
        closestUnit = foundUnits.front().get();
    }
    // Sent only when the victim changes; a null unit goes out too and clears the victim on the
    // other peers.
    if (closestUnit.get() != oldClosestUnit.get())
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<RealisticAngryBeeSimulator>("VictimRPC"), false,
                        number, static_cast<engine::Object*>(closestUnit.get()));
}

void RealisticAngryBeeSimulator::VictimRPC(int n, engine::Object* unit) {
    auto& swarms = Swarms();
    if (n < 0 || static_cast<std::size_t>(n) >= swarms.size()) return;
    if (RealisticAngryBeeSimulator* s = swarms[static_cast<std::size_t>(n)].get())
        s->closestUnit = dynamic_cast<Unit*>(unit);
}

void RealisticAngryBeeSimulator::StingRPC(engine::Object* unit, int damage, float sxI, float hitX,
                                          float hitY) {
    // A unit that no longer exists here, or an object that is no unit, gives null and the sting is
    // dropped.
    auto* u = dynamic_cast<Unit*>(unit);
    // A sting is small: no call makes it more than the swarm's life could.
    if (!u || damage < 1 || damage > 20) return;
    u->Damage(damage, DamageType::Bullet, sxI, 10.0f, -1, nullptr, hitX, hitY);
}

void RealisticAngryBeeSimulator::Update() {
    Step(engine::Time::deltaTime());
}

void RealisticAngryBeeSimulator::Panic() {
    const float p = 0.4f + Stream().Range(0.0f, 0.3f);
    // The panic asked for outlasts the wait for the next tick by 0.02 s, so it does not lapse in
    // between.
    panicCounter = p;
    MapUnitEffects::PanicUnits(x, y, 16.0f, 20.0f, 0, p + 0.02f, true);
    ++panicCount;
    Unit* victim = closestUnit.get();
    // The count grows even when no sting lands. Ticks 2, 4 and 6 are worth 1, 2 and 3 points, so a
    // victim out of reach at tick 2 takes 2 at tick 4. With ticks at least 0.4 s apart in a life
    // of 7 s, damage stays at 9 or less, well under StingRPC's limit.
    if (panicCount % 2 != 0 || !victim || std::abs(x - targetX) >= 18.0f) return;
    if (!Connect::IsHost()) return;
    const float dx = targetX - x, dy = targetY - y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // The push is the sideways part of the direction to the target: dx 6 and dy 8 give 25 * 0.6 =
    // 15. Right on the target it is zero, not a division by zero.
    const float push = 25.0f * (len > 0.0f ? dx / len : 0.0f);
    const int damage = panicCount / 2;
    stingsDealt.push_back(damage);
    // The call below goes to the others only, so the host deals its own sting directly.
    StingRPC(victim, damage, push, victim->x, victim->y + 8.0f);
    Networking::RPC(
        PID::TargetOthers(), RpcSignature::Static<RealisticAngryBeeSimulator>("StingRPC"), false,
        static_cast<engine::Object*>(victim), damage, push, victim->x, victim->y + 8.0f);
}

void RealisticAngryBeeSimulator::Step(float dt) {
    if (Unit* v = closestUnit.get()) {
        targetX = 16.0f * static_cast<float>(Map::GetCollumn(v->x)) - 8.0f;
        targetY = 16.0f * static_cast<float>(Map::GetRow(v->y + 4.0f)) - 8.0f + 6.0f;
    } else {
        row = Map::GetRow(y);
        collumn = Map::GetCollumn(x);
    }
    life -= dt;
    // Returning at once keeps a swarm that has run out from searching or stinging in its last
    // step.
    if (life <= 0.0f) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    const float dx = targetX - x, dy = targetY - y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Stopping within 3 units also keeps d from being zero in the division, and the cap at d keeps
    // a long frame from overshooting.
    if (d > 3.0f) {
        const float step = std::min(d, 120.0f * dt);
        x += dx / d * step;
        y += dy / d * step;
    }
    searchCounter -= dt;
    if (searchCounter <= 0.0f) {
        // Adding instead of setting carries the overshoot over, so the searches keep to two
        // seconds on average.
        searchCounter += 2.0f;
        FindEnemy();
    }
    panicCounter -= dt;
    if (panicCounter <= 0.0f) Panic();
    // A scale of 0.4 is under the 0.5 the insects test for, so they start dying off in the swarm's
    // last two seconds.
    if (life < 2.0f) transform().SetLocalScale({0.4f, 0.4f, 1.0f});
    transform().SetPosition({x, y, 0.0f});
}

// The swarm: a buzzing point with eighteen insects about it (six of them
// flying), asleep until a hive lets it loose.
KAVOX_LEVEL_OBJECT(RealisticAngryBeeSimulator::kTemplate, [](engine::Engine& e,
                                                             const std::string& name) {
    // The hive's starter is set along with the template, since StartSwarm can do nothing without
    // it.
    DoodadBeehive::SetSwarmStarter([](DoodadBeehive& hive) {
        RealisticAngryBeeSimulator::StartSwarm(hive.transform().position());
    });
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& swarm = go.AddComponent<RealisticAngryBeeSimulator>();
        for (int i = 0; i < 18; ++i) {
            auto& fly = go.CreateChild("Bee");
            // The remainders spread the insects over -6 to 6 by -5 to 5 with no random draw and no
            // two in one spot: the first three sit at (-6, -5), (1, 0) and (-5, 5). Each keeps its
            // spot as the offset it springs back to.
            fly.transform().SetLocalPosition({static_cast<float>((i * 7) % 13) - 6.0f,
                                              static_cast<float>((i * 5) % 11) - 5.0f, -0.1f});
            auto& f = fly.AddComponent<RealisticFlySimulatorClass>();
            f.optionalFollowTransform = &go;
            theme_templates::AddSprite(fly, {"wildlife", "bee"});
            if (auto* s = fly.GetComponent<engine::SpriteSM>()) s->SetSize(4, 4);
            swarm.flies.emplace_back(&f);
        }
    });
});

#include "vehicles/helicopter_kinds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/random/effects_random.hpp"
#include "core/random/level_seed.hpp"
#include "core/singletons/engine_value.hpp"
#include "enemies/mook_type.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "map/transport_call_in.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"
#include "units/unit_searches.hpp"

namespace {
// Set while CreateDropoffInstance builds the drop-off helicopter, so that it
// does not register as the level's extraction helicopter when it wakes.
EngineValue<bool> g_makingDropOff;

bool DeathMatch() {
    return GameModeController::IsDeathMatchMode();
}

engine::Camera* MainCamera() {
    engine::GameObject* go = engine::Engine::Current().Find("Main Camera");
    return go != nullptr ? go->GetComponent<engine::Camera>() : nullptr;
}

void PlaceHero(TestMarvadiAnim& hero) {
    const engine::Vector3 p = hero.transform().position();
    hero.SetXY(p.x, p.y);
}

// The streams a carried hero's seat and its push off are drawn from.
constexpr std::uint32_t kSeatSalt = 0x5ea7u, kPushOffSalt = 0x9054u;

// A number in [lo, hi) for a carried hero. Each peer boards and lets go of the
// heroes at moments of its own (the owner's load and the host's call-in reach
// it when they do), so in network play the draw comes from a stream of the
// level's seed and the hero's network id, the same on every peer and apart
// from the level's shared stream. Offline it is the shared stream's next.
int CarriedHeroDraw(TestMarvadiAnim& hero, std::uint32_t salt, int lo, int hi) {
    if (Connect::IsOffline()) return engine::Random::Range(lo, hi);
    return hero.LooksStream(salt).Next(lo, hi);
}

// The push of a rotor's cut, in [-300, 300]. Each peer finds units under the
// rotor on frames of its own (another peer's hero is a copy that trails its
// owner), so in network play it comes from a stream of the level's seed and
// the rotor's cell, apart from the level's shared stream; offline it is the
// shared stream's next.
constexpr std::uint32_t kRotorSalt = 0x7070u;
float RotorPush(float x, float y) {
    if (Connect::IsOffline()) return engine::Random::Range(-300.0f, 300.0f);
    engine::SeededStream draw(
        level_seed::Of(level_seed::CellKey(Map::GetCollumn(x), Map::GetRow(y)), kRotorSalt));
    return static_cast<float>(draw.NextDouble() * 600.0 - 300.0);
}
}  // namespace

std::optional<Helicopter::View> Helicopter::CameraView() {
    const engine::Camera* cam = MainCamera();
    if (cam == nullptr) return std::nullopt;
    const engine::Vector3 c = cam->transform().position();
    View v;
    v.centre = {c.x, c.y};
    v.halfHeight = cam->orthographicSize();
    v.halfWidth = v.halfHeight * cam->aspect();
    return v;
}

std::optional<Helicopter::View> Helicopter::FlybyView() const {
    if (!Connect::IsOffline()) return hostView;
    return CameraView();
}

// ---- waking ----

void Helicopter::Awake() {
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    ShowParts(false);
    auto* found = GetComponent<engine::AudioSource>();
    auto& sound = found ? *found : gameObject().AddComponent<engine::AudioSource>();
    sound.SetVolume(helicopterVolume);
    sound.SetRolloffMode(engine::AudioRolloffMode::Linear);
    sound.SetMinDistance(150.0f);
    sound.SetMaxDistance(320.0f);
    sound.SetSpatialBlend(1.0f);
    sound.SetDopplerLevel(0.2f);
    sound.SetClip(EffectFeedback::Get().SoundClip("helicopter_rotor"));
    sound.SetLoop(false);
    rotorSound = &sound;
    // The strip's first cell, where the turn starts counting (none to show
    // without a renderer: the frames count all the same).
    if (engine::SpriteAnimator* body = ani.get())
        if (auto* sprite = body->GetComponent<engine::SpriteSM>())
            bodyFirstCell_ = sprite->lowerLeftPixel();
    RegisterHelicopter();
}

void Helicopter::Start() {
    StartIdleAnim();
    SetLadderTransistion(1);
}

// ---- turning ----

int Helicopter::BodyFrame() const {
    const engine::SpriteAnimator* body = ani.get();
    return body != nullptr ? body->frame() % kBodyFrames : idleFrame;
}

void Helicopter::StartIdleAnim() {
    const float d = idleFrame == 4 ? -1.0f : 1.0f;
    if (engine::GameObject* rotor = sideRotor.get()) {
        const engine::Vector3 p = rotor->transform().localPosition();
        rotor->transform().SetLocalPosition({-std::abs(p.x) * d, p.y, -std::abs(p.z) * d});
        // Shown again only on a helicopter that is out (not hidden, not going down).
        rotor->SetActive(partsShown_ && state != State::Crashing);
    }
    if (engine::SpriteAnimator* body = ani.get()) {
        body->Stop();
        body->SetFrame(idleFrame);
    }
    isTurning = false;
}

void Helicopter::StartTurningAnim() {
    if (isTurning) return;
    if (engine::SpriteAnimator* body = ani.get()) {
        const int from = BodyFrame();
        body->Play(bodyFirstCell_);
        body->SetFrame((from + 1) % kBodyFrames);
    }
    isTurning = true;
    prevFrame = BodyFrame();
    if (engine::GameObject* rotor = sideRotor.get()) rotor->SetActive(false);
}

void Helicopter::CheckTurnEnd() {
    const int frame = BodyFrame();
    if (prevFrame <= 3 && frame > 3) {
        idleFrame = 4;
        StartIdleAnim();
    } else if (frame < prevFrame) {
        // The strip wrapped round to the start: it faces +x again.
        idleFrame = 0;
        StartIdleAnim();
    }
    prevFrame = BodyFrame();
}

float Helicopter::LadderXForFrame(int frame) {
    static constexpr float kX[] = {6, 3, 0, -3, -6, -11, -16, -10, 0, 10, 16, 11};
    return frame >= 1 && frame <= 11 ? kX[frame] : 6.0f;
}

void Helicopter::SetLadderTransistion(int frame) {
    if (!ladderHolder) return;
    ladderHolder->SetLocalPosition({LadderXForFrame(frame), -1.0f, 0.0f});
}

void Helicopter::SetLadderTransistion(float t) {
    if (!ladderHolder) return;
    ladderHolder->SetLocalPosition({8.0f - 16.0f * std::clamp(t, 0.0f, 1.0f), -1.0f, 0.0f});
}

void Helicopter::SetLadderTriggerEnabled(bool enabled) {
    engine::Collider* c = ladderVictoryCollider.get();
    if (c == nullptr) c = LadderHolder().gameObject().GetComponent<engine::Collider>();
    if (c != nullptr) c->SetEnabled(enabled);
}

bool Helicopter::LadderTakesHeroes() const {
    const engine::Collider* c = ladderVictoryCollider.get();
    return c != nullptr && c->enabled() && c->gameObject().activeInHierarchy();
}

void Helicopter::StartRotorSound() {
    if (engine::AudioSource* sound = rotorSound.get()) {
        sound->SetLoop(true);
        if (!sound->isPlaying()) sound->Play();
    }
}

void Helicopter::RegisterHelicopter() {
    IsEndLevelHeli = !g_makingDropOff;
    if (IsEndLevelHeli) Map::RegisterHelicopter(this);
}

void Helicopter::ShowParts(bool shown) {
    partsShown_ = shown;
    for (engine::Transform* child : transform().children()) {
        // A hero hanging on or carried keeps its own look.
        if (child->gameObject().GetComponent<TestMarvadiAnim>()) continue;
        // The side rotor shows only while it rests, not while it turns.
        if (shown && sideRotor && child == &sideRotor->transform() && isTurning) continue;
        child->gameObject().SetActive(shown);
    }
}

// ---- called down and sent away ----

void Helicopter::Enter(engine::Vector2 target, float delay) {
    if (!DroppingHeroesOff && (!containedVeks.empty() || !attachedHeroes.empty())) {
        SetLadderTriggerEnabled(false);
        DroppingHeroesOff = true;
        dropOffDelay = 0.1f;
        for (auto& h : attachedHeroes) containedVeks.push_back(h);
        attachedHeroes.clear();
    }
    state = State::Landing;
    if (hasBeenCalledDown || enterWhenAllPlayersHaveSpawned) return;
    pickupTarget = target;
    hasBeenCalledDown = true;
    SetDropStartPosition({target.x, target.y + kHoverHeight, 0.0f});
    flightEnded_ = false;
    ShowParts(true);
    targetX = target.x;
    targetY = target.y + kHoverHeight;
    const int c = Map::State().helicopterCallCount;
    xI = (targetX - x) * (c == 0 ? 2.0f : 0.2f);
    yI = (targetY - y) * (c == 0 ? 3.0f : 0.3f);
    enterWhenAllPlayersHaveSpawned = true;
    if (delay <= 0.0f) {
        SetPosition();
        StartRotorSound();
    }
    arriveDelay = delay;
    ++Map::State().helicopterCallCount;
}

void Helicopter::SetDropStartPosition(engine::Vector3 p) {
    dropOffTarget = p;
    if (DeathMatch()) {
        const bool fromLeft = p.x < Map::GetBlocksX(Map::Width() / 2);
        deathmatchFlybyDirection = fromLeft ? Direction::Right : Direction::Left;
        x = fromLeft ? p.x - 128.0f : p.x + 128.0f;
        const std::optional<View> view = FlybyView();
        y = (view ? view->centre.y + view->halfHeight : p.y) + 96.0f;
        SetDeathmatchContainedVeksPositions();
    } else {
        const engine::Vector3 d = FindBestWayIn(p);
        const float far = Map::State().helicopterCallCount != 0 ? 500.0f : 200.0f;
        dropOffTarget = p + d * far;
        x = dropOffTarget.x;
        y = dropOffTarget.y;
    }
    SetPosition();
}

void Helicopter::Leave() {
    if (state == State::TakingOff) return;
    const engine::Vector3 here{x, y, 0.0f};
    const engine::Vector3 away = here + FindBestWayOut(here) * 500.0f;
    targetX = away.x;
    targetY = away.y;
    hasBeenCalledDown = false;
    state = State::TakingOff;
    movementM = leaveMovementM;
    hasReleasedHeros = false;
}

engine::Vector3 Helicopter::DirectionOf(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {std::sin(a), std::cos(a), 0.0f};
}

bool Helicopter::CheckDirection(float degrees, engine::Vector3 position) const {
    // A sphere of radius 50 swept along the direction: its centre line and the
    // two lines along its sides must all be clear of the ground.
    const engine::Vector3 d = DirectionOf(degrees);
    const engine::Vector3 side{d.y * 50.0f, -d.x * 50.0f, 0.0f};
    const float unlimited = std::numeric_limits<float>::infinity();
    const int ground = Map::State().groundLayer;
    for (const engine::Vector3& from : {position, position + side, position - side})
        if (Map::Collision().Raycast(from, d, unlimited, ground)) return false;
    return true;
}

engine::Vector3 Helicopter::FindBestWayIn(engine::Vector3 target) const {
    for (float a : {-45.0f, -75.0f, -25.0f, -90.0f, 1.0f, 45.0f, 75.0f, 25.0f, 90.0f})
        if (CheckDirection(a, target)) return DirectionOf(a);
    return {0.0f, 1.0f, 0.0f};
}

engine::Vector3 Helicopter::FindBestWayOut(engine::Vector3 from) const {
    for (float a : {45.0f, 75.0f, 25.0f, 90.0f, 1.0f, -45.0f, -75.0f, -25.0f, -90.0f})
        if (CheckDirection(a, from)) return DirectionOf(a);
    return {0.0f, 1.0f, 0.0f};
}

void Helicopter::SetPosition() {
    transform().SetPosition({x, y, 0.0f});
    for (auto& ref : containedVeks)
        if (TestMarvadiAnim* hero = ref.get()) PlaceHero(*hero);
}

// ---- the frame ----

void Helicopter::RunWaitForAllPlayersToSpawn() {
    if (!enterWhenAllPlayersHaveSpawned && !DeathMatch()) return;
    // A deathmatch drop-off helicopter stays still until it is called down. In
    // network play each peer makes it when a hero's load reaches it and calls
    // it down at the host's moment: flying in between would start each peer's
    // flight from a place and a sway of its own.
    if (DeathMatch() && dropOffInstance_ && !hasBeenCalledDown && !isEntering) return;
    if (!DeathMatch()) {
        // The drop-off helicopter and the level's extraction helicopter in
        // network play fly in on the host's word (each peer sees the players
        // spawn when their owners' loads reach it, so its own count would
        // start the flight on a frame of its own). A decoy goes by its own.
        const bool setsOff =
            (dropOffInstance_ || IsEndLevelHeli) && !Connect::IsOffline()
                ? TransportCallIn::MaySetOff(true, false, releaseVeksTimeOut,
                                             waitingForPlayersAnnouncemnet, setOffTold, setOffHeard,
                                             !dropOffInstance_)
                : HeroController::WaitedForAllPlayers(releaseVeksTimeOut,
                                                      waitingForPlayersAnnouncemnet);
        if (!setsOff) return;
    }
    enterWhenAllPlayersHaveSpawned = false;
    isEntering = true;
}

void Helicopter::Update() {
    if (flightEnded_) return;
    RunWaitForAllPlayersToSpawn();
    if (!isEntering) return;
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    // It turns to face the way it flies.
    if (!isTurning && state != State::Crashing &&
        ((xI > 60.0f && idleFrame == 4) || (xI < -60.0f && idleFrame == 0)))
        StartTurningAnim();
    if (isTurning) {
        CheckTurnEnd();
        SetLadderTransistion(BodyFrame());
    }
    if (state != State::Crashing) RotorStrike();
    if (arriveDelay > 0.0f) {
        arriveDelay -= t;
        if (arriveDelay <= 0.0f) StartRotorSound();
        return;
    }
    const float dx = targetX - x, dy = targetY - y;
    switch (state) {
        case State::Landing:
            LandingStep(dx, dy);
            break;
        case State::TakingOff:
            TakingOffStep(dx, dy);
            break;
        case State::FlyingStraight:
            yI += (30.0f * std::sin(static_cast<float>(engine::Time::time())) - yI) * t;
            xI += (350.0f - xI) * t;
            // Mended: the flight used to go on for ever. Well past the level's
            // right edge the helicopter is out of every view: it stops there.
            if (x > 16.0f * Map::Width() + kFlightEndBeyondLevel) {
                flightEnded_ = true;
                ShowParts(false);
                return;
            }
            break;
        case State::Crashing:
            CrashingStep();
            break;
    }
    x += xI * t;
    y += yI * t;
    SetPosition();
}

void Helicopter::LateUpdate() {
    // After every object's step: a hero let go here first moves on the next
    // frame on every peer, whichever of it and the helicopter steps first.
    if (!heldReleases_.empty()) ReleaseDue();
}

void Helicopter::LandingStep(float dx, float dy) {
    if (engine::AudioSource* sound = rotorSound.get(); sound && sound->maxDistance() < 500.0f)
        sound->SetMaxDistance(sound->maxDistance() + 80.0f * t);
    xI = (xI + dx * t * movementM) * (1.0f - 4.0f * t);
    yI = (yI + dy * t * movementM) * (1.0f - 4.0f * t);
    sinCounter += t;
    yI += std::sin(6.0f * sinCounter) * 60.0f * t;
    if (movementM < 10.0f) movementM += t;
    if (std::abs(dx) < 5.0f && std::abs(dy) < 5.0f && DroppingHeroesOff) {
        if (!DeathMatch()) {
            ReleaseVeks();
            Leave();
        } else {
            dropOffDelay -= engine::Time::deltaTime();
            if (dropOffDelay < 0.0f) {
                ReleaseVeks();
                Leave();
            }
        }
    }
    if (!DeathMatch() || std::abs(dy) >= 180.0f) return;
    if (std::abs(dy) < 16.0f && !containedVeks.empty()) yI *= 1.0f - 3.0f * t;
    if (std::abs(dy) < 32.0f) {
        if (const std::optional<View> view = FlybyView()) {
            const float halfW = view->halfWidth;
            const float camX = view->centre.x;
            if (deathmatchFlybyDirection == Direction::Right && targetX < camX + halfW - 80.0f)
                targetX = x + 48.0f;
            else if (deathmatchFlybyDirection == Direction::Left && targetX > camX - halfW + 80.0f)
                targetX = x - 48.0f;
        }
    }
    // Jumping off: each carried hero's owner reads that hero's own player's
    // buttons (mended: the buttons used to be read from this machine's pads for
    // every hero, remote ones too) and tells every peer.
    int candidate = -1;
    for (auto& ref : containedVeks) {
        TestMarvadiAnim* hero = ref.get();
        // A jump already told waits for its moment: told once.
        if (hero == nullptr || !hero->IsMine() || HoldsRelease(hero->playerNum())) continue;
        Player* player = HeroController::GetPlayer(hero->playerNum());
        if (player == nullptr) continue;
        const UnitButtons b = player->GetInput();
        if (b.buttonJump || b.fire) candidate = hero->playerNum();
    }
    if (candidate >= 0)
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Helicopter>("ReleaseVekRPC"), true,
                        candidate);
}

void Helicopter::TakingOffStep(float dx, float dy) {
    xI = (xI + dx * t * movementM) * (1.0f - 6.0f * t);
    yI = (yI + dy * t * movementM) * (1.0f - 6.0f * t);
    if (movementM < 10.0f) movementM += t;
    bool offScreen = false;
    if (DroppingHeroesOff && DeathMatch())
        if (const std::optional<View> view = FlybyView()) {
            const engine::Vector2 c = view->centre;
            const float halfH = view->halfHeight, halfW = view->halfWidth;
            offScreen = std::abs(x - c.x) > halfW + 12.0f || std::abs(y - 48.0f - c.y) > halfH;
        }
    if (offScreen) {
        engine::Destroy(gameObject());
    } else if (std::abs(dx) < 100.0f && std::abs(dy) < 100.0f) {
        if (DroppingHeroesOff)
            engine::Destroy(gameObject());
        else
            state = State::FlyingStraight;
    }
    // Flying off with the level won: the rotor makes way for the victory
    // sting, and comes back once it is over.
    if (engine::AudioSource* sound = rotorSound.get();
        sound && GameModeController::IsLevelFinished()) {
        if (EffectFeedback::Get().IsVictoryStingPlaying())
            sound->SetVolume(sound->volume() * (1.0f - t));
        else
            sound->SetVolume(engine::Mathf::Lerp(sound->volume(), helicopterVolume, 2.0f * t));
    }
    for (auto& ref : attachedHeroes)
        if (TestMarvadiAnim* hero = ref.get()) PlaceHero(*hero);
}

void Helicopter::CrashingStep() {
    crashTime += t;
    xI = std::max(xI, 25.0f - 5.0f * crashTime) * (1.0f - t);
    yI -= 120.0f * t;
    // It goes down smoking and throwing sparks (looks only: the effects' own
    // random numbers, never the game's).
    smokeCounter += t;
    while (smokeCounter > 0.0334f) {
        smokeCounter -= 0.0334f;
        for (auto [lo, hi] : {std::pair{-5, 2}, std::pair{1, 8}})
            EffectFeedback::Get().BlackPlumeParticle(
                x + static_cast<float>(EffectsRandom::Range(lo, hi + 1)), y + 24.0f, 0.0f, 16.0f,
                0.0f, 45.0f, 1.5f, 1.0f);
        for (auto [lo, hi] : {std::pair{-5, 4}, std::pair{-1, 8}})
            EffectFeedback::Get().FireSparks(
                x + static_cast<float>(EffectsRandom::Range(lo, hi + 1)), y, 1, 10.0f, 7.0f, 0.0f,
                15.0f, 0.65f);
    }
    for (engine::GameObject* hit :
         Map::Collision().OverlapSphere({x, y + 24.0f, 0.0f}, 24.0f, Map::State().groundLayer)) {
        if (hit == &gameObject() || hit->transform().IsChildOf(transform())) continue;
        Death();
        return;
    }
}

void Helicopter::RotorStrike() {
    std::vector<Unit*> units = MapUnitSearches::GetUnitsInRange(23.0f, 5.0f, x, y + 34.0f, true);
    if (units.empty()) return;
    const float f = RotorPush(x, y + 34.0f);
    bool damaged = false;
    for (Unit* unit : units) {
        if (unit == nullptr) continue;
        if (unit->GetMookType() == MookType::ArmouredGuy) {
            if (Connect::IsHost())
                Networking::RPC(PID::TargetAll(), RpcSignature(*this, "StartCrashAnim"), false);
            continue;
        }
        // The heroes it carries or that hang on it are out of the rotor's way.
        if (auto* hero = dynamic_cast<TestMarvadiAnim*>(unit); hero && hero->isOnHelicopter)
            continue;
        damaged = true;
        if (Connect::IsOffline()) {
            unit->Damage(20, DamageType::Melee, f, 250.0f, f < 0.0f ? -1 : 1, this, x, y + 34.0f);
            continue;
        }
        // In network play each peer finds units under the rotor on frames of
        // its own (a copy trails its owner), so the cut is the level's own
        // hit, dealt in the name of the map controller, which has one id on
        // every peer (a drop-off helicopter has one of each peer's own): the
        // damage policy gives it to the unit's owner, who takes it and tells
        // the others, and a tank, the same everywhere, takes it on every peer.
        MapUnitHits::KnockAndDamageUnit(MapController::Instance(), unit, 20, DamageType::Melee, f,
                                        250.0f, f < 0.0f ? -1 : 1, false, x, y + 34.0f, false);
    }
    if (!damaged) return;
    EffectFeedback::Get().PlaySound(hitEffect, 0.4f, transform().position(), 1.0f);
    // The blades stay red from here on.
    if (!rotorIsBloody) {
        rotorIsBloody = true;
        if (engine::GameObject* rotor = topRotor.get())
            if (auto* spin = rotor->GetComponent<engine::SpriteAnimator>())
                spin->Play(bloodyRotorCell);
    }
}

// ---- carrying heroes in ----

Helicopter* Helicopter::DropOffHeliInstance() {
    // Each peer's engine has its own: looked up there, never kept process-wide.
    for (Helicopter* h : engine::Engine::Current().FindObjectsOfType<Helicopter>())
        if (h->dropOffInstance_ && !h->gameObject().IsDestroyRequested()) return h;
    return nullptr;
}

void Helicopter::MakeDropOffInstance() {
    for (Helicopter* h : engine::Engine::Current().FindObjectsOfType<Helicopter>())
        h->dropOffInstance_ = false;
    dropOffInstance_ = true;
}

Helicopter* Helicopter::CreateDropoffInstance() {
    engine::Engine& e = engine::Engine::Current();
    if (Helicopter* old = DropOffHeliInstance()) engine::DestroyImmediate(old->gameObject());
    Map* map = Map::Instance();
    ThemeHolder* theme = map != nullptr ? map->activeTheme.get() : nullptr;
    g_makingDropOff = true;
    engine::GameObject* go = nullptr;
    if (theme != nullptr && !theme->helicopterPrefab.empty() &&
        e.HasTemplate(theme->helicopterPrefab))
        go = &e.Instantiate(e.Template(theme->helicopterPrefab), {0, 0, 0},
                            engine::Quaternion::identity());
    else
        go = &e.CreateObject("Drop-off Helicopter");
    Helicopter* heli = go->GetComponent<Helicopter>();
    if (heli == nullptr) heli = &go->AddComponent<Helicopter>();
    g_makingDropOff = false;
    heli->MakeDropOffInstance();
    Registry::RegisterGameObject(Registry::AllocatePlayerUniqueID(), *go);
    return heli;
}

bool Helicopter::CanAddVek() {
    Helicopter* heli = DropOffHeliInstance();
    if (heli == nullptr) return true;
    return DeathMatch() ? heli->hasReleasedHeros : !heli->hasBeenCalledDown;
}

void Helicopter::SetToDroppingHerosOff() {
    SetLadderTriggerEnabled(false);
    DroppingHeroesOff = true;
    MakeDropOffInstance();
}

void Helicopter::AddVekToTransport(TestMarvadiAnim* hero) {
    if (hero == nullptr) return;
    for (auto& p : containedVeks)
        if (p.get() == hero) return;
    containedVeks.emplace_back(hero);
    hero->SetEnabled(false);
    hero->SetInvulnerable(true);
    hero->SetInvulnerableTime(std::numeric_limits<float>::infinity());
    hero->transform().SetParent(&transform(), true);
    hero->isOnHelicopter = true;
    if (DeathMatch()) {
        if (engine::GameObject* lowest = lowestLadderPart.get()) lowest->SetActive(false);
        lowestLadderPart = secondLowestLadderPart;
        SetDeathmatchContainedVeksPositions();
    } else {
        const float r = static_cast<float>(CarriedHeroDraw(*hero, kSeatSalt, -60, -25));
        hero->transform().SetLocalPosition({2.0f, r, 0.0f});
    }
    PlaceHero(*hero);
}

void Helicopter::SetDeathmatchContainedVeksPositions() {
    const bool right = deathmatchFlybyDirection == Direction::Right;
    for (auto& ref : containedVeks)
        if (TestMarvadiAnim* h = ref.get()) {
            h->transform().SetLocalPosition({right ? 2.0f : -2.0f, -30.0f, 0.0f});
            if (!right) h->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        }
}

void Helicopter::ReleaseFromHelicopter(TestMarvadiAnim& hero, float deathmatchInvulnerableTime,
                                       float invulnerableTime, bool releasingOneVek) {
    hero.SetEnabled(true);
    hero.transform().SetParent(nullptr, true);
    PlaceHero(hero);
    hero.xI = xI + static_cast<float>(CarriedHeroDraw(hero, kPushOffSalt, 0, 50));
    hero.yI = releasingOneVek ? hero.jumpForce() : yI;
    hero.SetActionState(ActionState::Jumping);
    hero.isOnHelicopter = false;
    hero.ShowAndEnableCharacter();
    hero.SetInvulnerable(DeathMatch() ? deathmatchInvulnerableTime : invulnerableTime, true, false);
}

void Helicopter::ReleaseVeks() {
    HeroController::SetVeksReleased(true);
    hasReleasedHeros = true;
    const auto carried = containedVeks;
    containedVeks.clear();
    for (auto& ref : carried)
        if (TestMarvadiAnim* hero = ref.get()) ReleaseFromHelicopter(*hero, 2.5f, 0.2f, false);
}

void Helicopter::ReleaseVek(int playernum) {
    bool removed = false;
    for (auto it = containedVeks.begin(); it != containedVeks.end();) {
        TestMarvadiAnim* hero = it->get();
        if (hero != nullptr && hero->playerNum() == playernum) {
            ReleaseFromHelicopter(*hero, 0.06f, 0.2f, true);
            if (!removed) {
                removed = true;
                it = containedVeks.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (containedVeks.empty()) {
        hasReleasedHeros = true;
        Leave();
    }
}

void Helicopter::ReleaseVekRPC(int playernum) {
    // Every peer keeps its own drop-off helicopter (under an id of its own), so
    // the call names the player, not the helicopter.
    // Only the peer that owns the player's slot (or the host) lets its hero go.
    const PID sender = RPCController::LastSender();
    if (sender.present() && !(sender == PID::MyID()) && PlayerSlots::IsSlot(playernum) &&
        !(Slots().PIDS[playernum] == sender) && !(sender == Connect::HostID())) {
        Networking::RPCSecurity::LogRefusal(
            sender, "a jump off the drop-off helicopter",
            "player " + std::to_string(playernum) + " is neither the sender's nor is it the host.");
        return;
    }
    Helicopter* heli = DropOffHeliInstance();
    if (heli == nullptr) return;
    if (!decision_time::Waits()) {
        heli->ReleaseVek(playernum);
        return;
    }
    // Held for its moment: one a player's slot, so what a peer can make wait
    // is bounded by the slots.
    if (!PlayerSlots::IsSlot(playernum) || heli->HoldsRelease(playernum)) return;
    HeldRelease held;
    held.playerNum = playernum;
    // The owner runs its word at once, the others a frame or more later: the
    // owner's clock sets the moment (run straight, it counts from now).
    held.when.DecideFromCallOrNow();
    heli->heldReleases_.push_back(held);
}

bool Helicopter::HoldsRelease(int playernum) const {
    return std::any_of(heldReleases_.begin(), heldReleases_.end(),
                       [&](const HeldRelease& h) { return h.playerNum == playernum; });
}

void Helicopter::ReleaseDue() {
    for (std::size_t i = 0; i < heldReleases_.size();) {
        HeldRelease& held = heldReleases_[i];
        if (!held.when.Due()) {
            ++i;
            continue;
        }
        const int playerNum = held.playerNum;
        // How far past the moment this frame comes, beyond the half frame within
        // which every peer takes it: a peer the word reached late.
        const double frame = static_cast<double>(engine::Time::unscaledDeltaTime());
        const double past = decision_time::PastMoment(held.when.at, held.when.clock);
        const float late = past > 0.5 * frame ? static_cast<float>(std::min(past, 1.0)) : 0.0f;
        heldReleases_.erase(heldReleases_.begin() + static_cast<std::ptrdiff_t>(i));
        // Let go already (all of them, over the start), or no longer carried.
        TestMarvadiAnim* hero = nullptr;
        for (auto& ref : containedVeks)
            if (TestMarvadiAnim* h = ref.get(); h != nullptr && h->playerNum() == playerNum)
                hero = h;
        if (hero == nullptr) continue;
        ReleaseVek(playerNum);
        // Made up for how late it is: where the hero let go at the moment would
        // be by now.
        if (late > 0.0f) {
            hero->SetXY(hero->x + hero->xI * late, hero->y + hero->yI * late);
            hero->SetPosition();
        }
    }
}

// ---- damage and the crash ----

void Helicopter::Damage(DamageObject damageObject) {
    health -= damageObject.damage;
    if (health < 1 && state != State::Crashing)
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "StartCrashAnim"), false);
}

void Helicopter::StartCrashAnim() {
    if (state == State::Crashing) return;
    // Every peer hears of the crash and orders the same replacement itself (the
    // extraction helicopter only, once).
    if (!DroppingHeroesOff) CallInNewHelicopter();
    health = std::min(health, 0);
    state = State::Crashing;
    isEntering = true;
    enterWhenAllPlayersHaveSpawned = false;
    arriveDelay = 0.0f;
    SetLadderTriggerEnabled(false);
    const auto hanging = attachedHeroes;
    attachedHeroes.clear();
    for (auto& ref : hanging) HeroController::DetachHeroFromHelicopter(ref.get());
    ReleaseVeks();
    // Going down after the level was won: the camera pans up and lets it go.
    if (GameModeController::IsLevelFinished())
        CameraFeedback::Get().SetFollowMode(CameraFollowMode::PanUpward);
    // The body spins as it falls; the rotors and the ladder are gone.
    if (engine::SpriteAnimator* body = ani.get()) {
        const int from = BodyFrame();
        body->Play(bodyFirstCell_);
        body->SetFrame(from);
    }
    isTurning = false;
    prevFrame = BodyFrame();
    for (auto& ref : disableObjectsOnDeath)
        if (engine::GameObject* part = ref.get()) part->SetActive(false);
}

void Helicopter::CallInNewHelicopter() {
    if (HasCalledInNewHeli || !IsEndLevelHeli) return;
    HasCalledInNewHeli = true;
    engine::Engine& e = engine::Engine::Current();
    Map* map = Map::Instance();
    ThemeHolder* theme = map != nullptr ? map->activeTheme.get() : nullptr;
    if (theme == nullptr || theme->helicopterPrefab.empty() ||
        !e.HasTemplate(theme->helicopterPrefab))
        return;
    engine::GameObject& go = e.Instantiate(e.Template(theme->helicopterPrefab), {0, 0, 0},
                                           engine::Quaternion::identity());
    Registry::RegisterDeterminsiticGameObject(go);
    if (Helicopter* next = go.GetComponent<Helicopter>()) {
        next->SetDropStartPosition(dropOffTarget);
        next->Enter(pickupTarget, 4.0f);
    }
}

void Helicopter::Death() {
    // Two loud blasts on its right, two softer and later on its left.
    for (int i = 0; i < 2; ++i)
        EffectFeedback::Get().Explosion(x + 24.0f, y + 24.0f, 24.0f, 16.0f, 120.0f, 1.0f, 24.0f,
                                        1.0f, 0.7f, false);
    for (int i = 0; i < 2; ++i)
        EffectFeedback::Get().Explosion(x - 24.0f, y + 24.0f, 24.0f, 16.0f, 120.0f, 2.0f, 24.0f,
                                        1.0f, 0.3f, false);
    MapController::DamageGround(this, 15, DamageType::Explosion, 80.0f, x, y + 24.0f);
    MapUnitBlasts::ExplodeUnits(this, 15, DamageType::Explosion, 128.0f, 48.0f, x, y + 24.0f,
                                200.0f, 10.0f, -1, false, false, true);
    Map::ShakeTrees(x, y, 256.0f, 64.0f, 128.0f);
    if (engine::Component* gibs = helicopterGibs.get())
        EffectFeedback::Get().Gibs(gibs, GibHolderMaterial(gibs), x, y, 100.0f, 100.0f, 0.0f,
                                   100.0f);
    engine::Destroy(gameObject());
}

std::shared_ptr<engine::Material> GibHolderMaterial(const engine::Component* holder) {
    if (!holder || holder->transform().childCount() == 0) return nullptr;
    auto* r = holder->transform().GetChild(0)->gameObject().GetComponent<engine::RenderComponent>();
    return r ? r->sharedMaterial() : nullptr;
}

void Helicopter::AddAttachedHero(TestMarvadiAnim* hero) {
    if (hero == nullptr) return;
    for (auto& h : attachedHeroes)
        if (h.get() == hero) return;
    attachedHeroes.emplace_back(hero);
}

void Helicopter::FinishLevelWatchdog() {
    if (!GameModeController::IsLevelFinished())
        GameModeController::LevelFinish(LevelResult::Success);
}

// ---- the decoy ----

HelicopterFake* HelicopterFake::CreateFakeHelicopter() {
    auto& go = engine::Engine::Current().CreateObject("Fake Helicopter");
    auto& fake = go.AddComponent<HelicopterFake>();
    Registry::RegisterGameObject(Registry::AllocatePlayerUniqueID(), go);
    Map::State().helicopterFake = &fake;
    return &fake;
}

void HelicopterFake::Death() {
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Units"));
    Helicopter::Death();
}

KAVOX_REGISTER(Helicopter) {
    t.Method("FinishLevelWatchdog", &Helicopter::FinishLevelWatchdog);
    t.Method("Damage", &Helicopter::Damage);
    // The level's last checkpoint, taken on the host's word, calls it down.
    AllowedRPC(t, "Enter", &Helicopter::Enter, RpcRule::HostOnly);
    AllowedRPC(t, "SetDropStartPosition", &Helicopter::SetDropStartPosition, RpcRule::HostOnly);
    // The host (an armoured unit under the rotor) or any peer whose damage
    // brought it down.
    AllowedRPC(t, "StartCrashAnim", &Helicopter::StartCrashAnim, RpcRule::Anyone);
    // Checked inside: the slot's own peer or the host.
    AllowedRPC(t, "ReleaseVekRPC", &Helicopter::ReleaseVekRPC, RpcRule::Anyone);
}
KAVOX_REGISTER(HelicopterFake) {}

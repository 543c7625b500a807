/*
 * Brings the heroes into a level hidden inside a truck that drives in from the left, stops at a
 * target and throws them out. EnterLevel switches on the truck, which Awake left switched off;
 * Update then waits for leave to set off, drives it, and empties its hero list from the frame
 * after it arrives. The flags enteringLevel and hasEnteredLevel carry it through these stages and
 * are packed for other peers with the target and position. Driving or parked, the truck probes the
 * ground under it and falls when that is gone. A simpler carrier only takes heroes in.
 */
#include "vehicles/hero_transports.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.hpp"
#include "engine/math/mathf.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/transport_call_in.hpp"
#include "net/state_fields.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_unlocks.hpp"
#include "players/saved_progress.hpp"
#include "rules/game_state.hpp"
#include "units/character_controller.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(HeroTransportBase) {}
KAVOX_REGISTER(HeroTransport) {}

namespace {

bool Holds(const std::vector<engine::Ref<TestMarvadiAnim>>& list, const TestMarvadiAnim* vek) {
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == vek; });
}

void PlayAt(const std::string& clipName, float volume, engine::Vector3 at) {
    EffectFeedback::Get().PlaySound(clipName, volume, at, 1.0f);
}

}  // namespace

// ---- shared ----

void hero_transport::ThrowOut(TestMarvadiAnim& hero, float x, float y) {
    hero.transform().SetPosition({x, y, hero.transform().position().z});
    hero.SetXY(x, y);
    hero.xI = 60.0f;
    // The upward speed starts at 360 and varies by a value the hero draws itself, so the order in
    // which heroes are let out does not change what each one gets.
    hero.yI = 360.0f + 70.0f * hero.OwnRandomValue();
    hero.SetActionState(ActionState::Jumping);
    // Every peer lets every hero out itself, as it took them in.
    hero.ShowCharacterInternal();
    // Boarding gave the hero an invulnerable time without end; leaving comes with one second.
    hero.SetInvulnerable(1.0f, true, false);
}

// ---- the least carrier ----

HeroTransportBase* HeroTransportBase::instance() {
    return engine::Engine::Current().FindObjectOfType<HeroTransportBase>();
}

void HeroTransportBase::AddVekToTransport(TestMarvadiAnim* vek) {
    HeroTransportBase* carrier = instance();
    // A hero already aboard is not added twice, so repeated calls for the same one change nothing.
    if (carrier == nullptr || vek == nullptr || Holds(carrier->containedVeks, vek)) return;
    carrier->containedVeks.emplace_back(vek);
    if (engine::SpriteSM* gun = vek->gunSprite.get()) gun->SetEnabled(false);
    vek->HideAndDisableCharacter();
    vek->SetInvulnerableTime(std::numeric_limits<float>::infinity());
    const engine::Vector3 p = carrier->transform().position();
    vek->transform().SetPosition({p.x, p.y, vek->transform().position().z});
    vek->SetXY(p.x, p.y);
}

// ---- the truck ----

HeroTransport* HeroTransport::instance() {
    // The running engine's own: several peers share a process in tests.
    for (HeroTransport* truck : engine::Engine::Current().FindObjectsOfType<HeroTransport>(true))
        if (!truck->gameObject().IsDestroyRequested()) return truck;
    return nullptr;
}

// The sprite sheet's column for a bloodiness: more blood moves it left, down to column 0. A count
// of 0 gives column 10, 3 gives 7, and 10 or more give 0.
int HeroTransport::BloodColumn(int truckBloodSplatter) {
    return std::max(10 - truckBloodSplatter, 0);
}

void HeroTransport::Awake() {
    if (!sprite) sprite = GetComponent<engine::SpriteSM>();
    hasEnteredLevel = false;
    containedVeks.clear();
    groundLayer = engine::LayerMask::GetMask({"Ground", "LargeObjects", "IndestructibleGround"});
    // Stays switched off until EnterLevel or UnpackState activates it, so Update does not run
    // before then.
    gameObject().SetActive(false);
    PlayFrame(0);
}

void HeroTransport::EnterLevel(engine::Vector3 target) {
    HeroTransport* truck = instance();
    // A truck on its way or already arrived keeps its state; a second call must not put it back to
    // the start.
    if (truck == nullptr || truck->enteringLevel || truck->hasEnteredLevel) return;
    truck->gameObject().SetActive(true);
    truck->enterWhenAllPlayersHaveSpawned = true;
    // The order matters: SetGroundHeightGround casts its ray from the targetPosition that
    // SetStartPosition stores, and replaces the y set there.
    truck->SetStartPosition(target);
    truck->SetGroundHeightGround();
}

void HeroTransport::AddVekToTransport(TestMarvadiAnim* vek) {
    HeroTransport* truck = instance();
    if (truck == nullptr || vek == nullptr || Holds(truck->containedVeks, vek)) return;
    truck->containedVeks.emplace_back(vek);
    vek->HideAndDisableCharacter();
    const engine::Vector3 p = truck->transform().position();
    vek->transform().SetPosition({p.x, p.y, vek->transform().position().z});
    vek->SetXY(p.x, p.y);
    vek->SetInvulnerableTime(std::numeric_limits<float>::infinity());
}

engine::Vector3 HeroTransport::GetPosition() {
    HeroTransport* truck = instance();
    return truck != nullptr ? truck->transform().position() : engine::Vector3{};
}

bool HeroTransport::Exists() {
    return instance() != nullptr;
}

bool HeroTransport::IsTransportingVeks() {
    HeroTransport* truck = instance();
    // True without a truck too. A truck still waiting to set off reads as false, since
    // enteringLevel is set only once WaitForThePlayers lets it go.
    return truck == nullptr || truck->enteringLevel;
}

void HeroTransport::SetStartPosition(engine::Vector3 target) {
    targetPosition = target;
    destinationX = target.x;
    x = -24.0f;
    y = target.y;
    SetPosition(0.0f);
}

void HeroTransport::SetGroundHeightGround() {
    // The ray goes down at x = 8, not at the truck's own x of -24, and starts 20 above the target.
    // With nothing hit the height falls back to 128.
    const engine::Vector3 from{8.0f, targetPosition.y + 20.0f, targetPosition.z};
    const auto hit = Map::Collision().Raycast(from, {0.0f, -1.0f, 0.0f}, 1540.0f, groundLayer);
    groundHeight = hit ? hit->point.y : 128.0f;
    // Standing exactly on the ground height keeps Drive from taking its falling branch on the
    // first frame.
    y = groundHeight;
}

void HeroTransport::SetPosition(float xOffset) {
    transform().SetPosition({x + xOffset, y, 5.0f});
}

namespace {
// The player's progress once it has been loaded (the game loads it at start);
// without it the truck is clean and counts nothing.
bool LoadedProgress() {
    return HeroUnlockController::HasProgress();
}
}  // namespace

void HeroTransport::PlayFrame(int f) {
    const int c = BloodColumn(LoadedProgress() ? SavedProgress::TruckBloodSplatter() : 0);
    // The drips show only at column 0, that is from a count of 10 up.
    for (engine::Ref<engine::GameObject>* drip : {&bloodDrip1, &bloodDrip2})
        if (engine::GameObject* go = drip->get()) go->SetActive(c == 0);
    // The column gives the blood and the row the wheel of two animation frames: odd frames take
    // the row at kCellHeight, even ones the row at twice that.
    if (engine::SpriteSM* s = sprite.get())
        s->SetLowerLeftPixel(static_cast<float>(c) * kCellWidth,
                             f % 2 != 0 ? kCellHeight : 2.0f * kCellHeight);
}

// ---- the frame ----

void HeroTransport::WaitForThePlayers() {
    if (!enterWhenAllPlayersHaveSpawned) return;
    if (!TransportCallIn::MaySetOff(false, false, releaseVeksTimeOut, waitingForPlayersAnnouncemnet,
                                    setOffTold, setOffHeard))
        return;
    enteringLevel = true;
    enterWhenAllPlayersHaveSpawned = false;
}

void HeroTransport::Update() {
    WaitForThePlayers();
    // Runs each frame after arrival. The list is emptied each time, so later calls do nothing more
    // unless a hero has been added since, who then comes out on the next frame.
    if (hasEnteredLevel) ReleaseVeks();
    Map* map = Map::Instance();
    if (map == nullptr || !map->HasBeenSetup()) return;
    if (Map::State().isEditing) {
        // In the editor the heroes pop out at once, a little further on.
        if (!containedVeks.empty()) {
            // Only the heroes' landing places shift by 100; x is put back before anything moves
            // the truck itself.
            x += 100.0f;
            ReleaseVeks();
            x -= 100.0f;
        }
        return;
    }
    // A long frame counts as at most 0.0334 s, so at full speed the truck moves no more than about
    // 4.3 units in one step and does not jump past ground or units.
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    if (enteringLevel) {
        Drive();
        return;
    }
    if (x > 16.0f) {
        GetGroundHeight();
        // Parked, its ground shot away: it shakes and falls again.
        if (y > groundHeight) RunFalling();
    }
}

void HeroTransport::Drive() {
    frameCounter += t;
    // One subtraction is enough: t is at most 0.0334, so the counter cannot gather two frames'
    // worth in one step.
    if (frameCounter > 0.0667f) {
        frameCounter -= 0.0667f;
        ++frame;
        PlayFrame(frame);
    }
    // Up to x = 16 the height from SetGroundHeightGround stands; there the probe 16 to the left
    // would fall at or left of x = 0.
    if (x > 16.0f) GetGroundHeight();
    if (y > groundHeight) {
        // Falling stops the drive: the truck gathers speed from zero again once it has landed.
        xI = 0.0f;
        RunFalling();
        return;
    }
    // Closes a share of the gap to 130 each step: at 60 frames a second a sixth, so from rest 0,
    // 21.7, 39.7 and so on. With t capped the share stays near a third at most, so it never
    // overshoots.
    xI = engine::Mathf::Lerp(xI, 130.0f, 10.0f * t);
    x += xI * t;
    if (x > destinationX) {
        Arrive(true);
    } else {
        // The hidden heroes' own positions follow the truck, which otherwise would leave them
        // where they boarded.
        for (auto& ref : containedVeks)
            if (TestMarvadiAnim* hero = ref.get()) hero->SetXY(x, y);
    }
    SetPosition(0.0f);
    Map::DisturbWildLife(x + 16.0f, y, 120.0f, 5);
    if (MapUnitHits::HitLivingUnits(this, 5, 3, DamageType::Bullet, 24.0f, x + 16.0f, y + 8.0f,
                                    60.0f, 40.0f, true, true, true, false))
        CountTheBlood();
    MapController::DamageGround(this, 10, DamageType::Crush, 24.0f, x + 24.0f, y + 24.0f);
    MapController::DamageGround(this, 10, DamageType::Crush, 24.0f, x + 24.0f, y + 48.0f);
}

// Ends the drive; the flags make the next Update let the heroes out. With atDestination false the
// truck keeps its x and plays no stop sound, as it has not reached its target.
void HeroTransport::Arrive(bool atDestination) {
    HeroController::SetArrivalCheckPoint({x + 32.0f, y + 16.0f});
    enteringLevel = false;
    hasEnteredLevel = true;
    if (!atDestination) return;
    x = destinationX;
    PlayFrame(0);
    if (auto* audio = GetComponent<engine::AudioSource>()) {
        audio->SetClip(EffectFeedback::Get().SoundClip(stopSound));
        audio->Stop();
        audio->Play();
    }
}

void HeroTransport::CountTheBlood() {
    // Once a mission: the campaign's name and the level's number.
    const GameState& game = GameState::Current();
    const std::string mission = game.campaignName + " " + std::to_string(game.levelNumber);
    if (!LoadedProgress() || mission == SavedProgress::LastMissionThatBloodiedTheTruck()) return;
    SavedProgress::BloodyTheTruck(mission);
    // Redraws the current frame at once, so the new blood shows without waiting for the next
    // animation step.
    PlayFrame(frame);
}

// One step of a fall: first a shake of 0.3 s in place, then a drop under a pull of 700. Clearing
// settled makes the shake come once per fall; landing sets it again.
void HeroTransport::RunFalling() {
    if (settled) {
        settled = false;
        shakeCounter = 0.3f;
    }
    if (shakeCounter > 0.0f) {
        // It shakes a moment before it drops.
        shakeCounter -= t;
        // The sway goes only into the transform; x itself stays, so nothing is left over when the
        // shake ends.
        SetPosition(2.0f * std::sin(40.0f * shakeCounter));
        return;
    }
    yI -= 700.0f * t;
    // Tests where this step would end, so a fast fall cannot pass through the ground. At y 100
    // with speed -150 and t 0.02 it would reach 97; over ground at 98 it lands at 98 instead.
    if (groundHeight >= y + yI * t) {
        settled = true;
        y = groundHeight;
        yI = 0.0f;
        PlayAt(landGroundSound, 0.6f, transform().position());
    } else {
        // Units are hit only in a real fall: from rest it takes a tenth of a second to pass a
        // speed of 70.
        if (yI < -70.0f) HitUnits();
        y += yI * t;
    }
    SetPosition(0.0f);
    // Over a bottomless drop its entry ends where it is.
    if (enteringLevel && groundHeight < 0.0f && x > 4.0f) Arrive(false);
}

void HeroTransport::HitUnits() {
    MapUnitHits::HitUnits(this, 20, DamageType::Crush, 21.0f, 2.0f, x - 8.0f, y - 8.0f, 0.0f, yI,
                          true, false);
}

// Casts five rays, from 32 left to 32 right, and takes the highest hit as the ground; -200 means
// none was hit. A probe counts as bearing the truck only if its hit lies less than 9 below y. At y
// = 100 the rays reach from 106 down to 42: a hit at 95 bears it, one at 80 only raises
// groundHeight.
void HeroTransport::GetGroundHeight() {
    leftGround = rightGround = midLeftGround = midGround = midRightGround = false;
    groundHeight = -200.0f;
    struct Probe {
        float d;
        std::optional<MapRayHit>* hit;
        bool* found;
    };
    const Probe probes[] = {{0.0f, &raycastHitMid, &midGround},
                            {-16.0f, &raycastHitMidLeft, &midLeftGround},
                            {16.0f, &raycastHitMidRight, &midRightGround},
                            {32.0f, &raycastHitRight, &rightGround},
                            {-32.0f, &raycastHitLeft, &leftGround}};
    for (const Probe& p : probes) {
        *p.hit = Map::Collision().Raycast({x + p.d, y + 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 64.0f,
                                          groundLayer);
        if (!*p.hit) continue;
        groundHeight = std::max(groundHeight, (*p.hit)->point.y);
        if ((*p.hit)->point.y > y - 9.0f) *p.found = true;
    }
    // Badly borne means nothing under one whole side, or nothing at either inner probe. The ground
    // it still rests on is then damaged, so the truck breaks through instead of hanging on an
    // edge.
    if ((!leftGround && !midLeftGround) || (!rightGround && !midRightGround) ||
        (!midLeftGround && !midRightGround))
        DamageGroundBelow();
}

void HeroTransport::DamageGroundBelow() {
    auto crush = [](const std::optional<MapRayHit>& hit) {
        if (!hit || hit->object == nullptr) return;
        const engine::Vector3 at = hit->object->transform().position();
        hit->object->SendMessage("Damage",
                                 DamageObject(5, DamageType::Crush, 0, 0, at.x, at.y, nullptr));
    };
    // While any probe still bears it the fall speed is dropped, so no speed builds up before the
    // ground gives way.
    if (leftGround || rightGround || midLeftGround || midGround || midRightGround) yI = 0.0f;
    if (midRightGround && raycastHitRight && raycastHitRight->object) crush(raycastHitMidRight);
    if (midLeftGround && raycastHitLeft && raycastHitLeft->object) crush(raycastHitMidLeft);
    if (leftGround && raycastHitLeft) crush(raycastHitLeft);
    if (rightGround && raycastHitRight) crush(raycastHitRight);
    if (midGround && raycastHitMid) crush(raycastHitMid);
}

// Safe to call with an empty list, as Update does each frame. A truck below 0 puts its heroes at
// height 64, so those of a bottomless drop come out above it.
void HeroTransport::ReleaseVeks() {
    HeroController::SetVeksReleased(true);
    hasReleasedHeros = true;
    // The first hero of the list leftmost, 8 apart from 16 right of the truck.
    for (int i = static_cast<int>(containedVeks.size()) - 1; i >= 0; --i) {
        TestMarvadiAnim* hero = containedVeks[static_cast<std::size_t>(i)].get();
        if (hero == nullptr) continue;
        if (engine::SpriteSM* gun = hero->gunSprite.get()) gun->SetEnabled(true);
        hero_transport::ThrowOut(*hero, x + 16.0f + 8.0f * static_cast<float>(i),
                                 y < 0.0f ? 64.0f : y + 24.0f);
    }
    containedVeks.clear();
}

// ---- joining ----

namespace {
// Whether the transport is driving in, has arrived and has let the heroes out,
// where it drives to and where it is; a missing record reads as not arrived.
struct TransportState {
    bool enteringLevel = false, hasEnteredLevel = false, hasReleasedHeros = false;
    engine::Vector3 targetPosition{};
    float x = 0.0f, y = 0.0f;
    template <class F>
    void Fields(F& f) {
        f("enteringLevel", enteringLevel);
        f("hasEnteredLevel", hasEnteredLevel);
        f("hasReleasedHeros", hasReleasedHeros);
        f("targetPosition", targetPosition);
        f("x", x);
        f("y", y);
    }
};
}  // namespace

// UnpackState must read in this same order: the transport's own record first, then the base's.
VantorStream& HeroTransport::PackState(VantorStream& stream) {
    PackStateFields(stream, TransportState{enteringLevel, hasEnteredLevel, hasReleasedHeros,
                                           targetPosition, x, y});
    return NetworkObject::PackState(stream);
}

VantorStream& HeroTransport::UnpackState(VantorStream& stream) {
    // These values stand where the record cannot be read: both stage flags false, the rest as this
    // peer has it.
    const TransportState s = UnpackStateFields(
        stream, TransportState{false, false, hasReleasedHeros, targetPosition, x, y},
        StateRead::KeepOnMismatch, "a transport's");
    hasReleasedHeros = s.hasReleasedHeros;
    if (s.enteringLevel || s.hasEnteredLevel) gameObject().SetActive(true);
    // Puts the truck at its start again; the packed x and y are used only for a truck that has
    // arrived.
    if (s.enteringLevel) EnterLevel(s.targetPosition);
    if (s.hasEnteredLevel) {
        x = s.x;
        y = s.y;
        SetPosition(0.0f);
    }
    // The flags come last, because EnterLevel returns at once if either is already set.
    enteringLevel = s.enteringLevel;
    hasEnteredLevel = s.hasEnteredLevel;
    return NetworkObject::UnpackState(stream);
}

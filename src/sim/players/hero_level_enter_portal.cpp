/*
 * Moves heroes into a level through a portal, as a sequence of flags that Update advances frame by
 * frame. EnterLevel arms the wait, WaitForThePlayers opens the portal, enterCounter runs down to
 * the closing, ReleaseVeks throws the heroes out, and disappearingCounter ends in the object's
 * destruction. AddVekToTransport can fill the list before or after the closing. The packed state
 * carries the flags and the place, and UnpackState replays the entry from them.
 */
#include "players/hero_level_enter_portal.hpp"

#include <algorithm>
#include <limits>

#include "core/assets/generated_sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/math/mathf.hpp"
#include "engine/time/time.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/weather_feedback.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "map/transport_call_in.hpp"
#include "net/state_fields.hpp"
#include "objects/hell_end_portal.hpp"
#include "objects/level_object_registry.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "vehicles/hero_transports.hpp"
#include "vehicles/vehicle_templates.hpp"

KAVOX_REGISTER(HeroLevelEnterPortal) {}

HeroLevelEnterPortal* HeroLevelEnterPortal::instance() {
    // The running engine's: a portal that has removed itself no longer counts.
    for (HeroLevelEnterPortal* p :
         engine::Engine::Current().FindObjectsOfType<HeroLevelEnterPortal>())
        if (!p->removed_) return p;
    return nullptr;
}

void HeroLevelEnterPortal::Awake() {
    if (!portalVisuals) portalVisuals = GetComponent<HellEndPortal>();
}

void HeroLevelEnterPortal::SetPosition(float xOffset) {
    transform().SetPosition({x + xOffset, y, 5.0f});
}

void HeroLevelEnterPortal::EnterLevel(engine::Vector3 target) {
    // Once the portal is open or has closed, a further call changes nothing; while it still waits,
    // a new call just moves it.
    if (enteringLevel || hasEnteredLevel) return;
    transform().SetPosition(target);
    x = target.x;
    y = target.y;
    enterWhenAllPlayersHaveSpawned = true;
}

void HeroLevelEnterPortal::AddVekToTransport(TestMarvadiAnim* vek) {
    if (vek == nullptr || std::any_of(containedVeks.begin(), containedVeks.end(),
                                      [&](const auto& h) { return h.get() == vek; }))
        return;
    containedVeks.emplace_back(vek);
    vek->HideAndDisableCharacter();
    const engine::Vector3 p = transform().position();
    // The hero takes the portal's x and y but keeps its own z.
    vek->transform().SetPosition({p.x, p.y, vek->transform().position().z});
    vek->SetXY(p.x, p.y);
    vek->SetInvulnerable(true);
    // An infinite time can't be counted down, so the protection outlasts a wait of any length.
    vek->SetInvulnerableTime(std::numeric_limits<float>::infinity());
    // The fields follow the transform here because PackState sends them and SetPosition measures
    // its offset from them.
    x = p.x;
    y = p.y;
    // Loaded once the portal has closed: out at once.
    if (hasEnteredLevel) ReleaseVeks();
}

void HeroLevelEnterPortal::WaitForThePlayers() {
    if (!enterWhenAllPlayersHaveSpawned) return;
    if (!TransportCallIn::MaySetOff(false, true, releaseVeksTimeOut, waitingForPlayersAnnouncemnet,
                                    setOffTold, setOffHeard))
        return;
    // Dropping the wait flag along with this makes the opening happen once: later frames leave at
    // the first check.
    enteringLevel = true;
    WaitingOnPlayers = false;
    enterWhenAllPlayersHaveSpawned = false;
    if (HellEndPortal* visual = portalVisuals.get()) visual->SpawnPortal();
    // Its hum while it stands open.
    if (auto* hum = GetComponent<engine::AudioSource>();
        hum && gameObject().engine().FindService<engine::AudioSystem>())
        hum->Play();
}

void HeroLevelEnterPortal::Update() {
    // This has to run before the WaitingOnPlayers check below, since it is what clears that flag;
    // placed after it, the portal would never open.
    WaitForThePlayers();
    // In the editor the heroes come out at once, and neither countdown runs.
    if (Map::State().isEditing) {
        ReleaseVeks();
        return;
    }
    if (WaitingOnPlayers || Map::GetMapData() == nullptr) return;
    const float dt = engine::Time::deltaTime();
    if (firstFrame) {
        firstFrame = false;
        audioSource = GetComponent<engine::AudioSource>();
        // Read before the switch to night, or the closing would have no earlier weather to bring
        // back.
        originalWeatherType = WeatherFeedback::Get().CurrentWeather();
        WeatherFeedback::Get().SwitchWeather(WeatherType::Night, false);
    }
    // The closing below sets the flag and returns, so the heroes come out on the next frame. Later
    // frames call this again, with an empty list unless a hero was added.
    if (hasEnteredLevel) ReleaseVeks();
    if (enteringLevel) {
        enterCounter -= dt;
        if (enterCounter <= 0.0f) {
            enteringLevel = false;
            hasEnteredLevel = true;
            if (HellEndPortal* visual = portalVisuals.get()) visual->HidePortal();
            SoundFeedback::Get().PlayNamedClipAt(endSound, 0.5f, transform().position());
            WeatherFeedback::Get().SwitchWeather(originalWeatherType, false);
        }
        // Leaves the hum's fade and the second countdown until the portal has closed.
        return;
    }
    // Each frame takes off a share of what is left: at 0.05 s a frame the share is 0.4, so a
    // volume of 0.4 falls to 0.24, then 0.144.
    if (engine::AudioSource* audio = audioSource.get(); audio && audio->volume() > 0.0f)
        audio->SetVolume(engine::Mathf::Lerp(audio->volume(), 0.0f, 8.0f * dt));
    disappearingCounter -= dt;
    if (disappearingCounter <= 0.0f) {
        // Set before the destruction is asked for, so instance() passes over this portal from here
        // on.
        removed_ = true;
        if (const MapData* data = Map::GetMapData())
            WeatherFeedback::Get().SwitchWeather(data->weatherType, false);
        gameObject().engine().Destroy(gameObject());
    }
}

void HeroLevelEnterPortal::ReleaseVeks() {
    HeroController::SetVeksReleased(true);
    hasReleasedHeros = true;
    const engine::Vector3 p = transform().position();
    // The first hero of the list leftmost, 8 apart.
    for (int i = static_cast<int>(containedVeks.size()) - 1; i >= 0; --i) {
        TestMarvadiAnim* hero = containedVeks[static_cast<std::size_t>(i)].get();
        if (hero == nullptr) continue;
        // The place comes from the list index: three heroes go to x, x + 8 and x + 16, and one
        // that no longer exists leaves its gap.
        hero_transport::ThrowOut(*hero, p.x + 8.0f * static_cast<float>(i), p.y);
        if (hero->heroType == HeroType::Nyvette) SpawnNyvettesCar();
    }
    // Emptying the list keeps the repeated calls from Update from throwing a hero out twice.
    containedVeks.clear();
}

void HeroLevelEnterPortal::SpawnNyvettesCar() {
    if (spawnedNyvettesCar) return;
    // Set before the template is looked up, so a missing template is not tried again for the next
    // such hero.
    spawnedNyvettesCar = true;
    engine::Engine& e = gameObject().engine();
    if (nyvettesCar.empty() || !e.HasTemplate(nyvettesCar)) return;
    engine::GameObject& car = e.Instantiate(e.Template(nyvettesCar), transform().position(),
                                            engine::Quaternion::identity());
    // Mirrored: it faces back the way the heroes came.
    car.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
}

namespace {
// Whether the portal is letting the heroes in, has done so and has let them go,
// and where it stands; a missing record reads as not arrived.
struct PortalState {
    bool enteringLevel = false, hasEnteredLevel = false, hasReleasedHeros = false;
    float x = 0.0f, y = 0.0f;
    template <class F>
    void Fields(F& f) {
        f("enteringLevel", enteringLevel);
        f("hasEnteredLevel", hasEnteredLevel);
        f("hasReleasedHeros", hasReleasedHeros);
        f("x", x);
        f("y", y);
    }
};
}  // namespace

VantorStream& HeroLevelEnterPortal::PackState(VantorStream& stream) {
    PackStateFields(stream, PortalState{enteringLevel, hasEnteredLevel, hasReleasedHeros, x, y});
    return NetworkObject::PackState(stream);
}

VantorStream& HeroLevelEnterPortal::UnpackState(VantorStream& stream) {
    // The values passed in are what stands when no record is read: this peer's own release flag
    // and place, with both phase flags false.
    const PortalState s =
        UnpackStateFields(stream, PortalState{false, false, hasReleasedHeros, x, y},
                          StateRead::KeepOnMismatch, "a portal's");
    hasReleasedHeros = s.hasReleasedHeros;
    if (s.enteringLevel || s.hasEnteredLevel) gameObject().SetActive(true);
    // The read place is not used for the entry: the portal stands where it is.
    if (s.enteringLevel) EnterLevel(transform().position());
    if (s.hasEnteredLevel) {
        x = s.x;
        y = s.y;
        // A zero offset puts the transform on the x and y just read.
        SetPosition(0.0f);
    }
    // Copied last: EnterLevel above returns at once if either flag is already set, and the wait
    // would not be armed.
    enteringLevel = s.enteringLevel;
    hasEnteredLevel = s.hasEnteredLevel;
    return NetworkObject::UnpackState(stream);
}

namespace enter_portal_templates {

void Register(engine::Engine& e, const std::string& name) {
    // The name must match the default of nyvettesCar, or SpawnNyvettesCar finds no template and
    // leaves no car.
    vehicle_templates::RegisterArrivalCar(e, "Nyvette Car");
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        AddHellPortalLooks(go, false);
        go.AddComponent<HeroLevelEnterPortal>();
        auto& hum = go.AddComponent<engine::AudioSource>();
        hum.SetClip(generated_sounds::Clip("portal_hum"));
        hum.SetLoop(true);
        hum.SetSpatialBlend(1.0f);
        hum.SetVolume(0.4f);
    });
}

}  // namespace enter_portal_templates

KAVOX_LEVEL_OBJECT("Hero Level Enter Portal", enter_portal_templates::Register);

#pragma once
// The portal heroes arrive through in a level whose heroes come by portal.
// The map makes one while the level loads and calls it in on every peer;
// spawned heroes go inside it, hidden. It waits for the players (at most 20 s;
// in network play the host's word, which every peer takes on one frame),
// opens its hell portal look for 2.2 s, closes and throws the heroes out, 8
// apart from its x with a hop (leaving a car behind for a hero who drives
// one), and 2.2 s later removes itself. The sky turns to night while it stands
// open, back to what it was when it closes, and to the level's own weather when
// it is gone. Each peer runs
// its own; a joiner gets its flags and place in the packed state.

#include <vector>

#include "map/environment_types.hpp"
#include "net/network_object.hpp"

class TestMarvadiAnim;
class HellEndPortal;
namespace engine {
class AudioSource;
}

class HeroLevelEnterPortal : public NetworkObject {
    KAVOX_COMPONENT(HeroLevelEnterPortal, NetworkObject)

  public:
    // The level's portal; none once it has removed itself.
    static HeroLevelEnterPortal* instance();

    std::vector<engine::Ref<TestMarvadiAnim>> containedVeks;
    bool enteringLevel = false;
    float enterCounter = 2.2f, disappearingCounter = 2.2f;
    bool hasReleasedHeros = false, hasEnteredLevel = false;
    float x = 0.0f, y = 0.0f;
    engine::Ref<HellEndPortal> portalVisuals;
    std::string endSound = "portal_open";
    bool enterWhenAllPlayersHaveSpawned = false;
    float releaseVeksTimeOut = 0.0f;
    bool waitingForPlayersAnnouncemnet = false;
    // In network play: the host told the others to open it, and the host's
    // word has come here (TransportCallIn::MaySetOff).
    bool setOffTold = false, setOffHeard = false;
    bool WaitingOnPlayers = true;
    // The car left at the portal when a hero who drives one comes through
    // (once, however many do).
    std::string nyvettesCar = "Nyvette Car";
    bool spawnedNyvettesCar = false;
    bool firstFrame = true;
    // The weather shown before the portal turned it to night.
    WeatherType originalWeatherType = WeatherType::NoChange;
    // Its own sound, faded out once it has closed.
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void Update() override;
    // Called in at the start: waits for the players, then opens (once).
    void EnterLevel(engine::Vector3 target);
    // Takes a spawned hero in (once), hidden and invulnerable.
    void AddVekToTransport(TestMarvadiAnim* vek);
    void SetPosition(float xOffset);
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  private:
    void WaitForThePlayers();
    void ReleaseVeks();
    void SpawnNyvettesCar();
    bool removed_ = false;
};

namespace enter_portal_templates {
void Register(engine::Engine& e, const std::string& name);
}

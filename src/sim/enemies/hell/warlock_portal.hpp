#pragma once
// A warlock portal: a magic gate on a floor, wall or ceiling that raises one
// soldier, lifts it out, holds it, pulls it back and hurls it at a hero. A
// warlock's orb opens one where it lands (on every peer, under the id the
// warlock's owner drew); the portal controller opens several at once around a
// point for the level's triggers (on the host, told to every peer).
//
// Every peer raises its own copy of the soldier and binds it to the same
// network id, so the soldier is one unit on every peer. The portal's owner
// alone decides the throw and tells the others its moment, the decision delay
// after; every peer, the owner too, holds the soldier where the pull-back left
// it until then and throws it on that frame (offline at once).

#include <functional>
#include <string>
#include <vector>

#include "engine/math/vector.hpp"
#include "net/network_object.hpp"
#include "units/direction_enum.hpp"

class Mook;
class Warlock;
namespace engine {
class AudioSource;
class SpriteSM;
}  // namespace engine

class WarlockPortal : public NetworkObject {
    KAVOX_COMPONENT(WarlockPortal, NetworkObject)

  public:
    int targetPlayer = 0;
    // The templates of the soldiers it may raise; the soldier's id picks one,
    // alike on every peer.
    std::vector<std::string> unitPrefabs;
    engine::Ref<Mook> unit;
    int frame = 0;
    bool growing = true, shrinking = false;
    bool haveSpawned = false, haveLaunched = false;
    float launchDelay = 4.0f, riseTime = 2.0f, riseSpeed = 25.0f;
    float t = 0.0f, frameCounter = 0.0f;
    engine::Ref<Warlock> owner;
    bool haveNotifiedOwnerOfLaunch = false;
    std::string throwSound = "warlock_portal_throw", channelStart = "warlock_portal_open",
                channelLoop = "warlock_portal_hum", channelEnd = "warlock_portal_close";
    int spritePixelWidth = 32, spritePixelHeight = 32;
    bool hasSetup = false, firstFrame = true;
    float delayAtStart = 0.0f;
    DirectionEnum direction = DirectionEnum::Up;
    NID summonedUnitNid;
    float particleDelay = 0.0f;
    engine::Vector2 launchDir{0.0f, 0.0f};
    float safetyTimeout = 0.0f;
    float backdropAlphaCounter = 0.0f;
    // The throw has been sent (the owner) or is awaited (the others).
    bool launchSent = false;

    // The host's word, once: the hero it throws at, the wait before it shows,
    // the id of the soldier it raises (a free one of the host's range).
    void Setup(int seenPlayerNum, float delay, NID nid);
    void DelayedStart(float delay);
    // The owner's throw, with the moment it falls on, on the owner's clock.
    void LaunchUnitRPC(engine::Vector2 launchVel, double at);
    void DropUnit();
    engine::Vector2 GetLaunchDirection() const { return launchDir; }
    bool IsInPullbackPhase() const { return riseTime < 0.0f && launchDelay > 0.0f; }
    // A portal spot on a floor near `target`, or (0, 0) when there is none.
    // The pick is drawn from `draw` (a value in [0, 1)).
    static engine::Vector2 FindSuitableSpawnPos(engine::Vector2 target, float draw);
    // Whether `nid` may name something new from `sender`: an id of its own
    // range that nothing here has.
    static bool IsFreeIdOf(const NID& nid, const PID& sender);

    void Awake() override;
    void Update() override;

  private:
    void Face();
    void RunAnimation();
    void SpawnUnit();
    void LaunchUnit();
    // The throw itself: the soldier flies at `launchVel`.
    void Launch(engine::Vector2 launchVel);
    // What the owner's word of a throw does at its moment.
    static std::function<void(WarlockPortal&)> ThrowAt(engine::Vector2 launchVel);
    void ShowCell();
    void Remove();
    void PlayClip(const std::string& clip, float volume, bool loop);
    engine::SpriteSM* Sprite();
    bool removed_ = false;
    bool startPlayed_ = false;
    bool looping_ = false;
    // A throw waits for its moment.
    bool launchWaits_ = false;
};

// The level's portal opener: opens trooper, suicide and boomer portals around
// a point (and the devil), on the host only.
class WarlockPortalController : public engine::Behaviour {
    KAVOX_COMPONENT(WarlockPortalController, engine::Behaviour)

  public:
    static WarlockPortalController* instance();
    std::string suicidePortalPrefab = "Warlock Portal Suicide";
    std::string trooperPortalPrefab = "Warlock Portal Trooper";
    std::string boomerPortalPrefab = "Warlock Portal Boomer";

    static bool SpawnSuicidePortal(float x, float y, float delay);
    static bool SpawnPortals(int suicideCount, int trooperCount, bool boomer, bool satan,
                             int collumn, int row, int maxRange, int minRange, float delay,
                             bool requireLineOfSightFromCenter, float initialDelay);
    static void SummonSuicidePortal(int seenPlayerNum, engine::Vector2 spawnPos, float delay);
    static void SummonTrooperPortal(int seenPlayerNum, engine::Vector2 spawnPos, float delay);
    static void SummonBoomerPortal(int seenPlayerNum, engine::Vector2 spawnPos, float delay);

    // Every peer, from the host: the portal of `kind` (0 suicide, 1 trooper, 2
    // boomer) at `pos` under `portalNid`, set up for `seenPlayerNum` with
    // `delay` and the soldier's id `unitNid`. Both ids must be free ones of the
    // host's range.
    static void OpenPortalRPC(int kind, engine::Vector2 pos, NID portalNid, int seenPlayerNum,
                              float delay, NID unitNid);
    // Portals this peer opened from the host's word (for tests and counts).
    static inline engine::EngineLocal<int> portalsOpenedHere;

    void Awake() override;
    void OnDestroy() override;

  private:
    static void Summon(int kind, int seenPlayerNum, engine::Vector2 spawnPos, float delay);
};

namespace hell_templates {
inline constexpr const char* kWarlockPortal = "Warlock Portal";
inline constexpr const char* kWarlockPortalSuicide = "Warlock Portal Suicide";
inline constexpr const char* kWarlockPortalTrooper = "Warlock Portal Trooper";
inline constexpr const char* kWarlockPortalBoomer = "Warlock Portal Boomer";
inline constexpr const char* kWarlockOrb = "Warlock Portal Projectile";
inline constexpr const char* kUndeadTrooper = "Hell Undead Mook";
inline constexpr const char* kUndeadSuicide = "Hell Undead Suicide Mook";
inline constexpr const char* kHellBoomer = "Hell Boomer";
inline constexpr const char* kSoulCatcher = "Hell Soul Catcher";
inline constexpr const char* kWarlock = "Hell Warlock";
}  // namespace hell_templates

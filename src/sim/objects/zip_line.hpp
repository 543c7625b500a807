#pragma once
// A zipline: a cable strung between two poles of the level. Heroes that fall
// or jump onto it grab it and hang below it; on a sloped cable they slide down
// from the high end, on a level one the way they faced; holding the way back
// climbs hand over hand; at an end, or on a press of down or jump, they let go
// with a push. Every peer runs its own cable and attaches the heroes it sees by
// the same rules; only a hero's owner moves it along, and the hero's own sync
// carries the result to the other peers: its place, and which cable it hangs
// on and how far along (a copy of another peer's hero hangs and lets go as
// its owner says, since a copy moved by the sync in steps never falls onto a
// cable). The cable has no remote calls.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

class Unit;
namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

class ZipLine : public engine::Behaviour {
    KAVOX_COMPONENT(ZipLine, engine::Behaviour)

  public:
    bool startExtended = true;
    bool hasAttached = false;
    float ziplineYBend = -16.0f;
    float ziplineYOffset = 13.0f;
    float attachRange = 6.0f;
    // The from anchor is the start pole's: the higher one, or the left one at
    // equal height.
    engine::Vector3 fromAnchorPoint{}, toAnchorPoint{};
    float ziplineDistance = 0.0f;
    engine::Vector3 currentEndPoint{};
    float shootSpeed = 500.0f;
    // Hanging units and, in step with them, how far along the cable each is
    // from the from anchor and which way it rides (-1, 0 or +1).
    std::vector<engine::Ref<Unit>> attachedUnits;
    std::vector<float> ziplineProgress;
    std::vector<float> ziplineDirection;
    bool isGuts = false;
    float zipSpeed = 200.0f;
    float zipClimbSpeed = 60.0f;
    engine::Vector3 dir{};
    float length = 0.0f;
    float audioVolume = 0.3f;
    bool isTelephoneLine = false;
    engine::Color ziplineRightColor{0.35f, 0.3f, 0.25f, 1.0f};
    engine::Color ziplineLeftColor{0.3f, 0.27f, 0.22f, 1.0f};
    float lineWidth = 1.5f;
    std::string zipLineSound = "zipline_slide";
    // Templates of the washing hung along the cable when it starts (a washing
    // line); empty for a plain cable.
    std::vector<std::string> hangingObjects;

    bool IsHorizontalZipline() const;
    engine::Vector3 Direction() const;
    engine::Vector3 RightAnchorPoint() const;
    engine::Vector3 LeftAnchorPoint() const;
    engine::Vector3 DirectionRight() const;

    void Start() override;
    void Update() override;

    // Grabbing: which of the players' heroes take hold this frame.
    void CheckUnits();
    bool ShouldUnitAttach(Unit* unit);
    // Dead units are not taken on.
    void AttachUnit(Unit* unit);
    // Only a unit riding this cable is let go, with its push.
    void DetachUnit(Unit* unit);
    // Lets the unit at `index` go with the push its way of riding gives.
    void DetachUnit(int index);
    bool IsRiding(const Unit* unit) const;
    // A rider's ride as it travels: the cable's anchors (x, y of the from
    // and of the to anchor), its progress and direction; empty off a cable.
    static std::vector<float> RideOf(const Unit& unit);
    // A copy of another peer's hero takes the ride its owner sent: it hangs on
    // the cable with those anchors at that place, or lets go of its cable when
    // the ride is empty. A ride that is not six finite numbers, or names no
    // cable here, changes nothing.
    static void FollowRide(Unit& unit, const std::vector<float>& ride);
    // The drawn cable's height at x (the from anchor's outside the anchors).
    float GetYPos(float x) const;
    // Orders the riders by x, largest first.
    void SortByProgress();
    void DrawLine();

  private:
    // The straight cable's height at x, between the anchors.
    float StraightHeight(float x) const;
    void Complete();
    // Whether this cable's anchors are the ones a ride names.
    bool HasAnchors(const std::vector<float>& ride) const;
    void StepUnits(float t);
    void StepSound(float t, bool anySliding);
    // Pegs washing from the left anchor on, 8 or 16 apart, up to 15 short of
    // the right one.
    void HangItems();

    engine::Ref<engine::LineRenderer> line_;
    engine::Ref<engine::AudioSource> audio_;
};

// One anchor pole of a zipline, placed by the level. Two paired poles make one
// cable between them; each pole may harden the ground it stands on.
class ZiplinePoint : public engine::Behaviour {
    KAVOX_COMPONENT(ZiplinePoint, engine::Behaviour)

  public:
    engine::Ref<ZiplinePoint> otherPoint;
    std::string zipLinePrefab = "Zipline Cable";
    engine::Ref<ZipLine> zipLine;
    bool makeGroundUnderneathSteel = true;
    bool makeGroundAtSidesSteel = false;
    bool isTelephonePole = false;
    bool isStartPoint = false;
    float anchorXOffet = 0.0f, anchorYOffet = 0.0f, anchorZOffet = 0.0f;
    bool firstFrame = true;
    bool flipEndPoint = false;
    float flippedYOffet = 0.0f;

    // With a partner set, makes the cable between the two.
    void SetupZipline();
    // Unpairs the poles and removes their cable.
    void ResetZipline();
    void HoverDoodadBeingDestroyed();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Forget();
};

// On a pole template: turns the pole away from a wall on its right.
class ZiplineFlip : public engine::Behaviour {
    KAVOX_COMPONENT(ZiplineFlip, engine::Behaviour)

  public:
    void Awake() override;
};

namespace zipline_templates {
// A pole under `poleName` whose cable is the template `cableName`.
void Register(engine::Engine& e, const std::string& poleName, const std::string& cableName);
// The same pole with a washing line: a pale cord hung with washing.
void RegisterWashingLine(engine::Engine& e, const std::string& poleName,
                         const std::string& cableName);
}  // namespace zipline_templates

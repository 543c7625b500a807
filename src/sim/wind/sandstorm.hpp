#pragma once
// The level's sandstorm. A level whose triggers hold a sandstorm action traces
// its wind flows once as it starts; a trigger then starts the storm with a
// delay and a direction. While it rages the flows lay their wind column by
// column, the storm front advancing in the wind's direction, and refresh it
// every frame; enemies that can follow paths run to the nearest shelter and
// come back when it stops; the wildlife flees as it starts, and the trees'
// crowns shake while it rages (shaking the coconuts down). A trigger can also
// send the deadly band, a wall of sand that sweeps across the level: while the
// storm rages, units standing in wind inside it on screen are covered in acid.
//
// Every peer runs the storm; what depends on a camera (which columns are on
// screen, where the band starts) is the host's, sent with the start, so every
// peer lays the same wind in the same order.

#include <vector>

#include "engine/engine.hpp"
#include "map/grid_point.hpp"
#include "wind/windflow.hpp"

namespace Effects {

class Sandstorm : public engine::Behaviour {
    KAVOX_COMPONENT(Sandstorm, engine::Behaviour)

  public:
    // Seconds between two columns of the storm front.
    static constexpr float kBuildStep = 0.1f;
    // How often the trees shake while the storm rages, in seconds.
    static constexpr float kTreeShakeStep = 0.2f;

    std::vector<Wind::Windflow> _windflows;
    std::vector<int> _windflowXValues;
    std::vector<Wind::IntPoint> _possibleSrcBlocks;
    bool isStorming = false;
    bool _windsHaveStarted = false;
    // -1 blows toward lower x, +1 toward higher x.
    int direction = -1;
    float unitNotificationRadius = 160.0f;
    // The shelters: each marker's transform, added as it starts.
    std::vector<engine::Ref<engine::Transform>> safeAreas;
    float deadlySandstormStart = -1000.0f;
    float deadlySandstormLength = 300.0f;
    float DeadlyStormSpeed = 140.0f;
    float deadlySandstormShakeCounter = 0.0f;
    // The direction the band travels in, set when it is sent.
    int deadlySandstormDirection = -1;
    int _maxForce = 0;
    int _length = 16;
    float _sandStormLength = 10.0f;
    bool _isDeadlySandstorm = false;
    bool _hasSetup = false;
    // World y of the lowest ground surface of each column (+infinity: none).
    std::vector<float> LowestWind;

    static Sandstorm* Instance();
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The trigger's orders. Start and the band are the host's word: the host
    // reads its camera and sends them; on other peers they wait for it.
    void StartStorm(float delay, int direction);
    void StopStorm();
    void SetWindForce(int force) { _maxForce = force; }
    void StartDeadlySandstorm();

    bool IsRaging() const { return isStorming && _windsHaveStarted; }
    int WindForce() const { return _maxForce * direction; }
    static bool IsInDeadlySandstorm(float x);
    static bool IsRagingNow();

    // The shelters of the level (markers add themselves as they start).
    static void AddSafeArea(engine::Transform& marker);
    static void RemoveSafeArea(engine::Transform& marker);

    // What the host sent: the storm's force too. `front`: the on-screen source columns in the order
    // the front reaches them; `rest`: the others, laid alongside.
    static void StartStormRPC(float delay, int direction, int force, std::vector<int> front,
                              std::vector<int> rest);
    static void StopStormRPC();
    static void StartDeadlySandstormRPC(float startX, int direction);

    // The camera's edges split the source columns (on screen first, in storm order).
    void SplitColumns(float cameraLeft, float cameraRight, std::vector<int>& front,
                      std::vector<int>& rest) const;
    // One frame of the storm (Update calls it with the frame time).
    void Step(float dt);
    // The set-up as the level starts (done on the first frame by itself).
    void SetupStorm();
    // Seconds the storm has raged.
    float StormTime() const { return elapsed_; }
    // The units sent to shelter and where they came from.
    int ShelteringUnits() const { return static_cast<int>(_previousUnitPositions.size()); }

  private:
    void PrecomputeWindSources();
    void BeginStorm(float delay, int direction, std::vector<int> front, std::vector<int> rest);
    void BeginDeadlyBand(float startX, int direction);
    void StopWinds();
    void TellUnitsToHide();
    void SendUnitsBack();
    void BuildColumn(int column);
    void DisturbAllWildLife();
    void ShakeAllTrees();

    struct Previous {
        engine::Ref<engine::Component> unit;
        GridPoint cell;
    };
    std::vector<Previous> _previousUnitPositions;
    float delayLeft_ = 0.0f;
    float elapsed_ = 0.0f;
    // The storm time at which the trees shake next.
    float treeTime_ = 0.0f;
    float buildTimer_ = 0.0f;
    std::vector<int> front_, rest_;
    std::size_t frontNext_ = 0, restNext_ = 0;
    bool building_ = false;
};

}  // namespace Effects

using Sandstorm = Effects::Sandstorm;

#pragma once
// A swarm of angry bees, let loose when a beehive breaks. For seven seconds it
// chases the nearest unit it may sting, makes the enemies in it panic and run,
// and stings its victim ever harder: 1, 2, 3 ... points, every second panic
// tick. Its insects fly about it on springs with random jolts.
//
// The host decides: its swarm picks each victim and deals each sting, and tells
// every peer (the victim and the stings); the others' swarms follow the victim
// they are told of and sting no one themselves. The panic ticks come from the
// swarm's own stream, seeded by the cell it started in, so the soldiers panic
// alike on every peer.

#include <memory>
#include <optional>
#include <vector>

#include "core/random/randomf.hpp"
#include "engine/engine.hpp"

class Unit;

// One insect of a swarm.
class RealisticFlySimulatorClass : public engine::Behaviour {
    KAVOX_COMPONENT(RealisticFlySimulatorClass, engine::Behaviour)

  public:
    float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f, xDiff = 0.0f, yDiff = 0.0f;
    float targetX = 0.0f, targetY = 0.0f, t = 0.01f;
    engine::Ref<engine::GameObject> optionalFollowTransform;
    engine::Vector3 originPos;
    bool hasOptionalFollowTransform = false;
    float lonelyLife = 2.0f, speedM = 1.0f;
    bool started = false, isAngry = false;
    float angryCounter = 0.0f;
    int angryIndex = 0;
    bool dieAfterTime = true;
    float returnForce = 10.0f, counter = 0.0f;

    void Start() override;
    void Update() override;
    void Step(float dt);
    void Angry();
};

class RealisticAngryBeeSimulator : public engine::Behaviour {
    KAVOX_COMPONENT(RealisticAngryBeeSimulator, engine::Behaviour)

  public:
    static constexpr const char* kTemplate = "Bee Swarm";

    float x = 0.0f, y = 0.0f, targetX = 0.0f, targetY = 0.0f;
    int row = 0, collumn = 0;
    engine::Ref<Unit> closestUnit, oldClosestUnit;
    std::vector<engine::Ref<Unit>> foundUnits;
    int panicCount = 0;
    float life = 7.0f, searchCounter = 2.0f;
    bool restarted = false;
    float panicCounter = 0.1f;
    std::vector<engine::Ref<RealisticFlySimulatorClass>> flies;
    // This swarm's number among the swarms let loose in this world (the same on
    // every peer, since every peer breaks the same hives).
    int number = -1;
    // The stings this swarm's victims took on this peer, in order.
    std::vector<int> stingsDealt;

    // Lets a swarm loose at a place: the beehive's burst and anything else that
    // releases bees. Null without the swarm's template.
    static RealisticAngryBeeSimulator* StartSwarm(engine::Vector3 at);
    // The swarms let loose so far, by number.
    static std::vector<engine::Ref<RealisticAngryBeeSimulator>>& Swarms();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Step(float dt);
    void Restart();
    void FindEnemy();

    // The host tells every peer whom swarm `number` chases.
    static void VictimRPC(int number, engine::Object* unit);
    // The host's swarm stings a unit: every peer deals the same sting.
    static void StingRPC(engine::Object* unit, int damage, float xI, float hitX, float hitY);

  private:
    Randomf& Stream();
    void Panic();
    std::optional<Randomf> stream_;
};

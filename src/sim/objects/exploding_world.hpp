#pragma once
// The explosion run's chaser: a wall of explosions at the trailing edge of the
// forced-scroll camera, crushing and burning whatever it catches. It acts only
// in the explosion run. The host decides when and where each blast goes (its
// own draws and its own camera) and sends it to every peer, which sets it off:
// the ground it breaks and the units it hits are the same everywhere. The
// damage goes through the usual damage rules.

#include <vector>

#include "engine/engine.hpp"

class ExplodingWorld : public engine::Behaviour {
    KAVOX_COMPONENT(ExplodingWorld, engine::Behaviour)

  public:
    // Where a blast goes along the camera's trailing edge.
    enum class Edge : int { Left = 0, Bottom = 1, Top = 2 };
    // One blast as the host sent it: the edge, the blast's point, the edge's
    // length (the camera's height for the left edge, its width otherwise) and
    // the camera's centre across it (its y for the left edge, its x otherwise).
    struct Blast {
        Edge edge;
        float x, y, span, centre;
        bool operator==(const Blast&) const = default;
    };

    float explosionCounter = 0.0f;
    int explosionCount = 5;
    float explosionInterval = 0.2f;
    int explosionIndex = 0;
    // Explosions on a left edge, for the zigzag.
    int count = 0;
    // Quiet after the start countdown.
    float delay = 2.8f;
    float worldScreenWidth = 400.0f, worldScreenHeight = 272.0f;
    float t = 0.0f;
    // Explosions made, counted for the curious (tests, the debug view).
    int explosionsMade = 0;

    // The level's exploding world, or null.
    static ExplodingWorld* Instance();
    // The blasts set off on this peer so far, in order.
    const std::vector<Blast>& Blasts() const { return blasts_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // The host's blast, set off on every peer (only the host may send it).
    static void BlastRPC(int edge, float x, float y, float span, float centre);
    // One explosion at (x, y); nothing, and false, with no collider within 24.
    virtual bool MakeEffects(float x, float y);
    void PlayDeathSound();

  private:
    void RiseAlongTheLeftEdge();
    void RunAlongAnEdge(bool top);
    void Send(Edge edge, float x, float y, float span, float centre);
    void SetOff(const Blast& blast);

    std::vector<Blast> blasts_;
};

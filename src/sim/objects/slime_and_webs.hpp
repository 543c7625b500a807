#pragma once
// The alien corners' decorations. None takes harm; pushes and shots only make
// the jiggling ones sway, and they go down with the blocks they hang on.
// - JigglyBit: a chain of nested parts that sways when pushed or shot.
// - JigglySlimeDoodad: a hanging drip of stacked strips, fitted to its corner
//   by a turn or by a frame of its sheet, swaying most at height 7.
// - CobWebDoodad: a web fitted to its corner the same way; it never moves.
// Nothing is sent between peers.

#include <vector>

#include "objects/doodad.hpp"

namespace engine {
class SpriteSM;
}

// What the five probes of a corner found: ground left, right and up within 16,
// down within 16 and within 32.
struct CornerProbes {
    bool a = false, b = false, c = false, d = false, g = false;
};

// How a corner is fitted by a frame: the frame's lower-left pixel and the
// offset in world units; `found` false when no case holds.
struct CornerFrame {
    bool found = false;
    engine::Vector2 frame, offset;
};

namespace corner_fitting {
// The turn about the depth axis, in degrees, for the probes.
float Turn(const CornerProbes& p);
// The frame for the probes and the doodad's column; the slime's own corner
// cases differ from the web's.
CornerFrame Frame(const CornerProbes& p, int collumn, bool slime);
// The five probes from a position against the map's ground layer.
CornerProbes Probe(engine::Vector3 position);
// Every block under the four rays of 16 along the doodad's own axes keeps it
// among its attachments.
void AttatchToTerrain(Doodad& doodad);
}  // namespace corner_fitting

class JigglyBit : public Doodad {
    KAVOX_COMPONENT(JigglyBit, Doodad)

  public:
    bool rotateToFitCorner = true;
    bool useSpriteFrameToFitCorner = false;
    std::vector<engine::Ref<engine::Transform>> bits;
    int jiggleDirection = 1;
    float windM = 0.0f;
    float startFrequency = 12.0f;
    float startAmplitude = 2.0f;
    float lerp = 1.0f;
    float damping = 1.0f;
    float jiggleTimer = 1.0f;
    float lastForceTimeStamp = 0.0f;

    void Start() override;
    void Update() override;
    // A doodad stays where the level put it.
    void SetPosition(engine::Vector3) override {}
    virtual void Setup();
    virtual void RunJiggle();
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    // A push across it: ignored within 0.4 s of the last one taken.
    void ApplyForce(float xI) override;
    using Doodad::ApplyForce;

  protected:
    // Takes the push when its time has come; false when it is too soon.
    bool TakePush(float xI);
    // One step of the sway's clock and strength; returns the sway's sine.
    float StepSway(float dt);
};

class JigglySlimeDoodad : public JigglyBit {
    KAVOX_COMPONENT(JigglySlimeDoodad, JigglyBit)

  public:
    JigglySlimeDoodad() {
        rotateToFitCorner = false;
        useSpriteFrameToFitCorner = true;
    }
    std::vector<engine::Ref<engine::SpriteSM>> sprites;
    engine::Ref<engine::Transform> anchor;

    void Setup() override;
    void RunJiggle() override;
    void ApplyForce(float xI) override;
    using JigglyBit::ApplyForce;
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    void OnDestroy() override;
    void SetLowerLeftPixel(float x, float y);
    void SetOffset(float x, float y, float z);
    void SetUp() {}
    // How far a strip at local height `localY` sways, of the full amplitude.
    static float SwayShare(float localY);
};

class CobWebDoodad : public Doodad {
    KAVOX_COMPONENT(CobWebDoodad, Doodad)

  public:
    bool rotateToFitCorner = true;
    bool useSpriteFrameToFitCorner = false;

    void Start() override;
};

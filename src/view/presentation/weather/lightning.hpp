#pragma once
// Lightning. The sky lightning brightens the sky backdrop for 0.04 s, the next
// strike following soon (0.1 to 0.6 s) half of the time and later (2.1 to 6 s)
// otherwise; for those 0.04 s the contrast effect on the following camera's
// object is on as well. The lightning flashes of a stormy forest night flash the whole
// screen, crack thunder and light every lightning object for 1/14 s. Each
// peer strikes its own lightning from the effects' random stream.

#include <vector>

#include "engine/engine.hpp"
#include "engine/math/color.hpp"

namespace engine {
class SpriteSM;
struct Texture;
}  // namespace engine

class ContrastEnhance;

class LightningController : public engine::Behaviour {
    KAVOX_COMPONENT(LightningController, engine::Behaviour)

  public:
    engine::Ref<engine::SpriteSM> skyMaterial;  // the sky backdrop
    engine::Color skyTexture = engine::Color::white();
    engine::Color brightSkyTexture = engine::Color::white();
    float lightningCounter = 0.0f;
    float lightningTime = 0.0f;
    bool lightningOn = false;
    // On the following camera's object, switched on only during a strike; the
    // lightning gives that camera one (switched off) when it has none.
    engine::Ref<ContrastEnhance> contrastEnhance;
    // Strikes only while the weather is Night, and gives the sky back the look
    // it had before each flash (the weather may have changed it).
    bool nightOnly = false;
    int Strikes() const { return strikes_; }

    void Start() override;
    void Update() override;

  private:
    int strikes_ = 0;
    engine::Color before_ = engine::Color::white();
};

class LightningObject;

class LightningFlashController : public engine::Behaviour {
    KAVOX_COMPONENT(LightningFlashController, engine::Behaviour)

  public:
    bool lightningOn = false;
    float lightningCounter = 0.0f;

    static void FlashLightning();
    static void RegisterLighntingObject(LightningObject* l);
    // Flashes since the level began.
    static int Flashes();

    void Awake() override;
    void Start() override;
    void Update() override;
};

// An object lit by the flashes: during one (1/14 s) the main texture of its
// own copy of its renderer's material is its lightning texture.
class LightningObject : public engine::Behaviour {
    KAVOX_COMPONENT(LightningObject, engine::Behaviour)

  public:
    float flashCounter = 0.0f;
    engine::Texture* lighntingTexture = nullptr;
    engine::Texture* normalTexture = nullptr;

    void Start() override;
    void Flash();
    void Update() override;
};

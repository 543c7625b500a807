#pragma once
// Small pieces of the title and end screens: the version line that slides in
// a while after it shows, and the notice that this build is out of date
// (asked of the web score service three times a second; this build is never
// out of date, so the notice stays hidden).

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/math/vector.hpp"

class LerpInOut;

class DisplayVersionNumber : public engine::Behaviour {
    KAVOX_COMPONENT(DisplayVersionNumber, engine::Behaviour)

  public:
    static constexpr float kSlideInDelay = 3.3f;
    engine::Vector2 ScreenPosition{0, 0};  // configured; not read
    engine::Ref<LerpInOut> lerp;

    // "VERSION ID: {0} {1}" with the version number and the build-date text.
    static std::string Line(int version, const std::string& date);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine SlideIn();
    engine::RoutineId slide_ = 0;
};

class OutOfDateObject : public engine::Behaviour {
    KAVOX_COMPONENT(OutOfDateObject, engine::Behaviour)

  public:
    static constexpr float kCheckEvery = 0.3f;
    engine::Ref<engine::GameObject> outOfDateObject;
    bool isForBeta = true;  // not read
    float counter = 0.0f;
    int checks = 0;  // how often the service was asked

    void Start() override;
    void Update() override;
};

// Shows the build's own object of a pair at creation: the exhibition object in
// an exhibition build (never, in this one), else the beta object, hiding the
// preview object (and the exhibition object when there is one).
class BetaOrNotObjectSwitcher : public engine::Behaviour {
    KAVOX_COMPONENT(BetaOrNotObjectSwitcher, engine::Behaviour)

  public:
    engine::Ref<engine::GameObject> betaObject, previewObject, exhibitionObject;
    void Awake() override;
};

// Hides its own object at creation when the game is offline; going offline
// later leaves it as it is.
class HideInOfflineMode : public engine::Behaviour {
    KAVOX_COMPONENT(HideInOfflineMode, engine::Behaviour)

  public:
    void Awake() override;
};

// A system dialog on the persistent overlay: it stands `systemDialogDisplayTime`
// seconds and can be dismissed with a confirm press once no more than
// `systemDialogSkipTime` seconds of it are left.
class PersistentOverlaySystemDialog {
  public:
    PersistentOverlaySystemDialog(float skipTime, float displayTime)
        : systemDialogSkipTime(skipTime), systemDialogDisplayTime(displayTime) {}

    // Shows `message`; throws std::invalid_argument when the overlay refuses.
    void SystemDialog(const std::string& message, int dialogType);
    void OnUpdate(float deltaTime);
    float RemainingTime() const { return remaining_; }

    const float systemDialogSkipTime;
    const float systemDialogDisplayTime;

  private:
    float remaining_ = 0.0f;
};

namespace engine {
class Material;
struct Texture;
}  // namespace engine

// A level's entry on a level-select board: its renderer shows the completed,
// next-to-complete or incomplete material. A next-to-complete entry keeps its
// look when it is later told it is incomplete.
class LevelSelectObject : public engine::Behaviour {
    KAVOX_COMPONENT(LevelSelectObject, engine::Behaviour)

  public:
    std::string levelDescription = "UNNAMEDLEVEL1";  // configured; not read
    std::string tilesetName;                         // configured; not read
    bool isCompleted = false, isInitial = false;
    std::shared_ptr<engine::Material> completeMaterial, incompleteMaterial, nextToCompleteMaterial;
    engine::Texture* foregroundTexture = nullptr;  // configured; not read
    engine::Texture* backgroundTexture = nullptr;  // configured; not read

    virtual void Complete();
    virtual void IsInitial();
    virtual void Incomplete();

  private:
    void Show(const std::shared_ptr<engine::Material>& m);
};

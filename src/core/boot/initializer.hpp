#pragma once
// The boot: the first game code that runs. The app calls Initializer::Main() once
// the engine and its services exist and before the first scene loads. It copies
// the "Main" template, whose factory creates the framework's persistent objects
// (the game-systems object among them), waits for the ones that need time to get
// ready and then tells them all that the set is complete.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/util/event.hpp"

namespace Corvane {

// Invalid configuration of the framework.
class InvalidConfigException : public std::runtime_error {
  public:
    InvalidConfigException() : std::runtime_error("The configuration is not valid.") {}
    explicit InvalidConfigException(const std::string& message) : std::runtime_error(message) {}
    InvalidConfigException(const std::string& message, const std::exception& /*inner*/)
        : std::runtime_error(message) {}
};

class IPreInitializationWorker;
using InitializationCompleteEvent = engine::Event<IPreInitializationWorker&>;

// A component that needs time to get ready; it raises InitializationComplete with
// itself once it is.
class IPreInitializationWorker {
  public:
    virtual ~IPreInitializationWorker() = default;
    virtual bool Initialized() const = 0;
    virtual InitializationCompleteEvent& InitializationComplete() = 0;
};

// A component told once every boot object is ready.
class IPostInitializationWorker {
  public:
    virtual ~IPostInitializationWorker() = default;
    virtual void PostInitialize() = 0;
};

// Creates each of its templates once per run (by name), then destroys its own
// object. Standing alone in a scene it does so when it wakes.
class PrefabFactory : public engine::Behaviour {
    KAVOX_COMPONENT(PrefabFactory, engine::Behaviour)

  public:
    // The templates to create, in order.
    std::vector<engine::Ref<engine::GameObject>> prefabs;

    // Every object any factory created, by its template's name, in creation order.
    // Lives for the whole run of the engine.
    using CreatedObjects = std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>>;
    static CreatedObjects& createdObjects();

    void Awake() override;
    virtual void CreatePrefabs();
    virtual void TryCreatePrefab(const engine::GameObject& prefab);
};

class Initializer : public PrefabFactory {
    KAVOX_COMPONENT(Initializer, PrefabFactory)

  public:
    static constexpr const char* MainPrefabPath = "Main";

    Initializer() = default;
    // A copy counts for itself.
    Initializer(const Initializer& o) : PrefabFactory(o) {}

    // The load-time entry.
    static void Main();
    static void PerformInitialization();
    // True once the boot has finished.
    static bool Initialized();

    void Awake() override {}
    virtual void Init();
    virtual void DeferredInit();
    void OnInitializationComplete(IPreInitializationWorker& completedWorker);

    // The workers waited for, and the completions received.
    int deferredInitializers() const;
    int initializations() const;

    // The counters, shared with the handlers: the copy's object is gone by the end
    // of the boot's first frame, and a worker may report in a later frame.
    struct Progress {
        int deferredInitializers = 0;
        int initializations = 0;
    };

  private:
    std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
};

}  // namespace Corvane

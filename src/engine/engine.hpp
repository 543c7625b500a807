#pragma once
// One running engine: the objects of its scenes, its clock, its routines and the
// services the composition root gave it. Several engines may live in one process
// (tests run two to four peers side by side); code reaches "its" engine through
// Engine::Current(), which the engine sets while it steps a frame.
//
// The order of one frame (Step):
//   1. the clock advances
//   2. services begin the frame (platform events, input)
//   3. Start for behaviours made before this frame began
//   4. physics steps at the fixed rate: FixedUpdate, services' fixed step,
//      routines waiting for the physics step
//   5. Update
//   6. routines waiting for the next frame, for seconds or for a condition
//   7. delayed calls by name
//   8. LateUpdate
//   9. services' late step (camera follow, sound, drawing)
//  10. routines waiting for the end of the frame
//  11. scene loads asked for during the frame
//  12. destruction asked for during the frame (and delayed destruction now due)
//  13. services end the frame
// Within each step behaviours run in the order they were made.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/object/callback_list.hpp"
#include "engine/object/game_object.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/time/time.hpp"
#include "engine/util/event.hpp"

namespace engine {

// Raised when code asks for a service the composition root did not provide.
class ServiceMissingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A platform service with a say in the frame. Gameplay code sees the service's
// own interface; only the engine calls these.
class EngineService {
  public:
    virtual ~EngineService() = default;
    virtual std::string_view ServiceName() const = 0;
    virtual void OnBeginFrame() {}
    virtual void OnFixedStep(float /*step*/) {}
    virtual void OnLateFrame() {}
    virtual void OnEndFrame() {}
    virtual void OnShutdown() {}
};

struct EngineConfig {
    std::string name = "engine";  // for messages; peers in a test are told apart by it
    // Headless engines step this much unscaled time every frame, so runs repeat
    // exactly. A window's main loop passes the measured time to Step instead.
    float fixedFrameTime = 1.0f / 60.0f;
};

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
    SceneHandle handle = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
};

// A scene load in progress, polled each frame.
class AsyncOperation {
  public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : (ready_ ? 0.9f : 0.0f); }
    bool allowSceneActivation = true;

  private:
    friend class Engine;
    bool done_ = false;
    bool ready_ = false;
};

class Engine;

namespace detail {
// The engine whose frame is running on this thread. Asked for many times a
// frame (every engine-local static reaches its engine through it), so it is
// read inline, in the thread's own block of memory, without a call.
extern __thread Engine* g_currentEngine __attribute__((tls_model("initial-exec")));
[[noreturn]] void ThrowNoEngine();
std::size_t NextEngineLocalIndex();
std::size_t NextServiceTypeIndex();
// A small number per service type, for the engine's look-up cache.
template <class T>
std::size_t ServiceTypeIndex() {
    static const std::size_t index = NextServiceTypeIndex();
    return index;
}
}  // namespace detail

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame is running (or that a Scope made current).
    static Engine& Current() {
        Engine* e = detail::g_currentEngine;
        if (!e) detail::ThrowNoEngine();
        return *e;
    }
    static Engine* CurrentOrNull() { return detail::g_currentEngine; }
    // Makes an engine current for a block of code.
    class Scope {
      public:
        explicit Scope(Engine& e) : previous_(detail::g_currentEngine) {
            detail::g_currentEngine = &e;
        }
        ~Scope() { detail::g_currentEngine = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* previous_;
    };

    const EngineConfig& config() const { return config_; }

    // ---- frames ----
    // One frame; with no argument the configured fixed frame time passes.
    void Step();
    void Step(float unscaledDelta);
    void StepFrames(int count);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Calls OnApplicationQuit, destroys every object and shuts the services down.
    // The destructor does this too if it has not been done.
    void Shutdown();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    ConsoleLog& console() { return console_; }
    RoutineScheduler& routines() { return *routines_; }

    // ---- services ----
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_.push_back(std::move(service));
        serviceCache_.clear();
        return ref;
    }
    // Game code asks for services many times a frame, so each answer (found or
    // not) is kept until the set of services changes.
    template <class T>
    T* FindService() const {
        const std::size_t index = detail::ServiceTypeIndex<T>();
        if (index < serviceCache_.size() && serviceCache_[index].known)
            return static_cast<T*>(serviceCache_[index].service);
        T* found = nullptr;
        for (auto& s : services_)
            if ((found = dynamic_cast<T*>(s.get())) != nullptr) break;
        if (index >= serviceCache_.size()) serviceCache_.resize(index + 1);
        serviceCache_[index] = {true, found};
        return found;
    }
    template <class T>
    T& Service() const {
        if (T* t = FindService<T>()) return *t;
        throw ServiceMissingError(std::string("Service not registered: ") + typeid(T).name());
    }

    // ---- objects ----
    GameObject& CreateObject(std::string name = "GameObject");
    // Deep copy of an object and its descendants. References between the copied
    // objects and components point into the copy. The copy sees the original's
    // data before it wakes; it wakes at once (if active) and starts next frame.
    GameObject& Instantiate(const GameObject& original);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation);
    GameObject& Instantiate(const GameObject& original, Transform* parent,
                            bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent);

    // Destruction takes effect at the end of the frame (after `delay` seconds of
    // game time if given). Destroying a transform's object means the object.
    void Destroy(Object& target, float delay = 0.0f);
    // Destruction now. Do not destroy an object whose code is running.
    void DestroyImmediate(Object& target);
    // Moves a root object into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject& go);

    // Live objects in the order they were made (templates excluded).
    std::vector<GameObject*> AllObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto& c : go->components())
                if (auto* t = detail::ComponentAs<T>(c.get())) {
                    if (!includeInactive && c->IsBehaviour() &&
                        !static_cast<const Behaviour&>(*c).enabled())
                        continue;
                    return t;
                }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto& c : go->components())
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(std::string_view name) const;

    // ---- templates ----
    // A template is built once, on first use, by its builder into a dormant object.
    using TemplateBuilder = std::function<void(GameObject& root)>;
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // The dormant template object; raises std::out_of_range naming it when unknown.
    GameObject& Template(std::string_view name);
    // The same, or null when no template has that name.
    GameObject* FindTemplate(std::string_view name);
    // Counts the registrations of templates, so that what remembers a template
    // can tell that it may have been replaced.
    std::uint64_t TemplateChanges() const { return templateChanges_; }

    // ---- scenes ----
    using SceneBuilder = std::function<void(Engine& engine)>;
    // Scenes get build indices in the order they are registered.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Takes effect at the end of the current frame, or at once between frames.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes at the end of a later frame, once allowSceneActivation is true.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(SceneHandle scene);
    SceneInfo ActiveScene() const;
    bool SetActiveScene(SceneHandle scene);
    std::vector<SceneInfo> LoadedScenes() const;
    std::optional<SceneInfo> SceneByName(std::string_view name) const;
    // The scene of objects that survive scene loads.
    SceneHandle PersistentScene() const { return kPersistentScene; }
    // True while a scene load or unload tears the old objects down and builds the
    // new ones (their destruction is the scene's, not the game's).
    bool IsSceneLoading() const { return sceneLoading_; }

    Event<SceneInfo, LoadSceneMode> sceneLoaded;
    Event<SceneInfo> sceneUnloaded;
    Event<SceneInfo, SceneInfo> activeSceneChanged;

    // ---- per-engine storage of statics ----
    // Asked in the per-unit paths: what is there already is read inline, and
    // the first look (which makes the value) stays out of the callers' way.
    template <class T>
    [[gnu::always_inline]] T& Local(std::size_t index) {
        if (index < locals_.size()) [[likely]]
            if (void* p = locals_[index].get()) [[likely]]
                return *static_cast<T*>(p);
        return MakeLocal<T>(index);
    }

    // Counts the changes of any transform's pose or parent in this engine, so that
    // what keeps world poses (the collision world) can tell whether anything may
    // have moved since it last looked.
    std::uint64_t PoseWrites() const { return poseWrites_; }
    void NotePoseWrite(Transform& t) {
        ++poseWrites_;
        if (const std::uint8_t missing = movesFollowed_ & ~t.poseLogged_) LogMove(t, missing);
    }
    // Who follows the moved transforms: each has its own list.
    enum class MoveFollower : std::uint8_t { Collision, Drawing };
    // The transforms whose pose or parent changed since the follower's last call,
    // each once, in the order they were first written. The engine keeps them for
    // a follower from its first call on, so what never asks pays nothing.
    void TakeMovedTransforms(MoveFollower follower, std::vector<Ref<Transform>>& out);
    void TakeMovedTransforms(std::vector<Ref<Transform>>& out) {
        TakeMovedTransforms(MoveFollower::Collision, out);
    }

    // Entries the engine's per-frame lists and its list of behaviours waiting
    // to start hold now: behaviours that are off or rest, or started, are let
    // go of once they are many (CallbackList), so an idle level's frame walks
    // none of them.
    std::size_t ListedBehaviours() const {
        return starts_.size() + updates_.size() + lateUpdates_.size() + fixedUpdates_.size();
    }

    // Used by GameObject and Behaviour.
    void NoteAwake(Behaviour& b);
    // A behaviour that was off is on (enabled on an active object): the lists
    // that let go of it while it was off take it back.
    void NoteTurnedOn(Behaviour& b);
    // Puts the woken callbacks of a behaviour back in their lists.
    void Relist(Behaviour& b, std::uint16_t callbacks);
    void StopRoutinesOf(const Object& owner);

  private:
    template <class T>
    [[gnu::noinline, gnu::cold]] T& MakeLocal(std::size_t index) {
        if (index >= locals_.size()) locals_.resize(index + 1);
        auto& slot = locals_[index];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    friend class GameObject;
    friend void detail::OnComponentAdded(Engine& engine, Component& c);
    static constexpr SceneHandle kNoScene = 0;
    static constexpr SceneHandle kPersistentScene = 1;
    static constexpr SceneHandle kTemplateScene = 2;

    struct PendingDestroy {
        Ref<Object> target;
        double at;  // game time it is due
    };
    struct Scene {
        SceneInfo info;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::uint64_t requestedFrame;
    };
    struct PendingUnload {
        SceneHandle scene;
        std::shared_ptr<AsyncOperation> op;
    };

    GameObject& MakeObject(detail::ObjectName name, SceneHandle scene, bool isTemplate,
                           std::size_t components = 3);
    void ComponentAdded(Component& c);
    void Register(Component& c);
    void Activate(GameObject& root);  // wakes and enables what the hierarchy switch turned on
    void Deactivate(GameObject& root);
    void WakeAndEnable(GameObject& g);
    void SetEnabledState(Behaviour& b, bool on);
    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void ForEach(CallbackList& list, F&& f);
    void ProcessSceneOps();
    void DoLoadScene(const std::string& name, LoadSceneMode mode);
    void DoUnloadScene(SceneHandle scene);
    void ProcessDestroys(bool all);
    // OnApplicationQuit for the behaviours that joined the lists in [from, until).
    void CallQuitting(std::uint64_t from, std::uint64_t until);
    void FreeObject(GameObject& go);
    void FreeComponent(Component& c);
    void Compact();
    void RunCallback(Behaviour& b, void (Behaviour::*fn)(), std::uint16_t bit);
    GameObject& CopyHierarchy(const GameObject& original, Transform* parent,
                              std::vector<std::pair<const Object*, Object*>>& map,
                              std::vector<GameObject*>& made);
    void RefreshSceneOfChildren(GameObject& go);

    EngineConfig config_;
    TimeState time_;
    ConsoleLog console_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<EngineService>> services_;
    struct CachedService {
        bool known = false;
        void* service = nullptr;
    };
    mutable std::vector<CachedService> serviceCache_;
    std::uint64_t poseWrites_ = 0;
    void LogMove(Transform& t, std::uint8_t followers);
    static constexpr int kMoveFollowers = 2;
    std::uint8_t movesFollowed_ = 0;  // bit n: follower n takes moved transforms
    std::array<std::vector<Ref<Transform>>, kMoveFollowers> moved_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null when freed
    std::vector<std::unique_ptr<GameObject>> templateObjects_;
    // Those with each per-frame callback, in the order they were registered.
    CallbackList updates_{callback::kUpdate};
    CallbackList lateUpdates_{callback::kLateUpdate};
    CallbackList fixedUpdates_{callback::kFixedUpdate};
    std::uint64_t nextListOrder_ = 1;
    // Those woken and not started yet, in the order they woke; one that is off
    // waits outside the list until it is turned on.
    CallbackList starts_{callback::kStart};
    std::uint64_t nextStartOrder_ = 1;
    std::vector<PendingDestroy> pendingDestroy_;
    // Kept between copies and frees so that each does not allocate its own.
    std::vector<std::pair<const Object*, Object*>> copyMap_;
    std::vector<GameObject*> copyMade_;
    std::vector<GameObject*> freeing_;
    // Looked up by name for every object a level places; never walked in
    // their own order.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, TemplateBuilder, NameHash, std::equal_to<>> templateBuilders_;
    std::unordered_map<std::string, GameObject*, NameHash, std::equal_to<>> templates_;
    std::uint64_t templateChanges_ = 0;
    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
    std::map<SceneHandle, Scene> scenes_;
    SceneHandle activeScene_ = kNoScene;
    SceneHandle nextScene_ = 3;
    SceneHandle buildingScene_ = kNoScene;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingUnload> pendingUnloads_;
    std::vector<std::shared_ptr<void>> locals_;
    std::uint64_t nextOrder_ = 1;
    std::size_t freedSinceCompact_ = 0;
    double startRealtime_ = 0.0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool sceneLoading_ = false;
};

// A static that each engine keeps for itself: game code that the original
// design keeps in statics (instances, counters, own ids) keeps them here, so
// peers in one process do not share them.
template <class T>
class EngineLocal {
  public:
    EngineLocal() : index_(detail::NextEngineLocalIndex()) {}
    [[gnu::always_inline]] T& get() const { return Engine::Current().Local<T>(index_); }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    EngineLocal& operator=(const T& v) {
        get() = v;
        return *this;
    }

  private:
    std::size_t index_;
};

// Shorthands on the running engine.
inline void Destroy(Object& target, float delay = 0.0f) {
    Engine::Current().Destroy(target, delay);
}
inline void DestroyImmediate(Object& target) {
    Engine::Current().DestroyImmediate(target);
}
inline void DontDestroyOnLoad(GameObject& go) {
    Engine::Current().DontDestroyOnLoad(go);
}
inline GameObject& Instantiate(const GameObject& original) {
    return Engine::Current().Instantiate(original);
}
inline GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    return Engine::Current().Instantiate(original, position, rotation);
}
// Copies the component's object; returns the copy's matching component.
template <class T>
T& Instantiate(const T& component, Vector3 position, Quaternion rotation) {
    const GameObject& src = component.gameObject();
    std::size_t index = 0;
    for (; index < src.components().size(); ++index)
        if (src.components()[index].get() == &component) break;
    GameObject& copy = Engine::Current().Instantiate(src, position, rotation);
    return static_cast<T&>(*copy.components()[index]);
}

}  // namespace engine

// Scene loading and the scene table of the engine.
#include "engine/engine.hpp"

namespace engine {

// Registering a known name again swaps its builder in place, so the scene keeps its build index.
void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : sceneBuilders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    sceneBuilders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
    for (auto& [n, b] : sceneBuilders_)
        if (n == name) return true;
    return false;
}

// Outside a frame the scene is loaded before this returns. Inside one it is queued for
// ProcessSceneOps, so the running code's objects are not destroyed under it.
void Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name))
        throw std::out_of_range("No scene named \"" + std::string(name) + "\" is registered.");
    if (!inFrame_) {
        Scope scope(*this);
        DoLoadScene(std::string(name), mode);
        return;
    }
    // The null operation marks a plain load, which ProcessSceneOps does not hold for a frame.
    pendingLoads_.push_back(PendingLoad{std::string(name), mode, nullptr, time_.frameCount});
}

// A build index is the position in the order of first registration.
void Engine::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneBuilders_.size()))
        throw std::out_of_range("No scene has build index " + std::to_string(buildIndex) + ".");
    LoadScene(sceneBuilders_[static_cast<std::size_t>(buildIndex)].first, mode);
}

// Unlike LoadScene this queues even outside a frame, so the caller gets the operation before the
// scene is built.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name))
        throw std::out_of_range("No scene named \"" + std::string(name) + "\" is registered.");
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back(PendingLoad{std::string(name), mode, op, time_.frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(SceneHandle scene) {
    auto op = std::make_shared<AsyncOperation>();
    pendingUnloads_.push_back(PendingUnload{scene, op});
    return op;
}

void Engine::ProcessSceneOps() {
    // Loads run in the order asked; an asynchronous one waits at least one frame
    // and until its activation is allowed, holding back the loads behind it.
    while (!pendingLoads_.empty()) {
        PendingLoad& p = pendingLoads_.front();
        if (p.op) {
            // Asked in frame 10, it loads in frame 11 at the earliest. ready_ is set before the
            // activation test, so a load held back by its caller still shows as ready.
            if (p.requestedFrame >= time_.frameCount) break;
            p.op->ready_ = true;
            if (!p.op->allowSceneActivation) break;
        }
        // Taken off the queue before it runs, because a builder may ask for another load and
        // reallocate pendingLoads_, leaving p dangling.
        PendingLoad load = std::move(p);
        pendingLoads_.erase(pendingLoads_.begin());
        DoLoadScene(load.name, load.mode);
        if (load.op) load.op->done_ = true;
    }
    // Unloads follow the loads. The list is moved out, so an unload requested by a listener waits
    // for the next call.
    auto unloads = std::move(pendingUnloads_);
    pendingUnloads_.clear();
    for (auto& u : unloads) {
        DoUnloadScene(u.scene);
        u.op->done_ = true;
    }
}

namespace {
// Marks the engine as changing scenes for as long as it lives.
struct SceneChange {
    // The earlier value is kept so that a scene change nested in another does not clear the flag
    // too soon.
    explicit SceneChange(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~SceneChange() { flag_ = previous_; }
    bool& flag_;
    bool previous_;
};
}  // namespace

void Engine::DoUnloadScene(SceneHandle scene) {
    auto it = scenes_.find(scene);
    // An unknown scene and the persistent one are ignored; ProcessSceneOps still marks the
    // operation done.
    if (it == scenes_.end() || scene == kPersistentScene) return;
    SceneChange changing(sceneLoading_);
    for (auto& go : objects_)
        if (go && go->scene_ == scene && !go->transform_.parent_) Destroy(*go);
    ProcessDestroys(true);
    // Copied because the entry is erased before listeners hear of it; they see the scene gone from
    // the table and isLoaded false.
    SceneInfo info = it->second.info;
    scenes_.erase(it);
    info.isLoaded = false;
    sceneUnloaded(info);
    if (activeScene_ == scene) {
        SceneInfo old = info;
        // The loop has no break, so the last remaining scene in table order becomes active. With
        // none left, ActiveScene() returns an empty SceneInfo.
        activeScene_ = kNoScene;
        for (auto& [h, s] : scenes_)
            if (h != kPersistentScene) activeScene_ = h;
        activeSceneChanged(old, ActiveScene());
    }
}

// Single mode first clears every scene but the persistent one; the other mode adds to what is
// loaded and leaves the active scene alone. Listeners hear of the unloads first, then of the
// change of active scene, then of the load.
void Engine::DoLoadScene(const std::string& name, LoadSceneMode mode) {
    SceneChange changing(sceneLoading_);
    // Copied now, since a single load erases this entry before activeSceneChanged needs it.
    SceneInfo old = ActiveScene();
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first, as erasing while walking scenes_ would invalidate the loop.
        std::vector<SceneHandle> loaded;
        for (auto& [h, s] : scenes_)
            if (h != kPersistentScene) loaded.push_back(h);
        for (auto& go : objects_)
            if (go && go->scene_ != kPersistentScene && !go->transform_.parent_) Destroy(*go);
        ProcessDestroys(true);
        // The lists drop the old scene before the new one fills them.
        Compact();
        for (SceneHandle h : loaded) {
            SceneInfo info = scenes_[h].info;
            scenes_.erase(h);
            info.isLoaded = false;
            sceneUnloaded(info);
        }
    }
    int buildIndex = -1;
    SceneBuilder builder;
    for (std::size_t i = 0; i < sceneBuilders_.size(); ++i)
        if (sceneBuilders_[i].first == name) {
            buildIndex = static_cast<int>(i);
            // A copy, so a builder that registers further scenes cannot move the function being
            // run.
            builder = sceneBuilders_[i].second;
        }
    SceneHandle h = nextScene_++;
    scenes_[h] = Scene{SceneInfo{h, name, buildIndex, true}};
    if (mode == LoadSceneMode::Single) activeScene_ = h;
    // Outside a frame a builder can load another scene at once, which nests this method; the outer
    // value is restored afterwards.
    SceneHandle previousBuilding = buildingScene_;
    buildingScene_ = h;
    // A builder that throws a standard exception leaves its scene in the table with whatever it
    // had made, and sceneLoaded is still raised.
    try {
        builder(*this);
    } catch (const std::exception& e) {
        console_.Write(LogChannel::Exception,
                       "Building scene \"" + name + "\" failed: " + e.what());
    }
    buildingScene_ = previousBuilding;
    SceneInfo info = scenes_[h].info;
    if (mode == LoadSceneMode::Single && old.handle != h) activeSceneChanged(old, info);
    sceneLoaded(info, mode);
}

SceneInfo Engine::ActiveScene() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? SceneInfo{} : it->second.info;
}

// The persistent scene can never be made active here. Choosing the scene that is already active
// returns true without raising the event.
bool Engine::SetActiveScene(SceneHandle scene) {
    auto it = scenes_.find(scene);
    if (it == scenes_.end() || scene == kPersistentScene) return false;
    SceneInfo old = ActiveScene();
    activeScene_ = scene;
    if (old.handle != scene) activeSceneChanged(old, it->second.info);
    return true;
}

std::vector<SceneInfo> Engine::LoadedScenes() const {
    std::vector<SceneInfo> out;
    for (auto& [h, s] : scenes_)
        if (h != kPersistentScene) out.push_back(s.info);
    return out;
}

// Unlike LoadedScenes this does not skip the persistent scene. If a name is loaded twice, the
// first in table order is returned.
std::optional<SceneInfo> Engine::SceneByName(std::string_view name) const {
    for (auto& [h, s] : scenes_)
        if (s.info.name == name) return s.info;
    return std::nullopt;
}

}  // namespace engine

#include "engine/engine.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

#include "engine/object/template_build.hpp"
#include "engine/scene_hold.hpp"

namespace engine {

namespace {
// Each engine's hold as asked, and as its frame keeps it (a hold takes effect
// at once, letting go from the next frame on). Another engine held in the
// middle of this one's frame holds nothing of it.
struct SceneHold {
    bool asked = false;
    bool thisFrame = false;
};
EngineLocal<SceneHold> holds;
}  // namespace

namespace detail {
__thread Engine* g_currentEngine __attribute__((tls_model("initial-exec"))) = nullptr;

void ThrowNoEngine() {
    throw std::logic_error("No engine is running on this thread.");
}
}  // namespace detail

namespace {

// How deep this thread is in template builders (a builder may ask for another
// template).
thread_local int g_templateBuilds = 0;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool BuildingTemplate() noexcept {
    return g_templateBuilds > 0;
}

namespace detail {
std::size_t NextEngineLocalIndex() {
    static std::size_t next = 0;
    return next++;
}

std::size_t NextServiceTypeIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace detail

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    routines_ = std::make_unique<RoutineScheduler>(time_);
    startRealtime_ = WallSeconds();
    scenes_[kPersistentScene] = Scene{SceneInfo{kPersistentScene, "DontDestroyOnLoad", -1, true}};
}

Engine::~Engine() {
    Scope scope(*this);
    Shutdown();
    // Routines hold frames that may refer to objects: end them before the objects go.
    routines_.reset();
    objects_.clear();
    templateObjects_.clear();
    services_.clear();
    serviceCache_.clear();
    locals_.clear();
}

// ---- frames --------------------------------------------------------------------

void Engine::Step() {
    Step(config_.fixedFrameTime);
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Step();
}

template <class F>
void Engine::ForEach(CallbackList& list, F&& f) {
    // Behaviours added while the step runs wait for the next frame. The list
    // hands over only behaviours that are enabled on active objects, and holds
    // only those whose class has its callback.
    const SceneHold& hold = holds.get();
    list.Pass(nextListOrder_, [&](Behaviour& b) {
        if (!b.started_) return;
        if (hold.thisFrame && b.gameObject_->scene_ != kPersistentScene) return;
        try {
            f(b);
        } catch (const std::exception& ex) {
            console_.Write(LogChannel::Exception, ex.what());
        }
    });
}

void Engine::Step(float unscaledDelta) {
    Scope scope(*this);
    inFrame_ = true;

    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    SceneHold& hold = holds.get();
    const bool held = hold.asked;
    hold.thisFrame = held;
    time_.deltaTime =
        held ? 0.0f : std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = WallSeconds() - startRealtime_;

    for (auto& s : services_) s->OnBeginFrame();
    RunStarts();
    RunFixedSteps();
    ForEach(updates_, [](Behaviour& b) { b.Update(); });
    if (!held) {
        routines_->RunFrameStep();
        routines_->RunInvokes();
    }
    ForEach(lateUpdates_, [](Behaviour& b) { b.LateUpdate(); });
    for (auto& s : services_) s->OnLateFrame();
    if (!held) routines_->RunEndOfFrame();
    ProcessSceneOps();
    ProcessDestroys(false);
    for (auto& s : services_) s->OnEndFrame();
    // The lists close their gaps once a good part of them is gaps, so that a
    // frame in which something dies does not cost a walk over every object.
    if (freedSinceCompact_ > 0 && freedSinceCompact_ * 4 >= objects_.size()) Compact();

    inFrame_ = false;
}

void HoldScenes(bool held) {
    SceneHold& hold = holds.get();
    hold.asked = held;
    if (held) hold.thisFrame = true;
}

bool ScenesHeld() {
    return holds->asked;
}

void Engine::RunStarts() {
    // Those that woke before this point; those woken by a Start wait for the
    // next frame. A started behaviour rests in the list, which lets go of it.
    const SceneHold& hold = holds.get();
    starts_.Pass(nextStartOrder_, [&](Behaviour& b) {
        if (hold.thisFrame && b.gameObject_->scene_ != kPersistentScene) return;
        b.resting_ |= callback::kStart;
        if (b.started_) return;
        b.started_ = true;
        RunCallback(b, &Behaviour::Start, callback::kStart);
    });
}

void Engine::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    if (step <= 0.0f) return;
    const float frameDelta = time_.deltaTime;
    while (time_.fixedTime + step <= time_.time + 1e-9) {
        time_.fixedTime += step;
        time_.inFixedTimeStep = true;
        time_.deltaTime = step;
        ForEach(fixedUpdates_, [](Behaviour& b) { b.FixedUpdate(); });
        for (auto& s : services_) s->OnFixedStep(step);
        time_.inFixedTimeStep = false;
        time_.deltaTime = frameDelta;
    }
}

void Engine::RunCallback(Behaviour& b, void (Behaviour::*fn)(), std::uint16_t bit) {
    if (!(b.mask_ & bit)) return;
    try {
        (b.*fn)();
    } catch (const std::exception& ex) {
        console_.Write(LogChannel::Exception, ex.what());
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    Scope scope(*this);
    // Every behaviour that woke and has an OnApplicationQuit, in the order it
    // joined the engine's lists; those made by these calls are called after them.
    std::uint64_t calledBefore = 1;
    while (calledBefore < nextListOrder_) {
        const std::uint64_t until = nextListOrder_;
        CallQuitting(calledBefore, until);
        calledBefore = until;
    }
    for (auto& go : objects_)
        if (go && !go->transform_.parent_) Destroy(*go);
    ProcessDestroys(true);
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) (*it)->OnShutdown();
}

void Engine::CallQuitting(std::uint64_t from, std::uint64_t until) {
    // Only behaviours with an OnApplicationQuit are listed (a level's blocks
    // have none), in the order they joined the engine's lists. A call may add
    // objects (they joined later and are called in the next round) or free
    // some (their references go empty and they are skipped).
    std::vector<Ref<Behaviour>> quitting;
    for (auto& go : objects_)
        if (go)
            for (auto& c : go->components_) {
                if (!c->IsBehaviour()) continue;
                auto& b = static_cast<Behaviour&>(*c);
                if (b.listOrder_ >= from && b.listOrder_ < until &&
                    (b.mask_ & callback::kOnApplicationQuit) != 0)
                    quitting.emplace_back(&b);
            }
    std::sort(quitting.begin(), quitting.end(), [](const auto& a, const auto& b) {
        return a.get()->listOrder_ < b.get()->listOrder_;
    });
    for (auto& b : quitting)
        if (b && b->awoken_)
            RunCallback(*b, &Behaviour::OnApplicationQuit, callback::kOnApplicationQuit);
}

// ---- objects -------------------------------------------------------------------

GameObject& Engine::MakeObject(detail::ObjectName name, SceneHandle scene, bool isTemplate,
                               std::size_t components) {
    auto owned = std::unique_ptr<GameObject>(
        new GameObject(*this, std::move(name), scene, isTemplate, components));
    GameObject& go = *owned;
    if (isTemplate) {
        templateObjects_.push_back(std::move(owned));
    } else {
        go.order_ = nextOrder_++;
        go.listIndex_ = static_cast<std::uint32_t>(objects_.size());
        // A quarter more room at a time once the list is large: a level of
        // many blocks leaves less of it unused than doubling would.
        if (objects_.size() == objects_.capacity() && objects_.size() >= 4096)
            objects_.reserve(objects_.size() + objects_.size() / 4);
        objects_.push_back(std::move(owned));
    }
    return go;
}

GameObject& Engine::CreateObject(std::string name) {
    SceneHandle scene = buildingScene_ != kNoScene ? buildingScene_ : activeScene_;
    if (scene == kNoScene) {
        // The first object made before any scene is loaded opens an untitled scene.
        scene = nextScene_++;
        scenes_[scene] = Scene{SceneInfo{scene, "Untitled", -1, true}};
        activeScene_ = scene;
    }
    return MakeObject(detail::ObjectName(std::move(name)), scene, false);
}

void Engine::Register(Component& c) {
    if (!c.IsBehaviour()) return;
    auto* b = static_cast<Behaviour*>(&c);
    b->mask_ = c.CallbackMask();
    b->listOrder_ = nextListOrder_++;
    // One made off (a level's blocks come from templates that are) joins the
    // lists when it is first turned on.
    if (!b->enabled_ || !c.gameObject().activeInHierarchy_) {
        b->parked_ |= b->mask_ & callback::kFrameCallbacks;
        return;
    }
    const CallbackList::Entry e{b, b->listOrder_, b->slot(), b->generation()};
    if (b->mask_ & callback::kUpdate) updates_.Add(e);
    if (b->mask_ & callback::kLateUpdate) lateUpdates_.Add(e);
    if (b->mask_ & callback::kFixedUpdate) fixedUpdates_.Add(e);
}

void Engine::Relist(Behaviour& b, std::uint16_t callbacks) {
    callbacks &= b.mask_;
    if (b.listOrder_ == 0) return;  // never registered
    const CallbackList::Entry e{&b, b.listOrder_, b.slot(), b.generation()};
    if (callbacks & callback::kUpdate) updates_.Wake(e);
    if (callbacks & callback::kLateUpdate) lateUpdates_.Wake(e);
    if (callbacks & callback::kFixedUpdate) fixedUpdates_.Wake(e);
}

void detail::OnComponentAdded(Engine& engine, Component& c) {
    engine.ComponentAdded(c);
}

void Engine::ComponentAdded(Component& c) {
    GameObject& go = c.gameObject();
    if (go.isTemplate_) {
        if (c.IsBehaviour()) static_cast<Behaviour&>(c).mask_ = c.CallbackMask();
        return;
    }
    Register(c);
    auto* b = c.IsBehaviour() ? static_cast<Behaviour*>(&c) : nullptr;
    if (b && go.activeInHierarchy_) {
        Ref<Behaviour> keep(b);
        b->awoken_ = true;
        NoteAwake(*b);
        RunCallback(*b, &Behaviour::Awake, callback::kAwake);
        if (keep && b->enabled_) SetEnabledState(*b, true);
    }
}

void Engine::NoteAwake(Behaviour& b) {
    b.startOrder_ = nextStartOrder_++;
    b.resting_ &= static_cast<std::uint16_t>(~callback::kStart);
    // One with neither a Start nor a per-frame callback (a level's boxes) has
    // nothing to wait for: it is started at once and never listed.
    if ((b.mask_ & (callback::kStart | callback::kFrameCallbacks)) == 0) {
        b.started_ = true;
        b.resting_ |= callback::kStart;
        return;
    }
    starts_.Add(CallbackList::Entry{&b, b.startOrder_, b.slot(), b.generation()});
}

void Engine::NoteTurnedOn(Behaviour& b) {
    const std::uint16_t parked = b.parked_;
    if (parked == 0) return;
    b.parked_ = 0;
    // Those still listed (not let go of yet) are found there again.
    const auto gone = static_cast<std::uint16_t>(parked & ~b.listed_);
    if ((gone & callback::kStart) && !b.started_)
        starts_.Wake(CallbackList::Entry{&b, b.startOrder_, b.slot(), b.generation()});
    const auto frame = static_cast<std::uint16_t>(gone & callback::kFrameCallbacks & ~b.resting_);
    if (frame != 0) Relist(b, frame);
}

void Engine::SetEnabledState(Behaviour& b, bool on) {
    if (b.enabledState_ == on) return;
    b.enabledState_ = on;
    if (on) NoteTurnedOn(b);
    // Most behaviours have neither (a level's blocks): asked here, before the call.
    const std::uint16_t bit = on ? callback::kOnEnable : callback::kOnDisable;
    if (b.mask_ & bit) RunCallback(b, on ? &Behaviour::OnEnable : &Behaviour::OnDisable, bit);
}

namespace {
// The object and its descendants, parent before children and depth first; with
// activeOnly, without the inactive ones and what is under them.
void CollectSubtree(GameObject& root, bool activeOnly, std::vector<GameObject*>& out) {
    if (activeOnly && !root.activeInHierarchy()) return;
    out.push_back(&root);
    // Children are put in after their parent, then each one's subtree after
    // it in turn: a stack of where each level has got to.
    std::vector<std::pair<GameObject*, std::size_t>> stack;
    if (!root.transform().children().empty()) stack.emplace_back(&root, 0);
    while (!stack.empty()) {
        auto& [g, next] = stack.back();
        const auto& children = g->transform().children();
        if (next == children.size()) {
            stack.pop_back();
            continue;
        }
        GameObject& child = children[next++]->gameObject();
        if (activeOnly && !child.activeInHierarchy()) continue;
        out.push_back(&child);
        if (!child.transform().children().empty()) stack.emplace_back(&child, 0);
    }
}
}  // namespace

void Engine::Activate(GameObject& root) {
    // Depth first: wake what never woke, then enable what is enabled.
    if (root.transform_.children().empty()) {
        if (root.activeInHierarchy_) WakeAndEnable(root);
        return;
    }
    std::vector<GameObject*> order;
    CollectSubtree(root, true, order);
    for (GameObject* g : order) WakeAndEnable(*g);
}

void Engine::WakeAndEnable(GameObject& g) {
    for (std::size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        if (!c.IsBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(&c);
        Ref<Behaviour> keep(b);
        if (!b->awoken_) {
            b->awoken_ = true;
            NoteAwake(*b);
            if (b->mask_ & callback::kAwake) RunCallback(*b, &Behaviour::Awake, callback::kAwake);
        }
        if (keep && b->enabled_ && g.activeInHierarchy_) SetEnabledState(*b, true);
    }
}

void Engine::Deactivate(GameObject& root) {
    for (auto& c : root.components_)
        if (c->IsBehaviour()) {
            SetEnabledState(static_cast<Behaviour&>(*c), false);
            StopRoutinesOf(*c);
        }
    for (Transform* c : root.transform_.children()) Deactivate(c->gameObject());
}

void Engine::StopRoutinesOf(const Object& owner) {
    routines_->StopAllOf(&owner);
}

GameObject& Engine::CopyHierarchy(const GameObject& original, Transform* parent,
                                  std::vector<std::pair<const Object*, Object*>>& map,
                                  std::vector<GameObject*>& made) {
    SceneHandle scene = buildingScene_ != kNoScene ? buildingScene_ : activeScene_;
    if (parent) scene = parent->gameObject().scene_;
    if (scene == kNoScene) {
        scene = nextScene_++;
        scenes_[scene] = Scene{SceneInfo{scene, "Untitled", -1, true}};
        activeScene_ = scene;
    }
    const std::size_t count = original.components_.size();
    // The copy shares the original's name (with its ending written first).
    (void)original.name();
    GameObject& copy = MakeObject(original.name_, scene, false, count);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    made.push_back(&copy);
    map.emplace_back(&original, &copy);
    map.emplace_back(&original.transform_, &copy.transform_);
    Transform& t = copy.transform_;
    t.localPosition_ = original.transform_.localPosition_;
    t.localRotation_ = original.transform_.localRotation_;
    t.localScale_ = original.transform_.localScale_;
    if (parent) {
        t.parent_ = parent;
        parent->AddChild(&t);
    }
    if (!original.transform_.children().empty())
        t.ChildList().reserve(original.transform_.children().size());
    for (std::size_t i = 1; i < count; ++i) {
        const Component& src = *original.components_[i];
        Component* c = src.CloneOnto(copy);
        copy.Attach(c);
        map.emplace_back(&src, c);
    }
    for (Transform* child : original.transform_.children())
        CopyHierarchy(child->gameObject(), &t, map, made);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    Scope scope(*this);
    // The engine's buffers, when no copy in progress holds them (a copy's Awake
    // may make another).
    auto map = std::move(copyMap_);
    auto made = std::move(copyMade_);
    map.clear();
    made.clear();
    detail::g_copyingTemplate = true;
    GameObject* root = nullptr;
    try {
        root = &CopyHierarchy(original, nullptr, map, made);
    } catch (...) {
        detail::g_copyingTemplate = false;
        throw;
    }
    detail::g_copyingTemplate = false;
    detail::RemapCopiedRefs(map);

    Transform& t = root->transform_;
    // No one has seen the copy yet: the collision world and the renderer take
    // its colliders and sprites where they stand when they come in, so placing
    // it is no move for their lists (a level's blocks would fill them). A move
    // after this one, from its Awake on, is listed as any other.
    t.poseLogged_ = movesFollowed_;
    if (parent) {
        // What SetParent does for a fresh copy, which can be no parent's
        // ancestor and whose behaviours were never on: its activity is worked
        // out once below.
        t.parent_ = parent;
        NotePoseWrite(t);
        parent->AddChild(&t);
        GameObject& above = parent->gameObject();
        if (root->scene_ != above.scene_) {
            root->scene_ = above.scene_;
            RefreshSceneOfChildren(*root);
        }
    }
    t.SetPosition(position);
    t.SetRotation(rotation);
    t.poseLogged_ = 0;
    root->RefreshActiveInHierarchy();  // and every descendant's
    for (GameObject* g : made)
        for (auto& c : g->components_) Register(*c);
    // Room for a few objects is kept; a large copy gives its room back.
    if (map.capacity() <= 256) copyMap_ = std::move(map);
    if (made.capacity() <= 64) copyMade_ = std::move(made);
    if (root->activeInHierarchy_) Activate(*root);
    return *root;
}

GameObject& Engine::Instantiate(const GameObject& original) {
    const Transform& t = original.transform_;
    return Instantiate(original, t.position(), t.rotation(), nullptr);
}

GameObject& Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    return Instantiate(original, position, rotation, nullptr);
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent,
                                bool worldPositionStays) {
    const Transform& t = original.transform_;
    if (!parent || worldPositionStays)
        return Instantiate(original, t.position(), t.rotation(), parent);
    return Instantiate(original, parent->TransformPoint(t.localPosition_),
                       parent->rotation() * t.localRotation_, parent);
}

void Engine::Destroy(Object& target, float delay) {
    if (target.IsTransform()) {
        Destroy(static_cast<Transform&>(target).gameObject(), delay);
        return;
    }
    // A component going alone may be what writes its object's name's ending.
    if (target.IsComponent()) {
        const GameObject& go = static_cast<Component&>(target).gameObject();
        if (go.nameEndingDue_) go.FinishName();
    }
    const double at = time_.time + delay;
    if (target.destroyRequested_) {
        // Asked before without a delay: nothing comes sooner than that.
        if (!target.destroyDelayed_) return;
        double due = std::numeric_limits<double>::infinity();
        for (const auto& p : pendingDestroy_)
            if (p.target.get() == &target) due = std::min(due, p.at);
        if (due <= at) return;
    }
    target.destroyRequested_ = true;
    target.destroyDelayed_ = delay > 0.0f;
    pendingDestroy_.push_back(PendingDestroy{&target, at});
}

void Engine::DestroyImmediate(Object& target) {
    if (target.IsTransform()) {
        DestroyImmediate(static_cast<Transform&>(target).gameObject());
        return;
    }
    Scope scope(*this);
    if (target.IsGameObject())
        FreeObject(static_cast<GameObject&>(target));
    else if (target.IsComponent())
        FreeComponent(static_cast<Component&>(target));
}

void Engine::ProcessDestroys(bool all) {
    // Destruction asked for by OnDestroy handlers runs in the same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i].target.get();
        if (!o) continue;
        if (!all && pendingDestroy_[i].at > time_.time + 1e-9) continue;
        pendingDestroy_[i].target = nullptr;
        if (o->IsGameObject())
            FreeObject(static_cast<GameObject&>(*o));
        else if (o->IsComponent())
            FreeComponent(static_cast<Component&>(*o));
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.target; });
    // A scene's teardown lists every root once: that room is not kept.
    if (pendingDestroy_.capacity() > 2 * pendingDestroy_.size() + 256)
        pendingDestroy_.shrink_to_fit();
}

void Engine::FreeObject(GameObject& go) {
    if (go.isTemplate_) return;
    // Callbacks first, for the whole subtree, parent before children. The
    // engine's buffer serves unless a callback frees something in the middle.
    auto subtree = std::move(freeing_);
    subtree.clear();
    CollectSubtree(go, false, subtree);
    const Ref<GameObject> keep(go);
    for (GameObject* g : subtree)
        for (auto& c : g->components_)
            if (c->IsBehaviour()) SetEnabledState(static_cast<Behaviour&>(*c), false);
    for (GameObject* g : subtree)
        for (auto& c : g->components_)
            if (c->IsBehaviour() && static_cast<Behaviour&>(*c).awoken_) {
                auto& b = static_cast<Behaviour&>(*c);
                b.awoken_ = false;
                if (b.mask_ & callback::kOnDestroy)
                    RunCallback(b, &Behaviour::OnDestroy, callback::kOnDestroy);
            }
    // Only what was ever given a routine or a delayed call has any to stop.
    for (GameObject* g : subtree)
        for (auto& c : g->components_)
            if (c->scheduled_) {
                routines_->StopAllOf(c.get());
                routines_->CancelInvoke(*c, nullptr);
            }
    if (keep) {
        Transform& t = go.transform_;
        if (t.parent_) t.parent_->RemoveChild(&t);
        t.parent_ = nullptr;
        // Free children before the parent, each removed from the owning list.
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
            objects_[(*it)->listIndex_].reset();
            ++freedSinceCompact_;
        }
    }  // else freed by a callback
    if (subtree.capacity() <= 1024) freeing_ = std::move(subtree);
}

void Engine::FreeComponent(Component& c) {
    if (c.IsTransform()) return;
    GameObject& go = c.gameObject();
    if (auto* b = c.IsBehaviour() ? static_cast<Behaviour*>(&c) : nullptr) {
        SetEnabledState(*b, false);
        if (b->awoken_) {
            b->awoken_ = false;
            RunCallback(*b, &Behaviour::OnDestroy, callback::kOnDestroy);
        }
    }
    if (c.scheduled_) {
        routines_->StopAllOf(&c);
        routines_->CancelInvoke(c, nullptr);
    }
    if (go.components_.Erase(&c)) ++freedSinceCompact_;
}

void Engine::Compact() {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->listIndex_ = static_cast<std::uint32_t>(i);
    freedSinceCompact_ = 0;
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.transform_.root().gameObject();
    root.scene_ = kPersistentScene;
    RefreshSceneOfChildren(root);
}

void Engine::RefreshSceneOfChildren(GameObject& go) {
    for (Transform* c : go.transform_.children()) {
        c->gameObject().scene_ = go.scene_;
        RefreshSceneOfChildren(c->gameObject());
    }
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& go : objects_)
        if (go) out.push_back(go.get());
    return out;
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto& go : objects_)
        if (go && go->activeInHierarchy_ && go->NameIs(name)) return go.get();
    return nullptr;
}

void Engine::TakeMovedTransforms(MoveFollower follower, std::vector<Ref<Transform>>& out) {
    const auto n = static_cast<std::uint8_t>(follower);
    const auto bit = static_cast<std::uint8_t>(1u << n);
    movesFollowed_ |= bit;
    out.clear();
    out.swap(moved_[n]);
    for (auto& r : out)
        if (Transform* t = r.get()) t->poseLogged_ &= static_cast<std::uint8_t>(~bit);
    // The list the follower gave back keeps room for about what moves in a
    // frame: the room a level's load took (every block placed) goes.
    auto& next = moved_[n];
    if (next.capacity() > 2 * out.size() + 256) std::vector<Ref<Transform>>().swap(next);
}

void Engine::LogMove(Transform& t, std::uint8_t followers) {
    t.poseLogged_ |= followers;
    for (int n = 0; n < kMoveFollowers; ++n)
        if (followers & (1u << n)) moved_[static_cast<std::size_t>(n)].emplace_back(&t);
}

// ---- templates -------------------------------------------------------------------

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    ++templateChanges_;
    templates_.erase(name);
    templateBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const {
    return templateBuilders_.find(name) != templateBuilders_.end();
}

GameObject* Engine::FindTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    auto b = templateBuilders_.find(name);
    if (b == templateBuilders_.end()) return nullptr;
    Scope scope(*this);
    GameObject& root = MakeObject(detail::ObjectName(std::string(name)), kTemplateScene, true);
    struct Building {
        Building() { ++g_templateBuilds; }
        ~Building() { --g_templateBuilds; }
    } building;
    b->second(root);
    templates_.emplace(std::string(name), &root);
    return &root;
}

GameObject& Engine::Template(std::string_view name) {
    if (GameObject* t = FindTemplate(name)) return *t;
    throw std::out_of_range("No template named \"" + std::string(name) + "\".");
}

}  // namespace engine

/*
 * Runs the boot: copies the main template, creates its prefabs, then waits for the components that
 * are not ready yet. Each of those gets a completion handler, and the last completion, or the
 * absence of any to wait for, leads to FinishBoot. That tells the post-initialization workers and
 * only then marks the boot as finished. The list of created objects is shared by all factories and
 * is what the worker walks go through.
 */
#include "core/boot/initializer.hpp"

#include <memory>

#include "engine/resources/asset_system.hpp"

namespace Corvane {

namespace {

engine::EngineLocal<PrefabFactory::CreatedObjects> g_createdObjects;
engine::EngineLocal<bool> g_initialized;

template <class I, class F>
void ForEachWorker(F&& f) {
    // A copy: a worker's handler may create objects while we walk.
    auto created = PrefabFactory::createdObjects();
    for (auto& [name, object] : created) {
        engine::GameObject* go = object.get();
        if (go == nullptr) continue;
        for (engine::Behaviour* b : go->GetComponentsInChildren<engine::Behaviour>(true))
            if (auto* worker = dynamic_cast<I*>(b)) f(*worker);
    }
}

void FinishBoot() {
    ForEachWorker<IPostInitializationWorker>(
        [](IPostInitializationWorker& w) { w.PostInitialize(); });
    g_initialized.get() = true;
}

// Handlers are keyed by their counters, so a handler removes itself.
constexpr std::uintptr_t kCompletionKey = 1;

// With three deferred workers, the first two calls only raise the count; the third makes it 3 of 3
// and finishes the boot. Removing the handler first keeps a worker that reports twice from being
// counted twice.
void CountCompletion(const std::shared_ptr<Initializer::Progress>& progress,
                     IPreInitializationWorker& completedWorker) {
    completedWorker.InitializationComplete().Remove(progress.get(), kCompletionKey);
    ++progress->initializations;
    if (progress->initializations == progress->deferredInitializers) FinishBoot();
}

}  // namespace

PrefabFactory::CreatedObjects& PrefabFactory::createdObjects() {
    return g_createdObjects.get();
}

void PrefabFactory::Awake() {
    CreatePrefabs();
}

void PrefabFactory::CreatePrefabs() {
    auto list = prefabs;  // the factory's own list may not change under us
    for (auto& prefab : list)
        if (prefab) TryCreatePrefab(*prefab);
    gameObject().engine().Destroy(gameObject());
}

void PrefabFactory::TryCreatePrefab(const engine::GameObject& prefab) {
    auto& created = createdObjects();
    const std::string& name = prefab.name();
    for (auto it = created.begin(); it != created.end(); ++it) {
        if (it->first != name) continue;
        if (it->second) return;  // alive: nothing to make
        // The object made earlier under this name is gone, so its entry gives way to a new one at
        // the end of the list. The loop must stop here because the erase invalidates the iterator.
        created.erase(it);
        break;
    }
    engine::GameObject& copy = gameObject().engine().Instantiate(prefab);
    // Stored after the copy woke: a factory inside the copy sees the list as it was.
    createdObjects().emplace_back(name, engine::Ref<engine::GameObject>(copy));
}

void Initializer::Main() {
    PerformInitialization();
}

// A missing resource, an unregistered template or a prefab without an Initializer ends the boot
// quietly, and Initialized stays false.
void Initializer::PerformInitialization() {
    auto asset = engine::Resources::Load<engine::TemplateAsset>(MainPrefabPath);
    if (!asset) return;
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.HasTemplate(asset->templateName())) return;
    engine::GameObject& prefab = asset->Resolve(engine);
    if (prefab.GetComponent<Initializer>() == nullptr) return;
    engine::GameObject& copy = engine.Instantiate(prefab);
    // Initializer's Awake is empty, so instantiating the copy creates no prefabs; this call does.
    copy.GetComponent<Initializer>()->Init();
}

bool Initializer::Initialized() {
    return g_initialized.get();
}

void Initializer::Init() {
    // The workers are looked for among the created objects, so these must exist first.
    CreatePrefabs();
    auto progress = progress_;
    ForEachWorker<IPreInitializationWorker>([&](IPreInitializationWorker& worker) {
        if (worker.Initialized()) return;
        ++progress->deferredInitializers;
        worker.InitializationComplete().Add(
            progress.get(), kCompletionKey,
            [progress](IPreInitializationWorker& done) { CountCompletion(progress, done); });
    });
    if (progress->deferredInitializers == 0) DeferredInit();
}

void Initializer::OnInitializationComplete(IPreInitializationWorker& completedWorker) {
    CountCompletion(progress_, completedWorker);
}

void Initializer::DeferredInit() {
    FinishBoot();
}

int Initializer::deferredInitializers() const {
    return progress_->deferredInitializers;
}

int Initializer::initializations() const {
    return progress_->initializations;
}

}  // namespace Corvane

KAVOX_REGISTER(Corvane::PrefabFactory) {}
KAVOX_REGISTER(Corvane::Initializer) {}

/*
 * Runs single requests for assets, bundles and scenes behind one interface: StartLoad begins the
 * work, Tick and IsDone follow it, and CompleteLoad hands the result to the handlers. A
 * synchronous load finishes inside StartLoad and sets isDone_; an asynchronous one usually keeps
 * an engine request in request_, from which IsDone and LoadedAsset then read. Loads of several
 * assets raise LoadCompleted as each asset is collected and AllLoadsCompleted in CompleteLoad.
 */
#include "core/assets/load_operations.hpp"

#include "engine/resources/asset_system.hpp"

namespace Corvane::AssetManagement::Loaders {

// ---- base ----

ContentLoadOperation::ContentLoadOperation(std::string resourceName, bool async,
                                           LoadStartHandler onLoadStart,
                                           LoadCompleteHandler onLoadComplete)
    : Async(async), ResourceName(std::move(resourceName)) {
    if (onLoadStart) LoadStarted.push_back(std::move(onLoadStart));
    if (onLoadComplete) LoadCompleted.push_back(std::move(onLoadComplete));
}

// The overrides call this first, so LoadStarted is raised before the loading begins.
void ContentLoadOperation::StartLoad() {
    OnLoadStarted(ResourceName);
}

void ContentLoadOperation::CompleteLoad() {
    OnLoadCompleted(ResourceName, LoadedAsset());
}

void ContentLoadOperation::OnLoadStarted(const std::string& resourceName) {
    // Handlers run from a copy, so one that adds to or clears LoadStarted cannot upset the loop;
    // the change counts from the next raise.
    auto handlers = LoadStarted;
    for (auto& h : handlers) h(resourceName);
}

void ContentLoadOperation::OnLoadCompleted(const std::string& resourceName,
                                           const ContentObject& loadedAsset) {
    auto handlers = LoadCompleted;
    for (auto& h : handlers) h(resourceName, loadedAsset);
}

ContentMultiLoadOperation::ContentMultiLoadOperation(std::string resourceName, bool async,
                                                     LoadStartHandler onLoadStart,
                                                     LoadCompleteHandler onLoadComplete)
    : ContentLoadOperation(std::move(resourceName), async, std::move(onLoadStart),
                           std::move(onLoadComplete)),
      DoingMultiLoad(false) {}

// Told apart from the single-load constructor by the type of the last handler. LoadCompleted
// starts empty here; a caller who wants each asset as well adds a handler to that public list
// before StartLoad.
ContentMultiLoadOperation::ContentMultiLoadOperation(std::string resourceLocation, bool async,
                                                     LoadStartHandler onLoadStart,
                                                     AllLoadsCompleteHandler onAllLoadsComplete)
    : ContentLoadOperation(std::move(resourceLocation), async, std::move(onLoadStart), nullptr),
      DoingMultiLoad(true) {
    if (onAllLoadsComplete) AllLoadsCompleted.push_back(std::move(onAllLoadsComplete));
}

void ContentMultiLoadOperation::OnAllLoadsCompleted(
    const std::string& resourceName, const std::vector<ContentObject>& loadedAssets) {
    auto handlers = AllLoadsCompleted;
    for (auto& h : handlers) h(resourceName, loadedAssets);
}

// A load of several assets raises only AllLoadsCompleted here, since its LoadCompleted calls were
// made during collection. Three assets give three LoadCompleted calls, then one AllLoadsCompleted
// with a list of three.
void ContentMultiLoadOperation::CompleteLoad() {
    if (DoingMultiLoad)
        OnAllLoadsCompleted(ResourceName, LoadedAssets());
    else
        OnLoadCompleted(ResourceName, LoadedAsset());
}

// ---- bundle assets ----

BundleContentLoadOperation::BundleContentLoadOperation(std::shared_ptr<engine::AssetBundle> bundle,
                                                       std::string resourceName,
                                                       std::string assetName, bool async,
                                                       LoadStartHandler onLoadStart,
                                                       LoadCompleteHandler onLoadComplete)
    : ContentMultiLoadOperation(std::move(resourceName), async, std::move(onLoadStart),
                                std::move(onLoadComplete)),
      bundle_(std::move(bundle)),
      assetName_(std::move(assetName)) {}

BundleContentLoadOperation::BundleContentLoadOperation(std::shared_ptr<engine::AssetBundle> bundle,
                                                       std::string bundleName, bool async,
                                                       LoadStartHandler onLoadStart,
                                                       AllLoadsCompleteHandler onAllLoadsComplete)
    : ContentMultiLoadOperation(std::move(bundleName), async, std::move(onLoadStart),
                                std::move(onAllLoadsComplete)),
      bundle_(std::move(bundle)) {}

ContentObject BundleContentLoadOperation::LoadedAsset() const {
    if (Async && request_) return request_->asset();
    return loadedAsset_;
}

bool BundleContentLoadOperation::IsDone() const {
    return (Async && request_ && request_->isDone()) || isDone_;
}

// Synchronous and asynchronous loads of several assets both end here. Each asset is stored before
// its handlers run, so LoadedAssets already includes it when they look.
void BundleContentLoadOperation::FillFrom(
    const std::vector<std::shared_ptr<engine::Asset>>& assets) {
    for (auto& a : assets) {
        loadedAssets_.emplace_back(a);
        OnLoadCompleted(ResourceName, loadedAssets_.back());
    }
}

void BundleContentLoadOperation::Tick() {
    // The request turns IsDone true without filling loadedAssets_, so a Tick has to fall between
    // the request's end and CompleteLoad, or the set is handed over empty. The emptiness test
    // keeps later ticks from raising LoadCompleted again for the same assets.
    if (DoingMultiLoad && Async && request_ && request_->isDone() && loadedAssets_.empty())
        FillFrom(request_->allAssets());
}

void BundleContentLoadOperation::StartLoad() {
    ContentLoadOperation::StartLoad();
    if (Async) {
        request_ =
            DoingMultiLoad ? bundle_->LoadAllAssetsAsync() : bundle_->LoadAssetAsync(assetName_);
        return;
    }
    // A name the bundle does not contain skips LoadAsset; the load still ends as done, with no
    // asset.
    if (DoingMultiLoad)
        FillFrom(bundle_->LoadAllAssets());
    else if (bundle_->Contains(assetName_))
        loadedAsset_ = bundle_->LoadAsset(assetName_);
    isDone_ = true;
}

// ---- built-in resources ----

ContentObject ResourceContentLoadOperation::LoadedAsset() const {
    if (Async && request_) return request_->asset();
    return loadedAsset_;
}

// With several assets request_ is never set, even when Async is true, so isDone_ alone decides.
bool ResourceContentLoadOperation::IsDone() const {
    return (Async && request_ && request_->isDone()) || isDone_;
}

void ResourceContentLoadOperation::StartLoad() {
    ContentLoadOperation::StartLoad();
    if (DoingMultiLoad) {
        // Always at once, asked for asynchronously or not.
        for (auto& a : engine::Resources::LoadAll(ResourceName)) {
            loadedAssets_.emplace_back(a);
            OnLoadCompleted(ResourceName, loadedAssets_.back());
        }
        isDone_ = true;
    } else if (Async) {
        request_ = engine::Resources::LoadAsync(ResourceName);
    } else {
        loadedAsset_ = engine::Resources::Load(ResourceName);
        isDone_ = true;
    }
}

// ---- bundle files ----

BundleFileLoadOperation::BundleFileLoadOperation(std::string bundlePath, std::string bundleName,
                                                 bool async, LoadStartHandler onLoadStart,
                                                 LoadCompleteHandler onLoadComplete)
    : ContentLoadOperation(std::move(bundleName), async, std::move(onLoadStart),
                           std::move(onLoadComplete)),
      bundlePath_(std::move(bundlePath)) {}

ContentObject BundleFileLoadOperation::LoadedAsset() const {
    if (Async && request_) return request_->assetBundle();
    return loadedBundle_;
}

bool BundleFileLoadOperation::IsDone() const {
    return (Async && request_ && request_->isDone()) || isDone_;
}

void BundleFileLoadOperation::StartLoad() {
    ContentLoadOperation::StartLoad();
    if (Async) {
        request_ = engine::AssetBundle::LoadFromFileAsync(bundlePath_);
        return;
    }
    // An AssetError leaves loadedBundle_ null, and isDone_ is still set below, so an unusable file
    // ends the load instead of holding it open.
    try {
        loadedBundle_ = engine::AssetBundle::LoadFromFile(bundlePath_);
    } catch (const engine::AssetError& e) {
        engine::Console::LogError(e.what());
    }
    isDone_ = true;
}

// ---- bundle files through memory ----

BundleMemoryLoadOperation::BundleMemoryLoadOperation(IO::IIoWrapper& ioWrapper,
                                                     std::string bundlePath, std::string bundleName,
                                                     bool async, LoadStartHandler onLoadStart,
                                                     LoadCompleteHandler onLoadComplete)
    : ContentLoadOperation(std::move(bundleName), async, std::move(onLoadStart),
                           std::move(onLoadComplete)),
      ioWrapper_(ioWrapper),
      bundlePath_(std::move(bundlePath)) {}

ContentObject BundleMemoryLoadOperation::LoadedAsset() const {
    if (Async && request_) return request_->assetBundle();
    return loadedBundle_;
}

bool BundleMemoryLoadOperation::IsDone() const {
    return (Async && request_ && request_->isDone()) || isDone_;
}

void BundleMemoryLoadOperation::StartLoad() {
    ContentLoadOperation::StartLoad();
    if (Async) {
        // The callback keeps a bare this, so the operation has to outlive the read; until it runs,
        // request_ is null and IsDone stays false. TamsorIO calls back before ReadFromFileAsync
        // returns, so with it the file read blocks and just the creation of the bundle is left to
        // the request.
        ioWrapper_.ReadFromFileAsync(bundlePath_, {}, [this](IO::Bytes& bytes, std::int64_t) {
            request_ = engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes));
        });
        return;
    }
    IO::Bytes bytes;
    std::int64_t read = 0;
    // A wrapper may report failure by returning false, where TamsorIO throws; either way the
    // caller gets an exception. An AssetError raised from the bytes is instead logged below and
    // ends the load with a null bundle.
    if (!ioWrapper_.ReadFromFile(bundlePath_, bytes, read))
        throw std::ios_base::failure("Couldn't read bundle at path " + bundlePath_);
    try {
        loadedBundle_ = engine::AssetBundle::LoadFromMemory(std::move(bytes));
    } catch (const engine::AssetError& e) {
        engine::Console::LogError(e.what());
    }
    isDone_ = true;
}

// ---- scenes ----

bool SceneManagerSceneLoadOperation::IsDone() const {
    return (Async && request_ && request_->isDone()) || isDone_;
}

// ResourceName doubles as the scene name. Completion handlers get that name with an empty asset,
// which for a scene does not mean that the load failed.
void SceneManagerSceneLoadOperation::StartLoad() {
    ContentLoadOperation::StartLoad();
    engine::Engine& engine = engine::Engine::Current();
    if (Async) {
        request_ = engine.LoadSceneAsync(ResourceName, engine::LoadSceneMode::Single);
        return;
    }
    engine.LoadScene(ResourceName, engine::LoadSceneMode::Single);
    isDone_ = true;
}

}  // namespace Corvane::AssetManagement::Loaders

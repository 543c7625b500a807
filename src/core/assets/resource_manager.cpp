/*
 * Keeps loaded assets in two mirrored maps, key to asset and asset identity to key, so an unload
 * can start from either side. Load queues its callers per key and asks the content loader once;
 * the completion records the asset, removes the queue and then calls them. LoadAll and LoadScene
 * pass results on without recording them. The loader callbacks hold this object's address, so it
 * has to outlive the loads it started.
 */
#include "core/assets/resource_manager.hpp"

#include "engine/resources/asset_system.hpp"

namespace Corvane::AssetManagement {

namespace {
void UnloadUnused() {
    engine::Resources::UnloadUnusedAssets();
}
}  // namespace

ResourceManager::ResourceManager(IResourceLoader& contentLoader, IAssetBundleManager* bundleManager)
    : contentLoader_(contentLoader), bundleManager_(bundleManager) {
    if (bundleManager_ != nullptr) {
        bundleManager_->Unloaded().Add(this, &ResourceManager::OnBundleUnloaded);
        attached_ = true;
    }
}

ResourceManager::~ResourceManager() {
    Detach();
}

// The flag is set only for a non-null bundle manager and cleared here, so Dispose followed by the
// destructor removes the handler once. The bundle manager must still exist at that first call.
void ResourceManager::Detach() {
    if (attached_) bundleManager_->Unloaded().Remove(this, &ResourceManager::OnBundleUnloaded);
    attached_ = false;
}

ContentObject ResourceManager::operator[](const std::string& resourceName) const {
    auto it = loadedAssets_.find(resourceName);
    if (it == loadedAssets_.end())
        throw NotLoadedException("Asset with name " + resourceName + " has not been loaded.");
    return it->second;
}

bool ResourceManager::IsLoaded(const std::string& resourceName) const {
    return loadedAssets_.count(resourceName) != 0;
}

void ResourceManager::Load(const std::string& resourceName, bool async,
                           AssetLoadedHandler onLoadComplete) {
    if (auto it = loadedAssets_.find(resourceName); it != loadedAssets_.end()) {
        if (onLoadComplete) onLoadComplete(resourceName, it->second);
        return;
    }
    // The queue exists before the loader is called, so a loader that answers inside LoadItem finds
    // it. A null handler still leaves an entry, which marks the key as requested.
    auto [entry, fresh] = events_.try_emplace(resourceName);
    if (onLoadComplete) entry->second.push_back(std::move(onLoadComplete));
    if (!fresh) return;  // already asked for: this caller waits with the others
    try {
        contentLoader_.LoadItem(
            resourceName, async, [](const std::string&) {},
            [this](const std::string& key, const ContentObject& asset) {
                OnAssetLoadComplete(key, asset);
            },
            false);
    } catch (...) {
        // The caller hears of it now; nobody is left waiting for a load never made.
        events_.erase(resourceName);
        throw;
    }
}

void ResourceManager::OnAssetLoadComplete(const std::string& resourceName,
                                          const ContentObject& asset) {
    if (asset) {
        // A repeated load may bring a different object under the same key; without this the old
        // identity would still lead to the key.
        if (auto old = loadedAssets_.find(resourceName); old != loadedAssets_.end())
            loadedKeys_.erase(old->second.identity());
        loadedAssets_[resourceName] = asset;
        loadedKeys_[asset.identity()] = resourceName;
    } else {
        // Nothing found: not recorded, so IsLoaded stays false and a later Load
        // asks again.
        engine::Console::LogWarning("Asset " + resourceName + " could not be loaded.");
    }
    // The queue is moved out and erased before the handlers run, so a handler may call Load for
    // the same key without changing the vector being walked. After a failed load that makes a new
    // request.
    std::vector<AssetLoadedHandler> waiting;
    if (auto it = events_.find(resourceName); it != events_.end()) {
        waiting = std::move(it->second);
        events_.erase(it);
    }
    for (auto& callback : waiting) callback(resourceName, asset);
}

void ResourceManager::LoadAll(const std::string& resourceLocation, bool async,
                              AllAssetsLoadedHandler onLoadComplete) {
    // Callers for one location share a request as in Load, but IsLoaded does not change for the
    // assets, and a LoadAll after completion asks the loader again.
    auto [entry, fresh] = loadAllEvents_.try_emplace(resourceLocation);
    if (onLoadComplete) entry->second.push_back(std::move(onLoadComplete));
    if (!fresh) return;
    try {
        contentLoader_.LoadAllItems(
            resourceLocation, async, [](const std::string&) {},
            [this](const std::string& location, const std::vector<ContentObject>& assets) {
                std::vector<AllAssetsLoadedHandler> waiting;
                if (auto it = loadAllEvents_.find(location); it != loadAllEvents_.end()) {
                    waiting = std::move(it->second);
                    loadAllEvents_.erase(it);
                }
                for (auto& callback : waiting) callback(location, assets);
            },
            false);
    } catch (...) {
        loadAllEvents_.erase(resourceLocation);
        throw;
    }
}

void ResourceManager::LoadScene(const std::string& sceneName, bool async,
                                AssetLoadedHandler onLoadComplete) {
    if (onLoadComplete) loadSceneEvents_[sceneName] = onLoadComplete;
    contentLoader_.LoadScene(
        sceneName, async, [](const std::string&) {},
        [this, onLoadComplete](const std::string& name, const ContentObject& none) {
            loadSceneEvents_.erase(name);
            if (onLoadComplete) onLoadComplete(name, none);
        },
        true);
}

void ResourceManager::CancelLoad(const std::string& resourceName) {
    // Waiting handlers are dropped uncalled, and only once the loader confirms the cancel;
    // otherwise the load may still arrive and need them.
    if (!contentLoader_.CancelLoadItem(resourceName)) return;
    events_.erase(resourceName);
    loadAllEvents_.erase(resourceName);
    loadSceneEvents_.erase(resourceName);
}

// The key must be present: callers check it or take it from the maps. The identity is read from
// the stored asset, so loadedKeys_ is cleaned before that asset is erased.
void ResourceManager::Forget(const std::string& resourceName) {
    auto it = loadedAssets_.find(resourceName);
    loadedKeys_.erase(it->second.identity());
    loadedAssets_.erase(it);
}

void ResourceManager::Unload(const std::string& resourceName, bool suppressUnloadUnused) {
    if (!IsLoaded(resourceName))
        throw NotLoadedException("Asset with name " + resourceName + " has not been loaded.");
    Forget(resourceName);
    if (!suppressUnloadUnused) UnloadUnused();
}

void ResourceManager::Unload(const ContentObject& asset, bool suppressUnloadUnused) {
    auto it = loadedKeys_.find(asset.identity());
    if (asset.empty() || it == loadedKeys_.end())
        throw NotLoadedException("Asset " + asset.ToString() + " has not been loaded.");
    // Forget erases the loadedKeys_ entry that owns this string, so it is given a copy.
    Forget(std::string(it->second));
    if (!suppressUnloadUnused) UnloadUnused();
}

void ResourceManager::UnloadAllAssets() {
    loadedAssets_.clear();
    loadedKeys_.clear();
    UnloadUnused();
}

void ResourceManager::OnBundleUnloaded(const std::string& bundleName, bool unloadedAssets) {
    if (!unloadedAssets) return;
    // The colon ends the bundle name: unloading "ui" forgets "ui:button" but leaves "ui2:button"
    // alone.
    const std::string prefix = bundleName + ":";
    // Keys are gathered first because Forget erases from the map this loop walks.
    std::vector<std::string> keys;
    for (auto& [key, asset] : loadedAssets_)
        if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(key);
    for (auto& key : keys) Forget(key);
}

void ResourceManager::Dispose() {
    UnloadUnused();
    Detach();
}

}  // namespace Corvane::AssetManagement

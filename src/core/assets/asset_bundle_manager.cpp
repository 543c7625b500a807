/*
 * Keeps the table of loaded bundles and merges requests for the same one. LoadBundle answers from
 * the table when it can; otherwise it records the caller under the bundle's name and has the
 * loader open the file, and OnBundleLoadComplete stores the result, calls the waiting callers and
 * raises the loaded event. A bundle must be loaded before operator[] or UnloadBundle is used on
 * it, or they raise NotLoadedException.
 */
#include "core/assets/asset_bundle_manager.hpp"

namespace Corvane::AssetManagement {

std::shared_ptr<engine::AssetBundle> AssetBundleManager::operator[](
    const std::string& bundleName) const {
    auto it = loadedAssetBundles_.find(bundleName);
    if (it == loadedAssetBundles_.end())
        throw NotLoadedException("Bundle with name " + bundleName + " has not been loaded.");
    return it->second;
}

bool AssetBundleManager::IsLoaded(const std::string& bundleName) const {
    return loadedAssetBundles_.count(bundleName) != 0;
}

void AssetBundleManager::LoadBundle(const std::string& bundleName, bool async,
                                    BundleLoadedHandler onLoadComplete) {
    if (auto it = loadedAssetBundles_.find(bundleName); it != loadedAssetBundles_.end()) {
        if (onLoadComplete) onLoadComplete(bundleName, it->second);
        return;
    }
    // A bundle already asked for (waiting or in progress) is not asked for again:
    // the caller joins the ones waiting, and the file is opened once.
    auto [entry, fresh] = bundleLoadEvents_.try_emplace(bundleName);
    if (onLoadComplete) entry->second.push_back(std::move(onLoadComplete));
    if (!fresh) return;
    // The entry is made before this call because a synchronous load on an idle queue completes
    // inside it, and OnBundleLoadComplete must find the callers there. `entry` may therefore be
    // gone once LoadItem returns.
    try {
        bundleLoader_.LoadItem(
            bundleName, async, nullptr,
            [this](const std::string& name, const ContentObject& bundle) {
                OnBundleLoadComplete(name, bundle);
            },
            false);
    } catch (...) {
        // Without this the name would stay marked as asked for, and later requests would join a
        // load that never comes.
        bundleLoadEvents_.erase(bundleName);
        throw;
    }
}

void AssetBundleManager::OnBundleLoadComplete(const std::string& bundleName,
                                              const ContentObject& bundleObject) {
    std::shared_ptr<engine::AssetBundle> bundle = bundleObject.bundle();
    std::vector<BundleLoadedHandler> waiting;
    // The callers are taken out first, so a callback that asks for this bundle again finds the
    // stored bundle or, after a failure, no entry, and starts afresh.
    if (auto it = bundleLoadEvents_.find(bundleName); it != bundleLoadEvents_.end()) {
        waiting = std::move(it->second);
        bundleLoadEvents_.erase(it);
    }
    if (bundle) {
        loadedAssetBundles_[bundleName] = bundle;
    } else {
        // Not recorded: a later request tries the file again.
        engine::Console::LogError("Bundle " + bundleName + " could not be opened.");
    }
    for (auto& callback : waiting) callback(bundleName, bundle);
    // Raised after a failure too, with a null bundle.
    loaded_(bundleName, bundle);
}

void AssetBundleManager::UnloadBundle(const std::string& bundleName, bool unloadAssets) {
    auto it = loadedAssetBundles_.find(bundleName);
    if (it == loadedAssetBundles_.end())
        throw NotLoadedException("Bundle with ID " + bundleName + " is not loaded.");
    auto bundle = it->second;
    loadedAssetBundles_.erase(it);
    bundle->Unload(unloadAssets);
    unloaded_(bundleName, unloadAssets);
}

void AssetBundleManager::UnloadAllBundles() {
    // The loop runs over a copy, as a handler of the unloaded event may change the table.
    auto bundles = loadedAssetBundles_;
    for (auto& [key, bundle] : bundles) {
        bundle->Unload(true);
        unloaded_(bundle->name(), true);
    }
    loadedAssetBundles_.clear();
}

}  // namespace Corvane::AssetManagement

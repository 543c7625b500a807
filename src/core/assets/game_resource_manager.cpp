/*
 * Loads the game's persistent bundles and, once the last of them is in, the persistent resources,
 * then raises a flag that opens the scenes not tied to a single bundle. Control passes from the
 * bundle loop to OnPreloadBundleComplete and on to CheckForCompletion through load callbacks. A
 * separate synchronous load passes its result through a member that its callbacks fill.
 */
#include "core/assets/game_resource_manager.hpp"

#include <utility>

namespace DovrinGames::Systems {

using Corvane::AssetManagement::ContentObject;

ResourceManager::ResourceManager(Corvane::AssetManagement::IResourceLoader& contentLoader,
                                 Corvane::AssetManagement::IAssetBundleManager& bundleManager)
    : Corvane::AssetManagement::ResourceManager(contentLoader, &bundleManager),
      bundleManager_(bundleManager) {}

void ResourceManager::RegisterPersistentBundle(const std::string& newBundle) {
    persistentBundles_.push_back(newBundle);
}

void ResourceManager::RegisterPersistentAsset(const std::string& newAsset) {
    persistentResources_.push_back(newAsset);
}

void ResourceManager::LoadPersistentAssetsAsync() {
    LoadPersistentBundles(true);
}

void ResourceManager::LoadPersistentAssets() {
    LoadPersistentBundles(false);
}

void ResourceManager::LoadPersistentBundles(bool async) {
    // A copy keeps the loop valid if a load callback registers another bundle. Such a bundle is
    // not requested by this run, yet OnPreloadBundleComplete does wait for it.
    auto names = persistentBundles_;
    for (const auto& name : names) {
        if (bundleManager_.IsLoaded(name)) continue;
        bundleManager_.LoadBundle(
            name, async,
            [this](const std::string& bundleName, const std::shared_ptr<engine::AssetBundle>&) {
                OnPreloadBundleComplete(bundleName);
            });
    }
}

// Gets past the loop only once every persistent bundle is loaded: with two bundles, the first
// callback returns at the missing second, and the second callback requests the resources.
void ResourceManager::OnPreloadBundleComplete(const std::string& /*bundleName*/) {
    for (const auto& name : persistentBundles_) {
        if (!bundleManager_.IsLoaded(name)) return;  // the resources wait for a later bundle
        // The chunk bundle's assets are decoded up front.
        if (name == "chunks") (void)bundleManager_[name]->LoadAllAssets();
    }
    auto keys = persistentResources_;
    for (const auto& key : keys)
        Load(key, true, [this](const std::string&, const ContentObject&) { CheckForCompletion(); });
    // Needed when there are no persistent resources, as no load callback would then run the check.
    CheckForCompletion();
}

void ResourceManager::CheckForCompletion() {
    if (allPersistentAssetsLoaded_) return;
    for (const auto& name : persistentBundles_)
        if (!bundleManager_.IsLoaded(name)) return;
    for (const auto& key : persistentResources_)
        if (!IsLoaded(key)) return;
    allPersistentAssetsLoaded_ = true;
}

bool ResourceManager::HasAssetsToEnterScene(const std::string& sceneName) const {
    if (sceneName == "Startup" || sceneName == "LoadingScreen") return true;
    if (sceneName == "Intro" || sceneName == "24BitIntro")
        return bundleManager_.IsLoaded("scenesintro");
    if (sceneName == "MainMenu" || sceneName == "newJoin")
        return bundleManager_.IsLoaded("scenesmenus");
    return allPersistentAssetsLoaded_;
}

std::shared_ptr<engine::Asset> ResourceManager::LoadAssetSyncUntyped(
    const std::string& resourceName) {
    // A callback that ran late for an earlier call may have left its asset here.
    syncLoadedObject_ = nullptr;
    // Shared, because a queued load can run onLoaded after this method has returned and its locals
    // are gone.
    auto delivered = std::make_shared<bool>(false);
    auto onLoaded = [this, delivered](const std::string&, const ContentObject& asset) {
        *delivered = true;
        syncLoadedObject_ = asset.asset();
    };
    Load(resourceName, false, onLoaded);
    if (!*delivered) {
        // The queue is busy, so the load above waits its turn; this caller cannot.
        // Load the asset now, outside the queue. The waiting load still completes
        // later and finds the same asset.
        contentLoader().LoadItemNow(resourceName,
                                    [this](const std::string& key, const ContentObject& asset) {
                                        OnAssetLoadComplete(key, asset);
                                    });
        if (IsLoaded(resourceName)) syncLoadedObject_ = (*this)[resourceName].asset();
    }
    // Emptying the member keeps the manager from holding the asset beyond this call.
    return std::exchange(syncLoadedObject_, nullptr);
}

}  // namespace DovrinGames::Systems

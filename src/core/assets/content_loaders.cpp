/*
 * Makes the load operations behind the loaders' requests. The built-in resource loader passes each
 * key on as it is; the bundle loader looks for a colon and either takes a loaded bundle from the
 * manager or hands the key to its inner resource loader; the streaming-assets loader turns a
 * bundle name into a file path. The Create methods only build operations: the base classes in the
 * header run or queue them. A bundle has to be in the manager before an asset is requested from
 * it, since that is checked when the operation is created.
 */
#include "core/assets/content_loaders.hpp"

#include "core/assets/asset_bundle_manager.hpp"
#include "engine/resources/asset_system.hpp"

namespace Corvane::AssetManagement::Loaders {

// ---- built-in resources ----

std::shared_ptr<ResourceContentLoadOperation> ResourcesContentLoader::CreateLoadOperation(
    const std::string& resourceName, bool async, LoadStartHandler onLoadStart,
    LoadCompleteHandler onLoadComplete) {
    return std::make_shared<ResourceContentLoadOperation>(
        resourceName, async, std::move(onLoadStart), std::move(onLoadComplete));
}

std::shared_ptr<ResourceContentLoadOperation> ResourcesContentLoader::CreateMultiLoadOperation(
    const std::string& resourceLocation, bool async, LoadStartHandler onLoadStart,
    AllLoadsCompleteHandler onAllLoadsComplete) {
    // The same operation class as for a single asset; the type of the last handler is what tells
    // the two apart.
    return std::make_shared<ResourceContentLoadOperation>(
        resourceLocation, async, std::move(onLoadStart), std::move(onAllLoadsComplete));
}

std::shared_ptr<SceneManagerSceneLoadOperation> ResourcesContentLoader::CreateSceneLoadOperation(
    const std::string& sceneName, bool async, LoadStartHandler onLoadStart,
    LoadCompleteHandler onLoadComplete) {
    return std::make_shared<SceneManagerSceneLoadOperation>(
        sceneName, async, std::move(onLoadStart), std::move(onLoadComplete));
}

// ---- bundle assets ----

BundlesContentLoader::BundlesContentLoader(IAssetBundleManager& bundleManager, LoadQueue& loadQueue)
    : ResourceLoaderBase(loadQueue), resourceLoader_(loadQueue), bundleManager_(bundleManager) {}

void BundlesContentLoader::CreateAndQueueLoadOperation(const std::string& resourceName, bool async,
                                                       LoadStartHandler onLoadStart,
                                                       LoadCompleteHandler onLoadComplete,
                                                       bool addToFront) {
    // A key without a colon goes through the inner loader's own LoadItem, not straight to its
    // queueing step, so that it can join a built-in resource load of the same key that already
    // waits.
    if (resourceName.find(':') != std::string::npos) {
        ResourceLoaderBase::CreateAndQueueLoadOperation(resourceName, async, std::move(onLoadStart),
                                                        std::move(onLoadComplete), addToFront);
        return;
    }
    resourceLoader_.LoadItem(resourceName, async, std::move(onLoadStart), std::move(onLoadComplete),
                             addToFront);
}

void BundlesContentLoader::LoadItemNow(const std::string& resourceName,
                                       LoadCompleteHandler onLoadComplete) {
    // Either way the load starts and completes within this call. With a colon, the base class
    // comes back to CreateLoadOperation below, so a bundle that is not loaded raises to the
    // caller.
    if (resourceName.find(':') == std::string::npos) {
        resourceLoader_.LoadItemNow(resourceName, std::move(onLoadComplete));
        return;
    }
    ResourceLoaderBase::LoadItemNow(resourceName, std::move(onLoadComplete));
}

std::shared_ptr<BundleContentLoadOperation> BundlesContentLoader::CreateLoadOperation(
    const std::string& resourceName, bool async, LoadStartHandler onLoadStart,
    LoadCompleteHandler onLoadComplete) {
    const auto colon = resourceName.find(':');
    if (colon == std::string::npos)
        throw InvalidOperationError("Trying to create a bundle load operation for a resource " +
                                    resourceName + " which isn't in a bundle.");
    // Only the first colon splits: "ui:icons:gold" gives the bundle "ui" and the asset
    // "icons:gold".
    std::string bundleName = resourceName.substr(0, colon);
    std::string assetName = resourceName.substr(colon + 1);
    if (!bundleManager_.IsLoaded(bundleName))
        throw NotLoadedException("Trying to load an asset from bundle " + bundleName +
                                 " which hasn't been loaded.");
    // The whole key goes in beside the asset's name, because queue look-ups compare the key as the
    // caller wrote it.
    return std::make_shared<BundleContentLoadOperation>(
        bundleManager_[bundleName], resourceName, std::move(assetName), async,
        std::move(onLoadStart), std::move(onLoadComplete));
}

std::shared_ptr<BundleContentLoadOperation> BundlesContentLoader::CreateMultiLoadOperation(
    const std::string& resourceLocation, bool async, LoadStartHandler onLoadStart,
    AllLoadsCompleteHandler onAllLoadsComplete) {
    // The location is a bare bundle name here, so there is no colon to split at.
    if (!bundleManager_.IsLoaded(resourceLocation))
        throw NotLoadedException("Trying to load all assets from bundle " + resourceLocation +
                                 " which hasn't been loaded.");
    return std::make_shared<BundleContentLoadOperation>(
        bundleManager_[resourceLocation], resourceLocation, async, std::move(onLoadStart),
        std::move(onAllLoadsComplete));
}

std::shared_ptr<SceneManagerSceneLoadOperation> BundlesContentLoader::CreateSceneLoadOperation(
    const std::string& sceneName, bool async, LoadStartHandler onLoadStart,
    LoadCompleteHandler onLoadComplete) {
    // The bundle manager is not asked about a scene, so unlike an asset request this does not
    // raise NotLoadedException here.
    return std::make_shared<SceneManagerSceneLoadOperation>(
        sceneName, async, std::move(onLoadStart), std::move(onLoadComplete));
}

// ---- bundle files ----

std::string StreamingAssetsBundleLoader::BundlePath(const std::string& bundleName) {
    return engine::Engine::Current().Service<engine::AssetSystem>().BundlePath(bundleName).string();
}

std::shared_ptr<ContentLoadOperation> StreamingAssetsBundleLoader::CreateLoadOperation(
    const std::string& bundleName, bool async, LoadStartHandler onLoadStart,
    LoadCompleteHandler onLoadComplete) {
    // Worked out before an operation exists, so a name that BundlePath rejects raises to the
    // caller and nothing is queued.
    std::string path = BundlePath(bundleName);
    // The choice is fixed by how the loader was constructed: with an I/O wrapper each bundle gets
    // a memory operation, without one a file operation.
    if (ioWrapper_ != nullptr)
        return std::make_shared<BundleMemoryLoadOperation>(*ioWrapper_, path, bundleName, async,
                                                           std::move(onLoadStart),
                                                           std::move(onLoadComplete));
    return std::make_shared<BundleFileLoadOperation>(
        path, bundleName, async, std::move(onLoadStart), std::move(onLoadComplete));
}

}  // namespace Corvane::AssetManagement::Loaders

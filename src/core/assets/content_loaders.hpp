/*
 * Finds or creates the operation for a request, in layers over one shared queue. A Load call
 * searches the waiting operations for its key; on a match it adds its handlers to that operation,
 * otherwise a Create method of the concrete loader builds a new one and QueueOrRunOperation runs
 * it at once or queues it. ContentLoaderBase does this for single items, ResourceLoaderBase adds
 * load-all and scene requests and a search that tells the kinds apart, and the final classes
 * supply the operations. Loaders built on the same queue see each other's waiting operations, and
 * the queue has to outlive them.
 */
#pragma once
// Content loaders: turn a request for a named piece of content into a load
// operation and run the operations one at a time through a shared queue.
//
// Keys: "bundle:asset" names an asset in a bundle (the bundle's name ends at the
// first colon; the asset's name keeps the rest); a key without a colon is a path
// in the built-in resources ("DamagePolicy", "XML/Weapons"); a bare bundle name is
// used for bundle files and for loading all of a bundle. Keys compare exactly.
//
// A synchronous request made while the queue is idle runs inside the request.
// Every other request waits in the queue; a request for a key already waiting
// joins the waiting operation (its handlers are added to it).

#include <memory>
#include <optional>
#include <string>

#include "core/assets/load_operations.hpp"
#include "core/assets/queue_processor.hpp"

namespace Corvane::AssetManagement {

// Only declared, because the bundle manager's header includes this one and including it back would
// make a circle.
class IAssetBundleManager;

using Loaders::AllLoadsCompleteHandler;
using Loaders::LoadCompleteHandler;
using Loaders::LoadStartHandler;

// The part of the interface that every loader shares. The interfaces and the base template below
// inherit it virtually, so a loader that reaches it by two paths holds it once, and the base
// template's methods implement it for both.
class IContentLoader {
  public:
    virtual ~IContentLoader() = default;
    virtual int QueueCount() const = 0;
    virtual bool AnyItemQueued() const = 0;
    virtual bool Busy() const = 0;
    // True when a new operation was made, false when the request joined a waiting one.
    virtual bool LoadItem(const std::string& resourceName, bool async, LoadStartHandler onLoadStart,
                          LoadCompleteHandler onLoadComplete, bool addToFront) = 0;
    // Takes a waiting operation out of the queue; false when no waiting operation has this key.
    virtual bool CancelLoadItem(const std::string& resourceName) = 0;
    // True for a waiting operation and also for the one in progress.
    virtual bool IsQueued(const std::string& resourceName) const = 0;
};

// Adds the requests that only make sense for assets: everything at a location, a scene, and an
// immediate load.
class IResourceLoader : public virtual IContentLoader {
  public:
    virtual bool LoadAllItems(const std::string& resourceLocation, bool async,
                              LoadStartHandler onLoadStart,
                              AllLoadsCompleteHandler onAllLoadsComplete, bool addToFront) = 0;
    virtual bool LoadScene(const std::string& sceneName, bool async, LoadStartHandler onLoadStart,
                           LoadCompleteHandler onLoadComplete, bool addToFront) = 0;
    // Loads one asset at once, outside the queue, even while the queue is busy. For
    // callers that cannot go on without the asset.
    virtual void LoadItemNow(const std::string& resourceName,
                             LoadCompleteHandler onLoadComplete) = 0;
};

// Adds no methods. It is a type of its own so that the bundle manager can ask for a loader of
// bundle files and not be handed an asset loader.
class IBundleLoader : public virtual IContentLoader {};

namespace Loaders {

using LoadQueue = ContentLoadQueueProcessor<ContentLoadOperation>;

// The queue handling common to all loaders. TLoadOperation is what the concrete loader creates for
// a single item; the queue itself holds the general ContentLoadOperation, so one queue can serve
// loaders of different types.
template <class TLoadOperation>
class ContentLoaderBase : public virtual IContentLoader {
  public:
    // The kind of operation a search may return, for when one key waits as several kinds. The
    // search in this class ignores it; the one in ResourceLoaderBase obeys it.
    enum class QueueFindMode { Any = 0, SingleLoad = 1, MultiLoad = 2, SceneLoad = 3 };

    explicit ContentLoaderBase(LoadQueue& loadQueue) : LoadQueue_(loadQueue) {}

    // Counts the whole shared queue, including operations that other loaders put there.
    int QueueCount() const override { return static_cast<int>(LoadQueue_.items().size()); }
    bool AnyItemQueued() const override { return QueueCount() > 0; }
    bool Busy() const override { return LoadQueue_.CurrentlyProcessingItem() != nullptr; }

    // Joining keeps the waiting operation's own mode: a synchronous request that joins returns
    // before the load is done, so the caller must rely on its completion handler and not on the
    // return. Joining with addToFront moves the load forward for the earlier callers too.
    bool LoadItem(const std::string& resourceName, bool async, LoadStartHandler onLoadStart,
                  LoadCompleteHandler onLoadComplete, bool addToFront) override {
        auto node = FindInQueueByResourceName(resourceName, QueueFindMode::SingleLoad);
        if (!node) {
            CreateAndQueueLoadOperation(resourceName, async, std::move(onLoadStart),
                                        std::move(onLoadComplete), addToFront);
            return true;
        }
        JoinWaitingLoad(*node, std::move(onLoadStart), std::move(onLoadComplete), addToFront);
        return false;
    }

    bool CancelLoadItem(const std::string& resourceName) override {
        // Any kind matches, so if a key waits both as a single load and as a load-all, one call
        // removes the one nearer the front and leaves the other.
        auto node = FindInQueueByResourceName(resourceName, QueueFindMode::Any);
        if (!node) return false;
        LoadQueue_.items().erase(*node);
        return true;
    }

    bool IsQueued(const std::string& resourceName) const override {
        // The operation in progress is compared separately, as the search looks only through
        // items().
        const auto& current = LoadQueue_.CurrentlyProcessingItem();
        if (current && current->ResourceName == resourceName) return true;
        // The search is not const because it returns an iterator that can change the queue. Here
        // only its presence is used, so casting const away changes nothing.
        return const_cast<ContentLoaderBase*>(this)
            ->FindInQueueByResourceName(resourceName, QueueFindMode::Any)
            .has_value();
    }

    LoadQueue& loadQueue() const { return LoadQueue_; }

  protected:
    using Node = LoadQueue::List::iterator;

    // Virtual so that a loader can send some keys elsewhere before an operation is made, as
    // BundlesContentLoader does for keys without a colon.
    virtual void CreateAndQueueLoadOperation(const std::string& resourceName, bool async,
                                             LoadStartHandler onLoadStart,
                                             LoadCompleteHandler onLoadComplete, bool addToFront) {
        QueueOrRunOperation(CreateLoadOperation(resourceName, async, std::move(onLoadStart),
                                                std::move(onLoadComplete)),
                            addToFront);
    }
    // Builds the operation but must not start or queue it; the callers here do that. It may raise,
    // and then the queue is left as it was.
    virtual std::shared_ptr<TLoadOperation> CreateLoadOperation(
        const std::string& resourceName, bool async, LoadStartHandler onLoadStart,
        LoadCompleteHandler onLoadComplete) = 0;

    // The first waiting operation with exactly this key; here the mode is not looked at.
    virtual std::optional<Node> FindInQueueByResourceName(const std::string& resourceName,
                                                          QueueFindMode /*searchMode*/) {
        auto& items = LoadQueue_.items();
        for (auto it = items.begin(); it != items.end(); ++it)
            if ((*it)->ResourceName == resourceName) return it;
        return std::nullopt;
    }

    void QueueOrRunOperation(std::shared_ptr<ContentLoadOperation> loadOperation,
                             bool addToBeginning) {
        // Read before the operation is added, since the same answer decides both whether to run it
        // now and whether to wake the queue afterwards.
        const bool idle = LoadQueue_.CurrentlyProcessingItem() == nullptr;
        // This path bypasses items(), so a synchronous request on an idle queue is done when the
        // call returns, even ahead of operations that still wait, and addToBeginning has no effect
        // on it.
        if (idle && !loadOperation->Async) {
            loadOperation->StartLoad();
            loadOperation->CompleteLoad();
            return;
        }
        // Later front requests go ahead of earlier ones: with a, b waiting, adding c and then d to
        // the front gives d, c, a, b.
        if (addToBeginning)
            LoadQueue_.items().push_front(std::move(loadOperation));
        else
            LoadQueue_.items().push_back(std::move(loadOperation));
        // An idle queue is updated at once so the new operation need not wait for the next outside
        // update. While another operation is in progress, the new one only waits its turn.
        if (idle) LoadQueue_.Update();
    }

    // Splicing relinks the list node without copying the operation, so iterators to it stay valid.
    // A node that is already first stays where it is.
    void MoveToFront(Node node) {
        auto& items = LoadQueue_.items();
        items.splice(items.begin(), items, node);
    }

    // A caller asking for a load that already waits joins it: every caller that joins
    // gets its own completion, with or without a start handler.
    void JoinWaitingLoad(Node node, LoadStartHandler onLoadStart,
                         LoadCompleteHandler onLoadComplete, bool addToFront) {
        ContentLoadOperation& op = **node;
        // Empty handlers are left out, so the lists gain only handlers that can be called.
        if (onLoadStart) op.LoadStarted.push_back(std::move(onLoadStart));
        if (onLoadComplete) op.LoadCompleted.push_back(std::move(onLoadComplete));
        if (addToFront) MoveToFront(node);
    }

    // Not owned, and shared with the other loaders built on it.
    LoadQueue& LoadQueue_;
};

// Adds load-all and scene requests. One operation class serves single and load-all requests, told
// apart by its DoingMultiLoad flag; scenes have a class of their own. The base depends on the
// template parameters, so its members need `this->` or a using declaration to be found.
template <class TNormalLoadOperation, class TSceneLoadOperation>
class ResourceLoaderBase : public ContentLoaderBase<TNormalLoadOperation>,
                           public virtual IResourceLoader {
    using Base = ContentLoaderBase<TNormalLoadOperation>;

  public:
    using Base::Base;
    using typename Base::QueueFindMode;

    bool LoadAllItems(const std::string& resourceLocation, bool async, LoadStartHandler onLoadStart,
                      AllLoadsCompleteHandler onAllLoadsComplete, bool addToFront) override {
        auto node = this->FindInQueueByResourceName(resourceLocation, QueueFindMode::MultiLoad);
        if (!node) {
            CreateAndQueueMultiLoadOperation(resourceLocation, async, std::move(onLoadStart),
                                             std::move(onAllLoadsComplete), addToFront);
            return true;
        }
        // The MultiLoad search has already checked the flag, and a failed cast would raise
        // std::bad_cast. JoinWaitingLoad does not fit here because these callers wait on
        // AllLoadsCompleted, which takes a different handler type.
        auto& op = dynamic_cast<ContentMultiLoadOperation&>(***node);
        if (onLoadStart) op.LoadStarted.push_back(std::move(onLoadStart));
        if (onAllLoadsComplete) op.AllLoadsCompleted.push_back(std::move(onAllLoadsComplete));
        if (addToFront) this->MoveToFront(*node);
        return false;
    }

    bool LoadScene(const std::string& sceneName, bool async, LoadStartHandler onLoadStart,
                   LoadCompleteHandler onLoadComplete, bool addToFront) override {
        // Only scene operations match, so a scene and an asset with the same key wait as two
        // separate loads.
        auto node = this->FindInQueueByResourceName(sceneName, QueueFindMode::SceneLoad);
        if (!node) {
            CreateAndQueueSceneLoadOperation(sceneName, async, std::move(onLoadStart),
                                             std::move(onLoadComplete), addToFront);
            return true;
        }
        this->JoinWaitingLoad(*node, std::move(onLoadStart), std::move(onLoadComplete), addToFront);
        return false;
    }

    // Builds a synchronous operation and runs it through without touching the queue. If the same
    // key already waits there, that operation stays and still loads in its turn.
    void LoadItemNow(const std::string& resourceName, LoadCompleteHandler onLoadComplete) override {
        auto op =
            this->CreateLoadOperation(resourceName, false, nullptr, std::move(onLoadComplete));
        op->StartLoad();
        op->CompleteLoad();
    }

  protected:
    using typename Base::Node;

    virtual void CreateAndQueueMultiLoadOperation(const std::string& resourceLocation, bool async,
                                                  LoadStartHandler onLoadStart,
                                                  AllLoadsCompleteHandler onAllLoadsComplete,
                                                  bool addToFront) {
        // The same run-or-wait rule as for single items: a synchronous load-all on an idle queue
        // completes within the request.
        this->QueueOrRunOperation(
            CreateMultiLoadOperation(resourceLocation, async, std::move(onLoadStart),
                                     std::move(onAllLoadsComplete)),
            addToFront);
    }
    virtual void CreateAndQueueSceneLoadOperation(const std::string& sceneName, bool async,
                                                  LoadStartHandler onLoadStart,
                                                  LoadCompleteHandler onLoadComplete,
                                                  bool addToFront) {
        this->QueueOrRunOperation(CreateSceneLoadOperation(sceneName, async, std::move(onLoadStart),
                                                           std::move(onLoadComplete)),
                                  addToFront);
    }
    // Returns the single-load class; the operation must report DoingMultiLoad as true, or later
    // load-all requests for this location will not find it to join.
    virtual std::shared_ptr<TNormalLoadOperation> CreateMultiLoadOperation(
        const std::string& resourceLocation, bool async, LoadStartHandler onLoadStart,
        AllLoadsCompleteHandler onAllLoadsComplete) = 0;
    virtual std::shared_ptr<TSceneLoadOperation> CreateSceneLoadOperation(
        const std::string& sceneName, bool async, LoadStartHandler onLoadStart,
        LoadCompleteHandler onLoadComplete) = 0;

    // Replaces the base search, so LoadItem, CancelLoadItem and IsQueued use it too. If
    // "XML/Weapons" waits as a load-all, a LoadItem for "XML/Weapons" passes over it and queues a
    // second operation.
    std::optional<Node> FindInQueueByResourceName(const std::string& resourceName,
                                                  QueueFindMode searchMode) override {
        auto& items = this->LoadQueue_.items();
        for (auto it = items.begin(); it != items.end(); ++it) {
            if ((*it)->ResourceName != resourceName) continue;
            if (Matches(**it, searchMode)) return it;
        }
        return std::nullopt;
    }

  private:
    // Decides by the operation's real type. A failed cast means the operation is of another kind,
    // perhaps from another loader on the same queue, and does not match. Both asset loaders use
    // the same scene class, so on a shared queue a scene request through one can join a scene
    // queued through the other.
    static bool Matches(ContentLoadOperation& op, QueueFindMode mode) {
        switch (mode) {
            case QueueFindMode::Any:
                return true;
            case QueueFindMode::SingleLoad:
                if (auto* n = dynamic_cast<TNormalLoadOperation*>(&op)) return !n->DoingMultiLoad;
                return false;
            case QueueFindMode::MultiLoad:
                if (auto* n = dynamic_cast<TNormalLoadOperation*>(&op)) return n->DoingMultiLoad;
                return false;
            case QueueFindMode::SceneLoad:
                return dynamic_cast<TSceneLoadOperation*>(&op) != nullptr;
        }
        // Reached only by a value outside the enum.
        return false;
    }
};

// Built-in resources.
class ResourcesContentLoader final
    : public ResourceLoaderBase<ResourceContentLoadOperation, SceneManagerSceneLoadOperation> {
  public:
    using ResourceLoaderBase::ResourceLoaderBase;

  protected:
    std::shared_ptr<ResourceContentLoadOperation> CreateLoadOperation(
        const std::string& resourceName, bool async, LoadStartHandler onLoadStart,
        LoadCompleteHandler onLoadComplete) override;
    std::shared_ptr<ResourceContentLoadOperation> CreateMultiLoadOperation(
        const std::string& resourceLocation, bool async, LoadStartHandler onLoadStart,
        AllLoadsCompleteHandler onAllLoadsComplete) override;
    std::shared_ptr<SceneManagerSceneLoadOperation> CreateSceneLoadOperation(
        const std::string& sceneName, bool async, LoadStartHandler onLoadStart,
        LoadCompleteHandler onLoadComplete) override;
};

// Assets of loaded bundles; keys without a colon go to its own resource loader on
// the same queue.
class BundlesContentLoader final
    : public ResourceLoaderBase<BundleContentLoadOperation, SceneManagerSceneLoadOperation> {
  public:
    // The queue goes both to this loader and to its inner resource loader, which keeps bundle
    // assets and built-in resources in a single order.
    BundlesContentLoader(IAssetBundleManager& bundleManager, LoadQueue& loadQueue);

    void LoadItemNow(const std::string& resourceName, LoadCompleteHandler onLoadComplete) override;

  protected:
    // Tells the two kinds of key apart: with a colon the base class queues a bundle operation,
    // without one the request goes to the inner loader.
    void CreateAndQueueLoadOperation(const std::string& resourceName, bool async,
                                     LoadStartHandler onLoadStart,
                                     LoadCompleteHandler onLoadComplete, bool addToFront) override;
    std::shared_ptr<BundleContentLoadOperation> CreateLoadOperation(
        const std::string& resourceName, bool async, LoadStartHandler onLoadStart,
        LoadCompleteHandler onLoadComplete) override;
    std::shared_ptr<BundleContentLoadOperation> CreateMultiLoadOperation(
        const std::string& resourceLocation, bool async, LoadStartHandler onLoadStart,
        AllLoadsCompleteHandler onAllLoadsComplete) override;
    std::shared_ptr<SceneManagerSceneLoadOperation> CreateSceneLoadOperation(
        const std::string& sceneName, bool async, LoadStartHandler onLoadStart,
        LoadCompleteHandler onLoadComplete) override;

  private:
    ResourcesContentLoader resourceLoader_;
    // Not owned; it must outlive this loader, which asks it for the bundle on each bundle request.
    IAssetBundleManager& bundleManager_;
};

// Bundle files from the streaming-assets folder ("<folder>/<name>.assetbundle").
class StreamingAssetsBundleLoader final : public ContentLoaderBase<ContentLoadOperation>,
                                          public IBundleLoader {
  public:
    // Without a wrapper, bundles are opened by file operations; a wrapper switches every bundle to
    // memory operations.
    StreamingAssetsBundleLoader(LoadQueue& loadQueue, IO::IIoWrapper* ioWrapper = nullptr)
        : ContentLoaderBase(loadQueue), ioWrapper_(ioWrapper) {}

    // The file a bundle of this name is read from; raises for a name that is not a
    // plain file name, so outside text cannot reach other folders.
    static std::string BundlePath(const std::string& bundleName);

  protected:
    // Returns the general operation type because the two ways of opening a bundle have different
    // classes.
    std::shared_ptr<ContentLoadOperation> CreateLoadOperation(
        const std::string& bundleName, bool async, LoadStartHandler onLoadStart,
        LoadCompleteHandler onLoadComplete) override;

  private:
    // Not owned; null selects the file operations.
    IO::IIoWrapper* ioWrapper_;
};

}  // namespace Loaders
}  // namespace Corvane::AssetManagement

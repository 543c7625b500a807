#pragma once
// A list of work items that a service updater advances once per frame: the item
// in progress is ticked until it is done, then completed, and the next one taken.

#include <list>
#include <memory>

#include "core/assets/load_operations.hpp"
#include "core/boot/service_updater.hpp"
#include "core/framework_errors.hpp"

namespace Corvane {

template <class T>
class QueueProcessor : public IUpdateableService {
  public:
    using Item = std::shared_ptr<T>;
    using List = std::list<Item>;

    explicit QueueProcessor(bool allowMultipleItemsPerFrame)
        : AllowMultipleItemsPerFrame(allowMultipleItemsPerFrame) {}

    const bool AllowMultipleItemsPerFrame;
    const Item& CurrentlyProcessingItem() const { return current_; }

    // The waiting items; the one in progress is not among them.
    List& items() { return items_; }
    const List& items() const { return items_; }

    void Update() override {
        for (;;) {
            if (current_) {
                if (!Tick(*current_)) return;
                // The item stays in progress while it completes (requests made by
                // its handlers wait), and is cleared even when completing fails, so
                // one failing item does not stall the queue; the error goes on.
                try {
                    CompleteItem(*current_);
                } catch (...) {
                    current_ = nullptr;
                    throw;
                }
                current_ = nullptr;
            }
            if (current_)
                throw InvalidOperationError(
                    "Cannot start processing a new item while another is still in progress");
            if (items_.empty()) return;
            current_ = items_.front();
            items_.pop_front();
            try {
                StartProcessingItem(*current_);
            } catch (...) {
                current_ = nullptr;
                throw;
            }
            if (!AllowMultipleItemsPerFrame || !Tick(*current_)) return;
        }
    }

  protected:
    virtual void CompleteItem(T& item) = 0;
    virtual bool Tick(T& item) = 0;
    virtual void StartProcessingItem(T& item) = 0;

  private:
    List items_;
    Item current_;
};

namespace AssetManagement::Loaders {

// The content-load queue: at most one operation completes per step.
template <class T = ContentLoadOperation>
class ContentLoadQueueProcessor final : public QueueProcessor<T> {
  public:
    ContentLoadQueueProcessor() : QueueProcessor<T>(false) {}

  protected:
    void StartProcessingItem(T& item) override { item.StartLoad(); }
    bool Tick(T& item) override {
        item.Tick();
        return item.IsDone();
    }
    void CompleteItem(T& item) override { item.CompleteLoad(); }
};

}  // namespace AssetManagement::Loaders
}  // namespace Corvane

/*
 * Each pool keeps two lists, the objects it made and those now free; an object in the first but
 * not the second is handed out. Get pops from the free list and Return pushes back, after checking
 * membership. The derived pools hook into this through ReturnToPoolInternal and
 * CreateAndAddNewElement, where they switch objects off, and through Get, where they switch them
 * on. The two prefab pools add a factory that copies a template.
 */
#pragma once
// Last-in-first-out pools of objects that are expensive to make. A pool never
// destroys, drops or shrinks; it grows by one when asked for an object while none
// is free. The scene-object pools keep free objects inactive.

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/framework_errors.hpp"
#include "engine/engine.hpp"

namespace Corvane {

namespace detail {
// Text for error messages, chosen at compile time: the name of a pointed-to object that has one,
// the digits of a number, otherwise a fixed word. A null pointer is caught before name() is
// called.
template <class T>
std::string PooledText(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        if (item == nullptr) return "null";
        if constexpr (requires { item->name(); })
            return std::string(item->name());
        else
            return "object";
    } else if constexpr (requires { std::to_string(item); }) {
        return std::to_string(item);
    } else {
        return "object";
    }
}
}  // namespace detail

// T is copied freely and compared with ==, so it should be a cheap handle such as a pointer.
// Membership tests are linear searches, which makes Return slower as the pool grows.
template <class T>
class Pool {
  public:
    using Factory = std::function<T()>;
    using Reset = std::function<void(T)>;

    Pool(Factory factory, Reset reset, int initialCapacity)
        : factory_(std::move(factory)), reset_(std::move(reset)) {
        if (!factory_) throw ArgumentNullError("factory");
        // A virtual call made in this constructor reaches Pool's own CreateAndAddNewElement, not
        // an override. Derived pools therefore pass 0 here and grow in their own constructors.
        if (initialCapacity > 0) Grow(initialCapacity);
    }
    Pool(Factory factory, int initialCapacity)
        : Pool(std::move(factory), Reset{}, initialCapacity) {}
    virtual ~Pool() = default;
    // A copy would offer the same free objects a second time, and the factories of the prefab
    // pools capture the address of their pool.
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A free object, the one returned or made most recently first.
    virtual T Get(const Reset& resetOverride = {}) {
        // The override replaces the pool's reset for this call; the two are not run one after the
        // other.
        const Reset& reset = resetOverride ? resetOverride : reset_;
        if (availableItems_.empty()) Grow(1);
        // Growing goes through a virtual method, and an override might add nothing.
        if (availableItems_.empty()) throw InvalidOperationError("Failed to grow pool");
        T item = availableItems_.back();
        availableItems_.pop_back();
        // The item has already left the free list, so if the reset throws, it counts as handed out
        // and ReturnAll can still collect it.
        if (reset) reset(item);
        return item;
    }
    // Whether this pool made the object, free or handed out.
    virtual bool Contains(const T& pooledItem) const {
        return std::find(allItems_.begin(), allItems_.end(), pooledItem) != allItems_.end();
    }
    virtual void Return(T pooledItem) {
        // An object that is already free is refused like a foreign one; listing it twice would let
        // two callers get the same object.
        if (Contains(pooledItem) && !IsFree(pooledItem)) return ReturnToPoolInternal(pooledItem);
        throw InvalidOperationError(
            "Trying to return an item to a pool that does not contain it: " +
            detail::PooledText(pooledItem) + ", " + ToString());
    }
    virtual void ReturnAll() { ReturnAll(Reset{}); }
    // Gives back every handed-out object, in the order they were made.
    virtual void ReturnAll(const Reset& preReturn) {
        // Index and copy stay valid if preReturn makes the pool grow and the vector reallocates.
        // With A, B and C made in that order and all handed out, they are pushed in that order, so
        // the next Get yields C.
        for (std::size_t i = 0; i < allItems_.size(); ++i) {
            T item = allItems_[i];
            if (IsFree(item)) continue;
            // Runs while the item is still handed out, and in the derived pools still before it is
            // deactivated.
            if (preReturn) preReturn(item);
            ReturnToPoolInternal(item);
        }
    }
    void Grow(int amount) {
        // Zero or a negative amount adds nothing.
        for (int i = 0; i < amount; ++i) CreateAndAddNewElement();
    }

    const std::vector<T>& AllItems() const { return allItems_; }
    const std::vector<T>& AvailableItems() const { return availableItems_; }
    virtual std::string ToString() const { return "Corvane.Pool"; }

  protected:
    virtual void ReturnToPoolInternal(T element) { availableItems_.push_back(element); }
    virtual T CreateAndAddNewElement() {
        // Called before either list is touched, so a factory that throws leaves the pool as it
        // was.
        T item = factory_();
        allItems_.push_back(item);
        availableItems_.push_back(item);
        return item;
    }
    // A placeholder that passes the constructor's null check until a derived pool calls
    // SetFactory. It must be replaced before the first Grow, or the pool would fill with default
    // values such as null pointers.
    static T DummyFactory() { return T{}; }
    void SetFactory(Factory f) { factory_ = std::move(f); }

  private:
    bool IsFree(const T& item) const {
        return std::find(availableItems_.begin(), availableItems_.end(), item) !=
               availableItems_.end();
    }
    Factory factory_;
    Reset reset_;
    std::vector<T> availableItems_;
    std::vector<T> allItems_;
};

// Components whose objects are active while handed out and inactive while free.
template <class C>
class VantorComponentPool : public Pool<C*> {
  public:
    using Base = Pool<C*>;
    VantorComponentPool(typename Base::Factory factory, typename Base::Reset reset,
                        int initialCapacity)
        : Base(std::move(factory), std::move(reset), 0) {
        // Grown here rather than in Pool's constructor, so that the override below runs and the
        // first objects are deactivated too.
        if (initialCapacity > 0) this->Grow(initialCapacity);
    }
    explicit VantorComponentPool(typename Base::Factory factory)
        : VantorComponentPool(std::move(factory), {}, 0) {}
    VantorComponentPool(typename Base::Factory factory, int initialCapacity)
        : VantorComponentPool(std::move(factory), {}, initialCapacity) {}

    C* Get(const typename Base::Reset& resetOverride = {}) override {
        C* item = Base::Get(resetOverride);
        // Switched on after the reset, so the object becomes active in its reset state.
        item->gameObject().SetActive(true);
        return item;
    }

  protected:
    void ReturnToPoolInternal(C* element) override {
        element->gameObject().SetActive(false);
        Base::ReturnToPoolInternal(element);
    }
    C* CreateAndAddNewElement() override {
        C* item = Base::CreateAndAddNewElement();
        // The factory may deliver an active object; free ones must be inactive until Get.
        item->gameObject().SetActive(false);
        return item;
    }
};

// Scene objects, active while handed out and inactive while free.
class GameObjectPool : public Pool<engine::GameObject*> {
  public:
    using Base = Pool<engine::GameObject*>;
    GameObjectPool(Factory factory, Reset reset, int initialCapacity)
        : Base(std::move(factory), std::move(reset), 0) {
        // As in the component pool, growth waits until this class's override is in effect.
        if (initialCapacity > 0) Grow(initialCapacity);
    }
    explicit GameObjectPool(Factory factory) : GameObjectPool(std::move(factory), {}, 0) {}
    GameObjectPool(Factory factory, int initialCapacity)
        : GameObjectPool(std::move(factory), {}, initialCapacity) {}

    engine::GameObject* Get(const Reset& resetOverride = {}) override {
        engine::GameObject* item = Base::Get(resetOverride);
        item->SetActive(true);
        return item;
    }

  protected:
    void ReturnToPoolInternal(engine::GameObject* element) override {
        element->SetActive(false);
        Base::ReturnToPoolInternal(element);
    }
    engine::GameObject* CreateAndAddNewElement() override {
        engine::GameObject* item = Base::CreateAndAddNewElement();
        item->SetActive(false);
        return item;
    }
};

// Makes its objects as copies of one template object.
class AutoGameObjectPrefabPool : public GameObjectPool {
  public:
    using Initialize = std::function<void(engine::GameObject*)>;
    AutoGameObjectPrefabPool(engine::GameObject& prefab, int initialCapacity)
        : AutoGameObjectPrefabPool(prefab, {}, {}, initialCapacity) {}
    AutoGameObjectPrefabPool(engine::GameObject& prefab, Initialize initialize, Reset reset,
                             int initialCapacity)
        : GameObjectPool(&DummyFactory, std::move(reset), 0),
          prefab_(&prefab),
          initialize_(std::move(initialize)) {
        // Set in the body because the lambda reads prefab_ and initialize_, which are initialised
        // after the base class. The pool has to grow after this line.
        SetFactory([this] { return PrefabFactory(); });
        if (initialCapacity > 0) Grow(initialCapacity);
    }

  private:
    engine::GameObject* PrefabFactory() {
        engine::GameObject* copy = &prefab_->engine().Instantiate(*prefab_);
        // Runs once for each copy, when it is made and before it is deactivated; the reset runs at
        // each Get instead.
        if (initialize_) initialize_(copy);
        return copy;
    }
    // Borrowed, and used again whenever the pool grows, so the template must outlive the last
    // growth.
    engine::GameObject* prefab_;
    Initialize initialize_;
};

// Makes its components by copying one template component with its object.
template <class C>
class AutoComponentPrefabPool : public VantorComponentPool<C> {
  public:
    using Base = VantorComponentPool<C>;
    using Initialize = std::function<void(C*)>;
    AutoComponentPrefabPool(C& prefab, int initialCapacity)
        : AutoComponentPrefabPool(prefab, {}, {}, initialCapacity) {}
    AutoComponentPrefabPool(C& prefab, Initialize initalize, typename Base::Reset reset,
                            int initialCapacity)
        : Base(&Base::DummyFactory, std::move(reset), 0),
          prefab_(&prefab),
          initalize_(std::move(initalize)) {
        this->SetFactory([this] { return PrefabFactory(); });
        if (initialCapacity > 0) this->Grow(initialCapacity);
    }

  private:
    // Copies the whole object, then finds the wanted component by position: a template at index 2
    // of its object gives the copy's component 2. The unchecked cast relies on the copy keeping
    // the component order.
    C* PrefabFactory() {
        const engine::GameObject& src = prefab_->gameObject();
        engine::GameObject& copy = src.engine().Instantiate(src);
        std::size_t index = 0;
        for (; index < src.components().size(); ++index)
            if (src.components()[index].get() == prefab_) break;
        C* made = static_cast<C*>(copy.components()[index].get());
        if (initalize_) initalize_(made);
        return made;
    }
    // Borrowed like the template of AutoGameObjectPrefabPool, under the same lifetime rule.
    C* prefab_;
    Initialize initalize_;
};

}  // namespace Corvane

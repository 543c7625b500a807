#pragma once
// Generational references to engine objects.
//
// Every engine object (scene object, component) takes a slot in one process-wide
// table when it is made; the slot's generation changes when the object is freed.
// A Ref remembers the slot and the generation it saw, so a Ref to a freed object
// tests as absent even while a field still holds it, and never dangles.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/object.hpp"

namespace engine {

// Raised when code dereferences a Ref whose object is gone.
class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {

class RefBase;
// While a template is being copied, every Ref that gets copied is remembered so
// that references into the copied hierarchy can be pointed at the copies.
void NoteCopiedRef(RefBase* ref);
// Out of the way of every dereference that finds its object.
[[noreturn, gnu::cold]] void ThrowMissingReference();
void ForgetCopiedRef(RefBase* ref);
extern bool g_copyingTemplate;
// Points every remembered Ref whose object is a key of `map` at the mapped object.
// Reorders `map`.
void RemapCopiedRefs(std::vector<std::pair<const Object*, Object*>>& map);

class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(Object* o) { Reset(o); }
    RefBase(const RefBase& o) : object_(o.object_), index_(o.index_), generation_(o.generation_) {
        if (g_copyingTemplate) NoteCopiedRef(this);
    }
    RefBase& operator=(const RefBase& o) {
        object_ = o.object_;
        index_ = o.index_;
        generation_ = o.generation_;
        return *this;
    }
    ~RefBase() {
        if (g_copyingTemplate) ForgetCopiedRef(this);
    }

    bool alive() const { return object_ != nullptr && SlotTable::Alive(index_, generation_); }
    Object* raw() const { return alive() ? object_ : nullptr; }
    // Identity of the referenced object, stable while it lives.
    std::uint32_t slot() const { return index_; }
    std::uint32_t generation() const { return generation_; }
    void Reset(Object* o) {
        object_ = o;
        index_ = o ? o->slot() : 0;
        generation_ = o ? o->generation() : 0;
    }

  protected:
    Object* object_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace detail

// A reference to an engine object of type T (or null). It converts to bool as
// "present", compares by identity, and throws MissingReferenceError when a gone
// object is dereferenced.
template <class T>
class Ref : public detail::RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}                // NOLINT: implicit null is the point
    Ref(T* p) : RefBase(ToObject(p)) {}   // NOLINT
    Ref(T& p) : RefBase(ToObject(&p)) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : RefBase(o) {}  // NOLINT

    T* get() const { return static_cast<T*>(raw()); }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == nullptr ? o.get() == nullptr
                                : (slot() == o.slot() && generation() == o.generation());
    }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    static Object* ToObject(T* p) { return p; }
    T& Checked() const {
        T* p = get();
        if (!p) [[unlikely]]
            detail::ThrowMissingReference();
        return *p;
    }
};

}  // namespace engine

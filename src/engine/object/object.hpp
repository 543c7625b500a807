#pragma once
// The root of every engine object: it owns a slot in the live-object table.

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/object/slot_table.hpp"

namespace engine {

class Object {
  public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Engine objects come from the object pool (object_pool.hpp). A class
    // aligned beyond 16 bytes comes from the general heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* place, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* place, std::size_t size, std::align_val_t alignment) noexcept;

    std::uint32_t slot() const { return slot_; }
    // An object's generation is its slot's while it lives, so it is read
    // there rather than kept in every object.
    std::uint32_t generation() const { return detail::SlotTable::Generation(slot_); }

    // True once Destroy has been asked for; the object stays usable until the
    // frame ends.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // What the engine tells apart often, without a dynamic_cast.
    bool IsGameObject() const { return (kind_ & kGameObjectKind) != 0; }
    bool IsComponent() const { return (kind_ & kComponentKind) != 0; }
    bool IsBehaviour() const { return (kind_ & kBehaviourKind) != 0; }
    bool IsTransform() const { return (kind_ & kTransformKind) != 0; }
    bool IsCollider() const { return (kind_ & kColliderKind) != 0; }
    bool IsRenderer() const { return (kind_ & kRendererKind) != 0; }

  protected:
    Object();
    // A copy is a new object: it takes a slot of its own and nothing else.
    Object(const Object&) : Object() {}

  private:
    friend class Engine;
    friend class RoutineScheduler;
    std::uint32_t slot_ = 0;

  protected:
    // Set by the constructors of the kinds.
    enum Kind : std::uint8_t {
        kGameObjectKind = 1,
        kComponentKind = 2,
        kBehaviourKind = 4,
        kTransformKind = 8,
        kColliderKind = 16,
        kRendererKind = 32,
    };
    std::uint8_t kind_ = 0;
    // One byte of flags, so that the kinds' own small fields fill the rest of
    // the word (see Component and GameObject).
    bool destroyRequested_ : 1 = false;
    // Asked to go after a delay: the engine's list of destruction has its time.
    bool destroyDelayed_ : 1 = false;
    // Ever given a routine or a delayed call: only these have any to stop.
    bool scheduled_ : 1 = false;
};

}  // namespace engine

#pragma once
// The root of every engine object: it owns a slot in the live-object table.

#include <cstdint>

namespace engine {

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    // True once Destroy has been asked for; the object stays usable until the
    // frame ends.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    Object();
    // A copy is a new object: it takes a slot of its own and nothing else.
    Object(const Object&) : Object() {}

private:
    friend class Engine;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;

protected:
    bool destroyRequested_ = false;
    double destroyAt_ = 0.0;
};

}  // namespace engine

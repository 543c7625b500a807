#pragma once
// How the wire names objects: a network object travels as its NID and is read
// back as the object the receiving peer knows under the same id. The object
// registry implements this; the serialiser only asks.

#include "net/ids.hpp"

namespace engine {
class Object;
}

class ObjectResolver {
  public:
    virtual ~ObjectResolver() = default;
    // The object registered under this id, or null (unknown or destroyed).
    virtual engine::Object* GetObject(const NID& id) const = 0;
    // The id under which this object is registered, or NID::NoID().
    virtual NID GetNID(const engine::Object& object) const = 0;
};

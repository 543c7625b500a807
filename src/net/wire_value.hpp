#pragma once
// What a decoded record is: a value of any wire type (std::any), empty for a
// missing value. Object references decode to engine::Object*. A call's
// arguments decode to engine::Value, which keeps the usual ones inline.
//
// TypeRef names a wire type by its entry in the compiled-in type table; a name
// read from a peer resolves only against that table (see docs/netcode.md).

#include <any>
#include <string>

#include "engine/reflect/value.hpp"

using WireValue = std::any;

struct WireTypeEntry;

class TypeRef {
  public:
    TypeRef() = default;
    explicit TypeRef(const WireTypeEntry* entry) : entry_(entry) {}

    const WireTypeEntry* entry() const { return entry_; }
    bool present() const { return entry_ != nullptr; }
    // The type's wire name, or empty text for a missing type.
    const std::string& Name() const;
    bool operator==(const TypeRef&) const = default;

  private:
    const WireTypeEntry* entry_ = nullptr;
};

// Stands on the wire for a missing value of the type it names.
struct NullWrapper {
    TypeRef type;
    bool operator==(const NullWrapper&) const = default;
};

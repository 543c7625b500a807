#pragma once
// The wire type table: every type the wire knows, by name and by C++ type, and
// the 48 registrations with keys 2 to 49 that records are read back by.
//
// The table is compiled in and built once, at first use: the wire's own forms,
// then every record and enumeration, each registered beside its type
// (wire_registration.hpp), then every engine object class. It is the same on
// every peer of one build and never changes afterwards.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "net/byte_io.hpp"
#include "net/wire_value.hpp"

namespace wire::detail {
struct BlockLayout;
}

enum class WireKind : std::uint8_t { Registered, Enum, Object, Array };

struct WireTypeEntry {
    std::string name;
    // The C++ type a decoded value of this type has (engine::Object* for every
    // object class, std::vector<T> for arrays).
    std::type_index type = typeid(void);
    // The same type's type_info as the table was built with.
    const std::type_info* typeInfo = &typeid(void);
    WireKind kind = WireKind::Registered;
    // Whether a missing value of this type can travel (as a NullWrapper).
    bool isReference = false;
    // Own registration key, 0 when the type has none.
    std::uint8_t key = 0;
    // The key an element of this type is written under inside an array record:
    // its own key, the enumeration key or the object key; 0 when it cannot be one.
    std::uint8_t elementKey = 0;
    const WireTypeEntry* element = nullptr;  // arrays
    const WireTypeEntry* arrayOf = nullptr;  // the array type of this type
    std::string module;                      // enumerations
    // The fewest bytes a payload of this type takes; bounds element counts.
    std::size_t minPayloadBytes = 1;
    // A record's layout as its field list gives it ("row int, collumn int"); null
    // for the wire's own forms.
    std::string (*describe)() = nullptr;

    WireValue (*readPayload)(WireReader&) = nullptr;  // registrations
    // Reads the payload into a value that may hold one of this type already: then
    // in place, without a new allocation (null: by readPayload).
    void (*readPayloadInto)(WireReader&, WireValue&) = nullptr;
    // The same into a call's argument, kept inline (set with readPayloadInto).
    void (*readPayloadIntoArgument)(WireReader&, engine::Value&) = nullptr;
    // A record whose payload may travel as one block (wire_fields.hpp): its
    // layout, and its payload taken from bytes in that layout into a slot (one
    // of this type made there when it held another; always true). The taking is
    // given the sizes of the layout's fixed runs in order, which the reader of a
    // list keeps with the layout, so that it need not look them up.
    void (*blockLayout)(wire::detail::BlockLayout&) = nullptr;
    bool (*takeBlockArgument)(const std::uint8_t*, const std::uint16_t* fixedRuns,
                              engine::Value&) = nullptr;
    bool (*takeBlockValue)(const std::uint8_t*, const std::uint16_t* fixedRuns,
                           WireValue&) = nullptr;
    void (*writeRecord)(const WireValue&, WireWriter&) = nullptr;   // one whole record
    void (*writePayload)(const WireValue&, WireWriter&) = nullptr;  // as an array element
    WireValue (*makeArray)(std::vector<WireValue>&&) = nullptr;     // an array of this type
    WireValue (*fromInt)(std::int32_t) = nullptr;                   // enumerations
    std::int32_t (*toInt)(const WireValue&) = nullptr;              // enumerations
};

class TypeSerializer {
  public:
    static constexpr std::uint8_t NoKey = 0;
    static constexpr std::uint8_t ArrayKey = 1;

    static const TypeSerializer& Instance() {
        static const TypeSerializer* instance = Build();
        return *instance;
    }

    // The registration with this key, or null.
    const WireTypeEntry* Registration(std::uint8_t key) const { return keys_[key]; }
    std::size_t RegistrationCount() const { return registrationCount_; }
    // Looks a wire name up in the compiled-in table; null when it names nothing.
    const WireTypeEntry* GetType(std::string_view name) const {
        auto it = byNameHashed_.find(name);
        return it == byNameHashed_.end() ? nullptr : it->second;
    }
    // The entry of a C++ type; null when the wire does not know it. The type's
    // own type_info object answers at once; another object for the same type (one
    // from another library) by the type's name.
    const WireTypeEntry* FindByType(const std::type_info& type) const {
        if (const WireTypeEntry* e = byTypeInfo_.Find(&type)) return e;
        return FindByTypeName(type);
    }
    const WireTypeEntry* FindByType(std::type_index type) const;
    // Every type name the table knows, in name order. Its size is published with
    // the room information; peers of one build agree on it.
    std::vector<std::string> GetTypeList() const;

    // Reads one record. Raises WireError on an unknown key, data that ends inside
    // the record, a record of the wrong shape or nesting that is too deep.
    WireValue Deserialize(WireReader& r) const {
        WireValue v;
        DeserializeInto(r, v);
        return v;
    }
    // The same into `out`: a value of the record's type there already is
    // overwritten in place. On an error `out` holds no value or its old one.
    void DeserializeInto(WireReader& r, WireValue& out) const;

    // Table building, used by the registration code only.
    WireTypeEntry& Add(WireTypeEntry entry);
    void AddArrayOf(WireTypeEntry& element, const WireTypeEntry& arrayTemplate);
    // Raises std::logic_error naming the first stable key nothing registered.
    void CheckEveryKeyRegistered() const;

  private:
    // Entries by the address of their type_info: a small open-addressing table,
    // since the run-time writer asks it once for every value.
    class AddressTable {
      public:
        const WireTypeEntry* Find(const std::type_info* key) const {
            if (slots_.empty()) return nullptr;
            for (std::size_t i = Slot(key);; i = (i + 1) & (slots_.size() - 1)) {
                if (slots_[i].key == key) return slots_[i].entry;
                if (!slots_[i].key) return nullptr;
            }
        }
        void Add(const std::type_info* key, const WireTypeEntry* entry);

      private:
        struct Item {
            const std::type_info* key = nullptr;
            const WireTypeEntry* entry = nullptr;
        };
        std::size_t Slot(const std::type_info* key) const {
            auto h = reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15u;
            return static_cast<std::size_t>(h >> 32) & (slots_.size() - 1);
        }
        std::vector<Item> slots_;
        std::size_t count_ = 0;
    };

    TypeSerializer();
    static const TypeSerializer* Build();
    WireValue DeserializeArray(WireReader& r) const;
    const WireTypeEntry* FindByTypeName(const std::type_info& type) const;

    // In name order, for the type list; the hashed index answers look-ups.
    std::map<std::string, WireTypeEntry*, std::less<>> byName_;
    std::unordered_map<std::string_view, const WireTypeEntry*> byNameHashed_;
    std::unordered_map<std::type_index, WireTypeEntry*> byType_;
    AddressTable byTypeInfo_;
    std::vector<std::unique_ptr<WireTypeEntry>> entries_;
    const WireTypeEntry* keys_[256] = {};
    std::size_t registrationCount_ = 0;
};

// The wire's own forms in key order, and every engine object class (wire_types.cpp).
void RegisterWireTypes(TypeSerializer& table);
void RegisterObjectClasses(TypeSerializer& table);

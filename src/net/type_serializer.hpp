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

enum class WireKind : std::uint8_t { Registered, Enum, Object, Array };

struct WireTypeEntry {
    std::string name;
    // The C++ type a decoded value of this type has (engine::Object* for every
    // object class, std::vector<T> for arrays).
    std::type_index type = typeid(void);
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

    WireValue (*readPayload)(WireReader&) = nullptr;                // registrations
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

    static const TypeSerializer& Instance();

    // The registration with this key, or null.
    const WireTypeEntry* Registration(std::uint8_t key) const { return keys_[key]; }
    std::size_t RegistrationCount() const { return registrationCount_; }
    // Looks a wire name up in the compiled-in table; null when it names nothing.
    const WireTypeEntry* GetType(std::string_view name) const;
    const WireTypeEntry* FindByType(std::type_index type) const;
    // Every type name the table knows, in name order. Its size is published with
    // the room information; peers of one build agree on it.
    std::vector<std::string> GetTypeList() const;

    // Reads one record. Raises WireError on an unknown key, data that ends inside
    // the record, a record of the wrong shape or nesting that is too deep.
    WireValue Deserialize(WireReader& r) const;

    // Table building, used by the registration code only.
    WireTypeEntry& Add(WireTypeEntry entry);
    void AddArrayOf(WireTypeEntry& element, const WireTypeEntry& arrayTemplate);
    // Raises std::logic_error naming the first stable key nothing registered.
    void CheckEveryKeyRegistered() const;

  private:
    TypeSerializer();
    WireValue DeserializeArray(WireReader& r) const;

    std::map<std::string, WireTypeEntry*, std::less<>> byName_;
    std::unordered_map<std::type_index, WireTypeEntry*> byType_;
    std::vector<std::unique_ptr<WireTypeEntry>> entries_;
    const WireTypeEntry* keys_[256] = {};
    std::size_t registrationCount_ = 0;
};

// The wire's own forms in key order, and every engine object class (wire_types.cpp).
void RegisterWireTypes(TypeSerializer& table);
void RegisterObjectClasses(TypeSerializer& table);

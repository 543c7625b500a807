#pragma once
// Values whose types are known only at run time: remote-call arguments, the
// values of a packed state, instantiation data. A parameter list is the values'
// records back to back, with no count, read until the end of its bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/byte_io.hpp"
#include "net/call_arguments.hpp"
#include "net/wire_value.hpp"

class ObjectResolver;

// Writes one record for a value of any wire type. A missing value goes out as
// the NullWrapper of `declared`. Raises WireError for a value of a type the
// wire does not know, or a missing value whose declared type cannot be missing.
void SerializeObjectWithType(const WireValue& value, TypeRef declared, WireWriter& w);

// `types` gives the declared types (used for missing values); it may be shorter
// than `values` when no value is missing.
std::vector<std::uint8_t> SerializeParameterList(std::span<const TypeRef> types,
                                                 std::span<const WireValue> values,
                                                 const ObjectResolver* resolver = nullptr);
std::vector<WireValue> DeserializeParameterList(std::span<const std::uint8_t> bytes,
                                                const ObjectResolver* resolver = nullptr);
// The same into `out`, which ends up with one value per record: a value already
// in its place with the record's type is overwritten there, so a list kept from
// one call to the next reads the next call's arguments without allocating. On an
// error (WireError) `out` holds no meaningful values.
void DeserializeParameterList(std::span<const std::uint8_t> bytes, std::vector<WireValue>& out,
                              const ObjectResolver* resolver = nullptr);
// The same into a call's arguments (engine::Value), as a method called by name
// takes them.
void DeserializeParameterList(std::span<const std::uint8_t> bytes, std::vector<engine::Value>& out,
                              const ObjectResolver* resolver = nullptr);
// The same from a call's argument bytes, which are read in whole pieces where
// the call keeps them so.
void DeserializeParameterList(const CallArguments& bytes, std::vector<WireValue>& out,
                              const ObjectResolver* resolver = nullptr);
void DeserializeParameterList(const CallArguments& bytes, std::vector<engine::Value>& out,
                              const ObjectResolver* resolver = nullptr);

// One value as one record, and back (none for empty bytes).
std::vector<std::uint8_t> ObjectToByteArray(const WireValue& value,
                                            const ObjectResolver* resolver = nullptr);
WireValue BytesToObject(std::span<const std::uint8_t> bytes,
                        const ObjectResolver* resolver = nullptr);
// The same in standard Base64 (padded, no line breaks).
std::string SerializeToString(const WireValue& value, const ObjectResolver* resolver = nullptr);
WireValue DeserializefromString(std::string_view text, const ObjectResolver* resolver = nullptr);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Raises WireError for text that is not standard Base64.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

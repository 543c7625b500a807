#pragma once
// The readable name of a type as the compiler records it ("std::runtime_error",
// "Kavox::LevelError"), for the logs that name what went wrong. Each log writes
// it in its own form: the crash log as it stands, the logging facade with its
// namespaces joined by dots.

#include <exception>
#include <string>
#include <typeinfo>

namespace type_names {

// The type's name with its namespaces ("a::b::C"); the compiler's own record
// when it cannot be made readable.
std::string Readable(const std::type_info& type);
// The name of the error's most derived type.
inline std::string Readable(const std::exception& error) {
    return Readable(typeid(error));
}
// The same name with every "::" written as ".".
std::string Dotted(const std::type_info& type);

}  // namespace type_names

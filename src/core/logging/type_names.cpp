/*
 * Turns the compiler's type record into a readable name through the C++ ABI demangler, falling
 * back to the raw record, and can join the namespaces by dots.
 */
#include "core/logging/type_names.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace type_names {

std::string Readable(const std::type_info& type) {
    const char* raw = type.name();
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? readable.get() : raw;
}

std::string Dotted(const std::type_info& type) {
    std::string name = Readable(type);
    for (std::size_t p = name.find("::"); p != std::string::npos; p = name.find("::", p))
        name.replace(p, 2, ".");
    return name;
}

}  // namespace type_names

#pragma once
// Whether a component is a T, answered once per class of component.
//
// Finding a component by type asks this of every component it passes, many
// times a frame and for every block of a level while it loads. A dynamic_cast
// walks the class's bases each time; the answer (and where the T sits in the
// object) depends only on the component's class, so each T keeps the answers
// it has given in a small table keyed by that class. What the table holds only
// saves time: a class it has no room for is asked with a dynamic_cast again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {
class Component;

namespace detail {

template <class T>
struct ComponentCastCache {
    struct Line {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the component to its T; kNotA when it is none
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    // Room for the classes a level's objects are made of (every kind of block,
    // collider and sprite asked about one T), so that they do not push each
    // other out while a level loads.
    static constexpr int kLineBits = 6;
    static constexpr std::size_t kLines = std::size_t{1} << kLineBits;
    // Single-threaded, like the rest of the object model.
    static inline std::array<Line, kLines> lines{};
};

template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        using Cache = ComponentCastCache<std::remove_cv_t<T>>;
        const std::type_info* type = &typeid(*c);
        // Two places per class, so that two classes that hash alike both keep theirs.
        const auto hash = static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
            (64 - Cache::kLineBits));
        auto& first = Cache::lines[hash % Cache::kLines];
        auto& second = Cache::lines[(hash ^ 1) % Cache::kLines];
        const typename Cache::Line* line = first.type == type    ? &first
                                           : second.type == type ? &second
                                                                 : nullptr;
        if (!line) {
            T* t = dynamic_cast<T*>(c);
            auto& place = first.type == nullptr ? first : second;
            place = {type, t ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) -
                                   reinterpret_cast<char*>(c)
                             : Cache::kNotA};
            return t;
        }
        if (line->offset == Cache::kNotA) return nullptr;
        if constexpr (requires { static_cast<T*>(c); }) {
            return static_cast<T*>(c);
        } else {
            // An interface beside the component's own bases: the T is where the
            // dynamic_cast found it in every component of this class.
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + line->offset);
        }
    }
}

}  // namespace detail
}  // namespace engine

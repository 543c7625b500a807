#pragma once
// Records that hold a Ref and must move without throwing (an engine::Value keeps
// such a record inside itself only then). A Ref has no move of its own: its copy
// is noted while a template is being copied, so that it can be pointed at the
// copy afterwards, and noting may run out of memory. Such a record moves its
// fields by plain assignment, which cannot throw, and notes the Ref it moved
// into here, as its copy would have been noted.

#include "engine/object/ref.hpp"

namespace engine {

// Notes `ref`, just given the value of a Ref being moved, as a copied reference
// while a template is being copied. Noting fails only for want of memory; the
// reference then keeps naming the template's object.
inline void NoteMovedRef(detail::RefBase& ref) noexcept {
    if (!detail::g_copyingTemplate) return;
    try {
        detail::NoteCopiedRef(&ref);
    } catch (...) {
    }
}

}  // namespace engine

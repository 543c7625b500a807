/*
 * Marks the root of its hierarchy, not just its own object, as persistent.
 */
#include "core/singletons/corvane_singleton.hpp"

namespace ZombieDetecter {

void PersistentObject::Start() {
    gameObject().engine().DontDestroyOnLoad(transform().root().gameObject());
}

}  // namespace ZombieDetecter

KAVOX_REGISTER(ZombieDetecter::PersistentObject) {}

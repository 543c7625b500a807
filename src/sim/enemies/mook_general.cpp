#include "enemies/mook_general.hpp"

#include "enemies/enemy_registry.hpp"

KAVOX_REGISTER(MookGeneral) {}
KAVOX_ENEMY(MookGeneral, "Jungle Mook General", "Jungle", &ThemeHolder::mookGeneral,
            {"soldier", "idle", {1, 0.85f, 0.3f, 1}});

#include "projectiles/projectile_kinds.hpp"

#include "net/rpc_security.hpp"

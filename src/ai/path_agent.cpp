#include "ai/path_agent.hpp"

KAVOX_REGISTER(PathAgent) {}

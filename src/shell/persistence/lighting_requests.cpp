// The camera's strong shakes ask the keyboard lights for their short flash.
#include "persistence/lighting_requests.hpp"

#include "presentation/camera/sort_of_follow.hpp"

namespace {

const bool g_listening = [] {
    SortOfFollow::flashListener = &AlienFXControllerManaged::FireFlash;
    return true;
}();

}  // namespace

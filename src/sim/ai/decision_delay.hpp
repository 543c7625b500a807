#pragma once
// How long a decision waits in network play before every peer starts it: the
// level's decision delay, the host's word (net/ping_controller.hpp says how it
// is picked and told). Offline nothing waits, and it reads the shortest.

namespace decision_time {
float Delay();
}  // namespace decision_time

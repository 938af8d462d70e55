#pragma once
#include <optional>

namespace eng {

// Seconds since this process was started by the system (exec, not main), to the system's clock
// tick (10 ms on Linux); nullopt where the system does not say. The start-up figure of --stats.
std::optional<double> seconds_since_process_start();

}  // namespace eng

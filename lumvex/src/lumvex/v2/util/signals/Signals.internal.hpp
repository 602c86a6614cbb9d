#pragma once

#include <span>

#include "lumvex/util/Signals.hpp"

namespace lumvex::util
{
// The signals that stop the library: interrupt, terminate, hang-up, quit.
auto stop_signals() noexcept -> std::span<const int>;
auto is_stop_signal(int signal) noexcept -> bool;
// What the signal thread does with one signal; true means it stops waiting.
auto process_signal_for_testing(int signal, Signals::Shutdown shutdown) noexcept
    -> bool;
}  // namespace lumvex::util

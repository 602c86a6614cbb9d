#pragma once

#include <atomic>
#include <memory>

#include "lumvex/util/log/Backend.hpp"

namespace lumvex::util::log::backend
{
// Builds the per-thread back end that sends lines to the log sink. The
// messaging layer installs it when a ZeroMQ context starts; until then the
// registry falls back to the console.
using MakeZeroMQLogger =
    std::shared_ptr<Backend> (*)(ZeroMQ::ContextPointer const& context) noexcept;

extern std::atomic<MakeZeroMQLogger> make_zeromq_logger_;
}  // namespace lumvex::util::log::backend

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "lumvex/util/log/Backend.hpp"

namespace lumvex::util::log::backend
{
// Builds the per-thread back end that sends lines to the log sink. The
// messaging layer installs it when a ZeroMQ context starts; until then the
// registry falls back to the console.
using MakeZeroMQLogger = std::shared_ptr<Backend> (*)(
    const ZeroMQ::ContextPointer& context) noexcept;

extern std::atomic<MakeZeroMQLogger> make_zeromq_logger_;

// Lines the per-thread senders have handed to the log sink, and lines the
// sink has printed (or given up on when it stopped). A sink that is told to
// stop first waits until it has printed every line already sent to it.
extern std::atomic<std::uint64_t> zeromq_lines_sent_;
extern std::atomic<std::uint64_t> zeromq_lines_printed_;
}  // namespace lumvex::util::log::backend

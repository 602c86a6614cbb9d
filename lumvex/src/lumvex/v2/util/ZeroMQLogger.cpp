#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/util/log/backend/Factory.hpp"

namespace lumvex::util::log::backend
{
std::atomic<MakeZeroMQLogger> make_zeromq_logger_{nullptr};
std::atomic<std::uint64_t> zeromq_lines_sent_{0};
std::atomic<std::uint64_t> zeromq_lines_printed_{0};

// The messaging layer installs the real sender; before that, threads with a
// registered context still write straight to the console.
auto ZeroMQ::make_logger(const ContextPointer& context) noexcept
    -> std::shared_ptr<Backend>
{
    if (auto* make = make_zeromq_logger_.load(); nullptr != make) {
        return make(context);
    }

    return std::make_shared<Console>();
}
}  // namespace lumvex::util::log::backend

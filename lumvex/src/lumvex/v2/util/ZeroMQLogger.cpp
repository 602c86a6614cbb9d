#include "lumvex/util/log/Backend.hpp"

namespace lumvex::util::log::backend
{
// Until the log sink of the messaging layer exists, threads with a
// registered context still write straight to the console.
auto ZeroMQ::make_logger(ContextPointer const&) noexcept
    -> std::shared_ptr<Backend>
{
    return std::make_shared<Console>();
}
}  // namespace lumvex::util::log::backend

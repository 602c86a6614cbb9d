#include "lumvex/v2/util/StackTrace.hpp"

#include <boost/stacktrace.hpp>
#include <exception>
#include <ostream>
#include <string>

namespace lumvex
{
auto get_stacktrace(std::ostream& out, std::size_t) noexcept -> void
{
    try {
        auto text = std::string{};
        {
            const auto trace = boost::stacktrace::stacktrace{};

            if (trace.empty()) { return; }

            text = boost::stacktrace::to_string(trace);
        }
        out << text;
    } catch (const std::exception&) {
        // A trace is a courtesy on a line that is already being written.
    }
}
}  // namespace lumvex

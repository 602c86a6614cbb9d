#include "util/asio/Error.hpp"

#include <boost/asio/error.hpp>
#include <boost/system/error_code.hpp>

namespace lumvex::util::asio
{
auto unexpected_error(const boost::system::error_code& error) noexcept -> bool
{
    if (!error) { return false; }

    if (boost::asio::error::operation_aborted == error) { return false; }

    // Windows reports a cancelled wait as 995. No number stands for
    // cancellation on every platform (89 is ECANCELED on macOS but a
    // different error elsewhere), so only the comparison above is portable.
    return 995 != error.value();
}
}  // namespace lumvex::util::asio

#include "util/asio/Error.hpp"

#include <boost/asio/error.hpp>
#include <boost/system/error_code.hpp>

namespace lumvex::util::asio
{
auto unexpected_error(const boost::system::error_code& error) noexcept -> bool
{
    if (!error) { return false; }

    if (boost::asio::error::operation_aborted == error) { return false; }

    switch (error.value()) {
    case 89:
    case 995: {
        return false;
    }
    default: {
        return true;
    }
    }
}
}  // namespace lumvex::util::asio

#pragma once

namespace boost::system
{
class error_code;
}  // namespace boost::system

namespace lumvex::util::asio
{
// Whether a timer's or socket's wait ended in an error worth reporting:
// false for success and for the codes a cancelled wait reports (the
// operation-aborted error, and 995 which Windows uses); true for every
// other error.
auto unexpected_error(const boost::system::error_code& error) noexcept -> bool;
}  // namespace lumvex::util::asio

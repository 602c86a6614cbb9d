#pragma once

// The makers of a client session's contacts. Neither fails: an error is
// logged and the null contact given back.

#include <memory>
#include <string_view>

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::base::internal
{
class Contact;
}  // namespace lumvex::base::internal

namespace lumvex::protobuf
{
class Contact;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
// A contact rebuilt from its stored record, with the nyms its relationship
// claims name loaded from the session's wallet.
auto Contact(
    const api::session::Client& client,
    const protobuf::Contact& record) noexcept
    -> std::shared_ptr<base::internal::Contact>;
// A new contact with a random id and the label.
auto Contact(
    const api::session::Client& client,
    std::string_view label) noexcept
    -> std::shared_ptr<base::internal::Contact>;
}  // namespace lumvex::factory

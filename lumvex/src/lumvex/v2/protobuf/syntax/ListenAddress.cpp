#include "lumvex/v2/protobuf/syntax/check/ListenAddress.hpp"

#include "lumvex/protobuf/ListenAddress.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_port_ = std::uint32_t{65535};

auto valid_protocol(const ListenAddress& input) noexcept -> bool
{
    switch (input.protocol()) {
    case PROTOCOLVERSION_LEGACY:
    case PROTOCOLVERSION_NOTIFY: {
        return true;
    }
    case PROTOCOLVERSION_ERROR: {
        return false;
    }
    }

    return false;
}

// Steps 1 to 5 of every version: a type the version knows (highest is the
// last it added), a protocol and a host, whose text is not examined.
auto check_endpoint(
    const ListenAddress& input,
    const util::Logger& log,
    AddressType highest) noexcept -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if ((ADDRESSTYPE_IPV4 > input.type()) || (highest < input.type())) {
        return fail(input, log, "invalid type");
    }

    if (false == input.has_protocol()) {
        return fail(input, log, "missing protocol");
    }

    if (false == valid_protocol(input)) {
        return fail(input, log, "invalid protocol");
    }

    if (false == input.has_host()) { return fail(input, log, "missing host"); }

    return true;
}

auto check_port(const ListenAddress& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == input.has_port()) { return fail(input, log, "missing port"); }

    if (maximum_port_ < input.port()) {
        return fail(input, log, "invalid port");
    }

    return true;
}

// Versions 1 and 2: every address has a port of 16 bits.
auto check_ported(
    const ListenAddress& input,
    const util::Logger& log,
    AddressType highest) noexcept -> bool
{
    return check_endpoint(input, log, highest) && check_port(input, log);
}

// Version 3: whether an address of this type is reached through a port.
auto has_port(AddressType type) noexcept -> bool
{
    switch (type) {
    case ADDRESSTYPE_IPV4:
    case ADDRESSTYPE_IPV6:
    case ADDRESSTYPE_ONION:
    case ADDRESSTYPE_EEP:
    case ADDRESSTYPE_INPROC:
    case ADDRESSTYPE_ONION3: {
        return true;
    }
    case ADDRESSTYPE_ERROR:
    case ADDRESSTYPE_UNIX:
    case ADDRESSTYPE_LVDHT: {
        return false;
    }
    }

    return false;
}
}  // namespace

auto version_1(const ListenAddress& input, const util::Logger& log) -> bool
{
    return check_ported(input, log, ADDRESSTYPE_EEP);
}

auto version_2(const ListenAddress& input, const util::Logger& log) -> bool
{
    return check_ported(input, log, ADDRESSTYPE_INPROC);
}

// Addresses come from contracts other notaries sign, and this check cannot
// tell them from the wallet's own: a port that does not fit in 16 bits is
// refused here as in the earlier versions.
auto version_3(const ListenAddress& input, const util::Logger& log) -> bool
{
    if (false == check_endpoint(input, log, ADDRESSTYPE_LVDHT)) {
        return false;
    }

    if (has_port(input.type())) { return check_port(input, log); }

    if (input.has_port()) {
        return fail(input, log, "unexpected port present");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ListenAddress, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ListenAddress)
}  // namespace syntax
}  // namespace lumvex::protobuf

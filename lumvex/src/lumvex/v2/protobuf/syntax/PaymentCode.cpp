#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"

#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_key_size_ = std::size_t{16};
constexpr auto minimum_chaincode_size_ = std::size_t{16};
constexpr auto key_size_ = std::size_t{32};
// Bitmessage address versions and streams are single bytes.
constexpr auto bitmessage_limit_ = std::uint32_t{256};

// The path a code was derived by is optional; when there it must carry its
// algorithm (an HDPath of version 2).
auto check_path(const PaymentCode& input, const util::Logger& log) -> bool
{
    if (false == input.has_path()) { return true; }

    return check_child(
        input, log, PaymentCodeAllowedHDPath(), "path", input.path());
}
}  // namespace

auto version_1(const PaymentCode& input, const util::Logger& log) -> bool
{
    if (false == input.has_key()) { return fail(input, log, "missing pubkey"); }

    if (input.key().size() < minimum_key_size_) {
        return fail(input, log, "invalid pubkey");
    }

    if (false == input.has_chaincode()) {
        return fail(input, log, "missing chaincode");
    }

    if (input.chaincode().size() < minimum_chaincode_size_) {
        return fail(input, log, "invalid chaincode");
    }

    if (input.has_bitmessage() && input.bitmessage()) {
        if (false == input.has_bitmessageversion()) {
            return fail(input, log, "missing bitmessageversion");
        }

        if (false == input.has_bitmessagestream()) {
            return fail(input, log, "missing bitmessagestream");
        }

        if (input.bitmessageversion() >= bitmessage_limit_) {
            return fail(input, log, "invalid Bitmessage address version");
        }

        if (input.bitmessagestream() >= bitmessage_limit_) {
            return fail(input, log, "invalid Bitmessage address stream");
        }
    }

    return check_path(input, log);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(PaymentCode, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PaymentCode, (), 4, 4)

// A version 5 code is a bare 32-byte key: nothing of the older layout may be
// there.
auto version_5(const PaymentCode& input, const util::Logger& log) -> bool
{
    if (false == input.has_key()) { return fail(input, log, "missing key"); }

    if (input.key().size() != key_size_) {
        return fail(
            input, log, "unexpected key present ",
            static_cast<std::int64_t>(input.key().size()));
    }

    return check_forbidden(
               input, log,
               {{input.has_chaincode(), "unexpected chaincode present"},
                {input.has_bitmessage(), "unexpected bitmessage present"},
                {input.has_bitmessageversion(),
                 "unexpected bitmessageversion present"},
                {input.has_bitmessagestream(),
                 "unexpected bitmessagestream present"}}) &&
           check_path(input, log);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PaymentCode, (), 6, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PaymentCode)
}  // namespace syntax
}  // namespace lumvex::protobuf

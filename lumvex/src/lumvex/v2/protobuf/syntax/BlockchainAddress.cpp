#include "lumvex/v2/protobuf/syntax/check/BlockchainAddress.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_label_size_ = std::size_t{512};
}  // namespace

// The flags say what the account's keys are: public or private, of an HD or
// a legacy credential. Addresses sign with their keys.
auto version_1(
    const BlockchainAddress& input,
    const util::Logger& log,
    bool publicKey,
    bool hd) -> bool
{
    if (input.label().size() > maximum_label_size_) {
        return fail(input, log, "invalid label");
    }

    if (const auto size = input.contact().size();
        input.has_contact() && (0u != size) &&
        (false == in_identifier_bounds(size))) {
        return fail(
            input, log, "invalid contact size",
            static_cast<std::int64_t>(size));
    }

    if (false == input.has_key()) { return fail(input, log, "missing key"); }

    return check_child(
        input, log, BlockchainAddressAllowedAsymmetricKey(), "key", input.key(),
        hd ? CREDTYPE_HD : CREDTYPE_LEGACY,
        publicKey ? KEYMODE_PUBLIC : KEYMODE_PRIVATE, KEYROLE_SIGN);
}

// The addresses of payment-code directions and HD accounts hold public keys.
auto version_1(const BlockchainAddress& input, const util::Logger& log) -> bool
{
    return version_1(input, log, true, false);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(BlockchainAddress, (bool, bool), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_FORWARD(BlockchainAddress, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainAddress, (bool, bool), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainAddress, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainAddress)
}  // namespace syntax
}  // namespace lumvex::protobuf

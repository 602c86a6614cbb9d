#include "lumvex/v2/protobuf/syntax/check/BlockchainWalletKey.hpp"

#include <utility>

#include "lumvex/protobuf/BlockchainWalletKey.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Chains are named by the item types of the contract section.
constexpr auto chain_section_ = std::pair<std::uint32_t, ContactSectionName>{
    6u,
    CONTACTSECTION_CONTRACT};
}  // namespace

auto version_1(const BlockchainWalletKey& input, const util::Logger& log) -> bool
{
    if (false == ValidContactItemType(chain_section_, input.chain())) {
        return fail(input, log, "invalid chain");
    }

    if (false == input.has_nym() || input.nym().empty()) {
        return fail(input, log, "missing nym");
    }

    if (const auto size = input.nym().size();
        (size < minimum_identifier_size) || (size > maximum_identifier_size)) {
        return fail(input, log, "invalid nym size", static_cast<std::int64_t>(size));
    }

    if (false == input.has_subaccount() || input.subaccount().empty()) {
        return fail(input, log, "missing subaccount");
    }

    if (const auto size = input.subaccount().size();
        (size < minimum_identifier_size) || (size > maximum_identifier_size)) {
        return fail(
            input, log, "invalid subaccount size", static_cast<std::int64_t>(size));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainWalletKey, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainWalletKey)
}  // namespace syntax
}  // namespace lumvex::protobuf

#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountData.hpp"

#include <cstdint>

#include "lumvex/protobuf/BlockchainAccountBirthDate.pb.h"
#include "lumvex/protobuf/BlockchainAccountData.pb.h"
#include "lumvex/protobuf/BlockchainActivity.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountBirthDate.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainActivity.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const BlockchainAccountData& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_id() || input.id().empty()) {
        return fail(input, log, "missing id");
    }

    if (const auto size = input.id().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid id size", static_cast<std::int64_t>(size));
    }

    if ((false == ValidChainItemType(input.chain())) &&
        (CITEMTYPE_REGTEST != input.chain())) {
        return fail(input, log, "invalid type");
    }

    for (const auto& activity : input.unspent()) {
        if (false == check_child(
                         input, log,
                         BlockchainAccountDataAllowedBlockchainActivity(),
                         "unspent", activity)) {
            return false;
        }
    }

    for (const auto& activity : input.spent()) {
        if (false == check_child(
                         input, log,
                         BlockchainAccountDataAllowedBlockchainActivity(),
                         "spent", activity)) {
            return false;
        }
    }

    for (const auto& date : input.birth_dates()) {
        if (false ==
            check_child(
                input, log,
                BlockchainAccountDataAllowedBlockchainAccountBirthDate(),
                "birth_dates", date)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainAccountData, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainAccountData)
}  // namespace syntax
}  // namespace lumvex::protobuf

#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainTransactions.hpp"

#include "lumvex/protobuf/StorageBlockchainTransactions.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// One transaction and the activity threads that hold it.
auto version_1(
    const StorageBlockchainTransactions& input,
    const util::Logger& log) -> bool
{
    if (input.txid().empty()) { return fail(input, log, "missing txid"); }

    if (false == in_identifier_bounds(input.txid().size())) {
        return fail(
            input, log, "invalid txid size",
            static_cast<std::int64_t>(input.txid().size()));
    }

    for (const auto& thread : input.thread()) {
        if (false == in_identifier_bounds(thread.size())) {
            return fail(
                input, log, "invalid thread size",
                static_cast<std::int64_t>(thread.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageBlockchainTransactions, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageBlockchainTransactions)
}  // namespace syntax
}  // namespace lumvex::protobuf

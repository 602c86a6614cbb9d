#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainTransactions.hpp"

#include "lumvex/protobuf/StorageBlockchainTransactions.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto outside_identifier_size(std::size_t size) noexcept -> bool
{
    return (size < minimum_identifier_size) || (size > maximum_identifier_size);
}
}  // namespace

// One transaction and the activity threads that hold it.
auto version_1(
    const StorageBlockchainTransactions& input,
    const util::Logger& log) -> bool
{
    if (input.txid().empty()) { return fail(input, log, "missing txid"); }

    if (outside_identifier_size(input.txid().size())) {
        return fail(
            input,
            log,
            "invalid txid size",
            static_cast<std::int64_t>(input.txid().size()));
    }

    for (const auto& thread : input.thread()) {
        if (outside_identifier_size(thread.size())) {
            return fail(
                input,
                log,
                "invalid thread size",
                static_cast<std::int64_t>(thread.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageBlockchainTransactions, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageBlockchainTransactions)
}  // namespace syntax
}  // namespace lumvex::protobuf

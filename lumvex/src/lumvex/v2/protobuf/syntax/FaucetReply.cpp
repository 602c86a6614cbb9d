#include "lumvex/v2/protobuf/syntax/check/FaucetReply.hpp"

#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/protobuf/FaucetReply.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransaction.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_txid_size_ = std::size_t{20};
constexpr auto maximum_txid_size_ = std::size_t{116};
}  // namespace

// The faucet may answer with the id of the transaction it sent, the whole
// transaction, both or neither (it had nothing to send).
auto version_1(const FaucetReply& input, const util::Logger& log) -> bool
{
    if (const auto size = input.txid().size();
        (0u < size) &&
        ((minimum_txid_size_ > size) || (maximum_txid_size_ < size))) {
        return fail(
            input, log, "invalid txid size", static_cast<std::int64_t>(size));
    }

    if (false == input.has_transaction()) { return true; }

    return check_child(
        input, log, FaucetReplyAllowedBlockchainTransaction(), "transaction",
        input.transaction());
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(FaucetReply, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(FaucetReply, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(FaucetReply)
}  // namespace syntax
}  // namespace lumvex::protobuf

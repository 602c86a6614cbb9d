#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/protobuf/FaucetReply.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/FaucetReply.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto reply(std::uint32_t version, std::size_t txidSize) -> FaucetReply
{
    auto out = FaucetReply{};
    out.set_version(version);
    out.set_txid(std::string(txidSize, 't'));
    *out.mutable_transaction() = transaction();

    return out;
}
}  // namespace

TEST(
    FaucetReplyValidator,
    AnOptionalTxidOfTransactionSizeAndAnOptionalTransaction)
{
    const auto l = [](std::uint32_t v, const std::string& text) {
        return line<FaucetReply>(v, text);
    };
    const auto bare = [](std::uint32_t v) {
        auto out = FaucetReply{};
        out.set_version(v);

        return out;
    };
    const auto rows = std::vector<Row<FaucetReply>>{
        {"v1 txid and transaction", reply(1, 32), ""},
        {"v4 neither", bare(4), ""},
        {"v2 20-byte txid", reply(2, 20), ""},
        {"v3 116-byte txid", reply(3, 116), ""},
        {"empty txid", reply(1, 0), ""},
        {"19-byte txid", reply(3, 19), l(3, "invalid txid size(19)")},
        {"117-byte txid", reply(1, 117), l(1, "invalid txid size(117)")},
        {"transaction of version 2",
         changed(
             reply(1, 32),
             [](auto& r) { r.mutable_transaction()->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainTransaction failed: "
         "version "
         "outside allowed range [1, 1](2)",
         2, l(1, "invalid transaction")},
        {"transaction without txid",
         changed(
             reply(2, 32),
             [](auto& r) { r.mutable_transaction()->clear_txid(); }),
         line<BlockchainTransaction>(1, "missing txid"), 2,
         l(2, "invalid transaction")},
        {"version 5", reply(5, 32), l(5, "undefined version(5)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test

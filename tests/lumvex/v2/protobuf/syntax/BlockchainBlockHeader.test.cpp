#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockHeader.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// A header of Ethereum (chain type 5).
auto evm_header() -> BlockchainBlockHeader
{
    auto out = txo_header();
    out.set_type(5);
    out.mutable_evm()->set_version(1);

    return out;
}
}  // namespace

TEST(BlockchainBlockHeaderValidator, LocalDataChainFieldsAndHash)
{
    using Record = BlockchainBlockHeader;
    const auto hash = [](std::size_t size) {
        return changed(txo_header(), [size](auto& r) {
            r.set_hash(std::string(size, 'h'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"a bitcoin header", txo_header(), ""},
        {"a merged-mined header", merged_mined_header(), ""},
        {"TXO fields only",
         changed(
             txo_header(),
             [](auto& r) {
                 r.clear_local();
                 r.clear_hash();
             }),
         ""},
        {"TXO chain holding EVM fields",
         changed(
             txo_header(), [](auto& r) { r.mutable_evm()->set_version(1); }),
         line<Record>(1, "missing txo")},
        {"TXO chain without chain fields",
         changed(txo_header(), [](auto& r) { r.clear_txo(); }),
         line<Record>(1, "missing txo")},
        {"TXO fields with a short previous hash",
         changed(
             txo_header(),
             [](auto& r) {
                 r.mutable_txo()->set_previous_header(std::string(31, 'p'));
             }),
         "verify version 1 lumvex::protobuf::BlockchainTxoBlockHeaderFields "
         "failed: "
         "invalid previous_header size(31)",
         2, line<Record>(1, "invalid txo")},
        {"proof without a parent header, innermost first",
         changed(
             merged_mined_header(),
             [](auto& r) {
                 r.mutable_txo()->mutable_auxpow()->clear_parent_header();
             }),
         "verify version 1 lumvex::protobuf::BlockchainAuxpow failed: missing "
         "parent_header",
         3, line<Record>(1, "invalid txo")},
        {"an Ethereum header", evm_header(), ""},
        {"EVM chain holding TXO fields",
         changed(
             evm_header(),
             [](auto& r) { *r.mutable_txo() = txo_header().txo(); }),
         line<Record>(1, "missing evm")},
        {"EVM fields without a version",
         changed(
             evm_header(), [](auto& r) { r.mutable_evm()->clear_version(); }),
         "missing version for lumvex.protobuf.BlockchainEvmBlockHeaderFields",
         2, line<Record>(1, "invalid evm")},
        {"EVM fields of version 2",
         changed(
             evm_header(), [](auto& r) { r.mutable_evm()->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainEvmBlockHeaderFields "
         "failed: "
         "version outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid evm")},
        {"no chain type",
         changed(txo_header(), [](auto& r) { r.clear_type(); }),
         line<Record>(1, "Unknown type")},
        {"a chain without parameters",
         changed(txo_header(), [](auto& r) { r.set_type(114); }),
         line<Record>(1, "Unknown type")},
        {"unknown chain and bad local data report the local data",
         changed(
             txo_header(),
             [](auto& r) {
                 r.set_type(114);
                 r.mutable_local()->set_work(std::string(129, 'f'));
             }),
         "verify version 1 lumvex::protobuf::BlockchainBlockLocalData failed: "
         "invalid work size(129)",
         2, line<Record>(1, "invalid local")},
        {"empty hash", hash(0), ""},
        {"hash of 20 bytes", hash(20), ""},
        {"hash of 116 bytes", hash(116), ""},
        {"hash of 1 byte", hash(1), line<Record>(1, "invalid hash size(1)")},
        {"hash of 19 bytes", hash(19),
         line<Record>(1, "invalid hash size(19)")},
        {"hash of 117 bytes", hash(117),
         line<Record>(1, "invalid hash size(117)")},
        {"version 3", changed(txo_header(), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BlockchainBlockHeaderValidator, ParentVersionWithoutARowRefusesLocalData)
{
    using Record = BlockchainBlockHeader;
    const auto row = Row<Record>{
        "version 3 under the version-1 rules",
        changed(txo_header(), [](auto& r) { r.set_version(3); }),
        line<Record>(3, "allowed local version not defined for version(3)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test

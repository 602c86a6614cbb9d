#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransaction.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainTransactionValidator, FieldsInputsAndOutputs)
{
    using Record = BlockchainTransaction;
    const auto sized = [](auto set, std::size_t size) {
        return changed(transaction(), [set, size](auto& r) {
            set(r, std::string(size, 'h'));
        });
    };
    const auto txid = [&](std::size_t size) {
        return sized([](auto& r, auto v) { r.set_txid(v); }, size);
    };
    const auto serialized = [&](std::size_t size) {
        return sized([](auto& r, auto v) { r.set_serialized(v); }, size);
    };
    const auto blockhash = [&](std::size_t size) {
        return sized([](auto& r, auto v) { r.set_blockhash(v); }, size);
    };
    const auto wtxid = [&](std::size_t size) {
        return sized([](auto& r, auto v) { r.set_wtxid(v); }, size);
    };
    const auto conflict = [&](std::size_t size) {
        return sized([](auto& r, auto v) { r.add_conflicts(v); }, size);
    };
    const auto memo = [&](std::size_t size) {
        return sized([](auto& r, auto v) { r.set_memo(v); }, size);
    };
    auto bare = Record{};
    bare.set_version(1);
    bare.set_txid(std::string(32, 't'));
    const auto rows = std::vector<Row<Record>>{
        {"a mined transaction", transaction(), ""},
        {"only a txid", bare, ""},
        {"txid of 20 bytes", txid(20), ""},
        {"txid of 116 bytes", txid(116), ""},
        {"no txid", changed(transaction(), [](auto& r) { r.clear_txid(); }),
         line<Record>(1, "missing txid")},
        {"empty txid", txid(0), line<Record>(1, "missing txid")},
        {"txid of 19 bytes", txid(19),
         line<Record>(1, "invalid txid size(19)")},
        {"txid of 117 bytes", txid(117),
         line<Record>(1, "invalid txid size(117)")},
        {"serialized of 2 bytes", serialized(2), ""},
        // As large as a block can hold.
        {"serialized of 4,000,000 bytes", serialized(4'000'000), ""},
        {"serialized of 1 byte", serialized(1),
         line<Record>(1, "invalid serialized")},
        {"empty serialized", serialized(0),
         line<Record>(1, "invalid serialized")},
        {"serialized of 4,000,001 bytes", serialized(4'000'001),
         line<Record>(1, "invalid serialized")},
        {"input of version 2",
         changed(
             transaction(),
             [](auto& r) { r.mutable_input(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainTransactionInput failed: "
         "version outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid input")},
        // The innermost report comes first, then one for each enclosing
        // record.
        {"input without an outpoint",
         changed(
             transaction(),
             [](auto& r) { r.mutable_input(0)->clear_previous(); }),
         "verify version 1 lumvex::protobuf::BlockchainTransactionInput "
         "failed: "
         "missing previous",
         2, line<Record>(1, "invalid input")},
        {"input spending an output with a bad key",
         changed(
             transaction(),
             [](auto& r) {
                 r.mutable_input(0)
                     ->mutable_spends()
                     ->mutable_key(0)
                     ->clear_nym();
             }),
         "verify version 1 lumvex::protobuf::BlockchainWalletKey failed: "
         "missing nym",
         4, line<Record>(1, "invalid input")},
        {"an empty OP_RETURN output",
         changed(
             transaction(),
             [](auto& r) {
                 r.add_output()->set_version(1);
                 r.mutable_output(1)->set_script("\x6a");
             }),
         ""},
        {"output without a script",
         changed(
             transaction(),
             [](auto& r) { r.mutable_output(0)->clear_script(); }),
         "verify version 1 lumvex::protobuf::BlockchainTransactionOutput "
         "failed: "
         "missing script",
         2, line<Record>(1, "invalid output")},
        {"empty block hash", blockhash(0), ""},
        {"block hash of 20 bytes", blockhash(20), ""},
        {"block hash of 116 bytes", blockhash(116), ""},
        {"block hash of 19 bytes", blockhash(19),
         line<Record>(1, "invalid blockhash size(19)")},
        {"block hash of 117 bytes", blockhash(117),
         line<Record>(1, "invalid blockhash size(117)")},
        {"conflict of 32 bytes", conflict(32), ""},
        {"empty conflict", conflict(0),
         line<Record>(1, "invalid conflicts size(0)")},
        {"two bad conflicts report the first",
         changed(conflict(117), [](auto& r) { r.add_conflicts(""); }),
         line<Record>(1, "invalid conflicts size(117)")},
        {"memo of 512 bytes", memo(512), ""},
        {"memo of 513 bytes", memo(513), line<Record>(1, "invalid memo")},
        {"segwit flag 255",
         changed(transaction(), [](auto& r) { r.set_segwit_flag(255); }), ""},
        {"segwit flag 256",
         changed(transaction(), [](auto& r) { r.set_segwit_flag(256); }),
         line<Record>(1, "invalid segwit flag(256)")},
        {"empty wtxid", wtxid(0), ""},
        {"wtxid of 116 bytes", wtxid(116), ""},
        {"wtxid of 19 bytes", wtxid(19),
         line<Record>(1, "invalid wtxid size(19)")},
        {"wtxid of 117 bytes", wtxid(117),
         line<Record>(1, "invalid wtxid size(117)")},
        {"bad chain and no txid",
         changed(
             transaction(),
             [](auto& r) {
                 r.add_chain(CITEMTYPE_CUSTOM);
                 r.clear_txid();
             }),
         line<Record>(1, "invalid chain")},
        {"version 3", changed(transaction(), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BlockchainTransactionValidator, ChainsOfTheContractSection)
{
    using Record = BlockchainTransaction;
    const auto chain = [](ContactItemType type) {
        return changed(transaction(), [type](auto& r) {
            r.clear_chain();
            r.add_chain(type);
        });
    };
    auto rows = std::vector<Row<Record>>{};

    for (const auto type :
         {CITEMTYPE_BTC, CITEMTYPE_BCH, CITEMTYPE_ETHEREUM_OLYMPIC,
          CITEMTYPE_ETHEREUM_EXPANSE, CITEMTYPE_ZWD, CITEMTYPE_TNBSV,
          CITEMTYPE_ETHEREUM_GOERLI, CITEMTYPE_TNBSC}) {
        rows.push_back({ContactItemType_Name(type), chain(type), ""});
    }

    for (const auto type :
         {CITEMTYPE_ERROR, CITEMTYPE_ACCOMPLISHMENT, CITEMTYPE_PHILOSOPHY,
          CITEMTYPE_BOT, CITEMTYPE_RESERVED2, CITEMTYPE_CUSTOM,
          CITEMTYPE_TARNHOLD}) {
        rows.push_back(
            {ContactItemType_Name(type), chain(type),
             line<Record>(1, "invalid chain")});
    }

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BlockchainTransactionValidator, ParentVersionWithoutARowRefusesInputs)
{
    using Record = BlockchainTransaction;
    const auto row = Row<Record>{
        "version 3 under the version-1 rules",
        changed(transaction(), [](auto& r) { r.set_version(3); }),
        line<Record>(3, "allowed input version not defined for version(3)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test

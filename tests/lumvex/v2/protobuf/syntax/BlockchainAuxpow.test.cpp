#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAuxpow.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainAuxpowValidator, ParentHeaderCoinbaseAndBranches)
{
    using Record = BlockchainAuxpow;
    const auto rows = std::vector<Row<Record>>{
        {"a proof", auxpow(), ""},
        {"parent hash is not looked at",
         changed(auxpow(), [](auto& r) { r.clear_parent_hash(); }), ""},
        {"parent hash of 3 bytes",
         changed(auxpow(), [](auto& r) { r.set_parent_hash("abc"); }), ""},
        {"an EVM-style parent header",
         changed(
             auxpow(),
             [](auto& r) {
                 auto& header = *r.mutable_parent_header();
                 header.set_type(5);
                 header.mutable_evm()->set_version(1);
             }),
         ""},
        // The parent header is merged-mined itself: checked as deep as it goes.
        {"a merged-mined parent",
         changed(
             auxpow(),
             [](auto& r) {
                 *r.mutable_parent_header() = merged_mined_header();
             }),
         ""},
        {"no parent header and no parent transaction",
         changed(
             auxpow(),
             [](auto& r) {
                 r.clear_parent_header();
                 r.clear_parent_tx();
             }),
         line<Record>(1, "missing parent_header")},
        {"parent header of an unknown chain",
         changed(
             auxpow(),
             [](auto& r) { r.mutable_parent_header()->set_type(114); }),
         "verify version 1 lumvex::protobuf::BlockchainBlockHeader failed: "
         "Unknown type",
         2, line<Record>(1, "invalid parent_header")},
        {"a bad proof two parents up",
         changed(
             auxpow(),
             [](auto& r) {
                 *r.mutable_parent_header() = merged_mined_header();
                 r.mutable_parent_header()
                     ->mutable_txo()
                     ->mutable_auxpow()
                     ->mutable_inclusion_proof()
                     ->add_hash("");
             }),
         "verify version 1 lumvex::protobuf::BlockchainMerkleBranch failed: "
         "invalid hash size(0)",
         5, line<Record>(1, "invalid parent_header")},
        {"no parent transaction",
         changed(auxpow(), [](auto& r) { r.clear_parent_tx(); }),
         line<Record>(1, "missing parent_tx")},
        {"parent transaction of version 2, branches not looked at",
         changed(
             auxpow(),
             [](auto& r) {
                 r.mutable_parent_tx()->set_version(2);
                 r.clear_coinbase_proof();
             }),
         "verify version 2 lumvex.protobuf.BlockchainTransaction failed: "
         "version "
         "outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid parent_tx")},
        {"no coinbase proof",
         changed(auxpow(), [](auto& r) { r.clear_coinbase_proof(); }),
         line<Record>(1, "missing coinbase_proof")},
        {"coinbase proof with a hash of 19 bytes",
         changed(
             auxpow(),
             [](auto& r) {
                 r.mutable_coinbase_proof()->set_hash(1, std::string(19, 'm'));
             }),
         "verify version 1 lumvex::protobuf::BlockchainMerkleBranch failed: "
         "invalid hash size(19)",
         2, line<Record>(1, "invalid coinbase_proof")},
        {"no inclusion proof",
         changed(auxpow(), [](auto& r) { r.clear_inclusion_proof(); }),
         line<Record>(1, "missing inclusion_proof")},
        {"inclusion proof with a hash of 19 bytes",
         changed(
             auxpow(),
             [](auto& r) {
                 r.mutable_inclusion_proof()->set_hash(1, std::string(19, 'm'));
             }),
         "verify version 1 lumvex::protobuf::BlockchainMerkleBranch failed: "
         "invalid hash size(19)",
         2, line<Record>(1, "invalid inclusion_proof")},
        {"version 2", changed(auxpow(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test

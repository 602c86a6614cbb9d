#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainWalletKey.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainWalletKey.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainWalletKeyValidator, ChainNymAndSubaccount)
{
    using Record = BlockchainWalletKey;
    const auto rows = std::vector<Row<Record>>{
        {"a bitcoin key", wallet_key(), ""},
        {"subchain and index are not looked at",
         changed(
             wallet_key(),
             [](auto& r) {
                 r.clear_subchain();
                 r.set_index(4'000'000'000u);
             }),
         ""},
        {"nym and subaccount of 116 bytes",
         changed(
             wallet_key(),
             [](auto& r) {
                 r.set_nym(std::string(116, 'n'));
                 r.set_subaccount(std::string(116, 'a'));
             }),
         ""},
        {"chain error, checked before the nym",
         changed(
             wallet_key(),
             [](auto& r) {
                 r.set_chain(CITEMTYPE_ERROR);
                 r.clear_nym();
             }),
         line<Record>(1, "invalid chain")},
        {"no chain", changed(wallet_key(), [](auto& r) { r.clear_chain(); }),
         line<Record>(1, "invalid chain")},
        {"a contact item type that is no chain",
         changed(
             wallet_key(), [](auto& r) { r.set_chain(CITEMTYPE_INDIVIDUAL); }),
         line<Record>(1, "invalid chain")},
        {"no nym", changed(wallet_key(), [](auto& r) { r.clear_nym(); }),
         line<Record>(1, "missing nym")},
        {"empty nym", changed(wallet_key(), [](auto& r) { r.set_nym(""); }),
         line<Record>(1, "missing nym")},
        {"nym of 19 bytes",
         changed(
             wallet_key(), [](auto& r) { r.set_nym(std::string(19, 'n')); }),
         line<Record>(1, "invalid nym size(19)")},
        {"nym of 117 bytes",
         changed(
             wallet_key(), [](auto& r) { r.set_nym(std::string(117, 'n')); }),
         line<Record>(1, "invalid nym size(117)")},
        {"no subaccount",
         changed(wallet_key(), [](auto& r) { r.clear_subaccount(); }),
         line<Record>(1, "missing subaccount")},
        {"subaccount of 117 bytes",
         changed(
             wallet_key(),
             [](auto& r) { r.set_subaccount(std::string(117, 'a')); }),
         line<Record>(1, "invalid subaccount size(117)")},
        {"version 2", changed(wallet_key(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test

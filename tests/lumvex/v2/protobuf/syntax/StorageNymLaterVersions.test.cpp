#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageNym.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNym.hpp"
#include "BlockchainRecords.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto account_list() -> StorageBlockchainAccountList
{
    auto out = StorageBlockchainAccountList{};
    out.set_version(1);
    out.set_id(CITEMTYPE_BTC);
    out.add_list(std::string(32, 'a'));

    return out;
}

auto hd(std::uint32_t version) -> HDAccount
{
    auto out = HDAccount{};
    out.set_version(version);
    *out.mutable_deterministic() = deterministic_account(version);
    *out.add_internaladdress() = blockchain_address(version);
    *out.add_externaladdress() = blockchain_address(version);
    out.mutable_hd()->set_version(1);

    return out;
}

auto stored_purse() -> StoragePurse
{
    auto out = StoragePurse{};
    out.set_version(1);
    out.set_notary(std::string(20, 'n'));
    out.set_unit(std::string(20, 'u'));
    *out.mutable_purse() = storage_item_hash(2);

    return out;
}

// The item hash window's last version for a nym version.
auto last_item(std::uint32_t version) -> std::uint32_t
{
    return (8u == version) ? 8u : 9u;
}

// A nym of the version holding every field that version admits.
auto full_nym(std::uint32_t version) -> StorageNym
{
    auto out = StorageNym{};
    out.set_version(version);
    out.set_nymid("");
    *out.mutable_credlist() = storage_item_hash(2);
    *out.mutable_incomingpeerrequests() = storage_item_hash(5);
    *out.mutable_threads() = storage_item_hash(last_item(version));
    *out.mutable_accounts() = storage_item_hash(3);
    *out.add_bitcoin_hd_index() = account_list();
    *out.add_bitcoin_hd() = hd(1);
    out.set_issuers(std::string(20, 'i'));
    out.set_paymentworkflow("");
    out.set_bip47(std::string(116, 'b'));
    *out.add_purse() = stored_purse();
    *out.add_purse() = stored_purse();

    if (version >= 10u) {
        *out.add_ethereum_hd_index() = account_list();
        *out.add_ethereum_hd() = ethereum_account((10u == version) ? 1u : 2u);
    }

    return out;
}

}  // namespace

TEST(StorageNymValidator, VersionsEightToTwenty)
{
    using Nym = StorageNym;
    auto rows = std::vector<Row<Nym>>{
        {"v8 thread hash of version 9",
         changed(
             full_nym(8),
             [](auto& r) { *r.mutable_threads() = storage_item_hash(9); }),
         outside_range("StorageItemHash", 9, "[2, 8]"), 2,
         line<Nym>(8, "invalid threads")},
        {"v10 Ethereum account of version 2",
         changed(
             full_nym(10),
             [](auto& r) { *r.mutable_ethereum_hd(0) = ethereum_account(2); }),
         outside_range("BlockchainEthereumAccountData", 2, "[1, 1]"), 2,
         line<Nym>(10, "invalid ethereum_hd")},
        {"v11 Ethereum account of version 1",
         changed(
             full_nym(11),
             [](auto& r) { *r.mutable_ethereum_hd(0) = ethereum_account(1); }),
         outside_range("BlockchainEthereumAccountData", 1, "[2, 2]"), 2,
         line<Nym>(11, "invalid ethereum_hd")},
        {"v11 HD account of version 2",
         changed(
             full_nym(11), [](auto& r) { *r.mutable_bitcoin_hd(0) = hd(2); }),
         ""},
    };

    for (auto v = 8u; v <= 11u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"full", full_nym(v), ""},
                {"version alone",
                 changed(StorageNym{}, [&](auto& r) { r.set_version(v); }), ""},
                {"credential list without version",
                 changed(
                     full_nym(v),
                     [](auto& r) { r.mutable_credlist()->clear_version(); }),
                 "missing version for lumvex.protobuf.StorageItemHash", 2,
                 line<Nym>(v, "invalid credlist")},
                {"mail inbox hash of version 1",
                 changed(
                     full_nym(v),
                     [](auto& r) {
                         *r.mutable_mailinbox() = storage_item_hash(1);
                     }),
                 outside_range(
                     "StorageItemHash", 1,
                     "[2, " + std::to_string(last_item(v)) + "]"),
                 2, line<Nym>(v, "invalid mailinbox")},
                {"bad incoming requests before a bad issuer list",
                 changed(
                     full_nym(v),
                     [](auto& r) {
                         r.mutable_incomingpeerrequests()->clear_hash();
                         r.set_issuers("x");
                     }),
                 line<StorageItemHash>(5, "missing hash"), 2,
                 line<Nym>(v, "invalid incomingpeerrequests")},
                {"account index of version 2",
                 changed(
                     full_nym(v),
                     [](auto& r) {
                         r.mutable_bitcoin_hd_index(0)->set_version(2);
                     }),
                 outside_range("StorageBlockchainAccountList", 2, "[1, 1]"), 2,
                 line<Nym>(v, "invalid bitcoin_hd_index")},
                {"1-byte issuer list",
                 changed(full_nym(v), [](auto& r) { r.set_issuers("x"); }),
                 line<Nym>(v, "invalid issuers size(1)")},
                {"19-byte issuer list",
                 changed(
                     full_nym(v),
                     [](auto& r) { r.set_issuers(std::string(19, 'i')); }),
                 line<Nym>(v, "invalid issuers size(19)")},
                {"117-byte workflow list",
                 changed(
                     full_nym(v),
                     [](auto& r) {
                         r.set_paymentworkflow(std::string(117, 'p'));
                     }),
                 line<Nym>(v, "invalid paymentworkflow size(117)")},
                {"19-byte channel list",
                 changed(
                     full_nym(v),
                     [](auto& r) { r.set_bip47(std::string(19, 'b')); }),
                 line<Nym>(v, "invalid bip47 size(19)")},
                {"second purse without notary, before Ethereum fields",
                 changed(
                     full_nym(v),
                     [](auto& r) {
                         r.mutable_purse(1)->clear_notary();
                         r.mutable_ethereum_hd_index()->Add()->set_version(2);
                     }),
                 line<StoragePurse>(1, "missing notary"), 2,
                 line<Nym>(v, "invalid purse")},
                {"purse of version 2",
                 changed(
                     full_nym(v),
                     [](auto& r) { r.mutable_purse(0)->set_version(2); }),
                 outside_range("StoragePurse", 2, "[1, 1]"), 2,
                 line<Nym>(v, "invalid purse")},
            });

        if (v < 10u) {
            rows.insert(
                rows.end(),
                {
                    {"Ethereum index and account",
                     changed(
                         full_nym(v),
                         [](auto& r) {
                             *r.add_ethereum_hd_index() = account_list();
                             *r.add_ethereum_hd() = ethereum_account(1);
                         }),
                     line<Nym>(v, "unexpected ethereum_hd_index present")},
                    {"Ethereum account",
                     changed(
                         full_nym(v),
                         [](auto& r) {
                             *r.add_ethereum_hd() = ethereum_account(1);
                         }),
                     line<Nym>(v, "unexpected ethereum_hd present")},
                    {"HD account of version 2",
                     changed(
                         full_nym(v),
                         [](auto& r) { *r.mutable_bitcoin_hd(0) = hd(2); }),
                     outside_range("HDAccount", 2, "[1, 1]"), 2,
                     line<Nym>(v, "invalid bitcoin_hd")},
                });
        } else {
            rows.insert(
                rows.end(),
                {
                    {"Ethereum index of version 2",
                     changed(
                         full_nym(v),
                         [](auto& r) {
                             r.mutable_ethereum_hd_index(0)->set_version(2);
                         }),
                     outside_range("StorageBlockchainAccountList", 2, "[1, 1]"),
                     2, line<Nym>(v, "invalid ethereum_hd_index")},
                    {"Ethereum account without its imported account",
                     changed(
                         full_nym(v),
                         [](auto& r) {
                             r.mutable_ethereum_hd(0)->clear_imported();
                         }),
                     line<BlockchainEthereumAccountData>(
                         (10u == v) ? 1u : 2u, "missing imported"),
                     2, line<Nym>(v, "invalid ethereum_hd")},
                });
        }
    }

    for (auto v = 12u; v <= 20u; ++v) {
        rows.push_back(
            {"version " + std::to_string(v),
             changed(full_nym(11), [&](auto& r) { r.set_version(v); }),
             line<Nym>(v, "undefined version(" + std::to_string(v) + ")"), 0});
    }

    expect_checked_rows(rows);
}

TEST(StorageNymValidator, LaterRulesReadTheRecordsOwnRows)
{
    const auto direct = [](const auto& record) {
        return version_8(record, util::LogError());
    };
    expect_row(
        Row<StorageNym>{
            "version 3 with an account index",
            changed(
                StorageNym{},
                [](auto& r) {
                    r.set_version(3);
                    *r.add_bitcoin_hd_index() = account_list();
                }),
            line<StorageNym>(
                3,
                "allowed bitcoin_hd_index version not defined for version(3)")},
        direct);
    expect_row(
        Row<StorageNym>{
            "version 3 with an item hash of version 3",
            changed(
                StorageNym{},
                [](auto& r) {
                    r.set_version(3);
                    *r.mutable_credlist() = storage_item_hash(3);
                }),
            ""},
        direct);
    expect_row(
        Row<StorageNym>{
            "version 9 with an Ethereum account under the version-10 rules",
            changed(full_nym(10), [](auto& r) { r.set_version(9); }),
            line<StorageNym>(
                9, "allowed ethereum_hd version not defined for version(9)")},
        [](const auto& record) {
            return version_10(record, util::LogError());
        });
}
}  // namespace lumvex::protobuf::test

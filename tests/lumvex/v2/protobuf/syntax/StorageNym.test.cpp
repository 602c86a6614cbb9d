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
auto nym(std::uint32_t version) -> StorageNym
{
    auto out = StorageNym{};
    out.set_version(version);

    return out;
}

// An HD account with its deterministic data and one address of each chain.
auto hd_account(std::uint32_t version) -> HDAccount
{
    auto out = HDAccount{};
    out.set_version(version);
    *out.mutable_deterministic() = deterministic_account(1);
    *out.add_internaladdress() = blockchain_address(1);
    *out.add_externaladdress() = blockchain_address(1);
    out.mutable_hd()->set_version(1);

    return out;
}

auto accounts() -> StorageBlockchainAccountList
{
    auto out = StorageBlockchainAccountList{};
    out.set_version(1);
    out.set_id(CITEMTYPE_BTC);
    out.add_list(std::string(32, 'a'));

    return out;
}

template <typename Change>
auto nym(std::uint32_t version, Change&& change) -> StorageNym
{
    return changed(nym(version), std::forward<Change>(change));
}

auto run(const StorageNym& record) -> bool
{
    const auto& log = util::LogError();

    switch (record.version()) {
    case 1u:
        return version_1(record, log);
    case 2u:
        return version_2(record, log);
    case 3u:
        return version_3(record, log);
    case 4u:
        return version_4(record, log);
    case 5u:
        return version_5(record, log);
    case 6u:
        return version_6(record, log);
    case 7u:
        return version_7(record, log);
    default:
        ADD_FAILURE() << "version " << record.version();
        return false;
    }
}
}  // namespace

TEST(StorageNymValidator, VersionsOneToSeven)
{
    using Record = StorageNym;
    auto rows = std::vector<Row<Record>>{};

    for (auto v = 1u; v <= 7u; ++v) {
        const auto child = (v >= 3u) ? 2u : 1u;
        rows.insert(
            rows.end(),
            {
                {"only the version", nym(v), ""},
                {"any name, every peer item",
                 nym(v,
                     [&](auto& r) {
                         r.set_nymid(std::string(300, 'n'));
                         *r.mutable_credlist() = storage_item_hash(child);
                         *r.mutable_sentpeerrequests() =
                             storage_item_hash(child);
                         *r.mutable_incomingpeerrequests() =
                             storage_item_hash(child);
                         *r.mutable_sentpeerreply() = storage_item_hash(child);
                         *r.mutable_incomingpeerreply() =
                             storage_item_hash(child);
                         *r.mutable_finishedpeerrequest() =
                             storage_item_hash(child);
                         *r.mutable_finishedpeerreply() =
                             storage_item_hash(child);
                         *r.mutable_processedpeerrequest() =
                             storage_item_hash(child);
                         *r.mutable_processedpeerreply() = storage_item_hash(v);
                     }),
                 ""},
                {"invalid item",
                 nym(v,
                     [&](auto& r) {
                         *r.mutable_finishedpeerreply() =
                             storage_item_hash(child);
                         r.mutable_finishedpeerreply()->clear_hash();
                     }),
                 line<StorageItemHash>(child, "missing hash"), 2,
                 line<Record>(v, "invalid finishedpeerreply")},
                {"item of a later version",
                 nym(v,
                     [&](auto& r) {
                         *r.mutable_credlist() = storage_item_hash(v + 1u);
                     }),
                 outside_range(
                     "StorageItemHash", v + 1u,
                     "[" + std::to_string(child) + ", " + std::to_string(v) +
                         "]"),
                 2, line<Record>(v, "invalid credlist")},
                {"a purse", nym(v, [](auto& r) { r.add_purse(); }),
                 line<Record>(v, "unexpected purse present")},
                {"an ethereum index",
                 nym(v, [](auto& r) { r.add_ethereum_hd_index(); }),
                 line<Record>(v, "unexpected ethereum_hd_index present")},
                {"an ethereum account",
                 nym(v, [](auto& r) { r.add_ethereum_hd(); }),
                 line<Record>(v, "unexpected ethereum_hd present")},
            });
    }

    rows.insert(
        rows.end(),
        {
            {"v1 mail inbox",
             nym(1,
                 [](auto& r) {
                     *r.mutable_mailinbox() = storage_item_hash(1);
                 }),
             line<Record>(1, "unexpected mailinbox present")},
            {"v2 mail inbox, outbox and threads",
             nym(2,
                 [](auto& r) {
                     *r.mutable_mailinbox() = storage_item_hash(1);
                     *r.mutable_mailoutbox() = storage_item_hash(2);
                     *r.mutable_threads() = storage_item_hash(2);
                 }),
             ""},
            {"v2 contexts",
             nym(2,
                 [](auto& r) { *r.mutable_contexts() = storage_item_hash(2); }),
             line<Record>(2, "unexpected contexts present")},
            {"v2 accounts",
             nym(2,
                 [](auto& r) { *r.mutable_accounts() = storage_item_hash(2); }),
             line<Record>(2, "unexpected accounts present")},
            {"v3 contexts and accounts",
             nym(3,
                 [](auto& r) {
                     *r.mutable_contexts() = storage_item_hash(2);
                     *r.mutable_accounts() = storage_item_hash(3);
                 }),
             ""},
            {"v3 no longer takes an item of version 1",
             nym(3,
                 [](auto& r) { *r.mutable_credlist() = storage_item_hash(1); }),
             outside_range("StorageItemHash", 1, "[2, 3]"), 2,
             line<Record>(3, "invalid credlist")},
            {"v3 account index",
             nym(3, [](auto& r) { *r.add_bitcoin_hd_index() = accounts(); }),
             line<Record>(3, "unexpected bitcoin_hd_index present")},
            {"v3 HD account",
             nym(3, [](auto& r) { r.add_bitcoin_hd()->set_version(1); }),
             line<Record>(3, "unexpected bitcoin_hd present")},
            {"v4 two identical account indexes",
             nym(4,
                 [](auto& r) {
                     *r.add_bitcoin_hd_index() = accounts();
                     *r.add_bitcoin_hd_index() = accounts();
                 }),
             ""},
            {"v4 invalid account index",
             nym(4,
                 [](auto& r) {
                     *r.add_bitcoin_hd_index() = accounts();
                     r.add_bitcoin_hd_index()->set_version(1);
                 }),
             line<StorageBlockchainAccountList>(1, "missing id"), 2,
             line<Record>(4, "invalid bitcoin_hd_index")},
            {"v4 account index of version 2",
             nym(4,
                 [](auto& r) {
                     *r.add_bitcoin_hd_index() = accounts();
                     r.mutable_bitcoin_hd_index(0)->set_version(2);
                 }),
             outside_range("StorageBlockchainAccountList", 2, "[1, 1]"), 2,
             line<Record>(4, "invalid bitcoin_hd_index")},
            {"v4 HD accounts and their indexes",
             nym(4,
                 [](auto& r) {
                     *r.add_bitcoin_hd_index() = accounts();
                     *r.add_bitcoin_hd() = hd_account(1);
                     *r.add_bitcoin_hd() = hd_account(1);
                 }),
             ""},
            {"v7 HD account with an address of version 2",
             nym(7,
                 [](auto& r) {
                     *r.add_bitcoin_hd() = hd_account(1);
                     r.mutable_bitcoin_hd(0)
                         ->mutable_internaladdress(0)
                         ->set_version(2);
                 }),
             outside_range("BlockchainAddress", 2, "[1, 1]"), 3,
             line<Record>(7, "invalid bitcoin_hd")},
            {"v4 third HD account of version 2",
             nym(4,
                 [](auto& r) {
                     *r.add_bitcoin_hd() = hd_account(1);
                     *r.add_bitcoin_hd() = hd_account(1);
                     *r.add_bitcoin_hd() = hd_account(2);
                 }),
             outside_range("HDAccount", 2, "[1, 1]"), 2,
             line<Record>(4, "invalid bitcoin_hd")},
            {"v4 issuers, even empty",
             nym(4, [](auto& r) { r.set_issuers(""); }),
             line<Record>(4, "unexpected issuers present")},
            {"v5 empty issuers", nym(5, [](auto& r) { r.set_issuers(""); }),
             ""},
            {"v5 20-byte issuers",
             nym(5, [](auto& r) { r.set_issuers(std::string(20, 'i')); }), ""},
            {"v5 116-byte issuers",
             nym(5, [](auto& r) { r.set_issuers(std::string(116, 'i')); }), ""},
            {"v5 19-byte issuers",
             nym(5, [](auto& r) { r.set_issuers(std::string(19, 'i')); }),
             line<Record>(5, "invalid issuers size(19)")},
            {"v5 117-byte issuers",
             nym(5, [](auto& r) { r.set_issuers(std::string(117, 'i')); }),
             line<Record>(5, "invalid issuers size(117)")},
            {"v5 payment workflows",
             nym(5,
                 [](auto& r) { r.set_paymentworkflow(std::string(32, 'p')); }),
             line<Record>(5, "unexpected paymentworkflow present")},
            {"v6 payment workflows",
             nym(6,
                 [](auto& r) { r.set_paymentworkflow(std::string(32, 'p')); }),
             ""},
            {"v6 short payment workflows",
             nym(6,
                 [](auto& r) { r.set_paymentworkflow(std::string(5, 'p')); }),
             line<Record>(6, "invalid paymentworkflow size(5)")},
            {"v6 payment-code channels",
             nym(6, [](auto& r) { r.set_bip47(std::string(20, 'b')); }),
             line<Record>(6, "unexpected bip47 present")},
            {"v7 payment-code channels",
             nym(7, [](auto& r) { r.set_bip47(std::string(20, 'b')); }), ""},
            {"v7 short payment-code channels",
             nym(7, [](auto& r) { r.set_bip47(std::string(10, 'b')); }),
             line<Record>(7, "invalid bip47 size(10)")},
            {"only the first fault in field order",
             nym(1,
                 [](auto& r) {
                     *r.mutable_credlist() = storage_item_hash(1);
                     r.mutable_credlist()->clear_hash();
                     r.add_purse();
                 }),
             line<StorageItemHash>(1, "missing hash"), 2,
             line<Record>(1, "invalid credlist")},
        });

    for (const auto& row : rows) { expect_row(row, run); }
}

TEST(StorageNymValidator, AVersionWithoutATableRowNamesItsOwnVersion)
{
    using Record = StorageNym;
    const auto rows = std::vector<Row<Record>>{
        {"version 2 record under the version-4 rules",
         nym(2, [](auto& r) { *r.add_bitcoin_hd_index() = accounts(); }),
         line<Record>(
             2, "allowed bitcoin_hd_index version not defined for version(2)")},
        {"empty lists consult no table",
         nym(2, [](auto& r) { r.set_issuers(std::string(20, 'i')); }), ""},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return version_5(record, util::LogError());
        });
    }
}
}  // namespace lumvex::protobuf::test

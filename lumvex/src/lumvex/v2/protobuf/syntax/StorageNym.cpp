#include "lumvex/v2/protobuf/syntax/check/StorageNym.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "lumvex/protobuf/StorageNym.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEthereumAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDAccount.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainAccountList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoragePurse.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// An item hash of the nym node and the first version that stores it.
struct NymItem
{
    bool present_;
    const StorageItemHash& child_;
    const char* word_;
    const char* unexpected_;
    std::uint32_t since_;
};

// The item hashes, in field order: optional from the version that
// introduced them, forbidden before.
auto check_items(
    const StorageNym& input,
    const util::Logger& log,
    const std::uint32_t rules) noexcept -> bool
{
    const auto items = std::array<NymItem, 14>{{
        {input.has_credlist(), input.credlist(), "credlist",
         "unexpected credlist present", 1u},
        {input.has_sentpeerrequests(), input.sentpeerrequests(),
         "sentpeerrequests", "unexpected sentpeerrequests present", 1u},
        {input.has_incomingpeerrequests(), input.incomingpeerrequests(),
         "incomingpeerrequests", "unexpected incomingpeerrequests present", 1u},
        {input.has_sentpeerreply(), input.sentpeerreply(), "sentpeerreply",
         "unexpected sentpeerreply present", 1u},
        {input.has_incomingpeerreply(), input.incomingpeerreply(),
         "incomingpeerreply", "unexpected incomingpeerreply present", 1u},
        {input.has_finishedpeerrequest(), input.finishedpeerrequest(),
         "finishedpeerrequest", "unexpected finishedpeerrequest present", 1u},
        {input.has_finishedpeerreply(), input.finishedpeerreply(),
         "finishedpeerreply", "unexpected finishedpeerreply present", 1u},
        {input.has_processedpeerrequest(), input.processedpeerrequest(),
         "processedpeerrequest", "unexpected processedpeerrequest present", 1u},
        {input.has_processedpeerreply(), input.processedpeerreply(),
         "processedpeerreply", "unexpected processedpeerreply present", 1u},
        {input.has_mailinbox(), input.mailinbox(), "mailinbox",
         "unexpected mailinbox present", 2u},
        {input.has_mailoutbox(), input.mailoutbox(), "mailoutbox",
         "unexpected mailoutbox present", 2u},
        {input.has_threads(), input.threads(), "threads",
         "unexpected threads present", 2u},
        {input.has_contexts(), input.contexts(), "contexts",
         "unexpected contexts present", 3u},
        {input.has_accounts(), input.accounts(), "accounts",
         "unexpected accounts present", 3u},
    }};

    for (const auto& item : items) {
        if (false == item.present_) { continue; }

        if (rules < item.since_) { return fail(input, log, item.unexpected_); }

        if (false == check_child(
                         input, log, StorageNymAllowedStorageItemHash(),
                         item.word_, item.child_)) {
            return false;
        }
    }

    return true;
}

// The block-chain account indexes and HD accounts, each entry through its
// gate; stored from version 4.
auto check_hd(
    const StorageNym& input,
    const util::Logger& log,
    const std::uint32_t rules) noexcept -> bool
{
    if (rules < 4u) {
        return check_forbidden(
            input, log,
            {{0 < input.bitcoin_hd_index_size(),
              "unexpected bitcoin_hd_index present"},
             {0 < input.bitcoin_hd_size(), "unexpected bitcoin_hd present"}});
    }

    for (const auto& index : input.bitcoin_hd_index()) {
        if (false == check_child(
                         input, log, StorageNymAllowedBlockchainAccountList(),
                         "bitcoin_hd_index", index)) {
            return false;
        }
    }

    for (const auto& account : input.bitcoin_hd()) {
        if (false == check_child(
                         input, log, StorageNymAllowedHDAccount(), "bitcoin_hd",
                         account)) {
            return false;
        }
    }

    return true;
}

// A reference to a list of the nym's own: optional, and when not empty an
// identifier of 20 to 116 bytes; forbidden before the version given.
auto check_reference(
    const StorageNym& input,
    const util::Logger& log,
    const std::uint32_t rules,
    const std::uint32_t since,
    const bool present,
    const std::string& value,
    const char* word) noexcept -> bool
{
    if (false == present) { return true; }

    if (rules < since) {
        return fail(input, log, "unexpected " + std::string{word} + " present");
    }

    const auto size = value.size();

    if ((0u < size) && (false == in_identifier_bounds(size))) {
        return fail(
            input, log, "invalid " + std::string{word} + " size",
            static_cast<std::int64_t>(size));
    }

    return true;
}

// The purses (from version 8) and the Ethereum account indexes and accounts
// (from version 10), each entry through its gate.
auto check_purses_and_ethereum(
    const StorageNym& input,
    const util::Logger& log,
    const std::uint32_t rules) noexcept -> bool
{
    for (const auto& purse : input.purse()) {
        if (false ==
            check_child(
                input, log, StorageNymAllowedStoragePurse(), "purse", purse)) {
            return false;
        }
    }

    if (rules < 10u) {
        return check_forbidden(
            input, log,
            {{0 < input.ethereum_hd_index_size(),
              "unexpected ethereum_hd_index present"},
             {0 < input.ethereum_hd_size(), "unexpected ethereum_hd present"}});
    }

    for (const auto& index : input.ethereum_hd_index()) {
        if (false == check_child(
                         input, log, StorageNymAllowedBlockchainAccountList(),
                         "ethereum_hd_index", index)) {
            return false;
        }
    }

    for (const auto& account : input.ethereum_hd()) {
        if (false == check_child(
                         input, log,
                         StorageNymAllowedBlockchainEthereumAccountData(),
                         "ethereum_hd", account)) {
            return false;
        }
    }

    return true;
}

// The rules of versions 1 to 11, which differ only in the fields each
// version admits. The name field is never read.
auto check_nym(
    const StorageNym& input,
    const util::Logger& log,
    const std::uint32_t rules) noexcept -> bool
{
    if (false == check_items(input, log, rules)) { return false; }

    if (false == check_hd(input, log, rules)) { return false; }

    if (false == check_reference(
                     input, log, rules, 5u, input.has_issuers(),
                     input.issuers(), "issuers")) {
        return false;
    }

    if (false == check_reference(
                     input, log, rules, 6u, input.has_paymentworkflow(),
                     input.paymentworkflow(), "paymentworkflow")) {
        return false;
    }

    if (false ==
        check_reference(
            input, log, rules, 7u, input.has_bip47(), input.bip47(), "bip47")) {
        return false;
    }

    if (8u <= rules) { return check_purses_and_ethereum(input, log, rules); }

    return check_forbidden(
        input, log,
        {{0 < input.purse_size(), "unexpected purse present"},
         {0 < input.ethereum_hd_index_size(),
          "unexpected ethereum_hd_index present"},
         {0 < input.ethereum_hd_size(), "unexpected ethereum_hd present"}});
}
}  // namespace

auto version_1(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 1u);
}

// Mail boxes and threads.
auto version_2(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 2u);
}

// Contexts and accounts.
auto version_3(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 3u);
}

// Block-chain account indexes and HD accounts.
auto version_4(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 4u);
}

// The issuer list.
auto version_5(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 5u);
}

// The payment workflow list.
auto version_6(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 6u);
}

// The payment-code channel list.
auto version_7(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 7u);
}

// Purses.
auto version_8(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 8u);
}

// The version 8 rules; item hashes of version 9 by the table row.
auto version_9(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 9u);
}

// Ethereum account indexes and accounts.
auto version_10(const StorageNym& input, const util::Logger& log) -> bool
{
    return check_nym(input, log, 10u);
}

// Version 11 admits HD accounts of version 2 and Ethereum accounts of
// version 2 only, by its table rows.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageNym, (), 11, 11, 10)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageNym, (), 12, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageNym)
}  // namespace syntax
}  // namespace lumvex::protobuf

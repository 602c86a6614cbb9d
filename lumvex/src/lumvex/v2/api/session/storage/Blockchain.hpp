#pragma once

// The identifier the store files a nym's block-chain activity under: the
// nym's account on a chain. A transaction's item in an activity thread is
// blockchain::crypto::blockchain_thread_item_id.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::blockchain::crypto::internal
{
class Account
{
public:
    // The id of nym's block-chain account on chain: the account identifier
    // of subtype blockchain_account of the nym id's bytes followed by the
    // chain's value as 4 little-endian bytes.
    static auto GetID(
        const api::internal::Factory& factory,
        const base::identifier::Nym& nym,
        blockchain::Type chain) noexcept -> base::identifier::Account;

    Account() = delete;
};
}  // namespace lumvex::blockchain::crypto::internal

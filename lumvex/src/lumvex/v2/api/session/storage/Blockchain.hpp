#pragma once

// The identifiers the store files block-chain activity under: the item of a
// transaction in a nym's activity thread, and a nym's account on a chain.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::blockchain::crypto
{
// The identifier of a transaction's item in an activity thread: the
// preimage identifier of the HMAC-SHA256 of the transaction id under the
// chain's value as 4 little-endian bytes. The same for every nym.
auto blockchain_thread_item_id(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    blockchain::Type chain,
    const blockchain::transaction::Hash& txid) noexcept -> base::Identifier;
}  // namespace lumvex::blockchain::crypto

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

#pragma once

// What an EVM subaccount answers: the single key of a nym on an
// Ethereum-style chain with its balance, the transactions that paid in and
// out, and the nonces of outgoing transactions.

#include <cstdint>
#include <memory_resource>
#include <set>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/crypto/Imported.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
class EVM : virtual public Imported
{
public:
    using Nonce = std::uint64_t;
    using Nonces = std::pmr::set<Nonce>;
    using Txids = std::pmr::set<transaction::Hash>;

    [[nodiscard]] virtual auto Balance() const noexcept -> base::Amount = 0;
    [[nodiscard]] virtual auto KnownIncoming(
        util::alloc::Default alloc = {}) const noexcept -> Txids = 0;
    [[nodiscard]] virtual auto KnownOutgoing(
        util::alloc::Default alloc = {}) const noexcept -> Txids = 0;
    // The nonces below NextOutgoing() of no known outgoing transaction.
    [[nodiscard]] virtual auto MissingOutgoing(
        util::alloc::Default alloc = {}) const noexcept -> Nonces = 0;
    // The nonce the next outgoing transaction takes.
    [[nodiscard]] virtual auto NextOutgoing() const noexcept -> Nonce = 0;
    // Each of these records the transaction on the key and saves; false when
    // the save failed (what changed in memory stays).
    virtual auto AddIncoming(
        const base::Amount& balance,
        const transaction::Hash& txid,
        bool confirmed) noexcept -> bool = 0;
    virtual auto AddIncoming(
        const transaction::Hash& txid,
        bool confirmed) noexcept -> bool = 0;
    virtual auto AddOutgoing(
        const base::Amount& balance,
        Nonce nonce,
        const transaction::Hash& txid,
        bool confirmed) noexcept -> bool = 0;
    virtual auto AddOutgoing(
        Nonce nonce,
        const transaction::Hash& txid,
        bool confirmed) noexcept -> bool = 0;
    virtual auto UpdateBalance(const base::Amount& balance) noexcept
        -> bool = 0;

    ~EVM() override = default;
};
}  // namespace lumvex::blockchain::crypto::internal

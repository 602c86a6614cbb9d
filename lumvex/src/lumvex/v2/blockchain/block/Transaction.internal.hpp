#pragma once

// The implementation interfaces of transactions. An object of exactly
// blockchain::internal::Transaction is the blank transaction; an object of
// exactly style::txo::internal::Transaction is the blank Bitcoin-family
// transaction, which embeds a handle to itself for AsTXOPublic().
// TransactionPrivate holds the two ids every implementation answers.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Factory;
class Session;
}  // namespace lumvex::api

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::protobuf
{
class BlockchainTransaction;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::blockchain::block
{
class ContactAssociation;
class IndexedElements;
class Matches;
class ParsedPatterns;
class Pattern;

// Wallet index values of element bytes.
using ElementHashes = std::pmr::set<std::uint64_t>;
using Patterns = std::pmr::vector<Pattern>;
// The transactions of a scan in which the wallet confirmed a match: per
// txid, the matched input indexes, the matched output indexes and a copy of
// the transaction.
using ConfirmedMatches = std::pmr::map<
    transaction::Hash,
    std::tuple<
        std::pmr::set<std::uint32_t>,
        std::pmr::set<std::uint32_t>,
        blockchain::Transaction>>;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::style::txo
{
class EncodedTransaction;
class SigHash;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::transaction
{
class Input;
class Output;
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::blockchain::style::txo::internal
{
class Transaction;
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::internal
{
class Transaction : virtual public util::pmr::Allocated
{
public:
    // Clears a handle's implementation pointer without destroying it.
    static auto Reset(blockchain::Transaction& tx) noexcept -> void;

    [[nodiscard]] virtual auto AsTXO() const noexcept
        -> const style::txo::internal::Transaction&;
    [[nodiscard]] virtual auto AsTXOPublic() const noexcept
        -> const style::txo::Transaction&;
    // The local nyms owning a wallet key of an input or output.
    [[nodiscard]] virtual auto AssociatedLocalNyms(
        const api::session::crypto::Blockchain& crypto,
        allocator_type alloc) const noexcept
        -> std::pmr::set<base::identifier::Nym>;
    // The contacts the inputs and outputs name, without the contact that
    // stands for nym.
    [[nodiscard]] virtual auto AssociatedRemoteContacts(
        const api::session::Client& client,
        const base::identifier::Nym& nym,
        allocator_type alloc) const noexcept -> std::pmr::set<base::Identifier>;
    // The index of the transaction in its block, when known.
    [[nodiscard]] virtual auto BlockPosition() const noexcept
        -> std::optional<std::size_t>;
    [[nodiscard]] virtual auto CalculateSize() const noexcept -> std::size_t;
    // The chains the transaction is known on.
    [[nodiscard]] virtual auto Chains(allocator_type alloc) const noexcept
        -> std::pmr::set<blockchain::Type>;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Transaction*;
    // The witness hash.
    [[nodiscard]] virtual auto Hash() const noexcept
        -> const transaction::Hash&;
    // The txid.
    [[nodiscard]] virtual auto ID() const noexcept -> const transaction::Hash&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // The user's memo, else the first note of an output.
    [[nodiscard]] virtual auto Memo(
        const api::session::crypto::Blockchain& crypto) const noexcept
        -> std::string;
    // What the transaction adds to the nym's balance: its outputs paying
    // the nym less the outputs of the nym its inputs spend.
    [[nodiscard]] virtual auto NetBalanceChange(
        const api::session::crypto::Blockchain& crypto,
        const base::identifier::Nym& nym) const noexcept -> base::Amount;
    // A readable dump: version, inputs, outputs and lock time.
    [[nodiscard]] virtual auto Print(const api::Crypto& crypto) const noexcept
        -> std::string;
    [[nodiscard]] virtual auto Print(
        const api::Crypto& crypto,
        allocator_type alloc) const noexcept -> std::pmr::string;

    [[nodiscard]] virtual auto AsTXO() noexcept
        -> style::txo::internal::Transaction&;
    [[nodiscard]] virtual auto AsTXOPublic() noexcept
        -> style::txo::Transaction&;
    // Lets every input and output confirm the candidates; when one does,
    // adds the matched indexes and a copy of the transaction to out under
    // the txid.
    virtual auto ConfirmMatches(
        const util::Logger& log,
        const api::session::crypto::Blockchain& crypto,
        const blockchain::block::Matches& candidates,
        blockchain::block::ConfirmedMatches& out,
        util::alloc::Strategy alloc) noexcept -> void;
    virtual auto SetMinedPosition(
        const blockchain::block::Position& position) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Transaction(allocator_type alloc) noexcept;
    Transaction() = delete;
    Transaction(const Transaction& rhs, allocator_type alloc) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction(Transaction&&) = delete;
    auto operator=(const Transaction&) -> Transaction& = delete;
    auto operator=(Transaction&&) -> Transaction& = delete;

    ~Transaction() override;
};
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain::style::txo::internal
{
class Transaction : virtual public blockchain::internal::Transaction
{
public:
    // For each wallet key: its sender and recipient contacts.
    using KeyData =
        std::map<crypto::Key, blockchain::block::ContactAssociation>;

    // The process-wide blank Bitcoin-family transaction.
    [[nodiscard]] static auto Blank() noexcept -> const Transaction&;
    // A new blank Bitcoin-family transaction on alloc.
    [[nodiscard]] static auto Blank(allocator_type alloc) noexcept
        -> Transaction*;

    [[nodiscard]] auto AsTXO() const noexcept -> const Transaction& final
    {
        return *this;
    }
    [[nodiscard]] auto AsTXOPublic() const noexcept
        -> const style::txo::Transaction& final
    {
        return self_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Transaction* override;
    [[nodiscard]] virtual auto ConfirmationHeight() const noexcept
        -> blockchain::block::Height;
    // Adds the compact-filter elements of the inputs and outputs.
    virtual auto ExtractElements(
        filter::gcs::Type type,
        blockchain::block::IndexedElements& out) const noexcept -> void;
    // Adds the matches of the inputs (spends of the outpoints in txos) and
    // of the outputs (the wallet elements in elements) to out.
    virtual auto FindMatches(
        const api::Session& api,
        filter::gcs::Type type,
        const blockchain::block::Patterns& txos,
        const blockchain::block::ParsedPatterns& elements,
        const util::Logger& log,
        blockchain::block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void;
    // The transaction part of a legacy signature preimage; empty on failure.
    [[nodiscard]] virtual auto GetPreimageBTC(
        std::size_t index,
        const SigHash& sigHash,
        util::alloc::Strategy alloc) const noexcept -> base::ByteArray;
    // The identifier of the byte form without input scripts and witnesses.
    [[nodiscard]] virtual auto IDNormalized(
        const api::Factory& factory) const noexcept -> const base::Identifier&;
    // The wallet index values of the elements of the inputs and outputs.
    [[nodiscard]] virtual auto IndexElements(
        const api::Session& api,
        allocator_type alloc) const noexcept -> blockchain::block::ElementHashes;
    [[nodiscard]] virtual auto Inputs() const noexcept
        -> std::span<const transaction::Input>;
    [[nodiscard]] virtual auto IsGeneration() const noexcept -> bool;
    [[nodiscard]] virtual auto Locktime() const noexcept -> std::uint32_t;
    // A copy: the position may change under another thread once the
    // metadata lock is released.
    [[nodiscard]] virtual auto MinedPosition() const noexcept
        -> blockchain::block::Position;
    [[nodiscard]] virtual auto Outputs() const noexcept
        -> std::span<const transaction::Output>;
    [[nodiscard]] virtual auto SegwitFlag() const noexcept -> std::byte;
    // The full byte form; the number of bytes written, or nothing.
    [[nodiscard]] virtual auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t>;
    // Fills the wire record from the transaction.
    [[nodiscard]] virtual auto Serialize(EncodedTransaction& out) const noexcept
        -> bool;
    // The stored record; nothing when a part cannot be written.
    [[nodiscard]] virtual auto Serialize(const api::Session& api) const noexcept
        -> std::optional<protobuf::BlockchainTransaction>;
    [[nodiscard]] virtual auto Timestamp() const noexcept -> Time;
    // The virtual size by the chain's segwit scale factor.
    [[nodiscard]] virtual auto VBytes(blockchain::Type chain) const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto Version() const noexcept -> std::int32_t;

    [[nodiscard]] auto AsTXO() noexcept -> Transaction& final { return *this; }
    [[nodiscard]] auto AsTXOPublic() noexcept -> style::txo::Transaction& final
    {
        return self_;
    }
    // Gives the input at index the output it spends.
    [[nodiscard]] virtual auto AssociatePreviousOutput(
        std::size_t index,
        const transaction::Output& output) noexcept -> bool;
    // Merges what another copy of the same transaction knows.
    virtual auto MergeMetadata(
        const api::session::crypto::Blockchain& crypto,
        blockchain::Type chain,
        const Transaction& rhs,
        const util::Logger& log) noexcept -> void;
    // Every input and output looks up the contacts of its keys again.
    virtual auto RefreshContacts(
        const api::session::crypto::Blockchain& crypto) noexcept -> void;
    // Gives every input and output the contacts of the keys it holds.
    virtual auto SetKeyData(const KeyData& data) noexcept -> void;
    virtual auto SetMemo(std::string_view memo) noexcept -> void;
    // The transaction's index in its block.
    virtual auto SetPosition(std::size_t position) noexcept -> void;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Transaction(allocator_type alloc) noexcept;
    Transaction() = delete;
    Transaction(const Transaction& rhs, allocator_type alloc) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction(Transaction&&) = delete;
    auto operator=(const Transaction&) -> Transaction& = delete;
    auto operator=(Transaction&&) -> Transaction& = delete;

    ~Transaction() override;

private:
    style::txo::Transaction self_;
};
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain
{
// The ids shared by every transaction implementation.
class TransactionPrivate : virtual public internal::Transaction
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> internal::Transaction* override;
    [[nodiscard]] auto Hash() const noexcept
        -> const transaction::Hash& override
    {
        return hash_;
    }
    [[nodiscard]] auto ID() const noexcept -> const transaction::Hash& override
    {
        return id_;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    TransactionPrivate(
        transaction::Hash id,
        transaction::Hash hash,
        allocator_type alloc) noexcept;
    TransactionPrivate() = delete;
    TransactionPrivate(
        const TransactionPrivate& rhs,
        allocator_type alloc) noexcept;
    TransactionPrivate(const TransactionPrivate&) = delete;
    TransactionPrivate(TransactionPrivate&&) = delete;
    auto operator=(const TransactionPrivate&) -> TransactionPrivate& = delete;
    auto operator=(TransactionPrivate&&) -> TransactionPrivate& = delete;

    ~TransactionPrivate() override;

private:
    const transaction::Hash id_;
    const transaction::Hash hash_;
};
}  // namespace lumvex::blockchain

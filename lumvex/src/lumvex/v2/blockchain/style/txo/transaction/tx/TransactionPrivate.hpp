#pragma once

// A Bitcoin-family transaction: its consensus fields, both ids, and what the
// wallet knows about it. The consensus fields never change after
// construction; the wallet data lives in the metadata, behind one mutex,
// and in the inputs and outputs, which guard their own.

#include <cstddef>
#include <cstdint>
#include <array>
#include <map>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/Element.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Metadata.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/SigHash.hpp"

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

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::block
{
class IndexedElements;
class Matches;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::style::txo
{
class EncodedTransaction;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::transaction
{
class Input;
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::style::txo
{
// Fills the input and output fields of a wire record and, when witness is
// set and some input has a witness item, its witnesses.
auto encode(
    std::span<const transaction::Input> inputs,
    std::span<const transaction::Output> outputs,
    bool witness,
    EncodedTransaction& out) noexcept(false) -> void;

class TransactionPrivate final : public blockchain::TransactionPrivate,
                                 public internal::Transaction
{
public:
    using InputList = std::pmr::vector<transaction::Input>;
    using OutputList = std::pmr::vector<transaction::Output>;
    using KeySet = std::pmr::set<crypto::Key>;

    static constexpr auto default_version_ = std::uint32_t{1};

    [[nodiscard]] auto AssociatedLocalNyms(
        const api::session::crypto::Blockchain& crypto,
        allocator_type alloc) const noexcept
        -> std::pmr::set<base::identifier::Nym> final;
    [[nodiscard]] auto AssociatedRemoteContacts(
        const api::session::Client& client,
        const base::identifier::Nym& nym,
        allocator_type alloc) const noexcept
        -> std::pmr::set<base::Identifier> final;

    [[nodiscard]] auto BlockPosition() const noexcept
        -> std::optional<std::size_t> final
    {
        return position_;
    }
    // The size of the full byte form.
    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t final;
    [[nodiscard]] auto Chains(allocator_type alloc) const noexcept
        -> std::pmr::set<blockchain::Type> final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Transaction* final;
    [[nodiscard]] auto ConfirmationHeight() const noexcept
        -> blockchain::block::Height final;
    // Adds the elements of the inputs and outputs; for ES also the txid.
    auto ExtractElements(filter::gcs::Type type, blockchain::block::IndexedElements& out)
        const noexcept -> void final;
    auto FindMatches(
        const api::Session& api,
        filter::gcs::Type type,
        const blockchain::block::Patterns& txos,
        const blockchain::block::ParsedPatterns& elements,
        const util::Logger& log,
        blockchain::block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void final;
    // The matches of the form above, sorted and without repeats.
    [[nodiscard]] auto FindMatches(
        const api::Session& api,
        filter::gcs::Type type,
        const blockchain::block::Patterns& txos,
        const blockchain::block::ParsedPatterns& elements,
        const util::Logger& log,
        util::alloc::Strategy alloc) const noexcept -> blockchain::block::Matches;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // The transaction part of a legacy signature preimage of input index:
    // the byte form of a copy whose input carries the signing subscript of
    // the output it spends. Only the base type all (with or without anyone
    // can pay). Empty, after one error line, on failure.
    [[nodiscard]] auto GetPreimageBTC(
        std::size_t index,
        const SigHash& sigHash,
        util::alloc::Strategy alloc) const noexcept -> base::ByteArray final;
    // The identifier of the byte form without input scripts and witnesses:
    // stable when the inputs are signed again.
    [[nodiscard]] auto IDNormalized(const api::Factory& factory) const noexcept
        -> const base::Identifier& final;
    [[nodiscard]] auto IndexElements(
        const api::Session& api,
        allocator_type alloc) const noexcept
        -> blockchain::block::ElementHashes final;
    [[nodiscard]] auto Inputs() const noexcept
        -> std::span<const transaction::Input> final;
    [[nodiscard]] auto IsGeneration() const noexcept -> bool final
    {
        return is_generation_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Keys(allocator_type alloc) const noexcept -> KeySet;
    [[nodiscard]] auto Locktime() const noexcept -> std::uint32_t final
    {
        return lock_time_;
    }
    [[nodiscard]] auto Memo(
        const api::session::crypto::Blockchain& crypto) const noexcept
        -> std::string final;
    [[nodiscard]] auto Memo(
        const api::session::crypto::Blockchain& crypto,
        allocator_type alloc) const noexcept -> std::pmr::string;
    [[nodiscard]] auto MinedPosition() const noexcept
        -> blockchain::block::Position final;
    [[nodiscard]] auto NetBalanceChange(
        const api::session::crypto::Blockchain& crypto,
        const base::identifier::Nym& nym) const noexcept -> base::Amount final;
    [[nodiscard]] auto Outputs() const noexcept
        -> std::span<const transaction::Output> final;
    [[nodiscard]] auto Print(const api::Crypto& crypto) const noexcept
        -> std::string final;
    [[nodiscard]] auto Print(const api::Crypto& crypto, allocator_type alloc)
        const noexcept -> std::pmr::string final;
    [[nodiscard]] auto SegwitFlag() const noexcept -> std::byte final
    {
        return segwit_flag_;
    }
    // The stored record; nothing when a part cannot be written.
    [[nodiscard]] auto Serialize(const api::Session& api) const noexcept
        -> std::optional<protobuf::BlockchainTransaction> final;
    // Fills the wire record from this transaction.
    [[nodiscard]] auto Serialize(EncodedTransaction& out) const noexcept
        -> bool final;
    // The full byte form; the number of bytes written, or nothing after an
    // error line. Marker, flag and witnesses are written only when some
    // input has a witness item (BIP-144), whatever the segwit flag.
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t> final;
    [[nodiscard]] auto Timestamp() const noexcept -> Time final
    {
        return time_;
    }
    // The virtual size by the chain's segwit scale factor.
    [[nodiscard]] auto VBytes(blockchain::Type chain) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto Version() const noexcept -> std::int32_t final
    {
        return version_;
    }

    [[nodiscard]] auto AssociatePreviousOutput(
        std::size_t index,
        const transaction::Output& output) noexcept -> bool final;
    auto ConfirmMatches(
        const util::Logger& log,
        const api::session::crypto::Blockchain& crypto,
        const blockchain::block::Matches& candidates,
        blockchain::block::ConfirmedMatches& out,
        util::alloc::Strategy alloc) noexcept -> void final;
    [[nodiscard]] auto ForTestingOnlyAddKey(
        std::size_t index,
        const crypto::Key& key) noexcept -> bool;
    auto MergeMetadata(
        const api::session::crypto::Blockchain& crypto,
        blockchain::Type chain,
        const internal::Transaction& rhs,
        const util::Logger& log) noexcept -> void final;
    [[nodiscard]] auto MutableOutputs() noexcept
        -> std::span<transaction::Output>;
    auto RefreshContacts(
        const api::session::crypto::Blockchain& crypto) noexcept -> void final;
    auto SetKeyData(const KeyData& data) noexcept -> void final;
    auto SetMemo(std::string_view memo) noexcept -> void final;
    auto SetMinedPosition(const blockchain::block::Position& pos) noexcept
        -> void final;
    auto SetPosition(std::size_t position) noexcept -> void final
    {
        position_ = position;
    }

    TransactionPrivate(
        std::uint32_t recordVersion,
        bool isGeneration,
        std::int32_t version,
        std::byte segwitFlag,
        std::uint32_t lockTime,
        const blockchain::transaction::Hash& txid,
        const blockchain::transaction::Hash& wtxid,
        Time time,
        std::string_view memo,
        InputList inputs,
        OutputList outputs,
        std::optional<base::ByteArray> extraPayload,
        std::set<blockchain::Type> chains,
        blockchain::block::Position minedPosition,
        std::optional<std::size_t> position,
        allocator_type alloc) noexcept(false);
    TransactionPrivate(const TransactionPrivate& rhs, allocator_type alloc)
        noexcept;
    TransactionPrivate() = delete;
    TransactionPrivate(const TransactionPrivate&) = delete;
    TransactionPrivate(TransactionPrivate&&) = delete;
    auto operator=(const TransactionPrivate&) -> TransactionPrivate& = delete;
    auto operator=(TransactionPrivate&&) -> TransactionPrivate& = delete;

    ~TransactionPrivate() final;

private:
    std::optional<std::size_t> position_;
    const std::uint32_t record_version_;
    const bool is_generation_;
    const std::int32_t version_;
    const std::byte segwit_flag_;
    const std::uint32_t lock_time_;
    const Time time_;
    InputList inputs_;
    OutputList outputs_;
    const std::optional<base::ByteArray> extra_payload_;
    mutable std::mutex lock_;
    mutable transaction::Metadata metadata_;

    // True when the full form carries marker, flag and witnesses: a
    // non-zero segwit flag and at least one witness item.
    [[nodiscard]] auto witness_due(bool normalized) const noexcept -> bool;
    // The caller holds lock_.
    auto calculate_size(bool normalized, transaction::Metadata& data)
        const noexcept -> std::size_t;
    auto serialize(
        Writer&& out,
        bool normalized,
        transaction::Metadata& data) const noexcept
        -> std::optional<std::size_t>;
};
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::factory
{
// A transaction assembled by the wallet or the block builder; a blank one,
// after an error line, on failure.
auto BitcoinTransaction(
    const api::Crypto& crypto,
    blockchain::Type chain,
    blockchain::Time time,
    const std::array<std::byte, 4>& version,
    const std::array<std::byte, 4>& lockTime,
    bool segwit,
    blockchain::style::txo::TransactionPrivate::InputList&& inputs,
    blockchain::style::txo::TransactionPrivate::OutputList&& outputs,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::internal::Transaction*;
// One serialized transaction; position is its index in its block, or the
// largest value when it is in none. A blank handle on failure.
auto BitcoinTransaction(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::size_t position,
    blockchain::Time time,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::Transaction;
// A transaction decoded by the block parser, whose ids it computed.
auto BitcoinTransaction(
    blockchain::Type chain,
    std::size_t position,
    blockchain::Time time,
    blockchain::style::txo::EncodedTransaction&& parsed,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::internal::Transaction*;
// A transaction read from the wallet database.
auto BitcoinTransaction(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    const protobuf::BlockchainTransaction& in,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::internal::Transaction*;
// The generation transaction of a new block: the height push and the
// coinbase data (cut to 100 bytes) spending the null outpoint, and exactly
// the given outputs. Blank when an output script is not valid.
auto BitcoinTransaction(
    const api::Crypto& crypto,
    blockchain::Type chain,
    blockchain::block::Height height,
    std::span<const std::tuple<
        base::Amount,
        blockchain::style::txo::Script,
        std::set<blockchain::crypto::Key>>> outputs,
    ReadView coinbase,
    std::int32_t version,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::internal::Transaction*;
}  // namespace lumvex::factory

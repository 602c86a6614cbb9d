#pragma once

// The input interface. An object of exactly this class is the blank input:
// queries answer zero, false, empty or blank objects and changes do nothing.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/style/txo/Element.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::base
{
class ByteArray;
}  // namespace lumvex::base

namespace lumvex::blockchain::block
{
class IndexedElements;
class Matches;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::blockchain::style::txo::transaction
{
class Output;
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::style::txo::transaction::internal
{
class Input : public util::pmr::Allocated
{
public:
    using KeySet = transaction::Input::KeySet;
    using Nyms = std::set<base::identifier::Nym>;
    using Contacts = std::set<base::Identifier>;
    // For each key: its sender contact and its recipient contact.
    using KeyData =
        std::map<crypto::Key, std::pair<base::Identifier, base::Identifier>>;
    using CryptoAPI = api::session::crypto::Blockchain;
    // Pairs of (signature, public key); an empty key adds no key push.
    using Signatures =
        std::span<const std::pair<std::string_view, std::string_view>>;

    virtual auto AssociatedLocalNyms(const CryptoAPI& crypto, Nyms& out)
        const noexcept -> void;
    virtual auto AssociatedRemoteContacts(
        const api::Session& api,
        Contacts& out) const noexcept -> void;
    [[nodiscard]] virtual auto AuxWork() const noexcept -> std::string_view;
    // The size of the wire form, or of the normalised form (41 bytes).
    [[nodiscard]] virtual auto CalculateSize(
        bool normalized = false) const noexcept -> std::size_t;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Input*;
    [[nodiscard]] virtual auto Coinbase() const noexcept -> std::string_view;
    virtual auto ExtractElements(
        filter::gcs::Type type,
        blockchain::block::IndexedElements& out) const noexcept -> void;
    virtual auto FindMatches(
        const api::Session& api,
        const blockchain::transaction::Hash& txid,
        filter::gcs::Type type,
        const blockchain::block::Patterns& txos,
        std::size_t index,
        const util::Logger& log,
        blockchain::block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void;
    // Adds the input's share of its transaction's size: base bytes and
    // witness-section bytes.
    virtual auto GetBytes(std::size_t& base, std::size_t& witness)
        const noexcept -> void;
    virtual auto IndexElements(
        const api::Session& api,
        blockchain::block::ElementHashes& out) const noexcept -> void;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    virtual auto Keys(KeySet& out) const noexcept -> void;
    [[nodiscard]] virtual auto Keys(allocator_type alloc) const noexcept
        -> KeySet;
    [[nodiscard]] virtual auto NetBalanceChange(
        const CryptoAPI& crypto,
        const base::identifier::Nym& nym,
        std::size_t index,
        const util::Logger& log) const noexcept -> base::Amount;
    [[nodiscard]] virtual auto PreviousOutput() const noexcept
        -> const Outpoint&;
    [[nodiscard]] virtual auto Print(const api::Crypto& crypto) const noexcept
        -> std::string;
    [[nodiscard]] virtual auto Print(
        const api::Crypto& crypto,
        allocator_type alloc) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto Script() const noexcept -> const txo::Script&;
    [[nodiscard]] virtual auto Sequence() const noexcept -> std::uint32_t;
    // The wire form; the number of bytes written, or nothing after an error
    // line.
    virtual auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t>;
    virtual auto Serialize(
        const api::Session& api,
        std::uint32_t index,
        protobuf::BlockchainTransactionInput& out) const noexcept -> bool;
    // The wire form without the script: outpoint, 0x00, sequence.
    virtual auto SerializeNormalized(Writer&& out) const noexcept
        -> std::optional<std::size_t>;
    // A copy with an empty input script, for signature hashes.
    [[nodiscard]] virtual auto SignatureVersion(
        allocator_type alloc) const noexcept -> transaction::Input;
    // A copy with the given script, for signature hashes.
    [[nodiscard]] virtual auto SignatureVersion(
        const txo::Script& subscript,
        allocator_type alloc) const noexcept -> transaction::Input;
    // A copy of the spent output. Throws std::runtime_error "previous
    // output missing" while it is unknown.
    [[nodiscard]] virtual auto Spends() const noexcept(false)
        -> transaction::Output;
    [[nodiscard]] virtual auto Witness() const noexcept
        -> std::span<const base::ByteArray>;

    virtual auto AddMultisigSignatures(Signatures signatures) noexcept -> bool;
    virtual auto AddSignatures(Signatures signatures) noexcept -> bool;
    virtual auto AssociatePreviousOutput(
        const transaction::Output& output) noexcept -> bool;
    virtual auto ConfirmMatches(
        const util::Logger& log,
        const CryptoAPI& crypto,
        const blockchain::block::Matches& candidates) noexcept -> bool;
    virtual auto MergeMetadata(
        const api::Crypto& crypto,
        const Input& rhs,
        std::size_t index,
        const util::Logger& log) noexcept -> void;
    virtual auto RefreshContacts(const CryptoAPI& crypto) noexcept -> void;
    // The script becomes the spent output's signing subscript.
    virtual auto ReplaceScript() noexcept -> bool;
    virtual auto SetKeyData(const KeyData& data) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Input(allocator_type alloc) noexcept;
    Input(const Input& rhs, allocator_type alloc) noexcept;
    Input(const Input&) = delete;
    Input(Input&&) = delete;
    auto operator=(const Input&) -> Input& = delete;
    auto operator=(Input&&) -> Input& = delete;

    ~Input() override;
};
}  // namespace lumvex::blockchain::style::txo::transaction::internal

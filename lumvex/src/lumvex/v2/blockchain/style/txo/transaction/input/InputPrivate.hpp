#pragma once

// The input of a Bitcoin-family transaction with its wallet metadata.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"

namespace lumvex::api
{
class Factory;
}  // namespace lumvex::api

namespace lumvex::blockchain::style::txo
{
class TXO;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::network::blockchain::txo
{
class CompactSize;
}  // namespace lumvex::network::blockchain::txo

namespace lumvex::blockchain::style::txo::transaction::input
{
// What the wallet knows about one input: the output it spends and that
// output's keys, the paying contact, and caches of sizes and index values.
struct Metadata
{
    transaction::Output previous_{};
    std::optional<std::size_t> size_{};
    std::optional<std::size_t> normalized_size_{};
    std::set<crypto::Key> keys_{};
    base::Identifier payer_{};
    bool script_hash_computed_{false};
    std::optional<std::uint64_t> script_hash_{};
    std::optional<std::set<std::uint64_t>> pubkey_hashes_{};

    auto ResetSize() noexcept -> void
    {
        size_.reset();
        normalized_size_.reset();
    }
};
}  // namespace lumvex::blockchain::style::txo::transaction::input

namespace lumvex::blockchain::style::txo::transaction
{
class InputPrivate final : public internal::Input
{
public:
    using Witnesses = std::vector<base::ByteArray>;

    static constexpr auto default_version_ = std::uint32_t{1};

    auto AssociatedLocalNyms(const CryptoAPI& crypto, Nyms& out) const noexcept
        -> void final;
    auto AssociatedRemoteContacts(const api::Session& api, Contacts& out)
        const noexcept -> void final;
    [[nodiscard]] auto AuxWork() const noexcept -> std::string_view final;
    [[nodiscard]] auto CalculateSize(bool normalized) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> internal::Input* final;
    [[nodiscard]] auto Coinbase() const noexcept -> std::string_view final;
    auto ExtractElements(
        filter::gcs::Type type,
        blockchain::block::IndexedElements& out) const noexcept -> void final;
    auto FindMatches(
        const api::Session& api,
        const blockchain::transaction::Hash& txid,
        filter::gcs::Type type,
        const blockchain::block::Patterns& txos,
        std::size_t index,
        const util::Logger& log,
        blockchain::block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void final;
    auto GetBytes(std::size_t& base, std::size_t& witness) const noexcept
        -> void final;
    auto IndexElements(
        const api::Session& api,
        blockchain::block::ElementHashes& out) const noexcept -> void final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto Keys(KeySet& out) const noexcept -> void final;
    [[nodiscard]] auto Keys(allocator_type alloc) const noexcept
        -> KeySet final;
    [[nodiscard]] auto NetBalanceChange(
        const CryptoAPI& crypto,
        const base::identifier::Nym& nym,
        std::size_t index,
        const util::Logger& log) const noexcept -> base::Amount final;
    [[nodiscard]] auto PreviousOutput() const noexcept -> const Outpoint& final;
    [[nodiscard]] auto Print(const api::Crypto& crypto) const noexcept
        -> std::string final;
    [[nodiscard]] auto Print(const api::Crypto& crypto, allocator_type alloc)
        const noexcept -> std::pmr::string final;
    [[nodiscard]] auto Script() const noexcept -> const txo::Script& final;
    [[nodiscard]] auto Sequence() const noexcept -> std::uint32_t final;
    auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t> final;
    auto Serialize(
        const api::Session& api,
        std::uint32_t index,
        protobuf::BlockchainTransactionInput& out) const noexcept -> bool final;
    auto SerializeNormalized(Writer&& out) const noexcept
        -> std::optional<std::size_t> final;
    [[nodiscard]] auto SignatureVersion(allocator_type alloc) const noexcept
        -> transaction::Input final;
    [[nodiscard]] auto SignatureVersion(
        const txo::Script& subscript,
        allocator_type alloc) const noexcept -> transaction::Input final;
    [[nodiscard]] auto Spends() const noexcept(false)
        -> transaction::Output final;
    [[nodiscard]] auto Witness() const noexcept
        -> std::span<const base::ByteArray> final;

    auto AddMultisigSignatures(Signatures signatures) noexcept -> bool final;
    auto AddSignatures(Signatures signatures) noexcept -> bool final;
    auto AssociatePreviousOutput(const transaction::Output& output) noexcept
        -> bool final;
    auto ConfirmMatches(
        const util::Logger& log,
        const CryptoAPI& crypto,
        const blockchain::block::Matches& candidates) noexcept -> bool final;
    auto MergeMetadata(
        const api::Crypto& crypto,
        const internal::Input& rhs,
        std::size_t index,
        const util::Logger& log) noexcept -> void final;
    auto RefreshContacts(const CryptoAPI& crypto) noexcept -> void final;
    auto ReplaceScript() noexcept -> bool final;
    auto SetKeyData(const KeyData& data) noexcept -> void final;

    // The full form; every form but the copy checks that the script is
    // valid and that coinbase data and script elements do not coexist.
    InputPrivate(
        blockchain::Type chain,
        std::uint32_t sequence,
        const Outpoint& previous,
        Witnesses witness,
        const txo::Script& script,
        base::ByteArray coinbase,
        std::uint32_t version,
        std::optional<std::size_t> size,
        std::set<crypto::Key> keys,
        const transaction::Output& spends,
        allocator_type alloc) noexcept(false);
    // A generation input: an empty script in coinbase position.
    InputPrivate(
        blockchain::Type chain,
        std::uint32_t sequence,
        const Outpoint& previous,
        Witnesses witness,
        base::ByteArray coinbase,
        std::uint32_t version,
        const transaction::Output& spends,
        std::optional<std::size_t> size,
        allocator_type alloc) noexcept(false);
    // Everything of rhs but its script, which is the given one.
    InputPrivate(
        const InputPrivate& rhs,
        const txo::Script& script,
        allocator_type alloc) noexcept(false);
    InputPrivate(const InputPrivate&) = delete;
    InputPrivate(InputPrivate&&) = delete;
    auto operator=(const InputPrivate&) -> InputPrivate& = delete;
    auto operator=(InputPrivate&&) -> InputPrivate& = delete;

    ~InputPrivate() final;

private:
    const blockchain::Type chain_;
    const std::uint32_t serialize_version_;
    const Outpoint previous_;
    Witnesses witness_;
    txo::Script script_;
    const base::ByteArray coinbase_;
    const std::uint32_t sequence_;
    mutable std::mutex lock_;
    mutable input::Metadata metadata_;

    auto payload_size() const noexcept -> std::size_t;
    // The input script becomes the script of elements; the cached sizes
    // are dropped. False when that script is not valid.
    auto set_script(std::vector<script::Element>& elements) noexcept(false)
        -> bool;
    auto serialize(Writer&& out, bool normalized) const noexcept
        -> std::optional<std::size_t>;
    auto size(bool normalized) const noexcept -> std::size_t;
};
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::factory
{
// An input read from the wire: the 36 outpoint bytes, the script length as
// it was encoded, the script (or coinbase) bytes, the 4 sequence bytes and
// the input's witness items. Errors are logged and give a blank input.
auto BitcoinTransactionInput(
    blockchain::Type chain,
    std::string_view outpoint,
    const network::blockchain::txo::CompactSize& length,
    std::string_view script,
    std::string_view sequence,
    bool coinbase,
    std::vector<base::ByteArray> witness,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::transaction::Input;
// An input read from the wallet database.
auto BitcoinTransactionInput(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const protobuf::BlockchainTransactionInput& in,
    bool coinbase,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::transaction::Input;
// A new, unsigned input spending a wallet output, with placeholder
// signatures so that the transaction can be sized before it is signed;
// without a sequence, 0xFFFFFFFF.
auto BitcoinTransactionInput(
    blockchain::Type chain,
    const blockchain::style::txo::TXO& spend,
    std::optional<std::uint32_t> sequence,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::style::txo::transaction::Input;
}  // namespace lumvex::factory

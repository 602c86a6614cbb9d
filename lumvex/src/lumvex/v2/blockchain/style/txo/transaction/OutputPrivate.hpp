#pragma once

// The output of a Bitcoin-family transaction with its wallet metadata.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <shared_mutex>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/node/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/token/Cashtoken.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"

namespace lumvex::blockchain::style::txo::transaction::output
{
// What the wallet knows about one output.
struct Metadata
{
    // Per session instance: the key-hash index values and the script-hash
    // index value.
    using ElementCache = std::map<
        int,
        std::pair<std::set<std::uint64_t>, std::optional<std::uint64_t>>>;

    std::optional<std::size_t> size_{};
    base::Identifier payee_{};
    base::Identifier payer_{};
    std::set<crypto::Key> keys_{};
    blockchain::block::Position position_{};
    node::TxoState state_{node::TxoState::Error};
    std::set<node::TxoTag> tags_{};
    ElementCache cache_{};
    std::set<int> script_hash_cached_{};
};
}  // namespace lumvex::blockchain::style::txo::transaction::output

namespace lumvex::blockchain::style::txo::transaction
{
class OutputPrivate final : public internal::Output
{
public:
    static constexpr auto default_version_ = std::uint32_t{1};

    auto AssociatedLocalNyms(const CryptoAPI& crypto, Nyms& out) const noexcept
        -> void final;
    auto AssociatedRemoteContacts(const api::Session& api, Contacts& out)
        const noexcept -> void final;
    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t final;
    [[nodiscard]] auto Cashtoken() const noexcept
        -> const token::cashtoken::View* final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> internal::Output* final;
    auto ExtractElements(
        filter::gcs::Type type,
        const blockchain::transaction::Hash& txid,
        blockchain::block::IndexedElements& out) const noexcept -> void final;
    auto FindMatches(
        const api::Session& api,
        const blockchain::transaction::Hash& txid,
        filter::gcs::Type type,
        const blockchain::block::ParsedPatterns& patterns,
        const util::Logger& log,
        blockchain::block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void final;
    [[nodiscard]] auto HasKeys() const noexcept -> bool final;
    auto IndexElements(const api::Session& api, blockchain::block::ElementHashes& out)
        const noexcept -> void final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto Keys(Output::KeySet& out) const noexcept -> void final;
    [[nodiscard]] auto Keys(allocator_type alloc) const noexcept
        -> Output::KeySet final;
    [[nodiscard]] auto MinedPosition() const noexcept -> blockchain::block::Position final;
    [[nodiscard]] auto NetBalanceChange(
        const CryptoAPI& crypto,
        const base::identifier::Nym& nym,
        const util::Logger& log) const noexcept -> base::Amount final;
    [[nodiscard]] auto Note(const CryptoAPI& crypto) const noexcept
        -> std::string final;
    [[nodiscard]] auto Note(const CryptoAPI& crypto, allocator_type alloc)
        const noexcept -> std::pmr::string final;
    [[nodiscard]] auto Payee() const noexcept -> base::Identifier final;
    [[nodiscard]] auto Payer() const noexcept -> base::Identifier final;
    [[nodiscard]] auto Print(const api::Crypto& crypto) const noexcept
        -> std::string final;
    [[nodiscard]] auto Print(const api::Crypto& crypto, allocator_type alloc)
        const noexcept -> std::pmr::string final;
    [[nodiscard]] auto Script() const noexcept -> const txo::Script& final
    {
        return script_;
    }
    auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t> final;
    auto Serialize(
        const api::Session& api,
        protobuf::BlockchainTransactionOutput& out) const noexcept
        -> bool final;
    [[nodiscard]] auto SigningSubscript(allocator_type alloc) const noexcept
        -> txo::Script final;
    [[nodiscard]] auto State() const noexcept -> node::TxoState final;
    [[nodiscard]] auto Tags() const noexcept -> internal::Output::TagSet final;
    [[nodiscard]] auto Value() const noexcept -> base::Amount final
    {
        return value_;
    }

    auto AddTag(node::TxoTag tag) noexcept -> void final;
    auto ConfirmMatches(
        const util::Logger& log,
        const CryptoAPI& crypto,
        const blockchain::block::Matches& candidates,
        util::alloc::Strategy alloc) noexcept -> bool final;
    auto ForTestingOnlyAddKey(const crypto::Key& key) noexcept -> void final;
    auto MergeMetadata(
        const api::Crypto& crypto,
        const internal::Output& rhs,
        const util::Logger& log) noexcept -> void final;
    auto RefreshContacts(const CryptoAPI& crypto) noexcept -> void final;
    auto SetIndex(std::uint32_t index) noexcept -> void final
    {
        index_ = index;
    }
    auto SetKeyData(const KeyData& data) noexcept -> void final;
    auto SetMinedPosition(const blockchain::block::Position& pos) noexcept -> void final;
    auto SetPayee(const base::Identifier& contact) noexcept -> void final;
    auto SetPayer(const base::Identifier& contact) noexcept -> void final;
    auto SetState(node::TxoState state) noexcept -> void final;
    auto SetValue(const base::Amount& value) noexcept -> void final
    {
        value_ = value;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Throws std::runtime_error "Invalid output script" for a script that is
    // not valid.
    OutputPrivate(
        blockchain::Type chain,
        std::uint32_t version,
        std::uint32_t index,
        const base::Amount& value,
        const txo::Script& script,
        std::optional<token::cashtoken::Value> cashtoken,
        output::Metadata&& metadata,
        allocator_type alloc) noexcept(false);
    OutputPrivate(const OutputPrivate& rhs, allocator_type alloc) noexcept(
        false);
    OutputPrivate(const OutputPrivate&) = delete;
    OutputPrivate(OutputPrivate&&) = delete;
    auto operator=(const OutputPrivate&) -> OutputPrivate& = delete;
    auto operator=(OutputPrivate&&) -> OutputPrivate& = delete;

    ~OutputPrivate() final;

private:
    const blockchain::Type chain_;
    const std::uint32_t serialize_version_;
    std::uint32_t index_;
    base::Amount value_;
    const txo::Script script_;
    const std::optional<token::cashtoken::Value> cashtoken_;
    // Points into cashtoken_; set only when the token is present.
    const std::optional<token::cashtoken::View> cashtoken_view_;
    // Guards metadata_.
    mutable std::shared_mutex lock_;
    mutable output::Metadata metadata_;

    auto payload_size() const noexcept -> std::size_t;
    // An outgoing key stands for the payer and payee of its channel; a key
    // whose channel has no contacts is dropped with an error line.
    auto set_channel_contacts(const CryptoAPI& crypto, const crypto::Key& key)
        const noexcept -> void;
    auto key_hashes(const api::Session& api) const noexcept(false)
        -> std::set<std::uint64_t>;
    auto script_hash(const api::Session& api) const noexcept(false)
        -> std::optional<std::uint64_t>;
};
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::factory
{
// A new output of a transaction being built; the keys are taken as given.
auto BitcoinTransactionOutput(
    blockchain::Type chain,
    std::uint32_t index,
    const base::Amount& value,
    const blockchain::style::txo::Script& script,
    std::optional<blockchain::token::cashtoken::Value> cashtoken,
    const std::set<blockchain::crypto::Key>& keys,
    util::alloc::Default alloc) noexcept
    -> blockchain::style::txo::transaction::Output;
// An output read from the wire: the length field as it was encoded (the
// token prefix and the script), the script bytes, and the token the prefix
// held.
auto BitcoinTransactionOutput(
    blockchain::Type chain,
    std::uint32_t index,
    const base::Amount& value,
    std::uint64_t scriptLength,
    std::string_view script,
    std::optional<blockchain::token::cashtoken::Value> cashtoken,
    util::alloc::Default alloc) noexcept
    -> blockchain::style::txo::transaction::Output;
// An output read from the wallet database.
auto BitcoinTransactionOutput(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const protobuf::BlockchainTransactionOutput& in,
    util::alloc::Default alloc) noexcept
    -> blockchain::style::txo::transaction::Output;
}  // namespace lumvex::factory

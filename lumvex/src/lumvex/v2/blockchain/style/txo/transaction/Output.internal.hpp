#pragma once

// The output interface. An object of exactly this class is the blank
// output: queries answer zero, false, empty or blank objects and changes do
// nothing.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/node/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/style/txo/Element.hpp"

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

namespace lumvex::blockchain::block
{
class IndexedElements;
class Matches;
class ParsedPatterns;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::token::cashtoken
{
struct View;
}  // namespace lumvex::blockchain::token::cashtoken

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::blockchain::style::txo::transaction::internal
{
class Output : public util::pmr::Allocated
{
public:
    using KeySet = transaction::Output::KeySet;
    using Nyms = std::set<base::identifier::Nym>;
    using Contacts = std::set<base::Identifier>;
    using TagSet = std::set<node::TxoTag>;
    // For each key: its sender contact and its recipient contact.
    using KeyData =
        std::map<crypto::Key, std::pair<base::Identifier, base::Identifier>>;
    using CryptoAPI = api::session::crypto::Blockchain;

    virtual auto AssociatedLocalNyms(const CryptoAPI& crypto, Nyms& out)
        const noexcept -> void;
    virtual auto AssociatedRemoteContacts(
        const api::Session& api,
        Contacts& out) const noexcept -> void;
    [[nodiscard]] virtual auto CalculateSize() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto Cashtoken() const noexcept
        -> const token::cashtoken::View*;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Output*;
    virtual auto ExtractElements(
        filter::gcs::Type type,
        const blockchain::transaction::Hash& txid,
        blockchain::block::IndexedElements& out) const noexcept -> void;
    virtual auto FindMatches(
        const api::Session& api,
        const blockchain::transaction::Hash& txid,
        filter::gcs::Type type,
        const blockchain::block::ParsedPatterns& patterns,
        const util::Logger& log,
        blockchain::block::Matches& out,
        util::alloc::Strategy alloc) const noexcept -> void;
    [[nodiscard]] virtual auto HasKeys() const noexcept -> bool;
    virtual auto IndexElements(
        const api::Session& api,
        blockchain::block::ElementHashes& out) const noexcept -> void;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    virtual auto Keys(KeySet& out) const noexcept -> void;
    [[nodiscard]] virtual auto Keys(allocator_type alloc) const noexcept
        -> Output::KeySet;
    [[nodiscard]] virtual auto MinedPosition() const noexcept
        -> blockchain::block::Position;
    [[nodiscard]] virtual auto NetBalanceChange(
        const CryptoAPI& crypto,
        const base::identifier::Nym& nym,
        const util::Logger& log) const noexcept -> base::Amount;
    [[nodiscard]] virtual auto Note(const CryptoAPI& crypto) const noexcept
        -> std::string;
    [[nodiscard]] virtual auto Note(
        const CryptoAPI& crypto,
        allocator_type alloc) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto Payee() const noexcept -> base::Identifier;
    [[nodiscard]] virtual auto Payer() const noexcept -> base::Identifier;
    [[nodiscard]] virtual auto Print(const api::Crypto& crypto) const noexcept
        -> std::string;
    [[nodiscard]] virtual auto Print(
        const api::Crypto& crypto,
        allocator_type alloc) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto Script() const noexcept -> const txo::Script&;
    // The wire form; the number of bytes written, or nothing after an error
    // line.
    virtual auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t>;
    virtual auto Serialize(
        const api::Session& api,
        protobuf::BlockchainTransactionOutput& out) const noexcept -> bool;
    [[nodiscard]] virtual auto SigningSubscript(
        allocator_type alloc) const noexcept -> txo::Script;
    [[nodiscard]] virtual auto State() const noexcept -> node::TxoState;
    [[nodiscard]] virtual auto Tags() const noexcept -> TagSet;
    [[nodiscard]] virtual auto Value() const noexcept -> base::Amount;

    virtual auto AddTag(node::TxoTag tag) noexcept -> void;
    // Whether a wallet key of the matches was confirmed and recorded.
    virtual auto ConfirmMatches(
        const util::Logger& log,
        const CryptoAPI& crypto,
        const blockchain::block::Matches& candidates,
        util::alloc::Strategy alloc) noexcept -> bool;
    virtual auto ForTestingOnlyAddKey(const crypto::Key& key) noexcept -> void;
    virtual auto MergeMetadata(
        const api::Crypto& crypto,
        const Output& rhs,
        const util::Logger& log) noexcept -> void;
    virtual auto RefreshContacts(const CryptoAPI& crypto) noexcept -> void;
    virtual auto SetIndex(std::uint32_t index) noexcept -> void;
    virtual auto SetKeyData(const KeyData& data) noexcept -> void;
    virtual auto SetMinedPosition(const blockchain::block::Position& pos) noexcept -> void;
    virtual auto SetPayee(const base::Identifier& contact) noexcept -> void;
    virtual auto SetPayer(const base::Identifier& contact) noexcept -> void;
    virtual auto SetState(node::TxoState state) noexcept -> void;
    virtual auto SetValue(const base::Amount& value) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Output(allocator_type alloc) noexcept;
    Output(const Output& rhs, allocator_type alloc) noexcept;
    Output(const Output&) = delete;
    Output(Output&&) = delete;
    auto operator=(const Output&) -> Output& = delete;
    auto operator=(Output&&) -> Output& = delete;

    ~Output() override;
};
}  // namespace lumvex::blockchain::style::txo::transaction::internal

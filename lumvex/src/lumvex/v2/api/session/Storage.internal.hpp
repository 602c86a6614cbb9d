#pragma once

// What the library's services store and load through a session's storage.
// This class is also the storage of a session that has none: it holds
// nothing, every load and write answers false.

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/api/session/Storage.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/lvx/client/StorageBox.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex::protobuf
{
class Bip47Channel;
class BlockchainEthereumAccountData;
class Ciphertext;
class Contact;
class Context;
class Credential;
class HDAccount;
class Issuer;
class Nym;
class PaymentWorkflow;
class PeerReply;
class PeerRequest;
class Purse;
class Seed;
class ServerContract;
class StorageThread;
class UnitDefinition;
}  // namespace lumvex::protobuf

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::api::session::internal
{
// Every operation of a store that holds nothing answers with its empty
// result (false, 0, an empty list, set or identifier) and writes nothing.
class Storage : virtual public api::session::Storage
{
public:
    using AccountSet = std::set<base::identifier::Account>;
    using AccountIDs = std::pmr::vector<base::identifier::Account>;
    using Box = lvx::client::StorageBox;
    using NymSet = std::pmr::set<base::identifier::Nym>;
    using UnitType = contract::unittype::UnitType;
    using Workflows = std::set<base::Identifier>;
    using WorkflowState = std::pair<
        base::activity::PaymentWorkflowType,
        base::activity::PaymentWorkflowState>;

    // The process-wide storage of a session that has none.
    static auto Blank() noexcept -> const Storage&;

    [[nodiscard]] auto DefaultNym() const noexcept
        -> base::identifier::Nym override;
    [[nodiscard]] auto DefaultSeed() const noexcept
        -> base::identifier::HDSeed override;
    [[nodiscard]] auto Internal() const noexcept -> const Storage& final
    {
        return *this;
    }
    [[nodiscard]] auto LocalNyms() const noexcept -> NymSet override;
    [[nodiscard]] auto LocalNyms(util::alloc::Strategy alloc) const noexcept
        -> NymSet override;
    [[nodiscard]] auto NymList() const noexcept -> ObjectList override;
    [[nodiscard]] auto SeedList() const noexcept -> ObjectList override;
    [[nodiscard]] auto ServerAlias(const base::identifier::Notary& id)
        const noexcept -> std::string override;
    [[nodiscard]] auto ServerList() const noexcept -> ObjectList override;
    [[nodiscard]] auto UnitDefinitionAlias(
        const base::identifier::UnitDefinition& id) const noexcept
        -> std::string override;
    [[nodiscard]] auto UnitDefinitionList() const noexcept
        -> ObjectList override;
    [[nodiscard]] auto Internal() noexcept -> Storage& final { return *this; }

    // Custodial accounts: the serialised account with its alias and the
    // identifiers it is indexed by.
    [[nodiscard]] virtual auto AccountAlias(
        const base::identifier::Account& id) const noexcept -> std::string;
    [[nodiscard]] virtual auto AccountList() const noexcept -> ObjectList;
    [[nodiscard]] virtual auto AccountContract(
        const base::identifier::Account& id) const noexcept
        -> base::identifier::UnitDefinition;
    [[nodiscard]] virtual auto AccountIssuer(
        const base::identifier::Account& id) const noexcept
        -> base::identifier::Nym;
    [[nodiscard]] virtual auto AccountOwner(const base::identifier::Account& id)
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] virtual auto AccountServer(
        const base::identifier::Account& id) const noexcept
        -> base::identifier::Notary;
    [[nodiscard]] virtual auto AccountSigner(
        const base::identifier::Account& id) const noexcept
        -> base::identifier::Nym;
    [[nodiscard]] virtual auto AccountUnit(
        const base::identifier::Account& id) const noexcept -> UnitType;
    [[nodiscard]] virtual auto AccountsByContract(
        const base::identifier::UnitDefinition& contract) const noexcept
        -> AccountSet;
    [[nodiscard]] virtual auto AccountsByIssuer(
        const base::identifier::Nym& issuer) const noexcept -> AccountSet;
    [[nodiscard]] virtual auto AccountsByOwner(
        const base::identifier::Nym& owner) const noexcept -> AccountSet;
    [[nodiscard]] virtual auto AccountsByServer(
        const base::identifier::Notary& server) const noexcept -> AccountSet;
    [[nodiscard]] virtual auto AccountsByUnit(UnitType unit) const noexcept
        -> AccountSet;
    // The chain of a payment-code channel of nym; 0 when the nym is not
    // stored (logged) or the channel unknown.
    [[nodiscard]] virtual auto Bip47Chain(
        const base::identifier::Nym& nym,
        const base::identifier::Account& channel) const noexcept -> UnitType;
    [[nodiscard]] virtual auto Bip47ChannelsByChain(
        const base::identifier::Nym& nym,
        UnitType chain,
        util::alloc::Strategy alloc) const noexcept -> AccountIDs;
    [[nodiscard]] virtual auto BlockchainAccountList(
        const base::identifier::Nym& nym,
        UnitType type,
        util::alloc::Strategy alloc) const noexcept -> AccountIDs;
    [[nodiscard]] virtual auto BlockchainEthereumAccountList(
        const base::identifier::Nym& nym,
        UnitType type,
        util::alloc::Strategy alloc) const noexcept -> AccountIDs;
    // The chain of an HD account, else of a payment-code channel, else of
    // an Ethereum account of nym; 0 when none knows it.
    [[nodiscard]] virtual auto BlockchainSubaccountAccountType(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account) const noexcept -> UnitType;
    // The threads of nym a transaction belongs to.
    [[nodiscard]] virtual auto BlockchainThreadMap(
        const base::identifier::Nym& nym,
        const blockchain::transaction::Hash& txid) const noexcept
        -> std::vector<base::Identifier>;
    [[nodiscard]] virtual auto BlockchainTransactionList(
        const base::identifier::Nym& nym) const noexcept
        -> std::vector<base::ByteArray>;
    // Whether a cash token was spent at notary.
    [[nodiscard]] virtual auto CheckTokenSpent(
        const base::identifier::Notary& notary,
        const base::identifier::UnitDefinition& unit,
        std::uint64_t series,
        std::string_view key) const noexcept -> bool;
    [[nodiscard]] virtual auto ContactAlias(
        const base::Identifier& id) const noexcept -> std::string;
    [[nodiscard]] virtual auto ContactList() const noexcept -> ObjectList;
    // The contact that owns nym; empty when none does.
    [[nodiscard]] virtual auto ContactOwnerNym(
        const base::identifier::Nym& nym) const noexcept -> base::Identifier;
    // Saves the contacts' indices as they are.
    virtual auto ContactSaveIndices() const noexcept -> void;
    // The record version the contacts' index was loaded from.
    [[nodiscard]] virtual auto ContactUpgradeLevel() const noexcept
        -> std::uint32_t;
    [[nodiscard]] virtual auto ContextList(
        const base::identifier::Nym& nym) const noexcept -> ObjectList;
    [[nodiscard]] virtual auto CreateThread(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const std::set<base::Identifier>& participants) const noexcept -> bool;
    [[nodiscard]] virtual auto DeleteAccount(
        const base::identifier::Account& id) const noexcept -> bool;
    [[nodiscard]] virtual auto DeleteContact(
        const base::Identifier& id) const noexcept -> bool;
    [[nodiscard]] virtual auto DeletePaymentWorkflow(
        const base::identifier::Nym& nym,
        const base::Identifier& workflow) const noexcept -> bool;
    // Starts the plain backup when one is configured.
    virtual auto InitBackup() noexcept -> void;
    // Starts the backup encrypted under key when one is configured.
    virtual auto InitEncryptedBackup(
        const lumvex::crypto::symmetric::Key& key) noexcept -> void;
    [[nodiscard]] virtual auto IssuerList(
        const base::identifier::Nym& nym) const noexcept -> ObjectList;
    // Every Load fills output only when the record was found; otherwise
    // output is left as it was. A miss is logged at error level only when
    // reporting is verbose.
    [[nodiscard]] virtual auto Load(
        const base::identifier::Account& id,
        std::string& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Account& channel,
        protobuf::Bip47Channel& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account,
        protobuf::BlockchainEthereumAccountData& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // The stored master secret.
    [[nodiscard]] virtual auto Load(
        protobuf::Ciphertext& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // Here and for nyms, seeds, server and unit contracts the load without
    // an alias is the load with one, the alias dropped.
    [[nodiscard]] virtual auto Load(
        const base::Identifier& id,
        protobuf::Contact& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::Identifier& id,
        protobuf::Contact& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // The context of nym with remote.
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Nym& remote,
        protobuf::Context& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::Identifier& id,
        protobuf::Credential& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account,
        protobuf::HDAccount& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Nym& issuer,
        protobuf::Issuer& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // A mail item of box (the mail inbox or outbox) of nym.
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box,
        std::string& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& id,
        protobuf::Nym& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& id,
        protobuf::Nym& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& workflow,
        protobuf::PaymentWorkflow& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // A reply of one of the reply boxes of nym.
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box,
        protobuf::PeerReply& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // A request of one of the request boxes of nym, with the time it was
    // stored or last stamped.
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box,
        protobuf::PeerRequest& output,
        std::chrono::system_clock::time_point& time,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Notary& notary,
        const base::identifier::UnitDefinition& unit,
        protobuf::Purse& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // The seed record stored under id and its alias.
    [[nodiscard]] virtual auto Load(
        const base::identifier::HDSeed& id,
        protobuf::Seed& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::HDSeed& id,
        protobuf::Seed& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Notary& id,
        protobuf::ServerContract& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::Notary& id,
        protobuf::ServerContract& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // The items of a thread of nym; false, silently, when it does not
    // exist.
    [[nodiscard]] virtual auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        protobuf::StorageThread& output) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::UnitDefinition& id,
        protobuf::UnitDefinition& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto Load(
        const base::identifier::UnitDefinition& id,
        protobuf::UnitDefinition& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // Writes the stored nym record into output; false after an error line
    // when it is not stored.
    [[nodiscard]] virtual auto LoadNym(
        const base::identifier::Nym& id,
        Writer&& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] virtual auto MarkTokenSpent(
        const base::identifier::Notary& notary,
        const base::identifier::UnitDefinition& unit,
        std::uint64_t series,
        std::string_view key) const noexcept -> bool;
    // Moves an item of nym from one thread to another, keeping its time,
    // box, index and account. The item is inserted first: when that fails it
    // stays where it was.
    [[nodiscard]] virtual auto MoveThreadItem(
        const base::identifier::Nym& nym,
        const base::Identifier& from,
        const base::Identifier& to,
        const base::Identifier& item) const noexcept -> bool;
    // The nym an alternate id belongs to; any other id unchanged.
    [[nodiscard]] virtual auto Normalize(
        const base::identifier::Nym& id,
        util::alloc::Strategy alloc) const noexcept -> base::identifier::Nym;
    // Items of a peer box or mail box of nym; empty for other boxes.
    [[nodiscard]] virtual auto NymBoxList(
        const base::identifier::Nym& nym,
        Box box) const noexcept -> ObjectList;
    [[nodiscard]] virtual auto PaymentWorkflowList(
        const base::identifier::Nym& nym) const noexcept -> ObjectList;
    [[nodiscard]] virtual auto PaymentWorkflowLookup(
        const base::identifier::Nym& nym,
        const base::Identifier& source) const noexcept -> base::Identifier;
    [[nodiscard]] virtual auto PaymentWorkflowsByAccount(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account) const noexcept -> Workflows;
    [[nodiscard]] virtual auto PaymentWorkflowsByState(
        const base::identifier::Nym& nym,
        base::activity::PaymentWorkflowType type,
        base::activity::PaymentWorkflowState state) const noexcept -> Workflows;
    [[nodiscard]] virtual auto PaymentWorkflowsByUnit(
        const base::identifier::Nym& nym,
        const base::identifier::UnitDefinition& unit) const noexcept
        -> Workflows;
    [[nodiscard]] virtual auto PaymentWorkflowState(
        const base::identifier::Nym& nym,
        const base::Identifier& workflow) const noexcept -> WorkflowState;
    // Gives the thread the label in every nym that has it.
    [[nodiscard]] virtual auto RelabelThread(
        const base::Identifier& thread,
        std::string_view label) const noexcept -> bool;
    // Removes the item of a transaction from a thread of nym, and the
    // transaction's link to that thread even when the item is missing.
    [[nodiscard]] virtual auto RemoveBlockchainThreadItem(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        blockchain::Type chain,
        const blockchain::transaction::Hash& txid) const noexcept -> bool;
    // Removes an item of a peer box; for the mail boxes, from the thread
    // that holds it, else from the box.
    [[nodiscard]] virtual auto RemoveNymBoxItem(
        const base::identifier::Nym& nym,
        Box box,
        const base::Identifier& id) const noexcept -> bool;
    [[nodiscard]] virtual auto RemoveServer(
        const base::identifier::Notary& id) const noexcept -> bool;
    [[nodiscard]] virtual auto RemoveThreadItem(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const base::Identifier& item) const noexcept -> bool;
    [[nodiscard]] virtual auto RemoveUnitDefinition(
        const base::identifier::UnitDefinition& id) const noexcept -> bool;
    [[nodiscard]] virtual auto RenameThread(
        const base::identifier::Nym& nym,
        const base::Identifier& from,
        const base::Identifier& to) const noexcept -> bool;
    [[nodiscard]] virtual auto SetAccountAlias(
        const base::identifier::Account& id,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto SetContactAlias(
        const base::Identifier& id,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto SetDefaultNym(
        const base::identifier::Nym& id) const noexcept -> bool;
    // Makes the stored seed id the default; false when it is not stored.
    [[nodiscard]] virtual auto SetDefaultSeed(
        const base::identifier::HDSeed& id) const noexcept -> bool;
    [[nodiscard]] virtual auto SetNymAlias(
        const base::identifier::Nym& id,
        std::string_view alias) const noexcept -> bool;
    // Stamps a request of a request box of nym with the current time.
    [[nodiscard]] virtual auto SetPeerRequestTime(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box) const noexcept -> bool;
    [[nodiscard]] virtual auto SetReadState(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const base::Identifier& item,
        bool unread) const noexcept -> bool;
    [[nodiscard]] virtual auto SetSeedAlias(
        const base::identifier::HDSeed& id,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto SetServerAlias(
        const base::identifier::Notary& id,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto SetThreadAlias(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto SetUnitDefinitionAlias(
        const base::identifier::UnitDefinition& id,
        std::string_view alias) const noexcept -> bool;
    // Opens the record store: the plugin selects the root it starts from.
    virtual auto Start() noexcept -> void;
    // Stores nym in its stored form (credential ids only) under its id,
    // and records its alternate ids in the nyms index. False after an error
    // line when the nym cannot write itself, its record is refused or the
    // write fails.
    [[nodiscard]] virtual auto Store(
        const identity::Nym& nym,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const base::identifier::Account& id,
        std::string_view data,
        std::string_view alias,
        const base::identifier::Nym& owner,
        const base::identifier::Nym& signer,
        const base::identifier::Nym& issuer,
        const base::identifier::Notary& server,
        const base::identifier::UnitDefinition& contract,
        UnitType unit) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        const base::identifier::Account& channel,
        const protobuf::Bip47Channel& data) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        UnitType type,
        const protobuf::BlockchainEthereumAccountData& data) const noexcept
        -> bool;
    // Replaces the stored master secret.
    [[nodiscard]] virtual auto Store(
        const protobuf::Ciphertext& data) const noexcept -> bool;
    // Filed with the record's label as alias.
    [[nodiscard]] virtual auto Store(
        const protobuf::Contact& data) const noexcept -> bool;
    // Filed under the record's local nym.
    [[nodiscard]] virtual auto Store(
        const protobuf::Context& data) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const protobuf::Credential& data) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        UnitType type,
        const protobuf::HDAccount& data) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        const protobuf::Issuer& data) const noexcept -> bool;
    // A mail or payment item of a thread of nym.
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const base::Identifier& item,
        std::uint64_t time,
        std::string_view alias,
        std::string_view data,
        Box box,
        const base::Identifier& account) const noexcept -> bool;
    // The item of a transaction in a thread of nym, linked to the thread.
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        blockchain::Type chain,
        const blockchain::transaction::Hash& txid,
        std::chrono::system_clock::time_point time) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        const protobuf::PaymentWorkflow& data) const noexcept -> bool;
    // Into one of the reply boxes of nym.
    [[nodiscard]] virtual auto Store(
        const protobuf::PeerReply& data,
        const base::identifier::Nym& nym,
        Box box) const noexcept -> bool;
    // Into one of the request boxes of nym, stamped with the current time.
    [[nodiscard]] virtual auto Store(
        const protobuf::PeerRequest& data,
        const base::identifier::Nym& nym,
        Box box) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const base::identifier::Nym& nym,
        const protobuf::Purse& data) const noexcept -> bool;
    // Stores the seed record under id with alias as its display name,
    // replacing what was stored there; the first seed stored becomes the
    // default. False when the store refuses.
    [[nodiscard]] virtual auto Store(
        const base::identifier::HDSeed& id,
        const protobuf::Seed& data,
        std::string_view alias) const noexcept -> bool;
    // Stored as given, an embedded nym included.
    [[nodiscard]] virtual auto Store(
        const protobuf::ServerContract& data,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto Store(
        const protobuf::UnitDefinition& data,
        std::string_view alias) const noexcept -> bool;
    [[nodiscard]] virtual auto ThreadAlias(
        const base::identifier::Nym& nym,
        const base::Identifier& thread) const noexcept -> std::string;
    [[nodiscard]] virtual auto ThreadList(
        const base::identifier::Nym& nym,
        bool unreadOnly) const noexcept -> ObjectList;
    // Records a transaction of nym that belongs to no thread.
    [[nodiscard]] virtual auto UnaffiliatedBlockchainTransaction(
        const base::identifier::Nym& nym,
        const blockchain::transaction::Hash& txid) const noexcept -> bool;
    [[nodiscard]] virtual auto UnreadCount(
        const base::identifier::Nym& nym,
        const base::Identifier& thread) const noexcept -> std::size_t;
    // Stops what Start(session) started; the session calls it when it
    // stops. A collection in flight runs to its end first.
    virtual auto Stop() noexcept -> void;
    // Hands over the started session that owns this storage.
    virtual auto Start(
        std::shared_ptr<const api::internal::Session> session) noexcept -> void;
    // Brings stored records up to the current versions.
    virtual auto Upgrade() noexcept -> void;

    Storage(const Storage&) = delete;
    Storage(Storage&&) = delete;
    auto operator=(const Storage&) -> Storage& = delete;
    auto operator=(Storage&&) -> Storage& = delete;

    ~Storage() override = default;

protected:
    Storage() = default;
};
}  // namespace lumvex::api::session::internal

#pragma once

// The storage front end of a session: the one way its services reach the
// record store. Reads go straight to the node of the index tree that holds
// the record; every change holds a chain of editors from the root down to
// the changed node and, when the chain is released innermost first, saves
// each node into its parent and commits the new root with the plugin.
// Loaded records are copied into the caller's record only on success.
//
// The root node is built on first use from the root the plugin selected at
// Start(). A stored root that cannot be loaded (a damaged or incomplete
// store) is never replaced by a blank tree: the failure is logged at error
// level, every read answers empty and every write false, and nothing is
// ever committed over the stored root.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/identity/AlternateNymIDs.hpp"
#include "lumvex/v2/api/session/StoragePrivate.hpp"
#include "lumvex/v2/api/session/storage/Collector.hpp"
#include "lumvex/v2/util/Editor.internal.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/tree/Types.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::util::storage
{
class Plugin;
}  // namespace lumvex::util::storage

namespace lumvex::util::storage::tree
{
class Actor;
class Bip47Channels;
class Issuers;
class Nym;
class PaymentWorkflows;
class Root;
class Threads;
class Trunk;
}  // namespace lumvex::util::storage::tree

namespace lumvex::api::session
{
class StorageFront final
    : public StoragePrivate
    , public std::enable_shared_from_this<StorageFront>
{
public:
    // Loads without an alias come from the interface, which asks the forms
    // below with one and drops it.
    using StoragePrivate::Load;
    using StoragePrivate::Start;

    [[nodiscard]] auto DefaultNym() const noexcept
        -> base::identifier::Nym final;
    [[nodiscard]] auto DefaultSeed() const noexcept
        -> base::identifier::HDSeed final;
    [[nodiscard]] auto LocalNyms() const noexcept -> NymSet final;
    [[nodiscard]] auto LocalNyms(util::alloc::Strategy alloc) const noexcept
        -> NymSet final;
    [[nodiscard]] auto NymList() const noexcept -> ObjectList final;
    [[nodiscard]] auto SeedList() const noexcept -> ObjectList final;
    [[nodiscard]] auto ServerAlias(
        const base::identifier::Notary& id) const noexcept -> std::string final;
    [[nodiscard]] auto ServerList() const noexcept -> ObjectList final;
    [[nodiscard]] auto UnitDefinitionAlias(
        const base::identifier::UnitDefinition& id) const noexcept
        -> std::string final;
    [[nodiscard]] auto UnitDefinitionList() const noexcept -> ObjectList final;
    [[nodiscard]] auto AccountAlias(const base::identifier::Account& id)
        const noexcept -> std::string final;
    [[nodiscard]] auto AccountList() const noexcept -> ObjectList final;
    [[nodiscard]] auto AccountContract(const base::identifier::Account& id)
        const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto AccountIssuer(const base::identifier::Account& id)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto AccountOwner(const base::identifier::Account& id)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto AccountServer(const base::identifier::Account& id)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto AccountSigner(const base::identifier::Account& id)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto AccountUnit(
        const base::identifier::Account& id) const noexcept -> UnitType final;
    [[nodiscard]] auto AccountsByContract(
        const base::identifier::UnitDefinition& contract) const noexcept
        -> AccountSet final;
    [[nodiscard]] auto AccountsByIssuer(
        const base::identifier::Nym& issuer) const noexcept -> AccountSet final;
    [[nodiscard]] auto AccountsByOwner(
        const base::identifier::Nym& owner) const noexcept -> AccountSet final;
    [[nodiscard]] auto AccountsByServer(const base::identifier::Notary& server)
        const noexcept -> AccountSet final;
    [[nodiscard]] auto AccountsByUnit(UnitType unit) const noexcept
        -> AccountSet final;
    [[nodiscard]] auto Bip47Chain(
        const base::identifier::Nym& nym,
        const base::identifier::Account& channel) const noexcept
        -> UnitType final;
    [[nodiscard]] auto Bip47ChannelsByChain(
        const base::identifier::Nym& nym,
        UnitType chain,
        util::alloc::Strategy alloc) const noexcept -> AccountIDs final;
    [[nodiscard]] auto BlockchainAccountList(
        const base::identifier::Nym& nym,
        UnitType type,
        util::alloc::Strategy alloc) const noexcept -> AccountIDs final;
    [[nodiscard]] auto BlockchainEthereumAccountList(
        const base::identifier::Nym& nym,
        UnitType type,
        util::alloc::Strategy alloc) const noexcept -> AccountIDs final;
    [[nodiscard]] auto BlockchainSubaccountAccountType(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account) const noexcept
        -> UnitType final;
    [[nodiscard]] auto BlockchainThreadMap(
        const base::identifier::Nym& nym,
        const blockchain::transaction::Hash& txid) const noexcept
        -> std::vector<base::Identifier> final;
    [[nodiscard]] auto BlockchainTransactionList(
        const base::identifier::Nym& nym) const noexcept
        -> std::vector<base::ByteArray> final;
    [[nodiscard]] auto CheckTokenSpent(
        const base::identifier::Notary& notary,
        const base::identifier::UnitDefinition& unit,
        std::uint64_t series,
        std::string_view key) const noexcept -> bool final;
    [[nodiscard]] auto ContactAlias(const base::Identifier& id) const noexcept
        -> std::string final;
    [[nodiscard]] auto ContactList() const noexcept -> ObjectList final;
    [[nodiscard]] auto ContactOwnerNym(const base::identifier::Nym& nym)
        const noexcept -> base::Identifier final;
    auto ContactSaveIndices() const noexcept -> void final;
    [[nodiscard]] auto ContactUpgradeLevel() const noexcept
        -> std::uint32_t final;
    [[nodiscard]] auto ContextList(
        const base::identifier::Nym& nym) const noexcept -> ObjectList final;
    [[nodiscard]] auto CreateThread(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const std::set<base::Identifier>& participants) const noexcept
        -> bool final;
    [[nodiscard]] auto DeleteAccount(
        const base::identifier::Account& id) const noexcept -> bool final;
    [[nodiscard]] auto DeleteContact(const base::Identifier& id) const noexcept
        -> bool final;
    [[nodiscard]] auto DeletePaymentWorkflow(
        const base::identifier::Nym& nym,
        const base::Identifier& workflow) const noexcept -> bool final;
    auto InitBackup() noexcept -> void final;
    auto InitEncryptedBackup(const lumvex::crypto::symmetric::Key& key) noexcept
        -> void final;
    [[nodiscard]] auto IssuerList(
        const base::identifier::Nym& nym) const noexcept -> ObjectList final;
    [[nodiscard]] auto Load(
        const base::identifier::Account& id,
        std::string& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Account& channel,
        protobuf::Bip47Channel& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account,
        protobuf::BlockchainEthereumAccountData& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        protobuf::Ciphertext& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::Identifier& id,
        protobuf::Contact& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Nym& remote,
        protobuf::Context& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::Identifier& id,
        protobuf::Credential& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account,
        protobuf::HDAccount& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Nym& issuer,
        protobuf::Issuer& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box,
        std::string& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& id,
        protobuf::Nym& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& workflow,
        protobuf::PaymentWorkflow& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box,
        protobuf::PeerReply& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box,
        protobuf::PeerRequest& output,
        std::chrono::system_clock::time_point& time,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::identifier::Notary& notary,
        const base::identifier::UnitDefinition& unit,
        protobuf::Purse& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::HDSeed& id,
        protobuf::Seed& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Notary& id,
        protobuf::ServerContract& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        protobuf::StorageThread& output) const noexcept -> bool final;
    [[nodiscard]] auto Load(
        const base::identifier::UnitDefinition& id,
        protobuf::UnitDefinition& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto LoadNym(
        const base::identifier::Nym& id,
        Writer&& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool final;
    [[nodiscard]] auto MarkTokenSpent(
        const base::identifier::Notary& notary,
        const base::identifier::UnitDefinition& unit,
        std::uint64_t series,
        std::string_view key) const noexcept -> bool final;
    [[nodiscard]] auto MoveThreadItem(
        const base::identifier::Nym& nym,
        const base::Identifier& from,
        const base::Identifier& to,
        const base::Identifier& item) const noexcept -> bool final;
    [[nodiscard]] auto Normalize(
        const base::identifier::Nym& id,
        util::alloc::Strategy alloc) const noexcept
        -> base::identifier::Nym final;
    [[nodiscard]] auto NymBoxList(const base::identifier::Nym& nym, Box box)
        const noexcept -> ObjectList final;
    [[nodiscard]] auto PaymentWorkflowList(
        const base::identifier::Nym& nym) const noexcept -> ObjectList final;
    [[nodiscard]] auto PaymentWorkflowLookup(
        const base::identifier::Nym& nym,
        const base::Identifier& source) const noexcept
        -> base::Identifier final;
    [[nodiscard]] auto PaymentWorkflowsByAccount(
        const base::identifier::Nym& nym,
        const base::identifier::Account& account) const noexcept
        -> Workflows final;
    [[nodiscard]] auto PaymentWorkflowsByState(
        const base::identifier::Nym& nym,
        base::activity::PaymentWorkflowType type,
        base::activity::PaymentWorkflowState state) const noexcept
        -> Workflows final;
    [[nodiscard]] auto PaymentWorkflowsByUnit(
        const base::identifier::Nym& nym,
        const base::identifier::UnitDefinition& unit) const noexcept
        -> Workflows final;
    [[nodiscard]] auto PaymentWorkflowState(
        const base::identifier::Nym& nym,
        const base::Identifier& workflow) const noexcept -> WorkflowState final;
    [[nodiscard]] auto RelabelThread(
        const base::Identifier& thread,
        std::string_view label) const noexcept -> bool final;
    [[nodiscard]] auto RemoveBlockchainThreadItem(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        blockchain::Type chain,
        const blockchain::transaction::Hash& txid) const noexcept -> bool final;
    [[nodiscard]] auto RemoveNymBoxItem(
        const base::identifier::Nym& nym,
        Box box,
        const base::Identifier& id) const noexcept -> bool final;
    [[nodiscard]] auto RemoveServer(
        const base::identifier::Notary& id) const noexcept -> bool final;
    [[nodiscard]] auto RemoveThreadItem(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const base::Identifier& item) const noexcept -> bool final;
    [[nodiscard]] auto RemoveUnitDefinition(
        const base::identifier::UnitDefinition& id) const noexcept
        -> bool final;
    [[nodiscard]] auto RenameThread(
        const base::identifier::Nym& nym,
        const base::Identifier& from,
        const base::Identifier& to) const noexcept -> bool final;
    [[nodiscard]] auto SetAccountAlias(
        const base::identifier::Account& id,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto SetContactAlias(
        const base::Identifier& id,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto SetDefaultNym(
        const base::identifier::Nym& id) const noexcept -> bool final;
    [[nodiscard]] auto SetDefaultSeed(
        const base::identifier::HDSeed& id) const noexcept -> bool final;
    [[nodiscard]] auto SetNymAlias(
        const base::identifier::Nym& id,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto SetPeerRequestTime(
        const base::identifier::Nym& nym,
        const base::Identifier& id,
        Box box) const noexcept -> bool final;
    [[nodiscard]] auto SetReadState(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const base::Identifier& item,
        bool unread) const noexcept -> bool final;
    [[nodiscard]] auto SetSeedAlias(
        const base::identifier::HDSeed& id,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto SetServerAlias(
        const base::identifier::Notary& id,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto SetThreadAlias(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto SetUnitDefinitionAlias(
        const base::identifier::UnitDefinition& id,
        std::string_view alias) const noexcept -> bool final;
    auto Start() noexcept -> void final;
    [[nodiscard]] auto Store(
        const base::identifier::Account& id,
        std::string_view data,
        std::string_view alias,
        const base::identifier::Nym& owner,
        const base::identifier::Nym& signer,
        const base::identifier::Nym& issuer,
        const base::identifier::Notary& server,
        const base::identifier::UnitDefinition& contract,
        UnitType unit) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        const base::identifier::Account& channel,
        const protobuf::Bip47Channel& data) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        UnitType type,
        const protobuf::BlockchainEthereumAccountData& data) const noexcept
        -> bool final;
    [[nodiscard]] auto Store(const protobuf::Ciphertext& data) const noexcept
        -> bool final;
    [[nodiscard]] auto Store(const protobuf::Contact& data) const noexcept
        -> bool final;
    [[nodiscard]] auto Store(const protobuf::Context& data) const noexcept
        -> bool final;
    [[nodiscard]] auto Store(const protobuf::Credential& data) const noexcept
        -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        UnitType type,
        const protobuf::HDAccount& data) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        const protobuf::Issuer& data) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        const base::Identifier& item,
        std::uint64_t time,
        std::string_view alias,
        std::string_view data,
        Box box,
        const base::Identifier& account) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        const base::Identifier& thread,
        blockchain::Type chain,
        const blockchain::transaction::Hash& txid,
        std::chrono::system_clock::time_point time) const noexcept
        -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        const protobuf::PaymentWorkflow& data) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const protobuf::PeerReply& data,
        const base::identifier::Nym& nym,
        Box box) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const protobuf::PeerRequest& data,
        const base::identifier::Nym& nym,
        Box box) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::Nym& nym,
        const protobuf::Purse& data) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const base::identifier::HDSeed& id,
        const protobuf::Seed& data,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const protobuf::ServerContract& data,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto Store(
        const protobuf::UnitDefinition& data,
        std::string_view alias) const noexcept -> bool final;
    [[nodiscard]] auto ThreadAlias(
        const base::identifier::Nym& nym,
        const base::Identifier& thread) const noexcept -> std::string final;
    [[nodiscard]] auto ThreadList(
        const base::identifier::Nym& nym,
        bool unreadOnly) const noexcept -> ObjectList final;
    [[nodiscard]] auto UnaffiliatedBlockchainTransaction(
        const base::identifier::Nym& nym,
        const blockchain::transaction::Hash& txid) const noexcept -> bool final;
    [[nodiscard]] auto UnreadCount(
        const base::identifier::Nym& nym,
        const base::Identifier& thread) const noexcept -> std::size_t final;
    auto Start(std::shared_ptr<const api::internal::Session> session) noexcept
        -> void final;
    auto Upgrade() noexcept -> void final;

    [[nodiscard]] auto DoGC(
        const util::storage::tree::GCParams& params) noexcept -> bool final;
    auto FinishGC(bool success) noexcept -> void final;
    [[nodiscard]] auto GCStatus() const noexcept
        -> util::storage::tree::GCParams final;
    [[nodiscard]] auto StartGC() noexcept
        -> std::optional<util::storage::tree::GCParams> final;
    // Asks the garbage collector to shut down; a cycle in flight runs to
    // its end and then lets go of the store.
    auto Stop() noexcept -> void final;
    [[nodiscard]] auto Store(
        const identity::Nym& nym,
        std::string_view alias) const noexcept -> bool final;
    // What Store of a nym does once the nym is serialised in its stored
    // form: the record is checked, then stored under id with the
    // alternate ids added to the nyms index. False after an error line.
    [[nodiscard]] auto StoreNym(
        const base::identifier::Nym& id,
        const protobuf::Nym& record,
        const identity::AlternateNymIDs& alternates,
        std::string_view alias) const noexcept -> bool;

    StorageFront(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const util::storage::driver::Config& config,
        int instance,
        storage::Collector collector) noexcept;
    StorageFront() = delete;
    StorageFront(const StorageFront&) = delete;
    StorageFront(StorageFront&&) = delete;
    auto operator=(const StorageFront&) -> StorageFront& = delete;
    auto operator=(StorageFront&&) -> StorageFront& = delete;

    ~StorageFront() final;

private:
    using Root = util::storage::tree::Root;
    using RootEditor = util::Editor<Root>;

    const api::Crypto& crypto_;
    const api::internal::Factory& factory_;
    const int instance_;
    const std::int64_t gc_interval_;
    const storage::Collector collector_;
    mutable std::mutex write_lock_;
    // Built on first use; null while the stored root cannot be loaded.
    mutable std::unique_ptr<Root> root_;
    mutable std::atomic<util::storage::Bucket> primary_bucket_;
    const util::storage::driver::Config config_;
    std::shared_ptr<util::storage::Plugin> plugin_p_;
    util::storage::Plugin& plugin_;
    mutable std::mutex actor_lock_;  // guards actor_
    std::weak_ptr<util::storage::tree::Actor> actor_;

    // The root node, built on first use; null after an error line when the
    // stored root cannot be loaded.
    auto root() const noexcept -> Root*;
    // Holds the write lock until it is released, then commits the root.
    // Nothing when there is no root.
    auto mutable_root() const noexcept -> std::optional<RootEditor>;
    auto save(Root* root, std::unique_lock<std::mutex>& lock) const noexcept
        -> void;
    auto verify_write_lock(
        const std::unique_lock<std::mutex>& lock) const noexcept -> bool;

    // Copies the record filed under id in a child of the trunk, with its
    // alias, into output; output is left alone when there is none.
    template <typename Child, typename Id, typename Record>
    auto load_indexed(
        const Child& (util::storage::tree::Trunk::*child)() const noexcept,
        const Id& id,
        Record& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // The node of nym on the read path; null when there is no root.
    auto nym(const base::identifier::Nym& id) const noexcept
        -> const util::storage::tree::Nym*;
    // Whether the nyms index has nym; otherwise logs "Nym ", its id and
    // suffix at error level.
    auto check_nym(const base::identifier::Nym& id, std::string_view suffix)
        const noexcept -> bool;
    // check_nym, then whether nym has the thread; otherwise logs prefix
    // ("Thread "), the thread id and " does not exist.".
    auto check_thread(
        const base::identifier::Nym& id,
        const base::Identifier& thread,
        std::string_view prefix = "Thread ") const noexcept -> bool;
    // After check_nym(" doesn't exist."), the node of nym's payment-code
    // channels, issuers or payment workflows on the read path; null when
    // the check fails or the nym has none.
    auto channels(const base::identifier::Nym& nym) const noexcept
        -> const util::storage::tree::Bip47Channels*;
    auto issuers(const base::identifier::Nym& nym) const noexcept
        -> const util::storage::tree::Issuers*;
    auto workflows(const base::identifier::Nym& nym) const noexcept
        -> const util::storage::tree::PaymentWorkflows*;
    // The threads of nym on the read path; null when it has none.
    auto threads(const base::identifier::Nym& id) const noexcept
        -> const util::storage::tree::Threads*;
    // Runs edit on the node of nym (created when missing) inside the chain
    // from the root; false when the chain cannot be opened.
    template <typename Edit>
    auto edit_nym(
        const base::identifier::Nym& id,
        const identity::AlternateNymIDs* alternates,
        Edit&& edit) const noexcept -> bool;
    // Removes item from thread of nym inside a chain whose threads editor
    // opener gives.
    template <typename Open>
    auto remove_item(
        const base::identifier::Nym& id,
        const base::Identifier& thread,
        const base::Identifier& item,
        Open&& open) const noexcept -> bool;
};
}  // namespace lumvex::api::session

#include "lumvex/v2/api/session/storage/StorageFront.hpp"

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "lumvex/api/session/Storage.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/util/storage/Plugin.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/plugin/Factory.hpp"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/PaymentWorkflow.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/protobuf/StorageThreadItem.pb.h"
#include "lumvex/v2/util/storage/tree/Accounts.hpp"
#include "lumvex/v2/util/storage/tree/Bip47Channels.hpp"
#include "lumvex/v2/util/storage/tree/Contexts.hpp"
#include "lumvex/v2/util/storage/tree/Issuers.hpp"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"
#include "lumvex/v2/util/storage/tree/PaymentWorkflows.hpp"
#include "lumvex/v2/util/storage/tree/PeerReplies.hpp"
#include "lumvex/v2/util/storage/tree/PeerRequests.hpp"
#include "lumvex/v2/util/storage/tree/Thread.hpp"
#include "lumvex/v2/util/storage/tree/Threads.hpp"
#include "lumvex/v2/util/storage/tree/Actor.hpp"
#include "lumvex/v2/util/storage/tree/Contacts.hpp"
#include "lumvex/v2/util/storage/tree/Credentials.hpp"
#include "lumvex/v2/util/storage/tree/Notary.hpp"
#include "lumvex/v2/util/storage/tree/Nym.hpp"
#include "lumvex/v2/util/storage/tree/Nyms.hpp"
#include "lumvex/v2/util/storage/tree/Root.hpp"
#include "lumvex/v2/util/storage/tree/Seeds.hpp"
#include "lumvex/v2/util/storage/tree/Servers.hpp"
#include "lumvex/v2/util/storage/tree/Trunk.hpp"
#include "lumvex/v2/util/storage/tree/Units.hpp"

namespace lumvex::factory
{
auto StorageAPI(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const util::storage::driver::Config& config,
    int instance,
    util::alloc::Strategy alloc,
    api::session::storage::Collector collector) noexcept
    -> std::shared_ptr<api::session::StoragePrivate>
{
    using Front = api::session::StorageFront;

    return std::allocate_shared<Front>(
        std::pmr::polymorphic_allocator<Front>{alloc.result}, crypto, factory,
        config, instance, std::move(collector));
}
}  // namespace lumvex::factory

namespace lumvex::api::session
{
using util::LogAbort;
using util::LogError;

StorageFront::StorageFront(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const util::storage::driver::Config& config,
    int instance,
    storage::Collector collector) noexcept
    : crypto_(crypto)
    , factory_(factory)
    , instance_(instance)
    , gc_interval_(config.gc_interval_)
    , collector_(std::move(collector))
    , write_lock_()
    , root_()
    , primary_bucket_(util::storage::Bucket::Left)
    , config_(config)
    , plugin_p_(lumvex::factory::StoragePlugin(
          crypto_,
          factory_,
          primary_bucket_,
          config_))
    , plugin_([&]() -> util::storage::Plugin& {
        if (false == plugin_p_.operator bool()) {
            LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        return *plugin_p_;
    }())
    , actor_lock_()
    , actor_()
{
}

auto StorageFront::root() const noexcept -> Root*
{
    auto lock = std::lock_guard{write_lock_};

    if (false == root_.operator bool()) {
        const auto key = plugin_.LoadRoot();

        if (false == util::storage::is_valid(key)) {
            // The plugin starts an empty tree when no driver has a root it
            // can read; a root the primary driver committed is then a
            // damaged store, which a new tree would overwrite.
            if (const auto committed = plugin_.Primary().LoadRoot();
                util::storage::is_valid(committed)) {
                LogError()(LVX_LOC)(
                    "the record store cannot be opened, nothing will be read "
                    "from or written to it: its root ")(
                    committed)(" cannot be loaded")
                    .Flush();

                return nullptr;
            }
        }

        try {
            root_ = std::make_unique<Root>(
                crypto_, factory_, plugin_, key, primary_bucket_,
                collector_.clock_);
        } catch (const std::exception& e) {
            LogError()(LVX_LOC)(
                "the record store cannot be opened, nothing will be read "
                "from or written to it: ")(e.what())
                .Flush();

            return nullptr;
        }
    }

    return root_.get();
}

auto StorageFront::mutable_root() const noexcept -> std::optional<RootEditor>
{
    auto* node = root();

    if (nullptr == node) { return std::nullopt; }

    return std::make_optional<RootEditor>(
        write_lock_, node,
        [this](Root* in, std::unique_lock<std::mutex>& lock) {
            save(in, lock);
        });
}

auto StorageFront::save(Root* in, std::unique_lock<std::mutex>& lock)
    const noexcept -> void
{
    if ((false == verify_write_lock(lock)) || (nullptr == in)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto& node = static_cast<const util::storage::tree::Node&>(*in);

    if (false == plugin_.StoreRoot(node.Root())) {
        LogError()(LVX_LOC)("the new root could not be committed").Flush();
    }
}

auto StorageFront::verify_write_lock(
    const std::unique_lock<std::mutex>& lock) const noexcept -> bool
{
    if (lock.mutex() != &write_lock_) {
        LogError()(LVX_LOC)("Incorrect mutex.").Flush();

        return false;
    }

    if (false == lock.owns_lock()) {
        LogError()(LVX_LOC)("Lock not owned.").Flush();

        return false;
    }

    return true;
}

namespace
{
// Copy-in, copy-out: output changes only when the node found the record.
template <typename Record, typename Load>
auto load_record(Record& output, Load&& load) noexcept -> bool
{
    auto holder = std::make_shared<Record>(output);

    if (false == load(holder)) { return false; }

    if (holder) { output = *holder; }

    return true;
}
}  // namespace

// Reads: root, trunk, the child, the node's answer.
#define LVX_READ(child, call)                                                  \
    {                                                                          \
        const auto* node = root();                                             \
                                                                               \
        if (nullptr == node) {                                                 \
            return decltype(node->Trunk().child().call){};                     \
        }                                                                      \
                                                                               \
        return node->Trunk().child().call;                                     \
    }

// Writes: the chain root > trunk > child, the node's answer, the chain
// released innermost first.
#define LVX_EDIT(child, call)                                                  \
    {                                                                          \
        auto root = mutable_root();                                            \
                                                                               \
        if (false == root.has_value()) { return false; }                       \
                                                                               \
        auto trunk = (*root)->MutableTrunk();                                  \
        auto node = trunk->Mutable##child();                                   \
                                                                               \
        return node->call;                                                     \
    }

namespace
{
using tree_Nym = util::storage::tree::Nym;
using util::storage::tree::Mailbox;
using util::storage::tree::PeerReplies;
using util::storage::tree::PeerRequests;

auto request_box(const tree_Nym& nym, lvx::client::StorageBox box) noexcept
    -> const PeerRequests*
{
    using enum lvx::client::StorageBox;

    switch (box) {
    case SENTPEERREQUEST:
        return nym.SentRequestBox();
    case INCOMINGPEERREQUEST:
        return nym.IncomingRequestBox();
    case FINISHEDPEERREQUEST:
        return nym.FinishedRequestBox();
    case PROCESSEDPEERREQUEST:
        return nym.ProcessedRequestBox();
    case SENTPEERREPLY:
    case INCOMINGPEERREPLY:
    case FINISHEDPEERREPLY:
    case PROCESSEDPEERREPLY:
    case MAILINBOX:
    case MAILOUTBOX:
    case BLOCKCHAIN:
    case RESERVED_11:
    case INCOMINGCHEQUE:
    case OUTGOINGCHEQUE:
    case OUTGOINGTRANSFER:
    case INCOMINGTRANSFER:
    case INTERNALTRANSFER:
    case PENDING_SEND:
    case DRAFT:
    case UNKNOWN:
        return nullptr;
    }

    return nullptr;
}

auto mutable_request_box(tree_Nym& nym, lvx::client::StorageBox box) noexcept
    -> std::optional<util::Editor<PeerRequests>>
{
    using enum lvx::client::StorageBox;

    switch (box) {
    case SENTPEERREQUEST:
        return nym.MutableSentRequestBox();
    case INCOMINGPEERREQUEST:
        return nym.MutableIncomingRequestBox();
    case FINISHEDPEERREQUEST:
        return nym.MutableFinishedRequestBox();
    case PROCESSEDPEERREQUEST:
        return nym.MutableProcessedRequestBox();
    case SENTPEERREPLY:
    case INCOMINGPEERREPLY:
    case FINISHEDPEERREPLY:
    case PROCESSEDPEERREPLY:
    case MAILINBOX:
    case MAILOUTBOX:
    case BLOCKCHAIN:
    case RESERVED_11:
    case INCOMINGCHEQUE:
    case OUTGOINGCHEQUE:
    case OUTGOINGTRANSFER:
    case INCOMINGTRANSFER:
    case INTERNALTRANSFER:
    case PENDING_SEND:
    case DRAFT:
    case UNKNOWN:
        return std::nullopt;
    }

    return std::nullopt;
}

auto reply_box(const tree_Nym& nym, lvx::client::StorageBox box) noexcept
    -> const PeerReplies*
{
    using enum lvx::client::StorageBox;

    switch (box) {
    case SENTPEERREPLY:
        return nym.SentReplyBox();
    case INCOMINGPEERREPLY:
        return nym.IncomingReplyBox();
    case FINISHEDPEERREPLY:
        return nym.FinishedReplyBox();
    case PROCESSEDPEERREPLY:
        return nym.ProcessedReplyBox();
    case SENTPEERREQUEST:
    case INCOMINGPEERREQUEST:
    case FINISHEDPEERREQUEST:
    case PROCESSEDPEERREQUEST:
    case MAILINBOX:
    case MAILOUTBOX:
    case BLOCKCHAIN:
    case RESERVED_11:
    case INCOMINGCHEQUE:
    case OUTGOINGCHEQUE:
    case OUTGOINGTRANSFER:
    case INCOMINGTRANSFER:
    case INTERNALTRANSFER:
    case PENDING_SEND:
    case DRAFT:
    case UNKNOWN:
        return nullptr;
    }

    return nullptr;
}

auto mutable_reply_box(tree_Nym& nym, lvx::client::StorageBox box) noexcept
    -> std::optional<util::Editor<PeerReplies>>
{
    using enum lvx::client::StorageBox;

    switch (box) {
    case SENTPEERREPLY:
        return nym.MutableSentReplyBox();
    case INCOMINGPEERREPLY:
        return nym.MutableIncomingReplyBox();
    case FINISHEDPEERREPLY:
        return nym.MutableFinishedReplyBox();
    case PROCESSEDPEERREPLY:
        return nym.MutableProcessedReplyBox();
    case SENTPEERREQUEST:
    case INCOMINGPEERREQUEST:
    case FINISHEDPEERREQUEST:
    case PROCESSEDPEERREQUEST:
    case MAILINBOX:
    case MAILOUTBOX:
    case BLOCKCHAIN:
    case RESERVED_11:
    case INCOMINGCHEQUE:
    case OUTGOINGCHEQUE:
    case OUTGOINGTRANSFER:
    case INCOMINGTRANSFER:
    case INTERNALTRANSFER:
    case PENDING_SEND:
    case DRAFT:
    case UNKNOWN:
        return std::nullopt;
    }

    return std::nullopt;
}

auto mail_box(const tree_Nym& nym, lvx::client::StorageBox box) noexcept
    -> const Mailbox*
{
    if (lvx::client::StorageBox::MAILINBOX == box) { return nym.MailInbox(); }

    if (lvx::client::StorageBox::MAILOUTBOX == box) { return nym.MailOutbox(); }

    return nullptr;
}

auto is_mail(lvx::client::StorageBox box) noexcept -> bool
{
    return (lvx::client::StorageBox::MAILINBOX == box) ||
           (lvx::client::StorageBox::MAILOUTBOX == box);
}

// The item of thread whose id is item's text; nothing when none is.
auto find_item(
    const protobuf::StorageThread& thread,
    std::string_view item) noexcept
    -> std::optional<protobuf::StorageThreadItem>
{
    for (const auto& entry : thread.item()) {
        if (entry.id() == item) { return entry; }
    }

    return std::nullopt;
}
}  // namespace

auto StorageFront::nym(const base::identifier::Nym& id) const noexcept
    -> const util::storage::tree::Nym*
{
    const auto* node = root();

    if (nullptr == node) { return nullptr; }

    return node->Trunk().Nyms().Nym(id);
}

auto StorageFront::check_nym(
    const base::identifier::Nym& id,
    std::string_view suffix) const noexcept -> bool
{
    const auto* node = root();

    if ((nullptr != node) && node->Trunk().Nyms().Exists(id)) { return true; }

    LogError()(LVX_LOC)("Nym ")(id.AsBase58(crypto_))(suffix).Flush();

    return false;
}

auto StorageFront::channels(const base::identifier::Nym& nym) const noexcept
    -> const util::storage::tree::Bip47Channels*
{
    if (false == check_nym(nym, " doesn't exist.")) { return nullptr; }

    const auto* node = this->nym(nym);

    return (nullptr == node) ? nullptr : node->Bip47Channels();
}

auto StorageFront::issuers(const base::identifier::Nym& nym) const noexcept
    -> const util::storage::tree::Issuers*
{
    if (false == check_nym(nym, " doesn't exist.")) { return nullptr; }

    const auto* node = this->nym(nym);

    return (nullptr == node) ? nullptr : node->Issuers();
}

auto StorageFront::workflows(const base::identifier::Nym& nym) const noexcept
    -> const util::storage::tree::PaymentWorkflows*
{
    if (false == check_nym(nym, " doesn't exist.")) { return nullptr; }

    const auto* node = this->nym(nym);

    return (nullptr == node) ? nullptr : node->PaymentWorkflows();
}

auto StorageFront::threads(const base::identifier::Nym& id) const noexcept
    -> const util::storage::tree::Threads*
{
    const auto* node = nym(id);

    if (nullptr == node) { return nullptr; }

    return node->Threads();
}

auto StorageFront::check_thread(
    const base::identifier::Nym& id,
    const base::Identifier& thread,
    std::string_view prefix) const noexcept -> bool
{
    const auto* node = threads(id);

    if ((nullptr != node) && node->Exists(thread)) { return true; }

    LogError()(LVX_LOC)(prefix)(thread.AsBase58(crypto_))(" does not exist.")
        .Flush();

    return false;
}

template <typename Edit>
auto StorageFront::edit_nym(
    const base::identifier::Nym& id,
    const identity::AlternateNymIDs* alternates,
    Edit&& edit) const noexcept -> bool
{
    if (id.empty()) {
        // The nyms index has no entry for an empty id: saving one would end
        // the process.
        LogError()(LVX_LOC)("a record of no nym was refused").Flush();

        return false;
    }

    auto root = mutable_root();

    if (false == root.has_value()) { return false; }

    auto trunk = (*root)->MutableTrunk();
    auto nyms = trunk->MutableNyms();
    auto node = nyms->MutableNym(id, alternates, {});

    if (false == node.has_value()) { return false; }

    return edit(node->get());
}

template <typename Open>
auto StorageFront::remove_item(
    const base::identifier::Nym& id,
    const base::Identifier& thread,
    const base::Identifier& item,
    Open&& open) const noexcept -> bool
{
    return edit_nym(id, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = open(node);

        if (false == threads.has_value()) { return false; }

        auto editor = (*threads)->MutableThread(thread);
        const auto items = editor->Items();

        if (false == find_item(items, item.AsBase58(crypto_)).has_value()) {
            LogError()(LVX_LOC)("Item does not exist.").Flush();

            return false;
        }

        if (false == editor->Remove(item)) {
            LogError()(LVX_LOC)("Failed to remove item.").Flush();

            return false;
        }

        return true;
    });
}

auto StorageFront::Bip47Chain(
    const base::identifier::Nym& nym,
    const base::identifier::Account& channel) const noexcept -> UnitType
{
    const auto* channels = this->channels(nym);

    if (nullptr == channels) { return {}; }

    return channels->Chain(channel);
}

auto StorageFront::Bip47ChannelsByChain(
    const base::identifier::Nym& nym,
    UnitType chain,
    util::alloc::Strategy alloc) const noexcept -> AccountIDs
{
    const auto* channels = this->channels(nym);

    if (nullptr == channels) { return AccountIDs{alloc.result}; }

    return channels->ChannelsByChain(chain, alloc);
}

auto StorageFront::BlockchainAccountList(
    const base::identifier::Nym& nym,
    UnitType type,
    util::alloc::Strategy alloc) const noexcept -> AccountIDs
{
    const auto* node = this->nym(nym);

    if (nullptr == node) { return AccountIDs{alloc.result}; }

    return node->BlockchainAccountList(type, alloc);
}

auto StorageFront::BlockchainEthereumAccountList(
    const base::identifier::Nym& nym,
    UnitType type,
    util::alloc::Strategy alloc) const noexcept -> AccountIDs
{
    const auto* node = this->nym(nym);

    if (nullptr == node) { return AccountIDs{alloc.result}; }

    return node->BlockchainEthereumAccountList(type, alloc);
}

auto StorageFront::BlockchainSubaccountAccountType(
    const base::identifier::Nym& nym,
    const base::identifier::Account& account) const noexcept -> UnitType
{
    const auto* node = this->nym(nym);

    if (nullptr == node) { return {}; }

    if (const auto out = node->BlockchainAccountType(account);
        UnitType{} != out) {
        return out;
    }

    if (const auto* channels = node->Bip47Channels(); nullptr != channels) {
        if (const auto out = channels->Chain(account); UnitType{} != out) {
            return out;
        }
    }

    return node->BlockchainEthereumAccountType(account);
}

auto StorageFront::BlockchainThreadMap(
    const base::identifier::Nym& nym,
    const blockchain::transaction::Hash& txid) const noexcept
    -> std::vector<base::Identifier>
{
    if (false == check_nym(nym, " does not exist.")) { return {}; }

    const auto* node = threads(nym);

    if (nullptr == node) { return {}; }

    return node->BlockchainThreadMap(txid);
}

auto StorageFront::BlockchainTransactionList(const base::identifier::Nym& nym)
    const noexcept -> std::vector<base::ByteArray>
{
    if (false == check_nym(nym, " does not exist.")) { return {}; }

    const auto* node = threads(nym);

    if (nullptr == node) { return {}; }

    return node->BlockchainTransactionList();
}

auto StorageFront::ContextList(const base::identifier::Nym& nym) const noexcept
    -> ObjectList
{
    const auto* node = this->nym(nym);
    const auto* contexts = (nullptr == node) ? nullptr : node->Contexts();

    if (nullptr == contexts) { return {}; }

    return contexts->List();
}

auto StorageFront::CreateThread(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    const std::set<base::Identifier>& participants) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = node.MutableThreads();

        if (false == threads.has_value()) { return false; }

        return false == (*threads)->Create(thread, participants).empty();
    });
}

auto StorageFront::DeletePaymentWorkflow(
    const base::identifier::Nym& nym,
    const base::Identifier& workflow) const noexcept -> bool
{
    if (false == check_nym(nym, " doesn't exist.")) { return false; }

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto workflows = node.MutablePaymentWorkflows();

        if (false == workflows.has_value()) { return false; }

        return (*workflows)->Delete(workflow);
    });
}

auto StorageFront::IssuerList(const base::identifier::Nym& nym) const noexcept
    -> ObjectList
{
    const auto* issuers = this->issuers(nym);

    if (nullptr == issuers) { return {}; }

    return issuers->List();
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::identifier::Account& channel,
    protobuf::Bip47Channel& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* channels = this->channels(nym);

    if (nullptr == channels) { return false; }

    return load_record(output, [&](auto& holder) {
        return channels->Load(channel, holder, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::identifier::Account& account,
    protobuf::BlockchainEthereumAccountData& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = this->nym(nym);

    if (nullptr == node) { return false; }

    return load_record(output, [&](auto& holder) {
        return node->Load(account, holder, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::identifier::Nym& remote,
    protobuf::Context& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = this->nym(nym);
    const auto* contexts = (nullptr == node) ? nullptr : node->Contexts();

    if (nullptr == contexts) { return false; }

    auto alias = std::string{};

    return load_record(output, [&](auto& holder) {
        return contexts->Load(remote, holder, alias, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::identifier::Account& account,
    protobuf::HDAccount& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = this->nym(nym);

    if (nullptr == node) { return false; }

    return load_record(output, [&](auto& holder) {
        return node->Load(account, holder, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::identifier::Nym& issuer,
    protobuf::Issuer& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* issuers = this->issuers(nym);

    if (nullptr == issuers) { return false; }

    auto alias = std::string{};

    return load_record(output, [&](auto& holder) {
        return issuers->Load(issuer, holder, alias, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::Identifier& id,
    Box box,
    std::string& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = this->nym(nym);
    const auto* mail = (nullptr == node) ? nullptr : mail_box(*node, box);

    if (nullptr == mail) { return false; }

    return mail->Load(id, output, alias, reporting);
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::Identifier& workflow,
    protobuf::PaymentWorkflow& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* workflows = this->workflows(nym);

    if (nullptr == workflows) { return false; }

    return load_record(output, [&](auto& holder) {
        return workflows->Load(workflow, holder, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::Identifier& id,
    Box box,
    protobuf::PeerReply& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = this->nym(nym);
    const auto* replies = (nullptr == node) ? nullptr : reply_box(*node, box);

    if (nullptr == replies) { return false; }

    return load_record(output, [&](auto& holder) {
        return replies->Load(id, holder, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::Identifier& id,
    Box box,
    protobuf::PeerRequest& output,
    std::chrono::system_clock::time_point& time,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = this->nym(nym);
    const auto* requests =
        (nullptr == node) ? nullptr : request_box(*node, box);

    if (nullptr == requests) { return false; }

    auto alias = std::string{};
    const auto found = load_record(output, [&](auto& holder) {
        return requests->Load(id, holder, alias, reporting);
    });

    if (found) {
        auto seconds = std::int64_t{0};

        try {
            seconds = std::stoll(alias);
        } catch (...) {
            seconds = 0;
        }

        time = std::chrono::system_clock::time_point{
            std::chrono::seconds{seconds}};
    }

    return found;
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::identifier::Notary& notary,
    const base::identifier::UnitDefinition& unit,
    protobuf::Purse& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    if (false == check_nym(nym, " doesn't exist.")) { return false; }

    const auto* node = this->nym(nym);

    if (nullptr == node) { return false; }

    return load_record(output, [&](auto& holder) {
        return node->Load(notary, unit, holder, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    protobuf::StorageThread& output) const noexcept -> bool
{
    const auto* node = threads(nym);

    if ((nullptr == node) || (false == node->Exists(thread))) { return false; }

    output = node->Thread(thread).Items();

    return true;
}

auto StorageFront::MoveThreadItem(
    const base::identifier::Nym& nym,
    const base::Identifier& from,
    const base::Identifier& to,
    const base::Identifier& item) const noexcept -> bool
{
    if (false == check_nym(nym, " does not exist.")) { return false; }

    if (false == check_thread(nym, from, "Source thread ")) { return false; }

    if (false == check_thread(nym, to, "Destination thread ")) { return false; }

    // Everything read before the chain is opened: the item and, for mail,
    // its contents.
    const auto* threads = this->threads(nym);
    const auto found =
        find_item(threads->Thread(from).Items(), item.AsBase58(crypto_));

    if (false == found.has_value()) {
        LogError()(LVX_LOC)("Item does not exist.").Flush();

        return false;
    }

    if (from == to) { return true; }

    const auto box = static_cast<Box>(found->box());
    auto contents = std::string{};
    auto alias = std::string{};

    if (is_mail(box)) {
        const auto* node = this->nym(nym);
        const auto* mail = (nullptr == node) ? nullptr : mail_box(*node, box);

        if ((nullptr == mail) ||
            (false == mail->Load(
                          item, contents, alias,
                          util::storage::ErrorReporting::silent))) {
            contents.clear();
            alias.clear();
        }
    } else if (Box::BLOCKCHAIN == box) {
        contents = found->txid();
    }

    const auto account = found->account().empty()
                             ? base::Identifier{}
                             : factory_.IdentifierFromBase58(found->account());

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto removed = false;
        {
            auto threads = node.MutableThreads();

            if (false == threads.has_value()) { return false; }

            {
                auto destination = (*threads)->MutableThread(to);

                if (false ==
                    destination->Add(
                        item, util::Time{std::chrono::seconds{found->time()}},
                        box, alias, contents, found->index(), account,
                        found->chain())) {
                    LogError()(LVX_LOC)("Failed to insert item.").Flush();

                    return false;
                }
            }

            auto source = (*threads)->MutableThread(from);
            removed = source->Remove(item);
        }

        if (is_mail(box)) {
            // Removing the item from the source thread also removed its
            // contents, which the two threads share.
            auto mail = (Box::MAILINBOX == box) ? node.MutableMailInbox()
                                                : node.MutableMailOutbox();

            if ((false == mail.has_value()) ||
                (false == (*mail)->Store(item, contents, alias))) {
                LogError()(LVX_LOC)("Failed to insert item.").Flush();

                return false;
            }
        }

        if (false == removed) {
            LogError()(LVX_LOC)("Failed to remove item.").Flush();

            return false;
        }

        return true;
    });
}

auto StorageFront::NymBoxList(const base::identifier::Nym& nym, Box box)
    const noexcept -> ObjectList
{
    const auto* node = this->nym(nym);

    if (nullptr == node) { return {}; }

    if (const auto* requests = request_box(*node, box); nullptr != requests) {
        return requests->List();
    }

    if (const auto* replies = reply_box(*node, box); nullptr != replies) {
        return replies->List();
    }

    if (const auto* mail = mail_box(*node, box); nullptr != mail) {
        return mail->List();
    }

    return {};
}

auto StorageFront::PaymentWorkflowList(
    const base::identifier::Nym& nym) const noexcept -> ObjectList
{
    const auto* workflows = this->workflows(nym);

    if (nullptr == workflows) { return {}; }

    return workflows->List();
}

auto StorageFront::PaymentWorkflowLookup(
    const base::identifier::Nym& nym,
    const base::Identifier& source) const noexcept -> base::Identifier
{
    const auto* workflows = this->workflows(nym);

    if (nullptr == workflows) { return base::Identifier{}; }

    return workflows->LookupBySource(source);
}

auto StorageFront::PaymentWorkflowsByAccount(
    const base::identifier::Nym& nym,
    const base::identifier::Account& account) const noexcept -> Workflows
{
    const auto* workflows = this->workflows(nym);

    if (nullptr == workflows) { return {}; }

    return workflows->ListByAccount(account);
}

auto StorageFront::PaymentWorkflowsByState(
    const base::identifier::Nym& nym,
    base::activity::PaymentWorkflowType type,
    base::activity::PaymentWorkflowState state) const noexcept -> Workflows
{
    const auto* workflows = this->workflows(nym);

    if (nullptr == workflows) { return {}; }

    return workflows->ListByState(type, state);
}

auto StorageFront::PaymentWorkflowsByUnit(
    const base::identifier::Nym& nym,
    const base::identifier::UnitDefinition& unit) const noexcept -> Workflows
{
    const auto* workflows = this->workflows(nym);

    if (nullptr == workflows) { return {}; }

    return workflows->ListByUnit(unit);
}

auto StorageFront::PaymentWorkflowState(
    const base::identifier::Nym& nym,
    const base::Identifier& workflow) const noexcept -> WorkflowState
{
    const auto* workflows = this->workflows(nym);

    if (nullptr == workflows) { return {}; }

    return workflows->GetState(workflow);
}

auto StorageFront::RelabelThread(
    const base::Identifier& thread,
    std::string_view label) const noexcept -> bool
{
    LVX_EDIT(Nyms, RelabelThread(thread, label))
}

auto StorageFront::RemoveBlockchainThreadItem(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    blockchain::Type chain,
    const blockchain::transaction::Hash& txid) const noexcept -> bool
{
    if (false == check_nym(nym, " does not exist.")) { return false; }

    if (false == check_thread(nym, thread)) { return false; }

    const auto item = blockchain::crypto::blockchain_thread_item_id(
        crypto_, factory_.Self(), chain, txid);

    return remove_item(nym, thread, item, [&](util::storage::tree::Nym& node) {
        // Opening the threads this way drops the transaction's link to the
        // thread, whether or not the item is there.
        return node.MutableThreads(txid, thread, false);
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    blockchain::Type chain,
    const blockchain::transaction::Hash& txid,
    std::chrono::system_clock::time_point time) const noexcept -> bool
{
    const auto account =
        blockchain::crypto::internal::Account::GetID(factory_, nym, chain);
    const auto item = blockchain::crypto::blockchain_thread_item_id(
        crypto_, factory_.Self(), chain, txid);
    const auto contents = txid.Bytes();

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = node.MutableThreads(txid, thread, true);

        if (false == threads.has_value()) { return false; }

        auto editor = (*threads)->MutableThread(thread);

        return editor->Add(
            item, std::chrono::time_point_cast<std::chrono::microseconds>(time),
            Box::BLOCKCHAIN, "",
            std::string_view{contents.data(), contents.size()}, 0, account,
            static_cast<std::uint32_t>(chain));
    });
}

auto StorageFront::RemoveNymBoxItem(
    const base::identifier::Nym& nym,
    Box box,
    const base::Identifier& id) const noexcept -> bool
{
    if (is_mail(box)) {
        const auto inThread =
            edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
                auto threads = node.MutableThreads();

                if (false == threads.has_value()) { return false; }

                return (*threads)->FindAndDeleteItem(id);
            });

        if (inThread) { return true; }

        return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
            auto mail = (Box::MAILINBOX == box) ? node.MutableMailInbox()
                                                : node.MutableMailOutbox();

            if (false == mail.has_value()) { return false; }

            return (*mail)->Delete(id);
        });
    }

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        if (auto requests = mutable_request_box(node, box);
            requests.has_value()) {
            return (*requests)->Delete(id);
        }

        if (auto replies = mutable_reply_box(node, box); replies.has_value()) {
            return (*replies)->Delete(id);
        }

        return false;
    });
}

auto StorageFront::RemoveThreadItem(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    const base::Identifier& item) const noexcept -> bool
{
    if (false == check_nym(nym, " does not exist.")) { return false; }

    if (false == check_thread(nym, thread)) { return false; }

    return remove_item(nym, thread, item, [](util::storage::tree::Nym& node) {
        return node.MutableThreads();
    });
}

auto StorageFront::RenameThread(
    const base::identifier::Nym& nym,
    const base::Identifier& from,
    const base::Identifier& to) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = node.MutableThreads();

        if (false == threads.has_value()) { return false; }

        return (*threads)->Rename(from, to);
    });
}

auto StorageFront::SetPeerRequestTime(
    const base::identifier::Nym& nym,
    const base::Identifier& id,
    Box box) const noexcept -> bool
{
    const auto now =
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                           collector_.clock_().time_since_epoch())
                           .count());

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto requests = mutable_request_box(node, box);

        if (false == requests.has_value()) { return false; }

        return (*requests)->SetAlias(id, now);
    });
}

auto StorageFront::SetReadState(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    const base::Identifier& item,
    bool unread) const noexcept -> bool
{
    if (false == check_nym(nym, " does not exist.")) { return false; }

    if (false == check_thread(nym, thread)) { return false; }

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = node.MutableThreads();

        if (false == threads.has_value()) { return false; }

        auto editor = (*threads)->MutableThread(thread);

        return editor->Read(item, unread);
    });
}

auto StorageFront::SetThreadAlias(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    std::string_view alias) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = node.MutableThreads();

        if (false == threads.has_value()) { return false; }

        auto editor = (*threads)->MutableThread(thread);

        return editor->SetAlias(alias);
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    const base::identifier::Account& channel,
    const protobuf::Bip47Channel& data) const noexcept -> bool
{
    if (false == check_nym(nym, " doesn't exist.")) { return false; }

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto channels = node.MutableBip47Channels();

        if (false == channels.has_value()) { return false; }

        return (*channels)->Store(channel, data);
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    UnitType type,
    const protobuf::BlockchainEthereumAccountData& data) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        return node.Store(type, data);
    });
}

auto StorageFront::Store(const protobuf::Context& data) const noexcept -> bool
{
    const auto owner = data.has_localnym() ? factory_.NymID(data.localnym())
                                           : base::identifier::Nym{};

    return edit_nym(owner, nullptr, [&](util::storage::tree::Nym& node) {
        auto contexts = node.MutableContexts();

        if (false == contexts.has_value()) { return false; }

        return (*contexts)->Store(data, "");
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    UnitType type,
    const protobuf::HDAccount& data) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        return node.Store(type, data);
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    const protobuf::Issuer& data) const noexcept -> bool
{
    if (false == check_nym(nym, " doesn't exist.")) { return false; }

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto issuers = node.MutableIssuers();

        if (false == issuers.has_value()) { return false; }

        return (*issuers)->Store(data, "");
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    const base::Identifier& thread,
    const base::Identifier& item,
    std::uint64_t time,
    std::string_view alias,
    std::string_view data,
    Box box,
    const base::Identifier& account) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = node.MutableThreads();

        if (false == threads.has_value()) { return false; }

        auto editor = (*threads)->MutableThread(thread);

        return editor->Add(
            item, util::Time{std::chrono::seconds{time}}, box, alias, data, 0,
            account, 0);
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    const protobuf::PaymentWorkflow& data) const noexcept -> bool
{
    if (false == check_nym(nym, " doesn't exist.")) { return false; }

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto workflows = node.MutablePaymentWorkflows();

        if (false == workflows.has_value()) { return false; }

        auto text = std::string{};

        return (*workflows)->Store(data, text);
    });
}

auto StorageFront::Store(
    const protobuf::PeerReply& data,
    const base::identifier::Nym& nym,
    Box box) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto replies = mutable_reply_box(node, box);

        if (false == replies.has_value()) { return false; }

        return (*replies)->Store(data);
    });
}

auto StorageFront::Store(
    const protobuf::PeerRequest& data,
    const base::identifier::Nym& nym,
    Box box) const noexcept -> bool
{
    const auto now =
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                           collector_.clock_().time_since_epoch())
                           .count());

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto requests = mutable_request_box(node, box);

        if (false == requests.has_value()) { return false; }

        return (*requests)->Store(data, now);
    });
}

auto StorageFront::Store(
    const base::identifier::Nym& nym,
    const protobuf::Purse& data) const noexcept -> bool
{
    if (false == check_nym(nym, " doesn't exist.")) { return false; }

    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        return node.Store(data);
    });
}

auto StorageFront::ThreadAlias(
    const base::identifier::Nym& nym,
    const base::Identifier& thread) const noexcept -> std::string
{
    const auto* node = threads(nym);

    if (nullptr == node) { return {}; }

    return node->Thread(thread).Alias();
}

auto StorageFront::ThreadList(const base::identifier::Nym& nym, bool unreadOnly)
    const noexcept -> ObjectList
{
    const auto* node = threads(nym);

    if (nullptr == node) { return {}; }

    return node->List(unreadOnly);
}

auto StorageFront::UnaffiliatedBlockchainTransaction(
    const base::identifier::Nym& nym,
    const blockchain::transaction::Hash& txid) const noexcept -> bool
{
    return edit_nym(nym, nullptr, [&](util::storage::tree::Nym& node) {
        auto threads = node.MutableThreads();

        if (false == threads.has_value()) { return false; }

        return (*threads)->AddIndex(txid, base::Identifier{});
    });
}

auto StorageFront::UnreadCount(
    const base::identifier::Nym& nym,
    const base::Identifier& thread) const noexcept -> std::size_t
{
    if (false == check_nym(nym, " does not exist.")) { return 0; }

    if (false == check_thread(nym, thread)) { return 0; }

    const auto* node = threads(nym);

    if (nullptr == node) { return 0; }

    return node->Thread(thread).UnreadCount();
}

template <typename Child, typename Id, typename Record>
auto StorageFront::load_indexed(
    const Child& (util::storage::tree::Trunk::*child)() const noexcept,
    const Id& id,
    Record& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = root();

    if (nullptr == node) { return false; }

    const auto& index = (node->Trunk().*child)();

    return load_record(output, [&](auto& holder) {
        return index.Load(id, holder, alias, reporting);
    });
}

auto StorageFront::AccountAlias(
    const base::identifier::Account& id) const noexcept -> std::string
{
    LVX_READ(Accounts, Alias(id))
}

auto StorageFront::AccountList() const noexcept -> ObjectList
{
    LVX_READ(Accounts, List())
}

auto StorageFront::AccountContract(const base::identifier::Account& id)
    const noexcept -> base::identifier::UnitDefinition
{
    LVX_READ(Accounts, AccountContract(id))
}

auto StorageFront::AccountIssuer(
    const base::identifier::Account& id) const noexcept -> base::identifier::Nym
{
    LVX_READ(Accounts, AccountIssuer(id))
}

auto StorageFront::AccountOwner(
    const base::identifier::Account& id) const noexcept -> base::identifier::Nym
{
    LVX_READ(Accounts, AccountOwner(id))
}

auto StorageFront::AccountServer(const base::identifier::Account& id)
    const noexcept -> base::identifier::Notary
{
    LVX_READ(Accounts, AccountServer(id))
}

auto StorageFront::AccountSigner(
    const base::identifier::Account& id) const noexcept -> base::identifier::Nym
{
    LVX_READ(Accounts, AccountSigner(id))
}

auto StorageFront::AccountUnit(
    const base::identifier::Account& id) const noexcept -> UnitType
{
    LVX_READ(Accounts, AccountUnit(id))
}

auto StorageFront::AccountsByContract(
    const base::identifier::UnitDefinition& contract) const noexcept
    -> AccountSet
{
    LVX_READ(Accounts, AccountsByContract(contract))
}

auto StorageFront::AccountsByIssuer(
    const base::identifier::Nym& issuer) const noexcept -> AccountSet
{
    LVX_READ(Accounts, AccountsByIssuer(issuer))
}

auto StorageFront::AccountsByOwner(
    const base::identifier::Nym& owner) const noexcept -> AccountSet
{
    LVX_READ(Accounts, AccountsByOwner(owner))
}

auto StorageFront::AccountsByServer(
    const base::identifier::Notary& server) const noexcept -> AccountSet
{
    LVX_READ(Accounts, AccountsByServer(server))
}

auto StorageFront::AccountsByUnit(UnitType unit) const noexcept -> AccountSet
{
    LVX_READ(Accounts, AccountsByUnit(unit))
}

auto StorageFront::CheckTokenSpent(
    const base::identifier::Notary& notary,
    const base::identifier::UnitDefinition& unit,
    std::uint64_t series,
    std::string_view key) const noexcept -> bool
{
    const auto* node = root();

    if (nullptr == node) { return false; }

    const auto* spent = node->Trunk().Notary(notary);

    if (nullptr == spent) { return false; }

    try {
        return spent->CheckSpent(unit, series, key);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto StorageFront::ContactAlias(const base::Identifier& id) const noexcept
    -> std::string
{
    LVX_READ(Contacts, Alias(id))
}

auto StorageFront::ContactList() const noexcept -> ObjectList
{
    LVX_READ(Contacts, List())
}

auto StorageFront::ContactOwnerNym(
    const base::identifier::Nym& nym) const noexcept -> base::Identifier
{
    LVX_READ(Contacts, NymOwner(nym))
}

auto StorageFront::ContactSaveIndices() const noexcept -> void
{
    auto root = mutable_root();

    if (false == root.has_value()) { return; }

    auto trunk = (*root)->MutableTrunk();
    auto node = trunk->MutableContacts();

    if (false == node->Save()) {
        LogError()(LVX_LOC)("the contacts' indices were not saved").Flush();
    }
}

auto StorageFront::ContactUpgradeLevel() const noexcept -> std::uint32_t
{
    LVX_READ(Contacts, UpgradeLevel())
}

auto StorageFront::DefaultNym() const noexcept -> base::identifier::Nym
{
    LVX_READ(Nyms, Default())
}

auto StorageFront::DefaultSeed() const noexcept -> base::identifier::HDSeed
{
    LVX_READ(Seeds, Default())
}

auto StorageFront::DeleteAccount(
    const base::identifier::Account& id) const noexcept -> bool
{
    LVX_EDIT(Accounts, Delete(id))
}

auto StorageFront::DeleteContact(const base::Identifier& id) const noexcept
    -> bool
{
    LVX_EDIT(Contacts, Delete(id))
}

auto StorageFront::DoGC(const util::storage::tree::GCParams& params) noexcept
    -> bool
{
    return plugin_.DoGC(params);
}

auto StorageFront::FinishGC(bool success) noexcept -> void
{
    auto root = mutable_root();

    if (root.has_value()) { (*root)->FinishGC(success); }
}

auto StorageFront::GCStatus() const noexcept -> util::storage::tree::GCParams
{
    const auto* node = root();

    if (nullptr == node) {
        // No cycle may start on a store that cannot be opened.
        return util::storage::tree::GCParams{true};
    }

    return node->GCStatus();
}

auto StorageFront::InitBackup() noexcept -> void
{
    plugin_.InitBackup();
}

auto StorageFront::InitEncryptedBackup(
    const lumvex::crypto::symmetric::Key& key) noexcept -> void
{
    auto copy = lumvex::crypto::symmetric::Key{key};
    plugin_.InitEncryptedBackup(copy);
}

auto StorageFront::Load(
    const base::identifier::Account& id,
    std::string& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    LVX_READ(Accounts, Load(id, output, alias, reporting))
}

auto StorageFront::Load(
    protobuf::Ciphertext& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = root();

    if (nullptr == node) { return false; }

    auto holder = std::shared_ptr<const protobuf::Ciphertext>{};

    if (false == node->Trunk().Load(holder, reporting)) { return false; }

    if (holder) { output = *holder; }

    return true;
}

auto StorageFront::Load(
    const base::Identifier& id,
    protobuf::Contact& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return load_indexed(
        &util::storage::tree::Trunk::Contacts, id, output, alias, reporting);
}

auto StorageFront::Load(
    const base::Identifier& id,
    protobuf::Credential& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = root();

    if (nullptr == node) { return false; }

    return load_record(output, [&](auto& holder) {
        return node->Trunk().Credentials().Load(id, holder, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::Nym& id,
    protobuf::Nym& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    const auto* node = nym(id);

    if (nullptr == node) { return false; }

    return load_record(output, [&](auto& holder) {
        return node->Load(holder, alias, reporting);
    });
}

auto StorageFront::Load(
    const base::identifier::HDSeed& id,
    protobuf::Seed& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return load_indexed(
        &util::storage::tree::Trunk::Seeds, id, output, alias, reporting);
}

auto StorageFront::Load(
    const base::identifier::Notary& id,
    protobuf::ServerContract& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return load_indexed(
        &util::storage::tree::Trunk::Servers, id, output, alias, reporting);
}

auto StorageFront::Load(
    const base::identifier::UnitDefinition& id,
    protobuf::UnitDefinition& output,
    std::string& alias,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return load_indexed(
        &util::storage::tree::Trunk::Units, id, output, alias, reporting);
}

auto StorageFront::LoadNym(
    const base::identifier::Nym& id,
    Writer&& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    auto record = protobuf::Nym{};

    if (false == Load(id, record, reporting)) {
        LogError()(LVX_LOC)("Failed to load nym ")(id.AsBase58(crypto_))
            .Flush();

        return false;
    }

    return protobuf::write(record, std::move(output));
}

auto StorageFront::LocalNyms() const noexcept -> NymSet
{
    return LocalNyms(util::alloc::Strategy{});
}

auto StorageFront::LocalNyms(util::alloc::Strategy alloc) const noexcept
    -> NymSet
{
    const auto* node = root();

    if (nullptr == node) { return NymSet{alloc.result}; }

    return node->Trunk().Nyms().LocalNyms(alloc);
}

auto StorageFront::MarkTokenSpent(
    const base::identifier::Notary& notary,
    const base::identifier::UnitDefinition& unit,
    std::uint64_t series,
    std::string_view key) const noexcept -> bool
{
    auto root = mutable_root();

    if (false == root.has_value()) { return false; }

    auto trunk = (*root)->MutableTrunk();
    auto spent = trunk->MutableNotary(notary);

    if (false == spent.has_value()) { return false; }

    try {
        return (*spent)->MarkSpent(unit, series, key);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto StorageFront::Normalize(
    const base::identifier::Nym& id,
    util::alloc::Strategy alloc) const noexcept -> base::identifier::Nym
{
    const auto* node = root();

    if (nullptr == node) { return id; }

    return node->Trunk().Nyms().Normalize(id, alloc);
}

auto StorageFront::NymList() const noexcept -> ObjectList
{
    LVX_READ(Nyms, List())
}

auto StorageFront::RemoveServer(
    const base::identifier::Notary& id) const noexcept -> bool
{
    LVX_EDIT(Servers, Delete(id))
}

auto StorageFront::RemoveUnitDefinition(
    const base::identifier::UnitDefinition& id) const noexcept -> bool
{
    LVX_EDIT(Units, Delete(id))
}

auto StorageFront::SeedList() const noexcept -> ObjectList
{
    LVX_READ(Seeds, List())
}

auto StorageFront::ServerAlias(
    const base::identifier::Notary& id) const noexcept -> std::string
{
    LVX_READ(Servers, Alias(id))
}

auto StorageFront::ServerList() const noexcept -> ObjectList
{
    LVX_READ(Servers, List())
}

auto StorageFront::SetAccountAlias(
    const base::identifier::Account& id,
    std::string_view alias) const noexcept -> bool
{
    LVX_EDIT(Accounts, SetAlias(id, alias))
}

auto StorageFront::SetContactAlias(
    const base::Identifier& id,
    std::string_view alias) const noexcept -> bool
{
    LVX_EDIT(Contacts, SetAlias(id, alias))
}

auto StorageFront::SetDefaultNym(const base::identifier::Nym& id) const noexcept
    -> bool
{
    LVX_EDIT(Nyms, SetDefault(id))
}

auto StorageFront::SetDefaultSeed(
    const base::identifier::HDSeed& id) const noexcept -> bool
{
    LVX_EDIT(Seeds, SetDefault(id))
}

auto StorageFront::SetNymAlias(
    const base::identifier::Nym& id,
    std::string_view alias) const noexcept -> bool
{
    return edit_nym(id, nullptr, [&](util::storage::tree::Nym& node) {
        return node.SetAlias(alias);
    });
}

auto StorageFront::SetSeedAlias(
    const base::identifier::HDSeed& id,
    std::string_view alias) const noexcept -> bool
{
    LVX_EDIT(Seeds, SetAlias(id, alias))
}

auto StorageFront::SetServerAlias(
    const base::identifier::Notary& id,
    std::string_view alias) const noexcept -> bool
{
    LVX_EDIT(Servers, SetAlias(id, alias))
}

auto StorageFront::SetUnitDefinitionAlias(
    const base::identifier::UnitDefinition& id,
    std::string_view alias) const noexcept -> bool
{
    LVX_EDIT(Units, SetAlias(id, alias))
}

auto StorageFront::Start() noexcept -> void
{
    plugin_.FindBestRoot();
    // Opening the root now reports a store that cannot be opened at
    // start-up rather than at the first use.
    root();
}

auto StorageFront::Start(
    std::shared_ptr<const api::internal::Session> session) noexcept -> void
{
    if (false == session.operator bool()) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto me = shared_from_this();

    if (nullptr == collector_.zmq_) {
        LogError()(LVX_LOC)(
            "the record store of this session has no garbage collector")
            .Flush();

        return;
    }

    auto lock = std::lock_guard{actor_lock_};

    if (false == actor_.expired()) { return; }

    auto actor = std::make_shared<util::storage::tree::Actor>(
        std::move(me), *collector_.zmq_,
        collector_.timer_ ? collector_.timer_() : Timer{}, gc_interval_,
        instance_, collector_.clock_);
    actor_ = actor;
    util::storage::tree::Actor::Start(std::move(actor));
}

auto StorageFront::StartGC() noexcept
    -> std::optional<util::storage::tree::GCParams>
{
    auto out = std::optional<util::storage::tree::GCParams>{};
    auto root = mutable_root();

    if (root.has_value()) { out = (*root)->StartGC(); }

    return out;
}

auto StorageFront::Stop() noexcept -> void
{
    auto lock = std::lock_guard{actor_lock_};

    if (auto actor = actor_.lock(); actor) { actor->Stop(); }

    actor_.reset();
}

auto StorageFront::Store(
    const base::identifier::Account& id,
    std::string_view data,
    std::string_view alias,
    const base::identifier::Nym& owner,
    const base::identifier::Nym& signer,
    const base::identifier::Nym& issuer,
    const base::identifier::Notary& server,
    const base::identifier::UnitDefinition& contract,
    UnitType unit) const noexcept -> bool
{
    LVX_EDIT(
        Accounts,
        Store(id, data, alias, owner, signer, issuer, server, contract, unit))
}

auto StorageFront::Store(const protobuf::Ciphertext& data) const noexcept
    -> bool
{
    auto root = mutable_root();

    if (false == root.has_value()) { return false; }

    auto trunk = (*root)->MutableTrunk();

    return trunk->Store(data);
}

auto StorageFront::Store(const protobuf::Contact& data) const noexcept -> bool
{
    LVX_EDIT(Contacts, Store(data, data.label()))
}

auto StorageFront::Store(const protobuf::Credential& data) const noexcept
    -> bool
{
    LVX_EDIT(Credentials, Store(data, ""))
}

auto StorageFront::Store(
    const base::identifier::HDSeed& id,
    const protobuf::Seed& data,
    std::string_view alias) const noexcept -> bool
{
    LVX_EDIT(Seeds, Store(id, data, alias))
}

auto StorageFront::Store(
    const protobuf::ServerContract& data,
    std::string_view alias) const noexcept -> bool
{
    auto text = std::string{};

    LVX_EDIT(Servers, Store(data, alias, text))
}

auto StorageFront::Store(
    const protobuf::UnitDefinition& data,
    std::string_view alias) const noexcept -> bool
{
    auto text = std::string{};

    LVX_EDIT(Units, Store(data, alias, text))
}

auto StorageFront::Store(
    const identity::Nym& nym,
    std::string_view alias) const noexcept -> bool
{
    try {
        const auto& internal = nym.Internal();
        auto record = protobuf::Nym{};

        if (false ==
            internal.SerializeCredentialIndex(record, identity::Mode::Index)) {
            throw std::invalid_argument{"unable to serialize nym"};
        }

        return StoreNym(
            factory_.NymIDConvertSafe(nym.ID()), record,
            internal.AlternateIDs(), alias);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto StorageFront::StoreNym(
    const base::identifier::Nym& id,
    const protobuf::Nym& record,
    const identity::AlternateNymIDs& alternates,
    std::string_view alias) const noexcept -> bool
{
    if (false == protobuf::syntax::check(LogError(), record)) {
        LogError()(LVX_LOC)("invalid serialized nym").Flush();

        return false;
    }

    return edit_nym(id, &alternates, [&](util::storage::tree::Nym& node) {
        auto text = std::string{};

        return node.Store(record, alias, text);
    });
}

auto StorageFront::UnitDefinitionAlias(
    const base::identifier::UnitDefinition& id) const noexcept -> std::string
{
    LVX_READ(Units, Alias(id))
}

auto StorageFront::UnitDefinitionList() const noexcept -> ObjectList
{
    LVX_READ(Units, List())
}

auto StorageFront::Upgrade() noexcept -> void
{
    auto root = mutable_root();

    if (false == root.has_value()) { return; }

    auto& node = static_cast<util::storage::tree::Node&>(root->get());

    if (false == node.Upgrade()) {
        LogError()(LVX_LOC)("the record store could not be upgraded").Flush();
    }
}

#undef LVX_EDIT
#undef LVX_READ

StorageFront::~StorageFront() = default;
}  // namespace lumvex::api::session

#include "lumvex/v2/util/storage/tree/Nym.hpp"

#include <exception>
#include <stdexcept>

#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/StorageNym.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEthereumAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDAccount.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/Purse.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNym.hpp"
#include "lumvex/v2/util/storage/tree/Bip47Channels.hpp"
#include "lumvex/v2/util/storage/tree/Contexts.hpp"
#include "lumvex/v2/util/storage/tree/Issuers.hpp"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"
#include "lumvex/v2/util/storage/tree/PaymentWorkflows.hpp"
#include "lumvex/v2/util/storage/tree/PeerReplies.hpp"
#include "lumvex/v2/util/storage/tree/PeerRequests.hpp"
#include "lumvex/v2/util/storage/tree/Threads.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
constexpr auto nym_version_ = std::uint32_t{11};
// The newest record version that holds Ethereum accounts of version 1.
constexpr auto ethereum_v1_version_ = std::uint32_t{10};
constexpr auto nym_name_ = std::string_view{
    "lumvex::storage::tree::Nym::Nym(const api::Crypto &, const "
    "api::session::Factory &, const Plugin &, const base::identifier::Nym &, "
    "const Hash &, std::string_view)"};
constexpr auto nym_init_ = std::string_view{
    "virtual void lumvex::storage::tree::Nym::init(const Hash &)"};

// The part of an account record that carries its id and revision.
auto common(const protobuf::HDAccount& in) noexcept
    -> const protobuf::BlockchainAccountData&
{
    return in.deterministic().common();
}

auto common(const protobuf::BlockchainEthereumAccountData& in) noexcept
    -> const protobuf::BlockchainAccountData&
{
    return in.imported().common();
}
}  // namespace

Nym::Nym(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const base::identifier::Nym& id,
    const Hash& key,
    std::string_view alias) noexcept(false)
    : Node(crypto, factory, plugin, key, nym_name_, nym_version_)
    , alias_(alias)
    , nym_id_(id)
    , credentials_root_()
    , credentials_known_(false)
    , credentials_private_(false)
    , credentials_revision_(0u)
    , bip47_()
    , sent_request_box_()
    , incoming_request_box_()
    , sent_reply_box_()
    , incoming_reply_box_()
    , finished_request_box_()
    , finished_reply_box_()
    , processed_request_box_()
    , processed_reply_box_()
    , mail_inbox_()
    , mail_outbox_()
    , threads_()
    , contexts_()
    , issuers_()
    , workflows_()
    , hd_accounts_()
    , ethereum_accounts_()
    , purse_map_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

template <typename T>
auto Nym::account_type(
    const base::identifier::Account& id,
    const Accounts<T>& accounts) const noexcept -> UnitType
{
    auto lock = std::lock_guard{accounts.lock_};

    if (auto i = accounts.types_.find(id); accounts.types_.end() != i) {
        return i->second;
    }

    return UnitType{};
}

auto Nym::Alias() const noexcept -> std::string
{
    auto lock = Lock{write_lock_};

    return alias_;
}

auto Nym::Bip47Channels() const noexcept -> const tree::Bip47Channels*
{
    return child(bip47_);
}

auto Nym::BlockchainAccountList(UnitType type, alloc::Strategy alloc)
    const noexcept -> AccountList
{
    return list_accounts(type, alloc, hd_accounts_);
}

auto Nym::BlockchainAccountType(
    const base::identifier::Account& account) const noexcept -> UnitType
{
    return account_type(account, hd_accounts_);
}

auto Nym::BlockchainEthereumAccountList(UnitType type, alloc::Strategy alloc)
    const noexcept -> AccountList
{
    return list_accounts(type, alloc, ethereum_accounts_);
}

auto Nym::BlockchainEthereumAccountType(
    const base::identifier::Account& account) const noexcept -> UnitType
{
    return account_type(account, ethereum_accounts_);
}

template <typename T, typename... Extra>
auto Nym::child(const Slot<T>& slot, Extra&... extra) const noexcept -> T*
{
    auto lock = std::lock_guard{slot.lock_};

    if (false == static_cast<bool>(slot.child_)) {
        try {
            slot.child_ = std::make_unique<T>(
                crypto_, factory_, plugin_, slot.key_, extra...);
        } catch (const std::exception& e) {
            LogError()(LVX_LOC)(name_)(": unable to load the index at ")(
                slot.key_)(": ")(e.what())
                .Flush();

            return nullptr;
        }
    }

    return slot.child_.get();
}

auto Nym::Contexts() const noexcept -> const tree::Contexts*
{
    return child(contexts_);
}

auto Nym::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) { return true; }

    if (false == Node::dump(lock, log, out)) { return false; }

    try {
        for (const auto& [id, key] : purse_map_) {
            log(LVX_LOC)(name_)(": adding purse hash ")(key).Flush();
            out.emplace_back(key);
        }

        if (is_valid(credentials_root_)) {
            log(LVX_LOC)(name_)(": adding credential hash ")(credentials_root_)
                .Flush();
            out.emplace_back(credentials_root_);
        }
    } catch (...) {
        return false;
    }

    return dump_child(bip47_, log, out) &&
           dump_child(sent_request_box_, log, out) &&
           dump_child(incoming_request_box_, log, out) &&
           dump_child(sent_reply_box_, log, out) &&
           dump_child(incoming_reply_box_, log, out) &&
           dump_child(finished_request_box_, log, out) &&
           dump_child(finished_reply_box_, log, out) &&
           dump_child(processed_request_box_, log, out) &&
           dump_child(processed_reply_box_, log, out) &&
           dump_child(mail_inbox_, log, out) &&
           dump_child(mail_outbox_, log, out) &&
           dump_child(threads_, log, out) && dump_child(contexts_, log, out) &&
           dump_child(issuers_, log, out) && dump_child(workflows_, log, out);
}

template <typename T>
auto Nym::dump_child(const Slot<T>& slot, const Logger&, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(slot.key_)) { return true; }

    const auto* node = [&]() -> const Node* {
        if constexpr (std::is_same_v<T, tree::Threads>) {
            return threads();
        } else {
            return child(slot);
        }
    }();

    if (nullptr == node) { return false; }

    return node->Dump(out);
}

template <typename T>
auto Nym::editor(Slot<T>& slot) noexcept -> std::optional<Editor<T>>
{
    auto* node = child(slot);

    if (nullptr == node) { return std::nullopt; }

    return std::optional<Editor<T>>{
        std::in_place, write_lock_, node,
        [this, &slot](T* in, Lock& lock) { save_child(in, lock, slot); }};
}

auto Nym::FinishedReplyBox() const noexcept -> const PeerReplies*
{
    return child(finished_reply_box_);
}

auto Nym::FinishedRequestBox() const noexcept -> const PeerRequests*
{
    return child(finished_request_box_);
}

auto Nym::holds_older_ethereum_accounts() const noexcept -> bool
{
    auto lock = std::lock_guard{ethereum_accounts_.lock_};

    for (const auto& [id, record] : ethereum_accounts_.records_) {
        if (record->version() < 2u) { return true; }
    }

    return false;
}

auto Nym::IncomingReplyBox() const noexcept -> const PeerReplies*
{
    return child(incoming_reply_box_);
}

auto Nym::IncomingRequestBox() const noexcept -> const PeerRequests*
{
    return child(incoming_request_box_);
}

auto Nym::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageNym>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            std::string{"failed to load root object file in "}.append(
                nym_init_)};
    }

    const auto& in = *record;
    const auto version = in.version();
    set_original_version(version);
    const auto read_index = [this](const auto& lists, auto& accounts) {
        for (const auto& list : lists) {
            const auto type = base::web_of_trust::claim::ClaimToUnit(
                static_cast<base::web_of_trust::claim::Type>(list.id()));

            for (const auto& text : list.list()) {
                const auto id = factory_.AccountIDFromBase58(text);
                accounts.index_[type].emplace(id);
                accounts.types_.try_emplace(id, type);
            }
        }
    };
    const auto read_records = [this](const auto& records, auto& accounts) {
        using Record = std::decay_t<decltype(*records.begin())>;

        for (const auto& account : records) {
            const auto id = factory_.AccountIDFromBase58(common(account).id());
            accounts.records_[id] = std::make_shared<Record>(account);
        }
    };
    const auto read_child = [](bool present, const auto& item, auto& slot) {
        if (present) { slot.key_ = read(item.hash()); }
    };

    switch (version) {
    case 10u:
    case 11u: {
        read_index(in.ethereum_hd_index(), ethereum_accounts_);
        read_records(in.ethereum_hd(), ethereum_accounts_);
    }
        [[fallthrough]];
    case 8u:
    case 9u: {
        for (const auto& purse : in.purse()) {
            purse_map_[PurseID{
                factory_.NotaryIDFromBase58(purse.notary()),
                factory_.UnitIDFromBase58(purse.unit())}] =
                read(purse.purse().hash());
        }
    }
        [[fallthrough]];
    case 7u: {
        bip47_.key_ = read(in.bip47());
    }
        [[fallthrough]];
    case 6u: {
        workflows_.key_ = read(in.paymentworkflow());
    }
        [[fallthrough]];
    case 5u: {
        issuers_.key_ = read(in.issuers());
    }
        [[fallthrough]];
    case 4u: {
        read_index(in.bitcoin_hd_index(), hd_accounts_);
        read_records(in.bitcoin_hd(), hd_accounts_);
    }
        [[fallthrough]];
    case 3u: {
        read_child(in.has_contexts(), in.contexts(), contexts_);
    }
        [[fallthrough]];
    case 2u: {
        read_child(in.has_mailinbox(), in.mailinbox(), mail_inbox_);
        read_child(in.has_mailoutbox(), in.mailoutbox(), mail_outbox_);
        read_child(in.has_threads(), in.threads(), threads_);
    }
        [[fallthrough]];
    default: {
    }
    }

    if (factory_.IdentifierFromBase58(in.nymid()) != nym_id_) {
        LogError()(LVX_LOC)(name_)(": nym id mismatch").Flush();

        throw std::runtime_error{"nym id mismatch"};
    }

    if (in.has_credlist()) { credentials_root_ = read(in.credlist().hash()); }

    read_child(
        in.has_sentpeerrequests(), in.sentpeerrequests(), sent_request_box_);
    read_child(
        in.has_incomingpeerrequests(), in.incomingpeerrequests(),
        incoming_request_box_);
    read_child(in.has_sentpeerreply(), in.sentpeerreply(), sent_reply_box_);
    read_child(
        in.has_incomingpeerreply(), in.incomingpeerreply(),
        incoming_reply_box_);
    read_child(
        in.has_finishedpeerrequest(), in.finishedpeerrequest(),
        finished_request_box_);
    read_child(
        in.has_finishedpeerreply(), in.finishedpeerreply(),
        finished_reply_box_);
    read_child(
        in.has_processedpeerrequest(), in.processedpeerrequest(),
        processed_request_box_);
    read_child(
        in.has_processedpeerreply(), in.processedpeerreply(),
        processed_reply_box_);
}

auto Nym::Issuers() const noexcept -> const tree::Issuers*
{
    return child(issuers_);
}

template <typename T>
auto Nym::list_accounts(
    UnitType type,
    alloc::Strategy alloc,
    const Accounts<T>& accounts) const noexcept -> AccountList
{
    auto out = AccountList{alloc.result};

    try {
        auto lock = std::lock_guard{accounts.lock_};

        if (auto i = accounts.index_.find(type); accounts.index_.end() != i) {
            out.reserve(i->second.size());
            out.assign(i->second.begin(), i->second.end());
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
        out.clear();
    }

    return out;
}

auto Nym::Load(
    const base::identifier::Account& account,
    std::shared_ptr<protobuf::HDAccount>& output,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_account(account, output, reporting, hd_accounts_);
}

auto Nym::Load(
    const base::identifier::Account& account,
    std::shared_ptr<protobuf::BlockchainEthereumAccountData>& output,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_account(account, output, reporting, ethereum_accounts_);
}

auto Nym::Load(
    std::shared_ptr<protobuf::Nym>& output,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};

        if (false == is_valid(credentials_root_)) {
            if (ErrorReporting::silent != reporting) {
                LogError()(LVX_LOC)("Error: nym with id ")(
                    nym_id_.AsBase58(crypto_))(" has no credentials.")
                    .Flush();
            }

            return false;
        }

        alias = alias_;
        const auto loaded =
            load_proto(credentials_root_, output, ErrorReporting::verbose);
        credentials_known_.store(loaded);

        if (loaded) {
            credentials_private_.store(protobuf::NYM_PRIVATE == output->mode());
            credentials_revision_.store(output->revision());

            return true;
        }
    } catch (...) {
    }

    return false;
}

auto Nym::Load(
    const base::identifier::Notary& notary,
    const base::identifier::UnitDefinition& unit,
    std::shared_ptr<protobuf::Purse>& output,
    ErrorReporting reporting) const noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        const auto i = purse_map_.find(PurseID{notary, unit});

        if (purse_map_.end() == i) {
            if (ErrorReporting::silent != reporting) {
                LogError()(LVX_LOC)("Purse not found ").Flush();
            }

            return false;
        }

        return load_proto(i->second, output, ErrorReporting::verbose);
    } catch (...) {
        return false;
    }
}

template <typename T>
auto Nym::load_account(
    const base::identifier::Account& id,
    std::shared_ptr<T>& output,
    ErrorReporting reporting,
    const Accounts<T>& accounts) const noexcept -> bool
{
    auto lock = std::lock_guard{accounts.lock_};

    if (auto i = accounts.records_.find(id); accounts.records_.end() != i) {
        output = i->second;

        return true;
    }

    if (ErrorReporting::silent != reporting) {
        LogError()(LVX_LOC)("Account does not exist.").Flush();
    }

    return false;
}

auto Nym::load_credentials(ErrorReporting reporting) const noexcept -> bool
{
    auto record = std::shared_ptr<protobuf::Nym>{};
    const auto loaded = load_proto(credentials_root_, record, reporting);
    credentials_known_.store(loaded);

    if (loaded) {
        credentials_private_.store(protobuf::NYM_PRIVATE == record->mode());
        credentials_revision_.store(record->revision());
    }

    return loaded;
}

auto Nym::MailInbox() const noexcept -> const Mailbox*
{
    return child(mail_inbox_);
}

auto Nym::MailOutbox() const noexcept -> const Mailbox*
{
    return child(mail_outbox_);
}

auto Nym::MutableBip47Channels() noexcept
    -> std::optional<Editor<tree::Bip47Channels>>
{
    return editor(bip47_);
}

auto Nym::MutableContexts() noexcept -> std::optional<Editor<tree::Contexts>>
{
    return editor(contexts_);
}

auto Nym::MutableFinishedReplyBox() noexcept
    -> std::optional<Editor<PeerReplies>>
{
    return editor(finished_reply_box_);
}

auto Nym::MutableFinishedRequestBox() noexcept
    -> std::optional<Editor<PeerRequests>>
{
    return editor(finished_request_box_);
}

auto Nym::MutableIncomingReplyBox() noexcept
    -> std::optional<Editor<PeerReplies>>
{
    return editor(incoming_reply_box_);
}

auto Nym::MutableIncomingRequestBox() noexcept
    -> std::optional<Editor<PeerRequests>>
{
    return editor(incoming_request_box_);
}

auto Nym::MutableIssuers() noexcept -> std::optional<Editor<tree::Issuers>>
{
    return editor(issuers_);
}

auto Nym::MutableMailInbox() noexcept -> std::optional<Editor<Mailbox>>
{
    return editor(mail_inbox_);
}

auto Nym::MutableMailOutbox() noexcept -> std::optional<Editor<Mailbox>>
{
    return editor(mail_outbox_);
}

auto Nym::MutablePaymentWorkflows() noexcept
    -> std::optional<Editor<tree::PaymentWorkflows>>
{
    return editor(workflows_);
}

auto Nym::MutableProcessedReplyBox() noexcept
    -> std::optional<Editor<PeerReplies>>
{
    return editor(processed_reply_box_);
}

auto Nym::MutableProcessedRequestBox() noexcept
    -> std::optional<Editor<PeerRequests>>
{
    return editor(processed_request_box_);
}

auto Nym::MutableSentReplyBox() noexcept -> std::optional<Editor<PeerReplies>>
{
    return editor(sent_reply_box_);
}

auto Nym::MutableSentRequestBox() noexcept
    -> std::optional<Editor<PeerRequests>>
{
    return editor(sent_request_box_);
}

auto Nym::MutableThreads() noexcept -> std::optional<Editor<tree::Threads>>
{
    return threads_editor(threads());
}

auto Nym::MutableThreads(
    const blockchain::transaction::Hash& txid,
    const base::Identifier& thread,
    bool add) noexcept -> std::optional<Editor<tree::Threads>>
{
    auto* node = threads();

    if (nullptr == node) { return std::nullopt; }

    if (add) {
        node->AddIndex(txid, thread);
    } else {
        node->RemoveIndex(txid, thread);
    }

    return threads_editor(node);
}

auto Nym::PaymentWorkflows() const noexcept -> const tree::PaymentWorkflows*
{
    return child(workflows_);
}

auto Nym::ProcessedReplyBox() const noexcept -> const PeerReplies*
{
    return child(processed_reply_box_);
}

auto Nym::ProcessedRequestBox() const noexcept -> const PeerRequests*
{
    return child(processed_request_box_);
}

auto Nym::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    try {
        const auto record = serialize();

        if (false == protobuf::syntax::check(LogError(), record)) {
            return false;
        }

        auto bytes = std::string{};

        return store_proto(record, root_, bytes);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();

        return false;
    }
}

template <typename T>
auto Nym::save_child(T* in, const Lock& lock, Slot<T>& slot) noexcept -> void
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    if (nullptr == in) { LogAbort()(LVX_LOC)("Null target.").Abort(); }

    {
        auto slotLock = std::lock_guard{slot.lock_};
        slot.key_ = in->Root();
    }

    if (false == save(lock)) { LogAbort()(LVX_LOC)("Save error.").Abort(); }
}

auto Nym::SentReplyBox() const noexcept -> const PeerReplies*
{
    return child(sent_reply_box_);
}

auto Nym::SentRequestBox() const noexcept -> const PeerRequests*
{
    return child(sent_request_box_);
}

auto Nym::serialize() const noexcept(false) -> protobuf::StorageNym
{
    auto out = protobuf::StorageNym{};
    out.set_version(version_.load());
    out.set_nymid(nym_id_.AsBase58(crypto_));
    const auto item = [this](const Hash& key, protobuf::StorageItemHash* to) {
        serialize_index(nym_id_, key, {}, *to, protobuf::STORAGEHASH_PROTO);
    };
    item(credentials_root_, out.mutable_credlist());
    item(sent_request_box_.key_, out.mutable_sentpeerrequests());
    item(incoming_request_box_.key_, out.mutable_incomingpeerrequests());
    item(sent_reply_box_.key_, out.mutable_sentpeerreply());
    item(incoming_reply_box_.key_, out.mutable_incomingpeerreply());
    item(finished_request_box_.key_, out.mutable_finishedpeerrequest());
    item(finished_reply_box_.key_, out.mutable_finishedpeerreply());
    item(processed_request_box_.key_, out.mutable_processedpeerrequest());
    item(processed_reply_box_.key_, out.mutable_processedpeerreply());
    item(mail_inbox_.key_, out.mutable_mailinbox());
    item(mail_outbox_.key_, out.mutable_mailoutbox());
    item(threads_.key_, out.mutable_threads());
    item(contexts_.key_, out.mutable_contexts());
    const auto write_index = [this](const auto& accounts, auto* to) {
        for (const auto& [type, ids] : accounts.index_) {
            auto& list = *to->Add();
            list.set_version(1u);
            list.set_id(static_cast<protobuf::ContactItemType>(
                contract::UnitToClaim(type)));

            for (const auto& id : ids) { list.add_list(id.AsBase58(crypto_)); }
        }
    };
    const auto write_records = [](const auto& accounts, auto* to) {
        for (const auto& [id, record] : accounts.records_) {
            *to->Add() = *record;
        }
    };
    write_index(hd_accounts_, out.mutable_bitcoin_hd_index());
    write_records(hd_accounts_, out.mutable_bitcoin_hd());
    write(issuers_.key_, *out.mutable_issuers());
    write(workflows_.key_, *out.mutable_paymentworkflow());
    write(bip47_.key_, *out.mutable_bip47());

    for (const auto& [id, key] : purse_map_) {
        const auto& [notary, unit] = id;
        auto& purse = *out.add_purse();
        purse.set_version(1u);
        purse.set_notary(notary.AsBase58(crypto_));
        purse.set_unit(unit.AsBase58(crypto_));
        serialize_index(
            unit, key, {}, *purse.mutable_purse(), protobuf::STORAGEHASH_PROTO);
    }

    write_index(ethereum_accounts_, out.mutable_ethereum_hd_index());
    write_records(ethereum_accounts_, out.mutable_ethereum_hd());

    return out;
}

auto Nym::SetAlias(std::string_view alias) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        alias_ = alias;
    } catch (...) {
        return false;
    }

    return true;
}

auto Nym::Store(UnitType type, const protobuf::HDAccount& data) noexcept -> bool
{
    return store_account(
        type, factory_.AccountIDFromBase58(common(data).id()), data,
        hd_accounts_);
}

auto Nym::Store(
    UnitType type,
    const protobuf::BlockchainEthereumAccountData& data) noexcept -> bool
{
    return store_account(
        type, factory_.AccountIDFromBase58(common(data).id()), data,
        ethereum_accounts_);
}

auto Nym::Store(
    const protobuf::Nym& data,
    std::string_view alias,
    std::string& plaintext) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        const auto isPublic = (protobuf::NYM_PUBLIC == data.mode());
        const auto haveStored = is_valid(credentials_root_);

        if (haveStored && isPublic && (false == credentials_known_.load())) {
            load_credentials(ErrorReporting::silent);
        }

        const auto mayWrite =
            false == (haveStored && isPublic && credentials_private_.load());
        const auto worthWriting =
            ((false == isPublic) && (false == credentials_private_.load())) ||
            (data.revision() > credentials_revision_.load());

        if (mayWrite && worthWriting) {
            auto key = Hash{};

            if (false == store_proto(data, key, plaintext)) { return false; }

            credentials_root_ = std::move(key);
            credentials_revision_.store(data.revision());
            credentials_private_.store(false == isPublic);

            if (false == alias.empty()) { alias_ = alias; }
        }

        credentials_known_.store(true);

        return save(lock);
    } catch (...) {
        return false;
    }
}

auto Nym::Store(const protobuf::Purse& purse) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        auto id = PurseID{
            factory_.NotaryIDFromBase58(purse.notary()),
            factory_.UnitIDFromBase58(purse.mint())};
        auto key = Hash{};
        auto bytes = std::string{};

        if (false == store_proto(purse, key, bytes)) { return false; }

        purse_map_[std::move(id)] = std::move(key);

        return save(lock);
    } catch (...) {
        return false;
    }
}

template <typename T>
auto Nym::store_account(
    UnitType type,
    const base::identifier::Account& id,
    const T& data,
    Accounts<T>& accounts) noexcept -> bool
{
    if (id.empty()) {
        LogError()(LVX_LOC)("Invalid account ID.").Flush();

        return false;
    }

    if (false == protobuf::syntax::check(LogError(), data)) {
        LogError()(LVX_LOC)("Invalid account.").Flush();

        return false;
    }

    try {
        auto lock = Lock{write_lock_, std::defer_lock};
        auto accountLock = std::unique_lock{accounts.lock_, std::defer_lock};
        std::lock(lock, accountLock);
        auto& stored = accounts.records_[id];
        // What a failed save puts back, so that a record the node's record
        // version cannot hold does not stay to fail every later save.
        auto previous = stored;
        const auto newType = accounts.types_.try_emplace(id, type).second;
        const auto newIndex = accounts.index_[type].emplace(id).second;

        if (stored && (common(*stored).revision() > common(data).revision())) {
            LogError()(LVX_LOC)("Not saving object with older revision.")
                .Flush();
        } else {
            stored = std::make_shared<T>(data);
        }

        if (save(lock)) { return true; }

        if (previous) {
            stored = std::move(previous);
        } else {
            accounts.records_.erase(id);
        }

        if (newType) { accounts.types_.erase(id); }

        if (newIndex) {
            auto i = accounts.index_.find(type);
            i->second.erase(id);

            if (i->second.empty()) { accounts.index_.erase(i); }
        }

        return false;
    } catch (...) {
        return false;
    }
}

auto Nym::threads() const noexcept -> tree::Threads*
{
    // The threads index keeps both mail boxes, which are built first.
    auto* inbox = child(mail_inbox_);
    auto* outbox = child(mail_outbox_);

    if ((nullptr == inbox) || (nullptr == outbox)) { return nullptr; }

    return child(threads_, *inbox, *outbox);
}

auto Nym::Threads() const noexcept -> const tree::Threads*
{
    return threads();
}

auto Nym::threads_editor(tree::Threads* node) noexcept
    -> std::optional<Editor<tree::Threads>>
{
    if (nullptr == node) { return std::nullopt; }

    return std::optional<Editor<tree::Threads>>{
        std::in_place, write_lock_, node,
        [this](tree::Threads* in, Lock& lock) {
            if ((nullptr == mail_inbox_.child_) ||
                (nullptr == mail_outbox_.child_)) {
                LogAbort()(LVX_LOC)("assertion failure").Abort();
            }

            save_child(mail_inbox_.child_.get(), lock, mail_inbox_);
            save_child(mail_outbox_.child_.get(), lock, mail_outbox_);
            save_child(in, lock, threads_);
        }};
}

auto Nym::upgrade(const Lock& lock) noexcept -> bool
{
    auto changed = Node::upgrade(lock);

    // A version-11 record holds Ethereum accounts of version 2 only, so a
    // node that holds older ones keeps version 10, which can still be
    // written.
    if (holds_older_ethereum_accounts()) {
        version_.store(ethereum_v1_version_);
        changed = (ethereum_v1_version_ != UpgradeLevel());
    }
    changed |= upgrade_child(bip47_);
    changed |= upgrade_child(sent_request_box_);
    changed |= upgrade_child(incoming_request_box_);
    changed |= upgrade_child(sent_reply_box_);
    changed |= upgrade_child(incoming_reply_box_);
    changed |= upgrade_child(finished_request_box_);
    changed |= upgrade_child(finished_reply_box_);
    changed |= upgrade_child(processed_request_box_);
    changed |= upgrade_child(processed_reply_box_);
    changed |= upgrade_child(mail_inbox_);
    changed |= upgrade_child(mail_outbox_);
    changed |= upgrade_child(threads_);
    changed |= upgrade_child(contexts_);
    changed |= upgrade_child(issuers_);
    changed |= upgrade_child(workflows_);

    return changed;
}

template <typename T>
auto Nym::upgrade_child(Slot<T>& slot) noexcept -> bool
{
    if (false == is_valid(slot.key_)) { return false; }

    auto* node = [&]() -> T* {
        if constexpr (std::is_same_v<T, tree::Threads>) {
            return threads();
        } else {
            return child(slot);
        }
    }();

    if (nullptr == node) { return false; }

    node->Upgrade();
    auto key = node->Root();
    auto lock = std::lock_guard{slot.lock_};

    if (key == slot.key_) { return false; }

    slot.key_ = std::move(key);

    return true;
}

Nym::~Nym() = default;
}  // namespace lumvex::util::storage::tree

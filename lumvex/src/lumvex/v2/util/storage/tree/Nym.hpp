#pragma once

// The index node of one nym: the nym's own credential record, the root keys
// of its fifteen child indexes (peer boxes, mail boxes, threads, contexts,
// issuers, payment workflows and payment-code channels), the purses it
// holds at notaries and its block-chain account records. The whole node is
// stored as one StorageNym record.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/Editor.internal.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::protobuf
{
class BlockchainEthereumAccountData;
class HDAccount;
class Nym;
class Purse;
class StorageNym;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
class Bip47Channels;
class Contexts;
class Issuers;
class Mailbox;
class Nyms;
class PaymentWorkflows;
class PeerReplies;
class PeerRequests;
class Threads;

class Nym final : public Node
{
public:
    using UnitType = contract::unittype::UnitType;
    using AccountList = std::pmr::vector<base::identifier::Account>;

    auto Alias() const noexcept -> std::string;

    // The children, built on first use. Null, with an error line, when the
    // child's stored record cannot be loaded.
    auto Bip47Channels() const noexcept -> const tree::Bip47Channels*;
    auto Contexts() const noexcept -> const tree::Contexts*;
    auto FinishedReplyBox() const noexcept -> const PeerReplies*;
    auto FinishedRequestBox() const noexcept -> const PeerRequests*;
    auto IncomingReplyBox() const noexcept -> const PeerReplies*;
    auto IncomingRequestBox() const noexcept -> const PeerRequests*;
    auto Issuers() const noexcept -> const tree::Issuers*;
    auto MailInbox() const noexcept -> const Mailbox*;
    auto MailOutbox() const noexcept -> const Mailbox*;
    auto PaymentWorkflows() const noexcept -> const tree::PaymentWorkflows*;
    auto ProcessedReplyBox() const noexcept -> const PeerReplies*;
    auto ProcessedRequestBox() const noexcept -> const PeerRequests*;
    auto SentReplyBox() const noexcept -> const PeerReplies*;
    auto SentRequestBox() const noexcept -> const PeerRequests*;
    auto Threads() const noexcept -> const tree::Threads*;

    // Accounts and their unit types. An unknown account has the unit type
    // with value 0.
    auto BlockchainAccountList(UnitType type, alloc::Strategy alloc)
        const noexcept -> AccountList;
    auto BlockchainAccountType(
        const base::identifier::Account& account) const noexcept -> UnitType;
    auto BlockchainEthereumAccountList(UnitType type, alloc::Strategy alloc)
        const noexcept -> AccountList;
    auto BlockchainEthereumAccountType(
        const base::identifier::Account& account) const noexcept -> UnitType;

    auto Load(
        const base::identifier::Account& account,
        std::shared_ptr<protobuf::HDAccount>& output,
        ErrorReporting reporting) const noexcept -> bool;
    auto Load(
        const base::identifier::Account& account,
        std::shared_ptr<protobuf::BlockchainEthereumAccountData>& output,
        ErrorReporting reporting) const noexcept -> bool;
    // The nym's credential record and the alias kept with it.
    auto Load(
        std::shared_ptr<protobuf::Nym>& output,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto Load(
        const base::identifier::Notary& notary,
        const base::identifier::UnitDefinition& unit,
        std::shared_ptr<protobuf::Purse>& output,
        ErrorReporting reporting) const noexcept -> bool;

    // Editors hold this node's write lock for their life; when one ends the
    // child's new root is recorded and this node is saved. Empty when the
    // child cannot be loaded.
    auto MutableBip47Channels() noexcept
        -> std::optional<Editor<tree::Bip47Channels>>;
    auto MutableContexts() noexcept -> std::optional<Editor<tree::Contexts>>;
    auto MutableFinishedReplyBox() noexcept
        -> std::optional<Editor<PeerReplies>>;
    auto MutableFinishedRequestBox() noexcept
        -> std::optional<Editor<PeerRequests>>;
    auto MutableIncomingReplyBox() noexcept
        -> std::optional<Editor<PeerReplies>>;
    auto MutableIncomingRequestBox() noexcept
        -> std::optional<Editor<PeerRequests>>;
    auto MutableIssuers() noexcept -> std::optional<Editor<tree::Issuers>>;
    auto MutableMailInbox() noexcept -> std::optional<Editor<Mailbox>>;
    auto MutableMailOutbox() noexcept -> std::optional<Editor<Mailbox>>;
    auto MutablePaymentWorkflows() noexcept
        -> std::optional<Editor<tree::PaymentWorkflows>>;
    auto MutableProcessedReplyBox() noexcept
        -> std::optional<Editor<PeerReplies>>;
    auto MutableProcessedRequestBox() noexcept
        -> std::optional<Editor<PeerRequests>>;
    auto MutableSentReplyBox() noexcept -> std::optional<Editor<PeerReplies>>;
    auto MutableSentRequestBox() noexcept
        -> std::optional<Editor<PeerRequests>>;
    auto MutableThreads() noexcept -> std::optional<Editor<tree::Threads>>;
    // Adds (or, when add is false, removes) the transaction's entry in the
    // threads' transaction index before handing out the editor.
    auto MutableThreads(
        const blockchain::transaction::Hash& txid,
        const base::Identifier& thread,
        bool add) noexcept -> std::optional<Editor<tree::Threads>>;

    // Never saves the node: the alias lives in the parent. Always true.
    auto SetAlias(std::string_view alias) noexcept -> bool;
    // An older revision than the stored record's is kept out (with an error
    // line); the account is indexed under type either way.
    auto Store(UnitType type, const protobuf::HDAccount& data) noexcept -> bool;
    auto Store(
        UnitType type,
        const protobuf::BlockchainEthereumAccountData& data) noexcept -> bool;
    // Writes data when it is newer than the stored record, or private over
    // a public one; a public record never replaces a private one. The
    // serialised bytes of a written record go to plaintext.
    auto Store(
        const protobuf::Nym& data,
        std::string_view alias,
        std::string& plaintext) noexcept -> bool;
    auto Store(const protobuf::Purse& purse) noexcept -> bool;

    // A blank key makes a blank node; a record that cannot be loaded
    // throws.
    Nym(const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const base::identifier::Nym& id,
        const Hash& key,
        std::string_view alias) noexcept(false);
    Nym() = delete;
    Nym(const Nym&) = delete;
    Nym(Nym&&) = delete;
    auto operator=(const Nym&) -> Nym& = delete;
    auto operator=(Nym&&) -> Nym& = delete;

    ~Nym() final;

private:
    friend Nyms;

    template <typename T>
    struct Slot
    {
        // Guards child and key.
        mutable std::mutex lock_{};
        mutable std::unique_ptr<T> child_{};
        Hash key_{};
    };
    template <typename T>
    struct Accounts
    {
        // Guards index_, types_ and records_.
        mutable std::mutex lock_{};
        std::map<UnitType, std::set<base::identifier::Account>> index_{};
        std::map<base::identifier::Account, UnitType> types_{};
        std::map<base::identifier::Account, std::shared_ptr<T>> records_{};
    };
    using PurseID =
        std::pair<base::identifier::Notary, base::identifier::UnitDefinition>;

    std::string alias_;
    const base::identifier::Nym nym_id_;
    Hash credentials_root_;
    // What this node has learned of the stored credential record.
    mutable std::atomic<bool> credentials_known_;
    mutable std::atomic<bool> credentials_private_;
    mutable std::atomic<std::uint64_t> credentials_revision_;
    Slot<tree::Bip47Channels> bip47_;
    Slot<PeerRequests> sent_request_box_;
    Slot<PeerRequests> incoming_request_box_;
    Slot<PeerReplies> sent_reply_box_;
    Slot<PeerReplies> incoming_reply_box_;
    Slot<PeerRequests> finished_request_box_;
    Slot<PeerReplies> finished_reply_box_;
    Slot<PeerRequests> processed_request_box_;
    Slot<PeerReplies> processed_reply_box_;
    Slot<Mailbox> mail_inbox_;
    Slot<Mailbox> mail_outbox_;
    Slot<tree::Threads> threads_;
    Slot<tree::Contexts> contexts_;
    Slot<tree::Issuers> issuers_;
    Slot<tree::PaymentWorkflows> workflows_;
    Accounts<protobuf::HDAccount> hd_accounts_;
    Accounts<protobuf::BlockchainEthereumAccountData> ethereum_accounts_;
    std::map<PurseID, Hash> purse_map_;

    // extra: what the child's constructor takes after its key.
    template <typename T, typename... Extra>
    auto child(const Slot<T>& slot, Extra&... extra) const noexcept -> T*;
    auto threads() const noexcept -> tree::Threads*;
    auto threads_editor(tree::Threads* threads) noexcept
        -> std::optional<Editor<tree::Threads>>;
    template <typename T>
    auto editor(Slot<T>& slot) noexcept -> std::optional<Editor<T>>;
    template <typename T>
    auto save_child(T* child, const Lock& lock, Slot<T>& slot) noexcept -> void;
    template <typename T>
    auto store_account(
        UnitType type,
        const base::identifier::Account& id,
        const T& data,
        Accounts<T>& accounts) noexcept -> bool;
    template <typename T>
    auto load_account(
        const base::identifier::Account& id,
        std::shared_ptr<T>& output,
        ErrorReporting reporting,
        const Accounts<T>& accounts) const noexcept -> bool;
    template <typename T>
    auto list_accounts(
        UnitType type,
        alloc::Strategy alloc,
        const Accounts<T>& accounts) const noexcept -> AccountList;
    template <typename T>
    auto account_type(
        const base::identifier::Account& id,
        const Accounts<T>& accounts) const noexcept -> UnitType;
    template <typename T>
    auto dump_child(
        const Slot<T>& slot,
        const Logger& log,
        std::vector<Hash>& out) const noexcept -> bool;
    template <typename T>
    auto upgrade_child(Slot<T>& slot) noexcept -> bool;
    auto holds_older_ethereum_accounts() const noexcept -> bool;
    auto load_credentials(ErrorReporting reporting) const noexcept -> bool;
    auto serialize() const noexcept(false) -> protobuf::StorageNym;

    auto dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
        const noexcept -> bool final;
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree

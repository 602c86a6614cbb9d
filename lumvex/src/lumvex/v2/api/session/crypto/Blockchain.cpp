#include "lumvex/api/session/crypto/Blockchain.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/NullBlockchain.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"

namespace lumvex::api::session::crypto::internal
{
namespace
{
// The blank service: the interface's own bodies.
class Blank final : public Blockchain
{
public:
    Blank() = default;
    Blank(const Blank&) = delete;
    Blank(Blank&&) = delete;
    auto operator=(const Blank&) -> Blank& = delete;
    auto operator=(Blank&&) -> Blank& = delete;

    ~Blank() final = default;
};
}  // namespace

auto Blockchain::Null() noexcept -> std::shared_ptr<Blockchain>
{
    // Never destroyed: a handle may still reach it at exit.
    static const auto* null =
        new std::shared_ptr<Blockchain>{factory::BlockchainAPI()};

    return *null;
}

auto Blockchain::Init(
    crypto::Blockchain& target,
    const crypto::Blockchain& source) noexcept -> void
{
    target.exchange(source.get());
}

auto Blockchain::Shutdown(crypto::Blockchain& handle) noexcept -> void
{
    if (auto old = handle.exchange(Null()); old) { old->Shutdown(); }
}

auto Blockchain::shutdown(crypto::Blockchain& handle) noexcept -> void
{
    handle.exchange(Null());
}

auto Blockchain::Account(const Nym&, Chain) const noexcept(false)
    -> lumvex::blockchain::crypto::Account
{
    throw std::runtime_error{""};
}

auto Blockchain::AccountList(const Nym&) const noexcept -> AccountSet
{
    return {};
}

auto Blockchain::AccountList(Chain) const noexcept -> AccountSet
{
    return {};
}

auto Blockchain::AccountList() const noexcept -> AccountSet
{
    return {};
}

auto Blockchain::ActivityDescription(
    const Nym&,
    const base::Identifier&,
    std::string_view,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::string
{
    return std::pmr::string{alloc.result};
}

auto Blockchain::ActivityDescription(
    const Nym&,
    Chain,
    const lumvex::blockchain::Transaction&) const noexcept -> std::string
{
    return {};
}

auto Blockchain::API() const noexcept -> const api::Crypto&
{
    util::LogAbort()(LVX_LOC)("no crypto API in the blank service").Abort();
}

auto Blockchain::AssignContact(
    const Nym&,
    const AccountID&,
    Subchain,
    std::uint32_t,
    const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Blockchain::AssignLabel(
    const Nym&,
    const AccountID&,
    Subchain,
    std::uint32_t,
    std::string_view) const noexcept -> bool
{
    return false;
}

auto Blockchain::AssignTransactionMemo(
    const util::Logger&,
    const Txid&,
    std::string_view,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Blockchain::BalanceOracleEndpoint() const noexcept -> std::string_view
{
    return {};
}

auto Blockchain::Confirm(const Key&, const Txid&) const noexcept -> bool
{
    return false;
}

auto Blockchain::Contacts() const noexcept
    -> const api::session::client::Contacts&
{
    util::LogAbort()(LVX_LOC)("no contacts in the blank service").Abort();
}

auto Blockchain::DecodeAddress(std::string_view) const noexcept
    -> blockchain::DecodedAddress
{
    return {};
}

auto Blockchain::EncodeAddress(
    lumvex::blockchain::crypto::AddressStyle,
    Chain,
    std::string_view) const noexcept -> std::string
{
    return {};
}

auto Blockchain::EncodeAddress(
    lumvex::blockchain::crypto::AddressStyle,
    Chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve&) const noexcept
    -> std::string
{
    return {};
}

auto Blockchain::GetKey(const Key&) const noexcept(false)
    -> lumvex::blockchain::crypto::Element
{
    throw std::out_of_range{""};
}

auto Blockchain::GetNotificationStatus(const Nym&, util::alloc::Strategy alloc)
    const noexcept -> NotificationMap
{
    return NotificationMap{alloc.result};
}

auto Blockchain::HDSubaccount(const Nym&, const AccountID&) const
    noexcept(false) -> lumvex::blockchain::crypto::HD
{
    throw std::out_of_range{""};
}

auto Blockchain::IndexItem(std::string_view) const noexcept -> std::uint64_t
{
    return 0;
}

auto Blockchain::Init() noexcept -> void {}

auto Blockchain::InitSelf(std::shared_ptr<Blockchain>) noexcept -> void {}

auto Blockchain::KeyEndpoint() const noexcept -> std::string_view
{
    return {};
}

auto Blockchain::KeyGenerated(
    const lumvex::blockchain::crypto::Target&,
    const Nym&,
    const AccountID&,
    SubaccountType,
    Subchain) const noexcept -> void
{
}

auto Blockchain::LoadOrCreateSubaccount(
    const Nym&,
    const base::PaymentCode&,
    const base::PaymentCode&,
    Chain,
    std::int64_t,
    const PasswordPrompt&) const noexcept
    -> lumvex::blockchain::crypto::PaymentCode
{
    return lumvex::blockchain::crypto::PaymentCode{};
}

auto Blockchain::LoadOrCreateSubaccount(
    const identity::Nym&,
    const base::PaymentCode&,
    const base::PaymentCode&,
    Chain,
    std::int64_t,
    const PasswordPrompt&) const noexcept
    -> lumvex::blockchain::crypto::PaymentCode
{
    return lumvex::blockchain::crypto::PaymentCode{};
}

auto Blockchain::LoadTransaction(const Txid&, util::alloc::Strategy alloc)
    const noexcept -> lumvex::blockchain::Transaction
{
    return lumvex::blockchain::Transaction{alloc.result};
}

auto Blockchain::LookupAccount(const AccountID&) const noexcept
    -> blockchain::AccountData
{
    return blockchain::AccountData::Null();
}

auto Blockchain::LookupContacts(std::string_view, util::alloc::Strategy alloc)
    const noexcept -> ContactSet
{
    return ContactSet{alloc.result};
}

auto Blockchain::NewEVMSubaccount(
    const Nym&,
    lumvex::blockchain::crypto::HDProtocol,
    Chain,
    Chain,
    lumvex::crypto::asymmetric::Algorithm,
    const PasswordPrompt&) const noexcept -> AccountID
{
    return AccountID{};
}

auto Blockchain::NewHDSubaccount(
    const Nym&,
    lumvex::blockchain::crypto::HDProtocol,
    Chain,
    Chain,
    lumvex::crypto::asymmetric::Algorithm,
    const PasswordPrompt&) const noexcept -> AccountID
{
    return AccountID{};
}

auto Blockchain::NewNym(const Nym&) const noexcept -> void {}

auto Blockchain::Owner(const AccountID&) const noexcept -> const Nym&
{
    return Nym::Null();
}

auto Blockchain::Owner(const Key&) const noexcept -> const Nym&
{
    return Nym::Null();
}

auto Blockchain::PaymentCodeSubaccount(const Nym&, const AccountID&) const
    noexcept(false) -> lumvex::blockchain::crypto::PaymentCode
{
    throw std::out_of_range{""};
}

auto Blockchain::ProcessContact(const Contact&, util::alloc::Strategy)
    const noexcept -> bool
{
    return false;
}

auto Blockchain::ProcessMergedContact(
    const Contact&,
    const Contact&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Blockchain::ProcessTransactions(
    const util::Logger&,
    Chain,
    std::vector<lumvex::blockchain::Transaction>&&,
    const PasswordPrompt&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Blockchain::PubkeyHash(Chain, std::string_view) const noexcept(false)
    -> base::ByteArray
{
    throw std::runtime_error{""};
}

auto Blockchain::RecipientContact(const Key&) const noexcept -> base::Identifier
{
    return base::Identifier::Null();
}

auto Blockchain::RegisterAccount(Chain, const Nym&, const AccountID&)
    const noexcept -> bool
{
    return false;
}

auto Blockchain::RegisterSubaccount(
    SubaccountType,
    Chain,
    const Nym&,
    const AccountID&,
    const AccountID&) const noexcept -> bool
{
    return false;
}

auto Blockchain::Release(const Key&) const noexcept -> bool
{
    return false;
}

auto Blockchain::ReportScan(
    Chain,
    const Nym&,
    SubaccountType,
    const AccountID&,
    Subchain,
    const lumvex::blockchain::block::Position&,
    std::int64_t) const noexcept -> void
{
}

auto Blockchain::SenderContact(const Key&) const noexcept -> base::Identifier
{
    return base::Identifier::Null();
}

auto Blockchain::Shutdown() noexcept -> void {}

auto Blockchain::Start(std::shared_ptr<const api::internal::Session>) noexcept
    -> void
{
}

auto Blockchain::SubaccountList(const Nym&, Chain) const noexcept -> AccountSet
{
    return {};
}

auto Blockchain::Unconfirm(
    const util::Logger&,
    const Key&,
    const Txid&,
    Time,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Blockchain::UpdateElement(
    std::span<const std::string_view>,
    util::alloc::Strategy) const noexcept -> void
{
}

auto Blockchain::Wallet(Chain) const noexcept(false)
    -> lumvex::blockchain::crypto::Wallet
{
    throw std::runtime_error{""};
}
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::factory
{
auto BlockchainAPI() noexcept
    -> std::shared_ptr<api::session::crypto::internal::Blockchain>
{
    using Blank = api::session::crypto::internal::Blank;
    auto out = std::shared_ptr<api::session::crypto::internal::Blockchain>{
        std::make_shared<Blank>()};
    out->InitSelf(out);

    return out;
}
}  // namespace lumvex::factory

namespace lumvex::api::session::crypto
{
namespace
{
// The null wallet of the account tree sits below this library and names
// the blank service as its parent through this hook. It is set while the
// program starts: a program that holds the service links this file.
[[maybe_unused]] const auto installed_ = [] {
    lumvex::blockchain::crypto::internal::null_blockchain_.store(
        []() -> const Blockchain& { return Blockchain::Null(); });

    return true;
}();
}  // namespace

Blockchain::Blockchain(std::shared_ptr<internal::Blockchain> imp) noexcept
    : lock_()
    , imp_(std::move(imp))
{
    if (false == static_cast<bool>(imp_)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto Blockchain::Null() noexcept -> const Blockchain&
{
    static const auto* null = new Blockchain{internal::Blockchain::Null()};

    return *null;
}

auto Blockchain::Bip44(Chain chain) noexcept(false) -> std::uint32_t
{
    return lumvex::blockchain::params::get(chain).Bip44Code();
}

auto Blockchain::Account(const Nym& nym, Chain chain) const noexcept(false)
    -> lumvex::blockchain::crypto::Account
{
    return get()->Account(nym, chain);
}

auto Blockchain::AccountList(const Nym& nym) const noexcept
    -> std::set<AccountID>
{
    return get()->AccountList(nym);
}

auto Blockchain::AccountList(Chain chain) const noexcept -> std::set<AccountID>
{
    return get()->AccountList(chain);
}

auto Blockchain::AccountList() const noexcept -> std::set<AccountID>
{
    return get()->AccountList();
}

auto Blockchain::ActivityDescription(
    const Nym& nym,
    const base::Identifier& thread,
    std::string_view itemID,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::string
{
    return get()->ActivityDescription(nym, thread, itemID, alloc);
}

auto Blockchain::ActivityDescription(
    const Nym& nym,
    Chain chain,
    const lumvex::blockchain::Transaction& transaction) const noexcept
    -> std::string
{
    return get()->ActivityDescription(nym, chain, transaction);
}

auto Blockchain::Confirm(
    const Key& key,
    const lumvex::blockchain::transaction::Hash& tx) const noexcept -> bool
{
    return get()->Confirm(key, tx);
}

auto Blockchain::DecodeAddress(std::string_view encoded) const noexcept
    -> blockchain::DecodedAddress
{
    return get()->DecodeAddress(encoded);
}

auto Blockchain::EncodeAddress(
    lumvex::blockchain::crypto::AddressStyle style,
    Chain chain,
    std::string_view data) const noexcept -> std::string
{
    return get()->EncodeAddress(style, chain, data);
}

auto Blockchain::EncodeAddress(
    lumvex::blockchain::crypto::AddressStyle style,
    Chain chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key) const noexcept
    -> std::string
{
    return get()->EncodeAddress(style, chain, key);
}

auto Blockchain::GetKey(const Key& key) const noexcept(false)
    -> lumvex::blockchain::crypto::Element
{
    return get()->GetKey(key);
}

auto Blockchain::Internal() const noexcept
    -> std::shared_ptr<internal::Blockchain>
{
    return get();
}

auto Blockchain::LoadOrCreateSubaccount(
    const Nym& nym,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    Chain chain,
    std::int64_t birthHeight,
    const PasswordPrompt& reason) const noexcept
    -> lumvex::blockchain::crypto::PaymentCode
{
    return get()->LoadOrCreateSubaccount(
        nym, local, remote, chain, birthHeight, reason);
}

auto Blockchain::LoadOrCreateSubaccount(
    const identity::Nym& nym,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    Chain chain,
    std::int64_t birthHeight,
    const PasswordPrompt& reason) const noexcept
    -> lumvex::blockchain::crypto::PaymentCode
{
    return get()->LoadOrCreateSubaccount(
        nym, local, remote, chain, birthHeight, reason);
}

auto Blockchain::LoadTransaction(
    const lumvex::blockchain::transaction::Hash& id,
    util::alloc::Strategy alloc) const noexcept
    -> lumvex::blockchain::Transaction
{
    return get()->LoadTransaction(id, alloc);
}

auto Blockchain::LookupAccount(const AccountID& id) const noexcept
    -> blockchain::AccountData
{
    return get()->LookupAccount(id);
}

auto Blockchain::LookupContacts(
    std::string_view pubkeyHash,
    util::alloc::Strategy alloc) const noexcept
    -> std::pmr::set<base::Identifier>
{
    return get()->LookupContacts(pubkeyHash, alloc);
}

auto Blockchain::LookupContactsOfAddress(
    std::string_view address,
    util::alloc::Strategy alloc) const noexcept
    -> std::pmr::set<base::Identifier>
{
    const auto imp = get();
    const auto decoded = imp->DecodeAddress(address);

    return imp->LookupContacts(decoded.data_.Bytes(), alloc);
}

auto Blockchain::NewHDSubaccount(
    const Nym& nym,
    lumvex::blockchain::crypto::HDProtocol standard,
    Chain chain,
    const PasswordPrompt& reason) const noexcept -> AccountID
{
    return NewHDSubaccount(nym, standard, chain, chain, reason);
}

auto Blockchain::NewHDSubaccount(
    const Nym& nym,
    lumvex::blockchain::crypto::HDProtocol standard,
    Chain derivationChain,
    Chain targetChain,
    const PasswordPrompt& reason) const noexcept -> AccountID
{
    try {
        const auto algorithm = lumvex::blockchain::params::get(derivationChain)
                                   .DefaultKeyAlgorithm();

        return get()->NewHDSubaccount(
            nym, standard, derivationChain, targetChain, algorithm, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return AccountID{};
    }
}

auto Blockchain::Owner(const AccountID& id) const noexcept -> Nym
{
    const auto imp = get();

    return imp->Owner(id);
}

auto Blockchain::Owner(const Key& key) const noexcept -> Nym
{
    const auto imp = get();

    return imp->Owner(key);
}

auto Blockchain::PaymentCodeSubaccount(
    const Nym& nym,
    const AccountID& subaccount) const noexcept(false)
    -> lumvex::blockchain::crypto::PaymentCode
{
    return get()->PaymentCodeSubaccount(nym, subaccount);
}

auto Blockchain::RecipientContact(const Key& key) const noexcept
    -> base::Identifier
{
    return get()->RecipientContact(key);
}

auto Blockchain::Release(const Key& key) const noexcept -> bool
{
    return get()->Release(key);
}

auto Blockchain::SenderContact(const Key& key) const noexcept
    -> base::Identifier
{
    return get()->SenderContact(key);
}

auto Blockchain::SubaccountList(const Nym& nym, Chain chain) const noexcept
    -> std::set<AccountID>
{
    return get()->SubaccountList(nym, chain);
}

auto Blockchain::Unconfirm(
    const util::Logger& log,
    const Key& key,
    const lumvex::blockchain::transaction::Hash& tx,
    util::alloc::Strategy alloc,
    std::chrono::time_point<
        std::chrono::system_clock,
        std::chrono::microseconds> time) const noexcept -> bool
{
    return get()->Unconfirm(log, key, tx, time, alloc);
}

auto Blockchain::Wallet(Chain chain) const noexcept(false)
    -> lumvex::blockchain::crypto::Wallet
{
    return get()->Wallet(chain);
}

auto Blockchain::exchange(std::shared_ptr<internal::Blockchain> imp) noexcept
    -> std::shared_ptr<internal::Blockchain>
{
    auto lock = std::lock_guard{lock_};
    imp_.swap(imp);

    return imp;
}

auto Blockchain::get() const noexcept -> std::shared_ptr<internal::Blockchain>
{
    auto lock = std::lock_guard{lock_};

    return imp_;
}

Blockchain::~Blockchain() = default;
}  // namespace lumvex::api::session::crypto

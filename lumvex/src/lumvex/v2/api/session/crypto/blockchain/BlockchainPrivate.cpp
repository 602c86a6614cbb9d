#include "lumvex/v2/api/session/crypto/blockchain/BlockchainPrivate.hpp"

#include <chrono>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Wallet.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Deterministic.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Wallet.internal.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/Address.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"

namespace lumvex::api::session::crypto
{
using namespace std::literals;

BlockchainPrivate::BlockchainPrivate(
    const api::session::Client& session,
    const api::session::client::Contacts& contacts,
    const lumvex::network::zeromq::Context& zmq) noexcept
    : api_(session)
    , contacts_(contacts)
    , balance_oracle_endpoint_(lumvex::network::zeromq::MakeArbitraryInproc())
    , account_lock_()
    , accounts_(session.Internal(), zmq)
    , wallet_lock_()
    , wallets_()
    , self_()
{
}

auto BlockchainPrivate::Account(const Nym& nym, Chain chain) const
    noexcept(false) -> lumvex::blockchain::crypto::Account
{
    if (false == validate_nym(nym)) {
        throw std::runtime_error{
            "Unable to load "s.append(lumvex::blockchain::print(chain))
                .append(" account for nym (")
                .append(nym.AsBase58(API()))
                .append(")")};
    }

    return wallet(chain).Account(nym);
}

auto BlockchainPrivate::AccountList(const Nym& nym) const noexcept -> AccountSet
{
    auto lock = std::shared_lock{account_lock_};

    return accounts_.AccountList(nym);
}

auto BlockchainPrivate::AccountList(Chain chain) const noexcept -> AccountSet
{
    auto lock = std::shared_lock{account_lock_};

    return accounts_.AccountList(chain);
}

auto BlockchainPrivate::AccountList() const noexcept -> AccountSet
{
    auto lock = std::shared_lock{account_lock_};

    return accounts_.AccountList();
}

auto BlockchainPrivate::API() const noexcept -> const api::Crypto&
{
    return api_.Crypto();
}

auto BlockchainPrivate::AssignContact(
    const Nym& nym,
    const AccountID& subaccountID,
    Subchain subchain,
    std::uint32_t index,
    const base::Identifier& contact) const noexcept -> bool
{
    if (false == validate_nym(nym)) { return false; }

    try {
        const auto unit =
            api_.Internal().Storage().BlockchainSubaccountAccountType(
                nym, subaccountID);

        if (contract::unittype::UnitType{} == unit) {
            throw std::out_of_range{"unknown subaccount"};
        }

        auto node =
            subaccount(contract::unit_to_blockchain(unit), nym, subaccountID);

        try {
            return node.Internal()->SetContact(subchain, index, contact, {});
        } catch (const std::exception& e) {
            throw std::runtime_error{
                "failed to load balance element "s.append(std::to_string(index))
                    .append(": ")
                    .append(e.what())};
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto BlockchainPrivate::AssignLabel(
    const Nym& nym,
    const AccountID& subaccountID,
    Subchain subchain,
    std::uint32_t index,
    std::string_view label) const noexcept -> bool
{
    if (false == validate_nym(nym)) { return false; }

    try {
        const auto unit =
            api_.Internal().Storage().BlockchainSubaccountAccountType(
                nym, subaccountID);

        if (contract::unittype::UnitType{} == unit) {
            throw std::out_of_range{"unknown subaccount"};
        }

        auto node =
            subaccount(contract::unit_to_blockchain(unit), nym, subaccountID);

        try {
            return node.Internal()->SetLabel(subchain, index, label, {});
        } catch (const std::exception&) {
            throw std::runtime_error{"failed to load balance element "s.append(
                std::to_string(index))};
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto BlockchainPrivate::BalanceOracleEndpoint() const noexcept
    -> std::string_view
{
    return balance_oracle_endpoint_;
}

auto BlockchainPrivate::Confirm(const Key& key, const Txid& tx) const noexcept
    -> bool
{
    try {
        auto node = get_node(key.Account());

        return node.Internal()->Confirm(key.Subchain(), key.Index(), tx);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto BlockchainPrivate::contact_of(const Key& key, bool sender) const noexcept
    -> base::Identifier
{
    const auto subchain = key.Subchain();

    if (lumvex::blockchain::crypto::is_notification(subchain)) {
        return base::Identifier::Null();
    }

    try {
        const auto owner = [&] {
            auto lock = std::shared_lock{account_lock_};

            return accounts_.SubaccountType(key.Account()).second;
        }();

        if (owner.empty()) {
            throw std::runtime_error{"Failed to load account owner"};
        }

        const auto element = GetKey(key);
        const auto own = [&] { return contacts_.NymToContact(owner); };

        switch (subchain) {
        case Subchain::Internal: {
            return own();
        }
        case Subchain::External:
        case Subchain::Incoming: {
            return sender ? element.Contact() : own();
        }
        case Subchain::Outgoing: {
            return sender ? own() : element.Contact();
        }
        default: {
            return base::Identifier::Null();
        }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return base::Identifier::Null();
    }
}

auto BlockchainPrivate::Contacts() const noexcept
    -> const api::session::client::Contacts&
{
    return contacts_;
}

auto BlockchainPrivate::DecodeAddress(std::string_view encoded) const noexcept
    -> blockchain::DecodedAddress
{
    return blockchain::decode_address(API(), encoded);
}

auto BlockchainPrivate::EncodeAddress(
    lumvex::blockchain::crypto::AddressStyle style,
    Chain chain,
    std::string_view data) const noexcept -> std::string
{
    return blockchain::encode_address(API(), style, chain, data);
}

auto BlockchainPrivate::EncodeAddress(
    lumvex::blockchain::crypto::AddressStyle style,
    Chain chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key) const noexcept
    -> std::string
{
    return blockchain::encode_address(API(), style, chain, key);
}

auto BlockchainPrivate::GetKey(const Key& key) const noexcept(false)
    -> lumvex::blockchain::crypto::Element
{
    using enum lumvex::blockchain::crypto::SubaccountType;
    const auto [type, owner] = [&] {
        auto lock = std::shared_lock{account_lock_};

        return accounts_.SubaccountType(key.Account());
    }();

    switch (type) {
    case PaymentCode: {
        return PaymentCodeSubaccount(owner, key.Account())
            .BalanceElement(key.Subchain(), key.Index());
    }
    case HD: {
        return HDSubaccount(owner, key.Account())
            .BalanceElement(key.Subchain(), key.Index());
    }
    default: {
        throw std::out_of_range{"key not found"};
    }
    }
}

auto BlockchainPrivate::get_hd_algorithm(
    lumvex::crypto::asymmetric::Algorithm key) noexcept(false)
    -> lumvex::crypto::hd::Algorithm
{
    using lumvex::crypto::hd::Algorithm;
    static constexpr auto acceptable = [](Algorithm value) {
        return (Algorithm::bip32 == value) || (Algorithm::kestrio == value);
    };

    if (const auto value = lumvex::crypto::hd::default_algorithm(key);
        acceptable(value)) {
        return value;
    }

    for (const auto value : lumvex::crypto::hd::algorithms(key)) {
        if (acceptable(value)) { return value; }
    }

    throw std::invalid_argument{
        "no acceptable hd algorithm found for key type "s.append(
            lumvex::crypto::asymmetric::print(key))};
}

auto BlockchainPrivate::get_node(const AccountID& id) const noexcept(false)
    -> lumvex::blockchain::crypto::Subaccount
{
    const auto owner = [&] {
        auto lock = std::shared_lock{account_lock_};

        return accounts_.SubaccountType(id).second;
    }();
    const auto unit =
        api_.Internal().Storage().BlockchainSubaccountAccountType(owner, id);

    if (contract::unittype::UnitType{} == unit) {
        throw std::out_of_range{
            "unable to determine unit type for blockchain subaccount "s
                .append(id.AsBase58(API()))
                .append(" belonging to nym ")
                .append(owner.AsBase58(API()))};
    }

    return wallet(contract::unit_to_blockchain(unit))
        .Account(owner)
        .Subaccount(id);
}

auto BlockchainPrivate::HDSubaccount(const Nym& nym, const AccountID& id) const
    noexcept(false) -> lumvex::blockchain::crypto::HD
{
    const auto unit =
        api_.Internal().Storage().BlockchainSubaccountAccountType(nym, id);

    if (contract::unittype::UnitType{} == unit) {
        throw std::out_of_range{"HD account "s.append(id.AsBase58(API()))
                                    .append(" for ")
                                    .append(nym.AsBase58(API()))
                                    .append(" does not exist")};
    }

    return wallet(contract::unit_to_blockchain(unit))
        .Account(nym)
        .Subaccount(id)
        .AsDeterministic()
        .AsHd();
}

auto BlockchainPrivate::Init() noexcept -> void
{
    auto lock = std::unique_lock{account_lock_};
    accounts_.Populate();
}

auto BlockchainPrivate::InitSelf(
    std::shared_ptr<internal::Blockchain> self) noexcept -> void
{
    self_.reset();
    self_.emplace(std::move(self));
}

auto BlockchainPrivate::LoadOrCreateSubaccount(
    const Nym& id,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    Chain chain,
    std::int64_t birthHeight,
    const PasswordPrompt& reason) const noexcept
    -> lumvex::blockchain::crypto::PaymentCode
{
    try {
        if (false == validate_nym(id)) {
            throw std::runtime_error{
                "not a local nym: "s.append(id.AsBase58(API()))};
        }

        const auto nym = load_nym(id);

        if (false == nym.IsValid()) {
            throw std::runtime_error{
                "failed to load nym: "s.append(id.AsBase58(API()))};
        }

        return LoadOrCreateSubaccount(
            nym, local, remote, chain, birthHeight, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return lumvex::blockchain::crypto::PaymentCode::Blank();
    }
}

auto BlockchainPrivate::LoadOrCreateSubaccount(
    const identity::Nym& nym,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    Chain chain,
    std::int64_t birthHeight,
    const PasswordPrompt& reason) const noexcept
    -> lumvex::blockchain::crypto::PaymentCode
{
    try {
        if (Chain{} == chain) {
            throw std::runtime_error{
                "invalid chain: "s.append(lumvex::blockchain::print(chain))};
        }

        const auto secret = nym.PaymentCodeSecret(local.Identifier(), reason);
        const auto handle = wallet(chain);
        const auto node = handle.Internal()->AddPaymentCode(
            secret, remote, birthHeight, reason);

        if (false == node.IsValid()) {
            throw std::runtime_error{"failed to create or load subaccount"};
        }

        util::LogVerbose()(LVX_LOC)(
            "Loaded or created new payment code subaccount ")(
            node.ID().AsBase58(API()))(" on ")(lumvex::blockchain::print(
            chain))(" for ")(nym.ID().AsBase58(API()))(
            " in reference to remote payment code ")(remote.AsBase58())
            .Flush();

        return node.AsDeterministic().AsPaymentCode();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return lumvex::blockchain::crypto::PaymentCode::Blank();
    }
}

auto BlockchainPrivate::load_nym(const Nym& id) const noexcept -> identity::Nym
{
    // The session wallet's nyms come from its storage; until the wallet
    // hands out its own nym cache, a reader of the same storage serves.
    static const auto reader = api::session::wallet::Shared{};

    return reader.Nym(api_, id, 0ms);
}

auto BlockchainPrivate::LookupAccount(const AccountID& id) const noexcept
    -> blockchain::AccountData
{
    auto lock = std::shared_lock{account_lock_};

    return accounts_.AccountData(id);
}

auto BlockchainPrivate::NewEVMSubaccount(
    const Nym& nym,
    lumvex::blockchain::crypto::HDProtocol standard,
    Chain derivationChain,
    Chain targetChain,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) const noexcept -> AccountID
{
    return new_subaccount(
        true, nym, standard, derivationChain, targetChain, algorithm, reason);
}

auto BlockchainPrivate::NewHDSubaccount(
    const Nym& nym,
    lumvex::blockchain::crypto::HDProtocol standard,
    Chain derivationChain,
    Chain targetChain,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) const noexcept -> AccountID
{
    return new_subaccount(
        false, nym, standard, derivationChain, targetChain, algorithm, reason);
}

auto BlockchainPrivate::new_subaccount(
    bool evm,
    const Nym& id,
    lumvex::blockchain::crypto::HDProtocol standard,
    Chain derivationChain,
    Chain targetChain,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) const noexcept -> AccountID
{
    try {
        if (false == validate_nym(id)) {
            throw std::invalid_argument{"invalid nym id"};
        }

        if (Chain{} == derivationChain) {
            throw std::invalid_argument{"invalid derivation chain type"};
        }

        if (Chain{} == targetChain) {
            throw std::invalid_argument{"invalid target chain type"};
        }

        const auto nym = load_nym(id);

        if (false == nym.IsValid()) {
            throw std::invalid_argument{
                "unable to load nym "s.append(id.AsBase58(API()))};
        }

        auto alloc = util::alloc::Strategy{};
        const auto path = lumvex::crypto::hd::Path{
            nym.Source().Path().Internal().BlockchainSubaccountFromNym(
                derivationChain, standard, get_hd_algorithm(algorithm),
                alloc.result),
            alloc.result};
        const auto handle = wallet(targetChain);
        auto& chainWallet = *handle.Internal();
        const auto node =
            evm ? chainWallet.AddEVM(id, path, standard, algorithm, reason)
                : chainWallet.AddHD(id, path, standard, algorithm, reason);

        if (false == node.IsValid()) {
            throw std::runtime_error{"failed to create account"};
        }

        util::LogVerbose()(LVX_LOC)(
            evm ? "Created new ethereum subaccount "
                : "Created new HD subaccount ")(node.ID().AsBase58(API()))(
            " for ")(lumvex::blockchain::print(targetChain))(" account for ")(
            id.AsBase58(API()))(" using path ")(lumvex::crypto::hd::print(path))
            .Flush();

        return node.ID();
    } catch (const std::exception& e) {
        util::LogConsole()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto BlockchainPrivate::NewNym(const Nym& id) const noexcept -> void
{
    const auto local = api_.Internal().Storage().LocalNyms();

    if (false == local.contains(id)) { return; }

    for (const auto chain : lumvex::blockchain::supported_chains()) {
        try {
            static_cast<void>(wallet(chain).Account(id));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }
    }
}

auto BlockchainPrivate::Owner(const AccountID& id) const noexcept -> const Nym&
{
    auto lock = std::shared_lock{account_lock_};

    return accounts_.Owner(id);
}

auto BlockchainPrivate::Owner(const Key& key) const noexcept -> const Nym&
{
    if (Subchain::Outgoing == key.Subchain()) { return Nym::Null(); }

    return Owner(key.Account());
}

auto BlockchainPrivate::PaymentCodeSubaccount(
    const Nym& nym,
    const AccountID& id) const noexcept(false)
    -> lumvex::blockchain::crypto::PaymentCode
{
    const auto unit = api_.Internal().Storage().Bip47Chain(nym, id);

    if (contract::unittype::UnitType{} == unit) {
        throw std::out_of_range{
            "Payment code account "s.append(id.AsBase58(API()))
                .append(" for ")
                .append(nym.AsBase58(API()))
                .append(" does not exist")};
    }

    return wallet(contract::unit_to_blockchain(unit))
        .Account(nym)
        .Subaccount(id)
        .AsDeterministic()
        .AsPaymentCode();
}

auto BlockchainPrivate::PubkeyHash(Chain chain, std::string_view pubkey) const
    noexcept(false) -> base::ByteArray
{
    return blockchain::pubkey_hash(API(), chain, pubkey);
}

auto BlockchainPrivate::RegisterAccount(
    Chain chain,
    const Nym& owner,
    const AccountID& account) const noexcept -> bool
{
    auto lock = std::unique_lock{account_lock_};

    return accounts_.RegisterAccount(chain, owner, account);
}

auto BlockchainPrivate::RegisterSubaccount(
    SubaccountType type,
    Chain chain,
    const Nym& owner,
    const AccountID& account,
    const AccountID& subaccount) const noexcept -> bool
{
    auto lock = std::unique_lock{account_lock_};

    return accounts_.RegisterSubaccount(
        type, chain, owner, account, subaccount);
}

auto BlockchainPrivate::RecipientContact(const Key& key) const noexcept
    -> base::Identifier
{
    return contact_of(key, false);
}

auto BlockchainPrivate::Release(const Key& key) const noexcept -> bool
{
    try {
        auto node = get_node(key.Account());

        return node.Internal()->Unreserve(key.Subchain(), key.Index());
    } catch (const std::exception&) {
        return false;
    }
}

auto BlockchainPrivate::self() const noexcept -> const crypto::Blockchain&
{
    if (false == self_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return *self_;
}

auto BlockchainPrivate::SenderContact(const Key& key) const noexcept
    -> base::Identifier
{
    return contact_of(key, true);
}

auto BlockchainPrivate::Shutdown() noexcept -> void
{
    if (false == self_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    internal::Blockchain::shutdown(*self_);
}

auto BlockchainPrivate::Start(
    std::shared_ptr<const api::internal::Session>) noexcept -> void
{
    for (const auto chain : lumvex::blockchain::supported_chains()) {
        try {
            static_cast<void>(wallet(chain));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }
    }
}

auto BlockchainPrivate::subaccount(
    Chain chain,
    const Nym& nym,
    const AccountID& id) const noexcept(false)
    -> lumvex::blockchain::crypto::Subaccount
{
    try {
        return wallet(chain).Account(nym).Subaccount(id);
    } catch (const std::exception& e) {
        throw std::runtime_error{"subacount "s.append(id.AsBase58(API()))
                                     .append(" belonging to ")
                                     .append(nym.AsBase58(API()))
                                     .append(" on ")
                                     .append(lumvex::blockchain::print(chain))
                                     .append(" not found: ")
                                     .append(e.what())};
    }
}

auto BlockchainPrivate::SubaccountList(const Nym& nym, Chain chain)
    const noexcept -> AccountSet
{
    auto lock = std::shared_lock{account_lock_};

    return accounts_.SubaccountList(nym, chain);
}

auto BlockchainPrivate::Unconfirm(
    const util::Logger&,
    const Key& key,
    const Txid& tx,
    Time time,
    util::alloc::Strategy) const noexcept -> bool
{
    try {
        auto node = get_node(key.Account());

        return node.Internal()->Unconfirm(
            key.Subchain(), key.Index(), tx, time);
    } catch (const std::exception&) {
        return false;
    }
}

auto BlockchainPrivate::validate_nym(const Nym& nym) const noexcept -> bool
{
    if (nym.empty()) { return false; }

    return api_.Internal().Storage().LocalNyms().contains(nym);
}

auto BlockchainPrivate::Wallet(Chain chain) const noexcept(false)
    -> lumvex::blockchain::crypto::Wallet
{
    if (false == lumvex::blockchain::is_defined(chain)) {
        throw std::runtime_error{"Invalid chain"};
    }

    return wallet(chain);
}

auto BlockchainPrivate::wallet(Chain chain) const noexcept(false)
    -> lumvex::blockchain::crypto::Wallet
{
    auto lock = std::unique_lock{wallet_lock_};

    if (auto i = wallets_.find(chain); wallets_.end() != i) {
        return lumvex::blockchain::crypto::Wallet{i->second};
    }

    auto made =
        lumvex::factory::BlockchainWalletKeys(api_, contacts_, self(), chain);
    const auto [i, added] = wallets_.emplace(chain, std::move(made));

    return lumvex::blockchain::crypto::Wallet{i->second};
}

BlockchainPrivate::~BlockchainPrivate()
{
    self_.reset();
}
}  // namespace lumvex::api::session::crypto

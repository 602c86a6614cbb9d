#include "lumvex/v2/blockchain/crypto/subaccount/AccountPrivate.hpp"

#include <lumvex/protobuf/Bip47Channel.pb.h>
#include <lumvex/protobuf/BlockchainEthereumAccountData.pb.h>
#include <lumvex/protobuf/HDAccount.pb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/api/session/Wallet.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Notifications.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"
#include "lumvex/v2/blockchain/crypto/EVM.factory.hpp"
#include "lumvex/v2/blockchain/crypto/HD.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"
#include "lumvex/v2/blockchain/crypto/PaymentCode.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/HDPrivate.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/NotificationPrivate.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/PaymentCodePrivate.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::factory
{
auto BlockchainAccountKeys(
    const api::session::Client& api,
    const api::session::client::Contacts& contacts,
    const blockchain::crypto::Wallet& wallet,
    const base::identifier::Nym& nym,
    std::span<const base::identifier::Account> hd,
    std::span<const base::identifier::Account> evm,
    std::span<const base::identifier::Account> paymentCode,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Account>
{
    using Imp = blockchain::crypto::AccountPrivate;

    try {
        auto out = std::make_shared<Imp>(api, contacts, wallet, nym);
        out->InitSelf(out);
        out->Init(hd, evm, paymentCode, reason);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory

namespace lumvex::blockchain::crypto::account
{
auto Data::Add(Pointer subaccount) noexcept -> void
{
    if (by_id_.try_emplace(subaccount->ID(), subaccount).second) {
        by_type_.emplace(subaccount->Type(), subaccount);
    }

    if (by_id_.size() != by_type_.size()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}
}  // namespace lumvex::blockchain::crypto::account

namespace lumvex::blockchain::crypto
{
using namespace std::literals;

namespace
{
auto now() noexcept -> std::chrono::
    time_point<std::chrono::system_clock, std::chrono::microseconds>
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}
}  // namespace

AccountPrivate::AccountPrivate(
    const api::session::Client& api,
    const api::session::client::Contacts& contacts,
    const crypto::Wallet& parent,
    const base::identifier::Nym& nym) noexcept
    : api_(api)
    , contacts_(contacts)
    , parent_(parent)
    , chain_(parent_.Chain())
    , nym_id_(nym)
    , account_id_(GetID(api_.Factory().Internal(), nym_id_, chain_))
    , lock_()
    , data_()
    , can_spend_(false)
    , self_()
{
    if (false == parent_.Parent().Internal()->RegisterAccount(
                     chain_, nym_id_, account_id_)) {
        util::LogAbort()(LVX_LOC)("invalid account").Abort();
    }
}

auto AccountPrivate::AccountID() const noexcept
    -> const base::identifier::Account&
{
    return account_id_;
}

auto AccountPrivate::add(
    Kind kind,
    const base::identifier::Account& id,
    const PasswordPrompt& reason,
    const std::function<Pointer()>& make) noexcept -> crypto::Subaccount
{
    auto lock = std::unique_lock{lock_};

    try {
        // The same path, or the same pair of codes, never makes a second
        // subaccount.
        if (auto out = load(kind, id, true, reason); out.IsValid()) {
            return out;
        }

        auto made = make();

        if ((false == static_cast<bool>(made)) || (false == made->IsValid())) {
            throw std::runtime_error{
                "failed to create subaccount " + id.AsBase58(api_.Crypto())};
        }

        data_.Add(made);

        return made->Self();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::Subaccount::Blank();
    }
}

auto AccountPrivate::AddEVM(
    const lumvex::crypto::hd::Path& path,
    HDProtocol standard,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept -> crypto::Subaccount
{
    const auto id = path_id(path);

    return add(Kind::evm, id, reason, [&] {
        return factory::BlockchainEthereumSubaccount(
            api_, *self_, id, path, standard, algorithm, reason);
    });
}

auto AccountPrivate::AddHD(
    const lumvex::crypto::hd::Path& path,
    HDProtocol standard,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept -> crypto::Subaccount
{
    const auto id = path_id(path);

    return add(Kind::hd, id, reason, [&] {
        return factory::BlockchainHDSubaccount(
            api_, *self_, id, path, standard, algorithm, reason);
    });
}

auto AccountPrivate::AddPaymentCode(
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    block::Height birth,
    const PasswordPrompt& reason) noexcept -> crypto::Subaccount
{
    const auto id =
        PaymentCodePrivate::GetID(api_, crypto::Target{chain_}, local, remote);

    return add(Kind::payment_code, id, reason, [&] {
        return factory::BlockchainPCSubaccount(
            api_, contacts_, *self_, id, local, remote, birth, reason);
    });
}

auto AccountPrivate::CanSpend() const noexcept -> bool
{
    return can_spend_.load();
}

auto AccountPrivate::find_next_element(
    Subchain subchain,
    const base::Identifier& contact,
    std::string_view label,
    const PasswordPrompt& reason) const noexcept(false) -> crypto::Element
{
    const auto hd = list(SubaccountType::HD);
    const auto time = now();
    const auto reserve = [&](const internal::Subaccount& node)
        -> std::optional<crypto::Element> {
        const auto& det = node.AsDeterministic();

        if (const auto index =
                det.Reserve(subchain, contact, reason, label, time);
            index.has_value()) {
            return crypto::Element{node.BalanceElement(subchain, *index)};
        }

        return std::nullopt;
    };

    // BIP-44 subaccounts serve first, then every HD subaccount in turn.
    for (const auto& node : hd) {
        if (HDProtocol::BIP44 != node->AsDeterministic().AsHd().Standard()) {
            continue;
        }

        if (auto out = reserve(*node); out.has_value()) { return *out; }
    }

    for (const auto& node : hd) {
        if (auto out = reserve(*node); out.has_value()) { return *out; }
    }

    throw std::runtime_error{"No available element for selected subchain"};
}

auto AccountPrivate::FindNym(const base::identifier::Nym& nym) const noexcept
    -> void
{
    auto message =
        network::zeromq::tagged_message(util::WorkType::LVXSearchNym, true);
    message.AddFrame(nym.data(), nym.size());
    send(api_.Internal().Endpoints().FindNym(), std::move(message));
}

auto AccountPrivate::Get(Notifications& out) const noexcept -> void
{
    for (const auto& node : list(SubaccountType::PaymentCode)) {
        const auto& channel = node->AsDeterministic().AsPaymentCode();
        const auto incoming = channel.IncomingNotificationCount();
        const auto outgoing = channel.OutgoingNotificationCount();
        const auto remote = channel.Remote();

        if (0U < incoming) {
            out.incoming_.emplace(remote);

            if (0U < outgoing) { out.outgoing_.emplace(remote); }
        } else if (0U < outgoing) {
            out.outgoing_.emplace(remote);
        } else {
            out.neither_.emplace(remote);
        }
    }
}

auto AccountPrivate::GetDepositAddress(
    AddressStyle style,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc,
    std::string_view label) const noexcept -> std::pmr::string
{
    return GetDepositAddress(
        style, base::Identifier::Null(), reason, alloc, label);
}

auto AccountPrivate::GetDepositAddress(
    AddressStyle style,
    const base::Identifier& contact,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc,
    std::string_view label) const noexcept -> std::pmr::string
{
    try {
        return find_next_element(Subchain::External, contact, label, reason)
            .Address(style, alloc.result);
    } catch (...) {
        return std::pmr::string{alloc.result};
    }
}

auto AccountPrivate::GetNextChangeKey(const PasswordPrompt& reason) const
    noexcept(false) -> crypto::Element
{
    return find_next_element(
        Subchain::Internal, base::Identifier::Null(), {}, reason);
}

auto AccountPrivate::GetNextDepositKey(const PasswordPrompt& reason) const
    noexcept(false) -> crypto::Element
{
    return find_next_element(
        Subchain::External, base::Identifier::Null(), {}, reason);
}

auto AccountPrivate::GetSubaccounts(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<crypto::Subaccount>
{
    auto lock = std::unique_lock{lock_};
    auto out = std::pmr::vector<crypto::Subaccount>{alloc.result};
    out.reserve(data_.by_id_.size());

    for (const auto& [id, node] : data_.by_id_) { out.emplace_back(node); }

    return out;
}

auto AccountPrivate::GetSubaccounts(
    SubaccountType type,
    util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<crypto::Subaccount>
{
    auto lock = std::unique_lock{lock_};
    auto out = std::pmr::vector<crypto::Subaccount>{alloc.result};
    const auto [begin, end] = data_.by_type_.equal_range(type);

    for (auto i = begin; i != end; ++i) { out.emplace_back(i->second); }

    return out;
}

auto AccountPrivate::Init(
    IDs hd,
    IDs evm,
    IDs paymentCode,
    const PasswordPrompt& reason) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    init_notification(reason);
    const auto name = blockchain::print(chain_);
    const auto nym = nym_id_.AsBase58(api_.Crypto());
    const auto each = [&](Kind kind, IDs ids, std::string_view what) {
        util::LogTrace()(LVX_LOC)("loading ")(ids.size())(what)(nym)(" on ")(
            name)
            .Flush();

        for (const auto& id : ids) { load_logged(kind, id, reason); }
    };
    each(Kind::hd, hd, " hd subaccounts for ");
    each(Kind::evm, evm, " evm subaccounts for ");
    each(Kind::payment_code, paymentCode, " payment code subaccounts for ");
}

auto AccountPrivate::init_notification(const PasswordPrompt& reason) noexcept
    -> void
{
    // The session wallet's nyms come from its storage; until the wallet
    // hands out its own nym cache, a reader of the same storage serves.
    static const auto wallet = api::session::wallet::Shared{};
    const auto nym = wallet.Nym(api_, nym_id_, 0ms);

    // A nym the session cannot load has no payment codes to notify on;
    // the account still serves its other subaccounts.
    if (false == nym.IsValid()) {
        util::LogError()(LVX_LOC)("failed to load nym ")(
            nym_id_.AsBase58(api_.Crypto()))
            .Flush();

        return;
    }

    const auto target = crypto::Target{chain_};

    try {
        for (const auto& code : nym.Internal().LocalPaymentCodes(
                 chain_, reason, util::alloc::Strategy{})) {
            const auto id =
                internal::Notification::CalculateID(api_, target, code);

            if (data_.by_id_.contains(id)) {
                util::LogAbort()(LVX_LOC)(blockchain::print(chain_))(
                    " subchain index already contains notification "
                    "account ")(id.AsBase58(api_.Crypto()))
                    .Abort();
            }

            data_.Add(factory::BlockchainNotificationSubaccount(
                api_, *self_, id, code));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto AccountPrivate::InitSelf(std::shared_ptr<internal::Account> me) noexcept
    -> void
{
    self_.emplace(std::move(me));
}

auto AccountPrivate::IsValid() const noexcept -> bool
{
    return true;
}

auto AccountPrivate::list(SubaccountType type) const noexcept
    -> std::vector<Pointer>
{
    auto out = std::vector<Pointer>{};
    auto lock = std::unique_lock{lock_};
    const auto [begin, end] = data_.by_type_.equal_range(type);

    for (auto i = begin; i != end; ++i) { out.emplace_back(i->second); }

    return out;
}

auto AccountPrivate::load(
    Kind kind,
    const base::identifier::Account& id,
    bool allowMissing,
    const PasswordPrompt& reason) noexcept(false) -> crypto::Subaccount
{
    if (auto i = data_.by_id_.find(id); data_.by_id_.end() != i) {
        return i->second->Self();
    }

    const auto& storage = api_.Internal().Storage();
    constexpr auto quiet = util::storage::ErrorReporting::silent;
    const auto text = id.AsBase58(api_.Crypto());
    const auto missing = [&]() -> crypto::Subaccount {
        if (allowMissing) { return crypto::Subaccount::Blank(); }

        throw std::runtime_error{
            "failed to load serialized subaccount " + text};
    };

    if (false == self_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto made = std::shared_ptr<internal::Subaccount>{};

    switch (kind) {
    case Kind::hd: {
        auto record = protobuf::HDAccount{};

        if (false == storage.Load(nym_id_, id, record, quiet)) {
            return missing();
        }

        made = factory::BlockchainHDSubaccount(api_, *self_, id, record);
    } break;
    case Kind::evm: {
        auto record = protobuf::BlockchainEthereumAccountData{};

        if (false == storage.Load(nym_id_, id, record, quiet)) {
            return missing();
        }

        made = factory::BlockchainEthereumSubaccount(api_, *self_, id, record);
    } break;
    case Kind::payment_code: {
        auto record = protobuf::Bip47Channel{};

        if (false == storage.Load(nym_id_, id, record, quiet)) {
            return missing();
        }

        made = factory::BlockchainPCSubaccount(
            api_, contacts_, *self_, id, record, reason);
    } break;
    }

    if ((false == static_cast<bool>(made)) || (false == made->IsValid())) {
        throw std::runtime_error{
            ((Kind::evm == kind) ? "failed to instantiate evm subaccount "
                                 : "failed to instantiate subaccount ") +
            text};
    }

    data_.Add(made);

    return made->Self();
}

auto AccountPrivate::load_logged(
    Kind kind,
    const base::identifier::Account& id,
    const PasswordPrompt& reason) noexcept -> crypto::Subaccount
{
    try {
        return load(kind, id, false, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::Subaccount::Blank();
    }
}

auto AccountPrivate::NymID() const noexcept -> const base::identifier::Nym&
{
    return nym_id_;
}

auto AccountPrivate::Parent() const noexcept -> const crypto::Wallet&
{
    return parent_;
}

auto AccountPrivate::path_id(const lumvex::crypto::hd::Path& path)
    const noexcept -> base::identifier::Account
{
    return api_.Factory().Internal().AccountID(
        contract::UnitToClaim(blockchain_to_unit(chain_)), path);
}

auto AccountPrivate::send(
    std::string_view endpoint,
    network::zeromq::Message&& message) const noexcept -> void
{
    api_.Network().ZeroMQ().Context().Internal().PushToEndpoint(
        endpoint, std::move(message));
}

auto AccountPrivate::SetSpendability(bool value) noexcept -> void
{
    can_spend_.store(value);
    auto message = network::zeromq::tagged_message(
        util::WorkType::BlockchainAccountSpendability, true);
    const auto chain = static_cast<std::uint32_t>(chain_);
    const auto bytes = std::array<char, 4>{
        static_cast<char>(chain & 0xffU),
        static_cast<char>((chain >> 8U) & 0xffU),
        static_cast<char>((chain >> 16U) & 0xffU),
        static_cast<char>((chain >> 24U) & 0xffU)};
    message.AddFrame(bytes.data(), bytes.size());
    nym_id_.Serialize(message);
    account_id_.Serialize(message);
    const auto flag = static_cast<std::uint8_t>(value ? 1U : 0U);
    message.AddFrame(&flag, sizeof(flag));
    send(
        api_.Internal().Endpoints().BlockchainNetworkPull(),
        std::move(message));
}

auto AccountPrivate::Subaccount(const base::identifier::Account& id) const
    noexcept(false) -> crypto::Subaccount
{
    auto lock = std::shared_lock{lock_};

    if (auto i = data_.by_id_.find(id); data_.by_id_.end() != i) {
        return i->second->Self();
    }

    throw std::out_of_range{
        "account " + id.AsBase58(api_.Crypto()) + " not found"};
}

auto AccountPrivate::Target() const noexcept -> crypto::Target
{
    return crypto::Target{chain_};
}

AccountPrivate::~AccountPrivate()
{
    self_.reset();
}
}  // namespace lumvex::blockchain::crypto

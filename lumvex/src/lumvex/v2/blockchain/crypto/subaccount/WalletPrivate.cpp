#include "lumvex/v2/blockchain/crypto/subaccount/WalletPrivate.hpp"

#include <string>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace lumvex::factory
{
auto BlockchainWalletKeys(
    const api::session::Client& api,
    const api::session::client::Contacts& contacts,
    const api::session::crypto::Blockchain& parent,
    blockchain::Type chain) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Wallet>
{
    using Imp = blockchain::crypto::WalletPrivate;

    try {
        auto out = std::make_shared<Imp>(api, contacts, parent, chain);
        out->InitSelf(out);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return BlockchainWalletKeys();
    }
}
}  // namespace lumvex::factory

namespace lumvex::blockchain::crypto
{
WalletPrivate::WalletPrivate(
    const api::session::Client& api,
    const api::session::client::Contacts& contacts,
    const api::session::crypto::Blockchain& parent,
    blockchain::Type chain) noexcept
    : api_(api)
    , contacts_(contacts)
    , parent_(parent)
    , chain_(chain)
    , lock_()
    , data_()
    , self_()
{
}

auto WalletPrivate::Account(const base::identifier::Nym& nym) const noexcept
    -> crypto::Account
{
    try {
        // The prompt is made before the lock is taken.
        const auto reason = api_.Factory().PasswordPrompt(
            "loading blockchain account " + nym.AsBase58(api_.Crypto()));
        auto lock = std::unique_lock{lock_};

        return crypto::Account{get_or_create(nym, reason)};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::Account::Null();
    }
}

auto WalletPrivate::AddEVM(
    const base::identifier::Nym& nym,
    const lumvex::crypto::hd::Path& path,
    HDProtocol standard,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept -> crypto::Subaccount
{
    try {
        auto lock = std::unique_lock{lock_};

        return get_or_create(nym, reason)
            ->AddEVM(path, standard, algorithm, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::Subaccount::Blank();
    }
}

auto WalletPrivate::AddHD(
    const base::identifier::Nym& nym,
    const lumvex::crypto::hd::Path& path,
    HDProtocol standard,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept -> crypto::Subaccount
{
    try {
        auto lock = std::unique_lock{lock_};

        return get_or_create(nym, reason)
            ->AddHD(path, standard, algorithm, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::Subaccount::Blank();
    }
}

auto WalletPrivate::AddPaymentCode(
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    block::Height birth,
    const PasswordPrompt& reason) noexcept -> crypto::Subaccount
{
    try {
        auto lock = std::unique_lock{lock_};

        // The channel belongs to the nym of the local code, whatever nym the
        // caller has in mind.
        return get_or_create(local.ID(), reason)
            ->AddPaymentCode(local, remote, birth, reason);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::Subaccount::Blank();
    }
}

auto WalletPrivate::Chain() const noexcept -> blockchain::Type
{
    return chain_;
}

auto WalletPrivate::Get(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<crypto::Account>
{
    auto lock = std::unique_lock{lock_};
    auto out = std::pmr::vector<crypto::Account>{alloc.result};
    out.reserve(data_.size());

    for (const auto& [nym, account] : data_) { out.emplace_back(account); }

    return out;
}

auto WalletPrivate::get_or_create(
    const base::identifier::Nym& nym,
    const PasswordPrompt& reason) const noexcept(false)
    -> std::shared_ptr<internal::Account>
{
    if (auto i = data_.find(nym); data_.end() != i) { return i->second; }

    if (false == self_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto account = factory::BlockchainAccountKeys(
        api_, contacts_, *self_, nym, {}, {}, {}, reason);

    if (false == static_cast<bool>(account)) {
        throw std::runtime_error{
            "failed to create account for " + nym.AsBase58(api_.Crypto())};
    }

    return data_.try_emplace(nym, std::move(account)).first->second;
}

auto WalletPrivate::init(const PasswordPrompt& reason) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    const auto& storage = api_.Internal().Storage();
    const auto unit = blockchain_to_unit(chain_);

    for (const auto& nym : storage.LocalNyms()) {
        const auto hd = storage.BlockchainAccountList(nym, unit, {});
        const auto evm = storage.BlockchainEthereumAccountList(nym, unit, {});
        const auto pc = storage.Bip47ChannelsByChain(nym, unit, {});
        util::LogDebug()(LVX_LOC)("Loading ")(blockchain::print(chain_))(
            " key manager for ")(nym.AsBase58(api_.Crypto()))(" with ")(
            hd.size())(" HD subaccounts, ")(evm.size())(
            " ethereum subaccounts, ")(" and ")(pc.size())(
            " payment code subaccounts")
            .Flush();

        if (false == self_.has_value()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        if (auto account = factory::BlockchainAccountKeys(
                api_, contacts_, *self_, nym, hd, evm, pc, reason);
            account) {
            // An earlier entry for the same nym wins.
            data_.try_emplace(nym, std::move(account));
        }
    }
}

auto WalletPrivate::InitSelf(std::shared_ptr<internal::Wallet> me) noexcept
    -> void
{
    self_.emplace(std::move(me));
    init(api_.Factory().PasswordPrompt("loading blockchain accounts"));
}

auto WalletPrivate::IsValid() const noexcept -> bool
{
    return true;
}

auto WalletPrivate::Parent() const noexcept
    -> const api::session::crypto::Blockchain&
{
    return parent_;
}

WalletPrivate::~WalletPrivate() = default;
}  // namespace lumvex::blockchain::crypto

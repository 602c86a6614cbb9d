#include "lumvex/v2/api/session/crypto/blockchain/AccountCache.hpp"

#include <cstdint>
#include <exception>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/api/session/Storage.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::api::session::crypto::blockchain
{
AccountCache::AccountCache(
    const api::internal::Session& session,
    const lumvex::network::zeromq::Context& zmq,
    util::alloc::Default alloc) noexcept
    : session_(session)
    , pool_(alloc.resource())
    , populated_(false)
    , account_index_(&pool_)
    , account_subaccounts_(&pool_)
    , account_data_(&pool_)
    , subaccount_params_(&pool_)
    , publisher_(zmq.Internal().PublishSocket())
{
    if (false ==
        publisher_->Start(session_.Endpoints().BlockchainAccountCreated())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto AccountCache::AccountData(const AccountID& account) const noexcept
    -> blockchain::AccountData
{
    try {
        if (const auto i = account_data_.find(account);
            account_data_.end() != i) {
            return {i->second, util::alloc::Default{}};
        }

        return blockchain::AccountData::Null();
    } catch (...) {
        return blockchain::AccountData::Null();
    }
}

auto AccountCache::AccountList(const Nym& owner) const noexcept -> Set
{
    auto out = Set{};

    for (const auto& [chain, owners] : account_index_) {
        if (const auto i = owners.find(owner); owners.end() != i) {
            out.emplace(i->second.first, util::alloc::Default{});
        }
    }

    return out;
}

auto AccountCache::AccountList(Chain chain) const noexcept -> Set
{
    auto out = Set{};

    if (const auto i = account_index_.find(chain); account_index_.end() != i) {
        for (const auto& [owner, entry] : i->second) {
            out.emplace(entry.first, util::alloc::Default{});
        }
    }

    return out;
}

auto AccountCache::AccountList() const noexcept -> Set
{
    auto out = Set{};

    for (const auto& [chain, owners] : account_index_) {
        for (const auto& [owner, entry] : owners) {
            out.emplace(entry.first, util::alloc::Default{});
        }
    }

    return out;
}

auto AccountCache::chain_index(Chain chain) noexcept(false) -> ChainIndex&
{
    return account_index_.try_emplace(chain).first->second;
}

auto AccountCache::load(Chain chain, const Nym& nym) noexcept(false) -> void
{
    const auto& factory = session_.SessionFactory();
    const auto account = lumvex::blockchain::crypto::internal::Account::GetID(
        factory, nym, chain);
    const auto unit = lumvex::blockchain::blockchain_to_unit(chain);
    const auto& storage = session_.Storage().Internal();
    auto alloc = util::alloc::Strategy{};
    const auto hd = storage.BlockchainAccountList(nym, unit, alloc);
    const auto imported =
        storage.BlockchainEthereumAccountList(nym, unit, alloc);
    const auto channels = storage.Bip47ChannelsByChain(nym, unit, alloc);

    for (const auto& id : hd) { record(chain, nym, account, Type::HD, id); }

    for (const auto& id : imported) {
        record(chain, nym, account, Type::Imported, id);
    }

    for (const auto& id : channels) {
        record(chain, nym, account, Type::PaymentCode, id);
    }
}

auto AccountCache::Owner(const AccountID& id) const noexcept -> const Nym&
{
    require_populated();

    if (const auto i = subaccount_params_.find(id);
        subaccount_params_.end() != i) {
        return i->second.owner_;
    }

    if (const auto i = account_data_.find(id); account_data_.end() != i) {
        return i->second.owner_;
    }

    return Nym::Null();
}

auto AccountCache::owner_entry(Chain chain, const Nym& owner) noexcept(false)
    -> OwnerEntry&
{
    return chain_index(chain).try_emplace(owner).first->second;
}

auto AccountCache::Populate() noexcept -> void
{
    try {
        const auto nyms = session_.Storage().LocalNyms();

        for (const auto chain : lumvex::blockchain::supported_chains()) {
            chain_index(chain);

            for (const auto& nym : nyms) { load(chain, nym); }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    populated_ = true;
}

auto AccountCache::record(
    Chain chain,
    const Nym& nym,
    const AccountID& account,
    Type type,
    const AccountID& subaccount) noexcept(false) -> void
{
    account_subaccounts_.try_emplace(account).first->second.emplace(subaccount);
    account_data_.try_emplace(account, chain, nym);
    subaccount_params_.try_emplace(
        subaccount, SubaccountParams{type, chain, nym, account});
    auto& [id, subaccounts] = owner_entry(chain, nym);

    if (id.empty()) { id = account; }

    subaccounts.emplace(subaccount);
}

auto AccountCache::RegisterAccount(
    Chain chain,
    const Nym& owner,
    const AccountID& account) noexcept -> bool
{
    try {
        if (owner.empty()) {
            util::LogError()(LVX_LOC)("invalid owner").Flush();

            return false;
        }

        const auto expected =
            lumvex::blockchain::crypto::internal::Account::GetID(
                session_.SessionFactory(), owner, chain);

        if (account != expected) {
            util::LogError()(LVX_LOC)("invalid account").Flush();

            return false;
        }

        account_data_.try_emplace(account, chain, owner);
        owner_entry(chain, owner).first = account;
        account_subaccounts_.try_emplace(account);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AccountCache::RegisterSubaccount(
    Type type,
    Chain chain,
    const Nym& owner,
    const AccountID& parent,
    const AccountID& subaccount) noexcept -> bool
{
    try {
        if (owner.empty()) {
            util::LogError()(LVX_LOC)("invalid owner").Flush();

            return false;
        }

        if (parent.empty()) {
            util::LogError()(LVX_LOC)("invalid parent account").Flush();

            return false;
        }

        if (subaccount.empty()) {
            util::LogError()(LVX_LOC)("invalid subaccount").Flush();

            return false;
        }

        const auto& crypto = session_.Self().Crypto();
        const auto describe = [&] {
            return "subaccount " + subaccount.AsHex() + " for " +
                   owner.AsBase58(crypto) + " on " +
                   std::string{lumvex::blockchain::print(chain)};
        };

        if (subaccount_params_.contains(subaccount)) {
            util::LogTrace()(LVX_LOC)(describe())(" already registered")
                .Flush();

            return false;
        }

        subaccount_params_.try_emplace(
            subaccount, SubaccountParams{type, chain, owner, parent});
        util::LogTrace()(LVX_LOC)(describe())(" registered").Flush();
        account_data_.try_emplace(parent, chain, owner);
        auto& [id, subaccounts] = owner_entry(chain, owner);

        if (id.empty()) {
            id = parent;
        } else if (id != parent) {
            util::LogError()(LVX_LOC)(
                "aubaccount parent does not match existing recorded value")
                .Flush();

            return false;
        }

        subaccounts.emplace(subaccount);
        account_subaccounts_.try_emplace(parent).first->second.emplace(
            subaccount);
        auto message = lumvex::network::zeromq::tagged_message(
            util::WorkType::BlockchainAccountCreated, true);
        message.AddFrame(static_cast<std::uint32_t>(chain));
        message.AddFrame(owner.data(), owner.size());
        message.AddFrame(static_cast<std::uint16_t>(type));
        subaccount.Serialize(message);

        if (false == publisher_->Send(std::move(message))) {
            util::LogError()(LVX_LOC)("failed to announce ")(describe())
                .Flush();
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AccountCache::require_populated() const noexcept -> void
{
    if (false == populated_) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto AccountCache::SubaccountList(const Nym& owner, Chain chain) const noexcept
    -> Set
{
    require_populated();
    auto out = Set{};

    if (const auto i = account_index_.find(chain); account_index_.end() != i) {
        if (const auto j = i->second.find(owner); i->second.end() != j) {
            for (const auto& id : j->second.second) {
                out.emplace(id, util::alloc::Default{});
            }
        }
    }

    return out;
}

auto AccountCache::SubaccountType(const AccountID& subaccount) const noexcept
    -> std::pair<Type, Nym>
{
    require_populated();

    if (const auto i = subaccount_params_.find(subaccount);
        subaccount_params_.end() != i) {
        return {i->second.type_, Nym{i->second.owner_, util::alloc::Default{}}};
    }

    return {Type::Invalid, Nym{}};
}

AccountCache::~AccountCache()
{
    publisher_->Close();
}
}  // namespace lumvex::api::session::crypto::blockchain

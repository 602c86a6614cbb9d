#include "lumvex/v2/blockchain/crypto/subaccount/NotificationPrivate.hpp"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
constexpr auto no_elements_ =
    "no balance elements present in notification subaccounts";

auto allowed() noexcept -> const std::set<crypto::Subchain>&
{
    static const auto out =
        std::set<crypto::Subchain>{crypto::Subchain::NotificationV3};

    return out;
}

auto local_text(const base::PaymentCode& code) noexcept -> std::string
{
    return std::string{code.AsBase58()} + " (local)";
}
}  // namespace

auto internal::Notification::CalculateID(
    const api::Session& api,
    const crypto::Target& target,
    const base::PaymentCode& code) noexcept -> base::identifier::Account
{
    auto preimage = std::string{code.ID().Bytes()};
    serialize(target, preimage);

    return api.Factory().AccountIDFromPreimage(
        preimage, base::identifier::AccountSubtype::blockchain_subaccount);
}

NotificationPrivate::NotificationPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    const base::identifier::Account& id,
    const base::PaymentCode& code,
    Height birth) noexcept(false)
    : SubaccountPrivate(
          api,
          parent,
          SubaccountType::Notification,
          code.Key().Type(),
          id,
          code.ID(),
          local_text(code),
          "Notification transactions",
          BirthDateMap{
              {crypto::Subchain::NotificationV1, birth},
              {crypto::Subchain::NotificationV2, birth},
              {crypto::Subchain::NotificationV3, birth},
              {crypto::Subchain::NotificationV4, birth}})
    , code_(code)
    , progress_lock_()
    , progress_()
    , self_()
{
}

auto NotificationPrivate::AllowedSubchains() const noexcept
    -> std::set<crypto::Subchain>
{
    return allowed();
}

auto NotificationPrivate::AsDeterministic() noexcept -> internal::Deterministic&
{
    return *internal::Deterministic::Null();
}

auto NotificationPrivate::AsNotificationPublic() const noexcept
    -> const crypto::Notification&
{
    return *self_;
}

auto NotificationPrivate::AsNotificationPublic() noexcept
    -> crypto::Notification&
{
    return *self_;
}

auto NotificationPrivate::BalanceElement(crypto::Subchain, Index) const
    noexcept(false) -> std::shared_ptr<const internal::Element>
{
    throw std::out_of_range{no_elements_};
}

auto NotificationPrivate::DisplayType() const noexcept -> SubaccountType
{
    // Shown among the payment-code subaccounts.
    return SubaccountType::PaymentCode;
}

auto NotificationPrivate::Init(bool) noexcept -> void
{
    const auto& genesis = params::get(base_chain(target_)).Genesis().position_;
    auto lock = std::unique_lock{progress_lock_};

    for (const auto subchain : allowed()) {
        progress_.try_emplace(subchain, block::Position{0, genesis.hash_});
    }
}

auto NotificationPrivate::InitSelf(
    std::shared_ptr<internal::Subaccount> self) noexcept -> void
{
    self_.emplace(std::move(self));
}

auto NotificationPrivate::LocalPaymentCode() const noexcept
    -> const base::PaymentCode&
{
    return code_;
}

auto NotificationPrivate::mutable_element(
    const rLock&,
    crypto::Subchain,
    Index) noexcept(false) -> internal::Element&
{
    throw std::out_of_range{no_elements_};
}

auto NotificationPrivate::PrivateKey(
    const internal::Element&,
    crypto::Subchain,
    Index,
    const PasswordPrompt&) const noexcept -> EC
{
    return EC::Blank();
}

auto NotificationPrivate::ScanProgress(crypto::Subchain type) const noexcept
    -> block::Position
{
    if (false == allowed().contains(type)) {
        util::LogError()(LVX_LOC)("Invalid subchain ")(print(type)).Flush();

        return {};
    }

    auto lock = std::shared_lock{progress_lock_};

    if (const auto i = progress_.find(type); progress_.end() != i) {
        return i->second;
    }

    return {};
}

auto NotificationPrivate::Self() const noexcept -> const crypto::Subaccount&
{
    return *self_;
}

auto NotificationPrivate::Self() noexcept -> crypto::Subaccount&
{
    return *self_;
}

auto NotificationPrivate::SetScanProgress(
    const block::Position& progress,
    crypto::Subchain type) noexcept -> void
{
    auto lock = std::unique_lock{progress_lock_};
    progress_.insert_or_assign(type, progress);
}

NotificationPrivate::~NotificationPrivate() = default;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
auto BlockchainNotificationSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const base::PaymentCode& code) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>
{
    using blockchain::crypto::NotificationPrivate;

    try {
        const auto seed =
            api.Crypto().Seed().Load(code.Key().Path().DerivedFrom());
        const auto birth = blockchain::params::get(
                               blockchain::crypto::base_chain(parent.Target()))
                               .BirthDate(seed.CreatedTime())
                               .height_;
        auto out =
            std::make_shared<NotificationPrivate>(api, parent, id, code, birth);
        out->InitSelf(out);
        static_cast<blockchain::crypto::internal::Subaccount&>(*out).Init(
            false);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return BlockchainSubaccount();
    }
}
}  // namespace lumvex::factory

// The own bodies of the account tree's interfaces: the behaviour of the
// null element and the null subaccounts. The answers made of keys or of
// other null objects are left to the null objects of
// lumvex_blockchain_crypto_subaccount, above the key classes.

#include <memory>
#include <stdexcept>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Deterministic.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/HD.hpp"
#include "lumvex/blockchain/crypto/Notification.hpp"
#include "lumvex/blockchain/crypto/PaymentCode.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"
#include "lumvex/v2/blockchain/crypto/HD.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"
#include "lumvex/v2/blockchain/crypto/PaymentCode.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
namespace
{
// Handles the null objects give out for their own non-const views; they are
// never changed.
template <typename Handle>
auto mutable_blank() noexcept -> Handle&
{
    static auto blank = Handle{};

    return blank;
}
}  // namespace

auto Element::Address(AddressStyle, util::alloc::Default alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Element::Confirmed(util::alloc::Default alloc) const noexcept -> Txids
{
    return Txids{alloc};
}

auto Element::Contact() const noexcept -> base::Identifier
{
    return {};
}

auto Element::Elements(util::alloc::Default alloc) const noexcept -> Patterns
{
    return Patterns{alloc};
}

auto Element::ID() const noexcept -> const base::identifier::Account&
{
    static const auto blank = base::identifier::Account{};

    return blank;
}

auto Element::Index() const noexcept -> lumvex::crypto::hd::Index
{
    return 0;
}

auto Element::IsAvailable(const base::Identifier&, std::string_view)
    const noexcept -> Availability
{
    return Availability::Invalid;
}

auto Element::IsValid() const noexcept -> bool
{
    return false;
}

auto Element::KeyID() const noexcept -> crypto::Key
{
    return crypto::Key{};
}

auto Element::Label(util::alloc::Default alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Element::LastActivity() const noexcept -> Time
{
    return {};
}

auto Element::NymID() const noexcept -> const base::identifier::Nym&
{
    static const auto blank = base::identifier::Nym{};

    return blank;
}

auto Element::Parent() const noexcept -> const crypto::Subaccount&
{
    return crypto::Subaccount::Blank();
}

auto Element::PubkeyHash(util::alloc::Default alloc) const noexcept
    -> base::ByteArray
{
    return base::ByteArray{alloc};
}

auto Element::PublicKey() const noexcept -> std::string
{
    return {};
}

auto Element::Subchain() const noexcept -> crypto::Subchain
{
    return crypto::Subchain::Invalid;
}

auto Element::Unconfirmed(util::alloc::Default alloc) const noexcept -> Txids
{
    return Txids{alloc};
}

auto Element::Confirm(const transaction::Hash&) noexcept -> bool
{
    return false;
}

auto Element::Reserve(Time) noexcept -> bool
{
    return false;
}

auto Element::SetContact(const base::Identifier&, util::alloc::Default) noexcept
    -> bool
{
    return false;
}

auto Element::SetLabel(std::string_view, util::alloc::Default) noexcept -> bool
{
    return false;
}

auto Element::SetMetadata(
    const base::Identifier&,
    std::string_view,
    util::alloc::Default) noexcept -> bool
{
    return false;
}

auto Element::Unconfirm(const transaction::Hash&, Time) noexcept -> bool
{
    return false;
}

auto Element::Unreserve() noexcept -> bool
{
    return false;
}

auto Subaccount::AllowedSubchains() const noexcept -> std::set<crypto::Subchain>
{
    return {};
}

auto Subaccount::AsDeterministic() const noexcept
    -> const internal::Deterministic&
{
    return const_cast<Subaccount*>(this)->AsDeterministic();
}

auto Subaccount::AsDeterministicPublic() const noexcept
    -> const crypto::Deterministic&
{
    return const_cast<Subaccount*>(this)->AsDeterministicPublic();
}

auto Subaccount::AsNotification() const noexcept
    -> const internal::Notification&
{
    return const_cast<Subaccount*>(this)->AsNotification();
}

auto Subaccount::AsNotificationPublic() const noexcept
    -> const crypto::Notification&
{
    return const_cast<Subaccount*>(this)->AsNotificationPublic();
}

auto Subaccount::BalanceElement(crypto::Subchain, Index) const noexcept(false)
    -> std::shared_ptr<const internal::Element>
{
    throw std::out_of_range{""};
}

auto Subaccount::BirthDate(crypto::Subchain) const noexcept -> Height
{
    return 0;
}

auto Subaccount::DisplayName() const noexcept -> std::string_view
{
    return {};
}

auto Subaccount::DisplayType() const noexcept -> SubaccountType
{
    return Type();
}

auto Subaccount::Describe() const noexcept -> std::string_view
{
    return {};
}

auto Subaccount::ID() const noexcept -> const base::identifier::Account&
{
    static const auto blank = base::identifier::Account{};

    return blank;
}

auto Subaccount::IsValid() const noexcept -> bool
{
    return false;
}

auto Subaccount::Self() const noexcept -> const crypto::Subaccount&
{
    return const_cast<Subaccount*>(this)->Self();
}

auto Subaccount::ScanProgress(crypto::Subchain) const noexcept
    -> block::Position
{
    return {};
}

auto Subaccount::Source() const noexcept -> const base::Identifier&
{
    return ID();
}

auto Subaccount::SourceDescription() const noexcept -> std::string_view
{
    return {};
}

auto Subaccount::Type() const noexcept -> SubaccountType
{
    return SubaccountType::Invalid;
}

auto Subaccount::AsDeterministicPublic() noexcept -> crypto::Deterministic&
{
    return mutable_blank<crypto::Deterministic>();
}

auto Subaccount::AsNotificationPublic() noexcept -> crypto::Notification&
{
    return mutable_blank<crypto::Notification>();
}

auto Subaccount::Confirm(
    crypto::Subchain,
    Index,
    const transaction::Hash&) noexcept -> bool
{
    return false;
}

auto Subaccount::Init(bool) noexcept -> void {}

auto Subaccount::InitSelf(std::shared_ptr<Subaccount>) noexcept -> void {}

auto Subaccount::Self() noexcept -> crypto::Subaccount&
{
    return mutable_blank<crypto::Subaccount>();
}

auto Subaccount::SetBirthDate(crypto::Subchain, Height) noexcept -> Height
{
    return 0;
}

auto Subaccount::SetContact(
    crypto::Subchain,
    Index,
    const base::Identifier&,
    util::alloc::Strategy) noexcept -> bool
{
    return false;
}

auto Subaccount::SetLabel(
    crypto::Subchain,
    Index,
    std::string_view,
    util::alloc::Strategy) noexcept -> bool
{
    return false;
}

auto Subaccount::SetScanProgress(
    const block::Position&,
    crypto::Subchain) noexcept -> void
{
}

auto Subaccount::UpdateElement(std::span<const std::string_view>) const noexcept
    -> void
{
}

auto Subaccount::Unconfirm(
    crypto::Subchain,
    Index,
    const transaction::Hash&,
    std::chrono::time_point<
        std::chrono::system_clock,
        std::chrono::microseconds>) noexcept -> bool
{
    return false;
}

auto Subaccount::Unreserve(crypto::Subchain, Index) noexcept -> bool
{
    return false;
}

auto Deterministic::AsHd() const noexcept -> const internal::HD&
{
    return const_cast<Deterministic*>(this)->AsHd();
}

auto Deterministic::AsHdPublic() const noexcept -> const crypto::HD&
{
    return const_cast<Deterministic*>(this)->AsHdPublic();
}

auto Deterministic::AsPaymentCode() const noexcept
    -> const internal::PaymentCode&
{
    return const_cast<Deterministic*>(this)->AsPaymentCode();
}

auto Deterministic::AsPaymentCodePublic() const noexcept
    -> const crypto::PaymentCode&
{
    return const_cast<Deterministic*>(this)->AsPaymentCodePublic();
}

auto Deterministic::Floor(crypto::Subchain) const noexcept -> OptionalIndex
{
    return std::nullopt;
}

auto Deterministic::GenerateNext(crypto::Subchain, const PasswordPrompt&)
    const noexcept -> OptionalIndex
{
    return std::nullopt;
}

auto Deterministic::LastGenerated(crypto::Subchain) const noexcept
    -> OptionalIndex
{
    return std::nullopt;
}

auto Deterministic::Lookahead() const noexcept -> std::uint32_t
{
    return 0;
}

auto Deterministic::Reserve(
    crypto::Subchain,
    const base::Identifier&,
    const PasswordPrompt&,
    std::string_view,
    Time) const noexcept -> OptionalIndex
{
    return std::nullopt;
}

auto Deterministic::Reserve(
    crypto::Subchain,
    const PasswordPrompt&,
    std::string_view,
    Time) const noexcept -> OptionalIndex
{
    return std::nullopt;
}

auto Deterministic::Reserve(
    crypto::Subchain,
    std::size_t,
    const base::Identifier&,
    const PasswordPrompt&,
    std::string_view,
    Time) const noexcept -> Batch
{
    return {};
}

auto Deterministic::Reserve(
    crypto::Subchain,
    std::size_t,
    const PasswordPrompt&,
    std::string_view,
    Time) const noexcept -> Batch
{
    return {};
}

auto Deterministic::AsHdPublic() noexcept -> crypto::HD&
{
    return mutable_blank<crypto::HD>();
}

auto Deterministic::AsPaymentCodePublic() noexcept -> crypto::PaymentCode&
{
    return mutable_blank<crypto::PaymentCode>();
}

auto Deterministic::Init(bool) noexcept -> void
{
    util::LogAbort()(LVX_LOC)("must pass in an element when initializating")
        .Abort();
}

auto Deterministic::Init(
    deterministic::Chain&&,
    const SerializedType&,
    Index,
    Index) noexcept -> bool
{
    Subaccount::Init(true);

    return false;
}

auto Deterministic::Init(const PasswordPrompt&) noexcept(false) -> void {}

auto HD::Standard() const noexcept -> HDProtocol
{
    return HDProtocol::Invalid;
}

auto PaymentCode::AddIncomingNotification(
    const transaction::Hash&) const noexcept -> bool
{
    return false;
}

auto PaymentCode::AddNotification(const transaction::Hash&) const noexcept
    -> bool
{
    return false;
}

auto PaymentCode::IncomingNotificationCount() const noexcept -> std::size_t
{
    return 0;
}

auto PaymentCode::Local() const noexcept -> const base::PaymentCode&
{
    return base::PaymentCode::Null();
}

auto PaymentCode::NotificationCount() const noexcept -> std::size_t
{
    return 0;
}

auto PaymentCode::OutgoingNotificationCount() const noexcept -> std::size_t
{
    return 0;
}

auto PaymentCode::Remote() const noexcept -> const base::PaymentCode&
{
    return base::PaymentCode::Null();
}

auto PaymentCode::ReorgNotification(const transaction::Hash&) const noexcept
    -> bool
{
    return false;
}

auto Notification::LocalPaymentCode() const noexcept -> const base::PaymentCode&
{
    return base::PaymentCode::Null();
}

}  // namespace lumvex::blockchain::crypto::internal

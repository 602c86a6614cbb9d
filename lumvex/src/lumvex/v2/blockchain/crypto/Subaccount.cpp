// The public handles of subaccounts. The null objects behind the
// interfaces, and the handles' Internal(), live in
// lumvex_blockchain_crypto_subaccount, above the key classes; here a handle
// whose subaccount is gone answers the null subaccount's values directly.

#include "lumvex/blockchain/crypto/Subaccount.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Deterministic.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/HD.hpp"
#include "lumvex/blockchain/crypto/Notification.hpp"
#include "lumvex/blockchain/crypto/PaymentCode.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"
#include "lumvex/v2/blockchain/crypto/HD.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"
#include "lumvex/v2/blockchain/crypto/PaymentCode.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"

namespace lumvex::blockchain::crypto
{
Subaccount::Subaccount(std::shared_ptr<internal::Subaccount> imp) noexcept
    : imp_(imp.get())
    , weak_(imp)
{
    if (nullptr == imp_) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

Subaccount::Subaccount() noexcept
    : imp_(nullptr)
    , weak_()
{
}

Subaccount::Subaccount(const Subaccount& rhs) noexcept = default;

Subaccount::Subaccount(Subaccount&& rhs) noexcept
    : imp_(std::exchange(rhs.imp_, nullptr))
    , weak_(std::move(rhs.weak_))
{
    rhs.weak_.reset();
}

auto Subaccount::operator=(const Subaccount& rhs) noexcept
    -> Subaccount& = default;

auto Subaccount::operator=(Subaccount&& rhs) noexcept -> Subaccount&
{
    if (this != &rhs) {
        imp_ = std::exchange(rhs.imp_, nullptr);
        weak_ = std::move(rhs.weak_);
        rhs.weak_.reset();
    }

    return *this;
}

auto Subaccount::Blank() noexcept -> const Subaccount&
{
    static const auto blank = Subaccount{};

    return blank;
}

auto Subaccount::lock() const noexcept -> std::shared_ptr<internal::Subaccount>
{
    return weak_.lock();
}

auto Subaccount::AllowedSubchains() const noexcept -> std::set<Subchain>
{
    if (const auto imp = lock(); imp) { return imp->AllowedSubchains(); }

    return {};
}

auto Subaccount::AsDeterministic() const noexcept -> Deterministic
{
    if (const auto imp = lock(); imp) { return imp->AsDeterministicPublic(); }

    return Deterministic::Blank();
}

auto Subaccount::AsNotification() const noexcept -> Notification
{
    if (const auto imp = lock(); imp) { return imp->AsNotificationPublic(); }

    return Notification::Blank();
}

auto Subaccount::BalanceElement(Subchain type, lumvex::crypto::hd::Index index)
    const noexcept(false) -> Element
{
    if (const auto imp = lock(); imp) {
        return Element{imp->BalanceElement(type, index)};
    }

    throw std::out_of_range{""};
}

auto Subaccount::Describe() const noexcept -> std::string_view
{
    if (const auto imp = lock(); imp) { return imp->Describe(); }

    return {};
}

auto Subaccount::ID() const noexcept -> const base::identifier::Account&
{
    if (const auto imp = lock(); imp) { return imp->ID(); }

    static const auto blank = base::identifier::Account{};

    return blank;
}

auto Subaccount::IsValid() const noexcept -> bool
{
    if (const auto imp = lock(); imp) { return imp->IsValid(); }

    return false;
}

auto Subaccount::ScanProgress(Subchain subchain) const noexcept
    -> block::Position
{
    if (const auto imp = lock(); imp) { return imp->ScanProgress(subchain); }

    return {};
}

auto Subaccount::Type() const noexcept -> SubaccountType
{
    if (const auto imp = lock(); imp) { return imp->Type(); }

    return SubaccountType::Invalid;
}

Subaccount::~Subaccount() = default;

Deterministic::Deterministic(std::shared_ptr<internal::Subaccount> imp) noexcept
    : Subaccount(std::move(imp))
{
}

Deterministic::Deterministic() noexcept = default;

Deterministic::Deterministic(const Deterministic& rhs) noexcept = default;

Deterministic::Deterministic(Deterministic&& rhs) noexcept = default;

auto Deterministic::operator=(const Deterministic& rhs) noexcept
    -> Deterministic& = default;

auto Deterministic::operator=(Deterministic&& rhs) noexcept
    -> Deterministic& = default;

auto Deterministic::Blank() noexcept -> const Deterministic&
{
    static const auto blank = Deterministic{};

    return blank;
}

auto Deterministic::AsHd() const noexcept -> HD
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().AsHdPublic();
    }

    return HD::Blank();
}

auto Deterministic::AsPaymentCode() const noexcept -> PaymentCode
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().AsPaymentCodePublic();
    }

    return PaymentCode::Blank();
}

auto Deterministic::LastGenerated(Subchain type) const noexcept
    -> std::optional<lumvex::crypto::hd::Index>
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().LastGenerated(type);
    }

    return std::nullopt;
}

auto Deterministic::Reserve(
    Subchain type,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> std::optional<lumvex::crypto::hd::Index>
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().Reserve(type, reason, label, time);
    }

    return std::nullopt;
}

auto Deterministic::Reserve(
    Subchain type,
    const base::Identifier& contact,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> std::optional<lumvex::crypto::hd::Index>
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().Reserve(
            type, contact, reason, label, time);
    }

    return std::nullopt;
}

Deterministic::~Deterministic() = default;

HD::HD(std::shared_ptr<internal::Subaccount> imp) noexcept
    : Deterministic(std::move(imp))
{
}

HD::HD() noexcept = default;

HD::HD(const HD& rhs) noexcept = default;

HD::HD(HD&& rhs) noexcept = default;

auto HD::operator=(const HD& rhs) noexcept -> HD& = default;

auto HD::operator=(HD&& rhs) noexcept -> HD& = default;

auto HD::Blank() noexcept -> const HD&
{
    static const auto blank = HD{};

    return blank;
}

auto HD::Standard() const noexcept -> HDProtocol
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().AsHd().Standard();
    }

    return HDProtocol::Invalid;
}

HD::~HD() = default;

PaymentCode::PaymentCode(std::shared_ptr<internal::Subaccount> imp) noexcept
    : Deterministic(std::move(imp))
{
}

PaymentCode::PaymentCode() noexcept = default;

PaymentCode::PaymentCode(const PaymentCode& rhs) noexcept = default;

PaymentCode::PaymentCode(PaymentCode&& rhs) noexcept = default;

auto PaymentCode::operator=(const PaymentCode& rhs) noexcept
    -> PaymentCode& = default;

auto PaymentCode::operator=(PaymentCode&& rhs) noexcept
    -> PaymentCode& = default;

auto PaymentCode::Blank() noexcept -> const PaymentCode&
{
    static const auto blank = PaymentCode{};

    return blank;
}

namespace
{
template <typename Call, typename Fallback>
auto with_channel(
    const std::shared_ptr<internal::Subaccount>& imp,
    Call call,
    Fallback fallback)
{
    if (imp) { return call(imp->AsDeterministic().AsPaymentCode()); }

    return fallback();
}
}  // namespace

auto PaymentCode::AddIncomingNotification(
    const transaction::Hash& tx) const noexcept -> bool
{
    return with_channel(
        lock(), [&](const auto& pc) { return pc.AddIncomingNotification(tx); },
        [] { return false; });
}

auto PaymentCode::AddNotification(const transaction::Hash& tx) const noexcept
    -> bool
{
    return with_channel(
        lock(), [&](const auto& pc) { return pc.AddNotification(tx); },
        [] { return false; });
}

auto PaymentCode::IncomingNotificationCount() const noexcept -> std::size_t
{
    return with_channel(
        lock(), [](const auto& pc) { return pc.IncomingNotificationCount(); },
        [] { return std::size_t{0}; });
}

auto PaymentCode::Local() const noexcept -> const base::PaymentCode&
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().AsPaymentCode().Local();
    }

    return base::PaymentCode::Null();
}

auto PaymentCode::NotificationCount() const noexcept -> std::size_t
{
    return with_channel(
        lock(), [](const auto& pc) { return pc.NotificationCount(); },
        [] { return std::size_t{0}; });
}

auto PaymentCode::OutgoingNotificationCount() const noexcept -> std::size_t
{
    return with_channel(
        lock(), [](const auto& pc) { return pc.OutgoingNotificationCount(); },
        [] { return std::size_t{0}; });
}

auto PaymentCode::Remote() const noexcept -> const base::PaymentCode&
{
    if (const auto imp = lock(); imp) {
        return imp->AsDeterministic().AsPaymentCode().Remote();
    }

    return base::PaymentCode::Null();
}

auto PaymentCode::ReorgNotification(const transaction::Hash& tx) const noexcept
    -> bool
{
    return with_channel(
        lock(), [&](const auto& pc) { return pc.ReorgNotification(tx); },
        [] { return false; });
}

PaymentCode::~PaymentCode() = default;

Notification::Notification(std::shared_ptr<internal::Subaccount> imp) noexcept
    : Subaccount(std::move(imp))
{
}

Notification::Notification() noexcept = default;

Notification::Notification(const Notification& rhs) noexcept = default;

Notification::Notification(Notification&& rhs) noexcept = default;

auto Notification::operator=(const Notification& rhs) noexcept
    -> Notification& = default;

auto Notification::operator=(Notification&& rhs) noexcept
    -> Notification& = default;

auto Notification::Blank() noexcept -> const Notification&
{
    static const auto blank = Notification{};

    return blank;
}

auto Notification::LocalPaymentCode() const noexcept -> const base::PaymentCode&
{
    if (const auto imp = lock(); imp) {
        return imp->AsNotification().LocalPaymentCode();
    }

    return base::PaymentCode::Null();
}

Notification::~Notification() = default;
}  // namespace lumvex::blockchain::crypto

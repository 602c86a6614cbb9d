// The null objects behind the account tree's interfaces. Their interfaces
// give most answers themselves (lumvex_blockchain_crypto); the answers made
// of keys, records or other null objects are given here, above the key
// classes. The public handles' operations that hand out keys or interfaces
// are defined here for the same reason.

#include <memory>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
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
using EC = lumvex::crypto::asymmetric::key::EllipticCurve;
using HDKey = lumvex::crypto::asymmetric::key::HD;

class NullElement final : public Element
{
public:
    [[nodiscard]] auto Key() const noexcept -> const EC& final
    {
        return EC::Blank();
    }
    [[nodiscard]] auto PrivateKey(const PasswordPrompt&) const noexcept
        -> EC final
    {
        return EC::Blank();
    }
    [[nodiscard]] auto Serialize(bool) const noexcept
        -> protobuf::BlockchainAddress final
    {
        return {};
    }
    auto SetPrivateKey(const EC&) const noexcept -> EC final
    {
        return EC::Blank();
    }
};

template <typename Interface>
class NullSubaccount : public Interface
{
public:
    using Index = Subaccount::Index;

    [[nodiscard]] auto PrivateKey(
        const internal::Element&,
        crypto::Subchain,
        Index,
        const PasswordPrompt&) const noexcept -> EC override
    {
        return EC::Blank();
    }
    [[nodiscard]] auto AsDeterministic() noexcept
        -> internal::Deterministic& override
    {
        return *Deterministic::Null();
    }
    [[nodiscard]] auto AsNotification() noexcept
        -> internal::Notification& override
    {
        return *Notification::Null();
    }
    [[nodiscard]] auto Parent() const noexcept
        -> const crypto::Account& override
    {
        return crypto::Account::Null();
    }
    using Interface::AsDeterministic;
    using Interface::AsNotification;
};

template <typename Interface>
class NullDeterministic : public NullSubaccount<Interface>
{
public:
    using Index = Subaccount::Index;

    [[nodiscard]] auto Key(crypto::Subchain, Index) const noexcept
        -> const EC& override
    {
        return EC::Blank();
    }
    [[nodiscard]] auto RootNode(const PasswordPrompt&) const noexcept
        -> const HDKey& override
    {
        return HDKey::Blank();
    }
    [[nodiscard]] auto AsHd() noexcept -> internal::HD& override
    {
        return *HD::Null();
    }
    [[nodiscard]] auto AsPaymentCode() noexcept
        -> internal::PaymentCode& override
    {
        return *PaymentCode::Null();
    }
    using Interface::AsHd;
    using Interface::AsPaymentCode;
};

template <typename Null, typename Interface>
auto make_null() noexcept -> std::shared_ptr<Interface>
{
    auto out = std::shared_ptr<Interface>{std::make_shared<Null>()};
    out->InitSelf(out);

    return out;
}
}  // namespace

auto Element::Null() noexcept -> const Element&
{
    static const auto null = NullElement{};

    return null;
}

auto Subaccount::Null() noexcept -> std::shared_ptr<Subaccount>
{
    static const auto null = factory::BlockchainSubaccount();

    return null;
}

auto Deterministic::Null() noexcept -> std::shared_ptr<Deterministic>
{
    static const auto null = factory::BlockchainDeterministicSubaccount();

    return null;
}

auto HD::Null() noexcept -> std::shared_ptr<HD>
{
    static const auto null = factory::BlockchainHDSubaccount();

    return null;
}

auto PaymentCode::Null() noexcept -> std::shared_ptr<PaymentCode>
{
    static const auto null = factory::BlockchainPCSubaccount();

    return null;
}

auto Notification::Null() noexcept -> std::shared_ptr<Notification>
{
    static const auto null = factory::BlockchainNotificationSubaccount();

    return null;
}
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
using namespace blockchain::crypto::internal;

auto BlockchainSubaccount() noexcept -> std::shared_ptr<Subaccount>
{
    return make_null<NullSubaccount<Subaccount>, Subaccount>();
}

auto BlockchainDeterministicSubaccount() noexcept
    -> std::shared_ptr<Deterministic>
{
    return make_null<NullDeterministic<Deterministic>, Deterministic>();
}

auto BlockchainHDSubaccount() noexcept -> std::shared_ptr<HD>
{
    return make_null<NullDeterministic<HD>, HD>();
}

auto BlockchainPCSubaccount() noexcept -> std::shared_ptr<PaymentCode>
{
    return make_null<NullDeterministic<PaymentCode>, PaymentCode>();
}

auto BlockchainNotificationSubaccount() noexcept
    -> std::shared_ptr<Notification>
{
    return make_null<NullSubaccount<Notification>, Notification>();
}
}  // namespace lumvex::factory

namespace lumvex::blockchain::crypto
{
auto Element::Internal() const noexcept
    -> std::shared_ptr<const internal::Element>
{
    if (auto e = imp_.lock(); e) { return e; }

    // The null element lives for the whole process.
    return {
        std::shared_ptr<const internal::Element>{}, &internal::Element::Null()};
}

auto Element::Key() const noexcept
    -> const lumvex::crypto::asymmetric::key::EllipticCurve&
{
    if (const auto e = imp_.lock(); e) { return e->Key(); }

    return lumvex::crypto::asymmetric::key::EllipticCurve::Blank();
}

auto Element::PrivateKey(const PasswordPrompt& reason) const noexcept
    -> lumvex::crypto::asymmetric::key::EllipticCurve
{
    if (const auto e = imp_.lock(); e) { return e->PrivateKey(reason); }

    return lumvex::crypto::asymmetric::key::EllipticCurve::Blank();
}

auto Subaccount::Internal() const noexcept
    -> std::shared_ptr<const internal::Subaccount>
{
    if (auto imp = lock(); imp) { return imp; }

    return internal::Subaccount::Null();
}

auto Subaccount::Parent() const noexcept -> const Account&
{
    if (const auto imp = lock(); imp) { return imp->Parent(); }

    return Account::Null();
}

auto Subaccount::Internal() noexcept -> std::shared_ptr<internal::Subaccount>
{
    if (auto imp = lock(); imp) { return imp; }

    return internal::Subaccount::Null();
}
}  // namespace lumvex::blockchain::crypto

#include "lumvex/api/session/Factory.hpp"

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/KeyObjects.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"

namespace lumvex::api::session
{
Factory::Factory(internal::Factory* imp) noexcept
    : api::Factory(imp)
{
}

auto Factory::AsymmetricKey(
    lumvex::crypto::asymmetric::Role role,
    const lumvex::crypto::Parameters& parameters,
    const lumvex::PasswordPrompt& reason) const noexcept(false)
    -> lumvex::crypto::asymmetric::Key
{
    return Internal().Session().AsymmetricKey(
        internal::InstalledKeyObjects().default_key_version_(),
        role,
        lumvex::crypto::asymmetric::Subtype::none,
        parameters,
        reason);
}

auto Factory::AsymmetricPubkey(
    lumvex::crypto::asymmetric::Algorithm algorithm,
    ReadView publicKey,
    const lumvex::PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept
    -> lumvex::crypto::asymmetric::Key
{
    return Internal().Session().AsymmetricPubkey(
        algorithm, publicKey, reason, alloc);
}

auto Factory::NymIDFromPaymentCode(std::string_view text) const noexcept
    -> base::identifier::Nym
{
    return Internal().Session().NymIDFromPaymentCode(text);
}

auto Factory::PaymentCodeFromBase58(std::string_view text) const noexcept
    -> base::PaymentCode
{
    auto alloc = util::alloc::Strategy{
        util::alloc::System(), util::alloc::System()};

    return PaymentCodeFromBase58(text, alloc);
}

auto Factory::PaymentCodeFromBase58(
    std::string_view text,
    util::alloc::Strategy& alloc) const noexcept -> base::PaymentCode
{
    return Internal().Session().PaymentCodeFromBase58(text, alloc);
}

auto Factory::PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
    noexcept(false) -> lumvex::PasswordPrompt
{
    return Internal().Session().PasswordPrompt(rhs);
}

auto Factory::PasswordPrompt(std::string_view text) const noexcept(false)
    -> lumvex::PasswordPrompt
{
    return Internal().Session().PasswordPrompt(text);
}

Factory::~Factory() = default;
}  // namespace lumvex::api::session

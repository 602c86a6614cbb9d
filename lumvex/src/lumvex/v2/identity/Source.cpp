#include "lumvex/v2/identity/Source.internal.hpp"

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::identity
{
auto Source::Blank() noexcept -> const Source&
{
    // Never destroyed: nyms that outlive static destruction may still point
    // at it.
    static const auto* const blank = new internal::Source{};

    return *blank;
}
}  // namespace lumvex::identity

namespace lumvex::identity::internal
{
auto Source::AsString(const api::Session&) const noexcept
    -> util::Pimpl<lvx::String>
{
    return lvx::String::Factory();
}

auto Source::Description() const noexcept -> util::Pimpl<lvx::String>
{
    return lvx::String::Factory();
}

auto Source::Key() const noexcept -> const crypto::asymmetric::Key&
{
    return crypto::asymmetric::Key::Null();
}

auto Source::NymID() const noexcept -> const base::identifier::Nym&
{
    return base::identifier::Nym::Null();
}

auto Source::Path() const noexcept -> const crypto::hd::Path&
{
    return crypto::hd::Path::Null();
}

auto Source::PaymentCode() const noexcept -> const base::PaymentCode&
{
    return base::PaymentCode::Null();
}

auto Source::Serialize(bool, protobuf::NymIDSource&) const noexcept(false)
    -> void
{
}

auto Source::Sign(
    const identity::credential::Primary&,
    protobuf::Signature&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto Source::Type() const noexcept -> SourceType
{
    return SourceType::Error;
}

auto Source::Verify(
    const api::Session&,
    const protobuf::Credential&,
    const protobuf::Signature&) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::identity::internal

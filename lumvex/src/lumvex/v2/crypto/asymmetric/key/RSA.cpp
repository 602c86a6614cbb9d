#include "lumvex/v2/crypto/asymmetric/key/RSA.internal.hpp"

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Blank.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
RSA::RSA(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , BlankClass(alloc)
{
}

RSA::~RSA() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
RSA::RSA(allocator_type alloc) noexcept
    : asymmetric::Key(internal::RSA::Blank(alloc), alloc)
{
}

auto RSA::Blank() noexcept -> RSA&
{
    return process_blank_handle<RSA>();
}
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::factory
{
auto RSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const protobuf::AsymmetricKey&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::RSA
{
    return crypto::asymmetric::key::RSA{alloc.result};
}

auto RSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    Subtype,
    Role,
    VersionNumber,
    const crypto::Parameters&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::RSA
{
    return crypto::asymmetric::key::RSA{alloc.result};
}
}  // namespace lumvex::factory

#include "lumvex/v2/crypto/asymmetric/key/MLDSA.internal.hpp"

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Blank.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
MLDSA::MLDSA(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , BlankClass(alloc)
{
}

MLDSA::~MLDSA() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
MLDSA::MLDSA(allocator_type alloc) noexcept
    : asymmetric::Key(internal::MLDSA::Blank(alloc), alloc)
{
}

auto MLDSA::Blank() noexcept -> MLDSA&
{
    return process_blank_handle<MLDSA>();
}
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::factory
{
auto MLDSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const protobuf::AsymmetricKey&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA
{
    return crypto::asymmetric::key::MLDSA{alloc.result};
}

auto MLDSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const crypto::hd::Node&,
    Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA
{
    return crypto::asymmetric::key::MLDSA{alloc.result};
}

auto MLDSAKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    Subtype,
    Role,
    VersionNumber,
    const crypto::Parameters&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLDSA
{
    return crypto::asymmetric::key::MLDSA{alloc.result};
}
}  // namespace lumvex::factory

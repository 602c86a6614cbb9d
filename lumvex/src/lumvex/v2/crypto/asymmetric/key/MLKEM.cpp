#include "lumvex/v2/crypto/asymmetric/key/MLKEM.internal.hpp"

#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Blank.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
MLKEM::MLKEM(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
    , BlankClass(alloc)
{
}

MLKEM::~MLKEM() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
MLKEM::MLKEM(allocator_type alloc) noexcept
    : asymmetric::Key(internal::MLKEM::Blank(alloc), alloc)
{
}

auto MLKEM::Blank() noexcept -> MLKEM&
{
    return process_blank_handle<MLKEM>();
}
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::factory
{
auto MLKEMKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const protobuf::AsymmetricKey&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM
{
    return crypto::asymmetric::key::MLKEM{alloc.result};
}

auto MLKEMKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    const crypto::hd::Node&,
    Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM
{
    return crypto::asymmetric::key::MLKEM{alloc.result};
}

auto MLKEMKey(
    const api::Session&,
    const crypto::provider::Asymmetric&,
    Subtype,
    Role,
    VersionNumber,
    const crypto::Parameters&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) noexcept -> crypto::asymmetric::key::MLKEM
{
    return crypto::asymmetric::key::MLKEM{alloc.result};
}
}  // namespace lumvex::factory

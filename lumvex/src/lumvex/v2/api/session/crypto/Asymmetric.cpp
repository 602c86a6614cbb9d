#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"

#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/BlankKey.hpp"

namespace lumvex::api::session::crypto::internal
{
namespace
{
auto blank(util::alloc::Strategy& alloc) noexcept
    -> lumvex::crypto::asymmetric::Key
{
    using namespace lumvex::crypto::asymmetric;

    return make_blank(blank_key_, alloc.result);
}
}  // namespace

auto Asymmetric::API() const noexcept -> const api::Session&
{
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Asymmetric::InstantiateKey(
    const Node&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::InstantiateKey(
    const Node&,
    Role,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::InstantiateKey(
    const Node&,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::InstantiateKey(
    const Node&,
    Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::InstantiateKey(
    const lumvex::crypto::hd::Seed*,
    const protobuf::AsymmetricKey&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::NewKey(
    const Parameters&,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::NewKey(
    const Parameters&,
    Role,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::NewKey(
    const Parameters&,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::NewKey(
    const Parameters&,
    Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}

auto Asymmetric::NewKey(
    const Parameters&,
    Subtype,
    Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> Key
{
    return blank(alloc);
}
}  // namespace lumvex::api::session::crypto::internal

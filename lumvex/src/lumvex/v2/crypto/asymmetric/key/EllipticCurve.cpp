#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"

#include <utility>

#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
EllipticCurve::EllipticCurve(allocator_type alloc) noexcept
    : asymmetric::internal::Key(alloc)
{
}

auto EllipticCurve::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<EllipticCurve>
{
    return util::pmr::unique_ptr<EllipticCurve>{
        util::pmr::construct<EllipticCurve>(alloc, alloc)};
}

auto EllipticCurve::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<asymmetric::internal::Key>
{
    return Blank(alloc);
}

auto EllipticCurve::ECDSA() const noexcept
    -> const crypto::provider::EllipticCurve&
{
    return crypto::provider::EllipticCurve::Null();
}

auto EllipticCurve::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EllipticCurve::IncrementPrivate(
    ReadView,
    const PasswordPrompt&,
    allocator_type alloc) const noexcept -> key::EllipticCurve
{
    return key::EllipticCurve{alloc};
}

auto EllipticCurve::IncrementPublic(ReadView, allocator_type alloc)
    const noexcept -> key::EllipticCurve
{
    return key::EllipticCurve{alloc};
}

auto EllipticCurve::VerifyRecoverable(HashType, ReadView, ReadView)
    const noexcept -> std::optional<key::EllipticCurve>
{
    return std::nullopt;
}

auto EllipticCurve::VerifyRecoverable(
    HashType,
    ReadView,
    ReadView,
    ReadView,
    ReadView) const noexcept -> std::optional<key::EllipticCurve>
{
    return std::nullopt;
}

auto EllipticCurve::SignRecoverable(
    HashType,
    ReadView,
    const PasswordPrompt&,
    Writer&&,
    Writer&&,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::Null() noexcept -> const EllipticCurve&
{
    static auto blank = EllipticCurve{util::alloc::System()};

    return blank;
}

EllipticCurve::~EllipticCurve() = default;
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
EllipticCurve::EllipticCurve(
    util::pmr::unique_ptr<asymmetric::internal::Key> imp,
    allocator_type alloc) noexcept
    : asymmetric::Key(std::move(imp), alloc)
{
}

EllipticCurve::EllipticCurve(allocator_type alloc) noexcept
    : EllipticCurve(internal::EllipticCurve::Blank(alloc), alloc)
{
}

EllipticCurve::EllipticCurve(
    const EllipticCurve& rhs,
    allocator_type alloc) noexcept
    : asymmetric::Key(rhs, alloc)
{
}

EllipticCurve::EllipticCurve(EllipticCurve&& rhs) noexcept
    : asymmetric::Key(std::move(rhs))
{
}

EllipticCurve::EllipticCurve(EllipticCurve&& rhs, allocator_type alloc) noexcept
    : asymmetric::Key(std::move(rhs), alloc)
{
}

auto EllipticCurve::operator=(const EllipticCurve& rhs) noexcept
    -> EllipticCurve&
{
    asymmetric::Key::operator=(rhs);

    return *this;
}

auto EllipticCurve::operator=(EllipticCurve&& rhs) noexcept -> EllipticCurve&
{
    asymmetric::Key::operator=(std::move(rhs));

    return *this;
}

auto EllipticCurve::AsHd() const& noexcept -> const HD&
{
    return imp_->AsHdPublic();
}

auto EllipticCurve::AsHd() && noexcept -> HD
{
    const auto alloc = get_allocator();

    if (imp_->IsHD()) { return HD{std::move(imp_), alloc}; }

    return HD{alloc};
}

auto EllipticCurve::AsSecp256k1() const& noexcept -> const Secp256k1&
{
    return imp_->AsSecp256k1Public();
}

auto EllipticCurve::DefaultVersion() noexcept -> VersionNumber
{
    return 2;
}

auto EllipticCurve::IncrementPrivate(
    ReadView tweak,
    const PasswordPrompt& reason,
    allocator_type alloc) const noexcept -> EllipticCurve
{
    return imp_->AsEllipticCurve().IncrementPrivate(tweak, reason, alloc);
}

auto EllipticCurve::IncrementPublic(ReadView tweak, allocator_type alloc)
    const noexcept -> EllipticCurve
{
    return imp_->AsEllipticCurve().IncrementPublic(tweak, alloc);
}

auto EllipticCurve::MaxVersion() noexcept -> VersionNumber
{
    return 2;
}

auto EllipticCurve::Blank() noexcept -> EllipticCurve&
{
    static auto blank = EllipticCurve{};

    return blank;
}

auto EllipticCurve::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

EllipticCurve::~EllipticCurve() = default;
}  // namespace lumvex::crypto::asymmetric::key

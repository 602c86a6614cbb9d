#include "lumvex/crypto/asymmetric/Key.hpp"

#include <utility>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/BlankKey.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::crypto::asymmetric
{
namespace
{
auto copy(const internal::Key& imp, util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::Key>
{
    auto out = imp.clone(alloc);
    util::Expects(nullptr != out);

    return out;
}

auto blank_key(util::alloc::Default alloc) noexcept -> Key
{
    return Key{alloc};
}

auto blank_hd_key(util::alloc::Default alloc) noexcept -> Key
{
    return key::HD{alloc};
}

auto blank_hd(util::alloc::Default alloc) noexcept -> key::HD
{
    return key::HD{alloc};
}

// The seeds and session services below this library answer blank keys
// through these makers. Every program that receives a key links this file.
[[maybe_unused]] const auto installed_ = [] {
    blank_key_.store(&blank_key);
    blank_hd_key_.store(&blank_hd_key);
    blank_hd_.store(&blank_hd);

    return true;
}();
}  // namespace

Key::Key(
    util::pmr::unique_ptr<internal::Key> imp,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Key::Key(allocator_type alloc) noexcept
    : Key(internal::Key::Blank(alloc), alloc)
{
}

Key::Key(const Key& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(copy(*rhs.imp_, alloc))
{
}

Key::Key(Key&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Key::Key(Key&& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(
          util::pmr::same_resource(rhs.get_allocator(), alloc)
              ? std::move(rhs.imp_)
              : copy(*rhs.imp_, alloc))
{
}

auto Key::operator=(const Key& rhs) noexcept -> Key&
{
    if (this != &rhs) { imp_ = copy(*rhs.imp_, get_allocator()); }

    return *this;
}

auto Key::operator=(Key&& rhs) noexcept -> Key&
{
    if (this == &rhs) { return *this; }

    if (util::pmr::same_resource(rhs.get_allocator(), get_allocator())) {
        swap(rhs);
    } else {
        imp_ = copy(*rhs.imp_, get_allocator());
    }

    return *this;
}

Key::~Key() = default;

auto Key::AsEllipticCurve() const& noexcept -> const key::EllipticCurve&
{
    return imp_->AsEllipticCurvePublic();
}

auto Key::AsEllipticCurve() && noexcept -> key::EllipticCurve
{
    if (imp_->IsEC()) {
        return key::EllipticCurve{std::move(imp_), get_allocator()};
    }

    return key::EllipticCurve{get_allocator()};
}

auto Key::AsPublic(allocator_type alloc) const noexcept -> Key
{
    return imp_->AsPublic(alloc);
}

auto Key::Chaincode(const PasswordPrompt& reason) const noexcept -> ReadView
{
    return imp_->Chaincode(reason);
}

auto Key::DefaultSignature() const noexcept -> SignatureFormat
{
    return default_format(Type(), Version());
}

auto Key::ErasePrivateData() noexcept -> bool
{
    return imp_->ErasePrivateData();
}

auto Key::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Key::HasCapability(identity::NymCapability capability) const noexcept
    -> bool
{
    return imp_->HasCapability(capability);
}

auto Key::HasPrivate() const noexcept -> bool
{
    return imp_->HasPrivate();
}

auto Key::Internal() const noexcept -> const internal::Key&
{
    return *imp_;
}

auto Key::Internal() noexcept -> internal::Key&
{
    return *imp_;
}

auto Key::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Key::Null() noexcept -> const Key&
{
    static auto blank = Key{};

    return blank;
}

auto Key::Path() const noexcept -> const hd::Path&
{
    return imp_->Path();
}

auto Key::PreferredHash() const noexcept -> HashType
{
    return imp_->PreferredHash();
}

auto Key::PublicKey() const noexcept -> ReadView
{
    return imp_->PublicKey();
}

auto Key::Role() const noexcept -> asymmetric::Role
{
    return imp_->Role();
}

auto Key::SharedSecret(
    SecretStyle style,
    const Key& remote,
    const PasswordPrompt& reason,
    base::Secret& out,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    return imp_->SharedSecret(style, remote, reason, out, alloc);
}

auto Key::Sign(
    ReadView preimage,
    Writer&& output,
    HashType hash,
    SignatureFormat format,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return imp_->Sign(preimage, std::move(output), hash, format, reason);
}

auto Key::swap(Key& rhs) noexcept -> void
{
    util::Expects(
        util::pmr::same_resource(get_allocator(), rhs.get_allocator()));
    std::swap(imp_, rhs.imp_);
}

auto Key::Type() const noexcept -> Algorithm
{
    return imp_->Type();
}

auto Key::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}
}  // namespace lumvex::crypto::asymmetric

#include "lumvex/crypto/asymmetric/Keypair.hpp"

#include <memory>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/crypto/asymmetric/Keypair.internal.hpp"
#include "lumvex/v2/crypto/parameters/Keypair.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::crypto::asymmetric::internal
{
Keypair::Keypair(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

Keypair::~Keypair() = default;

auto Keypair::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Keypair>
{
    return util::pmr::unique_ptr<Keypair>{
        util::pmr::construct<Keypair>(alloc, alloc)};
}

auto Keypair::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Keypair>
{
    return Blank(alloc);
}

auto Keypair::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Keypair::GetPublicKeyBySignature(Keys&, const Signature&, bool)
    const noexcept -> std::int32_t
{
    return 0;
}

auto Keypair::GetTransportKey(base::Data&, base::Secret&, const PasswordPrompt&)
    const noexcept -> bool
{
    return false;
}

auto Keypair::HasCapability(identity::NymCapability) const noexcept -> bool
{
    return false;
}

auto Keypair::IsNull() const noexcept -> bool
{
    return true;
}

auto Keypair::PublicKey() const noexcept -> const asymmetric::Key&
{
    return asymmetric::Key::Null();
}

auto Keypair::SecretKey() const noexcept -> const asymmetric::Key&
{
    return asymmetric::Key::Null();
}

auto Keypair::Serialize(protobuf::AsymmetricKey&, bool) const noexcept -> bool
{
    return false;
}

// The process-wide blank key is never changed through these: a blank key's
// mutable operations leave it as it is.
auto Keypair::PublicKey() noexcept -> asymmetric::Key&
{
    return const_cast<asymmetric::Key&>(asymmetric::Key::Null());
}

auto Keypair::SecretKey() noexcept -> asymmetric::Key&
{
    return const_cast<asymmetric::Key&>(asymmetric::Key::Null());
}
}  // namespace lumvex::crypto::asymmetric::internal

namespace lumvex::crypto::asymmetric
{
namespace
{
auto copy(const internal::Keypair& imp, util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::Keypair>
{
    auto out = imp.clone(alloc);
    util::Expects(nullptr != out);

    return out;
}

auto null_pair() noexcept -> const Keypair&
{
    return Keypair::Null();
}

auto copy_pair(const Keypair& pair) noexcept(false) -> Keypair*
{
    return std::make_unique<Keypair>(pair).release();
}

auto destroy_pair(Keypair* pair) noexcept -> void
{
    std::unique_ptr<Keypair>{pair}.reset();
}

constexpr auto parameter_operations_ =
    crypto::internal::KeypairOperations{&null_pair, &copy_pair, &destroy_pair};

// Crypto parameters, below this library, hold their key pair through these.
// Installed while the program starts: a program that uses key pairs links
// this file.
[[maybe_unused]] const auto installed_ = [] {
    crypto::internal::keypair_operations_.store(&parameter_operations_);

    return true;
}();
}  // namespace

Keypair::Keypair(
    util::pmr::unique_ptr<internal::Keypair> imp,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Keypair::Keypair(allocator_type alloc) noexcept
    : Keypair(internal::Keypair::Blank(alloc), alloc)
{
}

Keypair::Keypair(const Keypair& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(copy(*rhs.imp_, alloc))
{
}

Keypair::Keypair(Keypair&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

auto Keypair::operator=(const Keypair& rhs) noexcept -> Keypair&
{
    if (this != &rhs) { imp_ = copy(*rhs.imp_, get_allocator()); }

    return *this;
}

auto Keypair::operator=(Keypair&& rhs) noexcept -> Keypair&
{
    if (this == &rhs) { return *this; }

    if (util::pmr::same_resource(rhs.get_allocator(), get_allocator())) {
        swap(rhs);
    } else {
        imp_ = copy(*rhs.imp_, get_allocator());
    }

    return *this;
}

Keypair::~Keypair() = default;

auto Keypair::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Keypair::HasCapability(identity::NymCapability capability) const noexcept
    -> bool
{
    return imp_->HasCapability(capability);
}

auto Keypair::Internal() const noexcept -> const internal::Keypair&
{
    return *imp_;
}

auto Keypair::Internal() noexcept -> internal::Keypair&
{
    return *imp_;
}

auto Keypair::IsNull() const noexcept -> bool
{
    return imp_->IsNull();
}

auto Keypair::Null() noexcept -> const Keypair&
{
    static const auto blank = Keypair{};

    return blank;
}

auto Keypair::PublicKey() const noexcept -> const Key&
{
    return imp_->PublicKey();
}

auto Keypair::PublicKey() noexcept -> Key&
{
    return imp_->PublicKey();
}

auto Keypair::SecretKey() const noexcept -> const Key&
{
    return imp_->SecretKey();
}

auto Keypair::swap(Keypair& rhs) noexcept -> void
{
    util::Expects(
        util::pmr::same_resource(get_allocator(), rhs.get_allocator()));
    std::swap(imp_, rhs.imp_);
}
}  // namespace lumvex::crypto::asymmetric

#include "lumvex/crypto/hd/Seed.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/BlankKey.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"

namespace lumvex::crypto::hd::internal
{
Seed::Seed(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Seed::CreatedTime() const noexcept -> util::Time
{
    return {};
}

auto Seed::DeriveKey(
    const api::Session&,
    const hd::Seed&,
    const crypto::Parameters&,
    Algorithm,
    std::span<const Index>,
    asymmetric::Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> asymmetric::Key
{
    return asymmetric::make_blank(asymmetric::blank_hd_key_, alloc.result);
}

auto Seed::DeriveKey(
    const api::session::Crypto&,
    const hd::Node&,
    Index,
    asymmetric::Role,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy&) const noexcept(false) -> asymmetric::Key
{
    throw std::runtime_error{"invalid seed"};
}

auto Seed::DerivePaymentCode(
    const api::Session&,
    const hd::Seed&,
    const hd::Path&,
    VersionNumber,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> asymmetric::key::HD
{
    util::LogError()(LVX_LOC)("key derivation failed").Flush();

    return asymmetric::make_blank(asymmetric::blank_hd_, alloc.result);
}

auto Seed::DeriveStorageKey(
    const api::Session&,
    const hd::Seed&,
    Algorithm,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> symmetric::Key
{
    util::LogError()(LVX_LOC)("Failed to derive storage key.").Flush();

    return symmetric::make_blank(symmetric::blank_key_, alloc.result);
}

auto Seed::Description() const noexcept(false) -> std::string
{
    return {};
}

auto Seed::Description(util::alloc::Default alloc) const noexcept(false)
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Seed::Entropy(
    const api::Session&,
    const PasswordPrompt&,
    util::alloc::Strategy&) const noexcept -> const base::Secret&
{
    return null();
}

auto Seed::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Seed::GetNextNymIndex(const api::Session&) noexcept(false) -> Index
{
    return 0;
}

auto Seed::ID() const noexcept -> const base::identifier::HDSeed&
{
    return base::identifier::HDSeed::Null();
}

auto Seed::IsValid() const noexcept -> bool
{
    return false;
}

auto Seed::NextNym() const noexcept -> Index
{
    return 0;
}

auto Seed::null() noexcept -> const base::Secret&
{
    // Never destroyed: a reader may still answer it at exit.
    static const auto* empty =
        new base::Secret{base::Secret::Blank(base::Secret::Mode::Bytes)};

    return *empty;
}

auto Seed::Password(
    const api::Session&,
    const PasswordPrompt&,
    util::alloc::Strategy&) const noexcept -> const base::Secret&
{
    return null();
}

auto Seed::Root(
    const api::Session&,
    const hd::Seed&,
    const crypto::Parameters&,
    Algorithm,
    const PasswordPrompt&,
    util::alloc::Strategy&) const noexcept(false) -> hd::Node
{
    throw std::runtime_error{"can not generate root node from invalid seed"};
}

auto Seed::SetDefault(bool) noexcept -> void {}

auto Seed::SetDescription(const api::Session&, std::string_view) noexcept
    -> bool
{
    return false;
}

auto Seed::Type() const noexcept -> seed::Style
{
    return seed::Style::Error;
}

auto Seed::Words(
    const api::Session&,
    const PasswordPrompt&,
    util::alloc::Strategy&) const noexcept -> const base::Secret&
{
    return null();
}

auto Seed::MakePath(Algorithm algorithm, util::alloc::Strategy& alloc) const
    noexcept(false) -> hd::Path
{
    if (false == IsValid()) { return {hd::Path::Null(), alloc.result}; }

    return factory::HDPath(ID(), algorithm, alloc);
}

Seed::~Seed() = default;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd
{
Seed::Seed(std::shared_ptr<internal::Seed> imp) noexcept
    : imp_(std::move(imp))
{
    util::Expects(nullptr != imp_);
}

Seed::Seed() noexcept(false)
    : Seed(std::make_shared<internal::Seed>(util::alloc::Default{}))
{
}

Seed::Seed(const Seed& rhs) noexcept
    : Seed(rhs.imp_)
{
}

Seed::Seed(Seed&& rhs) noexcept
    : Seed(std::move(rhs.imp_))
{
}

auto Seed::CreatedTime() const noexcept -> util::Time
{
    return imp_->CreatedTime();
}

auto Seed::DeriveKey(
    const api::Session& api,
    const crypto::Parameters& options,
    Algorithm algorithm,
    std::span<const Index> children,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> asymmetric::Key
{
    return imp_->DeriveKey(
        api, *this, options, algorithm, children, asymmetric::Role::Sign,
        asymmetric::Key::DefaultVersion(), reason, alloc);
}

auto Seed::DeriveKey(
    const api::Session& api,
    const crypto::Parameters& options,
    Algorithm algorithm,
    std::span<const Index> children,
    const PasswordPrompt& reason) const noexcept -> asymmetric::Key
{
    auto alloc = util::alloc::Strategy{util::alloc::System(), {}};

    return DeriveKey(api, options, algorithm, children, reason, alloc);
}

auto Seed::DeriveKey(
    const api::Session& api,
    const crypto::Parameters& options,
    Algorithm algorithm,
    std::span<const Index> children,
    asymmetric::Role role,
    VersionNumber version,
    const PasswordPrompt& reason) const noexcept -> asymmetric::Key
{
    auto alloc = util::alloc::Strategy{util::alloc::System(), {}};

    return imp_->DeriveKey(
        api, *this, options, algorithm, children, role, version, reason, alloc);
}

auto Seed::DerivePaymentCode(
    const api::Session& api,
    const Path& path,
    VersionNumber version,
    const PasswordPrompt& reason) const noexcept -> asymmetric::key::HD
{
    auto alloc = util::alloc::Strategy{util::alloc::System(), {}};

    return DerivePaymentCode(api, path, version, reason, alloc);
}

auto Seed::DerivePaymentCode(
    const api::Session& api,
    const Path& path,
    VersionNumber version,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> asymmetric::key::HD
{
    return imp_->DerivePaymentCode(api, *this, path, version, reason, alloc);
}

auto Seed::DeriveStorageKey(
    const api::Session& api,
    Algorithm algorithm,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> symmetric::Key
{
    return imp_->DeriveStorageKey(api, *this, algorithm, reason, alloc);
}

auto Seed::Description() const noexcept(false) -> std::string
{
    return imp_->Description();
}

auto Seed::Description(util::alloc::Default alloc) const noexcept(false)
    -> std::pmr::string
{
    return imp_->Description(alloc);
}

auto Seed::ID() const noexcept -> const base::identifier::HDSeed&
{
    return imp_->ID();
}

auto Seed::Internal() const noexcept -> const internal::Seed&
{
    return *imp_;
}

auto Seed::Internal() noexcept -> internal::Seed&
{
    return *imp_;
}

auto Seed::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Seed::MakePath(Algorithm algorithm) const noexcept(false) -> Path
{
    auto alloc = util::alloc::Strategy{util::alloc::System(), {}};

    return MakePath(algorithm, alloc);
}

auto Seed::MakePath(Algorithm algorithm, util::alloc::Strategy& alloc) const
    noexcept(false) -> Path
{
    return imp_->MakePath(algorithm, alloc);
}

auto Seed::Password(const api::Session& api, const PasswordPrompt& reason)
    const noexcept -> const base::Secret&
{
    auto alloc = util::alloc::Strategy{util::alloc::System(), {}};

    return imp_->Password(api, reason, alloc);
}

auto Seed::Null() noexcept -> const Seed&
{
    static const auto blank = Seed{};

    return blank;
}

auto Seed::operator=(const Seed& rhs) noexcept -> Seed&
{
    imp_ = rhs.imp_;

    return *this;
}

auto Seed::operator=(Seed&& rhs) noexcept -> Seed&
{
    std::swap(imp_, rhs.imp_);

    return *this;
}

auto Seed::Type() const noexcept -> seed::Style
{
    return imp_->Type();
}

auto Seed::Words(const api::Session& api, const PasswordPrompt& reason)
    const noexcept -> const base::Secret&
{
    auto alloc = util::alloc::Strategy{util::alloc::System(), {}};

    return imp_->Words(api, reason, alloc);
}

Seed::~Seed() = default;
}  // namespace lumvex::crypto::hd

#include "lumvex/v2/api/session/Storage.internal.hpp"

#include "lumvex/util/Logger.hpp"

namespace lumvex::api::session::internal
{
namespace
{
class BlankStorage final : public Storage
{
};
}  // namespace

auto Storage::Blank() noexcept -> const Storage&
{
    // Never destroyed: a session may still hand it out at exit.
    static const auto* blank = new BlankStorage{};

    return *blank;
}

auto Storage::DefaultSeed() const noexcept -> base::identifier::HDSeed
{
    return base::identifier::HDSeed{};
}

auto Storage::InitBackup() noexcept -> void {}

auto Storage::InitEncryptedBackup(const lumvex::crypto::symmetric::Key&) noexcept
    -> void
{
}

auto Storage::Load(
    protobuf::Ciphertext&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    if (util::storage::ErrorReporting::verbose == reporting) {
        util::LogError()(LVX_LOC)("the session has no storage").Flush();
    }

    return false;
}

auto Storage::Load(
    const base::identifier::HDSeed&,
    protobuf::Seed&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    if (util::storage::ErrorReporting::verbose == reporting) {
        util::LogError()(LVX_LOC)("the session has no storage").Flush();
    }

    return false;
}

auto Storage::SeedList() const noexcept -> ObjectList
{
    return {};
}

auto Storage::SetDefaultSeed(const base::identifier::HDSeed&) const noexcept
    -> bool
{
    return false;
}

auto Storage::Start() noexcept -> void {}

auto Storage::Start(std::shared_ptr<const api::internal::Session>) noexcept
    -> void
{
}

auto Storage::Store(const protobuf::Ciphertext&) const noexcept -> bool
{
    return false;
}

auto Storage::Upgrade() noexcept -> void {}

auto Storage::Store(
    const base::identifier::HDSeed&,
    const protobuf::Seed&,
    std::string_view) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::api::session::internal

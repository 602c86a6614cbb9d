#pragma once

// A nym's set of verifications of claims, in two sections: what other nyms
// verified of the nym's own claims (LocalClaimant) and what the nym verified
// of other nyms' claims (RemoteClaimant). A handle on one implementation;
// the blank set holds none and ignores every change.

#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
class Data;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
class Section;

class Data : public util::pmr::Allocated
{
public:
    // One process-wide blank object.
    static auto Null() noexcept -> const Data&;

    [[nodiscard]] auto Internal() const noexcept -> const internal::Data&;
    [[nodiscard]] auto Internal() noexcept -> internal::Data&;
    [[nodiscard]] auto LocalClaimant() const noexcept -> const Section&;
    [[nodiscard]] auto LocalClaimant() noexcept -> Section&;
    [[nodiscard]] auto RemoteClaimant() const noexcept -> const Section&;
    [[nodiscard]] auto RemoteClaimant() noexcept -> Section&;
    // The VerificationSet record version; 0 for the blank set.
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Both sets must live on equal memory resources; anything else ends the
    // process.
    auto swap(Data& rhs) noexcept -> void;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc.
    Data(
        util::pmr::unique_ptr<internal::Data> imp,
        allocator_type alloc) noexcept(false);
    // A blank object.
    explicit Data(allocator_type alloc = {}) noexcept(false);
    Data(const Data& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs may then only be destroyed.
    Data(Data&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Data(Data&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Data& rhs) noexcept(false) -> Data&;
    auto operator=(Data&& rhs) noexcept(false) -> Data&;

    ~Data() override;

private:
    util::pmr::unique_ptr<internal::Data> imp_;
};
}  // namespace lumvex::base::web_of_trust::verification

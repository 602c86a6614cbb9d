#pragma once

// One of the two sections of a nym's verification set: its parties, one per
// nym, in ascending order of the nyms' identifier bytes. The blank section
// (Null) is what the blank set answers.

#include <span>

#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
class Section;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
class Party;

class Section : public util::pmr::Allocated
{
public:
    // One process-wide blank section.
    static auto Null() noexcept -> const Section&;

    [[nodiscard]] auto All() const noexcept -> std::span<const Party>;
    [[nodiscard]] auto All() noexcept -> std::span<Party>;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Section&;
    [[nodiscard]] auto Internal() noexcept -> internal::Section&;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc and freed.
    Section(
        util::pmr::unique_ptr<internal::Section> imp,
        allocator_type alloc) noexcept(false);
    Section(const Section& rhs, allocator_type alloc) noexcept(false);
    Section(Section&&) = delete;
    auto operator=(const Section&) -> Section& = delete;
    auto operator=(Section&&) -> Section& = delete;

    ~Section() override;

private:
    util::pmr::unique_ptr<internal::Section> imp_;
};
}  // namespace lumvex::base::web_of_trust::verification

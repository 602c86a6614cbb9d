#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex
{
// The callbacks behind a Writer and the size it reserved. Reservation
// happens at most once; truncation is allowed only within what was
// reserved.
class WriterPrivate final : virtual public util::pmr::Allocated
{
public:
    [[nodiscard]] auto CanTruncate() const noexcept -> bool;
    // Runs the finalise callback, if any, with whether a size was reserved.
    auto Finalize() noexcept -> void;
    [[nodiscard]] auto Reserve(std::size_t n) noexcept -> WriteBuffer;
    [[nodiscard]] auto Truncate(std::size_t n) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    WriterPrivate(
        Writer::ReserveFunction&& reserve,
        Writer::TruncateFunction&& truncate,
        Writer::FinalizeFunction&& finalize,
        allocator_type alloc) noexcept
        : Allocated(alloc)
        , reserve_(std::move(reserve))
        , truncate_(std::move(truncate))
        , finalize_(std::move(finalize))
    {
    }
    // Hands out the front of fixed for every size up to its own.
    WriterPrivate(WriteBuffer fixed, allocator_type alloc) noexcept
        : Allocated(alloc)
        , fixed_(fixed)
        , is_fixed_(true)
    {
    }
    WriterPrivate(const WriterPrivate& rhs, allocator_type alloc) noexcept(
        false);
    // Takes the callbacks and the reservation; rhs is left without them.
    WriterPrivate(WriterPrivate&& rhs, allocator_type alloc) noexcept;
    WriterPrivate(const WriterPrivate&) = delete;
    WriterPrivate(WriterPrivate&&) = delete;
    auto operator=(const WriterPrivate&) -> WriterPrivate& = delete;
    auto operator=(WriterPrivate&&) -> WriterPrivate& = delete;

    ~WriterPrivate() final = default;

private:
    Writer::ReserveFunction reserve_{};
    Writer::TruncateFunction truncate_{};
    Writer::FinalizeFunction finalize_{};
    std::optional<std::size_t> reserved_{};
    WriteBuffer fixed_{};
    bool is_fixed_{false};

    auto reserve_fixed(std::size_t n) const noexcept -> WriteBuffer;
};
}  // namespace lumvex

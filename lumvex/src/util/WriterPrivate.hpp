#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <variant>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex
{
// A contiguous container that a writer resizes in place, with the two
// operations on it as plain functions: such a writer is built, used and
// destroyed without type-erased callbacks. Either function may throw; the
// writer reports that as a refusal.
struct WriterContainer
{
    void* container{nullptr};
    WriteBuffer (*reserve)(void* container, std::size_t n){nullptr};
    bool (*truncate)(void* container, std::size_t n){nullptr};
};

// Where a Writer's bytes go, and the size it reserved. Reservation happens
// at most once; truncation is allowed only within what was reserved.
class WriterPrivate final : virtual public util::pmr::Allocated
{
public:
    [[nodiscard]] auto CanTruncate() const noexcept -> bool;
    // Runs the finalise callback, if any, with whether a size was reserved.
    // Inline: most writers have none, and a writer ends once per result.
    auto Finalize() noexcept -> void
    {
        if (const auto* f = std::get_if<Callbacks>(&target_);
            (nullptr != f) && static_cast<bool>(f->finalize_)) {
            finalize(f->finalize_);
        }
    }
    [[nodiscard]] auto Reserve(std::size_t n) noexcept -> WriteBuffer;
    [[nodiscard]] auto Truncate(std::size_t n) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Empty callbacks make an empty writer, which refuses every reservation.
    WriterPrivate(
        Writer::ReserveFunction&& reserve,
        Writer::TruncateFunction&& truncate,
        Writer::FinalizeFunction&& finalize,
        allocator_type alloc) noexcept
        : Allocated(alloc)
        , target_(
              std::in_place_type<Callbacks>,
              Callbacks{
                  std::move(reserve), std::move(truncate), std::move(finalize)})
    {
    }
    // Hands out the front of fixed for every size up to its own.
    WriterPrivate(WriteBuffer fixed, allocator_type alloc) noexcept
        : Allocated(alloc)
        , target_(std::in_place_type<WriteBuffer>, fixed)
    {
    }
    WriterPrivate(WriterContainer container, allocator_type alloc) noexcept
        : Allocated(alloc)
        , target_(std::in_place_type<WriterContainer>, container)
    {
    }
    WriterPrivate(const WriterPrivate& rhs, allocator_type alloc) noexcept(
        false);
    // Takes the target and the reservation; rhs is left an empty writer.
    WriterPrivate(WriterPrivate&& rhs, allocator_type alloc) noexcept;
    WriterPrivate(const WriterPrivate&) = delete;
    WriterPrivate(WriterPrivate&&) = delete;
    auto operator=(const WriterPrivate&) -> WriterPrivate& = delete;
    auto operator=(WriterPrivate&&) -> WriterPrivate& = delete;

    ~WriterPrivate() final = default;

private:
    struct Callbacks
    {
        Writer::ReserveFunction reserve_{};
        Writer::TruncateFunction truncate_{};
        Writer::FinalizeFunction finalize_{};
    };

    // Callbacks (empty ones for an empty writer), a caller's fixed span, or a
    // contiguous container.
    std::variant<Callbacks, WriteBuffer, WriterContainer> target_;
    std::optional<std::size_t> reserved_{};

    auto finalize(const Writer::FinalizeFunction& callback) const noexcept
        -> void;
    auto reserve_fixed(WriteBuffer fixed, std::size_t n) const noexcept
        -> WriteBuffer;
};
}  // namespace lumvex

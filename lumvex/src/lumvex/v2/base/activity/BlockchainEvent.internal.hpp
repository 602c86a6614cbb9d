#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/BlockchainEvent.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::activity::internal
{
using VersionNumber = std::uint32_t;
using Time = util::Time;

// The interface of the record and, used as it is, its blank form: empty
// texts, null amounts, 0, the epoch; nothing serialises.
class BlockchainEvent : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<BlockchainEvent, util::pmr::Deleter>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<BlockchainEvent, util::pmr::Deleter>;
    [[nodiscard]] virtual auto Event() const noexcept -> BlockchainEventType;
    [[nodiscard]] virtual auto Unit() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Fills out; false (with an error line) when it cannot.
    virtual auto Serialize(protobuf::BlockchainEvent& out) const noexcept
        -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit BlockchainEvent(allocator_type alloc) noexcept;
    BlockchainEvent(const BlockchainEvent&) = delete;
    BlockchainEvent(BlockchainEvent&&) = delete;
    auto operator=(const BlockchainEvent&) -> BlockchainEvent& = delete;
    auto operator=(BlockchainEvent&&) -> BlockchainEvent& = delete;

    ~BlockchainEvent() override;
};
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
class BlockchainEventPrivate final : public internal::BlockchainEvent
{
public:
    using VersionNumber = internal::VersionNumber;
    using Time = internal::Time;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter> final;
    [[nodiscard]] auto Event() const noexcept -> BlockchainEventType final;
    [[nodiscard]] auto Unit() const noexcept -> std::string_view final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;
    auto Serialize(protobuf::BlockchainEvent& out) const noexcept -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    BlockchainEventPrivate(
        VersionNumber version,
        std::string_view unit,
        BlockchainEventType event,
        allocator_type alloc) noexcept(false);
    // From a checked record; throws on a malformed amount or time.
    BlockchainEventPrivate(
        const protobuf::BlockchainEvent& in,
        allocator_type alloc) noexcept(false);
    BlockchainEventPrivate(
        const BlockchainEventPrivate& rhs,
        allocator_type alloc) noexcept(false);
    BlockchainEventPrivate(const BlockchainEventPrivate&) = delete;
    BlockchainEventPrivate(BlockchainEventPrivate&&) = delete;
    auto operator=(const BlockchainEventPrivate&)
        -> BlockchainEventPrivate& = delete;
    auto operator=(BlockchainEventPrivate&&)
        -> BlockchainEventPrivate& = delete;

    ~BlockchainEventPrivate() final;

private:
    const VersionNumber version_;
    const std::pmr::string unit_;
    const BlockchainEventType event_;
};
}  // namespace lumvex::base::activity

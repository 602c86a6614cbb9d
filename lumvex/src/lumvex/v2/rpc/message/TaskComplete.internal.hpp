#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message::internal
{
// The interface of a task completion and, used as it is, the blank one:
// code invalid, nothing else, and nothing serialises.
class TaskComplete : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<TaskComplete, util::pmr::Deleter>;
    // The notice version a push of pushVersion carries (without one, the
    // newest); a push version without a table row throws
    // std::invalid_argument.
    static auto LVXEventVersion(
        std::optional<VersionNumber> pushVersion) noexcept(false)
        -> VersionNumber;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<TaskComplete, util::pmr::Deleter>;
    [[nodiscard]] virtual auto Code() const noexcept -> ResponseCode;
    [[nodiscard]] virtual auto Identifier() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Result() const noexcept -> bool;
    virtual auto Serialize(protobuf::RPCTaskComplete& out) const noexcept
        -> bool;
    [[nodiscard]] virtual auto TaskID() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Ignored below version 2.
    virtual auto SetCode(ResponseCode code) noexcept -> void;
    virtual auto SetIdentifier(std::string_view identifier) noexcept(false)
        -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit TaskComplete(allocator_type alloc) noexcept;
    TaskComplete(const TaskComplete&) = delete;
    TaskComplete(TaskComplete&&) = delete;
    auto operator=(const TaskComplete&) -> TaskComplete& = delete;
    auto operator=(TaskComplete&&) -> TaskComplete& = delete;

    ~TaskComplete() override;
};
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
class TaskCompletePrivate final : public internal::TaskComplete
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::TaskComplete, util::pmr::Deleter> final;
    [[nodiscard]] auto Code() const noexcept -> ResponseCode final;
    [[nodiscard]] auto Identifier() const noexcept -> std::string_view final;
    [[nodiscard]] auto Result() const noexcept -> bool final;
    // Always true; written as version 2 at least.
    auto Serialize(protobuf::RPCTaskComplete& out) const noexcept -> bool final;
    [[nodiscard]] auto TaskID() const noexcept -> std::string_view final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;
    auto SetCode(ResponseCode code) noexcept -> void final;
    auto SetIdentifier(std::string_view identifier) noexcept(false)
        -> void final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    TaskCompletePrivate(
        VersionNumber version,
        std::string_view taskID,
        bool result,
        ResponseCode code,
        std::string_view identifier,
        allocator_type alloc) noexcept(false);
    // From a checked record.
    TaskCompletePrivate(
        const protobuf::RPCTaskComplete& in,
        allocator_type alloc) noexcept(false);
    TaskCompletePrivate(
        const TaskCompletePrivate& rhs,
        allocator_type alloc) noexcept(false);
    TaskCompletePrivate(const TaskCompletePrivate&) = delete;
    TaskCompletePrivate(TaskCompletePrivate&&) = delete;
    auto operator=(const TaskCompletePrivate&) -> TaskCompletePrivate& = delete;
    auto operator=(TaskCompletePrivate&&) -> TaskCompletePrivate& = delete;

    ~TaskCompletePrivate() final;

private:
    const VersionNumber version_;
    const std::pmr::string task_id_;
    const bool result_;
    ResponseCode code_;
    std::pmr::string identifier_;
};
}  // namespace lumvex::rpc::message

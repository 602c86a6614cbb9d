#pragma once

#include <memory>
#include <memory_resource>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/Result.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message::internal
{
// One item's outcomes, each with the version of the record it is written
// as; the two lists always have the same length.
class Result final : public util::pmr::Allocated
{
public:
    using OutcomeList = std::pmr::vector<Outcome>;
    using VersionList = std::pmr::vector<VersionNumber>;

    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<Result, util::pmr::Deleter>;
    // The outcome record version a results record of this version holds; a
    // version without a table row ends the process.
    static auto result_version(VersionNumber version) noexcept -> VersionNumber;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<Result, util::pmr::Deleter>;
    [[nodiscard]] auto Index() const noexcept -> ResponseIndex
    {
        return index_;
    }
    [[nodiscard]] auto Outcomes() const noexcept -> std::span<const Outcome>
    {
        return outcomes_;
    }
    // Always true.
    auto Serialize(protobuf::RPCResults& out) const noexcept(false) -> bool;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber
    {
        return version_;
    }
    [[nodiscard]] auto Versions() const noexcept
        -> std::span<const VersionNumber>
    {
        return versions_;
    }

    auto AddOutcome(ResponseCode code) noexcept(false) -> void;
    // A task id.
    auto AddOutcome(std::string_view text) noexcept(false) -> void;
    // Sets the first outcome; a queued code never replaces a task id.
    auto SetOutcome(ResponseCode code) noexcept(false) -> void;
    auto SetOutcome(const TaskID& id) noexcept(false) -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    Result(
        VersionNumber version,
        ResponseIndex index,
        std::span<const Outcome> outcomes,
        allocator_type alloc) noexcept(false);
    Result(
        VersionNumber version,
        ResponseIndex index,
        allocator_type alloc) noexcept(false);
    // From a checked record, each outcome keeping its own version.
    Result(const protobuf::RPCResults& in, allocator_type alloc) noexcept(
        false);
    Result(const Result& rhs, allocator_type alloc) noexcept(false);
    Result(const Result&) = delete;
    Result(Result&&) = delete;
    auto operator=(const Result&) -> Result& = delete;
    auto operator=(Result&&) -> Result& = delete;

    ~Result() final;

private:
    const VersionNumber version_;
    const ResponseIndex index_;
    OutcomeList outcomes_;
    VersionList versions_;

    auto check() const noexcept -> void;
};
}  // namespace lumvex::rpc::message::internal

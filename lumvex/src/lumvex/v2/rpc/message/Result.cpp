#include "lumvex/rpc/message/Result.hpp"

#include <exception>
#include <utility>

#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/rpc/message/Result.factory.hpp"
#include "lumvex/v2/rpc/message/Result.internal.hpp"

namespace lumvex::rpc::message::internal
{
Result::Result(
    VersionNumber version,
    ResponseIndex index,
    std::span<const Outcome> outcomes,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , version_(version)
    , index_(index)
    , outcomes_(outcomes.begin(), outcomes.end(), alloc)
    , versions_(alloc)
{
    const auto each = result_version(version_);
    versions_.assign(outcomes_.size(), each);
    check();
}

Result::Result(
    VersionNumber version,
    ResponseIndex index,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , version_(version)
    , index_(index)
    , outcomes_(alloc)
    , versions_(alloc)
{
}

Result::Result(const protobuf::RPCResults& in, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , version_(in.version())
    , index_(in.index())
    , outcomes_(alloc)
    , versions_(alloc)
{
    outcomes_.reserve(static_cast<std::size_t>(in.result_size()));
    versions_.reserve(static_cast<std::size_t>(in.result_size()));

    for (const auto& entry : in.result()) {
        versions_.emplace_back(entry.version());

        if (entry.has_code()) {
            outcomes_.emplace_back(protobuf::translate(entry.code()));
        } else if (entry.has_task_id()) {
            outcomes_.emplace_back(
                std::in_place_index<1>, entry.task_id(), alloc);
        } else {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }
    }

    check();
}

Result::Result(const Result& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , version_(rhs.version_)
    , index_(rhs.index_)
    , outcomes_(rhs.outcomes_, alloc)
    , versions_(rhs.versions_, alloc)
{
}

auto Result::AddOutcome(ResponseCode code) noexcept(false) -> void
{
    outcomes_.emplace_back(code);
    versions_.emplace_back(result_version(version_));
    check();
}

auto Result::AddOutcome(std::string_view text) noexcept(false) -> void
{
    outcomes_.emplace_back(std::in_place_index<1>, text, get_allocator());
    versions_.emplace_back(result_version(version_));
    check();
}

auto Result::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<Result, util::pmr::Deleter>
{
    return std::unique_ptr<Result, util::pmr::Deleter>{
        util::pmr::construct<Result>(alloc, 0U, 0U, alloc)};
}

auto Result::check() const noexcept -> void
{
    if (outcomes_.size() != versions_.size()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto Result::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<Result, util::pmr::Deleter>
{
    return std::unique_ptr<Result, util::pmr::Deleter>{
        util::pmr::construct<Result>(alloc, *this, alloc)};
}

auto Result::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Result::result_version(VersionNumber version) noexcept -> VersionNumber
{
    try {
        return protobuf::syntax::highest_allowed_version(
            protobuf::syntax::RPCResultsAllowedRPCResult(), version,
            "RPCResults", "RPCResult");
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)(e.what()).Abort();
    }
}

auto Result::Serialize(protobuf::RPCResults& out) const noexcept(false) -> bool
{
    out.set_version(version_);
    out.set_index(index_);

    for (auto i = std::size_t{0}; i < outcomes_.size(); ++i) {
        auto& entry = *out.add_result();
        entry.set_version(versions_[i]);
        const auto& outcome = outcomes_[i];

        if (0U == outcome.index()) {
            entry.set_code(translate(std::get<0>(outcome)));
        } else {
            const auto& id = std::get<1>(outcome);
            entry.set_task_id(id.data(), id.size());
        }
    }

    return true;
}

auto Result::SetOutcome(ResponseCode code) noexcept(false) -> void
{
    if (outcomes_.empty()) {
        AddOutcome(code);

        return;
    }

    auto& first = outcomes_.front();

    if ((ResponseCode::queued == code) && (1U == first.index())) { return; }

    first.emplace<0>(code);
    check();
}

auto Result::SetOutcome(const TaskID& id) noexcept(false) -> void
{
    if (outcomes_.empty()) {
        AddOutcome(std::string_view{id});

        return;
    }

    outcomes_.front().emplace<1>(id, get_allocator());
    check();
}

Result::~Result() = default;
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
namespace
{
auto adopt(
    std::unique_ptr<internal::Result, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::Result, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}
}  // namespace

Result::Result(allocator_type alloc) noexcept(false)
    : Result(internal::Result::Blank(alloc), alloc)
{
}

Result::Result(
    std::unique_ptr<internal::Result, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

Result::Result(const Result& rhs, allocator_type alloc) noexcept(false)
    : Result(rhs.imp_->clone(alloc), alloc)
{
}

Result::Result(Result&& rhs) noexcept(false)
    : Result(std::move(rhs), rhs.get_allocator())
{
}

Result::Result(Result&& rhs, allocator_type alloc) noexcept(false)
    : Result(
          std::exchange(rhs.imp_, internal::Result::Blank(rhs.get_allocator())),
          alloc)
{
}

auto Result::operator=(const Result& rhs) noexcept(false) -> Result&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Result::operator=(Result&& rhs) noexcept(false) -> Result&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);

        return *this;
    }

    return operator=(static_cast<const Result&>(rhs));
}

auto Result::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Result::Index() const noexcept -> ResponseIndex
{
    return imp_->Index();
}

auto Result::Internal() const noexcept -> const internal::Result&
{
    return *imp_;
}

auto Result::Internal() noexcept -> internal::Result&
{
    return *imp_;
}

auto Result::swap(Result& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    imp_.swap(rhs.imp_);
}

Result::~Result() = default;
}  // namespace lumvex::rpc::message

namespace lumvex::factory
{
namespace
{
template <typename... Args>
auto make_result(util::alloc::Strategy& alloc, Args&&... args) noexcept(false)
    -> rpc::message::Result
{
    return rpc::message::Result{
        std::unique_ptr<rpc::message::internal::Result, util::pmr::Deleter>{
            util::pmr::construct<rpc::message::internal::Result>(
                alloc.result, std::forward<Args>(args)..., alloc.result)},
        alloc.result};
}
}  // namespace

auto RPCResult(
    rpc::message::VersionNumber version,
    rpc::message::ResponseIndex index,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Result
{
    return make_result(alloc, version, index);
}

auto RPCResult(
    const rpc::message::Request& request,
    rpc::message::ResponseIndex index,
    std::span<const rpc::message::Outcome> outcomes,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Result
{
    const auto version = protobuf::syntax::highest_allowed_version(
        protobuf::syntax::RPCResponseAllowedRPCResults(), request.Version(),
        "RPCResponse", "RPCResults");

    return make_result(alloc, version, index, outcomes);
}

auto RPCResult(
    const protobuf::RPCResults& in,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Result
{
    return make_result(alloc, in);
}
}  // namespace lumvex::factory

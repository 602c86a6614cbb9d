#include "lumvex/rpc/message/TaskComplete.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/protobuf/RPCTaskComplete.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTaskComplete.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.factory.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.internal.hpp"

namespace lumvex::rpc::message::internal
{
TaskComplete::TaskComplete(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

auto TaskComplete::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<TaskComplete, util::pmr::Deleter>
{
    return std::unique_ptr<TaskComplete, util::pmr::Deleter>{
        util::pmr::construct<TaskComplete>(alloc, alloc)};
}

auto TaskComplete::LVXEventVersion(
    std::optional<VersionNumber> pushVersion) noexcept(false) -> VersionNumber
{
    const auto& table = protobuf::syntax::RPCPushAllowedRPCTaskComplete();

    if (pushVersion.has_value()) {
        return protobuf::syntax::highest_allowed_version(
            table, *pushVersion, "RPCPush", "RPCTaskComplete");
    }

    return protobuf::syntax::highest_allowed_version(
        table, "RPCPush", "RPCTaskComplete");
}

auto TaskComplete::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<TaskComplete, util::pmr::Deleter>
{
    return Blank(alloc);
}

auto TaskComplete::Code() const noexcept -> ResponseCode
{
    return ResponseCode::invalid;
}

auto TaskComplete::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto TaskComplete::Identifier() const noexcept -> std::string_view
{
    return {};
}

auto TaskComplete::Result() const noexcept -> bool
{
    return false;
}

auto TaskComplete::Serialize(protobuf::RPCTaskComplete&) const noexcept -> bool
{
    return false;
}

auto TaskComplete::SetCode(ResponseCode) noexcept -> void {}

auto TaskComplete::SetIdentifier(std::string_view) noexcept(false) -> void {}

auto TaskComplete::TaskID() const noexcept -> std::string_view
{
    return {};
}

auto TaskComplete::Version() const noexcept -> VersionNumber
{
    return 0;
}

TaskComplete::~TaskComplete() = default;
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
namespace
{
// Notices are written as version 2 at least.
constexpr auto lowest_written_version_ = VersionNumber{2};

// Version 2 knows the codes up to 30 and the two largest; the block-chain
// codes after 30 arrived later and travel as error there.
auto written_code(ResponseCode code, VersionNumber version) noexcept
    -> protobuf::RPCResponseCode
{
    const auto blockchain = (ResponseCode::invalid_blockchain == code) ||
                            (ResponseCode::blockchain_error == code);

    if (blockchain && (lowest_written_version_ == version)) {
        return translate(ResponseCode::error);
    }

    return translate(code);
}

auto adopt(
    std::unique_ptr<internal::TaskComplete, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::TaskComplete, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}
}  // namespace

TaskCompletePrivate::TaskCompletePrivate(
    VersionNumber version,
    std::string_view taskID,
    bool result,
    ResponseCode code,
    std::string_view identifier,
    allocator_type alloc) noexcept(false)
    : internal::TaskComplete(alloc)
    , version_(version)
    , task_id_(taskID, alloc)
    , result_(result)
    , code_(code)
    , identifier_(identifier, alloc)
{
}

TaskCompletePrivate::TaskCompletePrivate(
    const protobuf::RPCTaskComplete& in,
    allocator_type alloc) noexcept(false)
    : TaskCompletePrivate(
          in.version(),
          in.id(),
          in.result(),
          protobuf::translate(in.code()),
          in.identifier(),
          alloc)
{
}

TaskCompletePrivate::TaskCompletePrivate(
    const TaskCompletePrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::TaskComplete(alloc)
    , version_(rhs.version_)
    , task_id_(rhs.task_id_, alloc)
    , result_(rhs.result_)
    , code_(rhs.code_)
    , identifier_(rhs.identifier_, alloc)
{
}

auto TaskCompletePrivate::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<internal::TaskComplete, util::pmr::Deleter>
{
    return std::unique_ptr<internal::TaskComplete, util::pmr::Deleter>{
        util::pmr::construct<TaskCompletePrivate>(alloc, *this, alloc)};
}

auto TaskCompletePrivate::Code() const noexcept -> ResponseCode
{
    return code_;
}

auto TaskCompletePrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto TaskCompletePrivate::Identifier() const noexcept -> std::string_view
{
    return identifier_;
}

auto TaskCompletePrivate::Result() const noexcept -> bool
{
    return result_;
}

auto TaskCompletePrivate::Serialize(
    protobuf::RPCTaskComplete& out) const noexcept -> bool
{
    try {
        const auto version = std::max(version_, lowest_written_version_);
        out.set_version(version);
        out.set_id(task_id_.data(), task_id_.size());
        out.set_result(result_);
        out.set_code(written_code(code_, version));

        if (false == identifier_.empty()) {
            out.set_identifier(identifier_.data(), identifier_.size());
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto TaskCompletePrivate::SetCode(ResponseCode code) noexcept -> void
{
    if (lowest_written_version_ <= version_) { code_ = code; }
}

auto TaskCompletePrivate::SetIdentifier(std::string_view identifier) noexcept(
    false) -> void
{
    identifier_.assign(identifier);
}

auto TaskCompletePrivate::TaskID() const noexcept -> std::string_view
{
    return task_id_;
}

auto TaskCompletePrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

TaskCompletePrivate::~TaskCompletePrivate() = default;

TaskComplete::TaskComplete(allocator_type alloc) noexcept(false)
    : TaskComplete(internal::TaskComplete::Blank(alloc), alloc)
{
}

TaskComplete::TaskComplete(
    std::unique_ptr<internal::TaskComplete, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

TaskComplete::TaskComplete(
    const TaskComplete& rhs,
    allocator_type alloc) noexcept(false)
    : TaskComplete(rhs.imp_->clone(alloc), alloc)
{
}

TaskComplete::TaskComplete(TaskComplete&& rhs) noexcept(false)
    : TaskComplete(std::move(rhs), rhs.get_allocator())
{
}

TaskComplete::TaskComplete(TaskComplete&& rhs, allocator_type alloc) noexcept(
    false)
    : TaskComplete(
          std::exchange(
              rhs.imp_,
              internal::TaskComplete::Blank(rhs.get_allocator())),
          alloc)
{
}

auto TaskComplete::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto TaskComplete::Internal() const noexcept -> const internal::TaskComplete&
{
    return *imp_;
}

auto TaskComplete::Internal() noexcept -> internal::TaskComplete&
{
    return *imp_;
}

auto TaskComplete::Null() noexcept -> const TaskComplete&
{
    static const auto blank = TaskComplete{util::alloc::Default{}};

    return blank;
}

auto TaskComplete::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

TaskComplete::~TaskComplete() = default;
}  // namespace lumvex::rpc::message

namespace lumvex::factory
{
namespace
{
template <typename Make>
auto guarded(util::alloc::Strategy& alloc, Make&& make) noexcept
    -> rpc::message::TaskComplete
{
    try {
        return std::forward<Make>(make)();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    try {
        return rpc::message::TaskComplete{alloc.result};
    } catch (...) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}
}  // namespace

auto RPCTaskComplete(
    rpc::message::VersionNumber version,
    std::string_view taskID,
    bool result,
    util::alloc::Strategy& alloc) noexcept -> rpc::message::TaskComplete
{
    return guarded(alloc, [&] {
        return rpc::message::TaskComplete{
            std::unique_ptr<
                rpc::message::internal::TaskComplete, util::pmr::Deleter>{
                util::pmr::construct<rpc::message::TaskCompletePrivate>(
                    alloc.result, version, taskID, result,
                    rpc::message::ResponseCode::invalid, std::string_view{},
                    alloc.result)},
            alloc.result};
    });
}

auto RPCTaskComplete(
    const protobuf::RPCTaskComplete& in,
    util::alloc::Strategy& alloc) noexcept -> rpc::message::TaskComplete
{
    return guarded(alloc, [&] {
        if (false ==
            protobuf::check<protobuf::RPCTaskComplete>(util::LogError(), in)) {
            throw std::runtime_error{"invalid serialized rpc task complete"};
        }

        return rpc::message::TaskComplete{
            std::unique_ptr<
                rpc::message::internal::TaskComplete, util::pmr::Deleter>{
                util::pmr::construct<rpc::message::TaskCompletePrivate>(
                    alloc.result, in, alloc.result)},
            alloc.result};
    });
}
}  // namespace lumvex::factory

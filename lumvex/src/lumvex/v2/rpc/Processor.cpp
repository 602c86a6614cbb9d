#include "lumvex/rpc/Processor.hpp"

#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/rpc/Processor.internal.hpp"

namespace lumvex::rpc::internal
{
auto Processor::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Processor>
{
    return util::pmr::unique_ptr<Processor>{
        util::pmr::construct<Processor>(alloc, alloc)};
}

auto Processor::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Processor::Listen(std::string_view) const noexcept -> bool
{
    return false;
}

auto Processor::Process(const protobuf::RPCCommand&, util::alloc::Strategy&)
    const noexcept -> protobuf::RPCResponse
{
    return {};
}

auto Processor::Start(const api::Context&) noexcept -> bool
{
    return true;
}
}  // namespace lumvex::rpc::internal

namespace lumvex::rpc
{
Processor::Processor(
    util::pmr::unique_ptr<internal::Processor> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(std::move(imp))
{
    if (!imp_ || !util::pmr::same_resource(imp_->get_allocator(), alloc)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto Processor::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Processor::Internal() const noexcept -> internal::Processor&
{
    return *imp_;
}

auto Processor::Listen(std::string_view endpoint) const noexcept -> bool
{
    return imp_->Listen(endpoint);
}

auto Processor::Null() noexcept -> const Processor&
{
    static const auto null = Processor{
        internal::Processor::Blank(util::alloc::System()),
        util::alloc::System()};

    return null;
}

Processor::~Processor() = default;
}  // namespace lumvex::rpc

namespace lumvex::factory
{
auto RPC(const api::Context&, util::alloc::Strategy& alloc) noexcept
    -> util::pmr::unique_ptr<rpc::internal::Processor>
{
    // The commands come with the RPC messages; until then the blank
    // processor answers.
    return rpc::internal::Processor::Blank(alloc.result);
}
}  // namespace lumvex::factory

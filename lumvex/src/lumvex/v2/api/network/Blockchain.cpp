#include "lumvex/v2/api/network/Blockchain.internal.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/network/Adopt.hpp"

namespace lumvex::api::network::internal
{
std::atomic<NullDatabase> null_database_{nullptr};

auto Blockchain::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Blockchain>
{
    return util::pmr::unique_ptr<Blockchain>{
        util::pmr::construct<Blockchain>(alloc, alloc)};
}

auto Blockchain::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Blockchain>
{
    return Blank(alloc);
}

auto Blockchain::Database() const noexcept
    -> const lumvex::blockchain::database::Common&
{
    const auto null = null_database_.load();

    if (nullptr == null) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return null();
}

auto Blockchain::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Blockchain::Init(
    std::shared_ptr<const api::session::internal::Client>,
    const api::internal::Paths&,
    const std::filesystem::path&,
    const api::Options&) noexcept -> void
{
}

auto Blockchain::Shutdown(util::alloc::Strategy) noexcept -> void {}
}  // namespace lumvex::api::network::internal

namespace lumvex::api::network
{
Blockchain::Blockchain(
    util::pmr::unique_ptr<internal::Blockchain> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

auto Blockchain::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Blockchain::Internal() const noexcept -> const internal::Blockchain&
{
    return *imp_;
}

auto Blockchain::Internal() noexcept -> internal::Blockchain&
{
    return *imp_;
}

auto Blockchain::Null() noexcept -> const Blockchain&
{
    static const auto* const null = new Blockchain{
        internal::Blockchain::Blank(util::alloc::System()),
        util::alloc::System()};

    return *null;
}

Blockchain::~Blockchain() = default;
}  // namespace lumvex::api::network

#include "lumvex/blockchain/filter/GCS.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"

namespace lumvex::blockchain::filter::internal
{
GCS::GCS(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

GCS::GCS(const GCS&, allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto GCS::clone(allocator_type alloc) const -> GCS*
{
    return util::pmr::construct<GCS>(alloc, alloc);
}

auto GCS::Compressed(Writer&&) const noexcept -> bool
{
    return false;
}

auto GCS::ElementCount() const noexcept -> std::uint32_t
{
    return 0;
}

auto GCS::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto GCS::Hash() const noexcept -> gcs::Hash
{
    return gcs::Hash::Blank();
}

auto GCS::Header(const gcs::Header&) const noexcept -> gcs::Header
{
    return gcs::Header::Blank();
}

auto GCS::IsValid() const noexcept -> bool
{
    return false;
}

auto GCS::Match(const gcs::Targets&, allocator_type alloc, allocator_type)
    const noexcept -> gcs::Matches
{
    return gcs::Matches{alloc};
}

auto GCS::Match(const gcs::Prehashed& targets, allocator_type) const noexcept
    -> gcs::PrehashedMatches
{
    return gcs::PrehashedMatches{targets.get_allocator()};
}

auto GCS::Range() const noexcept -> std::uint64_t
{
    return 0;
}

auto GCS::Serialize(Serialization, Writer&&) const noexcept -> bool
{
    return false;
}

auto GCS::Serialize(protobuf::GCS&) const noexcept -> bool
{
    return false;
}

auto GCS::SerializedSize(Serialization) const noexcept -> std::size_t
{
    return 0;
}

auto GCS::size() const noexcept -> std::size_t
{
    return 0;
}

auto GCS::Test(const base::Data&, allocator_type) const noexcept -> bool
{
    return false;
}

auto GCS::Test(std::string_view, allocator_type) const noexcept -> bool
{
    return false;
}

auto GCS::Test(const gcs::Prehashed&, allocator_type) const noexcept -> bool
{
    return false;
}

auto GCS::Test(std::span<const base::ByteArray>, allocator_type) const noexcept
    -> bool
{
    return false;
}

GCS::~GCS() = default;
}  // namespace lumvex::blockchain::filter::internal

namespace lumvex::blockchain::filter
{
namespace
{
auto blank(util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::GCS>
{
    return util::pmr::unique_ptr<internal::GCS>{
        util::pmr::construct<internal::GCS>(alloc, alloc)};
}
}  // namespace

GCS::GCS(util::pmr::unique_ptr<internal::GCS> imp) noexcept
    : imp_(std::move(imp))
{
    if (!imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

GCS::GCS(allocator_type alloc) noexcept
    : GCS(blank(alloc))
{
}

GCS::GCS(const GCS& rhs, allocator_type alloc) noexcept
    : GCS(util::pmr::unique_ptr<internal::GCS>{rhs.imp_->clone(alloc)})
{
}

GCS::GCS(GCS&& rhs) noexcept
    : GCS(rhs.get_allocator())
{
    swap(rhs);
}

GCS::GCS(GCS&& rhs, allocator_type alloc) noexcept
    : GCS(alloc)
{
    operator=(std::move(rhs));
}

auto GCS::operator=(const GCS& rhs) noexcept -> GCS&
{
    if (this != std::addressof(rhs)) {
        imp_.reset(rhs.imp_->clone(get_allocator()));
    }

    return *this;
}

auto GCS::operator=(GCS&& rhs) noexcept -> GCS&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);

        return *this;
    }

    return operator=(rhs);
}

auto GCS::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto GCS::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto GCS::Hash() const noexcept -> gcs::Hash
{
    return imp_->Hash();
}

auto GCS::Internal() const noexcept -> const internal::GCS&
{
    return *imp_;
}

auto GCS::Internal() noexcept -> internal::GCS&
{
    return *imp_;
}

auto GCS::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto GCS::Serialize(Serialization form, Writer&& out) const noexcept -> bool
{
    return imp_->Serialize(form, std::move(out));
}

auto GCS::SerializedSize(Serialization form) const noexcept -> std::size_t
{
    return imp_->SerializedSize(form);
}

auto GCS::size() const noexcept -> std::size_t
{
    return imp_->size();
}

auto GCS::swap(GCS& rhs) noexcept -> void
{
    imp_.swap(rhs.imp_);
}

GCS::~GCS() = default;
}  // namespace lumvex::blockchain::filter

#include "lumvex/util/Writer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "util/WriterPrivate.hpp"

namespace lumvex
{
auto WriteBuffer::RemovePrefix(std::size_t n) noexcept -> bool
{
    const auto count = std::min(n, size_);

    if (0u < count) { data_ += count; }

    size_ -= count;

    return count == n;
}

auto WriteBuffer::Write(std::size_t n) noexcept(false) -> Writer
{
    const auto count = std::min(n, size_);
    auto out = util::preallocated(count, data_);
    RemovePrefix(count);

    return out;
}

Writer::Writer() noexcept(false)
    : Writer({}, {}, {}, {})
{
}

Writer::Writer(
    ReserveFunction reserve,
    TruncateFunction truncate,
    FinalizeFunction finalize,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::construct<WriterPrivate>(
          alloc,
          std::move(reserve),
          std::move(truncate),
          std::move(finalize),
          alloc))
{
}

Writer::Writer(util::pmr::unique_ptr<WriterPrivate> imp, allocator_type alloc)
    noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_unique(std::move(imp), alloc))
{
}

Writer::Writer(Writer&& rhs) noexcept(false)
    : Writer({}, {}, {}, rhs.get_allocator())
{
    *this = std::move(rhs);
}

auto Writer::operator=(Writer&& rhs) noexcept(false) -> Writer&
{
    if (this == &rhs) { return *this; }

    auto* mine = imp_->get_allocator().resource();
    auto* theirs = rhs.imp_->get_allocator().resource();

    if ((mine == theirs) || mine->is_equal(*theirs)) {
        imp_.swap(rhs.imp_);
    } else {
        // Both copies are made before anything changes hands, so a failed
        // allocation leaves both writers as they were.
        auto toMe = util::pmr::unique_ptr<WriterPrivate>{
            util::pmr::construct<WriterPrivate>(
                get_allocator(), *rhs.imp_, get_allocator())};
        auto toThem = util::pmr::unique_ptr<WriterPrivate>{
            util::pmr::construct<WriterPrivate>(
                rhs.get_allocator(), *imp_, rhs.get_allocator())};
        imp_.swap(toMe);
        rhs.imp_.swap(toThem);
    }

    return *this;
}

auto Writer::CanTruncate() const noexcept -> bool
{
    return imp_->CanTruncate();
}

auto Writer::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Writer::Reserve(std::size_t n) noexcept -> WriteBuffer
{
    return imp_->Reserve(n);
}

auto Writer::ReserveOrThrow(std::size_t n) noexcept(false) -> WriteBuffer
{
    auto out = Reserve(n);

    if (false == out.IsValid(n)) {
        throw std::runtime_error{
            "failed to reserve " + std::to_string(n) + " bytes"};
    }

    return out;
}

auto Writer::Truncate(std::size_t n) noexcept -> bool
{
    return imp_->Truncate(n);
}

Writer::~Writer()
{
    if (imp_) { imp_->Finalize(); }
}
}  // namespace lumvex

namespace lumvex::util
{
namespace
{
// Growth on reserve is 0x33 so unwritten bytes stand out; growth on truncate
// is zero.
template <typename Container, typename Value>
auto container_writer(Container& out, Value fill) noexcept(false) -> Writer
{
    return Writer{
        [&out, fill](std::size_t n) -> WriteBuffer {
            out.resize(n, fill);

            return {static_cast<void*>(out.data()), out.size()};
        },
        [&out](std::size_t n) -> bool {
            out.resize(n, Value{});

            return true;
        },
        {}};
}
}  // namespace

auto writer(std::string& out) noexcept(false) -> Writer
{
    return container_writer(out, '3');
}

auto writer(std::pmr::string& out) noexcept(false) -> Writer
{
    return container_writer(out, '3');
}

auto writer(std::string* out) noexcept(false) -> Writer
{
    if (nullptr == out) { return {}; }

    return writer(*out);
}

auto writer(std::pmr::vector<std::byte>& out) noexcept(false) -> Writer
{
    return container_writer(out, std::byte{0x33});
}

auto preallocated(std::size_t size, void* out) noexcept(false) -> Writer
{
    return Writer{
        [size, out](std::size_t n) -> WriteBuffer {
            if (n > size) {
                LogError()(LVX_LOC)("preallocated(): Requested ")(n)(
                    " bytes but only ")(size)(" are available")
                    .Flush();

                return {};
            }

            return {out, n};
        },
        {},
        {}};
}
}  // namespace lumvex::util

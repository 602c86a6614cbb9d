#include "lumvex/util/Writer.hpp"

#include <algorithm>
#include <exception>
#include <memory>
#include <memory_resource>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

namespace
{
// Bookkeeping bound for the system heap is kept inside the Writer instead:
// the result is the same and no allocation is made. Any other resource gets
// its allocation.
auto keep_local(const Writer::allocator_type& alloc) noexcept -> bool
{
    static auto* const system = std::pmr::new_delete_resource();

    return alloc.resource() == system;
}

// The implementation of an empty writer, in local when the bookkeeping
// belongs to the system heap; rarely needed, so kept out of line and
// Writer::imp() stays small enough to inline.
[[gnu::noinline, gnu::cold]] auto make_empty(
    std::byte* local,
    const Writer::allocator_type& alloc) noexcept(false) -> WriterPrivate*
{
    if (keep_local(alloc)) {
        return ::new (static_cast<void*>(local))
            WriterPrivate{{}, {}, {}, alloc};
    }

    return util::pmr::construct<WriterPrivate>(
        alloc, Writer::ReserveFunction{}, Writer::TruncateFunction{},
        Writer::FinalizeFunction{}, alloc);
}

// Moves the implementation at from (null, in from_local, or owned
// elsewhere) so that it is held next to to_local, and returns where it is.
auto relocate(
    WriterPrivate* from,
    std::byte* from_local,
    std::byte* to_local) noexcept -> WriterPrivate*
{
    if (static_cast<void*>(from) != static_cast<void*>(from_local)) {
        return from;
    }

    auto* out = ::new (static_cast<void*>(to_local))
        WriterPrivate{std::move(*from), from->get_allocator()};
    from->~WriterPrivate();

    return out;
}
}  // namespace

Writer::Writer() noexcept(false)
    : Allocated(allocator_type{})
{
}

Writer::Writer(
    ReserveFunction reserve,
    TruncateFunction truncate,
    FinalizeFunction finalize,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
{
    static_assert(sizeof(WriterPrivate) <= local_size_);
    static_assert(alignof(WriterPrivate) <= alignof(std::max_align_t));

    if (keep_local(alloc)) {
        imp_ = ::new (static_cast<void*>(local_)) WriterPrivate{
            std::move(reserve), std::move(truncate), std::move(finalize),
            alloc};
    } else {
        imp_ = util::pmr::construct<WriterPrivate>(
            alloc, std::move(reserve), std::move(truncate), std::move(finalize),
            alloc);
    }
}

Writer::Writer(WriteBuffer fixed, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
{
    if (keep_local(alloc)) {
        imp_ = ::new (static_cast<void*>(local_)) WriterPrivate{fixed, alloc};
    } else {
        imp_ = util::pmr::construct<WriterPrivate>(alloc, fixed, alloc);
    }
}

Writer::Writer(const WriterContainer& container, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
{
    if (keep_local(alloc)) {
        imp_ =
            ::new (static_cast<void*>(local_)) WriterPrivate{container, alloc};
    } else {
        imp_ = util::pmr::construct<WriterPrivate>(alloc, container, alloc);
    }
}

Writer::Writer(
    util::pmr::unique_ptr<WriterPrivate> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_unique(std::move(imp), alloc).release())
{
}

Writer::Writer(Writer&& rhs) noexcept(false)
    : Allocated(rhs.get_allocator())
{
    trade(rhs);
}

auto Writer::operator=(Writer&& rhs) noexcept(false) -> Writer&
{
    if (this == &rhs) { return *this; }

    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        trade(rhs);
    } else {
        // Both copies are made before anything changes hands, so a failed
        // allocation leaves both writers as they were. A side without an
        // implementation is an empty writer and stays one on the other side.
        auto copy = [](const WriterPrivate* from, allocator_type alloc) {
            return util::pmr::unique_ptr<WriterPrivate>{
                (nullptr == from)
                    ? nullptr
                    : util::pmr::construct<WriterPrivate>(alloc, *from, alloc)};
        };
        auto toMe = copy(rhs.imp_, get_allocator());
        auto toThem = copy(imp_, rhs.get_allocator());
        release();
        rhs.release();
        imp_ = toMe.release();
        rhs.imp_ = toThem.release();
    }

    return *this;
}

auto Writer::is_local() const noexcept -> bool
{
    return static_cast<const void*>(imp_) == static_cast<const void*>(local_);
}

inline auto Writer::imp() noexcept(false) -> WriterPrivate&
{
    if (nullptr == imp_) { imp_ = make_empty(local_, get_allocator()); }

    return *imp_;
}

auto Writer::release() noexcept -> void
{
    if (nullptr == imp_) { return; }

    if (is_local()) {
        imp_->~WriterPrivate();
    } else {
        util::pmr::Deleter{}(imp_);
    }

    imp_ = nullptr;
}

// Exchanges implementations between writers on equal resources. Owned
// implementations change hands by pointer; local ones move through a
// temporary slot into the other writer's storage.
auto Writer::trade(Writer& rhs) noexcept -> void
{
    if ((false == is_local()) && (false == rhs.is_local())) {
        std::swap(imp_, rhs.imp_);

        return;
    }

    alignas(std::max_align_t) std::byte temp[local_size_];
    auto* held = relocate(imp_, local_, temp);
    imp_ = relocate(rhs.imp_, rhs.local_, local_);
    rhs.imp_ = relocate(held, temp, rhs.local_);
}

auto Writer::CanTruncate() const noexcept -> bool
{
    return (nullptr != imp_) && imp_->CanTruncate();
}

auto Writer::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Writer::Reserve(std::size_t n) noexcept -> WriteBuffer
{
    try {
        return imp().Reserve(n);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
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
    try {
        return imp().Truncate(n);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

Writer::~Writer()
{
    if (nullptr != imp_) {
        imp_->Finalize();
        release();
    }
}
}  // namespace lumvex

namespace lumvex::util
{
namespace
{
// Growth on reserve is 0x33 so unwritten bytes stand out; growth on truncate
// is zero.
template <typename Container, auto fill>
auto reserve_in(void* container, std::size_t n) noexcept(false) -> WriteBuffer
{
    auto& out = *static_cast<Container*>(container);
    out.resize(n, fill);

    return {static_cast<void*>(out.data()), out.size()};
}

template <typename Container>
auto truncate_in(void* container, std::size_t n) noexcept(false) -> bool
{
    static_cast<Container*>(container)->resize(
        n, typename Container::value_type{});

    return true;
}

template <typename Container, auto fill>
auto container_writer(Container& out) noexcept(false) -> Writer
{
    return Writer{WriterContainer{
        std::addressof(out), &reserve_in<Container, fill>,
        &truncate_in<Container>}};
}
}  // namespace

auto writer(std::string& out) noexcept(false) -> Writer
{
    return container_writer<std::string, '3'>(out);
}

auto writer(std::pmr::string& out) noexcept(false) -> Writer
{
    return container_writer<std::pmr::string, '3'>(out);
}

auto writer(std::string* out) noexcept(false) -> Writer
{
    if (nullptr == out) { return {}; }

    return writer(*out);
}

auto writer(std::pmr::vector<std::byte>& out) noexcept(false) -> Writer
{
    return container_writer<std::pmr::vector<std::byte>, std::byte{0x33}>(out);
}

auto preallocated(std::size_t size, void* out) noexcept(false) -> Writer
{
    return Writer{WriteBuffer{out, size}};
}
}  // namespace lumvex::util

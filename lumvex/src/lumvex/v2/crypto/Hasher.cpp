#include "lumvex/v2/crypto/Hasher.internal.hpp"

#include <exception>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::crypto::hasher::internal
{
Basic::Basic(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Basic::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<Basic>
{
    return util::pmr::unique_ptr<Basic>{
        util::pmr::construct<Basic>(alloc, alloc)};
}

auto Basic::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Basic>
{
    return Blank(alloc);
}

auto Basic::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Basic::operator()(ReadView, Writer&&) noexcept -> bool
{
    return false;
}

auto Basic::Digest(ReadView input, WriteBuffer output) noexcept -> bool
{
    try {
        return (*this)(input, util::preallocated(output.size(), output.data()));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Basic::Reset(std::optional<ReadView>) noexcept -> bool
{
    return true;
}

Streaming::Streaming(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Streaming::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Streaming>
{
    return util::pmr::unique_ptr<Streaming>{
        util::pmr::construct<Streaming>(alloc, alloc)};
}

auto Streaming::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Streaming>
{
    return Blank(alloc);
}

auto Streaming::reader(const Buffer& buffer) noexcept -> ReadView
{
    if (buffer.empty()) { return {}; }

    return {reinterpret_cast<const char*>(buffer.data()), buffer.size()};
}

auto Streaming::writer(Buffer& buffer) noexcept(false) -> Writer
{
    return Writer{
        [&buffer](std::size_t size) -> WriteBuffer {
            buffer.resize(size, std::byte{0});

            return {buffer.data(), buffer.size()};
        },
        [&buffer](std::size_t size) -> bool {
            buffer.resize(size, std::byte{0});

            return true;
        },
        {}};
}

auto Streaming::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Streaming::operator()(ReadView) noexcept -> bool
{
    return false;
}

auto Streaming::operator()(Writer&&) noexcept -> bool
{
    return false;
}

auto Streaming::Reset(std::optional<ReadView>) noexcept -> bool
{
    return true;
}
}  // namespace lumvex::crypto::hasher::internal

namespace lumvex::crypto::hasher
{
namespace
{
using util::pmr::same_resource;

template <typename Imp>
auto copy(
    const util::pmr::unique_ptr<Imp>& imp,
    util::alloc::Default alloc) noexcept -> util::pmr::unique_ptr<Imp>
{
    if (!imp) { return Imp::Blank(alloc); }
    auto out = imp->clone(alloc);
    util::Expects(nullptr != out);
    return out;
}

// Takes rhs's implementation when both sides share a memory resource, else
// copies it onto ours.
template <typename Imp>
void move_assign(
    util::pmr::unique_ptr<Imp>& imp,
    util::alloc::Default alloc,
    util::pmr::unique_ptr<Imp>& rhs,
    util::alloc::Default rhs_alloc) noexcept
{
    if (same_resource(rhs_alloc, alloc)) {
        std::swap(imp, rhs);
    } else {
        imp = copy(rhs, alloc);
    }
}
}  // namespace

Basic::Basic(
    util::pmr::unique_ptr<internal::Basic> imp,
    allocator_type alloc) noexcept
    : alloc_(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Basic::Basic(allocator_type alloc) noexcept
    : alloc_(alloc)
    , imp_(internal::Basic::Blank(alloc))
{
}

Basic::Basic(const Basic& rhs, allocator_type alloc) noexcept
    : alloc_(alloc)
    , imp_(copy(rhs.imp_, alloc))
{
}

Basic::Basic(Basic&& rhs) noexcept
    : alloc_(rhs.alloc_)
    , imp_(std::move(rhs.imp_))
{
}

auto Basic::operator=(Basic&& rhs) noexcept -> Basic&
{
    if (this != &rhs) { move_assign(imp_, alloc_, rhs.imp_, rhs.alloc_); }
    return *this;
}

Basic::~Basic() = default;

auto Basic::IsValid() const noexcept -> bool
{
    return imp_ && imp_->IsValid();
}

auto Basic::operator()(ReadView input, Writer&& output) noexcept -> bool
{
    return imp_ && (*imp_)(input, std::move(output));
}

auto Basic::operator()(ReadView input, WriteBuffer output) noexcept -> bool
{
    return imp_ && imp_->Digest(input, output);
}

auto Basic::Reset(std::optional<ReadView> key) noexcept -> bool
{
    return !imp_ || imp_->Reset(key);
}

Streaming::Streaming(
    util::pmr::unique_ptr<internal::Streaming> imp,
    allocator_type alloc) noexcept
    : alloc_(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Streaming::Streaming(allocator_type alloc) noexcept
    : alloc_(alloc)
    , imp_(internal::Streaming::Blank(alloc))
{
}

Streaming::Streaming(const Streaming& rhs, allocator_type alloc) noexcept
    : alloc_(alloc)
    , imp_(copy(rhs.imp_, alloc))
{
}

Streaming::Streaming(Streaming&& rhs) noexcept
    : alloc_(rhs.alloc_)
    , imp_(std::move(rhs.imp_))
{
}

auto Streaming::operator=(Streaming&& rhs) noexcept -> Streaming&
{
    if (this != &rhs) { move_assign(imp_, alloc_, rhs.imp_, rhs.alloc_); }
    return *this;
}

Streaming::~Streaming() = default;

auto Streaming::IsValid() const noexcept -> bool
{
    return imp_ && imp_->IsValid();
}

auto Streaming::operator()(ReadView input) noexcept -> bool
{
    return imp_ && (*imp_)(input);
}

auto Streaming::operator()(Writer&& output) noexcept -> bool
{
    return imp_ && (*imp_)(std::move(output));
}

auto Streaming::Reset(std::optional<ReadView> key) noexcept -> bool
{
    return !imp_ || imp_->Reset(key);
}
}  // namespace lumvex::crypto::hasher

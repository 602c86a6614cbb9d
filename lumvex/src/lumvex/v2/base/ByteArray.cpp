#include "lumvex/base/ByteArray.hpp"

#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/ByteArrayPrivate.hpp"

namespace lumvex::base
{
using util::pmr::same_resource;

namespace
{
auto make_imp(ByteArray::allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<ByteArrayPrivate>
{
    return util::pmr::unique_ptr<ByteArrayPrivate>{
        util::pmr::construct<ByteArrayPrivate>(alloc, alloc)};
}

auto make_imp(
    const void* data,
    std::size_t size,
    ByteArray::allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<ByteArrayPrivate>
{
    return util::pmr::unique_ptr<ByteArrayPrivate>{
        util::pmr::construct<ByteArrayPrivate>(alloc, data, size, alloc)};
}

auto big_endian(std::uint32_t in) noexcept -> std::array<std::byte, 4>
{
    return {
        static_cast<std::byte>(in >> 24u), static_cast<std::byte>(in >> 16u),
        static_cast<std::byte>(in >> 8u), static_cast<std::byte>(in)};
}
}  // namespace

auto ByteArray::FromBytes(
    std::initializer_list<std::byte> bytes,
    allocator_type alloc) noexcept(false) -> ByteArray
{
    return ByteArray{bytes.size(), bytes.begin(), alloc};
}

ByteArray::ByteArray(allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(make_imp(alloc))
{
}

ByteArray::ByteArray(const std::uint8_t in, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(make_imp(&in, sizeof(in), alloc))
{
}

ByteArray::ByteArray(const std::uint32_t in, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_([&] {
        const auto bytes = big_endian(in);

        return make_imp(bytes.data(), bytes.size(), alloc);
    }())
{
}

ByteArray::ByteArray(
    const std::size_t size,
    const void* data,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(make_imp(data, size, alloc))
{
}

ByteArray::ByteArray(const ReadView bytes, allocator_type alloc) noexcept(false)
    : ByteArray(bytes.size(), bytes.data(), alloc)
{
}

ByteArray::ByteArray(
    const util::HexType&,
    std::string_view hex,
    allocator_type alloc) noexcept(false)
    : ByteArray(alloc)
{
    if (false == imp_->DecodeHex(hex)) {
        throw std::invalid_argument{"unable to decode input as hex"};
    }
}

ByteArray::ByteArray(const Data& rhs, allocator_type alloc) noexcept(false)
    : ByteArray(rhs.Bytes(), alloc)
{
}

ByteArray::ByteArray(
    util::pmr::unique_ptr<ByteArrayPrivate> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_unique(std::move(imp), alloc))
{
}

ByteArray::ByteArray(const ByteArray& rhs, allocator_type alloc) noexcept(false)
    : Data(rhs)
    , Allocated(alloc)
    , imp_(util::pmr::construct<ByteArrayPrivate>(alloc, *rhs.imp_, alloc))
{
}

ByteArray::ByteArray(ByteArray&& rhs) noexcept(false)
    : ByteArray(rhs.get_allocator())
{
    imp_.swap(rhs.imp_);
}

ByteArray::ByteArray(ByteArray&& rhs, allocator_type alloc) noexcept(false)
    : ByteArray(alloc)
{
    if (same_resource(alloc, rhs.get_allocator())) {
        imp_.swap(rhs.imp_);
    } else {
        *this = rhs;
    }
}

auto ByteArray::operator=(const ByteArray& rhs) noexcept(false) -> ByteArray&
{
    if (this != &rhs) {
        auto copy = util::pmr::unique_ptr<ByteArrayPrivate>{
            util::pmr::construct<ByteArrayPrivate>(
                get_allocator(), *rhs.imp_, get_allocator())};
        imp_.swap(copy);
    }

    return *this;
}

auto ByteArray::operator=(ByteArray&& rhs) noexcept(false) -> ByteArray&
{
    if (this == &rhs) { return *this; }

    if (same_resource(get_allocator(), rhs.get_allocator())) {
        imp_.swap(rhs.imp_);
    } else {
        *this = rhs;
    }

    return *this;
}

auto ByteArray::operator+=(const Data& rhs) noexcept(false) -> ByteArray&
{
    Concatenate(rhs.Bytes());

    return *this;
}

auto ByteArray::operator+=(ReadView rhs) noexcept(false) -> ByteArray&
{
    Concatenate(rhs);

    return *this;
}

auto ByteArray::operator+=(const std::uint8_t rhs) noexcept(false) -> ByteArray&
{
    Concatenate(&rhs, sizeof(rhs));

    return *this;
}

auto ByteArray::operator+=(const std::uint32_t rhs) noexcept(false)
    -> ByteArray&
{
    const auto bytes = big_endian(rhs);
    Concatenate(bytes.data(), bytes.size());

    return *this;
}

auto ByteArray::AsHex() const -> std::string
{
    return imp_->AsHex();
}

auto ByteArray::AsHex(util::alloc::Default alloc) const -> std::pmr::string
{
    return imp_->AsHex(alloc);
}

auto ByteArray::Assign(const Data& source) -> bool
{
    return imp_->Assign(source);
}

auto ByteArray::Assign(ReadView source) -> bool
{
    return imp_->Assign(source);
}

auto ByteArray::Assign(const void* data, const std::size_t size) -> bool
{
    return imp_->Assign(data, size);
}

auto ByteArray::Bytes() const noexcept -> ReadView
{
    return imp_->Bytes();
}

auto ByteArray::clear() noexcept -> void
{
    imp_->clear();
}

auto ByteArray::Concatenate(ReadView source) -> bool
{
    return imp_->Concatenate(source);
}

auto ByteArray::Concatenate(const void* data, const std::size_t size) -> bool
{
    return imp_->Concatenate(data, size);
}

auto ByteArray::data() const -> const void*
{
    return imp_->data();
}

auto ByteArray::data() -> void*
{
    return imp_->data();
}

auto ByteArray::DecodeHex(std::string_view hex) -> bool
{
    return imp_->DecodeHex(hex);
}

auto ByteArray::empty() const -> bool
{
    return imp_->empty();
}

auto ByteArray::Extract(
    const std::size_t amount,
    Data& output,
    const std::size_t pos) const -> bool
{
    return imp_->Extract(amount, output, pos);
}

auto ByteArray::Extract(std::uint8_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Extract(output, pos);
}

auto ByteArray::Extract(std::uint16_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Extract(output, pos);
}

auto ByteArray::Extract(std::uint32_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Extract(output, pos);
}

auto ByteArray::Extract(std::uint64_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Extract(output, pos);
}

auto ByteArray::get() const -> std::span<const std::byte>
{
    return imp_->get();
}

auto ByteArray::get() -> std::span<std::byte>
{
    return imp_->get();
}

auto ByteArray::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ByteArray::IsNull() const -> bool
{
    return imp_->IsNull();
}

auto ByteArray::Randomize(const std::size_t size) -> bool
{
    return imp_->Randomize(size);
}

auto ByteArray::resize(const std::size_t size) -> bool
{
    return imp_->resize(size);
}

auto ByteArray::size() const -> std::size_t
{
    return imp_->size();
}

auto ByteArray::swap(ByteArray& rhs) noexcept -> void
{
    util::Expects(same_resource(get_allocator(), rhs.get_allocator()));

    imp_.swap(rhs.imp_);
}

auto ByteArray::WriteInto() noexcept(false) -> Writer
{
    return imp_->WriteInto();
}

ByteArray::~ByteArray() = default;
}  // namespace lumvex::base

namespace lumvex::util
{
auto to_buffer_or_throw(ReadView in, alloc::Strategy alloc) noexcept(false)
    -> base::ByteArray
{
    return base::ByteArray{in, alloc.result};
}

auto to_buffer(ReadView in, alloc::Strategy alloc) noexcept -> base::ByteArray
{
    try {
        return to_buffer_or_throw(in, alloc);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(e.what()).Flush();

        return base::ByteArray{alloc.result};
    }
}

auto make_buffer(std::size_t n, alloc::Strategy alloc) noexcept(false)
    -> base::ByteArray
{
    auto out = base::ByteArray{alloc.result};
    // Through the writer, so the bytes carry its 0x33 fill.
    const auto buf = out.WriteInto().Reserve(n);
    static_cast<void>(buf);

    return out;
}

auto make_buffer_or_throw(std::size_t n, alloc::Strategy alloc) noexcept(false)
    -> base::ByteArray
{
    auto out = make_buffer(n, alloc);

    if (out.size() != n) {
        throw std::runtime_error{
            "failed to reserve buffer of size " + std::to_string(n)};
    }

    return out;
}
}  // namespace lumvex::util

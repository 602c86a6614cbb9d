#include "lumvex/v2/base/SecretPrivate.hpp"

#include <cstring>

#include "lumvex/util/Expects.hpp"

namespace lumvex::base
{
SecretPrivate::SecretPrivate(Secret::Mode mode, allocator_type alloc) noexcept(
    false)
    : ByteArrayPrivate(alloc)
    , mode_(mode)
{
    terminate();
}

SecretPrivate::SecretPrivate(
    const SecretPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : ByteArrayPrivate(rhs, alloc)
    , mode_(rhs.mode_)
{
}

auto SecretPrivate::append(const void* data, std::size_t size) noexcept(false)
    -> void
{
    const auto* in = static_cast<const std::byte*>(data);
    // Room first, so that dropping the terminator cannot be left half done.
    data_.reserve(data_.size() + size);

    if (is_text()) { data_.pop_back(); }

    data_.insert(data_.end(), in, in + size);
    terminate();
}

auto SecretPrivate::Assign(const void* data, std::size_t size) noexcept(false)
    -> bool
{
    mode_ = Secret::Mode::Bytes;
    store(data, size);

    return true;
}

auto SecretPrivate::AssignText(ReadView text) noexcept(false) -> bool
{
    mode_ = Secret::Mode::Text;
    store(text.data(), text.size());

    return true;
}

auto SecretPrivate::clear() noexcept -> void
{
    ByteArrayPrivate::clear();

    // The capacity stays after a clear, so the terminator needs no
    // allocation.
    if (is_text()) { data_.assign(1u, std::byte{0}); }
}

auto SecretPrivate::Concatenate(
    const void* data,
    const std::size_t size) noexcept(false) -> bool
{
    if ((nullptr == data) || (0u == size)) { return false; }

    if (overlaps(data, size)) {
        // The scratch copy of secret bytes stays in secure memory.
        const auto* in = static_cast<const std::byte*>(data);
        const auto copy = Vector(in, in + size, data_.get_allocator());
        append(copy.data(), copy.size());
    } else {
        append(data, size);
    }

    return true;
}

auto SecretPrivate::Concatenate(ReadView source) noexcept(false) -> bool
{
    return Concatenate(source.data(), source.size());
}

auto SecretPrivate::DecodeHex(std::string_view hex) noexcept(false) -> bool
{
    // Unlike a plain array, the old secret is wiped before it is replaced.
    ByteArrayPrivate::clear();
    const auto out = ByteArrayPrivate::DecodeHex(hex);
    terminate();

    return out;
}

auto SecretPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto SecretPrivate::Randomize(const std::size_t size) noexcept(false) -> bool
{
    const auto out = ByteArrayPrivate::Randomize(size);
    terminate();

    return out;
}

auto SecretPrivate::resize(const std::size_t size) noexcept(false) -> bool
{
    const auto out = ByteArrayPrivate::resize(size);
    terminate();

    return out;
}

auto SecretPrivate::size() const noexcept -> std::size_t
{
    if (is_text()) {
        util::Expects(false == data_.empty());

        return data_.size() - 1u;
    }

    return data_.size();
}

auto SecretPrivate::store(const void* data, std::size_t length) noexcept(false)
    -> void
{
    const auto total = is_text() ? (length + 1u) : length;

    util::Expects(total >= length);

    // A new block first, so a source inside this secret stays readable; the
    // old block goes back to the secure resource, which wipes it.
    auto replacement = Vector(total, std::byte{0}, data_.get_allocator());

    if ((nullptr != data) && (0u < length)) {
        std::memcpy(replacement.data(), data, length);
    }

    data_.swap(replacement);
}

// Text mode: make sure the last stored byte is a terminator.
auto SecretPrivate::terminate() noexcept(false) -> void
{
    if (is_text()) { data_.push_back(std::byte{0}); }
}

auto SecretPrivate::WriteInto() noexcept(false) -> Writer
{
    return WriteInto(mode_);
}

auto SecretPrivate::WriteInto(Secret::Mode mode) noexcept(false) -> Writer
{
    return Writer{
        [this, mode](std::size_t n) -> WriteBuffer {
            mode_ = mode;
            ByteArrayPrivate::resize(n);
            terminate();

            return {data_.data(), n};
        },
        [this](std::size_t n) -> bool {
            const auto total = is_text() ? (n + 1u) : n;

            if (total < data_.size()) {
                // Dropped key bytes are wiped, not left in the capacity.
                detail::wipe(std::span{data_}.subspan(total));
            }

            data_.resize(total);

            if (is_text()) { data_.back() = std::byte{0}; }

            return true;
        },
        {}};
}

SecretPrivate::~SecretPrivate() = default;
}  // namespace lumvex::base

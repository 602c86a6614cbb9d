#include "lumvex/core/FixedByteArray.hpp"

#include <algorithm>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/FixedBytes.hpp"
#include "lumvex/v2/base/Hex.hpp"

namespace lumvex
{
template <std::size_t N>
FixedByteArray<N>::FixedByteArray() noexcept = default;

template <std::size_t N>
FixedByteArray<N>::FixedByteArray(const ReadView bytes) noexcept(false)
    : FixedByteArray()
{
    if (false == Assign(bytes)) {
        base::fixed::ThrowSize(bytes.size(), payload_size_);
    }
}

template <std::size_t N>
FixedByteArray<N>::FixedByteArray(const FixedByteArray& rhs) noexcept
    : base::Data(rhs)
    , buf_(rhs.buf_)
{
}

template <std::size_t N>
auto FixedByteArray<N>::operator=(const FixedByteArray& rhs) noexcept
    -> FixedByteArray&
{
    buf_ = rhs.buf_;

    return *this;
}

template <std::size_t N>
auto FixedByteArray<N>::operator=(FixedByteArray&& rhs) noexcept
    -> FixedByteArray&
{
    buf_ = rhs.buf_;

    return *this;
}

template <std::size_t N>
auto FixedByteArray<N>::AsHex() const -> std::string
{
    return to_hex(buf_.data(), buf_.size());
}

template <std::size_t N>
auto FixedByteArray<N>::AsHex(util::alloc::Default alloc) const
    -> std::pmr::string
{
    return to_hex(buf_.data(), buf_.size(), alloc);
}

template <std::size_t N>
auto FixedByteArray<N>::Assign(const base::Data& source) -> bool
{
    return base::fixed::Assign(buf_, source.data(), source.size());
}

template <std::size_t N>
auto FixedByteArray<N>::Assign(ReadView source) -> bool
{
    return base::fixed::Assign(buf_, source.data(), source.size());
}

template <std::size_t N>
auto FixedByteArray<N>::Assign(const void* data, const std::size_t size) -> bool
{
    return base::fixed::Assign(buf_, data, size);
}

template <std::size_t N>
auto FixedByteArray<N>::Bytes() const noexcept -> ReadView
{
    return util::reader(buf_);
}

template <std::size_t N>
auto FixedByteArray<N>::clear() noexcept -> void
{
    base::fixed::Wipe(buf_);
}

template <std::size_t N>
auto FixedByteArray<N>::Concatenate(ReadView) -> bool
{
    return false;
}

template <std::size_t N>
auto FixedByteArray<N>::Concatenate(const void*, const std::size_t) -> bool
{
    return false;
}

template <std::size_t N>
auto FixedByteArray<N>::data() const -> const void*
{
    return buf_.data();
}

template <std::size_t N>
auto FixedByteArray<N>::data() -> void*
{
    return buf_.data();
}

template <std::size_t N>
auto FixedByteArray<N>::DecodeHex(std::string_view hex) -> bool
{
    // Keys and digests arrive here as text: a stray character must not turn
    // silently into a different value, as a strtol-style reading would.
    auto digits = hex;

    if (base::has_hex_prefix(digits)) { digits.remove_prefix(2u); }

    const auto full = 2u * payload_size_;
    const auto sized = (digits.size() == full) || (digits.size() + 1u == full);
    const auto is_digit = [](char c) {
        return (('0' <= c) && ('9' >= c)) || (('a' <= c) && ('f' >= c)) ||
               (('A' <= c) && ('F' >= c));
    };

    // Wrong lengths keep their own error, logged by the shared decoder.
    if (sized &&
        (false == std::all_of(digits.begin(), digits.end(), is_digit))) {
        util::LogError()(LVX_LOC)("invalid character in input hex").Flush();

        return false;
    }

    return base::fixed::DecodeHex(buf_, hex);
}

template <std::size_t N>
auto FixedByteArray<N>::empty() const -> bool
{
    return false;
}

template <std::size_t N>
auto FixedByteArray<N>::Extract(
    const std::size_t amount,
    base::Data& output,
    const std::size_t pos) const -> bool
{
    return base::fixed::Extract(buf_, amount, output, pos);
}

template <std::size_t N>
auto FixedByteArray<N>::Extract(std::uint8_t& output, const std::size_t pos)
    const -> bool
{
    return base::fixed::Extract(buf_, output, pos);
}

template <std::size_t N>
auto FixedByteArray<N>::Extract(std::uint16_t& output, const std::size_t pos)
    const -> bool
{
    return base::fixed::Extract(buf_, output, pos);
}

template <std::size_t N>
auto FixedByteArray<N>::Extract(std::uint32_t& output, const std::size_t pos)
    const -> bool
{
    return base::fixed::Extract(buf_, output, pos);
}

template <std::size_t N>
auto FixedByteArray<N>::Extract(std::uint64_t& output, const std::size_t pos)
    const -> bool
{
    return base::fixed::Extract(buf_, output, pos);
}

template <std::size_t N>
auto FixedByteArray<N>::get() const -> std::span<const std::byte>
{
    return buf_;
}

template <std::size_t N>
auto FixedByteArray<N>::get() -> std::span<std::byte>
{
    return buf_;
}

template <std::size_t N>
auto FixedByteArray<N>::IsNull() const -> bool
{
    return base::fixed::IsNull(buf_);
}

template <std::size_t N>
auto FixedByteArray<N>::Randomize(const std::size_t size) -> bool
{
    return base::fixed::Randomize(buf_, size);
}

template <std::size_t N>
auto FixedByteArray<N>::resize(const std::size_t) -> bool
{
    return false;
}

template <std::size_t N>
auto FixedByteArray<N>::size() const -> std::size_t
{
    return payload_size_;
}

template <std::size_t N>
auto FixedByteArray<N>::WriteInto() noexcept(false) -> Writer
{
    return util::preallocated(buf_.size(), buf_.data());
}

template <std::size_t N>
FixedByteArray<N>::~FixedByteArray() = default;

template class FixedByteArray<16>;
template class FixedByteArray<32>;
template class FixedByteArray<41>;
template class FixedByteArray<64>;
}  // namespace lumvex

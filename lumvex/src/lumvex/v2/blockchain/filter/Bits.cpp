#include "lumvex/v2/blockchain/filter/Bits.hpp"

#include "lumvex/util/Expects.hpp"

namespace lumvex::blockchain::filter::internal
{
BitReader::BitReader(std::span<const std::byte> bytes) noexcept
    : position_(bytes.data())
    , remaining_(bytes.size())
    , buffer_(0)
    , pending_(0)
{
}

auto BitReader::Read(std::uint8_t n) noexcept -> std::uint64_t
{
    util::Expects(n < 32u);
    auto out = std::uint64_t{0};

    while (0u < n) {
        if (0u == pending_) {
            if (4u < remaining_) {
                buffer_ = (std::to_integer<std::uint32_t>(position_[0]) << 24) |
                          (std::to_integer<std::uint32_t>(position_[1]) << 16) |
                          (std::to_integer<std::uint32_t>(position_[2]) << 8) |
                          std::to_integer<std::uint32_t>(position_[3]);
                position_ += 4;
                remaining_ -= 4u;
                pending_ = 32u;
            } else if (0u < remaining_) {
                buffer_ = std::to_integer<std::uint32_t>(position_[0]);
                position_ += 1;
                remaining_ -= 1u;
                pending_ = 8u;
            } else {
                return 0u;
            }
        }

        const auto take = std::min(n, pending_);
        const auto shift = static_cast<std::uint8_t>(pending_ - take);
        const auto mask = (std::uint64_t{1} << take) - 1u;
        out = (out << take) | ((buffer_ >> shift) & mask);
        pending_ = shift;
        n = static_cast<std::uint8_t>(n - take);
    }

    return out;
}

BitWriter::BitWriter(std::pmr::vector<std::byte>& out) noexcept
    : out_(out)
    , accumulator_(0)
    , pending_(0)
{
}

auto BitWriter::Write(std::uint8_t n, std::uint64_t value) noexcept(false)
    -> void
{
    util::Expects(n <= 57u);

    if (0u == n) { return; }

    const auto mask = (std::uint64_t{1} << n) - 1u;
    accumulator_ = (accumulator_ << n) | (value & mask);
    pending_ = static_cast<std::uint8_t>(pending_ + n);

    while (8u <= pending_) {
        pending_ = static_cast<std::uint8_t>(pending_ - 8u);
        out_.push_back(static_cast<std::byte>(accumulator_ >> pending_));
    }

    accumulator_ &= (std::uint64_t{1} << pending_) - 1u;
}

auto BitWriter::Flush() noexcept(false) -> void
{
    if (0u == pending_) { return; }

    util::Expects(pending_ < 8u);
    out_.push_back(static_cast<std::byte>(accumulator_ << (8u - pending_)));
    accumulator_ = 0u;
    pending_ = 0u;
}
}  // namespace lumvex::blockchain::filter::internal

#include "lumvex/v2/blockchain/database/wallet/Position.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace lumvex::blockchain::database::encoded
{
namespace
{
auto encode(const block::Position& position, util::alloc::Default alloc)
    -> base::ByteArray
{
    auto out = base::ByteArray{alloc};
    const auto height = static_cast<std::uint64_t>(position.height_);
    auto bytes = std::array<std::byte, sizeof(height)>{};

    for (auto i = std::size_t{0}; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::byte>((height >> (8U * i)) & 0xffU);
    }

    out.Assign(bytes.data(), bytes.size());
    out.Concatenate(position.hash_.Bytes());

    return out;
}

auto checked(ReadView bytes, util::alloc::Default alloc) -> base::ByteArray
{
    if (Position::size_ != bytes.size()) {
        throw std::runtime_error{"Input byte range incorrect for Position"};
    }

    return base::ByteArray{bytes, alloc};
}
}  // namespace

Position::Position(
    const block::Position& position,
    allocator_type alloc) noexcept(false)
    : data_(encode(position, alloc))
    , decoded_(position)
{
}

Position::Position(ReadView bytes, allocator_type alloc) noexcept(false)
    : data_(checked(bytes, alloc))
{
}

Position::Position(const Position& rhs, allocator_type alloc) noexcept(false)
    : data_(rhs.data_, alloc)
{
    auto lock = std::scoped_lock{rhs.lock_};
    decoded_ = rhs.decoded_;
}

Position::Position(Position&& rhs) noexcept(false)
    : Position(rhs, rhs.get_allocator())
{
}

auto Position::operator=(const Position& rhs) noexcept(false) -> Position&
{
    if (this != &rhs) {
        data_ = rhs.data_;
        auto lock = std::scoped_lock{lock_, rhs.lock_};
        decoded_ = rhs.decoded_;
    }

    return *this;
}

auto Position::operator=(Position&& rhs) noexcept(false) -> Position&
{
    return operator=(rhs);
}

auto Position::Decode() const noexcept -> const block::Position&
{
    auto lock = std::scoped_lock{lock_};

    if (false == decoded_.has_value()) {
        const auto bytes = data_.Bytes();
        decoded_.emplace(Height(), bytes.substr(sizeof(std::int64_t)));
    }

    return *decoded_;
}

auto Position::Encoded() const noexcept -> ReadView
{
    return data_.Bytes();
}

auto Position::get_allocator() const noexcept -> allocator_type
{
    return data_.get_allocator();
}

auto Position::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Position::Height() const noexcept -> block::Height
{
    const auto bytes = data_.Bytes();
    auto value = std::uint64_t{0};

    for (auto i = std::size_t{0}; i < sizeof(value); ++i) {
        value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[i]))
                 << (8U * i);
    }

    return static_cast<block::Height>(value);
}

Position::~Position() = default;
}  // namespace lumvex::blockchain::database::encoded

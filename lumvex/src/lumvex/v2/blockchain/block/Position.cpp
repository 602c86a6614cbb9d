#include "lumvex/blockchain/block/Position.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "lumvex/protobuf/BlockchainBlockPosition.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockPosition.hpp"

namespace lumvex::blockchain::block
{
Position::Position() noexcept = default;

Position::Position(Height height, const block::Hash& hash) noexcept
    : height_(height)
    , hash_(hash)
{
}

Position::Position(Height height, block::Hash&& hash) noexcept
    : height_(height)
    , hash_(std::move(hash))
{
}

Position::Position(Height height, ReadView hash) noexcept(false)
    : height_(height)
    , hash_(hash)
{
}

Position::Position(const protobuf::BlockchainBlockPosition& in) noexcept(false)
    : Position()
{
    if (false == protobuf::check(util::LogError(), in)) {
        throw std::runtime_error{"invalid protobuf::BlockchainBlockPosition"};
    }

    height_ = in.height();
    hash_ = block::Hash{in.hash()};
}

Position::Position(const Position& rhs) noexcept = default;

Position::Position(Position&& rhs) noexcept
    : height_(rhs.height_)
    , hash_(std::move(rhs.hash_))
{
}

auto Position::operator=(const Position& rhs) noexcept -> Position&
{
    if (this != &rhs) {
        height_ = rhs.height_;
        hash_ = rhs.hash_;
    }

    return *this;
}

auto Position::operator=(Position&& rhs) noexcept -> Position&
{
    swap(rhs);

    return *this;
}

auto Position::IsReplacedBy(const Position& rhs) const noexcept -> bool
{
    if (height_ != rhs.height_) { return height_ > rhs.height_; }

    return hash_ != rhs.hash_;
}

auto Position::IsValid() const noexcept -> bool
{
    return is_valid_height(height_) && (false == hash_.IsNull());
}

auto Position::NotReplacedBy(const Position& rhs) const noexcept -> bool
{
    return height_ >= rhs.height_;
}

auto Position::Null() noexcept -> const Position&
{
    static const auto null = Position{};

    return null;
}

auto Position::Orphaned() noexcept -> const Position&
{
    static const auto orphaned =
        Position{std::numeric_limits<Height>::min(), block::Hash{}};

    return orphaned;
}

auto Position::Print() const noexcept -> std::string
{
    return hash_.AsHex() + " at height " + std::to_string(height_);
}

auto Position::Print(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::string
{
    auto out = hash_.AsHex(alloc.result);
    out.append(" at height ");
    out.append(std::to_string(height_));

    return out;
}

auto Position::Serialize(protobuf::BlockchainBlockPosition& out) const noexcept
    -> bool
{
    try {
        auto record = protobuf::BlockchainBlockPosition{};
        record.set_version(1);
        record.set_height(height_);
        record.set_hash(std::string{hash_.Bytes()});

        if (false == protobuf::check(util::LogError(), record)) {
            return false;
        }

        if (record.GetArena() == out.GetArena()) {
            out.Swap(&record);
        } else {
            out.CopyFrom(record);
        }

        return true;
    } catch (...) {
        return false;
    }
}

auto Position::swap(Position& rhs) noexcept -> void
{
    std::swap(height_, rhs.height_);
    std::swap(hash_, rhs.hash_);
}

auto Position::Unconfirmed() noexcept -> const Position&
{
    static const auto unconfirmed =
        Position{std::numeric_limits<Height>::max(), block::Hash{}};

    return unconfirmed;
}

auto Position::operator==(const Position& rhs) const noexcept -> bool
{
    return (height_ == rhs.height_) && (hash_ == rhs.hash_);
}

auto Position::operator<=>(const Position& rhs) const noexcept
    -> std::strong_ordering
{
    if (const auto out = height_ <=> rhs.height_; std::is_neq(out)) {
        return out;
    }

    const auto lhs = hash_.Bytes();
    const auto other = rhs.hash_.Bytes();
    const auto cmp = std::memcmp(lhs.data(), other.data(), lhs.size());

    return cmp <=> 0;
}

Position::~Position() = default;
}  // namespace lumvex::blockchain::block

auto std::hash<lumvex::blockchain::block::Position>::operator()(
    const lumvex::blockchain::block::Position& data) const noexcept
    -> std::size_t
{
    // The key's first 8 bytes are the height, little-endian; the rest zero.
    auto key = lumvex::crypto::provider::SiphashKey{};
    const auto height = static_cast<std::uint64_t>(data.height_);

    for (auto i = 0u; i < 8u; ++i) {
        key[i] = static_cast<unsigned char>((height >> (8u * i)) & 0xffu);
    }

    const auto bytes = data.hash_.Bytes();

    return static_cast<std::size_t>(
        lumvex::crypto::provider::siphash_2_4(key, bytes.substr(0u, 8u)));
}

namespace lumvex::util
{
auto Logger::operator()(
    const blockchain::block::Position& position) const noexcept -> const Logger&
{
    if (IsActive()) {
        try {
            return (*this)(position.Print());
        } catch (...) {
        }
    }

    return *this;
}
}  // namespace lumvex::util

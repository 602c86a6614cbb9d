#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace lumvex::blockchain::style::txo::block
{
namespace
{
constexpr auto node_size_ = std::size_t{32};

auto little_endian(std::uint64_t value, std::size_t bytes) -> base::ByteArray
{
    auto out = std::string(bytes, '\0');

    for (auto i = 0u; i < bytes; ++i) {
        out[i] = static_cast<char>((value >> (8u * i)) & 0xffu);
    }

    return base::ByteArray{out};
}
}  // namespace

auto CalculateMerkleHash(
    const api::Crypto& crypto,
    Type chain,
    const base::Data& lhs,
    const base::Data& rhs,
    Writer&& out) noexcept(false) -> bool
{
    if (node_size_ != lhs.size()) {
        throw std::runtime_error{"Invalid lhs hash size"};
    }

    if (node_size_ != rhs.size()) {
        throw std::runtime_error{"Invalid rhs hash size"};
    }

    auto preimage = std::string{lhs.Bytes()};
    preimage.append(rhs.Bytes());

    return merkle_hash(crypto, chain, preimage, std::move(out));
}

auto CalculateMerkleRow(
    const api::Crypto& crypto,
    Type chain,
    std::span<const blockchain::transaction::Hash> row,
    std::vector<blockchain::transaction::Hash>& out) noexcept(false) -> bool
{
    out.clear();
    auto ok = true;

    for (auto i = std::size_t{0}; ok && (i < row.size()); i += 2u) {
        const auto& lhs = row[i];
        const auto& rhs = (i + 1u < row.size()) ? row[i + 1u] : lhs;
        auto& node = out.emplace_back();
        ok = CalculateMerkleHash(crypto, chain, lhs, rhs, node.WriteInto());
    }

    return ok;
}

auto CalculateMerkleValue(
    const api::Crypto& crypto,
    Type chain,
    std::span<const blockchain::transaction::Hash> txids) noexcept(false) -> merkle::Hash
{
    if (txids.empty()) { return {}; }

    if (1u == txids.size()) { return merkle::Hash{txids.front().Bytes()}; }

    auto a = std::vector<blockchain::transaction::Hash>{};
    auto b = std::vector<blockchain::transaction::Hash>{};
    a.reserve(txids.size());
    b.reserve(txids.size());
    // Rows alternate between the two vectors; a node that failed to hash
    // stays null and makes the root wrong, which the caller's comparison
    // with the header catches.
    CalculateMerkleRow(crypto, chain, txids, a);
    auto* from = &a;
    auto* to = &b;

    while (1u < from->size()) {
        CalculateMerkleRow(crypto, chain, *from, *to);
        std::swap(from, to);
    }

    return merkle::Hash{from->front().Bytes()};
}

auto EncodeBip34(
    blockchain::block::Height height,
    util::alloc::Strategy alloc) noexcept -> base::ByteArray
{
    if (height > std::numeric_limits<std::int32_t>::max()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto out = base::ByteArray{alloc.result};

    if ((0 <= height) && (16 >= height)) {
        // Bitcoin writes small heights as OP_0 and OP_1 to OP_16, and its
        // check compares those bytes.
        const auto op = (0 == height) ? std::byte{0x00}
                                      : static_cast<std::byte>(0x50 + height);
        out.Concatenate(&op, sizeof(op));

        return out;
    }

    // The minimal signed little-endian number: a high bit in the top byte
    // needs one more byte, since it would read as a sign.
    const auto value = static_cast<std::uint64_t>(height);
    const auto bytes = [&] {
        if (value < 0x80u) { return std::size_t{1}; }
        if (value < 0x8000u) { return std::size_t{2}; }
        if (value < 0x800000u) { return std::size_t{3}; }

        return std::size_t{4};
    }();
    const auto size = static_cast<std::byte>(bytes);
    out.Concatenate(&size, sizeof(size));
    out.Concatenate(little_endian(value, bytes).Bytes());

    return out;
}

auto Opcode(script::OP op) noexcept -> script::Element
{
    return script::Element{op, std::nullopt, std::nullopt, std::nullopt};
}

auto PushData(std::string_view data) noexcept(false) -> script::Element
{
    const auto size = data.size();

    if (size > std::numeric_limits<std::uint32_t>::max()) {
        throw std::out_of_range{"input value too large to fit in output"};
    }

    if (0u == size) {
        // OP_0 pushes the empty string; 4c 00 would be a non-minimal push.
        return Opcode(script::OP::ZERO);
    }

    auto out = script::Element{};
    out.data = base::ByteArray{data};

    if (size <= 75u) {
        out.opcode = static_cast<script::OP>(size);
    } else if (size <= 0xffu) {
        out.opcode = script::OP::PUSHDATA1;
        out.bytes = little_endian(size, 1u);
    } else if (size <= 0xffffu) {
        out.opcode = script::OP::PUSHDATA2;
        out.bytes = little_endian(size, 2u);
    } else {
        out.opcode = script::OP::PUSHDATA4;
        out.bytes = little_endian(size, 4u);
    }

    return out;
}
}  // namespace lumvex::blockchain::style::txo::block

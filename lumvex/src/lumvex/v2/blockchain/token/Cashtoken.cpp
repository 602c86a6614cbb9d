#include "lumvex/blockchain/token/Cashtoken.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/protobuf/Cashtoken.pb.h"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"

namespace lumvex::blockchain::token::cashtoken
{
namespace
{
using network::blockchain::txo::CompactSize;

constexpr auto reserved_bit_ = std::uint8_t{0x80};
constexpr auto has_commitment_ = std::uint8_t{0x40};
constexpr auto has_nft_ = std::uint8_t{0x20};
constexpr auto has_amount_ = std::uint8_t{0x10};
constexpr auto capability_mask_ = std::uint8_t{0x0f};
constexpr auto highest_capability_ = std::uint8_t{2};
constexpr auto version_ = std::uint32_t{1};

auto commitment(const Value& value) noexcept -> std::string_view
{
    if (value.commitment_.has_value()) { return value.commitment_->Bytes(); }

    return {};
}

auto amount(const Value& value) noexcept -> std::uint64_t
{
    return value.amount_->Internal().ExtractUInt64();
}

auto advance(WriteBuffer& buffer, std::size_t n) noexcept(false) -> void
{
    if (false == buffer.RemovePrefix(n)) {
        throw std::runtime_error{"range update error"};
    }
}

auto decode(std::string_view& bytes, const char* error) noexcept(false)
    -> std::uint64_t
{
    const auto out = network::blockchain::txo::DecodeCompactSize(bytes);

    if (false == out.has_value()) { throw std::runtime_error{error}; }

    return *out;
}
}  // namespace

auto Value::Bytes() const noexcept -> std::size_t
{
    auto out = std::size_t{34};

    if (const auto bytes = commitment(*this); false == bytes.empty()) {
        out += CompactSize{bytes.size()}.Size() + bytes.size();
    }

    if (amount_.has_value()) { out += CompactSize{amount(*this)}.Size(); }

    return out;
}

auto Value::Serialize(Writer&& out) const noexcept(false) -> void
{
    const auto size = Bytes();
    auto buffer = util::reserve(std::move(out), size, "cashtoken");
    const auto bytes = commitment(*this);
    auto bitfield = std::uint8_t{0};

    if (false == bytes.empty()) { bitfield |= has_commitment_; }

    if (nft_) { bitfield |= static_cast<std::uint8_t>(has_nft_ | capability_); }

    if (amount_.has_value()) { bitfield |= has_amount_; }

    *buffer.data() = marker_;
    advance(buffer, 1);
    util::copy(
        std::string_view{
            reinterpret_cast<const char*>(category_.data()), category_.size()},
        buffer, "category");
    *buffer.data() = static_cast<std::byte>(bitfield);
    advance(buffer, 1);

    if (false == bytes.empty()) {
        util::serialize_compact_size(bytes.size(), buffer, "commitment size");
        util::copy(bytes, buffer, "commitment");
    }

    if (amount_.has_value()) {
        util::serialize_compact_size(
            CompactSize{amount(*this)}, buffer, "amount");
    }

    util::check_finished(buffer);
}

auto Value::Serialize(protobuf::BlockchainTransactionOutput& out) const
    noexcept(false) -> void
{
    auto& token = *out.mutable_cashtoken();
    token.set_version(version_);
    token.set_category(category_.data(), category_.size());
    token.set_nft(nft_);
    token.set_capability(capability_);

    if (commitment_.has_value()) {
        const auto bytes = commitment_->Bytes();
        token.set_commitment(bytes.data(), bytes.size());
    } else {
        token.clear_commitment();
    }

    if (amount_.has_value()) {
        auto text = std::string{};

        if (false == amount_->Serialize(util::writer(text))) {
            throw std::runtime_error{"failed to serialize amount"};
        }

        token.set_amount(text);
    } else {
        token.clear_amount();
    }
}

auto Value::View() const noexcept -> cashtoken::View
{
    return {
        std::string_view{
            reinterpret_cast<const char*>(category_.data()), category_.size()},
        nft_, capability_, commitment(*this),
        amount_.has_value() ? std::addressof(*amount_) : nullptr};
}

auto operator==(const Value& lhs, const Value& rhs) noexcept -> bool
{
    return (lhs.category_ == rhs.category_) && (lhs.nft_ == rhs.nft_) &&
           (lhs.capability_ == rhs.capability_) &&
           (lhs.commitment_.has_value() == rhs.commitment_.has_value()) &&
           (commitment(lhs) == commitment(rhs)) && (lhs.amount_ == rhs.amount_);
}

auto deserialize(const protobuf::BlockchainTransactionOutput& in) noexcept(
    false) -> std::optional<Value>
{
    if (false == in.has_cashtoken()) { return std::nullopt; }

    const auto& token = in.cashtoken();
    auto out = Value{};
    const auto& category = token.category();

    if (out.category_.size() != category.size()) {
        throw std::runtime_error{"invalid category"};
    }

    std::memcpy(out.category_.data(), category.data(), category.size());
    out.nft_ = token.nft();

    if (highest_capability_ < token.capability()) {
        throw std::runtime_error{"invalid capability"};
    }

    out.capability_ = static_cast<std::uint8_t>(token.capability());

    if (token.has_commitment()) {
        out.commitment_.emplace(std::string_view{token.commitment()});
    }

    if (token.has_amount()) {
        out.amount_.emplace(factory::AmountFromSerialized(token.amount()));
    }

    return out;
}

auto deserialize(std::string_view& bytes, std::optional<Value>& out) noexcept(
    false) -> void
{
    out.reset();

    if (bytes.empty() || (marker_ != static_cast<std::byte>(bytes.front()))) {
        return;
    }

    bytes.remove_prefix(1);
    auto& value = out.emplace();
    const auto category =
        util::extract_prefix(bytes, value.category_.size(), "category");

    if (category.size() != value.category_.size()) {
        throw std::runtime_error{"failed to assign category"};
    }

    std::memcpy(value.category_.data(), category.data(), category.size());
    const auto bitfield = static_cast<std::uint8_t>(
        util::extract_prefix(bytes, 1, "bitfield").front());
    // A prefix is taken only in the form Serialize writes back: other bytes
    // would change the output, and the transaction's ids, on re-encoding.
    const auto capability =
        static_cast<std::uint8_t>(bitfield & capability_mask_);

    if (0 != (bitfield & reserved_bit_)) {
        throw std::runtime_error{"reserved bitfield bit set"};
    }

    if (0 != (bitfield & has_nft_)) {
        if (highest_capability_ < capability) {
            throw std::runtime_error{"invalid capability"};
        }

        value.nft_ = true;
        value.capability_ = capability;
    } else if (0 != capability) {
        throw std::runtime_error{"capability without an NFT"};
    }

    if (0 != (bitfield & has_commitment_)) {
        const auto size = decode(bytes, "unable to decode commitment size");

        if (0u == size) { throw std::runtime_error{"empty commitment"}; }

        const auto commitment = util::extract_prefix(
            bytes, static_cast<std::size_t>(size), "commitment");
        value.commitment_.emplace(commitment);
    }

    if (0 != (bitfield & has_amount_)) {
        value.amount_.emplace(decode(bytes, "unable to decode amount"));
    }
}
}  // namespace lumvex::blockchain::token::cashtoken

namespace lumvex::blockchain::token
{
auto from_hex(type::Type chain, Type type, std::string_view hex) noexcept
    -> Descriptor
{
    auto out = Descriptor{chain, type, {}};

    try {
        auto bytes = base::ByteArray{};
        // Text that does not decode leaves the id zero.
        if (bytes.DecodeHex(hex)) {
            const auto view = bytes.Bytes();
            std::memcpy(
                out.id_.data(), view.data(),
                std::min(view.size(), out.id_.size()));
        }
    } catch (...) {
    }

    return out;
}
}  // namespace lumvex::blockchain::token

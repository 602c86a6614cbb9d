#include "lumvex/v2/base/paymentcode/Preimage.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace lumvex::base::paymentcode
{
namespace
{
constexpr auto ed25519_key_size_ = std::size_t{32};
constexpr auto ed25519_version_ = 5U;
constexpr auto newest_secp256k1_version_ = 4U;

auto view(const std::byte* data, std::size_t size) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(data), size};
}

// The key field rule shared by every layout.
auto write_key(ReadView key, std::byte* field) noexcept -> void
{
    if (key.empty()) { return; }

    if (ed25519_key_size_ == key.size()) {
        std::memcpy(field + 1, key.data(), key.size());
    } else {
        std::memcpy(field, key.data(), std::min(key.size(), key_field_size_));
    }
}

auto read_key(ReadView field, unsigned int version) noexcept(false) -> ReadView
{
    if ((1U <= version) && (version <= newest_secp256k1_version_)) {
        return field;
    }

    if (ed25519_version_ == version) { return field.substr(1); }

    throw std::invalid_argument{
        "unsupported version: " + std::to_string(version)};
}

auto xor_into(std::byte* target, ReadView mask, std::size_t count) noexcept
    -> void
{
    for (auto i = std::size_t{0}; i < count; ++i) {
        target[i] ^= static_cast<std::byte>(mask[i]);
    }
}

constexpr auto masked_ = std::size_t{64};
}  // namespace

auto ExpectedPubkeySize(unsigned int version) noexcept(false) -> std::size_t
{
    if ((1U <= version) && (version <= newest_secp256k1_version_)) {
        return key_field_size_;
    }

    if (ed25519_version_ == version) { return ed25519_key_size_; }

    throw std::invalid_argument{
        "undefined version: " + std::to_string(version)};
}

XpubPreimage::XpubPreimage() noexcept
    : bytes_()
{
}

XpubPreimage::XpubPreimage(ReadView key, ReadView chaincode) noexcept
    : XpubPreimage()
{
    write_key(key, bytes_.data());

    if (!chaincode.empty()) {
        std::memcpy(
            bytes_.data() + key_field_size_, chaincode.data(),
            std::min(chaincode.size(), chain_code_size_));
    }
}

auto XpubPreimage::Bytes() const noexcept -> ReadView
{
    return view(bytes_.data(), bytes_.size());
}

auto XpubPreimage::Chaincode(unsigned int version) const noexcept(false)
    -> ReadView
{
    if ((1U <= version) && (version <= ed25519_version_)) {
        return Bytes().substr(key_field_size_);
    }

    throw std::invalid_argument{
        "unsupported version: " + std::to_string(version)};
}

auto XpubPreimage::Key(unsigned int version) const noexcept(false) -> ReadView
{
    return read_key(Bytes().substr(0, key_field_size_), version);
}

BinaryPreimage::BinaryPreimage() noexcept
    : version_()
    , features_()
    , xpub_()
    , bitmessage_version_()
    , bitmessage_stream_()
    , reserved_()
{
}

BinaryPreimage::BinaryPreimage(
    paymentcode::Version version,
    bool bitmessage,
    ReadView key,
    ReadView chaincode,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream) noexcept
    : version_(static_cast<std::byte>(version))
    , features_(bitmessage ? bitmessage_flag_ : std::byte{0})
    , xpub_(key, chaincode)
    , bitmessage_version_(static_cast<std::byte>(bitmessageVersion))
    , bitmessage_stream_(static_cast<std::byte>(bitmessageStream))
    , reserved_()
{
}

BinaryPreimage::BinaryPreimage(ReadView bytes) noexcept(false)
    : BinaryPreimage()
{
    if (size_ != bytes.size()) {
        throw std::invalid_argument{
            "wrong size for binary payment code: " +
            std::to_string(bytes.size())};
    }

    std::memcpy(&version_, bytes.data(), size_);
}

auto BinaryPreimage::ApplyMask(ReadView mask) noexcept(false) -> void
{
    if (mask.size() < masked_) {
        throw std::invalid_argument{"mask too short"};
    }

    // The x coordinate and the chain code follow the sign byte.
    xor_into(xpub_.bytes_.data() + 1, mask, masked_);
}

auto BinaryPreimage::BitmessageStream() const noexcept -> std::uint8_t
{
    return std::to_integer<std::uint8_t>(bitmessage_stream_);
}

auto BinaryPreimage::BitmessageVersion() const noexcept -> std::uint8_t
{
    return std::to_integer<std::uint8_t>(bitmessage_version_);
}

auto BinaryPreimage::Bytes() const noexcept -> ReadView
{
    return view(&version_, size_);
}

auto BinaryPreimage::HaveBitmessage() const noexcept -> bool
{
    return std::byte{0} != (features_ & bitmessage_flag_);
}

auto BinaryPreimage::Version() const noexcept -> paymentcode::Version
{
    return std::to_integer<paymentcode::Version>(version_);
}

auto BinaryPreimage::Xpub() const noexcept -> const XpubPreimage&
{
    return xpub_;
}

Base58Preimage::Base58Preimage() noexcept
    : Base58Preimage(BinaryPreimage{})
{
}

Base58Preimage::Base58Preimage(BinaryPreimage&& binary) noexcept
    : prefix_(base58_prefix_)
    , binary_(binary)
{
}

Base58Preimage::Base58Preimage(
    paymentcode::Version version,
    bool bitmessage,
    ReadView key,
    ReadView chaincode,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream) noexcept
    : Base58Preimage(BinaryPreimage{
          version, bitmessage, key, chaincode, bitmessageVersion,
          bitmessageStream})
{
}

auto Base58Preimage::Binary() const noexcept -> const BinaryPreimage&
{
    return binary_;
}

auto Base58Preimage::Bytes() const noexcept -> ReadView
{
    return view(&prefix_, size_);
}

BinaryPreimage_3::BinaryPreimage_3() noexcept
    : bytes_()
{
}

BinaryPreimage_3::BinaryPreimage_3(
    paymentcode::Version version,
    ReadView key) noexcept
    : BinaryPreimage_3()
{
    bytes_[0] = static_cast<std::byte>(version);
    write_key(key, bytes_.data() + 1);
}

auto BinaryPreimage_3::ApplyMask(ReadView mask) noexcept(false) -> void
{
    if (mask.size() < chain_code_size_) {
        throw std::invalid_argument{"mask too short"};
    }

    xor_into(bytes_.data() + 2, mask, chain_code_size_);
}

auto BinaryPreimage_3::Bytes() const noexcept -> ReadView
{
    return view(bytes_.data(), bytes_.size());
}

auto BinaryPreimage_3::Key() const noexcept(false) -> ReadView
{
    return read_key(KeyField(), Version());
}

auto BinaryPreimage_3::KeyField() const noexcept -> ReadView
{
    return Bytes().substr(1);
}

auto BinaryPreimage_3::Version() const noexcept -> paymentcode::Version
{
    return std::to_integer<paymentcode::Version>(bytes_[0]);
}

Base58Preimage_3::Base58Preimage_3() noexcept
    : Base58Preimage_3(BinaryPreimage_3{})
{
}

Base58Preimage_3::Base58Preimage_3(BinaryPreimage_3&& binary) noexcept
    : prefix_(base58_prefix_3_)
    , binary_(binary)
{
}

auto Base58Preimage_3::Binary() const noexcept -> const BinaryPreimage_3&
{
    return binary_;
}

auto Base58Preimage_3::Bytes() const noexcept -> ReadView
{
    return view(&prefix_, size_);
}
}  // namespace lumvex::base::paymentcode

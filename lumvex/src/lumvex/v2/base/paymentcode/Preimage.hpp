#pragma once

// The byte layouts of a payment code. Each is a fixed-size record exactly as
// long as its layout and reads as a byte view of that size.
//
// XpubPreimage (65): key field (33), chain code (32).
// BinaryPreimage (80), versions 1 and 2: version, features (bit 7: the code
//   announces a bitmessage address), key field (33: sign byte, x), chain code
//   (32), bitmessage version, bitmessage stream, 11 reserved zero bytes.
// Base58Preimage (81): 0x47, then a BinaryPreimage.
// BinaryPreimage_3 (34), versions 3 to 5: version, key field (33; for
//   version 5 a zero byte, then the 32-byte Ed25519 key).
// Base58Preimage_3 (35): 0x22, then a BinaryPreimage_3.
//
// A key written into a key field: 33 bytes are copied whole, 32 bytes go
// behind a zero byte, any other size copies its first min(size, 33) bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumvex
{
using ReadView = std::string_view;
}  // namespace lumvex

namespace lumvex::base::paymentcode
{
using Version = std::uint8_t;

inline constexpr auto key_field_size_ = std::size_t{33};
inline constexpr auto chain_code_size_ = std::size_t{32};
inline constexpr auto bitmessage_flag_ = std::byte{0x80};
inline constexpr auto base58_prefix_ = std::byte{0x47};
inline constexpr auto base58_prefix_3_ = std::byte{0x22};

// 33 for versions 1 to 4, 32 for 5. Throws std::invalid_argument "undefined
// version: <v>" for any other.
auto ExpectedPubkeySize(unsigned int version) noexcept(false) -> std::size_t;

class XpubPreimage
{
public:
    static constexpr auto size_ = key_field_size_ + chain_code_size_;

    [[nodiscard]] auto Bytes() const noexcept -> ReadView;
    // The 32 bytes after the key field, for versions 1 to 5. Throws
    // std::invalid_argument "unsupported version: <v>" for any other.
    [[nodiscard]] auto Chaincode(unsigned int version) const noexcept(false)
        -> ReadView;
    // Versions 1 to 4: the whole key field; 5: its bytes 1 to 32. Throws as
    // Chaincode.
    [[nodiscard]] auto Key(unsigned int version) const noexcept(false)
        -> ReadView;

    operator ReadView() const noexcept { return Bytes(); }

    XpubPreimage() noexcept;
    XpubPreimage(ReadView key, ReadView chaincode) noexcept;

private:
    friend class BinaryPreimage;

    std::array<std::byte, size_> bytes_;
};

class BinaryPreimage
{
public:
    static constexpr auto size_ = std::size_t{80};

    [[nodiscard]] auto BitmessageStream() const noexcept -> std::uint8_t;
    [[nodiscard]] auto BitmessageVersion() const noexcept -> std::uint8_t;
    [[nodiscard]] auto Bytes() const noexcept -> ReadView;
    // Bit 7 of the features byte; the other bits mean nothing.
    [[nodiscard]] auto HaveBitmessage() const noexcept -> bool;
    [[nodiscard]] auto Version() const noexcept -> paymentcode::Version;
    [[nodiscard]] auto Xpub() const noexcept -> const XpubPreimage&;

    // XORs the key's x coordinate with mask bytes 0 to 31 and the chain code
    // with mask bytes 32 to 63; everything else stays. A mask shorter than
    // 64 bytes throws std::invalid_argument "mask too short".
    auto ApplyMask(ReadView mask) noexcept(false) -> void;

    operator ReadView() const noexcept { return Bytes(); }

    // 80 zero bytes: version 0.
    BinaryPreimage() noexcept;
    BinaryPreimage(
        paymentcode::Version version,
        bool bitmessage,
        ReadView key,
        ReadView chaincode,
        std::uint8_t bitmessageVersion,
        std::uint8_t bitmessageStream) noexcept;
    // Exactly 80 bytes, copied as they are; any other size throws
    // std::invalid_argument "wrong size for binary payment code: <n>".
    explicit BinaryPreimage(ReadView bytes) noexcept(false);

private:
    std::byte version_;
    std::byte features_;
    XpubPreimage xpub_;
    std::byte bitmessage_version_;
    std::byte bitmessage_stream_;
    std::array<std::byte, 11> reserved_;
};

class Base58Preimage
{
public:
    static constexpr auto size_ = BinaryPreimage::size_ + 1U;

    [[nodiscard]] auto Binary() const noexcept -> const BinaryPreimage&;
    [[nodiscard]] auto Bytes() const noexcept -> ReadView;

    operator ReadView() const noexcept { return Bytes(); }

    Base58Preimage() noexcept;
    explicit Base58Preimage(BinaryPreimage&& binary) noexcept;
    Base58Preimage(
        paymentcode::Version version,
        bool bitmessage,
        ReadView key,
        ReadView chaincode,
        std::uint8_t bitmessageVersion,
        std::uint8_t bitmessageStream) noexcept;

private:
    std::byte prefix_;
    BinaryPreimage binary_;
};

class BinaryPreimage_3
{
public:
    static constexpr auto size_ = key_field_size_ + 1U;

    [[nodiscard]] auto Bytes() const noexcept -> ReadView;
    // The key field read by the preimage's own version, as XpubPreimage::Key.
    [[nodiscard]] auto Key() const noexcept(false) -> ReadView;
    [[nodiscard]] auto KeyField() const noexcept -> ReadView;
    [[nodiscard]] auto Version() const noexcept -> paymentcode::Version;

    // XORs key field bytes 1 to 32 with mask bytes 0 to 31. A mask shorter
    // than 32 bytes throws std::invalid_argument "mask too short".
    auto ApplyMask(ReadView mask) noexcept(false) -> void;

    operator ReadView() const noexcept { return Bytes(); }

    // 34 zero bytes: version 0.
    BinaryPreimage_3() noexcept;
    BinaryPreimage_3(paymentcode::Version version, ReadView key) noexcept;

private:
    std::array<std::byte, size_> bytes_;
};

class Base58Preimage_3
{
public:
    static constexpr auto size_ = BinaryPreimage_3::size_ + 1U;

    [[nodiscard]] auto Binary() const noexcept -> const BinaryPreimage_3&;
    [[nodiscard]] auto Bytes() const noexcept -> ReadView;

    operator ReadView() const noexcept { return Bytes(); }

    Base58Preimage_3() noexcept;
    explicit Base58Preimage_3(BinaryPreimage_3&& binary) noexcept;

private:
    std::byte prefix_;
    BinaryPreimage_3 binary_;
};

static_assert(sizeof(XpubPreimage) == XpubPreimage::size_);
static_assert(sizeof(BinaryPreimage) == BinaryPreimage::size_);
static_assert(sizeof(Base58Preimage) == Base58Preimage::size_);
static_assert(sizeof(BinaryPreimage_3) == BinaryPreimage_3::size_);
static_assert(sizeof(Base58Preimage_3) == Base58Preimage_3::size_);
}  // namespace lumvex::base::paymentcode

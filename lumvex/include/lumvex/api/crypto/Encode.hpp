#pragma once

// Text forms of byte strings: Base58, Base58 with a 4-byte checksum, Base64
// in 72-character lines, Z85 and armored text. Every operation reports
// failure as false and writes nothing then.

#include <string_view>

namespace lumvex
{
using ReadView = std::string_view;
class Writer;
}  // namespace lumvex

namespace lumvex::api::crypto::internal
{
class Encode;
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
class Encode
{
public:
    // Armored text whose begin and end lines carry the bookend. False before
    // the object factory is handed over, for bytes whose text an armored body
    // can not hold, and for a bookend with a line feed or NUL or of more than
    // 2,020 characters (its text would not read back).
    virtual auto Armor(
        ReadView input,
        Writer&& output,
        std::string_view bookend) const noexcept -> bool = 0;
    virtual auto Base58Encode(ReadView input, Writer&& output) const noexcept
        -> bool = 0;
    // Refuses any character outside the Base58 alphabet, blanks included,
    // and texts of more than 256 characters (longer than any form read).
    virtual auto Base58Decode(std::string_view input, Writer&& output)
        const noexcept -> bool = 0;
    // The Base58 text of the bytes and their double-SHA-256 checksum. No bytes
    // give the empty text.
    virtual auto Base58CheckEncode(ReadView input, Writer&& output)
        const noexcept -> bool = 0;
    // Drops characters outside the alphabet, then checks and strips the
    // checksum. More than 256 characters of the alphabet are refused.
    virtual auto Base58CheckDecode(std::string_view input, Writer&& output)
        const noexcept -> bool = 0;
    // Lines of 72 characters, then the codec's NUL and a final line feed.
    // Refuses more than 1,610,612,733 bytes.
    virtual auto Base64Encode(ReadView input, Writer&& output) const noexcept
        -> bool = 0;
    // Ignores characters outside the Base64 set; no decoded bytes is failure.
    // Refuses more than 2,147,483,644 characters of the set.
    virtual auto Base64Decode(std::string_view input, Writer&& output)
        const noexcept -> bool = 0;
    // The bytes inside the first frame of the text: the lines between the
    // first marker line holding "-----BEGIN" and the next one holding
    // "-----END". False before the object factory is handed over, without
    // such a frame, and for a body that decodes to nothing; an empty body
    // gives no bytes.
    virtual auto Dearmor(std::string_view input, Writer&& output) const noexcept
        -> bool = 0;
    [[nodiscard]] virtual auto InternalEncode() const noexcept
        -> const internal::Encode& = 0;
    // Input length a multiple of 4.
    virtual auto Z85Encode(ReadView input, Writer&& output) const noexcept
        -> bool = 0;
    // Input length a non-zero multiple of 5. A character outside the Z85
    // alphabet anywhere in the text fails the whole text: nothing is written.
    virtual auto Z85Decode(std::string_view input, Writer&& output)
        const noexcept -> bool = 0;
    [[nodiscard]] virtual auto InternalEncode() noexcept
        -> internal::Encode& = 0;

    Encode() = default;
    Encode(const Encode&) = delete;
    Encode(Encode&&) = delete;
    auto operator=(const Encode&) -> Encode& = delete;
    auto operator=(Encode&&) -> Encode& = delete;
    virtual ~Encode() = default;
};
}  // namespace lumvex::api::crypto

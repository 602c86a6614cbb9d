#pragma once

// Armored text: the printable form in which binary records travel inside
// text. The object is a legacy string whose text is the body, Base64 in lines
// of 72 characters; WriteArmoredString frames the body between marker lines
// and LoadFromString cuts a body out of a larger text.

#include <string_view>

#include "lumvex/util/Pimpl.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex
{
// Marker texts; other code tests text for them to tell whether it is armored.
inline constexpr char lv_begin_armored_[] = "-----BEGIN LV ARMORED";
inline constexpr char lv_end_armored_[] = "-----END LV ARMORED";
inline constexpr char lv_begin_armored_escaped_[] = "- -----BEGIN LV ARMORED";

class Armored : virtual public lvx::String
{
public:
    // An empty object that encodes through crypto, which must outlive it.
    static auto Factory(const api::Crypto& crypto) -> util::Pimpl<Armored>;

    ~Armored() override = default;

    // A new object with the same crypto service and a copy of the body.
    [[nodiscard]] auto clone() const -> Armored* override = 0;
    // Clears output, then decodes the body into it. An empty body gives true
    // and no bytes; a body holding a character other than Base64's, blanks
    // and line ends, or one that decodes to nothing, is logged and gives
    // false.
    // The flag is accepted for the callers' sake and changes nothing.
    virtual auto GetData(base::Data& output, bool lineBreaks) const -> bool = 0;
    // Replaces out with the framed text: begin marker carrying type, the
    // "Version:" and "Comment:" lines, an empty line, the body, the end
    // marker and an empty line. escaped puts "- " before both markers.
    // False, with out empty, when the framed text is longer than a string
    // holds or type holds a NUL.
    virtual auto WriteArmoredString(
        lvx::String& out,
        std::string_view type,
        bool escaped) const -> bool = 0;
    // Replaces the body with the lines between the first marker line that
    // contains begin (any marker line when begin is empty) and the next one
    // that contains "-----END", skipping "Version:" and "Comment:" lines.
    // The input's read position is back at its start afterwards. A missing
    // begin or end marker is logged and gives false (a missing end keeps the
    // lines read so far). Lines cut from long ones gain a line feed each; a
    // body that outgrows a string that way is logged and gives false with an
    // empty body.
    virtual auto LoadFromString(
        lvx::String& in,
        bool escaped,
        std::string_view begin) -> bool = 0;
    // Empties the body, then stores the Base64 text of the bytes (no bytes:
    // an empty body). Bytes whose text the body can not hold are logged and
    // give false with an empty body. The flag changes nothing.
    virtual auto SetData(const base::Data& input, bool lineBreaks) -> bool = 0;

    Armored(const Armored&) = delete;
    Armored(Armored&&) = delete;
    auto operator=(const Armored&) -> Armored& = delete;
    auto operator=(Armored&&) -> Armored& = delete;

protected:
    Armored() = default;
};
}  // namespace lumvex

namespace lumvex::Factory
{
// New objects on the general heap, owned by the caller; never null. A fill
// that fails leaves the object empty.
auto Armored(const api::Crypto& crypto) -> lumvex::Armored*;
auto Armored(const api::Crypto& crypto, const base::Data& input)
    -> lumvex::Armored*;
}  // namespace lumvex::Factory

#pragma once

#include <string_view>

#include "core/armored/Armored.hpp"
#include "lvx/common/StringPrivate.hpp"

namespace lumvex::implementation
{
// The body is the string's own text; the crypto service supplies Base64.
class Armored final
    : virtual public lumvex::Armored
    , public implementation::String
{
public:
    [[nodiscard]] auto clone() const -> Armored* final;
    auto GetData(base::Data& output, bool lineBreaks) const -> bool final;
    auto WriteArmoredString(
        lvx::String& out,
        std::string_view type,
        bool escaped) const -> bool final;
    auto LoadFromString(lvx::String& in, bool escaped, std::string_view begin)
        -> bool final;
    auto SetData(const base::Data& input, bool lineBreaks) -> bool final;

    explicit Armored(const api::Crypto& crypto) noexcept;
    Armored(const Armored&) = delete;
    Armored(Armored&&) = delete;
    auto operator=(const Armored&) -> Armored& = delete;
    auto operator=(Armored&&) -> Armored& = delete;

    ~Armored() final = default;

private:
    const api::Crypto& crypto_;
};
}  // namespace lumvex::implementation

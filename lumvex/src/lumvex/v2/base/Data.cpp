#include "lumvex/base/Data.hpp"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::base
{
auto operator==(const Data& lhs, const Data& rhs) noexcept -> bool
{
    const auto size = lhs.size();

    if (rhs.size() != size) { return false; }

    const auto* l = static_cast<const unsigned char*>(lhs.data());
    const auto* r = static_cast<const unsigned char*>(rhs.data());
    auto difference = 0u;

    // Every byte is visited so the time taken does not depend on where two
    // secrets differ.
    for (auto i = std::size_t{0}; i < size; ++i) {
        difference |= static_cast<unsigned>(l[i] ^ r[i]);
    }

    return 0u == difference;
}

auto operator<=>(const Data& lhs, const Data& rhs) noexcept
    -> std::strong_ordering
{
    const auto lSize = lhs.size();
    const auto rSize = rhs.size();
    const auto common = std::min(lSize, rSize);

    if (0u < common) {
        const auto result = std::memcmp(lhs.data(), rhs.data(), common);

        if (0 > result) { return std::strong_ordering::less; }
        if (0 < result) { return std::strong_ordering::greater; }
    }

    return lSize <=> rSize;
}
}  // namespace lumvex::base

namespace lumvex::util
{
auto Logger::AsHex(const base::Data& data) const noexcept -> const Logger&
{
    if (false == IsActive()) { return *this; }

    // The bytes of a secret never reach a log line.
    if (nullptr != dynamic_cast<const base::Secret*>(&data)) {
        return (*this)("[secret]");
    }

    try {
        return (*this)(data.AsHex());
    } catch (...) {
        return *this;
    }
}
}  // namespace lumvex::util

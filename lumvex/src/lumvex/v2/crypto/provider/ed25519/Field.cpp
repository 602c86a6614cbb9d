#include "lumvex/v2/crypto/provider/ed25519/Field.hpp"

#include <stdexcept>

namespace lumvex::crypto::provider::ed25519
{
namespace
{
auto reduce(const Integer& value) noexcept(false) -> Integer
{
    auto out = Integer{value % modulus()};

    if (out < 0) { out += modulus(); }

    return out;
}
}  // namespace

auto modulus() noexcept -> const Integer&
{
    static const auto p = [] {
        auto out = Integer{1};
        out <<= 255;
        out -= 19;

        return out;
    }();

    return p;
}

auto load_le(std::span<const std::byte> in) noexcept(false) -> Integer
{
    auto out = Integer{};

    for (auto i = in.size(); i > 0u; --i) {
        out <<= 8;
        out |= std::to_integer<unsigned>(in[i - 1u]);
    }

    return out;
}

auto store_le(Integer value, std::span<std::byte> out) noexcept(false) -> void
{
    auto r = reduce(value);

    for (auto& byte : out) {
        byte = static_cast<std::byte>(static_cast<unsigned>(r & 0xff));
        r >>= 8;
    }
}

auto pow_mod(Integer base, Integer exponent) noexcept(false) -> Integer
{
    auto result = Integer{1};
    base = reduce(base);

    while (exponent > 0) {
        if (0 != (exponent & 1)) { result = reduce(result * base); }

        exponent >>= 1;
        base = reduce(base * base);
    }

    return result;
}

auto invert(const Integer& x) noexcept(false) -> Integer
{
    if (0 == reduce(x)) { throw std::invalid_argument{"zero denominator"}; }

    return pow_mod(x, modulus() - 2);
}
}  // namespace lumvex::crypto::provider::ed25519

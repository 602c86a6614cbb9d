#include "lumvex/v2/crypto/provider/Secp256k1Checks.hpp"

#include <stdexcept>
#include <string>

#include "lumvex/util/Bytes.hpp"

namespace lumvex::crypto::provider::secp256k1
{
namespace
{
auto check_size(ReadView scalar) noexcept(false) -> void
{
    if (32u != scalar.size()) {
        throw std::invalid_argument{std::string{"invalid scalar size: "}.append(
            std::to_string(scalar.size()))};
    }
}
}  // namespace

auto check_scalar(ReadView scalar) noexcept(false) -> void
{
    if (false == util::valid(scalar)) {
        throw std::invalid_argument{"missing scalar"};
    }
    check_size(scalar);
}

auto check_tweak(ReadView publicKey, ReadView tweak) noexcept(false) -> void
{
    if (false == util::valid(publicKey)) {
        throw std::invalid_argument{"invalid public key"};
    }
    if (false == util::valid(tweak)) {
        throw std::invalid_argument{"invalid scalar"};
    }
    check_size(tweak);
}
}  // namespace lumvex::crypto::provider::secp256k1

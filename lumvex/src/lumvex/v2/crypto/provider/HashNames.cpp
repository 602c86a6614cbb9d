// The hash names of legacy signed documents.

#include <array>
#include <string_view>
#include <utility>

#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::crypto::provider
{
namespace
{
// In the order StringToHashType tries them.
constexpr auto names_ = std::array<std::pair<const char*, HashType>, 9>{{
    {"NULL", HashType::none},
    {"SHA256", HashType::Sha256},
    {"SHA512", HashType::Sha512},
    {"SHA3-256", HashType::Sha3_256},
    {"BLAKE2B160", HashType::Blake2b160},
    {"BLAKE2B256", HashType::Blake2b256},
    {"BLAKE2B512", HashType::Blake2b512},
    {"X11", HashType::X11},
    {"KECCAK256", HashType::Keccak256},
}};

constexpr auto name_of(HashType type) noexcept -> const char*
{
    for (const auto& [name, value] : names_) {
        if (value == type) { return name; }
    }

    return "ERROR";
}
}  // namespace

auto Hash::HashTypeToString(HashType type) -> util::Pimpl<lvx::String>
{
    auto out = lvx::String::Factory();
    out->Set(name_of(type));

    return out;
}

auto Hash::StringToHashType(const lvx::String& name) -> HashType
{
    for (const auto& [text, value] : names_) {
        if (name.Compare(text)) { return value; }
    }

    return HashType::invalid;
}
}  // namespace lumvex::crypto::provider

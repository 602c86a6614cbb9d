#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
namespace
{
auto little_endian(blockchain::Type chain) noexcept -> std::array<char, 4>
{
    const auto value = static_cast<std::uint32_t>(chain);

    return {
        static_cast<char>(value & 0xffu),
        static_cast<char>((value >> 8u) & 0xffu),
        static_cast<char>((value >> 16u) & 0xffu),
        static_cast<char>((value >> 24u) & 0xffu)};
}
}  // namespace

auto Account::GetID(
    const api::internal::Factory& factory,
    const base::identifier::Nym& nym,
    blockchain::Type chain) noexcept -> base::identifier::Account
{
    const auto suffix = little_endian(chain);
    auto preimage = std::string{nym.Bytes()};
    preimage.append(suffix.data(), suffix.size());

    return factory.AccountIDFromPreimage(
        ReadView{preimage},
        base::identifier::AccountSubtype::blockchain_account);
}
}  // namespace lumvex::blockchain::crypto::internal

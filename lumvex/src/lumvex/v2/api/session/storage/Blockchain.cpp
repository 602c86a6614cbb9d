#include "lumvex/v2/api/session/storage/Blockchain.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::blockchain::crypto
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

auto blockchain_thread_item_id(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    blockchain::Type chain,
    const blockchain::transaction::Hash& txid) noexcept -> base::Identifier
{
    const auto key = little_endian(chain);
    auto hmac = std::string{};

    if (false == crypto.Hash().HMAC(
                     lumvex::crypto::HashType::Sha256,
                     ReadView{key.data(), key.size()}, txid.Bytes(),
                     util::writer(hmac))) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return factory.IdentifierFromPreimage(ReadView{hmac});
}
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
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

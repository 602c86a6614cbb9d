// The text, unit and identifier forms of block-chain accounts and their
// transactions, and the standard and name of an HD path.

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
// The token id in lower-case hex with its trailing zero bytes left out; a
// zero digit that ends the last remaining byte stays.
auto token_id_text(const blockchain::token::Descriptor& token) -> std::string
{
    static constexpr auto digits = std::string_view{"0123456789abcdef"};
    auto out = std::string{};
    out.reserve(2U * token.id_.size());

    for (const auto byte : token.id_) {
        const auto value = std::to_integer<unsigned>(byte);
        out.push_back(digits[value >> 4U]);
        out.push_back(digits[value & 0x0fU]);
    }

    while ((false == out.empty()) && ('0' == out.back())) { out.pop_back(); }

    if (1U == (out.size() % 2U)) { out.push_back('0'); }

    return out;
}
}  // namespace

auto blockchain_thread_item_id(
    const api::Crypto& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const blockchain::transaction::Hash& txid) noexcept -> base::Identifier
{
    const auto value = static_cast<std::uint32_t>(chain);
    const auto key = std::array<char, 4>{
        static_cast<char>(value & 0xffU),
        static_cast<char>((value >> 8U) & 0xffU),
        static_cast<char>((value >> 16U) & 0xffU),
        static_cast<char>((value >> 24U) & 0xffU)};
    auto preimage = std::string{};
    const auto hmac = crypto.Hash().HMAC(
        lumvex::crypto::HashType::Sha256, ReadView{key.data(), key.size()},
        txid.Bytes(), util::writer(preimage));

    if (false == hmac) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return factory.IdentifierFromPreimage(preimage);
}

auto get_name(const lumvex::crypto::hd::Path& path, HDProtocol standard)
    -> std::string
{
    auto out = std::string{print(standard)};
    out.append(": ");
    out.append(lumvex::crypto::hd::print(path, false));

    return out;
}

auto get_standard(const lumvex::crypto::hd::Path& path) noexcept -> HDProtocol
{
    static constexpr auto hardened = lumvex::crypto::hd::Index{0x80000000U};
    const auto children = path.Children();

    if (children.empty()) { return HDProtocol::BIP32; }

    switch (children.front()) {
    case hardened | 44U: {
        return HDProtocol::BIP44;
    }
    case hardened | 49U: {
        return HDProtocol::BIP49;
    }
    case hardened | 84U: {
        return HDProtocol::BIP84;
    }
    default: {
        return HDProtocol::BIP32;
    }
    }
}

auto print(const Target& target) noexcept -> std::string
{
    const auto* token = std::get_if<blockchain::token::Descriptor>(&target);
    const auto chain =
        std::string{contract::print(blockchain_to_unit(base_chain(target)))};

    if (nullptr == token) { return chain; }

    auto out =
        std::string{contract::print(blockchain::token::token_to_unit(*token))};
    out.append(" on ");
    out.append(chain);
    out.append(" (");
    out.append(blockchain::token::print(token->type_));
    out.append(" 0x");
    out.append(token_id_text(*token));
    out.append(")");

    return out;
}

auto target_to_unit(const Target& target) noexcept
    -> contract::unittype::UnitType
{
    if (const auto* token =
            std::get_if<blockchain::token::Descriptor>(&target)) {
        return blockchain::token::token_to_unit(*token);
    }

    return blockchain_to_unit(std::get<blockchain::Type>(target));
}
}  // namespace lumvex::blockchain::crypto

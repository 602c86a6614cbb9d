#include "lumvex/display/Maps.hpp"

#include <array>
#include <cstdint>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lumvex/protobuf/ContactItemAttribute.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/v2/display/UnitClaims.hpp"
#include "lumvex/v2/protobuf/contact/Tables.hpp"

namespace lumvex::display
{
namespace
{
using ClaimMap = std::unordered_map<std::uint32_t, std::uint32_t>;

auto unit_to_claim() noexcept(false) -> const ClaimMap&
{
    static const auto map = [] {
        auto out = ClaimMap{};

        for (const auto& [unit, claim] : catalogue::UnitClaims()) {
            out.try_emplace(static_cast<std::uint32_t>(unit), claim);
        }

        return out;
    }();

    return map;
}

auto claim_to_unit() noexcept(false) -> const ClaimMap&
{
    static const auto map = [] {
        auto out = ClaimMap{};

        for (const auto& [unit, claim] : unit_to_claim()) {
            out.try_emplace(claim, unit);
        }

        return out;
    }();

    return map;
}

auto find(const ClaimMap& map, std::uint32_t key) noexcept -> std::uint32_t
{
    const auto i = map.find(key);

    return (map.end() == i) ? 0u : i->second;
}

// Both enumerations of each pair share their numbers; any other number
// answers 0.
constexpr auto attributes_ = std::uint32_t{3};
constexpr auto sections_ = std::uint32_t{10};

constexpr auto standards_ = std::array<std::string_view, 17>{
    "null",     "SLP",    "Cashtoken", "ERC-20", "ERC-721", "ERC-1155",
    "ERC-4626", "EOS",    "NEP-5",     "NEP-11", "NEP-17",  "TZIP-7",
    "TZIP-12",  "TRC-20", "TRC-10",    "BEP-2",  "BSC-20",
};

// Identity types 1 to 5 share their numbers with the claim types; a bot is
// CITEMTYPE_BOT.
constexpr auto nym_claims_ =
    std::array<std::uint32_t, 7>{0, 1, 2, 3, 4, 5, 175};

auto address(std::string_view hex) noexcept -> std::array<std::byte, 32>
{
    auto out = std::array<std::byte, 32>{};
    const auto nibble = [](char c) {
        return static_cast<unsigned>(('a' <= c) ? (c - 'a' + 10) : (c - '0'));
    };

    for (auto i = std::size_t{0}; (2u * i + 1u) < hex.size(); ++i) {
        out[i] = static_cast<std::byte>(
            (nibble(hex[2u * i]) << 4u) | nibble(hex[2u * i + 1u]));
    }

    return out;
}

struct TokenUnit
{
    blockchain::token::Descriptor token_;
    contract::unittype::UnitType unit_;
};

// Tokens whose contract address has a published source; the addresses of
// the other token units are left out rather than guessed, so those tokens
// answer Error.
auto token_units() noexcept -> const std::vector<TokenUnit>&
{
    using blockchain::type::Type;
    using Standard = blockchain::token::Type;
    using enum contract::unittype::UnitType;
    static const auto table = std::vector<TokenUnit>{
        {{Type::Ethereum, Standard::erc20,
          address("bb9bc244d798123fde783fcc1c72d3bb8c189413")},
         erc20_eth_dao},
        {{Type::Ethereum, Standard::erc20,
          address("dac17f958d2ee523a2206206994597c13d831ec7")},
         erc20_eth_usdt},
        {{Type::Ethereum, Standard::erc20,
          address("a0b86991c6218b36c1d19d4a2e9eb0ce3606eb48")},
         erc20_eth_usdc},
        {{Type::BinanceChain, Standard::bep2,
          address("7130d2a12b9bcbfae4f2634d864a1ee1ce3ead9c")},
         bep2_bnb_btcb},
        {{Type::BNBSmartChain, Standard::bsc20,
          address("0e09fabb73bd3ade0a17ecc321fd13a19e81ce82")},
         bsc20_bsc_cake},
        {{Type::Tron, Standard::trc20,
          address("032017411f4663b317fe77c257d28d5cd1b26e3d")},
         trc20_trx_btt},
        {{Type::Ethereum_sepolia, Standard::erc20,
          address("0fef0c76f042f3e57a9ca19e91285d0675d6d5bf")},
         erc20_ethsepolia_theta2},
    };

    return table;
}

auto english(
    const protobuf::contact::DisplayNameTable& names,
    std::uint32_t value) noexcept -> std::string_view
{
    try {
        const auto i = names.find({value, "en"});

        if (names.end() != i) { return i->second; }
    } catch (...) {
    }

    return "unknown";
}

template <typename Out, typename In>
auto same_number(In in, std::uint32_t last) noexcept -> Out
{
    const auto value = static_cast<std::int64_t>(in);

    if ((0 > value) || (last < value)) { return static_cast<Out>(0); }

    return static_cast<Out>(value);
}
}  // namespace
}  // namespace lumvex::display

namespace lumvex::contract
{
auto UnitToClaim(unittype::UnitType unit) noexcept
    -> base::web_of_trust::claim::Type
{
    return static_cast<base::web_of_trust::claim::Type>(display::find(
        display::unit_to_claim(), static_cast<std::uint32_t>(unit)));
}

auto print(unittype::UnitType unit) noexcept -> std::string_view
{
    return base::web_of_trust::claim::print(UnitToClaim(unit));
}
}  // namespace lumvex::contract

namespace lumvex::base::web_of_trust::claim
{
auto ClaimToUnit(Type type) noexcept -> contract::unittype::UnitType
{
    return static_cast<contract::unittype::UnitType>(display::find(
        display::claim_to_unit(), static_cast<std::uint32_t>(type)));
}

auto ClaimToNym(Type type) noexcept -> identity::Type
{
    const auto value = static_cast<std::uint32_t>(type);

    for (auto i = std::size_t{0}; i < display::nym_claims_.size(); ++i) {
        if (display::nym_claims_[i] == value) {
            return static_cast<identity::Type>(i);
        }
    }

    return identity::Type::invalid;
}

auto DefaultVersion() noexcept -> std::uint32_t
{
    return 6;
}

auto print(Type type) noexcept -> std::string_view
{
    return display::english(
        protobuf::contact::ContactItemTypes(),
        static_cast<std::uint32_t>(type));
}

auto print(SectionType section) noexcept -> std::string_view
{
    return display::english(
        protobuf::contact::ContactSectionNames(),
        static_cast<std::uint32_t>(translate(section)));
}

auto translate(Attribute in) noexcept -> protobuf::ContactItemAttribute
{
    return display::same_number<protobuf::ContactItemAttribute>(
        in, display::attributes_);
}

auto translate(SectionType in) noexcept -> protobuf::ContactSectionName
{
    return display::same_number<protobuf::ContactSectionName>(
        in, display::sections_);
}
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::identity
{
auto NymToClaim(Type type) noexcept -> base::web_of_trust::claim::Type
{
    const auto value = static_cast<std::uint32_t>(type);

    if (value < display::nym_claims_.size()) {
        return static_cast<base::web_of_trust::claim::Type>(
            display::nym_claims_[value]);
    }

    return {};
}
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
auto translate(ContactItemAttribute in) noexcept
    -> base::web_of_trust::claim::Attribute
{
    return display::same_number<base::web_of_trust::claim::Attribute>(
        in, display::attributes_);
}

auto translate(ContactSectionName in) noexcept
    -> base::web_of_trust::claim::SectionType
{
    return display::same_number<base::web_of_trust::claim::SectionType>(
        in, display::sections_);
}
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::token
{
auto print(Type type) noexcept -> std::string_view
{
    const auto value = static_cast<std::uint32_t>(type);

    if (value < display::standards_.size()) {
        return display::standards_[value];
    }

    return "invalid token type";
}

auto token_to_unit(const Descriptor& token) noexcept
    -> contract::unittype::UnitType
{
    for (const auto& [known, unit] : display::token_units()) {
        if (known == token) { return unit; }
    }

    return contract::unittype::UnitType::Error;
}
}  // namespace lumvex::blockchain::token

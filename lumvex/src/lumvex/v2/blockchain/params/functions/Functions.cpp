#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"

namespace lumvex::blockchain
{
namespace
{
using namespace std::literals;
using HashType = lumvex::crypto::HashType;

auto system_strategy() noexcept -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

auto streaming(
    const api::Crypto& crypto,
    HashType type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    auto alloc = system_strategy();
    auto hasher = crypto.Hash().Hasher(type, alloc);

    if (false == hasher(input)) { return false; }

    return hasher(std::move(output));
}

auto basic(
    const api::Crypto& crypto,
    HashType type,
    std::string_view input,
    Writer&& output,
    util::alloc::Strategy& alloc) noexcept -> bool
{
    return crypto.Hash().HasherBasic(type, alloc)(input, std::move(output));
}

auto is_dash(Type type) noexcept -> bool
{
    return (Type::Dash == type) || (Type::Dash_testnet3 == type);
}

auto is_litecoin(Type type) noexcept -> bool
{
    return (Type::Litecoin == type) || (Type::Litecoin_testnet4 == type);
}

// The chains whose public keys hash as Ethereum addresses do.
auto ethereum_keys(Type type) noexcept -> bool
{
    static constexpr auto chains = std::to_array<Type>({
        Type::Ethereum,
        Type::Ethereum_ropsten,
        Type::Casper,
        Type::Casper_testnet,
        Type::Ethereum_goerli,
        Type::Ethereum_sepolia,
        Type::Ethereum_holesovice,
        Type::BNBSmartChain,
        Type::Solana,
        Type::ZeroG,
        Type::ZeroG_galileo,
        Type::Solana_testnet,
        Type::Base,
        Type::Base_sepolia,
        Type::Arbitrum,
        Type::Arbitrum_sepolia,
        Type::LitVM,
        Type::LitVM_liteforge,
        Type::BNBSmartChain_testnet,
    });

    return std::ranges::find(chains, type) != chains.end();
}

// The prefix, then the chain number as 4 little-endian bytes.
auto preimage(
    std::string_view prefix,
    Type type,
    util::alloc::Strategy& alloc) noexcept(false) -> std::pmr::string
{
    auto out = std::pmr::string{prefix, alloc.work};
    auto number = static_cast<std::uint32_t>(type);

    for (auto i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(number & 0xffU));
        number >>= 8U;
    }

    return out;
}

template <typename ID, typename Make>
auto cache(
    const api::Session& api,
    std::string_view prefix,
    util::alloc::Strategy& alloc,
    Make make) noexcept(false) -> std::unordered_map<Type, ID>
{
    auto out = std::unordered_map<Type, ID>{};

    for (const auto chain : defined_chains()) {
        const auto bytes = preimage(prefix, chain, alloc);
        out.emplace(chain, make(api.Factory(), bytes));
    }

    return out;
}

template <typename ID>
auto lookup(const std::unordered_map<Type, ID>& map, Type type) noexcept
    -> const ID&
{
    if (const auto i = map.find(type); map.end() != i) { return i->second; }

    return ID::Null();
}

auto issuers(const api::Session& api, util::alloc::Strategy& alloc) noexcept(
    false) -> const std::unordered_map<Type, base::identifier::Nym>&
{
    static const auto map = cache<base::identifier::Nym>(
        api, "blockchain-issuer-"sv, alloc, [](const auto& factory, auto& in) {
            return factory.NymIDFromPreimage(in);
        });

    return map;
}

auto notaries(const api::Session& api, util::alloc::Strategy& alloc) noexcept(
    false) -> const std::unordered_map<Type, base::identifier::Notary>&
{
    static const auto map = cache<base::identifier::Notary>(
        api, "blockchain-notary-"sv, alloc, [](const auto& factory, auto& in) {
            return factory.NotaryIDFromPreimage(in);
        });

    return map;
}

auto units(const api::Session& api, util::alloc::Strategy& alloc) noexcept(
    false) -> const std::unordered_map<Type, base::identifier::UnitDefinition>&
{
    static const auto map = cache<base::identifier::UnitDefinition>(
        api, "blockchain-unit-"sv, alloc, [](const auto& factory, auto& in) {
            return factory.UnitIDFromPreimage(in);
        });

    return map;
}

template <typename ID, typename Get>
auto reverse(const api::Session& api, Get get) noexcept(false)
    -> std::unordered_map<ID, Type>
{
    auto out = std::unordered_map<ID, Type>{};

    for (const auto chain : defined_chains()) {
        out.emplace(ID{get(api, chain)}, chain);
    }

    return out;
}

template <typename ID>
auto find_chain(const std::unordered_map<ID, Type>& map, const ID& id) noexcept
    -> Type
{
    if (const auto i = map.find(id); map.end() != i) { return i->second; }

    return Type::UnknownBlockchain;
}
}  // namespace

auto account_name(Type type) noexcept -> std::string
{
    return "On chain "s + ticker_symbol(type) + " (this device)"s;
}

auto block_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    if (is_dash(type)) {
        auto alloc = system_strategy();

        return basic(crypto, HashType::X11, input, std::move(output), alloc);
    }

    // Straight into the caller's buffer, without a hasher object per block.
    constexpr auto size = std::size_t{32};
    auto buf = output.Reserve(size);

    if (false == buf.IsValid(size)) {
        util::LogError()(LVX_LOC)("failed to reserve space for the block hash")
            .Flush();

        return false;
    }

    return crypto.Hash().Internal().Digest(HashType::Sha256D, input, buf);
}

auto GetDefinition(Type type) noexcept -> const display::Definition&
{
    return display::GetDefinition(blockchain_to_unit(type));
}

auto get_chain(
    const api::Session& api,
    const base::identifier::Notary& id) noexcept -> Type
{
    try {
        static const auto map = reverse<base::identifier::Notary>(
            api, [](const auto& a, auto c) -> const auto& {
                return get_notary(a, c);
            });

        return find_chain(map, id);
    } catch (...) {
        return Type::UnknownBlockchain;
    }
}

auto get_chain(
    const api::Session& api,
    const base::identifier::Nym& id) noexcept -> Type
{
    try {
        static const auto map = reverse<base::identifier::Nym>(
            api, [](const auto& a, auto c) -> const auto& {
                return get_issuer(a, c);
            });

        return find_chain(map, id);
    } catch (...) {
        return Type::UnknownBlockchain;
    }
}

auto get_chain(
    const api::Session& api,
    const base::identifier::UnitDefinition& id) noexcept -> Type
{
    try {
        static const auto map = reverse<base::identifier::UnitDefinition>(
            api, [](const auto& a, auto c) -> const auto& {
                return get_unit(a, c);
            });

        return find_chain(map, id);
    } catch (...) {
        return Type::UnknownBlockchain;
    }
}

auto get_issuer(const api::Session& api, Type type) noexcept
    -> const base::identifier::Nym&
{
    auto alloc = system_strategy();

    return get_issuer(api, type, alloc);
}

auto get_issuer(
    const api::Session& api,
    Type type,
    util::alloc::Strategy& alloc) noexcept -> const base::identifier::Nym&
{
    try {
        return lookup(issuers(api, alloc), type);
    } catch (...) {
        return base::identifier::Nym::Null();
    }
}

auto get_notary(const api::Session& api, Type type) noexcept
    -> const base::identifier::Notary&
{
    auto alloc = system_strategy();

    return get_notary(api, type, alloc);
}

auto get_notary(
    const api::Session& api,
    Type type,
    util::alloc::Strategy& alloc) noexcept -> const base::identifier::Notary&
{
    try {
        return lookup(notaries(api, alloc), type);
    } catch (...) {
        return base::identifier::Notary::Null();
    }
}

auto get_unit(const api::Session& api, Type type) noexcept
    -> const base::identifier::UnitDefinition&
{
    auto alloc = system_strategy();

    return get_unit(api, type, alloc);
}

auto get_unit(
    const api::Session& api,
    Type type,
    util::alloc::Strategy& alloc) noexcept
    -> const base::identifier::UnitDefinition&
{
    try {
        return lookup(units(api, alloc), type);
    } catch (...) {
        return base::identifier::UnitDefinition::Null();
    }
}

auto merkle_hash(
    const api::Crypto& crypto,
    Type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    auto alloc = system_strategy();

    return basic(crypto, HashType::Sha256D, input, std::move(output), alloc);
}

auto p2p_message_hash(
    const api::Crypto& crypto,
    Type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    auto alloc = system_strategy();

    return basic(crypto, HashType::Sha256DC, input, std::move(output), alloc);
}

auto print(Type type) noexcept -> std::string_view
{
    return contract::print(blockchain_to_unit(type));
}

auto proof_of_work_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    auto alloc = system_strategy();

    return proof_of_work_hash(crypto, type, input, std::move(output), alloc);
}

namespace
{
// Litecoin's proof of work runs scrypt once per header with the same small
// parameters; libsodium's scrypt gives the same bytes as the default
// provider's in a fraction of the time, so that use takes it when present.
auto fast_scrypt(const api::Crypto& crypto) noexcept
    -> const lumvex::crypto::provider::Hash*
{
    for (const auto* provider :
         crypto.Hash().Internal().KDFProviders(lumvex::crypto::KDF::scrypt)) {
        if ((nullptr != provider) && ("libsodium" == provider->Name())) {
            return provider;
        }
    }

    return nullptr;
}
}  // namespace

auto proof_of_work_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output,
    util::alloc::Strategy& alloc) noexcept -> bool
{
    if (is_dash(type)) {
        return basic(crypto, HashType::X11, input, std::move(output), alloc);
    }

    if (is_litecoin(type)) {
        constexpr auto bytes = std::size_t{32};
        constexpr auto N = std::uint64_t{1024};
        constexpr auto r = std::uint64_t{1};
        constexpr auto p = std::uint64_t{1};
        constexpr auto kdf = lumvex::crypto::KDF::scrypt;

        if (const auto* provider = fast_scrypt(crypto); nullptr != provider) {
            auto hasher = provider->KDF(kdf, input, bytes, N, r, p, alloc);

            return hasher(input, std::move(output));
        }

        auto hasher = crypto.Hash().KDF(kdf, input, bytes, N, r, p, alloc);

        return hasher(input, std::move(output));
    }

    return basic(crypto, HashType::Sha256D, input, std::move(output), alloc);
}

auto pubkey_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    auto alloc = system_strategy();

    return pubkey_hash(crypto, type, input, std::move(output), alloc);
}

auto pubkey_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output,
    util::alloc::Strategy& alloc) noexcept -> bool
{
    const auto hash =
        ethereum_keys(type) ? HashType::Ethereum : HashType::Bitcoin;

    return basic(crypto, hash, input, std::move(output), alloc);
}

auto script_hash(
    const api::Crypto& crypto,
    Type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    return streaming(crypto, HashType::Bitcoin, input, std::move(output));
}

auto script_hash_segwit(
    const api::Crypto& crypto,
    Type,
    std::string_view input,
    Writer&& output) noexcept -> bool
{
    return streaming(crypto, HashType::Sha256, input, std::move(output));
}

auto transaction_hasher(const api::Crypto& crypto, Type) noexcept
    -> lumvex::crypto::hasher::Streaming
{
    auto alloc = system_strategy();

    return crypto.Hash().Hasher(HashType::Sha256D, alloc);
}
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::params
{
auto ChainData::FallbackTxFeeRate() const noexcept -> const base::Amount&
{
    static const auto rates = [] {
        auto out = std::map<Type, base::Amount>{};

        for (const auto& [chain, row] : Chains()) {
            out.emplace(
                std::piecewise_construct, std::forward_as_tuple(chain),
                std::forward_as_tuple(row.fallback_fee_rate_));
        }

        return out;
    }();

    return rates.at(imp_->chain_);
}
}  // namespace lumvex::blockchain::params

#include "lumvex/v2/blockchain/style/txo/templates/Templates.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"

namespace lumvex::factory
{
namespace
{
using namespace blockchain::style::txo;
using Chain = blockchain::type::Type;
using Elements = std::vector<script::Element>;
using Key = crypto::asymmetric::key::EllipticCurve;

auto op(script::OP opcode) noexcept(false) -> script::Element
{
    return blockchain::style::txo::block::Opcode(opcode);
}

auto push(std::string_view bytes) noexcept(false) -> script::Element
{
    return blockchain::style::txo::block::PushData(bytes);
}

auto small_integer(std::uint8_t value) noexcept -> script::OP
{
    return static_cast<script::OP>(
        static_cast<std::uint8_t>(script::OP::ONE) + value - 1);
}

// The output script of the elements that make() returns. A step that cannot
// be done throws its reason, which is logged; the result is then the blank
// script on the default memory resource.
template <typename Make>
auto assemble(Chain chain, util::alloc::Strategy alloc, Make&& make) noexcept
    -> Script
{
    try {
        auto elements = make();

        return BitcoinScript(chain, elements, script::Position::Output, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Script{};
    }
}

auto key_hash(const api::Crypto& crypto, Chain chain, const Key& key) noexcept(
    false) -> std::string
{
    auto out = std::string{};

    if (false == blockchain::pubkey_hash(
                     crypto, chain, key.PublicKey(), util::writer(out))) {
        throw std::runtime_error{"Failed to calculate pubkey hash"};
    }

    return out;
}

// hash is script_hash or script_hash_segwit.
template <typename Hash>
auto script_digest(
    const api::Crypto& crypto,
    Chain chain,
    const Script& script,
    Hash&& hash) noexcept(false) -> std::string
{
    auto bytes = std::string{};

    if (false == script.Serialize(util::writer(bytes))) {
        throw std::runtime_error{"Failed to serialize script"};
    }

    auto out = std::string{};

    if (false == hash(crypto, chain, bytes, util::writer(out))) {
        throw std::runtime_error{"Failed to calculate script hash"};
    }

    return out;
}

// A version 0 witness program: OP_0 and the push of the program.
auto witness_v0(std::string_view program) noexcept(false) -> Elements
{
    auto out = Elements{};
    out.reserve(2);
    out.emplace_back(op(script::OP::ZERO));
    out.emplace_back(push(program));

    return out;
}
}  // namespace

auto BitcoinScriptNullData(
    Chain chain,
    std::span<const std::string_view> data,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return assemble(chain, alloc, [&] {
        auto out = Elements{};
        out.reserve(data.size() + 1);
        out.emplace_back(op(script::OP::RETURN));

        for (const auto& bytes : data) {
            // A push of nothing would be OP_0, which is no data push.
            if (bytes.empty()) { throw std::runtime_error{"Invalid data"}; }

            out.emplace_back(push(bytes));
        }

        return out;
    });
}

auto BitcoinScriptP2MS(
    Chain chain,
    std::uint8_t M,
    std::uint8_t N,
    std::span<const Key* const> keys,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return assemble(chain, alloc, [&] {
        if ((1 > M) || (16 < M)) { throw std::runtime_error{"Invalid M"}; }

        if ((1 > N) || (16 < N)) { throw std::runtime_error{"Invalid N"}; }

        auto out = Elements{};
        out.reserve(std::size_t{N} + 3);
        out.emplace_back(op(small_integer(M)));

        for (const auto* key : keys) {
            if (nullptr == key) { throw std::runtime_error{"Invalid key"}; }

            out.emplace_back(push(key->PublicKey()));
        }

        out.emplace_back(op(small_integer(N)));
        out.emplace_back(op(script::OP::CHECKMULTISIG));

        return out;
    });
}

auto BitcoinScriptP2PK(
    Chain chain,
    const Key& key,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return assemble(chain, alloc, [&] {
        auto out = Elements{};
        out.reserve(2);
        out.emplace_back(push(key.PublicKey()));
        out.emplace_back(op(script::OP::CHECKSIG));

        return out;
    });
}

auto BitcoinScriptP2PKH(
    Chain chain,
    const api::Crypto& crypto,
    const Key& key,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return assemble(chain, alloc, [&] {
        const auto hash = key_hash(crypto, chain, key);
        auto out = Elements{};
        out.reserve(5);
        out.emplace_back(op(script::OP::DUP));
        out.emplace_back(op(script::OP::HASH160));
        out.emplace_back(push(hash));
        out.emplace_back(op(script::OP::EQUALVERIFY));
        out.emplace_back(op(script::OP::CHECKSIG));

        return out;
    });
}

auto BitcoinScriptP2SH(
    Chain chain,
    const api::Crypto& crypto,
    const Script& script,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return assemble(chain, alloc, [&] {
        const auto hash =
            script_digest(crypto, chain, script, [](auto&&... args) {
                return blockchain::script_hash(
                    std::forward<decltype(args)>(args)...);
            });
        auto out = Elements{};
        out.reserve(3);
        out.emplace_back(op(script::OP::HASH160));
        out.emplace_back(push(hash));
        out.emplace_back(op(script::OP::EQUAL));

        return out;
    });
}

auto BitcoinScriptP2WPKH(
    Chain chain,
    const api::Crypto& crypto,
    const Key& key,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return assemble(chain, alloc, [&] {
        const auto hash = key_hash(crypto, chain, key);
        return witness_v0(hash);
    });
}

auto BitcoinScriptP2WSH(
    Chain chain,
    const api::Crypto& crypto,
    const Script& script,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return assemble(chain, alloc, [&] {
        const auto hash =
            script_digest(crypto, chain, script, [](auto&&... args) {
                return blockchain::script_hash_segwit(
                    std::forward<decltype(args)>(args)...);
            });
        return witness_v0(hash);
    });
}
}  // namespace lumvex::factory

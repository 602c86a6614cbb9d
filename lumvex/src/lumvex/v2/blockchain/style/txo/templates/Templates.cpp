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
using Elements = std::vector<script::Element>;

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

auto make(
    blockchain::type::Type chain,
    Elements& elements,
    util::alloc::Strategy alloc) noexcept -> Script
{
    return BitcoinScript(chain, elements, script::Position::Output, alloc);
}

auto failed(std::string_view why, util::alloc::Strategy) noexcept -> Script
{
    util::LogError()(LVX_LOC)(why).Flush();

    return Script{};
}

auto serialize(const Script& script) noexcept(false) -> std::string
{
    auto out = std::string{};

    if (false == script.Serialize(util::writer(out))) {
        throw std::runtime_error{"Failed to serialize script"};
    }

    return out;
}
}  // namespace

auto BitcoinScriptNullData(
    blockchain::type::Type chain,
    std::span<const std::string_view> data,
    util::alloc::Strategy alloc) noexcept -> Script
{
    try {
        auto elements = Elements{};
        elements.reserve(data.size() + 1);
        elements.emplace_back(op(script::OP::RETURN));

        for (const auto& bytes : data) {
            // A push of nothing would be OP_0, which is no data push.
            if (bytes.empty()) { return failed("Invalid data", alloc); }

            elements.emplace_back(push(bytes));
        }

        return make(chain, elements, alloc);
    } catch (const std::exception& e) {
        return failed(e.what(), alloc);
    }
}

auto BitcoinScriptP2MS(
    blockchain::type::Type chain,
    std::uint8_t M,
    std::uint8_t N,
    std::span<const crypto::asymmetric::key::EllipticCurve* const> keys,
    util::alloc::Strategy alloc) noexcept -> Script
{
    try {
        if ((1 > M) || (16 < M)) { return failed("Invalid M", alloc); }

        if ((1 > N) || (16 < N)) { return failed("Invalid N", alloc); }

        auto elements = Elements{};
        elements.reserve(std::size_t{N} + 3);
        elements.emplace_back(op(small_integer(M)));

        for (const auto* key : keys) {
            if (nullptr == key) { return failed("Invalid key", alloc); }

            elements.emplace_back(push(key->PublicKey()));
        }

        elements.emplace_back(op(small_integer(N)));
        elements.emplace_back(op(script::OP::CHECKMULTISIG));

        return make(chain, elements, alloc);
    } catch (const std::exception& e) {
        return failed(e.what(), alloc);
    }
}

auto BitcoinScriptP2PK(
    blockchain::type::Type chain,
    const crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Strategy alloc) noexcept -> Script
{
    try {
        auto elements = Elements{};
        elements.reserve(2);
        elements.emplace_back(push(key.PublicKey()));
        elements.emplace_back(op(script::OP::CHECKSIG));

        return make(chain, elements, alloc);
    } catch (const std::exception& e) {
        return failed(e.what(), alloc);
    }
}

auto BitcoinScriptP2PKH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Strategy alloc) noexcept -> Script
{
    try {
        auto hash = std::string{};

        if (false == blockchain::pubkey_hash(
                         crypto, chain, key.PublicKey(), util::writer(hash))) {
            return failed("Failed to calculate pubkey hash", alloc);
        }

        auto elements = Elements{};
        elements.reserve(5);
        elements.emplace_back(op(script::OP::DUP));
        elements.emplace_back(op(script::OP::HASH160));
        elements.emplace_back(push(hash));
        elements.emplace_back(op(script::OP::EQUALVERIFY));
        elements.emplace_back(op(script::OP::CHECKSIG));

        return make(chain, elements, alloc);
    } catch (const std::exception& e) {
        return failed(e.what(), alloc);
    }
}

auto BitcoinScriptP2SH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const Script& script,
    util::alloc::Strategy alloc) noexcept -> Script
{
    try {
        const auto bytes = serialize(script);
        auto hash = std::string{};

        if (false ==
            blockchain::script_hash(crypto, chain, bytes, util::writer(hash))) {
            return failed("Failed to calculate script hash", alloc);
        }

        auto elements = Elements{};
        elements.reserve(3);
        elements.emplace_back(op(script::OP::HASH160));
        elements.emplace_back(push(hash));
        elements.emplace_back(op(script::OP::EQUAL));

        return make(chain, elements, alloc);
    } catch (const std::exception& e) {
        return failed(e.what(), alloc);
    }
}

auto BitcoinScriptP2WPKH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Strategy alloc) noexcept -> Script
{
    try {
        auto hash = std::string{};

        if (false == blockchain::pubkey_hash(
                         crypto, chain, key.PublicKey(), util::writer(hash))) {
            return failed("Failed to calculate pubkey hash", alloc);
        }

        auto elements = Elements{};
        elements.reserve(2);
        elements.emplace_back(op(script::OP::ZERO));
        elements.emplace_back(push(hash));

        return make(chain, elements, alloc);
    } catch (const std::exception& e) {
        return failed(e.what(), alloc);
    }
}

auto BitcoinScriptP2WSH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const Script& script,
    util::alloc::Strategy alloc) noexcept -> Script
{
    try {
        const auto bytes = serialize(script);
        auto hash = std::string{};

        if (false == blockchain::script_hash_segwit(
                         crypto, chain, bytes, util::writer(hash))) {
            return failed("Failed to calculate script hash", alloc);
        }

        auto elements = Elements{};
        elements.reserve(2);
        elements.emplace_back(op(script::OP::ZERO));
        elements.emplace_back(push(hash));

        return make(chain, elements, alloc);
    } catch (const std::exception& e) {
        return failed(e.what(), alloc);
    }
}
}  // namespace lumvex::factory

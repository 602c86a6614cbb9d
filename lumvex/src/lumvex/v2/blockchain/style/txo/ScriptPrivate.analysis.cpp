// What the rest of the light node asks a parsed script: its compact-filter
// elements, the key hashes a wallet may own in it, whether it is a
// payment-code notification, and the script code a signature commits to.

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/ScriptPrivate.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
constexpr auto locator_size_ = std::size_t{32};
}  // namespace

auto ScriptPrivate::CalculateHash160(const api::Crypto& crypto, Writer&& out)
    const noexcept -> bool
{
    auto bytes = std::string{};

    if (false == Serialize(util::writer(bytes))) {
        util::LogError()(LVX_LOC)("Failed to serialize script").Flush();

        return false;
    }

    return script_hash(crypto, chain_, bytes, std::move(out));
}

auto ScriptPrivate::ExtractElements(
    filter::gcs::Type type,
    bool output,
    const Outpoint& outpoint,
    block::IndexedElements& out) const noexcept(false) -> void
{
    if (elements_.empty()) {
        util::LogTrace()(LVX_LOC)("skipping empty script").Flush();

        return;
    }

    // Every type but ES takes the whole script, as BIP-158 does; a number
    // outside the enumeration is treated the same way.
    if (filter::gcs::Type::ES == type) {
        util::LogTrace()(LVX_LOC)("processing data pushes").Flush();

        for (const auto& element : elements_) {
            if (false == validate(element, true)) { continue; }

            const auto data = element.data->Bytes();

            switch (data.size()) {
            case 20:
            case 32:
            case 33: {
                out.Add(data, output, outpoint);
            } break;
            case 64: {
                out.Add(data.substr(0, 32), output, outpoint);
                out.Add(data.substr(32, 32), output, outpoint);
                out.Add(data, output, outpoint);
            } break;
            case 65: {
                out.Add(data.substr(1, 32), output, outpoint);
                out.Add(data.substr(33, 32), output, outpoint);
                out.Add(data, output, outpoint);
            } break;
            default: {
            }
            }
        }

        const auto redeem = RedeemScript(get_allocator());

        if (redeem.IsValid()) {
            redeem.Internal().ExtractElements(type, output, outpoint, out);
        }
    } else {
        if (script::OP::RETURN == elements_.front().opcode) {
            util::LogTrace()(LVX_LOC)("skipping null data script").Flush();

            return;
        }

        util::LogTrace()(LVX_LOC)("processing serialized script").Flush();
        auto bytes = std::string{};

        if (false == Serialize(util::writer(bytes))) {
            throw std::runtime_error{"failed to serialize script"};
        }

        out.Add(bytes, output, outpoint);
    }
}

auto ScriptPrivate::IndexElements(
    const api::Session& session,
    block::ElementHashes& out) const noexcept(false) -> void
{
    const auto& crypto = session.Crypto();
    const auto blockchain = crypto.Blockchain().Internal();

    for (const auto& hash : LikelyPubkeyHashes(crypto)) {
        out.emplace(blockchain->IndexItem(hash.Bytes()));
    }
}

auto ScriptPrivate::IsNotification(
    const api::Session& session,
    std::uint8_t version,
    const base::PaymentCode& code,
    util::alloc::Strategy) const noexcept -> bool
{
    try {
        if ((script::Pattern::PayToMultisig != type_) ||
            (script::OP::ONE != elements_.front().opcode) ||
            (script::OP::THREE != elements_[elements_.size() - 2].opcode)) {
            return false;
        }

        const auto key = MultisigPubkey(1);

        if ((false == key.has_value()) ||
            ((33 != key->size()) && (65 != key->size()))) {
            return false;
        }

        auto locator = std::string{};

        if (false ==
            code.Locator(session.Crypto(), util::writer(locator), version)) {
            return false;
        }

        // A version 2 locator carries its own prefix byte: the key holds
        // the bytes after it.
        const auto body = std::string_view{locator}.substr(
            (locator.size() > locator_size_) ? 1 : 0);

        return key->substr(1, locator_size_) == body;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ScriptPrivate::LikelyPubkeyHashes(const api::Crypto& crypto) const
    noexcept(false) -> std::vector<base::ByteArray>
{
    auto out = std::vector<base::ByteArray>{};
    const auto hash_key = [&](std::string_view key) {
        auto& hash = out.emplace_back();

        if (false == pubkey_hash(crypto, chain_, key, hash.WriteInto())) {
            throw std::runtime_error{"failed to calculate pubkey hash"};
        }
    };

    switch (type_) {
    case script::Pattern::PayToPubkeyHash: {
        out.emplace_back(*PubkeyHash());
    } break;
    case script::Pattern::PayToPubkey: {
        hash_key(*Pubkey());
    } break;
    case script::Pattern::PayToMultisig: {
        for (auto i = std::size_t{0}; i < *N(); ++i) {
            hash_key(*MultisigPubkey(i));
        }
    } break;
    case script::Pattern::Custom:
    case script::Pattern::NullData:
    case script::Pattern::PayToWitnessPubkeyHash:
    case script::Pattern::PayToWitnessScriptHash:
    case script::Pattern::PayToTaproot:
    case script::Pattern::Input: {
        for (const auto& element : elements_) {
            if (false == validate(element, true)) { continue; }

            const auto data = element.data->Bytes();

            switch (data.size()) {
            case 20: {
                out.emplace_back(data);
            } break;
            case 33:
            case 65: {
                hash_key(data);
            } break;
            default: {
            }
            }
        }
    } break;
    case script::Pattern::Coinbase:
    case script::Pattern::PayToScriptHash:
    case script::Pattern::Empty:
    case script::Pattern::Malformed: {
    } break;
    }

    return out;
}

auto ScriptPrivate::SigningSubscript(type::Type, allocator_type alloc) const
    noexcept(false) -> txo::Script
{
    using Pointer = util::pmr::unique_ptr<internal::Script>;

    if (script::Pattern::PayToWitnessPubkeyHash != type_) {
        return txo::Script{Pointer{clone(alloc)}, alloc};
    }

    // The script code BIP-143 prescribes for a witness key-hash spend: the
    // key-hash output script of the same 20 bytes.
    auto elements = Elements{alloc};
    elements.reserve(5);
    const auto opcode = [&](script::OP op) {
        elements.emplace_back().opcode = op;
    };
    opcode(script::OP::DUP);
    opcode(script::OP::HASH160);
    auto& hash = elements.emplace_back();
    hash.opcode = script::OP::PUSHDATA_20;
    hash.data.emplace(*PubkeyHash(), alloc);
    opcode(script::OP::EQUALVERIFY);
    opcode(script::OP::CHECKSIG);

    return txo::Script{
        Pointer{util::pmr::construct<ScriptPrivate>(
            alloc, chain_, script::Position::Output, std::move(elements),
            std::nullopt, alloc)},
        alloc};
}
}  // namespace lumvex::blockchain::style::txo

#include "lumvex/api/session/Factory.hpp"

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/Verification.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/network/lvdht/Base.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/KeyObjects.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"

namespace lumvex::api::session
{
Factory::Factory(internal::Factory* imp) noexcept
    : api::Factory(imp)
{
}

auto Factory::AsymmetricKey(
    lumvex::crypto::asymmetric::Role role,
    const lumvex::crypto::Parameters& parameters,
    const lumvex::PasswordPrompt& reason) const noexcept(false)
    -> lumvex::crypto::asymmetric::Key
{
    return Internal().Session().AsymmetricKey(
        internal::InstalledKeyObjects().default_key_version_(), role,
        lumvex::crypto::asymmetric::Subtype::none, parameters, reason);
}

auto Factory::AsymmetricPubkey(
    lumvex::crypto::asymmetric::Algorithm algorithm,
    ReadView publicKey,
    const lumvex::PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept
    -> lumvex::crypto::asymmetric::Key
{
    return Internal().Session().AsymmetricPubkey(
        algorithm, publicKey, reason, alloc);
}

auto Factory::BitcoinScriptP2PK(
    blockchain::Type chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Default alloc) const noexcept -> blockchain::style::txo::Script
{
    return Internal().Session().BitcoinScriptP2PK(chain, key, alloc);
}

auto Factory::BitcoinScriptP2PKH(
    blockchain::Type chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Default alloc) const noexcept -> blockchain::style::txo::Script
{
    return Internal().Session().BitcoinScriptP2PKH(chain, key, alloc);
}

auto Factory::BitcoinScriptP2SH(
    blockchain::Type chain,
    const blockchain::style::txo::Script& script,
    util::alloc::Default alloc) const noexcept -> blockchain::style::txo::Script
{
    return Internal().Session().BitcoinScriptP2SH(chain, script, alloc);
}

auto Factory::BitcoinScriptP2WPKH(
    blockchain::Type chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Default alloc) const noexcept -> blockchain::style::txo::Script
{
    return Internal().Session().BitcoinScriptP2WPKH(chain, key, alloc);
}

auto Factory::BitcoinScriptP2WSH(
    blockchain::Type chain,
    const blockchain::style::txo::Script& script,
    util::alloc::Default alloc) const noexcept -> blockchain::style::txo::Script
{
    return Internal().Session().BitcoinScriptP2WSH(chain, script, alloc);
}

auto Factory::BlockchainBlock(
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Default alloc) const noexcept -> blockchain::Block
{
    return Internal().Session().BlockchainBlock(chain, bytes, alloc);
}

auto Factory::BlockchainSyncMessage(
    const lumvex::network::zeromq::Message& message) const noexcept
    -> std::unique_ptr<lumvex::network::lvdht::Base>
{
    return Internal().Session().BlockchainSyncMessage(message);
}

auto Factory::BlockchainTransaction(
    blockchain::Type chain,
    ReadView bytes,
    bool isGeneration,
    blockchain::Time time,
    util::alloc::Default alloc) const noexcept -> blockchain::Transaction
{
    return Internal().Session().BlockchainTransaction(
        chain, bytes, isGeneration, time, alloc);
}

auto Factory::BlockchainTransaction(
    blockchain::Type chain,
    blockchain::block::Height height,
    std::span<const std::tuple<
        base::Amount,
        blockchain::style::txo::Script,
        std::set<blockchain::crypto::Key>>> outputs,
    std::string_view text,
    std::int32_t version,
    util::alloc::Default alloc) const noexcept -> blockchain::Transaction
{
    return Internal().Session().BlockchainTransaction(
        chain, height, outputs, text, version, alloc);
}

auto Factory::BlockHeaderFromNative(
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Default alloc) const noexcept -> blockchain::block::Header
{
    return Internal().Session().BlockHeaderFromNative(chain, bytes, alloc);
}

auto Factory::NymIDFromPaymentCode(std::string_view text) const noexcept
    -> base::identifier::Nym
{
    return Internal().Session().NymIDFromPaymentCode(text);
}

auto Factory::PaymentCodeFromBase58(std::string_view text) const noexcept
    -> base::PaymentCode
{
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    return PaymentCodeFromBase58(text, alloc);
}

auto Factory::PaymentCodeFromBase58(
    std::string_view text,
    util::alloc::Strategy& alloc) const noexcept -> base::PaymentCode
{
    return Internal().Session().PaymentCodeFromBase58(text, alloc);
}

auto Factory::Verification(ReadView bytes, util::alloc::Strategy alloc)
    const noexcept -> base::web_of_trust::Verification
{
    return Internal().Session().Verification(bytes, alloc);
}

auto Factory::PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
    noexcept(false) -> lumvex::PasswordPrompt
{
    return Internal().Session().PasswordPrompt(rhs);
}

auto Factory::PasswordPrompt(std::string_view text) const noexcept(false)
    -> lumvex::PasswordPrompt
{
    return Internal().Session().PasswordPrompt(text);
}

Factory::~Factory() = default;
}  // namespace lumvex::api::session

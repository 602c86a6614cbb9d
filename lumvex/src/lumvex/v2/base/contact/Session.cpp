#include "lumvex/v2/base/contact/Session.hpp"

#include <atomic>
#include <exception>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"

namespace lumvex::base::contact
{
auto decode_address(
    const api::session::Client& client,
    std::string_view address) noexcept
    -> api::session::crypto::blockchain::DecodedAddress
{
    return client.Crypto().Blockchain().DecodeAddress(address);
}

auto nym_alternates(const identity::Nym& nym) noexcept
    -> std::vector<identifier::Nym>
{
    const auto ids = nym.Internal().AlternateIDs();

    return {ids.begin(), ids.end()};
}

auto nym_claims(const identity::Nym& nym) noexcept -> web_of_trust::claim::Data
{
    try {
        return nym.Claims();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return web_of_trust::claim::Data{};
    }
}

auto nym_payment_code(const identity::Nym& nym) noexcept -> base::PaymentCode
{
    return nym.Source().PaymentCode();
}

namespace
{
std::atomic<const Wallet*> wallet_{nullptr};
}  // namespace

auto install_wallet(const Wallet* wallet) noexcept -> const Wallet*
{
    return wallet_.exchange(wallet);
}

auto set_nym_alias(
    const api::session::Client& client,
    const identifier::Nym& id,
    std::string_view alias) noexcept -> void
{
    if (const auto* wallet = wallet_.load(); nullptr != wallet) {
        wallet->SetNymAlias(client, id, alias);
    } else {
        static_cast<void>(client.Internal().Storage().SetNymAlias(id, alias));
    }
}

auto wallet_nym(
    const api::session::Client& client,
    const identifier::Nym& id) noexcept -> identity::Nym
{
    if (const auto* wallet = wallet_.load(); nullptr != wallet) {
        return wallet->Nym(client, id);
    }

    return {};
}
}  // namespace lumvex::base::contact

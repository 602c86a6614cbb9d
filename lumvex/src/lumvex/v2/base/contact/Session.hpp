#pragma once

// What a contact asks of its session's wallet, block-chain service and of
// the nyms it holds, in one place.

#include <string_view>
#include <vector>

#include "lumvex/api/session/crypto/blockchain/Types.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/identity/Nym.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::base::contact
{
// The session's block-chain service's reading of an address text.
auto decode_address(
    const api::session::Client& client,
    std::string_view address) noexcept
    -> api::session::crypto::blockchain::DecodedAddress;
// The other ids the nym is known under.
auto nym_alternates(const identity::Nym& nym) noexcept
    -> std::vector<identifier::Nym>;
// A copy of the nym's published claims.
auto nym_claims(const identity::Nym& nym) noexcept -> web_of_trust::claim::Data;
// The payment code behind the nym's identity; the blank code when none.
auto nym_payment_code(const identity::Nym& nym) noexcept -> base::PaymentCode;
// Sets the wallet's alias of the nym; the wallet may call back into the
// contact, so no contact lock may be held.
auto set_nym_alias(
    const api::session::Client& client,
    const identifier::Nym& id,
    std::string_view alias) noexcept -> void;
// The wallet's nym for id, without waiting for a download; an invalid nym
// when the wallet does not hold it.
auto wallet_nym(
    const api::session::Client& client,
    const identifier::Nym& id) noexcept -> identity::Nym;

// The session wallet's nym look-up and nym aliases, as contacts use them.
// The client session's wallet facade does not offer either yet, so contacts
// reach them through the object installed here: without one, no nym is
// found, and an alias goes to the session's storage, where the wallet files
// it.
class Wallet
{
public:
    [[nodiscard]] virtual auto Nym(
        const api::session::Client& client,
        const identifier::Nym& id) const noexcept -> identity::Nym = 0;
    virtual auto SetNymAlias(
        const api::session::Client& client,
        const identifier::Nym& id,
        std::string_view alias) const noexcept -> bool = 0;

    Wallet() = default;
    Wallet(const Wallet&) = delete;
    Wallet(Wallet&&) = delete;
    auto operator=(const Wallet&) -> Wallet& = delete;
    auto operator=(Wallet&&) -> Wallet& = delete;

    virtual ~Wallet() = default;
};

// wallet must outlive its use; null restores the default. Answers the one
// installed before.
auto install_wallet(const Wallet* wallet) noexcept -> const Wallet*;
}  // namespace lumvex::base::contact

#pragma once

// The notary accounts of a session: each account's bytes, stored as the
// caller gives them, with an alias, and indexes of the accounts by owner,
// signer, issuer, notary, unit definition and unit type. An account's
// owner, signer, issuer, notary and unit definition never change once
// recorded.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Accounts final : public Node
{
public:
    using AccountSet = std::set<base::identifier::Account>;
    using UnitType = contract::unittype::UnitType;

    // The unit type that stands for none recorded.
    static constexpr auto no_unit_ = static_cast<UnitType>(2147483647u);

    auto AccountContract(const base::identifier::Account& id) const noexcept
        -> base::identifier::UnitDefinition;
    auto AccountIssuer(const base::identifier::Account& id) const noexcept
        -> base::identifier::Nym;
    auto AccountOwner(const base::identifier::Account& id) const noexcept
        -> base::identifier::Nym;
    auto AccountServer(const base::identifier::Account& id) const noexcept
        -> base::identifier::Notary;
    auto AccountSigner(const base::identifier::Account& id) const noexcept
        -> base::identifier::Nym;
    // no_unit_ for an unknown account.
    auto AccountUnit(const base::identifier::Account& id) const noexcept
        -> UnitType;
    auto AccountsByContract(const base::identifier::UnitDefinition& contract)
        const noexcept -> AccountSet;
    auto AccountsByIssuer(const base::identifier::Nym& issuer) const noexcept
        -> AccountSet;
    auto AccountsByOwner(const base::identifier::Nym& owner) const noexcept
        -> AccountSet;
    auto AccountsByServer(const base::identifier::Notary& server) const noexcept
        -> AccountSet;
    auto AccountsByUnit(UnitType unit) const noexcept -> AccountSet;
    // Empty when the account is absent.
    auto Alias(const base::identifier::Account& id) const noexcept
        -> std::string;
    auto Load(
        const base::identifier::Account& id,
        std::string& output,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;

    auto Delete(const base::identifier::Account& id) noexcept -> bool;
    auto SetAlias(
        const base::identifier::Account& id,
        std::string_view alias) noexcept -> bool;
    // Refused when an identifier is empty or differs from the one recorded
    // for the account; unit no_unit_ records no unit type.
    auto Store(
        const base::identifier::Account& id,
        std::string_view data,
        std::string_view alias,
        const base::identifier::Nym& owner,
        const base::identifier::Nym& signer,
        const base::identifier::Nym& issuer,
        const base::identifier::Notary& server,
        const base::identifier::UnitDefinition& contract,
        UnitType unit) noexcept -> bool;

    Accounts(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Accounts(const Accounts&) = delete;
    Accounts(Accounts&&) = delete;
    auto operator=(const Accounts&) -> Accounts& = delete;
    auto operator=(Accounts&&) -> Accounts& = delete;

    ~Accounts() final;

private:
    // Owner, signer, issuer, notary, unit definition, unit type.
    using AccountData = std::tuple<
        base::identifier::Nym,
        base::identifier::Nym,
        base::identifier::Nym,
        base::identifier::Notary,
        base::identifier::UnitDefinition,
        UnitType>;
    template <typename Key>
    using Index = std::map<Key, AccountSet>;

    // All guarded by write_lock_.
    Index<base::identifier::Nym> owner_index_;
    Index<base::identifier::Nym> signer_index_;
    Index<base::identifier::Nym> issuer_index_;
    Index<base::identifier::Notary> server_index_;
    Index<base::identifier::UnitDefinition> contract_index_;
    Index<UnitType> unit_index_;
    std::map<base::identifier::Account, AccountData> account_data_;
    // Guarded by write_lock_.
    mutable TextCache text_;

    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree

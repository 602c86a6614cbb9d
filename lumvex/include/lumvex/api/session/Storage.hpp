#pragma once

// A session's storage: the one way its services reach the record store.
// A session without one answers with a storage that holds nothing and
// refuses every write.

#include <memory_resource>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session::internal
{
class Storage;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
// Pairs of identifier text and alias.
using ObjectList = std::vector<std::pair<std::string, std::string>>;

class Storage
{
public:
    // The nym the session uses unless told otherwise; the null identifier
    // when none is set.
    [[nodiscard]] virtual auto DefaultNym() const noexcept
        -> base::identifier::Nym = 0;
    // The seed the session uses unless told otherwise; the null identifier
    // when no seed is stored.
    [[nodiscard]] virtual auto DefaultSeed() const noexcept
        -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Storage& = 0;
    // The nyms whose private keys this session holds.
    [[nodiscard]] virtual auto LocalNyms() const noexcept
        -> std::pmr::set<base::identifier::Nym> = 0;
    [[nodiscard]] virtual auto LocalNyms(util::alloc::Strategy alloc)
        const noexcept -> std::pmr::set<base::identifier::Nym> = 0;
    // Every stored nym: its identifier's text and its alias.
    [[nodiscard]] virtual auto NymList() const noexcept -> ObjectList = 0;
    // Every stored seed: its identifier's text and its alias.
    [[nodiscard]] virtual auto SeedList() const noexcept -> ObjectList = 0;
    // The alias of a stored notary contract; empty when it has none.
    [[nodiscard]] virtual auto ServerAlias(
        const base::identifier::Notary& id) const noexcept -> std::string = 0;
    // Every stored notary contract: its identifier's text and its alias.
    [[nodiscard]] virtual auto ServerList() const noexcept -> ObjectList = 0;
    // The alias of a stored unit definition; empty when it has none.
    [[nodiscard]] virtual auto UnitDefinitionAlias(
        const base::identifier::UnitDefinition& id) const noexcept
        -> std::string = 0;
    // Every stored unit definition: its identifier's text and its alias.
    [[nodiscard]] virtual auto UnitDefinitionList() const noexcept
        -> ObjectList = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Storage& = 0;

    Storage(const Storage&) = delete;
    Storage(Storage&&) = delete;
    auto operator=(const Storage&) -> Storage& = delete;
    auto operator=(Storage&&) -> Storage& = delete;

    virtual ~Storage() = default;

protected:
    Storage() = default;
};
}  // namespace lumvex::api::session

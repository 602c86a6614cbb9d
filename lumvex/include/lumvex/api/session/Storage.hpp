#pragma once

// A session's storage: the one way its services reach the record store.
// A session without one answers with a storage that holds nothing and
// refuses every write.

#include <string>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"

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
    // The seed the session uses unless told otherwise; the null identifier
    // when no seed is stored.
    [[nodiscard]] virtual auto DefaultSeed() const noexcept
        -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Storage& = 0;
    // Every stored seed: its identifier's text and its alias.
    [[nodiscard]] virtual auto SeedList() const noexcept -> ObjectList = 0;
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

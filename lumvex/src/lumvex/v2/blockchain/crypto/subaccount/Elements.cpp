#include "lumvex/v2/blockchain/crypto/subaccount/Elements.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::crypto::subaccount
{
Elements::Elements(crypto::Subchain subchain, bool takesContacts) noexcept
    : subchain_(subchain)
    , takes_contacts_(takesContacts)
    , scan_progress_(block::Position::Null())
    , keys_()
{
}

auto Elements::CheckKeys() const noexcept -> bool
{
    auto position = std::int32_t{0};

    for (const auto& [index, element] : keys_) {
        if (static_cast<std::int64_t>(index) != position) {
            util::LogError()(LVX_LOC)("key ")(index)(" present at position ")(
                position)
                .Flush();

            return false;
        }

        if (std::numeric_limits<std::int32_t>::max() == position) {
            util::LogError()(LVX_LOC)("key ")(index)(" present at position ")(
                position)
                .Flush();

            return false;
        }

        ++position;
    }

    return true;
}
}  // namespace lumvex::blockchain::crypto::subaccount

namespace lumvex::blockchain::crypto::deterministic
{
Chain::Chain(
    crypto::Subchain first,
    bool firstContacts,
    crypto::Subchain second,
    bool secondContacts) noexcept
    : first_(first, firstContacts)
    , second_(second, secondContacts)
{
}

auto Chain::Get(crypto::Subchain type) noexcept(false) -> subaccount::Elements&
{
    if (first_.subchain_ == type) { return first_; }
    if (second_.subchain_ == type) { return second_; }

    throw std::out_of_range{"Invalid subchain"};
}

auto Chain::Get(crypto::Subchain type) const noexcept(false)
    -> const subaccount::Elements&
{
    return const_cast<Chain*>(this)->Get(type);
}
}  // namespace lumvex::blockchain::crypto::deterministic

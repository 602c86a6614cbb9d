#pragma once

// The generated keys of a deterministic subaccount: per subchain, the
// elements by index, whether a key handed out there records the
// requester's contact, and the wallet scanner's last reported position.

#include <map>
#include <memory>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"

namespace lumvex::blockchain::crypto::subaccount
{
class Elements
{
public:
    using Map =
        std::map<lumvex::crypto::hd::Index, std::shared_ptr<internal::Element>>;

    crypto::Subchain subchain_;
    bool takes_contacts_;
    block::Position scan_progress_;
    Map keys_;

    // True when the keys are numbered 0, 1, 2 ... without a gap; otherwise
    // logs the first key out of place.
    [[nodiscard]] auto CheckKeys() const noexcept -> bool;

    Elements(crypto::Subchain subchain, bool takesContacts) noexcept;
};
}  // namespace lumvex::blockchain::crypto::subaccount

namespace lumvex::blockchain::crypto::deterministic
{
class Chain
{
public:
    // The first subchain's keys when both match. Throws std::out_of_range
    // "Invalid subchain" for any other subchain.
    [[nodiscard]] auto Get(crypto::Subchain type) noexcept(false)
        -> subaccount::Elements&;
    [[nodiscard]] auto Get(crypto::Subchain type) const noexcept(false)
        -> const subaccount::Elements&;
    [[nodiscard]] auto First() const noexcept -> crypto::Subchain
    {
        return first_.subchain_;
    }
    [[nodiscard]] auto Second() const noexcept -> crypto::Subchain
    {
        return second_.subchain_;
    }

    Chain(
        crypto::Subchain first,
        bool firstContacts,
        crypto::Subchain second,
        bool secondContacts) noexcept;
    Chain(Chain&&) noexcept = default;
    auto operator=(Chain&&) noexcept -> Chain& = default;

private:
    subaccount::Elements first_;
    subaccount::Elements second_;
};
}  // namespace lumvex::blockchain::crypto::deterministic

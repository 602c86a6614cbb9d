#pragma once

// What the session's block-chain crypto service answers about addresses and
// accounts.

#include <set>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"

namespace lumvex::api::session::crypto::blockchain
{
// An address text taken apart: its payload, its style, the chains whose
// address format it follows and whether one of them is supported. The blank
// one has an empty payload, style Unknown and no chains.
struct DecodedAddress
{
    base::ByteArray payload_{};
    lumvex::blockchain::crypto::AddressStyle style_{};
    std::set<lumvex::blockchain::Type> chains_{};
    bool supported_{false};
};

// The chain and owner of an account or subaccount; the blank record has
// UnknownBlockchain and an empty owner.
struct AccountData
{
    static auto Null() noexcept -> const AccountData&;

    lumvex::blockchain::Type chain_{};
    base::identifier::Nym owner_{};
};
}  // namespace lumvex::api::session::crypto::blockchain

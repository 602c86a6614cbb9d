#pragma once

// The tree fixture with what the nym and nyms node tests share: text forms
// of identifiers, stored records read back, and valid credential and HD
// account records.

#include <cstdint>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "tests/lumvex/v2/protobuf/syntax/BlockchainRecords.hpp"
#include "tests/lumvex/v2/protobuf/syntax/NymRecords.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"

namespace lumvex::test::storage
{
class NymFixture : public TreeFixture
{
protected:
    using TreeFixture::text;

    auto crypto() const -> const api::Crypto& { return session_.Context(); }
    auto text(const base::Identifier& in) const -> std::string
    {
        return in.AsBase58(crypto());
    }
    template <typename Record>
    auto stored(const Hash& key) -> Record
    {
        return TreeFixture::read<Record>(key);
    }
    // A valid nym record of that mode and revision.
    static auto credentials(protobuf::NymMode mode, std::uint64_t revision = 1u)
        -> protobuf::Nym
    {
        auto out = protobuf::test::nym(6u, mode);
        out.set_revision(revision);

        return out;
    }
    auto account(std::string_view preimage) const -> base::identifier::Account
    {
        return factory().AccountIDFromPreimage(
            ReadView{preimage},
            base::identifier::AccountSubtype::blockchain_account);
    }
    // A valid HD account record of that id and revision.
    auto hd(const base::identifier::Account& id, std::uint64_t revision = 1u)
        const -> protobuf::HDAccount
    {
        auto out = protobuf::HDAccount{};
        out.set_version(1u);
        *out.mutable_deterministic() = protobuf::test::deterministic_account();
        auto& common = *out.mutable_deterministic()->mutable_common();
        common.set_id(text(id));
        common.set_revision(revision);

        return out;
    }
};
}  // namespace lumvex::test::storage

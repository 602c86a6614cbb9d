#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/blockchain/database/wallet/SubchainID.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::database::wallet
{
namespace
{
using crypto::Subchain;
using filter::gcs::Type;

class SubchainRecord : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto api() const -> const api::Session& { return session_.Self(); }

    // 20 21 .. 3f, as in subchain_id.py.
    auto subaccount() const -> base::identifier::Account
    {
        return api().Factory().AccountIDFromHash(
            test::UnhexString("202122232425262728292a2b2c2d2e2f"
                              "303132333435363738393a3b3c3d3e3f"),
            base::identifier::AccountSubtype::blockchain_subaccount);
    }
};

TEST_F(SubchainRecord, FieldsAreWrittenSubchainFilterVersionSubaccount)
{
    const auto record =
        db::SubchainID{Subchain::External, Type::ES, 4, subaccount()};
    EXPECT_EQ(
        test::Hex(record.Bytes()),
        "02"
        "58000000"
        "04000000"
        "202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f");
    EXPECT_EQ(record.Type(), Subchain::External);
    EXPECT_EQ(record.SubaccountID(api()), subaccount());

    const auto read = db::SubchainID{record.Bytes()};
    EXPECT_EQ(read.Type(), Subchain::External);
    EXPECT_EQ(read.SubaccountID(api()).Bytes(), subaccount().Bytes());
    EXPECT_EQ(&read.SubaccountID(api()), &read.SubaccountID(api()));
}

TEST_F(SubchainRecord, ShortRecordsAreRefused)
{
    for (const auto size : {0U, 1U, 9U}) {
        SCOPED_TRACE(size);
        try {
            const auto bad = db::SubchainID{std::string(size, '\x02')};
            ADD_FAILURE() << static_cast<int>(bad.Type());
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Input byte range too small for SubchainID");
        }
    }

    const auto shortest =
        db::SubchainID{test::UnhexString("01000000000400000077")};
    EXPECT_EQ(shortest.Type(), Subchain::Internal);
    EXPECT_EQ(test::Hex(shortest.SubaccountID(api()).Bytes()), "77");
}

// The answers come from subchain_id.py, which hashes the preimage with
// Python's hashlib.
TEST_F(SubchainRecord, TheIdIsBlake2b256OfThePreimage)
{
    struct Case
    {
        Subchain subchain_;
        Type type_;
        db::VersionNumber version_;
        std::string hex_;
    };
    const auto cases = std::vector<Case>{
        {Subchain::External, Type::Basic_BIP158, 4,
         "d461e0891ee52983d7c5b02e2c2c9aea04854b656ccde3235769a36376b8d41f"},
        {Subchain::External, Type::Basic_BIP158, 5,
         "a2328cda4814901fa7deb2db0c036446aea3d4623d3625f5e004dbc9895d3d8c"},
        {Subchain::Internal, Type::ES, 4,
         "a3734484303cd519f575f94654044ea634cb82ef0cf513ff1202c5cf5ec55fab"},
    };

    for (const auto& [subchain, type, version, hex] : cases) {
        SCOPED_TRACE(hex);
        const auto id =
            subchain_index(api(), subaccount(), subchain, type, version);
        EXPECT_EQ(test::Hex(id.Bytes()), hex);
        EXPECT_EQ(id.Algorithm(), base::identifier::Algorithm::blake2b256);
        EXPECT_EQ(
            id.Subtype(),
            base::identifier::AccountSubtype::blockchain_subchain);
        EXPECT_EQ(
            subchain_index(api(), subaccount(), subchain, type, version), id);
    }
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet

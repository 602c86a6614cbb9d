// Known answers for the nym id of a public-key source over one secp256k1 key
// (the generator point), computed by nym_id.py beside this file from the
// record formats alone: from source version 3 on the id hashes the raw
// public key, before it hashes the source's public record.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/identity/source/Source.hpp"
#include "test/Hex.hpp"

namespace lumvex::identity
{
namespace
{
TEST(NymID, PublicKeySourceGivesTheKnownIDOfEachVersion)
{
    struct Case
    {
        std::string_view record;
        std::string_view id;
    };
    // The two records differ only in their version byte.
    constexpr auto cases = std::array<Case, 2>{{
        {"080210011a2b08011003180220032a210279be667ef9dcbbac55a06295ce870b07"
         "029bfcdb2dce28d959f2815b16f81798",
         "a64c3f78f8edbbe76cbaa5b6e32152605099a751af7051d89fed818b3fc7f61f"},
        {"080310011a2b08011003180220032a210279be667ef9dcbbac55a06295ce870b07"
         "029bfcdb2dce28d959f2815b16f81798",
         "2975f1d28b92b6e84499b83b0797ef5235553eeb7edaa0cea243c1128c2fe737"},
    }};
    auto session = test::FakeSession{};

    for (const auto& [hex, id] : cases) {
        SCOPED_TRACE(hex.substr(0, 4));
        auto record = protobuf::NymIDSource{};
        ASSERT_TRUE(record.ParseFromString(test::UnhexString(hex)));
        const auto source = lumvex::factory::NymIDSource(
            session.Self(), std::nullopt, record, {});
        ASSERT_TRUE(source);
        EXPECT_EQ(test::Hex(source->NymID().Bytes()), id);

        auto written = protobuf::NymIDSource{};
        source->Serialize(false, written);
        EXPECT_EQ(test::Hex(written.SerializeAsString()), hex)
            << "the record the id of version 2 hashes is the one read";
    }
}
}  // namespace
}  // namespace lumvex::identity

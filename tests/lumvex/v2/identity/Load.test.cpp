// Gathering a nym's credential records from its record and the session's
// storage, and the nym's path from the first credential that carries one.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/identity/Load.hpp"

namespace lumvex::identity
{
namespace
{
class LoadCredentials : public ::testing::Test
{
protected:
    test::FakeSession session_{};

    [[nodiscard]] auto id(std::string_view name) const -> base::Identifier
    {
        return session_.ContextFactory().IdentifierFromPreimage(name);
    }
    // A credential record of id; version tells copies apart.
    [[nodiscard]] auto credential(std::string_view name, std::uint32_t version)
        const -> protobuf::Credential
    {
        auto out = protobuf::Credential{};
        out.set_version(version);
        id(name).Internal().Serialize(*out.mutable_id());

        return out;
    }
    [[nodiscard]] auto reference(std::string_view name) const
        -> protobuf::Identifier
    {
        auto out = protobuf::Identifier{};
        id(name).Internal().Serialize(out);

        return out;
    }
    // Adds a private key whose path has these children.
    static auto add_path(
        protobuf::Credential& credential,
        const std::vector<std::uint32_t>& children) -> void
    {
        auto& path =
            *credential.mutable_privatecredential()->add_key()->mutable_path();
        path.set_version(1);
        path.set_algorithm(1);

        for (const auto child : children) { path.add_child(child); }
    }
    [[nodiscard]] auto version_in(
        const CredentialMap& map,
        std::string_view name) const -> std::uint32_t
    {
        const auto i = map.find(id(name));

        return (map.end() == i) ? 0u : i->second.version();
    }
};

TEST_F(LoadCredentials, FullCopiesWinAndStoredOnesFillTheGaps)
{
    auto& store = session_.Store();
    ASSERT_TRUE(store.Store(credential("master", 1)));
    ASSERT_TRUE(store.Store(credential("child", 2)));
    ASSERT_TRUE(store.Store(credential("revoked", 3)));

    auto record = protobuf::Nym{};
    auto& active = *record.add_activecredentials();
    *active.mutable_masterid() = reference("master");
    *active.mutable_mastercredential() = credential("master", 11);
    *active.add_activechildids() = reference("child");
    *active.add_activechildids() = reference("missing");
    *active.add_activechildren() = credential("revoked", 13);
    auto& revoked = *record.add_revokedcredentials();
    // Already in the map in full: the stored copy does not replace it.
    *revoked.add_revokedchildids() = reference("revoked");

    auto path = std::optional<crypto::hd::Path>{};
    auto map = CredentialMap{};
    ::testing::internal::CaptureStderr();
    load_parse_credentials(session_.Self(), record, path, map, {});
    const auto log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(version_in(map, "master"), 11u);
    EXPECT_EQ(version_in(map, "child"), 2u);
    EXPECT_EQ(version_in(map, "revoked"), 13u);
    EXPECT_FALSE(map.contains(id("missing")));
    EXPECT_FALSE(path.has_value());
    // A credential storage lacks is skipped without a word.
    EXPECT_EQ(log, "");
}

TEST_F(LoadCredentials, TheNymPathIsTheFirstTwoElementsOfAKeyPath)
{
    auto wrong = credential("wrong", 1);
    add_path(wrong, {1, 2, 3, 4});
    auto right = credential("right", 1);
    add_path(right, {7, 8, 0, 1, 2});
    auto later = credential("later", 1);
    add_path(later, {5, 6, 0, 1, 2});

    auto record = protobuf::Nym{};
    auto& active = *record.add_activecredentials();
    *active.add_activechildren() = wrong;
    *active.add_activechildren() = right;
    *active.add_activechildren() = later;

    auto path = std::optional<crypto::hd::Path>{};
    auto map = CredentialMap{};
    ::testing::internal::CaptureStderr();
    load_parse_credentials(session_.Self(), record, path, map, {});
    const auto log = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(
        log.find("wrong number of elements in path: 4"), std::string::npos)
        << log;
    ASSERT_TRUE(path.has_value());
    const auto children = path->Children();
    EXPECT_EQ(
        (std::vector<crypto::hd::Index>{children.begin(), children.end()}),
        (std::vector<crypto::hd::Index>{7, 8}));

    // A record without authorities leaves both alone.
    auto empty = CredentialMap{};
    load_parse_credentials(session_.Self(), protobuf::Nym{}, path, empty, {});
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(path->Children().size(), 2u);
}

TEST_F(LoadCredentials, ANymStorageLacksLoadsNothing)
{
    auto alias = std::string{"unchanged"};
    auto path = std::optional<crypto::hd::Path>{};
    auto record = protobuf::Nym{};
    auto map = CredentialMap{};
    const auto nym = session_.ContextFactory().NymIDFromPreimage("nym");

    EXPECT_FALSE(load_all(
        session_.Self(), nym, util::storage::ErrorReporting::silent, alias,
        path, record, map, {}));
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(path.has_value());
}
}  // namespace
}  // namespace lumvex::identity

// A session's storage of seed records: the storage of a session that has
// none, and the tests' memory store that stands for a real one.

#include <gtest/gtest.h>

#include <string>

#include "FakeSession.hpp"
#include "lumvex/api/session/Storage.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/v2/api/session/Storage.internal.hpp"

namespace
{
using namespace lumvex;
using test::FakeSession;
using Reporting = util::storage::ErrorReporting;

auto seed_id(unsigned char byte) -> base::identifier::HDSeed
{
    auto out = base::identifier::HDSeed{};
    const auto bytes = std::string(32, static_cast<char>(byte));
    EXPECT_TRUE(out.Assign(bytes.data(), bytes.size()));

    return out;
}

auto seed_record(std::uint32_t index) -> protobuf::Seed
{
    auto out = protobuf::Seed{};
    out.set_version(1);
    out.set_index(index);

    return out;
}

TEST(SessionStorage, SessionWithoutStorageHoldsNothingAndRefusesWrites)
{
    const auto& blank = api::session::internal::Storage::Blank();
    const auto id = seed_id(1);
    auto record = protobuf::Seed{};
    auto alias = std::string{"untouched"};

    EXPECT_EQ(&blank.Internal(), &blank);
    EXPECT_FALSE(blank.Store(id, seed_record(3), "name"));
    EXPECT_FALSE(blank.Load(id, record, alias, Reporting::silent));
    EXPECT_EQ(alias, "untouched");
    EXPECT_FALSE(blank.SetDefaultSeed(id));
    EXPECT_TRUE(blank.DefaultSeed().empty());
    EXPECT_TRUE(blank.SeedList().empty());
}

TEST(SessionStorage, MemoryStoreKeepsCopiesAndMakesTheFirstSeedTheDefault)
{
    FakeSession session{};
    const auto& store = session.Storage();
    const auto first = seed_id(1);
    const auto second = seed_id(2);
    auto record = protobuf::Seed{};
    auto alias = std::string{};

    EXPECT_EQ(&store, &session.Store());
    EXPECT_FALSE(store.Load(first, record, alias, Reporting::silent));
    EXPECT_FALSE(store.SetDefaultSeed(first));
    ASSERT_TRUE(store.Store(first, seed_record(1), "first"));
    ASSERT_TRUE(store.Store(second, seed_record(2), "second"));
    EXPECT_EQ(store.DefaultSeed(), first);
    EXPECT_EQ(store.SeedList().size(), 2u);

    // A second store under one id replaces the record and its alias.
    ASSERT_TRUE(store.Store(second, seed_record(7), "renamed"));
    ASSERT_TRUE(store.Load(second, record, alias, Reporting::verbose));
    EXPECT_EQ(record.index(), 7u);
    EXPECT_EQ(alias, "renamed");
    EXPECT_EQ(session.Store().Stored(), 3);

    EXPECT_TRUE(store.SetDefaultSeed(second));
    EXPECT_EQ(store.DefaultSeed(), second);

    session.Store().Refuse(true);
    EXPECT_FALSE(store.Store(first, seed_record(9), "refused"));
    ASSERT_TRUE(store.Load(first, record, alias, Reporting::verbose));
    EXPECT_EQ(record.index(), 1u);
    EXPECT_EQ(alias, "first");
}
}  // namespace

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "test/TemporaryFolder.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::util::storage::driver
{
namespace
{
using namespace lumvex::test::storage;

auto Kinds() -> std::vector<Kind>
{
    return {
        {"Memory", "mem", false, factory::StorageMemDB},
        {"LMDB", "lmdb", true, factory::StorageLMDB},
    };
}

// Every driver keeps the same promises; each one runs this table.
class DriverConformance : public ::testing::TestWithParam<Kind>
{
protected:
    Session session_{GetParam().plugin};
    std::shared_ptr<const Driver> driver_{Open()};

    auto Open() const -> std::shared_ptr<const Driver>
    {
        return GetParam().make(session_.crypto_, session_.config_);
    }
    auto Load(
        const std::shared_ptr<const Driver>& driver,
        const Hash& key,
        Search order = Search::LeftFirst) const -> std::optional<std::string>
    {
        auto out = std::string{};

        if (driver->Load(LogError(), key, order, util::writer(out))) {
            return out;
        }

        return std::nullopt;
    }
    auto Load(const Hash& key, Search order = Search::LeftFirst) const
        -> std::optional<std::string>
    {
        return Load(driver_, key, order);
    }
};

TEST_P(DriverConformance, ANewStoreHasNoRootAndNoObjects)
{
    EXPECT_TRUE(std::holds_alternative<std::monostate>(driver_->LoadRoot()));
    EXPECT_EQ(Load(hash_of('k')), std::nullopt);
    EXPECT_EQ(
        Load(Hash{std::string{"text key"}}, Search::RightFirst), std::nullopt);
}

TEST_P(DriverConformance, CommitRecordsTheRootAndEveryObject)
{
    // Roots as the stored form reads them back (a text root has at least 32
    // characters; a shorter one would read back unset).
    const auto roots = std::vector<Hash>{
        hash_of('r'),
        Hash{std::string{"a text root of thirty-two characters or more"}},
        Hash{}};
    auto items = Items{};
    items.Add(hash_of('1'), "first");
    items.Add(Hash{std::string{"text key"}}, std::string(100'000, 'b'));
    items.Add(hash_of('3'), std::string{"\0with\0zeros", 11});
    items.Add(hash_of('1'), "later duplicate wins");

    for (const auto& root : roots) {
        ASSERT_TRUE(
            driver_->Commit(root, items.Keys(), items.Values(), Bucket::Left));
        EXPECT_EQ(driver_->LoadRoot(), root);
    }

    EXPECT_EQ(Load(hash_of('1')), "later duplicate wins");
    EXPECT_EQ(Load(Hash{std::string{"text key"}}), std::string(100'000, 'b'));
    EXPECT_EQ(
        Load(hash_of('3'), Search::RightFirst),
        (std::string{"\0with\0zeros", 11}));

    // Nothing to store: only the root changes.
    ASSERT_TRUE(driver_->Commit(hash_of('s'), {}, {}, Bucket::Right));
    EXPECT_EQ(driver_->LoadRoot(), Hash{hash_of('s')});
    EXPECT_EQ(Load(hash_of('1')), "later duplicate wins");

    // Store leaves the root alone.
    auto more = Items{};
    more.Add(hash_of('4'), "fourth");
    ASSERT_TRUE(driver_->Store(more.Keys(), more.Values(), Bucket::Right));
    EXPECT_EQ(driver_->LoadRoot(), Hash{hash_of('s')});
    EXPECT_EQ(Load(hash_of('4')), "fourth");
}

TEST_P(DriverConformance, LoadSearchesTheNamedBucketFirst)
{
    auto left = Items{};
    left.Add(hash_of('b'), "in left");
    left.Add(hash_of('l'), "only left");
    auto right = Items{};
    right.Add(hash_of('b'), "in right");
    right.Add(hash_of('r'), "only right");
    ASSERT_TRUE(driver_->Store(left.Keys(), left.Values(), Bucket::Left));
    ASSERT_TRUE(driver_->Store(right.Keys(), right.Values(), Bucket::Right));

    struct Row
    {
        char key;
        Search order;
        const char* expected;
    };

    for (const auto& [key, order, expected] : {
             Row{'b', Search::LeftFirst, "in left"},
             Row{'b', Search::RightFirst, "in right"},
             Row{'l', Search::RightFirst, "only left"},
             Row{'r', Search::LeftFirst, "only right"},
         }) {
        SCOPED_TRACE(
            std::string{key} +
            (Search::LeftFirst == order ? " left first" : " right first"));
        EXPECT_EQ(Load(hash_of(key), order), expected);
    }

    EXPECT_EQ(get_search_order(Bucket::Right), Search::RightFirst);
}

TEST_P(DriverConformance, AFailingThirdItemLeavesNothingOfTheCall)
{
    auto before = Items{};
    before.Add(hash_of('0'), "kept");
    ASSERT_TRUE(driver_->Commit(
        hash_of('r'), before.Keys(), before.Values(), Bucket::Left));

    // The third object has no key: no driver can store it.
    auto items = Items{};
    items.Add(hash_of('1'), "one");
    items.Add(hash_of('2'), "two");
    items.Add(Hash{}, "three");
    items.Add(hash_of('4'), "four");

    EXPECT_FALSE(driver_->Commit(
        hash_of('x'), items.Keys(), items.Values(), Bucket::Left));
    EXPECT_FALSE(driver_->Store(items.Keys(), items.Values(), Bucket::Right));
    // A value missing for a key fails the call as well.
    EXPECT_FALSE(driver_->Commit(
        hash_of('x'), items.Keys().first(2), items.Values().first(1),
        Bucket::Left));

    EXPECT_EQ(driver_->LoadRoot(), Hash{hash_of('r')});
    EXPECT_EQ(Load(hash_of('0')), "kept");

    for (const auto key : {'1', '2', '4'}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Load(hash_of(key)), std::nullopt);
    }
}

TEST_P(DriverConformance, EmptyingABucketLeavesTheOtherBucketAndTheRoot)
{
    auto left = Items{};
    left.Add(hash_of('l'), "left");
    auto right = Items{};
    right.Add(hash_of('r'), "right");
    ASSERT_TRUE(driver_->Commit(
        hash_of('t'), left.Keys(), left.Values(), Bucket::Left));
    ASSERT_TRUE(driver_->Store(right.Keys(), right.Values(), Bucket::Right));

    ASSERT_TRUE(driver_->EmptyBucket(Bucket::Right));

    EXPECT_EQ(Load(hash_of('r'), Search::RightFirst), std::nullopt);
    EXPECT_EQ(Load(hash_of('l'), Search::RightFirst), "left");
    EXPECT_EQ(driver_->LoadRoot(), Hash{hash_of('t')});

    ASSERT_TRUE(driver_->EmptyBucket(Bucket::Left));
    EXPECT_EQ(Load(hash_of('l')), std::nullopt);
    EXPECT_EQ(driver_->LoadRoot(), Hash{hash_of('t')});
    // Emptying an empty bucket is no error.
    EXPECT_TRUE(driver_->EmptyBucket(Bucket::Left));
}

TEST_P(DriverConformance, ReopeningKeepsWhatAPersistentDriverCommitted)
{
    auto items = Items{};
    items.Add(hash_of('a'), "left object");
    auto right = Items{};
    right.Add(Hash{std::string{"named"}}, "right object");
    ASSERT_TRUE(driver_->Commit(
        hash_of('r'), items.Keys(), items.Values(), Bucket::Left));
    ASSERT_TRUE(driver_->Store(right.Keys(), right.Values(), Bucket::Right));
    driver_.reset();

    const auto reopened = Open();

    if (GetParam().persistent) {
        EXPECT_EQ(reopened->LoadRoot(), Hash{hash_of('r')});
        EXPECT_EQ(Load(reopened, hash_of('a')), "left object");
        EXPECT_EQ(
            Load(reopened, Hash{std::string{"named"}}, Search::RightFirst),
            "right object");
    } else {
        EXPECT_TRUE(
            std::holds_alternative<std::monostate>(reopened->LoadRoot()));
        EXPECT_EQ(Load(reopened, hash_of('a')), std::nullopt);
    }
}

// A reader sees a commit whole or not at all: every object of the batch
// that the root it reads names is there.
TEST_P(DriverConformance, ReadersSeeEveryObjectOfTheRootTheyRead)
{
    constexpr auto batches = 50;
    constexpr auto perBatch = 8;
    const auto key = [](int batch, int item) {
        return Hash{
            std::string{"object "} + std::to_string(batch) + "." +
            std::to_string(item)};
    };
    // Long enough to read back as text.
    const auto root = [](int batch) {
        return Hash{
            "root of batch " + std::to_string(batch) + std::string(32, '.')};
    };
    auto done = std::atomic_bool{false};
    auto missing = std::atomic_int{0};
    auto readers = std::vector<std::thread>{};

    for (auto r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (false == done.load()) {
                const auto current = driver_->LoadRoot();

                if (false == std::holds_alternative<std::string>(current)) {
                    continue;
                }

                const auto batch =
                    std::stoi(std::get<std::string>(current).substr(14));

                for (auto i = 0; i < perBatch; ++i) {
                    auto out = std::string{};

                    if (false == driver_->Load(
                                     LogError(), key(batch, i),
                                     Search::LeftFirst, util::writer(out))) {
                        ++missing;
                    }
                }
            }
        });
    }

    for (auto b = 0; b < batches; ++b) {
        auto items = Items{};

        for (auto i = 0; i < perBatch; ++i) { items.Add(key(b, i), "value"); }

        // No ASSERT here: the readers must be joined.
        EXPECT_TRUE(driver_->Commit(
            root(b), items.Keys(), items.Values(), Bucket::Left));
    }

    done = true;

    for (auto& reader : readers) { reader.join(); }

    EXPECT_EQ(missing.load(), 0);
    EXPECT_EQ(driver_->LoadRoot(), root(batches - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Drivers,
    DriverConformance,
    ::testing::ValuesIn(Kinds()),
    [](const auto& info) { return std::string{info.param.name}; });
}  // namespace
}  // namespace lumvex::util::storage::driver

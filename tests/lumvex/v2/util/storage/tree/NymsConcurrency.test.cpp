#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/identity/AlternateNymIDs.hpp"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/v2/util/storage/tree/Nym.hpp"
#include "lumvex/v2/util/storage/tree/Nyms.hpp"
#include "tests/lumvex/v2/protobuf/syntax/BlockchainRecords.hpp"
#include "tests/lumvex/v2/protobuf/syntax/NymRecords.hpp"
#include "tests/lumvex/v2/util/storage/tree/NymFixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using contract::unittype::UnitType;
using NymID = base::identifier::Nym;

class StorageNymsConcurrency : public test::storage::NymFixture
{
protected:
    auto account(const NymID& nym, int n) const -> base::identifier::Account
    {
        return NymFixture::account(text(nym) + std::to_string(n));
    }
};

// Writers edit their own nyms through the index while readers query it and
// the nym nodes; every write is found afterwards, also after a reload.
TEST_F(StorageNymsConcurrency, WritersAndReadersOfSeveralNymsDoNotInterfere)
{
    constexpr auto writers = 4;
    constexpr auto rounds = 12;
    auto nyms = Nyms{crypto(), factory(), store_, {}};
    auto ids = std::vector<NymID>{};
    auto alternates = std::vector<identity::AlternateNymIDs>{};

    for (auto n = 0; n < writers; ++n) {
        ids.emplace_back(
            factory().NymIDFromPreimage(ReadView{"nym " + std::to_string(n)}));
        alternates.emplace_back(identity::AlternateNymIDs{
            factory().NymIDFromPreimage(ReadView{"alt " + std::to_string(n)})});
    }

    auto failures = std::atomic<int>{0};
    auto running = std::atomic<int>{writers};
    auto threads = std::vector<std::thread>{};

    for (auto n = 0; n < writers; ++n) {
        threads.emplace_back([&, n] {
            for (auto round = 1; round <= rounds; ++round) {
                auto editor = nyms.MutableNym(ids[n], &alternates[n], {});

                if (false == editor.has_value()) {
                    ++failures;
                    continue;
                }

                auto record = protobuf::test::nym(6u, protobuf::NYM_PRIVATE);
                record.set_revision(static_cast<std::uint64_t>(round));
                auto plaintext = std::string{};

                if (false == editor->get().Store(record, "alias", plaintext)) {
                    ++failures;
                }

                if (false == editor->get().Store(
                                 UnitType::Btc, hd(account(ids[n], round)))) {
                    ++failures;
                }
            }

            --running;
        });
    }

    for (auto n = 0; n < 2; ++n) {
        threads.emplace_back([&] {
            while (0 < running.load()) {
                for (const auto& id : ids) {
                    nyms.LocalNyms({});
                    nyms.Normalize(id, {});

                    if (nyms.Exists(id)) {
                        const auto* node = nyms.Nym(id);

                        if (nullptr == node) {
                            ++failures;
                        } else {
                            node->BlockchainAccountList(UnitType::Btc, {});
                            node->Alias();
                        }
                    }
                }

                nyms.List();
                nyms.Root();
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }

    EXPECT_EQ(failures.load(), 0);

    const auto reloaded = Nyms{crypto(), factory(), store_, nyms.Root()};
    EXPECT_EQ(reloaded.LocalNyms({}).size(), static_cast<std::size_t>(writers));

    for (auto n = 0; n < writers; ++n) {
        EXPECT_EQ(reloaded.Normalize(*alternates[n].begin(), {}), ids[n]);
        const auto* node = reloaded.Nym(ids[n]);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(
            node->BlockchainAccountList(UnitType::Btc, {}).size(),
            static_cast<std::size_t>(rounds));
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree

// One stored key used from several threads at once: the first unlock, the
// identifier it caches and the encryptions race, and every thread sees the
// same material.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/util/Writer.hpp"
#include "tests/lumvex/crypto/symmetric/Helpers.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test;

constexpr auto password = std::string_view{"shared secret"};

TEST_F(Keys, ThreadsShareOneLockedKey)
{
    const auto key = load(record(make(password)));
    constexpr auto count = 4;
    auto ids = std::vector<std::string>(count);
    auto texts = std::vector<std::string>(count);
    // Not vector<bool>: its elements share bytes.
    auto records = std::vector<int>(count);
    auto threads = std::vector<std::thread>{};

    for (auto i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            const auto reason = session.Prompt("thread", password);
            const auto plaintext = "message " + std::to_string(i);
            auto sealed = std::string{};
            auto opened = std::string{};
            auto stored = protobuf::SymmetricKey{};

            if (key.Internal().Encrypt(
                    plaintext, util::writer(sealed), true, {}, reason) &&
                key.Internal().Decrypt(sealed, util::writer(opened), reason)) {
                texts[i] = opened;
            }

            ids[i] = std::string{key.ID(reason).Bytes()};
            records[i] = key.Internal().Serialize(stored) ? 1 : 0;
        });
    }

    for (auto& thread : threads) { thread.join(); }

    for (auto i = 0; i < count; ++i) {
        EXPECT_EQ(texts[i], "message " + std::to_string(i));
        EXPECT_EQ(records[i], 1);
    }
    EXPECT_FALSE(ids[0].empty());
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    EXPECT_EQ(session.Asked(), 0);
}
}  // namespace

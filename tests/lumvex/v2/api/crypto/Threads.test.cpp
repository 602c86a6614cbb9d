// One hash and one encoding front end shared by several threads: the
// checksum hasher is built once and every call works on its own copy.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"
#include "lumvex/v2/crypto/provider/botan/Botan.hpp"

namespace
{
using namespace lumvex;

TEST(CryptoThreads, SharedFrontEnds)
{
    test::Library library{};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const api::crypto::Hash hash{
        factory::HashAPI(library.providers, library.alloc),
        {}};
    (void)::testing::internal::GetCapturedStderr();
    (void)::testing::internal::GetCapturedStdout();
    const test::FrontEnds crypto{hash};
    const auto encode = factory::Encode(crypto);
    const std::string payload =
        test::Bytes("00f54a5851e9372b87810a8e60cdd2e7cfd80b6e31");
    std::string expected{};
    {
        // Computed before the threads start only for comparison; the
        // encoder's checksum hasher is still unbuilt (a second encoder).
        const auto other = factory::Encode(crypto);
        ASSERT_TRUE(other->Base58CheckEncode(payload, util::writer(expected)));
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> threads{};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            util::alloc::Strategy alloc{};
            for (int i = 0; i < 50; ++i) {
                std::string text{};
                std::string back{};
                if (!encode->Base58CheckEncode(payload, util::writer(text)) ||
                    (text != expected)) {
                    ++failures;
                }
                if (!encode->Base58CheckDecode(text, util::writer(back)) ||
                    (back != payload)) {
                    ++failures;
                }
                auto hasher = hash.Hasher(crypto::HashType::Bitcoin, alloc);
                if (test::Digest(hasher, payload).size() != 40U) { ++failures; }
                std::array<unsigned char, 16> random{};
                if (!crypto::provider::Botan::randomize(
                        random.data(), random.size())) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) { thread.join(); }
    EXPECT_EQ(failures.load(), 0);
}
}  // namespace

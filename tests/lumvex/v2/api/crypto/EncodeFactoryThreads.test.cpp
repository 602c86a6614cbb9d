// One encoding front end with its object factory shared by several threads:
// armored text, nonces and file names need no lock of their own.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lvx/common/String.internal.hpp"

namespace
{
using namespace lumvex;

TEST(EncodeFactoryThreads, ArmorNonceAndFilenamesFromManyThreads)
{
    test::Service crypto{};
    const auto factory = factory::FactoryAPI(crypto);
    crypto.InternalEncode().Init(factory);
    const auto& encode = crypto.InternalEncode();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads{};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                const auto bytes =
                    std::string(static_cast<std::size_t>(t * 25 + i), 'a');
                std::string text{};
                std::string back{};
                if (!encode.Armor(bytes, util::writer(text), "DATA")) {
                    ++failures;
                }
                if (!encode.Dearmor(text, util::writer(back)) ||
                    (back != bytes)) {
                    ++failures;
                }
                auto raw = base::ByteArray{};
                const auto nonce = encode.Nonce(16, raw);
                std::string decoded{};
                if (!encode.Base58CheckDecode(
                        nonce->Get(), util::writer(decoded)) ||
                    (decoded != std::string{raw.Bytes()})) {
                    ++failures;
                }
                if (encode.RandomFilename().size() > 28U) { ++failures; }
            }
        });
    }
    for (auto& thread : threads) { thread.join(); }
    EXPECT_EQ(failures.load(), 0);
}
}  // namespace

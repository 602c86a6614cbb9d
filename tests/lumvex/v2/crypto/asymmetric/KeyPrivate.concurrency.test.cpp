// One key used from several threads: the private key is decrypted under the
// key's lock, so every thread sees the same plaintext and records.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>

#include <string>
#include <thread>
#include <vector>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/crypto/asymmetric/Helpers.hpp"

namespace
{
using namespace lumvex::test::keys;

TEST_F(AsymmetricKeyModel, ThreadsShareOneDecryption)
{
    constexpr auto threads = 4;
    const auto record = serialize(material(3));
    const auto key = stored(record);
    auto prompts = std::vector<lumvex::PasswordPrompt>{};
    prompts.reserve(threads);

    for (auto i = 0; i < threads; ++i) {
        prompts.emplace_back(session_.Prompt("test", password_));
    }

    auto seen = std::vector<std::string>(threads);
    auto written = std::vector<std::string>(threads);
    {
        auto workers = std::vector<std::jthread>{};

        for (auto i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] {
                const auto& imp = key.Internal();
                seen[i] = std::string{imp.PrivateKey(prompts[i])};
                (void)imp.Chaincode(prompts[i]);
                auto out = protobuf::AsymmetricKey{};

                if (imp.Serialize(out) && key.HasPrivate()) {
                    written[i] = protobuf::to_string(out);
                }
            });
        }
    }

    for (auto i = 0; i < threads; ++i) {
        EXPECT_EQ(seen[i], one_);
        EXPECT_EQ(written[i], protobuf::to_string(record));
    }
}
}  // namespace

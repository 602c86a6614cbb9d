// One read envelope opened from several threads at once, by each of its
// recipients: the session keys guard their own unlocking, so every thread
// gets the plaintext, and the envelope writes the same record afterwards.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using namespace lumvex;
using crypto::asymmetric::Algorithm;

TEST(EnvelopeThreads, RecipientsOpenOneEnvelopeAtOnce)
{
    constexpr auto plaintext = std::string_view{"one envelope, many readers"};
    constexpr auto threads = 4;
    auto session = test::FakeSession{};
    const auto alice = test::FakeNym{session, "alice", {{Algorithm::Secp256k1}}};
    const auto bob = test::FakeNym{session, "bob", {{Algorithm::ED25519}}};
    const auto reason = session.Prompt("envelope threads");
    auto bytes = std::string{};
    {
        auto sealed = factory::Envelope(session.Self());
        ASSERT_TRUE(sealed->Seal({&alice, &bob}, plaintext, reason));
        ASSERT_TRUE(sealed->Serialize(util::writer(bytes)));
    }
    const auto envelope = factory::Envelope(session.Self(), bytes);
    auto prompts = std::vector<PasswordPrompt>{};
    prompts.reserve(threads);

    for (auto i = 0; i < threads; ++i) {
        prompts.emplace_back(session.Prompt("envelope threads"));
    }

    auto opened = std::vector<std::string>(threads);
    {
        auto workers = std::vector<std::jthread>{};

        for (auto i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] {
                const auto& nym = (0 == i % 2) ? alice : bob;

                if (false ==
                    envelope->Open(nym, util::writer(opened[i]), prompts[i])) {
                    opened[i] = "(not opened)";
                }
            });
        }
    }

    for (auto i = 0; i < threads; ++i) { EXPECT_EQ(opened[i], plaintext); }

    auto after = std::string{};
    ASSERT_TRUE(envelope->Serialize(util::writer(after)));
    EXPECT_EQ(after, bytes);
}
}  // namespace

// One nym used from many threads at once: signatures made in parallel are
// the ones made alone, and editors of its claims take turns while readers
// and signers keep going.

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/NymData.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "tests/lumvex/v2/base/paymentcode/Seeds.hpp"

namespace lumvex::identity
{
namespace
{
constexpr auto threads_ = std::size_t{8};

class NymThreads : public test::PaymentCodeSeeds
{
protected:
    const PasswordPrompt reason_{session_.Prompt("test", "nym threads")};

    [[nodiscard]] auto make() -> std::shared_ptr<internal::Nym>
    {
        auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, CredentialType::HD,
            SourceType::PubKey};
        parameters.SetSeed(Seed("bob"));
        parameters.SetNym(0);
        parameters.SetNymVersion(6);

        return lumvex::factory::nym(
            session_.Self(), parameters, Type::individual, "Bob", reason_, {});
    }
    [[nodiscard]] auto sign(const internal::Nym& nym, const std::string& in)
        -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(nym.SignProtobuf(in, util::writer(out), reason_, {}));

        return out;
    }
};

TEST_F(NymThreads, EightThreadsSignWithOneNymAsOneThreadWould)
{
    const auto nym = make();
    ASSERT_TRUE(nym);
    constexpr auto rounds = 20;
    auto preimages = std::vector<std::string>{};
    auto expected = std::vector<std::string>{};

    for (auto i = std::size_t{0}; i < threads_; ++i) {
        preimages.emplace_back(300, static_cast<char>('a' + i));
        expected.emplace_back(sign(*nym, preimages.back()));
        ASSERT_FALSE(expected.back().empty());
    }

    auto start = std::barrier{static_cast<std::ptrdiff_t>(threads_)};
    auto failures = std::atomic<int>{0};
    auto workers = std::vector<std::thread>{};

    for (auto t = std::size_t{0}; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();

            for (auto r = 0; r < rounds; ++r) {
                // Each thread also signs its neighbour's preimage, so two
                // threads sign the same bytes at the same time.
                const auto which = (t + static_cast<std::size_t>(r)) % threads_;
                auto bytes = std::string{};

                if (false ==
                    nym->SignProtobuf(
                        preimages[which], util::writer(bytes), reason_, {})) {
                    ++failures;
                    continue;
                }

                auto signature = protobuf::Signature{};

                if ((bytes != expected[which]) ||
                    (false == signature.ParseFromString(bytes)) ||
                    (false == nym->Verify(preimages[which], signature))) {
                    ++failures;
                }
            }
        });
    }

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(failures.load(), 0);
}

// Editors made at once on several threads take turns on the owner's lock:
// every change lands, the save step runs once per editor under that lock,
// and signing and reading go on meanwhile.
TEST_F(NymThreads, EditorsOfOneNymTakeTurnsWhileOthersReadAndSign)
{
    const auto nym = make();
    ASSERT_TRUE(nym);
    ASSERT_EQ(nym->Revision(), 1U);
    constexpr auto editors = std::size_t{4};
    constexpr auto edits = 3;
    auto mutex = std::mutex{};
    auto saves = std::atomic<int>{0};
    auto inside = std::atomic<int>{0};
    auto overlaps = std::atomic<int>{0};
    const auto save = [&](NymData* editor, NymData::Lock& lock) {
        if ((nullptr == editor) || (false == lock.owns_lock())) { ++overlaps; }

        ++saves;
    };
    const auto preimage = std::string(300, 'x');
    const auto expected = sign(*nym, preimage);
    auto done = std::atomic<bool>{false};
    auto failures = std::atomic<int>{0};
    auto others = std::vector<std::thread>{};
    others.emplace_back([&] {
        while (false == done.load()) {
            if (sign(*nym, preimage) != expected) { ++failures; }
        }
    });
    others.emplace_back([&] {
        while (false == done.load()) {
            static_cast<void>(nym->Claims());
            static_cast<void>(nym->EmailAddresses(true));
            static_cast<void>(nym->Revision());

            if (nym->Name() != "Bob") { ++failures; }
        }
    });

    auto start = std::barrier{static_cast<std::ptrdiff_t>(editors)};
    auto workers = std::vector<std::thread>{};

    for (auto e = std::size_t{0}; e < editors; ++e) {
        workers.emplace_back([&, e] {
            start.arrive_and_wait();

            for (auto i = 0; i < edits; ++i) {
                auto editor = NymData{session_.Self(), mutex, nym, save};

                if (1 != ++inside) { ++overlaps; }

                const auto email = "e" + std::to_string(e) + "-" +
                                   std::to_string(i) + "@example.com";

                if (false == editor.AddEmail(email, false, true, reason_)) {
                    ++failures;
                }

                // 1: an individual.
                if (editor.Type() != base::web_of_trust::claim::Type{1}) {
                    ++failures;
                }

                --inside;
            }
        });
    }

    for (auto& worker : workers) { worker.join(); }

    done.store(true);

    for (auto& other : others) { other.join(); }

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(saves.load(), static_cast<int>(editors) * edits);
    EXPECT_EQ(nym->Revision(), 1U + editors * edits) << "one per change";
    const auto emails = nym->EmailAddresses(true);

    for (auto e = std::size_t{0}; e < editors; ++e) {
        for (auto i = 0; i < edits; ++i) {
            const auto email = "e" + std::to_string(e) + "-" +
                               std::to_string(i) + "@example.com";
            EXPECT_NE(emails.find(email), std::string::npos) << email;
        }
    }

    EXPECT_TRUE(nym->VerifyPseudonym());
}
}  // namespace
}  // namespace lumvex::identity

// One seed used by several threads at once: its secrets are decrypted, its
// root made and its session key made once, and every thread derives the
// keys one thread alone derives.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Index;

constexpr auto hardened_ = Index{0x80000000U};
constexpr auto threads_ = 4;
constexpr auto keys_ = Index{3};

TEST(SoftSeedThreads, ThreadsDeriveTheKeysOneThreadDerives)
{
    test::FakeSession session{};
    auto alloc = util::alloc::Strategy{};
    const auto parameters =
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Secp256k1, 0);
    const auto made = crypto::hd::Seed{factory::SoftwareSeed(
        session.Self(), crypto::hd::seed::Style::BIP39,
        crypto::hd::seed::Language::en, crypto::hd::seed::Strength::Twelve, "",
        false, factory::Secret("", false), session.Prompt("make"), alloc)};
    // A reloaded seed starts with nothing decrypted.
    auto record = protobuf::Seed{};
    auto alias = std::string{};
    ASSERT_TRUE(session.Storage().Load(
        made.ID(), record, alias, util::storage::ErrorReporting::verbose));
    const auto seed = crypto::hd::Seed{
        factory::SoftwareSeed(session.Self(), record, alias, false, alloc)};
    const auto reason = session.Prompt("derive", "the session's password");
    const auto derive = [&](const crypto::hd::Seed& from, Index i) {
        const auto path = std::array<Index, 5>{
            84U | hardened_, 0U | hardened_, 0U | hardened_, 0U, i};

        return test::Hex(from.DeriveKey(
                                 session.Self(), parameters,
                                 crypto::hd::Algorithm::bip32, path, reason)
                             .PublicKey());
    };
    auto expected = std::vector<std::string>{};
    for (auto i = Index{0}; i < keys_; ++i) {
        expected.emplace_back(derive(made, i));
    }

    auto results = std::vector<std::vector<std::string>>(threads_);
    auto workers = std::vector<std::thread>{};
    for (auto t = 0; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            for (auto i = Index{0}; i < keys_; ++i) {
                results[t].emplace_back(derive(seed, i));
            }
        });
    }
    for (auto& worker : workers) { worker.join(); }

    for (const auto& result : results) { EXPECT_EQ(result, expected); }
}
}  // namespace

#pragma once

// A session and the seeds of the BIP-47 vectors' people, for the tests of
// payment codes made from seeds.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "test/Vectors.hpp"

namespace lumvex::test
{
class PaymentCodeSeeds : public ::testing::Test
{
protected:
    FakeSession session_{};
    util::alloc::Strategy alloc_{};
    nlohmann::json vectors_ = LoadVectors("bip47/bip47_test_vectors.json");

    // The seed of the person's BIP-39 words ("alice", "bob").
    auto Seed(std::string_view who) -> crypto::hd::Seed
    {
        return crypto::hd::Seed{factory::SoftwareSeed(
            session_.Self(), crypto::hd::seed::Style::BIP39,
            crypto::hd::seed::Language::en,
            factory::Secret(
                vectors_.at(std::string{who})
                    .at("bip39_mnemonic")
                    .get<std::string>(),
                false),
            factory::Secret("", false), util::Time{}, who, false,
            session_.Prompt("import"), alloc_)};
    }
};
}  // namespace lumvex::test

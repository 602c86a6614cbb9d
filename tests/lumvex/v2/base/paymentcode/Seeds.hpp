#pragma once

// A session with its seed and key services and the seeds of the BIP-47
// vectors' people, for the tests of payment codes made from seeds.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "test/Vectors.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::test
{
class PaymentCodeSeeds : public network::zeromq::test::ContextFixture
{
protected:
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    FakeSession session_{};
    util::alloc::Strategy alloc_{};
    nlohmann::json vectors_ = LoadVectors("bip47/bip47_test_vectors.json");

    PaymentCodeSeeds() { session_.StartKeyServices(zmq_); }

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

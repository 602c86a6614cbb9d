#define LUMVEX_TEST_FAKE_CLIENT
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/lumvex/v2/api/session/crypto/blockchain/ServiceFixture.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using namespace std::literals;
using Chain = lumvex::blockchain::Type;
using HDProtocol = lumvex::blockchain::crypto::HDProtocol;
using KeyAlgorithm = lumvex::crypto::asymmetric::Algorithm;
using Subchain = lumvex::blockchain::crypto::Subchain;
using Key = lumvex::blockchain::crypto::Key;

using test::ServiceWithNym;

// Key lookups, confirmations, subaccount creation and new nyms from
// several threads at once all finish, and every thread sees the one
// subaccount.
TEST_F(ServiceWithNym, ConcurrentLookupsAndCreationFinish)
{
    const auto id = service_->NewHDSubaccount(
        nym_, HDProtocol::BIP84, Chain::Bitcoin, Chain::Bitcoin,
        KeyAlgorithm::Secp256k1, *reason_);
    ASSERT_FALSE(id.empty());
    auto seen = std::array<base::identifier::Account, 8>{};
    auto found = std::array<bool, 8>{};
    {
        auto threads = std::vector<std::jthread>{};

        for (auto i = 0U; i < seen.size(); ++i) {
            threads.emplace_back([&, i] {
                const auto key = Key{id, Subchain::External, i};
                found[i] = service_->GetKey(key).IsValid() &&
                           service_->Confirm(key, {});
                seen[i] = service_->NewHDSubaccount(
                    nym_, HDProtocol::BIP84, Chain::Bitcoin, Chain::Bitcoin,
                    KeyAlgorithm::Secp256k1, *reason_);
                service_->NewNym(nym_);
                static_cast<void>(service_->Owner(key));
            });
        }
    }

    for (auto i = 0U; i < seen.size(); ++i) {
        EXPECT_TRUE(found[i]) << i;
        EXPECT_EQ(seen[i], id) << i;
    }
}
}  // namespace
}  // namespace lumvex::api::session::crypto

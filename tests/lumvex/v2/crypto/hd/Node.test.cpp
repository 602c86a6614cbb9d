// The HD node frame: the blank node, imports of public and secret
// material, copies across memory resources and the frame's own checks.

#include <gtest/gtest.h>

#include <array>
#include <memory_resource>
#include <stdexcept>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;

auto derive_error(const crypto::hd::Node& node, bool isPrivate) -> std::string
{
    auto alloc = util::alloc::Strategy{};
    const auto& crypto = test::CryptoLibrary::Get();

    try {
        if (isPrivate) {
            (void)node.Internal().DerivePrivate(crypto, 0, alloc);
        } else {
            (void)node.Internal().DerivePublic(crypto, 0, alloc);
        }
    } catch (const std::exception& e) {
        return e.what();
    }

    return {};
}

TEST(HDNode, BlankNodeRefusesToDeriveNamingItsAlgorithm)
{
    const auto& null = crypto::hd::Node::Null();
    EXPECT_EQ(
        derive_error(null, true),
        "private ckd not defined for hd algorithm invalid_algorithm");
    EXPECT_EQ(
        derive_error(null, false),
        "public ckd not defined for hd algorithm invalid_algorithm");
    EXPECT_TRUE(null.Internal().PublicKey().empty());
    EXPECT_FALSE(null.Internal().HasSecret());
    EXPECT_EQ(null.Internal().Parent(), 0U);
    EXPECT_EQ(null.Internal().Type(), crypto::Parameters{}.DefaultKey());
}

TEST(HDNode, BlankNodeOfAKeyAlgorithmWithoutProviderFailsOnTheProvider)
{
    std::pmr::monotonic_buffer_resource resource{};
    // Parameters whose key algorithm has no provider class.
    const auto parameters =
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Null, 0);
    const auto node = crypto::hd::Node{
        crypto::hd::internal::Node::Blank(
            Algorithm::bip32, &parameters, &resource),
        &resource};
    EXPECT_EQ(derive_error(node, true), "unknown asymmetric algorithm: Null");
}

// The frame's checks, reached as a variant reaches them.
class Probe final : public crypto::hd::internal::Node
{
public:
    using Node::chain_code_checked;
    using Node::get_destination;
    using Node::scalar_checked;
    using Node::secret_key;
    using Node::validate_entropy;
    using Node::witness_checked;
    using Node::write;

    // A root without key material.
    Probe(const crypto::Parameters& parameters, util::alloc::Strategy& alloc)
        : Node(
              crypto::hd::Seed::Null(),
              parameters,
              Algorithm::qbip32,
              alloc,
              alloc.result)
    {
    }
    // An imported secret.
    Probe(
        const crypto::Parameters& parameters,
        std::string_view scalar,
        std::string_view witness,
        util::alloc::Strategy& alloc)
        : Node(
              test::CryptoLibrary::Get(),
              crypto::hd::Seed::Null(),
              parameters,
              Algorithm::qbip32,
              scalar,
              std::string(32, '\x01'),
              witness,
              std::string(32, '\x02'),
              {},
              {},
              alloc,
              alloc.result)
    {
    }
};

TEST(HDNode, FrameChecksNameWhatIsMissingOrMisSized)
{
    auto alloc = util::alloc::Strategy{};
    const auto parameters =
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Secp256k1, 0);
    const auto bare = Probe{parameters, alloc};
    const auto imported = Probe{
        parameters, std::string(31, '\x03'), std::string(16, '\x04'), alloc};
    const auto error = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }

        return {};
    };

    struct Case
    {
        std::function<void()> call_;
        std::string_view error_;
    };
    const auto cases = std::vector<Case>{
        {[&] { (void)bare.scalar_checked(32); }, "scalar not present"},
        {[&] { (void)bare.witness_checked(32); }, "witness not present"},
        {[&] { (void)bare.chain_code_checked(); }, "secret key not present"},
        {[&] { (void)bare.secret_key(); }, "secret key not present"},
        {[&] { (void)imported.scalar_checked(32); },
         "scalar size 31 does not match expected value 32"},
        {[&] { (void)imported.witness_checked(32); },
         "witness size 16 does not match expected value 32"},
        {[&] { (void)imported.scalar_checked(31); }, ""},
        {[&] { (void)imported.chain_code_checked(); }, ""},
        {[&] { Probe::validate_entropy(std::string(15, 'e'), 16, 64); },
         "invalid entropy size (15)"},
        {[&] { Probe::validate_entropy(std::string(65, 'e'), 16, 64); },
         "invalid entropy size (65)"},
        {[&] { Probe::validate_entropy(std::string(64, 'e'), 16, 64); }, ""},
        {[&] {
             const auto bytes = base::ByteArray{std::string_view{"abc"}};
             (void)crypto::hd::read<4>(bytes);
         },
         "wrong size for input container: 3 vs expected size 4"},
    };

    for (const auto& [call, expected] : cases) {
        EXPECT_EQ(error(call), expected);
    }

    // A witness without bytes is not stored; a scalar always is.
    const auto empty = Probe{parameters, {}, {}, alloc};
    EXPECT_EQ(error([&] { (void)empty.scalar_checked(0); }), "");
    EXPECT_EQ(
        error([&] { (void)empty.witness_checked(0); }), "witness not present");
}

TEST(HDNode, DestinationsAreWritersOrSpansOfTheFixedSize)
{
    auto data = base::ByteArray{};
    auto sized = Probe::get_destination(5, data);
    ASSERT_TRUE(std::holds_alternative<crypto::hd::Buffer>(sized));
    EXPECT_EQ(std::get<crypto::hd::Buffer>(sized).size(), 5U);
    EXPECT_EQ(data.size(), 5U);

    auto open = Probe::get_destination(0, data);
    ASSERT_TRUE(std::holds_alternative<Writer>(open));
    auto buffer = std::get<Writer>(open).Reserve(7);
    EXPECT_TRUE(buffer.IsValid(7));
    EXPECT_EQ(data.size(), 7U);

    EXPECT_EQ(Probe::write<7>(data).size(), 7U);
}
}  // namespace

// BIP-32 nodes against the published vectors (BIP-32 vectors 1 to 4,
// SLIP-10 secp256k1, the BIP-47 keys of Alice and Bob), public derivation
// against private derivation, and the errors of their constructors and
// derivation steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using Key = crypto::asymmetric::Algorithm;

constexpr auto hardened_ = Index{0x80000000U};
constexpr auto xprv_ = std::uint32_t{0x0488ADE4U};
constexpr auto xpub_ = std::uint32_t{0x0488B21EU};

auto crypto_() -> const api::internal::Crypto&
{
    return test::CryptoLibrary::Get();
}

auto secp256k1() -> const crypto::Parameters&
{
    static const auto parameters = crypto::Parameters::HDKey(Key::Secp256k1, 0);

    return parameters;
}

// "m/0H/1" as {0x80000000, 1}.
auto parse_path(std::string_view text) -> std::vector<Index>
{
    auto out = std::vector<Index>{};
    EXPECT_EQ(text.substr(0, 1), "m");
    text.remove_prefix(1);

    while (false == text.empty()) {
        EXPECT_EQ(text.front(), '/');
        text.remove_prefix(1);
        const auto end = text.find('/');
        auto item = std::string{text.substr(0, end)};
        auto index = Index{0};

        if ((false == item.empty()) && ('H' == item.back())) {
            item.pop_back();
            index = hardened_;
        }

        index |= static_cast<Index>(std::stoul(item));
        out.emplace_back(index);
        text.remove_prefix(std::min(end, text.size()));
    }

    return out;
}

auto entropy(std::string_view hex) -> crypto::hd::seed::Root
{
    return crypto::hd::seed::Entropy{
        factory::Secret(test::UnhexString(hex), true)};
}

auto root(std::string_view seedHex, util::alloc::Strategy& alloc)
    -> crypto::hd::Node
{
    return factory::HDNode(
        crypto_(), crypto::hd::Seed::Null(), secp256k1(), Algorithm::bip32,
        entropy(seedHex), alloc);
}

auto derive(
    const crypto::hd::Node& start,
    std::span<const Index> path,
    bool isPrivate,
    util::alloc::Strategy& alloc) -> crypto::hd::Node
{
    auto node = crypto::hd::Node{start, alloc.result};

    for (const auto index : path) {
        node = isPrivate
                   ? node.Internal().DerivePrivate(crypto_(), index, alloc)
                   : node.Internal().DerivePublic(crypto_(), index, alloc);
    }

    return node;
}

// The extended key text of a node at the end of path.
auto extended(
    const crypto::hd::Node& node,
    std::span<const Index> path,
    bool isPrivate) -> std::string
{
    const auto& imp = node.Internal();
    const auto depth = static_cast<std::uint8_t>(path.size());
    const auto index = path.empty() ? Index{0} : path.back();
    auto out = std::string{};
    const auto& hd = crypto_().HD();
    const auto ok =
        isPrivate ? hd.SerializePrivate(
                        xprv_, depth, imp.Parent(), index, imp.Chaincode(),
                        imp.SecretKey(), util::writer(out))
                  : hd.SerializePublic(
                        xpub_, depth, imp.Parent(), index, imp.Chaincode(),
                        imp.PublicKey(crypto_()), util::writer(out));
    EXPECT_TRUE(ok);

    return out;
}

// A public-only copy of node.
auto neuter(const crypto::hd::Node& node, util::alloc::Strategy& alloc)
    -> crypto::hd::Node
{
    const auto& imp = node.Internal();

    return factory::HDNodeFromPublic(
        crypto_(), crypto::hd::Seed::Null(), secp256k1(), Algorithm::bip32,
        imp.PublicKey(crypto_()), imp.Chaincode(), imp.Path().Children(),
        alloc);
}

auto error_of(auto&& function) -> std::string
{
    try {
        function();
    } catch (const std::exception& e) {
        return e.what();
    }

    return {};
}

TEST(HDNodeBip32, DerivesThePublishedExtendedKeys)
{
    const auto& vectors = test::LoadVectors("bip32/bip32_test_vectors.json");
    auto alloc = util::alloc::Strategy{};

    for (const auto& row : test::Rows(vectors, "derivation")) {
        const auto path = parse_path(row["path"].get<std::string>());
        SCOPED_TRACE(row["path"].get<std::string>());
        const auto node = derive(
            root(row["seed_hex"].get<std::string>(), alloc), path, true, alloc);

        EXPECT_EQ(
            extended(node, path, true), row["ext_prv"].get<std::string>());
        EXPECT_EQ(
            extended(node, path, false), row["ext_pub"].get<std::string>());
        EXPECT_EQ(node.Internal().Path().Children().size(), path.size());
    }
}

// From the last node a path reaches through a hardened index, the rest of
// the path is walked publicly from a public-only copy.
TEST(HDNodeBip32, PublicDerivationOfNormalChildrenGivesThePrivateChildsKey)
{
    const auto& vectors = test::LoadVectors("bip32/bip32_test_vectors.json");
    auto alloc = util::alloc::Strategy{};
    auto walked = 0;

    for (const auto& row : test::Rows(vectors, "derivation")) {
        const auto path = parse_path(row["path"].get<std::string>());
        SCOPED_TRACE(row["path"].get<std::string>());
        auto split = path.size();

        while ((0 < split) && (0 == (path[split - 1] & hardened_))) { --split; }

        if (split == path.size()) { continue; }

        const auto head = std::span{path}.first(split);
        const auto tail = std::span{path}.subspan(split);
        const auto privately = derive(
            root(row["seed_hex"].get<std::string>(), alloc), head, true, alloc);
        const auto publicly =
            derive(neuter(privately, alloc), tail, false, alloc);
        const auto expected = derive(privately, tail, true, alloc);
        EXPECT_FALSE(publicly.Internal().HasSecret());
        EXPECT_EQ(
            test::Hex(publicly.Internal().PublicKey()),
            test::Hex(expected.Internal().PublicKey(crypto_())));
        EXPECT_EQ(
            test::Hex(publicly.Internal().Chaincode()),
            test::Hex(expected.Internal().Chaincode()));
        EXPECT_EQ(publicly.Internal().Parent(), expected.Internal().Parent());
        EXPECT_EQ(
            extended(publicly, path, false), row["ext_pub"].get<std::string>());
        ++walked;
    }

    EXPECT_GE(walked, 4);
}

TEST(HDNodeBip32, HardenedPublicDerivationNeedsTheSecretKey)
{
    auto alloc = util::alloc::Strategy{};
    const auto master = root("000102030405060708090a0b0c0d0e0f", alloc);

    EXPECT_EQ(
        error_of([&] {
            (void)neuter(master, alloc)
                .Internal()
                .DerivePublic(crypto_(), hardened_, alloc);
        }),
        "secret key not present");

    // A node that holds its secret key derives the hardened child's public
    // key.
    const auto publicly =
        master.Internal().DerivePublic(crypto_(), hardened_, alloc);
    const auto privately =
        master.Internal().DerivePrivate(crypto_(), hardened_, alloc);
    EXPECT_EQ(
        test::Hex(publicly.Internal().PublicKey()),
        test::Hex(privately.Internal().PublicKey(crypto_())));
}

TEST(HDNodeBip32, MatchesTheSlip10Secp256k1Chains)
{
    const auto& vectors = test::LoadVectors("slip10/slip10_vectors.json");
    auto alloc = util::alloc::Strategy{};
    auto checked = 0;

    for (const auto& test : test::Rows(vectors, "tests")) {
        if ("secp256k1" != test["curve"].get<std::string>()) { continue; }

        const auto master = root(test["seed_hex"].get<std::string>(), alloc);

        for (const auto& step : test::Rows(test, "chains")) {
            const auto path = parse_path(step["path"].get<std::string>());
            SCOPED_TRACE(step["path"].get<std::string>());
            const auto node = derive(master, path, true, alloc);
            const auto& imp = node.Internal();
            EXPECT_EQ(
                test::Hex(imp.Chaincode()),
                step["chain_code_hex"].get<std::string>());
            EXPECT_EQ(
                test::Hex(imp.SecretKey()),
                step["private_hex"].get<std::string>());
            EXPECT_EQ(
                test::Hex(imp.PublicKey(crypto_())),
                step["public_hex"].get<std::string>());
            EXPECT_EQ(
                test::Hex(std::array{
                    static_cast<std::uint8_t>(imp.Parent() >> 24),
                    static_cast<std::uint8_t>(imp.Parent() >> 16),
                    static_cast<std::uint8_t>(imp.Parent() >> 8),
                    static_cast<std::uint8_t>(imp.Parent())}),
                step["fingerprint_hex"].get<std::string>());
            ++checked;
        }
    }

    EXPECT_GE(checked, 10);
}

TEST(HDNodeBip32, DerivesTheBip47KeysOfAliceAndBob)
{
    const auto& vectors = test::LoadVectors("bip47/bip47_test_vectors.json");
    auto alloc = util::alloc::Strategy{};
    const auto account = parse_path("m/47H/0H/0H");
    const auto& alice = vectors["alice"];
    const auto& bob = vectors["bob"];

    const auto aliceMaster =
        root(alice["bip32_seed_hex"].get<std::string>(), alloc);
    EXPECT_EQ(
        extended(aliceMaster, {}, true),
        alice["master_xprv"].get<std::string>());
    const auto aliceAccount = derive(aliceMaster, account, true, alloc);
    EXPECT_EQ(
        extended(aliceAccount, account, false),
        alice["account_xpub_m_47h_0h_0h"].get<std::string>());
    const auto a0 = aliceAccount.Internal().DerivePrivate(crypto_(), 0, alloc);
    EXPECT_EQ(
        test::Hex(a0.Internal().SecretKey()),
        alice["a0_privkey_hex"].get<std::string>());
    EXPECT_EQ(
        test::Hex(a0.Internal().PublicKey(crypto_())),
        alice["A0_pubkey_hex"].get<std::string>());

    // A version 1 payment code holds the account's public key and chain
    // code: 0x47, version, features, 33-byte key, 32-byte chain code.
    const auto bobAccount = derive(
        root(bob["bip32_seed_hex"].get<std::string>(), alloc), account, true,
        alloc);

    for (const auto& [person, node] :
         {std::pair{&alice, &aliceAccount}, std::pair{&bob, &bobAccount}}) {
        auto code = std::string{};
        ASSERT_TRUE(crypto_().Encode().Base58CheckDecode(
            (*person)["payment_code"].get<std::string>(), util::writer(code)));
        ASSERT_EQ(code.size(), 81U);
        EXPECT_EQ(
            test::Hex(node->Internal().PublicKey(crypto_())),
            test::Hex(std::string_view{code}.substr(3, 33)));
        EXPECT_EQ(
            test::Hex(node->Internal().Chaincode()),
            test::Hex(std::string_view{code}.substr(36, 32)));
    }

    for (const auto& payment : test::Rows(vectors, "alice_to_bob")) {
        const auto index = payment["index"].get<Index>();
        SCOPED_TRACE(index);
        const auto b =
            bobAccount.Internal().DerivePrivate(crypto_(), index, alloc);
        EXPECT_EQ(
            test::Hex(b.Internal().SecretKey()),
            payment["bob_privkey_hex"].get<std::string>());
        EXPECT_EQ(
            test::Hex(b.Internal().PublicKey(crypto_())),
            payment["bob_pubkey_hex"].get<std::string>());
    }
}

TEST(HDNodeBip32, ConstructorsRefuseMaterialOfTheWrongShape)
{
    auto alloc = util::alloc::Strategy{};
    const auto key32 = std::string(32, '\x01');
    const auto point = std::string{test::UnhexString(
        "0339a36013301597daef41fbe593a02cc513d0b55527ec2df1050e2e8ff49c85c2")};
    const auto chain = std::string(32, '\x02');
    const auto fromSecret = [&](std::string scalar, std::string secret,
                                std::string witness, std::string chaincode,
                                std::string pub) {
        return [=, &alloc] {
            (void)factory::HDNodeFromSecret(
                crypto_(), crypto::hd::Seed::Null(), secp256k1(),
                Algorithm::bip32, scalar, secret, witness, chaincode, pub, {},
                alloc);
        };
    };
    const auto fromPublic = [&](std::string pub, std::string chaincode) {
        return [=, &alloc] {
            (void)factory::HDNodeFromPublic(
                crypto_(), crypto::hd::Seed::Null(), secp256k1(),
                Algorithm::bip32, pub, chaincode, alloc);
        };
    };
    const auto fromRoot = [&](crypto::hd::seed::Root value) {
        return [value = std::move(value), &alloc] {
            (void)factory::HDNode(
                crypto_(), crypto::hd::Seed::Null(), secp256k1(),
                Algorithm::bip32, value, alloc);
        };
    };
    const auto master = [](std::string bytes) -> crypto::hd::seed::Root {
        return crypto::hd::seed::MasterSecret{factory::Secret(bytes, true)};
    };

    struct Case
    {
        std::string_view name;
        std::function<void()> make;
        std::string_view error;
    };
    const auto cases = std::vector<Case>{
        {"entropy of 15 bytes", fromRoot(entropy(std::string(30, 'a'))),
         "invalid entropy size (15)"},
        {"entropy of 65 bytes", fromRoot(entropy(std::string(130, 'a'))),
         "invalid entropy size (65)"},
        {"no root", fromRoot({}), "invalid seed output"},
        {"master secret of 63 bytes", fromRoot(master(std::string(63, '\x01'))),
         "invalid hash size: 63"},
        {"master secret with a zero key",
         fromRoot(master(std::string(32, '\0') + chain)),
         "invalid Secp256k1 scalar value"},
        {"secret key of 33 bytes",
         fromSecret({}, std::string(33, '\x01'), {}, chain, {}),
         "invalid secp256k1 secret key size: 33"},
        {"witness", fromSecret({}, key32, "w", chain, {}),
         "witness present but not expected"},
        {"public key of 32 bytes",
         fromSecret({}, key32, {}, chain, point.substr(1)),
         "invalid secp256k1 public key size: 32"},
        {"secret chain code of 31 bytes",
         fromSecret({}, key32, {}, chain.substr(1), {}),
         "invalid chain code size in secret key constructor: 31"},
        {"zero secret key",
         fromSecret({}, std::string(32, '\0'), {}, chain, {}),
         "invalid Secp256k1 scalar value"},
        {"imported public key of 32 bytes", fromPublic(point.substr(1), chain),
         "invalid secp256k1 public key size: 32"},
        {"public chain code of 33 bytes", fromPublic(point, chain + "x"),
         "invalid chain code size in public key constructor: 33"},
    };

    for (const auto& [name, make, error] : cases) {
        EXPECT_EQ(error_of(make), error) << name;
    }

    // The factory drops a scalar for BIP-32 nodes rather than refuse it.
    EXPECT_EQ(error_of(fromSecret("scalar", key32, {}, chain, {})), "");
}

TEST(HDNodeBip32, NodesRecordTheFingerprintsOfTheirParents)
{
    std::pmr::monotonic_buffer_resource resource{};
    auto alloc = util::alloc::Strategy{&resource, &resource};
    const auto master = root("000102030405060708090a0b0c0d0e0f", alloc);
    EXPECT_EQ(master.get_allocator().resource(), &resource);
    EXPECT_EQ(master.Internal().Parent(), 0U);
    // The public key of a root is computed on demand and kept.
    EXPECT_TRUE(master.Internal().PublicKey().empty());
    const auto pub = std::string{master.Internal().PublicKey(crypto_())};
    EXPECT_EQ(master.Internal().PublicKey(), pub);

    // A child records the fingerprint of its parent's public key, 3442193e
    // for this master (BIP-32 vector 1).
    const auto child =
        master.Internal().DerivePrivate(crypto_(), hardened_, alloc);
    EXPECT_EQ(child.Internal().Parent(), 0x3442193EU);
    EXPECT_EQ(child.get_allocator().resource(), &resource);

    // An imported node records the fingerprint of its own public key.
    EXPECT_EQ(neuter(master, alloc).Internal().Parent(), 0x3442193EU);

    // A copy onto another resource keeps every item.
    const auto copy = crypto::hd::Node{child, {}};
    EXPECT_NE(copy.Internal().get_allocator().resource(), &resource);
    EXPECT_EQ(copy.Internal().SecretKey(), child.Internal().SecretKey());
    EXPECT_EQ(copy.Internal().Chaincode(), child.Internal().Chaincode());
    EXPECT_EQ(copy.Internal().Parent(), child.Internal().Parent());
    EXPECT_EQ(
        test::Hex(copy.Internal()
                      .DerivePrivate(crypto_(), 1, alloc)
                      .Internal()
                      .SecretKey()),
        test::Hex(child.Internal()
                      .DerivePrivate(crypto_(), 1, alloc)
                      .Internal()
                      .SecretKey()));
}

TEST(HDNodeBip32, PathsEndAt255Children)
{
    auto alloc = util::alloc::Strategy{};
    const auto master = root("000102030405060708090a0b0c0d0e0f", alloc);
    const auto full = std::vector<Index>(255, 0);
    const auto deep = factory::HDNodeFromSecret(
        crypto_(), crypto::hd::Seed::Null(), secp256k1(), Algorithm::bip32, {},
        master.Internal().SecretKey(), {}, master.Internal().Chaincode(), {},
        full, alloc);
    EXPECT_EQ(deep.Internal().Path().Children().size(), 255U);
    EXPECT_EQ(
        error_of(
            [&] { (void)deep.Internal().DerivePrivate(crypto_(), 0, alloc); }),
        "maximum depth exceeded");
}
}  // namespace

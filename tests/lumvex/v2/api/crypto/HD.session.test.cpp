// The HD front end of a library context: extended keys from outside checked
// as BIP-32 requires, derivation along a path below a seed's root through
// the nodes, and seed identifiers.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using crypto::hd::seed::Language;
using crypto::hd::seed::Style;

// What an operation wrote to the error log.
template <typename F>
auto logged(F&& f) -> std::string
{
    ::testing::internal::CaptureStderr();
    f();

    return ::testing::internal::GetCapturedStderr();
}

// A valid seed whose root is the BIP-32 root of fixed entropy.
class EntropySeed final : public crypto::hd::internal::Seed
{
public:
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Root(
        const api::Session& api,
        const crypto::hd::Seed& seed,
        const crypto::Parameters& options,
        Algorithm algorithm,
        const PasswordPrompt&,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> crypto::hd::Node final
    {
        return factory::HDNode(
            api.Crypto(), seed, options, algorithm,
            crypto::hd::seed::Entropy{factory::Secret(entropy_, true)}, alloc);
    }

    explicit EntropySeed(std::string entropy)
        : crypto::hd::internal::Seed(util::alloc::Default{})
        , entropy_(std::move(entropy))
    {
    }

private:
    const std::string entropy_;
};

class HDFrontEndOfAContext : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("hd front end")};

    auto hd() const -> const api::crypto::internal::HD&
    {
        return session_.Context().HD().Internal();
    }

    struct Parsed
    {
        bool ok_{};
        bool private_{};
        std::uint32_t network_{};
        std::uint8_t depth_{};
        std::uint32_t parent_{};
        std::uint32_t index_{};
        std::string chaincode_{};
        std::string key_{};
        std::string log_{};
    };

    auto parse(std::string_view text) const -> Parsed
    {
        auto out = Parsed{};
        auto chaincode = base::ByteArray{};
        auto key = factory::Secret(0);
        out.log_ = logged([&] {
            out.ok_ = hd().ParseExtendedKey(
                text, out.network_, out.depth_, out.parent_, out.index_,
                chaincode, key, out.private_);
        });
        out.chaincode_ = chaincode.Bytes();
        out.key_ = key.Bytes();

        return out;
    }

    auto payload(std::string_view text) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(session_.Context().Encode().Base58CheckDecode(
            text, util::writer(out)));

        return out;
    }
};

TEST_F(HDFrontEndOfAContext, PublishedExtendedKeysParseToTheirFields)
{
    const auto& vectors = test::LoadVectors("bip32/bip32_test_vectors.json");

    for (const auto& row : test::Rows(vectors, "derivation")) {
        for (const auto* field : {"ext_prv", "ext_pub"}) {
            const auto text = row.at(field).get<std::string>();
            SCOPED_TRACE(text);
            const auto parsed = parse(text);
            const auto bytes = payload(text);
            ASSERT_TRUE(parsed.ok_) << parsed.log_;
            EXPECT_EQ(parsed.private_, std::string_view{"ext_prv"} == field);
            EXPECT_EQ(parsed.depth_, static_cast<std::uint8_t>(bytes[4]));
            EXPECT_EQ(parsed.chaincode_, bytes.substr(13, 32));
            EXPECT_EQ(parsed.key_, bytes.substr(parsed.private_ ? 46 : 45));

            // The fields write the same text again.
            auto again = std::string{};
            EXPECT_TRUE(
                parsed.private_
                    ? hd().SerializePrivate(
                          parsed.network_, parsed.depth_, parsed.parent_,
                          parsed.index_, parsed.chaincode_, parsed.key_,
                          util::writer(again))
                    : hd().SerializePublic(
                          parsed.network_, parsed.depth_, parsed.parent_,
                          parsed.index_, parsed.chaincode_, parsed.key_,
                          util::writer(again)));
            EXPECT_EQ(again, text);
        }
    }
}

TEST_F(HDFrontEndOfAContext, InvalidExtendedKeysOfVector5AreRefused)
{
    const auto& vectors = test::LoadVectors("bip32/bip32_test_vectors.json");
    // The reason each is refused for, in the file's order.
    const auto reasons = std::vector<std::string_view>{
        "invalid public key prefix",
        "invalid padding byte",
        "invalid padding byte",
        "zero depth with non-zero parent fingerprint",
        "zero depth with non-zero parent fingerprint",
        "zero depth with non-zero index",
        "zero depth with non-zero index",
        "unknown extended key version",
        "private key not in the range 1 to n-1",
        "private key not in the range 1 to n-1",
        "public key not on the curve",
    };
    const auto& rows = test::Rows(vectors, "invalid");
    ASSERT_EQ(rows.size(), reasons.size());

    for (auto i = std::size_t{0}; i < reasons.size(); ++i) {
        const auto text = rows[i].at("ext_key").get<std::string>();
        SCOPED_TRACE(rows[i].at("reason").get<std::string>());
        const auto parsed = parse(text);
        EXPECT_FALSE(parsed.ok_);
        EXPECT_NE(parsed.log_.find(reasons[i]), std::string::npos)
            << parsed.log_;
    }

    // A text whose checksum does not match decodes to nothing.
    auto text = rows[0].at("ext_key").get<std::string>();
    text.back() = ('m' == text.back()) ? 'n' : 'm';
    const auto parsed = parse(text);
    EXPECT_FALSE(parsed.ok_);
    EXPECT_NE(parsed.log_.find("invalid input size: 0"), std::string::npos);
}

// The encoder's Base58Check decoder drops characters outside the alphabet;
// the strict parser refuses a valid key's text with any of them inside or
// around it, though the remaining characters are the key's.
TEST_F(
    HDFrontEndOfAContext,
    ExtendedKeysWithCharactersOutsideTheAlphabetAreRefused)
{
    const auto& vectors = test::LoadVectors("bip32/bip32_test_vectors.json");
    const auto key =
        test::Rows(vectors, "derivation")[0].at("ext_prv").get<std::string>();
    ASSERT_TRUE(parse(key).ok_);

    struct Case
    {
        const char* name_;
        std::string text_;
    };
    const auto cases = std::vector<Case>{
        {"apostrophe inside", key.substr(0, 40) + "'" + key.substr(40)},
        {"apostrophe after", key + "'"},
        {"blank before", " " + key},
        {"line feed after", key + "\n"},
        {"dash inside", key.substr(0, 4) + "-" + key.substr(4)},
        {"zero inside", key.substr(0, 10) + "0" + key.substr(10)},
        {"NUL after", key + std::string(1, '\0')},
        {"byte above 127", key.substr(0, 20) + "\xC3" + key.substr(20)},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        const auto parsed = parse(c.text_);
        EXPECT_FALSE(parsed.ok_);
        EXPECT_NE(
            parsed.log_.find("character outside the Base58 alphabet"),
            std::string::npos)
            << parsed.log_;
    }
}

TEST_F(HDFrontEndOfAContext, DerivesAlongAPathFromTheSeedsRoot)
{
    const auto& vectors = test::LoadVectors("bip32/bip32_test_vectors.json");
    const auto& row = test::Rows(vectors, "derivation")[2];
    ASSERT_EQ(row.at("path").get<std::string>(), "m/0H/1/2H/2/1000000000");
    const auto seed = crypto::hd::Seed{std::make_shared<EntropySeed>(
        test::UnhexString(row.at("seed_hex").get<std::string>()))};
    const auto parameters =
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Secp256k1, 0);
    const auto path =
        std::vector<Index>{0x80000000, 1, 0x80000002, 2, 1000000000};
    auto alloc = util::alloc::Strategy{};

    const auto node = hd().DeriveKey(
        session_.Self(), seed, parameters, Algorithm::bip32, path, reason_,
        alloc);
    const auto expected = payload(row.at("ext_prv").get<std::string>());
    EXPECT_EQ(node.Internal().SecretKey(), expected.substr(46));
    EXPECT_EQ(node.Internal().Chaincode(), expected.substr(13, 32));
    // The public key is known once derived.
    EXPECT_EQ(
        node.Internal().PublicKey(),
        payload(row.at("ext_pub").get<std::string>()).substr(45));
    EXPECT_EQ(node.Internal().Path().Children().size(), path.size());

    // A failed step gives the null node and logs why.
    const auto deep = std::vector<Index>(256, 0);
    const auto check_null = [&](const crypto::hd::Seed& from,
                                std::span<const Index> children,
                                std::string_view why) {
        auto out = crypto::hd::Node{crypto::hd::Node::Null(), {}};
        const auto log = logged([&] {
            out = hd().DeriveKey(
                session_.Self(), from, parameters, Algorithm::bip32, children,
                reason_, alloc);
        });
        EXPECT_EQ(out.Internal().Path().Type(), Algorithm::invalid_algorithm);
        EXPECT_FALSE(out.Internal().HasSecret());
        EXPECT_NE(log.find(why), std::string::npos) << log;
    };
    check_null(seed, deep, "maximum depth exceeded");
    check_null(
        crypto::hd::Seed::Null(), path,
        "can not generate root node from invalid seed");
}

TEST_F(HDFrontEndOfAContext, SeedIdentifiersHashTheEntropyStyleAndLanguage)
{
    const auto entropy = std::string(16, '\x42');
    auto alloc = util::alloc::Strategy{};
    const auto& front = session_.Context().HD();
    const auto id = [&](Style style, Language language) {
        return front.SeedID(style, language, entropy, alloc);
    };

    EXPECT_NE(id(Style::BIP39, Language::en), id(Style::BIP39, Language::ja));
    EXPECT_EQ(id(Style::BIP32, Language::en), id(Style::BIP32, Language::ja));
    EXPECT_NE(id(Style::BIP32, Language::en), id(Style::BIP39, Language::en));

    // The preimage starts with as many zero bytes as the entropy has, plus
    // two.
    const auto preimage = std::string(18, '\0') + entropy + '\x01' + '\x01';
    EXPECT_EQ(
        id(Style::BIP39, Language::en),
        session_.Self().Factory().SeedIDFromPreimage(preimage));
}
}  // namespace

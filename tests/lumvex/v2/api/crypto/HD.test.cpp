// The HD front end as far as the crypto service starts it: a handle over
// its implementation, which takes the object factory once, and the BIP-32
// extended keys it writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;

TEST(HDFrontEnd, HandleAdoptsOrCopiesOntoItsResource)
{
    const test::NoCrypto crypto{};
    auto alloc = util::alloc::Strategy{};
    auto imp = factory::HDApi(crypto, alloc);
    ASSERT_TRUE(imp);
    const auto* raw = imp.get();
    const api::crypto::HD same{std::move(imp), alloc.result};
    EXPECT_EQ(&same.Internal(), raw);

    std::pmr::monotonic_buffer_resource other{};
    const api::crypto::HD copied{factory::HDApi(crypto, alloc), &other};
    EXPECT_EQ(copied.Internal().get_allocator().resource(), &other);
}

auto init_without_factory() -> void
{
    util::log::internal::set_fatal_delay({});
    const test::NoCrypto crypto{};
    auto alloc = util::alloc::Strategy{};
    auto imp = factory::HDApi(crypto, alloc);
    imp->Init({});
}

TEST(HDFrontEnd, InitWithoutFactoryIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(init_without_factory(), "assertion failure");
}

// The fields of a decoded extended key.
struct Extended
{
    std::uint32_t version_{};
    std::uint8_t depth_{};
    std::uint32_t parent_{};
    std::uint32_t index_{};
    std::string chaincode_{};
    std::string key_{};
};

auto be32(std::string_view bytes) -> std::uint32_t
{
    auto out = std::uint32_t{};

    for (const auto c : bytes.substr(0, 4)) {
        out = (out << 8) | static_cast<std::uint8_t>(c);
    }

    return out;
}

auto parse(std::string_view payload) -> Extended
{
    return {be32(payload.substr(0, 4)),
            static_cast<std::uint8_t>(payload[4]),
            be32(payload.substr(5, 4)),
            be32(payload.substr(9, 4)),
            std::string{payload.substr(13, 32)},
            std::string{payload.substr(45)}};
}

class HDSerialize : public ::testing::Test
{
protected:
    test::Service crypto_{};
    api::crypto::HD hd_{
        [this] {
            auto alloc = util::alloc::Strategy{};
            return factory::HDApi(crypto_, alloc);
        }(),
        {}};

    auto decode(std::string_view text) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(
            crypto_.Encode().Base58CheckDecode(text, util::writer(out)));
        return out;
    }

    struct Read
    {
        bool ok_{};
        Extended fields_{};
        std::string log_{};
    };

    // The fields DeserializePrivate or DeserializePublic reads, and what it
    // logged.
    auto deserialize(std::string_view text, bool isPrivate) const -> Read
    {
        auto out = Read{};
        auto chaincode = base::ByteArray{};
        auto key = base::ByteArray{};
        auto secret = factory::Secret(0);
        auto& f = out.fields_;
        ::testing::internal::CaptureStderr();
        out.ok_ = isPrivate ? hd_.Internal().DeserializePrivate(
                                  text, f.version_, f.depth_, f.parent_,
                                  f.index_, chaincode, secret)
                            : hd_.Internal().DeserializePublic(
                                  text, f.version_, f.depth_, f.parent_,
                                  f.index_, chaincode, key);
        out.log_ = ::testing::internal::GetCapturedStderr();
        f.chaincode_ = chaincode.Bytes();
        f.key_ = isPrivate ? secret.Bytes() : key.Bytes();

        return out;
    }
};

TEST_F(HDSerialize, BIP32ExtendedKeysAreWrittenAsPublished)
{
    const auto vectors = test::LoadVectors("bip32/bip32_test_vectors.json");

    for (const auto& row : test::Rows(vectors, "derivation")) {
        const auto xprv = row.at("ext_prv").get<std::string>();
        const auto xpub = row.at("ext_pub").get<std::string>();
        const auto prv = parse(decode(xprv));
        const auto pub = parse(decode(xpub));
        ASSERT_EQ(prv.key_.size(), 33U) << xprv;
        EXPECT_EQ(prv.key_[0], '\0') << xprv;
        ASSERT_EQ(pub.key_.size(), 33U) << xpub;

        auto text = std::string{};
        // The private key goes in without its padding byte.
        EXPECT_TRUE(hd_.SerializePrivate(
            prv.version_, prv.depth_, prv.parent_, prv.index_, prv.chaincode_,
            std::string_view{prv.key_}.substr(1), util::writer(text)));
        EXPECT_EQ(text, xprv);

        text.clear();
        EXPECT_TRUE(hd_.SerializePublic(
            pub.version_, pub.depth_, pub.parent_, pub.index_, pub.chaincode_,
            pub.key_, util::writer(text)));
        EXPECT_EQ(text, xpub);
    }
}

TEST_F(HDSerialize, KeysLongerThan32BytesHaveNoPaddingByte)
{
    const auto chaincode = std::string(32, '\x01');
    const auto key = std::string(64, '\x02');
    auto text = std::string{};
    ASSERT_TRUE(hd_.SerializePrivate(
        0x435D8CC4, 1, 2, 3, chaincode, key, util::writer(text)));
    const auto payload = decode(text);
    ASSERT_EQ(payload.size(), 109U);
    EXPECT_EQ(parse(payload).key_, key);

    // A short key is padded to 33 bytes whatever its length.
    text.clear();
    ASSERT_TRUE(hd_.SerializePrivate(
        0x0488ADE4, 0, 0, 0, chaincode, std::string(31, '\x03'),
        util::writer(text)));
    EXPECT_EQ(decode(text).size(), 77U);
}

TEST_F(HDSerialize, MissingChainCodeOrKeyIsRefused)
{
    const auto chaincode = std::string(32, '\x01');
    const auto key = std::string(33, '\x02');
    struct Case
    {
        std::string_view chaincode_;
        std::string_view key_;
        bool private_;
    };
    const Case cases[] = {
        {{}, key, false},
        {chaincode, {}, false},
        {{}, key, true},
        {chaincode, {}, true},
    };

    for (const auto& c : cases) {
        auto text = std::string{};
        const auto ok =
            c.private_
                ? hd_.SerializePrivate(
                      1, 0, 0, 0, c.chaincode_, c.key_, util::writer(text))
                : hd_.SerializePublic(
                      1, 0, 0, 0, c.chaincode_, c.key_, util::writer(text));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(HDSerialize, PublishedExtendedKeysReadBackToTheirFields)
{
    const auto vectors = test::LoadVectors("bip32/bip32_test_vectors.json");

    for (const auto& row : test::Rows(vectors, "derivation")) {
        for (const auto isPrivate : {true, false}) {
            const auto text =
                row.at(isPrivate ? "ext_prv" : "ext_pub").get<std::string>();
            const auto expected = parse(decode(text));
            const auto read = deserialize(text, isPrivate);
            EXPECT_TRUE(read.ok_) << text << read.log_;
            EXPECT_EQ(read.fields_.version_, expected.version_) << text;
            EXPECT_EQ(read.fields_.depth_, expected.depth_) << text;
            EXPECT_EQ(read.fields_.parent_, expected.parent_) << text;
            EXPECT_EQ(read.fields_.index_, expected.index_) << text;
            EXPECT_EQ(read.fields_.chaincode_, expected.chaincode_) << text;
            // The padding byte of a private key is not part of the key.
            EXPECT_EQ(
                read.fields_.key_,
                isPrivate ? expected.key_.substr(1) : expected.key_)
                << text;
        }
    }
}

TEST_F(HDSerialize, ReadingTakesTheKeyFormsOfEachSizeAndRefusesTheRest)
{
    const auto chaincode = std::string(32, '\x01');
    const auto write = [&](std::string_view key, bool isPrivate) {
        auto text = std::string{};
        EXPECT_TRUE(
            isPrivate
                ? hd_.SerializePrivate(
                      0x01020304, 5, 6, 7, chaincode, key, util::writer(text))
                : hd_.SerializePublic(
                      0x01020304, 5, 6, 7, chaincode, key, util::writer(text)));
        return text;
    };
    const auto point = std::string{"\x02"} + std::string(32, '\x09');
    const auto secret = std::string(32, '\x07');
    const auto extended = std::string(64, '\x08');
    struct Case
    {
        std::string_view name_;
        std::string text_;
        bool private_;
        bool ok_;
        std::string key_;
        std::string_view log_;
    };
    const Case cases[] = {
        {"32-byte secret", write(secret, true), true, true, secret, {}},
        {"64-byte secret", write(extended, true), true, true, extended, {}},
        {"31-byte secret",
         write(secret.substr(1), true),
         true,
         false,
         {},
         "invalid input size: 77"},
        {"public payload as private",
         write(point, false),
         true,
         false,
         {},
         "invalid padding byte"},
        {"33-byte point", write(point, false), false, true, point, {}},
        {"32-byte point",
         write(point.substr(1), false),
         false,
         true,
         point.substr(1),
         {}},
        // A private payload reads as a public key holding the zero byte.
        {"private payload as public",
         write(secret, true),
         false,
         true,
         std::string(1, '\0') + secret,
         {}},
        {"64-byte secret as public",
         write(extended, true),
         false,
         false,
         {},
         "invalid input size: 109"},
        {"not base58check",
         "not an extended key",
         true,
         false,
         {},
         "invalid input size: 0"},
        {"not base58check",
         "not an extended key",
         false,
         false,
         {},
         "invalid input size: 0"},
    };

    for (const auto& c : cases) {
        const auto read = deserialize(c.text_, c.private_);
        EXPECT_EQ(read.ok_, c.ok_) << c.name_;
        EXPECT_NE(read.log_.find(c.log_), std::string::npos)
            << c.name_ << ": " << read.log_;

        if (c.ok_) {
            EXPECT_EQ(read.fields_.key_, c.key_) << c.name_;
            EXPECT_EQ(read.fields_.version_, 0x01020304U) << c.name_;
            EXPECT_EQ(read.fields_.depth_, 5U) << c.name_;
            EXPECT_EQ(read.fields_.parent_, 6U) << c.name_;
            EXPECT_EQ(read.fields_.index_, 7U) << c.name_;
            EXPECT_EQ(read.fields_.chaincode_, chaincode) << c.name_;
        }
    }

    // A payload longer than the header but of no key form: the header
    // fields are read, the key is not.
    auto payload = decode(write(secret, true)).substr(0, 60);
    auto text = std::string{};
    ASSERT_TRUE(
        crypto_.Encode().Base58CheckEncode(payload, util::writer(text)));
    const auto read = deserialize(text, true);
    EXPECT_FALSE(read.ok_);
    EXPECT_EQ(read.fields_.depth_, 5U);
    EXPECT_EQ(read.fields_.index_, 7U);
    EXPECT_EQ(read.fields_.chaincode_, chaincode);
    EXPECT_TRUE(read.fields_.key_.empty());
    EXPECT_NE(read.log_.find("invalid input size: 60"), std::string::npos);
}

TEST(HDFrontEnd, BlankImplementationWritesAndReadsNothing)
{
    const api::crypto::internal::HD blank{{}};
    auto text = std::string{};
    EXPECT_FALSE(
        blank.SerializePublic(1, 0, 0, 0, "c", "k", util::writer(text)));
    EXPECT_FALSE(
        blank.SerializePrivate(1, 0, 0, 0, "c", "k", util::writer(text)));
    EXPECT_TRUE(text.empty());

    auto network = std::uint32_t{};
    auto depth = std::uint8_t{};
    auto parent = std::uint32_t{};
    auto index = std::uint32_t{};
    auto chaincode = base::ByteArray{};
    auto key = base::ByteArray{};
    auto secret = factory::Secret(0);
    auto isPrivate = false;
    const auto xpub = std::string_view{
        "xpub661MyMwAqRbcFtXgS5sYJABqqG9YLmC4Q1Rdap9gSE8NqtwybGhePY2gZ29ESFjqJ"
        "oCu1Rupje8YtGqsefD265TMg7usUDFdp6W1EGMcet8"};
    EXPECT_FALSE(blank.DeserializePublic(
        xpub, network, depth, parent, index, chaincode, key));
    EXPECT_FALSE(blank.DeserializePrivate(
        xpub, network, depth, parent, index, chaincode, secret));
    EXPECT_FALSE(blank.ParseExtendedKey(
        xpub, network, depth, parent, index, chaincode, secret, isPrivate));
    EXPECT_TRUE(chaincode.empty());
    auto alloc = util::alloc::Strategy{};
    EXPECT_TRUE(blank
                    .SeedID(
                        crypto::hd::seed::Style::BIP39,
                        crypto::hd::seed::Language::en, "entropy", alloc)
                    .empty());
}
}  // namespace

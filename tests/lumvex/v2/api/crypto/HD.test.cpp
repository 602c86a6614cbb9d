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

TEST(HDFrontEnd, BlankImplementationWritesNothing)
{
    const api::crypto::internal::HD blank{{}};
    auto text = std::string{};
    EXPECT_FALSE(
        blank.SerializePublic(1, 0, 0, 0, "c", "k", util::writer(text)));
    EXPECT_FALSE(
        blank.SerializePrivate(1, 0, 0, 0, "c", "k", util::writer(text)));
    EXPECT_TRUE(text.empty());
}
}  // namespace

// What the encoding front end does once it has the object factory: armored
// text, nonces and random file names; and Z85 through the network layer.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lvx/common/String.internal.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;

constexpr std::string_view base58_alphabet{
    "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"};

struct EncodeWithFactory : public ::testing::Test
{
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> factory{
        factory::FactoryAPI(crypto)};
    api::crypto::internal::Encode& encode{crypto.InternalEncode()};

    EncodeWithFactory() { encode.Init(factory); }

    auto armor(std::string_view bytes, std::string_view bookend) const
        -> std::optional<std::string>
    {
        std::string out{};
        if (!encode.Armor(bytes, util::writer(out), bookend)) {
            return std::nullopt;
        }
        return out;
    }

    auto dearmor(std::string_view text) const -> std::optional<std::string>
    {
        std::string out{};
        if (!encode.Dearmor(text, util::writer(out))) { return std::nullopt; }
        return out;
    }

    auto check_decode(std::string_view text) const -> std::optional<std::string>
    {
        std::string out{};
        if (!encode.Base58CheckDecode(text, util::writer(out))) {
            return std::nullopt;
        }
        return out;
    }
};

TEST(EncodeBeforeInit, ArmorAndDearmorFail)
{
    test::Service crypto{};
    const auto& encode = crypto.Encode();
    std::string out{"untouched"};
    EXPECT_FALSE(encode.Armor("abc", util::writer(out), "DATA"));
    EXPECT_FALSE(encode.Dearmor(
        "-----BEGIN LV ARMORED DATA-----\nYWJj\n-----END LV ARMORED "
        "DATA-----\n",
        util::writer(out)));
    EXPECT_EQ(out, "untouched");
}

TEST(EncodeBeforeInit, NonceAndRandomFilenameAreFatal)
{
    util::log::internal::set_fatal_delay(std::chrono::microseconds{0});
    test::Service crypto{};
    const auto& encode = crypto.InternalEncode();
    EXPECT_DEATH({ (void)encode.Nonce(8); }, "assertion failure");
    EXPECT_DEATH({ (void)encode.RandomFilename(); }, "assertion failure");
}

TEST_F(EncodeWithFactory, ArmorFramesTheBase64Body)
{
    const auto text = armor("abc", "PEER OBJECT");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(
        *text, "-----BEGIN LV ARMORED PEER OBJECT-----\nVersion: Lumvex " +
                   util::version_string() +
                   "\nComment: https://lumvex.org\n\nYWJj\n"
                   "-----END LV ARMORED PEER OBJECT-----\n\n");
}

TEST_F(EncodeWithFactory, DearmorOfArmorGivesTheBytesBackForAnyBookend)
{
    std::string mixed{};
    for (int i = 0; i < 1000; ++i) {
        mixed += static_cast<char>((i * 131 + 7) & 0xff);
    }
    const auto inputs = {
        std::string{}, std::string{"\0", 1}, std::string(54, 'x'),
        std::string(55, '\xff'), mixed};
    const auto bookends = {std::string{},
                           std::string{"DATA"},
                           std::string{"PEER OBJECT"},
                           std::string{"-----END"},
                           std::string{"-----BEGIN"},
                           std::string{"Version: 9"},
                           std::string{"a\rb"},
                           std::string{"- -"},
                           std::string(2020, 'B')};
    for (const auto& bookend : bookends) {
        for (const auto& input : inputs) {
            const auto text = armor(input, bookend);
            ASSERT_TRUE(text.has_value())
                << bookend.size() << ' ' << input.size();
            EXPECT_EQ(dearmor(*text), input)
                << bookend.substr(0, 20) << ' ' << input.size();
        }
    }
}

TEST_F(EncodeWithFactory, BookendsThatCanNotFrameAreRefused)
{
    // Each would give a text that does not read back as the bytes.
    for (const auto& bookend :
         {std::string{"a\nb"}, std::string{"a\0b", 3},
          std::string(2021, 'B')}) {
        std::string out{};
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(encode.Armor("abc", util::writer(out), bookend))
            << bookend.size();
        (void)::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(EncodeWithFactory, ArmorOfMoreThanTheBodyHoldsFails)
{
    const auto big = std::string(6U << 20U, 'z');
    std::string out{};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(encode.Armor(big, util::writer(out), "DATA"));
    (void)::testing::internal::GetCapturedStdout();
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(out.empty());
}

TEST_F(EncodeWithFactory, DearmorFailures)
{
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(dearmor("").has_value());
    EXPECT_FALSE(dearmor("YWJj\n").has_value());
    EXPECT_FALSE(
        dearmor("-----BEGIN LV ARMORED DATA-----\nYWJj\n").has_value());
    EXPECT_FALSE(
        dearmor("-----BEGIN LV ARMORED DATA-----\n====\n-----END-----\n")
            .has_value());
    (void)::testing::internal::GetCapturedStdout();
    (void)::testing::internal::GetCapturedStderr();
    // Text around the frame and other markers before it do not matter.
    EXPECT_EQ(
        dearmor("hello\n-----BEGIN x-----\nComment: c\nYWJj\n-----END "
                "x-----\ntrailer"),
        std::string{"abc"});
}

TEST_F(EncodeWithFactory, ArmorAfterTheFactoryIsGoneFails)
{
    factory.reset();
    std::string out{};
    EXPECT_FALSE(encode.Armor("abc", util::writer(out), "DATA"));
    EXPECT_FALSE(encode.Dearmor(
        "-----BEGIN x-----\nYWJj\n-----END x-----\n", util::writer(out)));
}

TEST_F(EncodeWithFactory, NonceOfSizeZeroIsEmpty)
{
    auto raw = base::ByteArray{ReadView{"stale"}};
    const auto text = encode.Nonce(0, raw);
    EXPECT_FALSE(text->Exists());
    EXPECT_EQ(text->GetLength(), 0U);
    EXPECT_TRUE(raw.empty());
    EXPECT_FALSE(encode.Nonce(0)->Exists());
}

TEST_F(EncodeWithFactory, NonceTextIsTheCheckedFormOfTheRawBytes)
{
    std::set<std::string> seen{};
    for (const auto size : {1U, 16U, 32U, 100U}) {
        auto raw = base::ByteArray{};
        const auto text = encode.Nonce(size, raw);
        ASSERT_EQ(raw.size(), size);
        const auto decoded = check_decode(text->Get());
        ASSERT_TRUE(decoded.has_value()) << text->Get();
        EXPECT_EQ(*decoded, std::string{raw.Bytes()});
        EXPECT_TRUE(seen.insert(text->Get()).second);
    }
}

TEST_F(EncodeWithFactory, RandomFilenames)
{
    std::set<std::string> seen{};
    for (int i = 0; i < 64; ++i) {
        const auto name = encode.RandomFilename();
        EXPECT_LE(name.size(), 28U);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_not_of(base58_alphabet), std::string::npos)
            << name;
        const auto decoded = check_decode(name);
        ASSERT_TRUE(decoded.has_value()) << name;
        EXPECT_EQ(decoded->size(), 16U);
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

TEST_F(EncodeWithFactory, Z85KnownAnswers)
{
    const auto vectors = test::LoadVectors("zmq/z85_curvezmq_vectors.json");
    auto checked = 0;
    for (const auto& row : test::Rows(vectors, "z85")) {
        const auto bytes = test::Unhex(row["bytes_hex"].get<std::string>());
        const auto raw = std::string{bytes.begin(), bytes.end()};
        const auto text = row["z85"].get<std::string>();
        std::string encoded{};
        ASSERT_TRUE(encode.Z85Encode(raw, util::writer(encoded)));
        EXPECT_EQ(encoded, text);
        std::string decoded{};
        ASSERT_TRUE(encode.Z85Decode(text, util::writer(decoded)));
        EXPECT_EQ(decoded, raw) << text;
        ++checked;
    }
    EXPECT_EQ(checked, 5);
    std::string out{};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(encode.Z85Encode("HelloWorl", util::writer(out)));
    EXPECT_FALSE(encode.Z85Decode("HelloWorl", util::writer(out)));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("Invalid input size 9 not divisible by 4"), std::string::npos)
        << log;
    EXPECT_NE(
        log.find("Invalid input size 9 not divisible by 5"), std::string::npos)
        << log;
    EXPECT_TRUE(out.empty());
}

TEST_F(EncodeWithFactory, Z85DecodeOfABadTextWritesNothing)
{
    // The decoder works group by group; the groups before the fault must not
    // reach the caller, nor the room reserved for the rest.
    const auto texts = {std::string{"~elloWorld"},
                        std::string{"HelloWorl~"},
                        std::string{"HelloWorldHel o"},
                        std::string{"HelloWorldHel\0o", 15},
                        std::string{"HelloWorld\0abcd", 15},
                        std::string{"HelloWorld\0\0\0\0\0", 15}};
    for (const auto& text : texts) {
        std::string out{"untouched"};
        EXPECT_FALSE(encode.Z85Decode(text, util::writer(out))) << text;
        EXPECT_EQ(out, "untouched") << text;
    }
}
}  // namespace

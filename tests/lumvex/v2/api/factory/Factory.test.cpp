// The context's object factory: byte strings, secrets, armored text and the
// handle that points back at the factory.

#include <gtest/gtest.h>

#include <lumvex/protobuf/Identifier.pb.h>

#include <chrono>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <vector>

#include "core/armored/Armored.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/factory/FactoryPrivate.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lvx/common/String.internal.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;

auto occurrences(std::string_view text, std::string_view part) -> std::size_t
{
    auto out = std::size_t{};

    for (auto at = text.find(part); std::string_view::npos != at;
         at = text.find(part, at + 1)) {
        ++out;
    }

    return out;
}

struct ObjectFactory : public ::testing::Test
{
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> factory{
        factory::FactoryAPI(crypto)};
};

TEST_F(ObjectFactory, SelfIsAHandleOfTheSameFactory)
{
    ASSERT_TRUE(factory);
    auto& self = factory->Self();
    EXPECT_EQ(&self.Internal(), factory.get());
    const auto& constant = *factory;
    EXPECT_EQ(&constant.Self(), &self);
}

TEST_F(ObjectFactory, Secrets)
{
    const auto& handle = factory->Self();
    EXPECT_TRUE(handle.Secret(0).empty());
    const auto sized = handle.Secret(32);
    EXPECT_EQ(sized.size(), 32U);
    const auto copy = handle.SecretFromBytes(ReadView{"\x00\x01\x02", 3});
    EXPECT_EQ(copy.Bytes(), (ReadView{"\x00\x01\x02", 3}));
    EXPECT_TRUE(handle.SecretFromBytes({}).empty());
    EXPECT_EQ(factory->Secret(5).size(), 5U);
}

TEST_F(ObjectFactory, ArmoredText)
{
    auto empty = factory->Armored();
    EXPECT_FALSE(empty->Exists());
    const auto bytes = base::ByteArray{ReadView{"abc"}};
    auto full = factory->Armored(bytes);
    EXPECT_EQ(std::string{full->Get()}, "YWJj");
    auto back = base::ByteArray{};
    ASSERT_TRUE(full->GetData(back, true));
    EXPECT_EQ(back.Bytes(), bytes.Bytes());
}

TEST_F(ObjectFactory, ByteStrings)
{
    const auto& handle = factory->Self();
    EXPECT_TRUE(handle.Data().empty());
    EXPECT_EQ(handle.Data(std::uint32_t{258}).AsHex(), "00000102");
    EXPECT_EQ(handle.Data(std::uint8_t{7}).AsHex(), "07");
    EXPECT_EQ(
        handle.Data(std::vector<std::byte>{std::byte{1}, std::byte{0xff}})
            .AsHex(),
        "01ff");
    EXPECT_EQ(handle.Data(std::vector<unsigned char>{0, 2}).AsHex(), "0002");
    EXPECT_EQ(handle.DataFromBytes(ReadView{"\x00\x01", 2}).AsHex(), "0001");
    EXPECT_TRUE(handle.DataFromBytes({}).empty());
    EXPECT_EQ(handle.Data(factory::ZMQFrame("abc", 3)).Bytes(), "abc");

    // Armored text gives back the bytes it holds; an empty one gives none.
    EXPECT_EQ(
        handle.Data(factory->Armored(base::ByteArray{ReadView{"abc"}}).get())
            .Bytes(),
        "abc");
    EXPECT_TRUE(handle.Data(factory->Armored().get()).empty());

    // A record gives its serialisation, on the caller's resource.
    auto record = protobuf::Identifier{};
    record.set_version(1);
    record.set_hash("hash");
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto bytes = factory->Data(record, &resource);
    EXPECT_EQ(bytes.Bytes(), record.SerializeAsString());
    EXPECT_EQ(bytes.get_allocator().resource(), &resource);
    EXPECT_TRUE(factory->Data(protobuf::Identifier{}, {}).empty());
}

// Hex text comes from outside: anything but hex digits (after an optional
// "0x") is refused with one error line, never read as the lenient decoder
// reads it.
TEST_F(ObjectFactory, DataFromHexRefusesWhatIsNotHex)
{
    struct Case
    {
        const char* text;
        const char* hex;
        bool refused;
    };
    for (const auto& c : {
             Case{"", "", false},
             Case{"00ff", "00ff", false},
             Case{"0xABcd", "abcd", false},
             Case{"0x", "", false},
             Case{"abc", "0abc", false},
             Case{"zz", "", true},
             Case{"0xzz", "", true},
             Case{"12 34", "", true},
             Case{"-1", "", true},
             Case{"a", "", true},
             Case{"00\n", "", true},
         }) {
        SCOPED_TRACE(c.text);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const auto out = factory->Self().DataFromHex(c.text);
        const auto log = ::testing::internal::GetCapturedStderr() +
                         ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.AsHex(), c.hex);
        EXPECT_EQ(
            log.find("unable to decode input as hex") != std::string::npos,
            c.refused)
            << log;
    }
}

// An amount frame comes from a peer: only decimal digits after an optional
// minus sign are read; anything else is zero and one error line, never an
// exception.
TEST_F(ObjectFactory, AmountFramesAreDecimalOrZero)
{
    struct Case
    {
        std::string text;
        const char* serialized;
        bool refused;
    };
    const auto largest = std::string{
        "2135987035920910082395021706169552114602704522356652769947041607822219"
        "725780640550022962086936575"};
    for (const auto& c : {
             Case{"", "0", false},
             Case{"18446744073709551616", "18446744073709551616", false},
             Case{"-27670116110564327424", "-27670116110564327424", false},
             Case{"007", "7", false},
             // Leading zeros are decimal too, never octal.
             Case{"010", "10", false},
             Case{"08", "8", false},
             Case{"09", "9", false},
             Case{"-010", "-10", false},
             Case{"00", "0", false},
             Case{"-0", "0", false},
             Case{largest, largest.c_str(), false},
             Case{largest + "0", "0", true},
             Case{"0x10", "0", true},
             Case{"12a", "0", true},
             Case{"1.5", "0", true},
             Case{"-", "0", true},
             Case{"+5", "0", true},
             Case{" 5", "0", true},
             Case{std::string{"5\0", 2}, "0", true},
         }) {
        SCOPED_TRACE(c.text);
        const auto frame = factory::ZMQFrame(c.text.data(), c.text.size());
        ::testing::internal::CaptureStderr();
        const auto amount = factory->Self().Amount(frame);
        const auto log = ::testing::internal::GetCapturedStderr();
        auto serialized = std::string{};
        EXPECT_TRUE(amount.Serialize(util::writer(serialized)));
        EXPECT_EQ(serialized, c.serialized);
        EXPECT_EQ(occurrences(log, "read as zero"), c.refused ? 1U : 0U) << log;
    }
}

// Stored serialised text keeps the octal and hexadecimal forms; what does not
// parse is zero and one error line.
TEST_F(ObjectFactory, AmountFromSerializedGivesZeroForBadText)
{
    struct Case
    {
        const char* text;
        const char* serialized;
        bool refused;
    };
    for (const auto& c : {
             Case{"", "0", false},
             Case{"010", "8", false},
             Case{"0x10", "16", false},
             Case{"-18446744073709551616", "-18446744073709551616", false},
             Case{"12a", "0", true},
             Case{"1e5", "0", true},
         }) {
        SCOPED_TRACE(c.text);
        ::testing::internal::CaptureStderr();
        const auto amount = factory->Self().AmountFromSerialized(c.text);
        const auto log = ::testing::internal::GetCapturedStderr();
        auto serialized = std::string{};
        EXPECT_TRUE(amount.Serialize(util::writer(serialized)));
        EXPECT_EQ(serialized, c.serialized);
        EXPECT_EQ(occurrences(log, "read as zero"), c.refused ? 1U : 0U) << log;
    }
}

TEST_F(ObjectFactory, SecretFromTextIsATextSecret)
{
    const auto secret = factory->Self().SecretFromText("pass phrase");
    EXPECT_EQ(secret.Bytes(), "pass phrase");
    EXPECT_EQ(secret.size(), 11U);
    // Text mode keeps a terminator after the text.
    EXPECT_EQ(static_cast<const char*>(secret.data())[11], '\0');
    EXPECT_TRUE(factory->Self().SecretFromText({}).empty());
}

TEST_F(ObjectFactory, ArmoredForms)
{
    const auto back = [&](const lumvex::Armored& armored) {
        return std::string{factory->Self().Data(armored).Bytes()};
    };
    EXPECT_EQ(
        back(factory->Armored(std::string_view{"some text"})), "some text");
    EXPECT_EQ(
        back(factory->Armored(lvx::String::Factory("legacy text").get())),
        "legacy text");

    auto record = protobuf::Identifier{};
    record.set_version(1);
    record.set_hash("hash");
    EXPECT_EQ(back(factory->Armored(record)), record.SerializeAsString());

    // The header forms give the framed text, which reads back to the bytes.
    const auto read = [&](const lvx::String& framed, std::string_view header) {
        const auto begin = "-----BEGIN LV ARMORED " + std::string{header};
        EXPECT_NE(
            std::string_view{framed.Get()}.find(begin), std::string_view::npos)
            << framed.Get();
        auto copy = lvx::String::Factory(framed.Get());
        auto armored = factory->Armored();
        EXPECT_TRUE(armored->LoadFromString(copy, false, {}));
        return back(armored);
    };
    EXPECT_EQ(
        read(factory->Armored(ReadView{"raw bytes"}, "DATA"), "DATA"),
        "raw bytes");
    EXPECT_EQ(
        read(factory->Armored(record, "IDENTIFIER"), "IDENTIFIER"),
        record.SerializeAsString());
}

TEST_F(ObjectFactory, TheContextFactoryIsNoSession)
{
    util::log::internal::set_fatal_delay(std::chrono::microseconds{0});
    EXPECT_DEATH(
        { (void)std::as_const(*factory).Session(); }, "not a session instance");
    EXPECT_DEATH({ (void)factory->Session(); }, "not a session instance");
}

TEST_F(ObjectFactory, HandleDestroysTheFactoryItHolds)
{
    // The factory's own handle lets go of it first, so it is destroyed once.
    api::Factory handle{new api::FactoryPrivate(crypto)};
    EXPECT_EQ(handle.Secret(3).size(), 3U);
    EXPECT_EQ(&handle.Internal().Self().Internal(), &handle.Internal());
}

TEST_F(ObjectFactory, HandleWithoutImplementationIsFatal)
{
    util::log::internal::set_fatal_delay(std::chrono::microseconds{0});
    EXPECT_DEATH({ api::Factory handle{nullptr}; }, "assertion failure");
}
}  // namespace

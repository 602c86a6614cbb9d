// The printed names of the account vocabulary and the forms of a target.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "test/Hex.hpp"

namespace
{
namespace crypto = lumvex::blockchain::crypto;
using lumvex::blockchain::Type;

template <typename Enum>
struct Name
{
    std::uint32_t value_;
    std::string_view name_;
};

template <typename Enum>
auto check(const std::vector<Name<Enum>>& cases) -> void
{
    for (const auto& test : cases) {
        EXPECT_EQ(crypto::print(static_cast<Enum>(test.value_)), test.name_)
            << test.value_;
    }
}

TEST(AccountVocabulary, PrintedNamesFallBackToTheNameOfZero)
{
    check<crypto::Subchain>({
        {0, "invalid"},
        {1, "internal"},
        {2, "external"},
        {3, "incoming"},
        {4, "outgoing"},
        {5, "version 3"},
        {6, "version 1"},
        {7, "version 2"},
        {8, "version 4"},
        {9, "invalid"},
        {255, "none"},
    });
    check<crypto::AddressStyle>({
        {0, "Unknown"},
        {3, "P2WPKH"},
        {5, "P2TR"},
        {6, "Ethereum"},
        {7, "Unknown"},
    });
    check<crypto::SubaccountType>({
        {1, "HD"},
        {2, "payment code"},
        {3, "single key"},
        {4, "invalid"},
        {65535, "payment code notification"},
    });
    check<crypto::HDProtocol>({
        {32, "BIP-32"},
        {44, "BIP-44"},
        {49, "BIP-49"},
        {84, "BIP-84"},
        {45, "invalid"},
    });

    for (auto value = 0u; value < 256u; ++value) {
        EXPECT_EQ(
            crypto::is_notification(static_cast<crypto::Subchain>(value)),
            (5u <= value) && (value <= 8u))
            << value;
    }
}

auto token() -> lumvex::blockchain::token::Descriptor
{
    auto out = lumvex::blockchain::token::Descriptor{};
    out.host_ = Type::Ethereum;
    out.type_ = lumvex::blockchain::token::Type::erc20;

    for (auto i = 0u; i < 20u; ++i) { out.id_[i] = std::byte(0xa0 + i); }

    return out;
}

TEST(AccountVocabulary, TargetsInBytesAndFrames)
{
    struct Case
    {
        crypto::Target target_;
        std::string bytes_;
        std::vector<std::size_t> frames_;
    };
    const auto cases = std::vector<Case>{
        {Type::Bitcoin, "01000000", {4, 0, 0}},
        {Type::UnitTest, "ffffff7f", {4, 0, 0}},
        {token(),
         "05000000"
         "03000000"
         "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3"
         "000000000000000000000000",
         {4, 4, 32}},
    };

    for (const auto& test : cases) {
        auto bytes = std::string{"prefix"};
        crypto::serialize(test.target_, bytes);
        EXPECT_EQ(bytes.substr(0, 6), "prefix");
        EXPECT_EQ(lumvex::test::Hex(bytes.substr(6)), test.bytes_);

        auto message = lumvex::network::zeromq::Message{};
        crypto::serialize(test.target_, message);
        const auto frames = message.get();
        ASSERT_EQ(frames.size(), test.frames_.size());

        for (auto i = 0u; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].size(), test.frames_[i]);
        }

        const auto read = crypto::deserialize(frames);
        EXPECT_EQ(read, test.target_);
        EXPECT_EQ(crypto::base_chain(read), crypto::base_chain(test.target_));
    }

    EXPECT_EQ(crypto::base_chain(token()), Type::Ethereum);
}

TEST(AccountVocabulary, TokenTypeFrameOfWrongSizeIsRefused)
{
    auto message = lumvex::network::zeromq::Message{};
    message.AddFrame("\x05\x00\x00\x00", 4);
    message.AddFrame("\x03\x00", 2);
    message.AddFrame(std::string(32, '\x01').data(), 32);

    try {
        [[maybe_unused]] const auto target = crypto::deserialize(message.get());
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid frame size: 2 expected: 4");
    }
}
}  // namespace

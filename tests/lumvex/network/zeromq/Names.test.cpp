#include <gtest/gtest.h>
#include <zmq.h>

#include <cstdlib>
#include <iostream>
#include <memory_resource>
#include <string>
#include <vector>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/ZeroMQ.hpp"
#include "lumvex/util/Writer.hpp"
#include "test/CurveKeys.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::network::zeromq
{
namespace
{
// Counters are process-wide and start at 1. What a program draws first is
// checked in a fresh process (the child of a death test, which runs only
// this test), before anything else draws; here, whatever other tests drew
// before, each draw is one more than the last.
TEST(Names, CountersStartAtOne)
{
    const auto prefix = std::string{"inproc://lumvex/arbitrary/"};
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto pool = std::pmr::monotonic_buffer_resource{};
            auto seen = MakeArbitraryInproc();
            seen += ' ';
            seen += MakeArbitraryInproc(&pool);

            for (const auto id : {GetSocketID(), GetBatchID(), GetSocketID()}) {
                seen += ' ' + std::to_string(id);
            }

            const auto expected = prefix + "1 " + prefix + "2 1 1 2";
            std::cerr << "first draws: " << seen << std::endl;
            std::_Exit((expected == seen) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    const auto first = MakeArbitraryInproc();
    ASSERT_EQ(first.substr(0, prefix.size()), prefix);
    const auto n = std::stoull(first.substr(prefix.size()));
    auto pool = std::pmr::monotonic_buffer_resource{};
    const auto second = MakeArbitraryInproc(&pool);
    EXPECT_EQ(std::string_view{second}, prefix + std::to_string(n + 1u));
    const auto socket = GetSocketID();
    const auto batch = GetBatchID();
    EXPECT_EQ(GetSocketID(), socket + 1u);
    EXPECT_EQ(GetBatchID(), batch + 1u);
}

TEST(Names, Deterministic)
{
    EXPECT_EQ(
        MakeDeterministicInproc("blockchain/reorg", 2, 1),
        "inproc://lumvex/2/blockchain/reorg/1");
    EXPECT_EQ(
        MakeDeterministicInproc("blockchain/reorg", 2, 1, "x"),
        "inproc://lumvex/2/blockchain/reorg/1/x");
    EXPECT_EQ(
        MakeDeterministicInproc("notary", -1, 1),
        "inproc://lumvex/-1/notary/1");
}

TEST(Names, SocketTypes)
{
    using enum socket::Type;
    struct Case
    {
        socket::Type type_;
        std::string_view text_;
        int native_;
        bool receive_;
        bool transmit_;
    };
    const auto cases = std::vector<Case>{
        {Error, "Error", 0, false, false},
        {Request, "ZMQ_REQ", ZMQ_REQ, true, true},
        {Reply, "ZMQ_REP", ZMQ_REP, true, true},
        {Publish, "ZMQ_PUB", ZMQ_PUB, false, true},
        {Subscribe, "ZMQ_SUB", ZMQ_SUB, true, false},
        {Push, "ZMQ_PUSH", ZMQ_PUSH, false, true},
        {Pull, "ZMQ_PULL", ZMQ_PULL, true, false},
        {Pair, "ZMQ_PAIR", ZMQ_PAIR, true, true},
        {Dealer, "ZMQ_DEALER", ZMQ_DEALER, true, true},
        {Router, "ZMQ_ROUTER", ZMQ_ROUTER, true, true},
        {static_cast<socket::Type>(10), "unknown network::zeromq::socket::Type",
         0, false, false},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(socket::print(c.type_), c.text_);
        EXPECT_EQ(socket::to_native(c.type_), c.native_) << c.text_;
        EXPECT_EQ(socket::can_receive(c.type_), c.receive_) << c.text_;
        EXPECT_EQ(socket::can_transmit(c.type_), c.transmit_) << c.text_;
    }
}

TEST(Z85, KnownAnswers)
{
    const auto data = test::LoadVectors("zmq/z85_curvezmq_vectors.json");

    for (const auto& v : test::Rows(data, "z85")) {
        const auto raw = test::UnhexString(v["bytes_hex"].get<std::string>());
        const auto z85 = v["z85"].get<std::string>();

        // A truncating writer and one that cannot truncate.
        auto viaString = std::string{};
        ASSERT_TRUE(RawToZ85(raw, util::writer(viaString)));
        EXPECT_EQ(viaString, z85);
        auto buffer = std::array<char, 64>{};
        ASSERT_TRUE(
            RawToZ85(raw, util::preallocated(z85.size(), buffer.data())));
        EXPECT_EQ(std::string_view(buffer.data(), z85.size()), z85);

        auto back = std::string{};
        ASSERT_TRUE(Z85ToRaw(z85, util::writer(back)));
        EXPECT_EQ(back, raw);
    }
}

TEST(Z85, BadSizes)
{
    auto out = std::string{};
    EXPECT_FALSE(RawToZ85("1234567", util::writer(out)));
    EXPECT_FALSE(Z85ToRaw(std::string(41, '0'), util::writer(out)));
    EXPECT_FALSE(Z85ToRaw("", util::writer(out)));
    EXPECT_TRUE(RawToZ85("", util::writer(out)));
    EXPECT_TRUE(out.empty());
}

TEST(Z85, EmbeddedNulIsRefused)
{
    // Each text's length is a multiple of 5 and so is the part before its
    // NUL: the decoder alone would decode that part and report success.
    const auto texts = {
        std::string{"HelloWorld\0abcd", 15},
        std::string{"\0elloWorld", 10},
        std::string{"HelloWorld\0\0\0\0\0", 15},
    };
    for (const auto& text : texts) {
        for (const auto terminated : {false, true}) {
            auto out = std::string{};
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(Z85ToRaw(text, util::writer(out), terminated))
                << text.size();
            const auto log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(
                log.find("Invalid Z85 text: NUL at position"),
                std::string::npos)
                << log;
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(Z85, TextOutsideTheAlphabetIsRefused)
{
    // One group of valid text spoiled: characters outside the Z85
    // alphabet, and valid characters whose group does not fit 32 bits.
    const auto groups = std::vector<std::string>{
        " ", "\"", "'",  ",",    ";",    "\\",   "_",     "`",
        "|", "~",  "\t", "\x7f", "\x80", "\xff", "#####",
    };
    auto valid = std::string(40u, '0');
    auto out = std::string{};
    ASSERT_TRUE(Z85ToRaw(valid, util::writer(out)));
    ASSERT_EQ(out, std::string(32u, '\0'));

    for (const auto& group : groups) {
        auto text = valid;
        text.replace(5u, group.size(), group);
        auto raw = std::string{};
        EXPECT_FALSE(Z85ToRaw(text, util::writer(raw)))
            << ::testing::PrintToString(group);
        EXPECT_FALSE(Z85ToRaw(text.c_str(), util::writer(raw), true))
            << ::testing::PrintToString(group);
    }
}

TEST(Curve, Keypairs)
{
    auto secret = std::string{};
    auto pub = std::string{};
    ASSERT_TRUE(CurveKeypairZ85(util::writer(secret), util::writer(pub)));
    ASSERT_EQ(secret.size(), 41u);
    ASSERT_EQ(pub.size(), 41u);
    EXPECT_EQ(secret.back(), '\0');
    EXPECT_EQ(pub.back(), '\0');

    // The public key follows from the secret one.
    auto derived = std::array<char, 41>{};
    ASSERT_EQ(::zmq_curve_public(derived.data(), secret.c_str()), 0);
    EXPECT_STREQ(derived.data(), pub.c_str());

    auto rawSecret = std::string{};
    auto rawPub = std::string{};
    ASSERT_TRUE(CurveKeypair(util::writer(rawSecret), util::writer(rawPub)));
    EXPECT_EQ(rawSecret.size(), 32u);
    EXPECT_EQ(rawPub.size(), 32u);
}

TEST(Curve, TestKeysMatch)
{
    for (const auto* who : {"client", "server"}) {
        const auto secret =
            test::CurveTestKey(std::string{who} + "_secret").z85;
        const auto pub = test::CurveTestKey(std::string{who} + "_public").z85;
        auto derived = std::array<char, 41>{};
        ASSERT_EQ(::zmq_curve_public(derived.data(), secret.c_str()), 0);
        EXPECT_EQ(pub, derived.data()) << who;
    }
}
}  // namespace
}  // namespace lumvex::network::zeromq

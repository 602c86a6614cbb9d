#include <gtest/gtest.h>
#include <zmq.h>

#include <string>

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
// Counters are process-wide and start at 1: these run before anything else
// in this program draws from them.
TEST(Names, CountersStartAtOne)
{
    EXPECT_EQ(MakeArbitraryInproc(), "inproc://lumvex/arbitrary/1");
    auto pool = std::pmr::monotonic_buffer_resource{};
    EXPECT_EQ(MakeArbitraryInproc(&pool), "inproc://lumvex/arbitrary/2");
    EXPECT_EQ(GetSocketID(), 1u);
    EXPECT_EQ(GetBatchID(), 1u);
    EXPECT_EQ(GetSocketID(), 2u);
}

TEST(Names, Deterministic)
{
    EXPECT_EQ(
        MakeDeterministicInproc("blockchain/reorg", 2, 1),
        "inproc://lumvex/2/blockchain/reorg/1");
    EXPECT_EQ(
        MakeDeterministicInproc("blockchain/reorg", 2, 1, "x"),
        "inproc://lumvex/2/blockchain/reorg/1/x");
    EXPECT_EQ(MakeDeterministicInproc("notary", -1, 1), "inproc://lumvex/-1/notary/1");
}

TEST(Names, SocketTypes)
{
    using enum socket::Type;
    struct Case {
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
        {static_cast<socket::Type>(10), "unknown network::zeromq::socket::Type", 0, false, false},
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
        ASSERT_TRUE(RawToZ85(raw, util::preallocated(z85.size(), buffer.data())));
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
        const auto secret = test::CurveTestKey(std::string{who} + "_secret").z85;
        const auto pub = test::CurveTestKey(std::string{who} + "_public").z85;
        auto derived = std::array<char, 41>{};
        ASSERT_EQ(::zmq_curve_public(derived.data(), secret.c_str()), 0);
        EXPECT_EQ(pub, derived.data()) << who;
    }
}
}  // namespace
}  // namespace lumvex::network::zeromq

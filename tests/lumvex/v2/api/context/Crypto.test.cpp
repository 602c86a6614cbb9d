// The context's crypto service: built from the main settings file while the
// library starts, before the context is ready, and reachable through the
// context.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Config.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/ShutdownSender.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/v2/api/context/Context.internal.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "test/Home.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "util/ShutdownSenderPrivate.hpp"
#include "util/Timer.hpp"

namespace lumvex
{
namespace
{
TEST(ContextCrypto, StartUpLinesInOrder)
{
    const test::Home home{};
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    const auto log = ::testing::internal::GetCapturedStdout();

    // The crypto service creates its providers in order and reports which
    // serves what, libsecp256k1 first for secp256k1 keys, before the
    // context reports itself ready.
    const auto ready = log.find("liblumvex context initialized");
    ASSERT_NE(ready, std::string::npos) << log;
    auto at = std::size_t{0};
    for (const auto* line : {
             " * initializing crypto provider botan\n",
             " * initializing crypto provider libsodium\n",
             " * initializing crypto provider dash\n",
             " * initializing crypto provider fallback\n",
             " * initializing crypto provider tweetnacl\n",
             " * initializing crypto provider libsecp256k1\n",
         }) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << log;
    }
    for (const auto* line : {
             " * using provider libsecp256k1 for Secp256k1(none subtype) "
             "asymmetric\n",
             " * using provider tweetnacl for ED25519(none subtype) "
             "asymmetric\n",
             " * using provider tweetnacl for ED25519(expanded subtype) "
             "asymmetric\n",
             " * using provider libsodium for Curve25519(none subtype) "
             "asymmetric\n",
             " * using provider libsecp256k1 for Secp256k1(none subtype) "
             "elliptic curve\n",
             " * using provider botan for ED25519(none subtype) elliptic "
             "curve\n",
             " * using provider tweetnacl for ED25519(expanded subtype) "
             "elliptic curve\n",
             " * using provider libsodium for ChaCha20Poly1305 symmetric\n",
         }) {
        const auto found = log.find(line);
        EXPECT_NE(found, std::string::npos) << line << log;
        EXPECT_LT(at, found) << line << log;
        EXPECT_LT(found, ready) << line << log;
    }
    EXPECT_EQ(
        log.find(" * initializing crypto provider ", ready), std::string::npos)
        << log;

    // The crypto service is the one the context built, over the settings file
    // of the data folder.
    const auto& crypto = context.Crypto();
    EXPECT_EQ(crypto.Config().SymmetricKeySize(), 32);
    const auto bytes = std::string{"\x00\x05\xff", 3};
    auto text = std::string{};
    auto back = std::string{};
    EXPECT_TRUE(crypto.Encode().Base58CheckEncode(bytes, util::writer(text)));
    EXPECT_TRUE(crypto.Encode().Base58CheckDecode(text, util::writer(back)));
    EXPECT_EQ(back, bytes);
    shutdown();

    auto in = std::ifstream{home.path / "lumvex.cfg-0"};
    auto content = std::string{std::istreambuf_iterator<char>{in}, {}};
    EXPECT_NE(content.find("[crypto]"), std::string::npos) << content;
    EXPECT_NE(content.find("symmetric_key_size"), std::string::npos) << content;
}

TEST(ContextCrypto, ConfigurationComesFromTheMainSettingsFile)
{
    const test::Home home{};
    {
        auto out = std::ofstream{home.path / "lumvex.cfg-0"};
        out << "[crypto]\nsymmetric_key_size = 48\n";
    }
    ::testing::internal::CaptureStdout();
    const auto& context = start(home.Options());
    (void)::testing::internal::GetCapturedStdout();
    EXPECT_EQ(context.Crypto().Config().SymmetricKeySize(), 48);
    EXPECT_EQ(context.Crypto().Config().IterationCount(), 65535);
    shutdown();
}

// A context that was built but never initialised has no crypto service.
auto crypto_before_init() -> void
{
    util::log::internal::set_fatal_delay({});
    const test::Home home{};
    const auto options = home.Options();
    auto zmq = util::AsyncMonitor{};
    auto asio = util::AsyncMonitor{};
    auto monitor = util::AsyncMonitor{};
    auto network = std::make_unique<api::Network>(
        factory::NetworkAPI(
            options, zmq, asio, {util::alloc::System(), util::alloc::System()}),
        util::alloc::System());
    const auto& endpoint = api::session::internal::Endpoints::ContextShutdown();
    const util::ShutdownSender sender{
        endpoint,
        util::ShutdownSenderPrivate::Factory(
            static_cast<void*>(network->ZeroMQ().Context().Internal()),
            network->Asio().Internal().GetTimer(), endpoint,
            "global shutdown")};
    const auto context =
        factory::Context(monitor, *network, sender, options, nullptr);
    (void)context->Crypto();
}

TEST(ContextCrypto, CryptoBeforeInitIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(crypto_before_init(), "assertion failure");
}
}  // namespace
}  // namespace lumvex

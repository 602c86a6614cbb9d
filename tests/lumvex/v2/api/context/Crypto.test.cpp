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
#include "lumvex/v2/api/context/Context.internal.hpp"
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

    // The crypto service reports its providers (the lines are pinned where
    // the service is tested) before the context reports itself ready.
    const auto crypto_start = log.find(" * initializing crypto provider ");
    const auto ready = log.find("liblumvex context initialized");
    EXPECT_NE(crypto_start, std::string::npos) << log;
    EXPECT_NE(ready, std::string::npos) << log;
    EXPECT_LT(crypto_start, ready) << log;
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
    auto network = factory::NetworkAPI(options, zmq, asio);
    const auto& endpoint = api::session::internal::Endpoints::ContextShutdown();
    const util::ShutdownSender sender{
        endpoint,
        util::ShutdownSenderPrivate::Factory(
            static_cast<void*>(network->ZeroMQ().Internal()),
            factory::Timer(network->Asio()), endpoint, "global shutdown")};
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

#include "kestrio/skins/tarnhold/main.hpp"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <QDebug>
#include <QtGlobal>
#include <cstdio>
#include <iostream>

#include "kestrio/common/api.hpp"
#include "kestrio/common/contracts.hpp"
#include "kestrio/common/log.hpp"
#include "kestrio/skins/tarnhold/app/app.hpp"
#include "lumvex/util/Signals.hpp"
#include "ulmora/common/cli/parser.hpp"
#include "ulmora/common/cli/processor.hpp"

namespace kestrio::skins::tarnhold
{
namespace
{
// A command line that asks for a command the parser could not accept.
constexpr auto usage_error_status_ = 2;

auto init_tls() noexcept -> void
{
    auto* settings = OPENSSL_INIT_new();

    if (nullptr != settings) { OPENSSL_INIT_set_config_filename(settings, ""); }

    if (1 !=
        OPENSSL_init_ssl(
            OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
            settings)) {
        ERR_print_errors_fp(stderr);
    }

    OPENSSL_INIT_free(settings);
}
}  // namespace

auto run_wallet(
    const common::api::SerializedContracts& contracts,
    int& argc,
    char** argv) noexcept -> int
{
    while (true) {
        const auto code = [&] {
            auto& app = App::Get(contracts, argc, argv);
            const auto out = app.run();
            App::Cleanup();

            return out;
        }();

        switch (code) {
        case common::Api::factory_reset_code_: {
            common::Api::FactoryReset();
        } break;
        case common::Api::restart_code_: {
        } break;
        default: {
            qInfo() << "Wallet is closing with code:" << code;

            return code;
        }
        }
    }
}

auto run_program(int& argc, char** argv) noexcept -> int
{
    init_tls();
    lumvex::init_terminate_handler();
    using ulmora::common::cli::Parser;

    if (const auto options = Parser::parse(argc, argv); options.has_value()) {
        if (options->help) {
            std::cout << Parser::help() << '\n' << std::flush;

            return options->usage_error ? usage_error_status_ : 0;
        }

        auto processor = ulmora::common::cli::Processor{};
        std::cout << processor.process(*options) << '\n' << std::flush;

        return processor.value();
    }

    common::install_message_handler();
    const auto contracts = common::api::SerializedContracts::Beta();

    return run_wallet(contracts, argc, argv);
}
}  // namespace kestrio::skins::tarnhold

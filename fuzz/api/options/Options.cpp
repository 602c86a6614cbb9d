// Feeds the library options their outside text: the input split at NUL bytes
// is a command line (after a program name) for ParseCommandLine, and the
// same words taken as name and value pairs for ImportOption. What must hold:
// neither throws nor aborts, and every value they store is one the option
// allows (connection modes -1, 0 or 1, profiles mobile, desktop or server);
// merging the two sets keeps that. An imported connection mode is the
// number its text starts with, or, for any other number or text, unchanged.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Fuzz.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace
{
using lumvex::api::Options;
using Mode = lumvex::network::ConnectionMode;
using Profile = lumvex::blockchain::Profile;

auto allowed(Mode mode) noexcept -> bool
{
    return (Mode::disabled == mode) || (Mode::automatic == mode) ||
           (Mode::enabled == mode);
}

auto allowed(Profile profile) noexcept -> bool
{
    return (Profile::mobile == profile) || (Profile::desktop == profile) ||
           (Profile::server == profile);
}

// An imported connection mode is the number the text starts with, when that
// is one of the modes; any other text leaves the mode as it was.
auto check_mode_import(std::string_view name, const std::string& value) -> void
{
    if (("ipv4_connection_mode" != name) && ("ipv6_connection_mode" != name)) {
        return;
    }

    auto options = Options{};
    options.ImportOption(name, "1").ImportOption(name, value);
    const auto mode = ("ipv4_connection_mode" == name)
                          ? options.Ipv4ConnectionMode()
                          : options.Ipv6ConnectionMode();
    errno = 0;
    char* end = nullptr;
    const auto number = std::strtol(value.c_str(), &end, 10);
    const auto read = (end != value.c_str()) && (0 == errno);

    if (read && (-1L <= number) && (1L >= number)) {
        LUMVEX_FUZZ_CHECK(static_cast<long>(mode) == number);
    } else {
        LUMVEX_FUZZ_CHECK(Mode::enabled == mode);
    }
}

auto check(const Options& options) -> void
{
    LUMVEX_FUZZ_CHECK(allowed(options.Ipv4ConnectionMode()));
    LUMVEX_FUZZ_CHECK(allowed(options.Ipv6ConnectionMode()));
    LUMVEX_FUZZ_CHECK(allowed(options.BlockchainProfile()));
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    auto words = input.Words("wallet");

    auto argv = std::vector<char*>{};

    for (auto& word : words) { argv.emplace_back(word.data()); }

    argv.emplace_back(nullptr);
    auto parsed = Options{};
    parsed.ParseCommandLine(static_cast<int>(words.size()), argv.data());
    check(parsed);

    auto imported = Options{};

    for (auto i = std::size_t{1}; (i + 1U) < words.size(); i += 2U) {
        auto name = std::string_view{words[i]};

        // Command-line words name options with two dashes.
        if (name.starts_with("--")) { name.remove_prefix(2U); }

        imported.ImportOption(name, words[i + 1U]);
        check_mode_import(name, words[i + 1U]);
    }

    check(imported);
    check(parsed + imported);

    return 0;
}

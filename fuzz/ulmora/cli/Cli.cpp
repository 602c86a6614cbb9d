// Feeds the command-line client's grammar: the input split at NUL bytes is a
// command line after the program name. What must hold: the parser neither
// throws nor aborts; an answer with a usage error also asks for help; an
// answer that asks for no help names a command; a command's word, given
// alone, reads back as that command.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Fuzz.hpp"
#include "ulmora/common/cli/parser.hpp"

namespace
{
using ulmora::common::cli::Command;
using ulmora::common::cli::Options;
using ulmora::common::cli::Parser;

auto parse(std::vector<std::string> words) -> std::optional<Options>
{
    auto argv = std::vector<char*>{};

    for (auto& word : words) { argv.emplace_back(word.data()); }

    argv.emplace_back(nullptr);

    return Parser::parse(static_cast<int>(words.size()), argv.data());
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    auto words = input.Words("tarnhold");

    const auto out = parse(words);

    if (false == out.has_value()) { return 0; }

    LUMVEX_FUZZ_CHECK((false == out->usage_error) || out->help);
    LUMVEX_FUZZ_CHECK(out->help || (Command::Unknown != out->command));

    if (Command::Unknown != out->command) {
        const auto word = std::string{Parser::translate(out->command)};
        const auto again = parse({"tarnhold", word});
        LUMVEX_FUZZ_CHECK(again.has_value());
        LUMVEX_FUZZ_CHECK(again->command == out->command);
    }

    return 0;
}

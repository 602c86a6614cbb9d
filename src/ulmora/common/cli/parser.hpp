#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ulmora::common::cli
{
// The command word of a command-line invocation; Unknown covers both "no
// command" and a word that is not one of ours.
enum class Command : std::uint32_t
{
    Unknown = 0,
    AddContact = 1,
    AmountToString = 2,
    GetAccount = 3,
    GetContact = 4,
    GetContactActivity = 5,
    GetDisplayScales = 6,
    ListAccounts = 7,
    ListContacts = 8,
    ListNyms = 9,
    SendPayment = 10,
    GetTransactions = 11,
    ShowEndpoint = 12,
    StringToAmount = 13,
};

// The parsed command line. A string option that was not given, or was given
// with an empty value, is empty.
struct Options
{
    static constexpr std::uint32_t no_scale_index = 4294967295U;

    Command command{Command::Unknown};
    bool help{false};
    std::string account{};
    std::string contact{};
    std::string from{};
    std::string label{};
    std::string my_nym_id{};
    std::string nym_id{};
    std::string paymentcode{};
    std::string to{};
    std::string unformatted_amount{};
    std::string unit_id{};
    std::string amount{};
    std::uint32_t scaleindex{no_scale_index};
    // Set together with help when the command lacks a required option,
    // names conflicting ones or gives a scale index out of range: the usage
    // text is shown, but the invocation did not succeed.
    bool usage_error{false};
};

class Parser
{
public:
    class Imp;

    // Reads the process's command line. Empty when nothing was given or the
    // option parser refused the line (the wallet then starts). Missing or
    // conflicting options of a command, and a scale index out of range, are
    // reported on standard error and answered with help (and usage_error)
    // set.
    static auto parse(int argc, char** argv) noexcept -> std::optional<Options>;
    // "Usage:\n" followed by the option description.
    static auto help() noexcept -> std::string;
    // The command word, or "unknown command".
    static auto translate(Command command) noexcept -> std::string_view;

    Parser() = delete;
};
}  // namespace ulmora::common::cli

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ulmora/common/cli/parser.hpp"

namespace ulmora::common::cli
{
namespace
{
struct Parsed
{
    std::optional<Options> options{};
    std::string errors{};
};

auto parse(std::vector<std::string> args) -> Parsed
{
    args.insert(args.begin(), "tarnhold");
    auto argv = std::vector<char*>{};

    for (auto& arg : args) { argv.emplace_back(arg.data()); }

    argv.emplace_back(nullptr);
    testing::internal::CaptureStderr();
    auto out = Parsed{};
    out.options = Parser::parse(static_cast<int>(args.size()), argv.data());
    out.errors = testing::internal::GetCapturedStderr();

    return out;
}

struct Case
{
    std::vector<std::string> args{};
    bool parsed{};
    Command command{};
    bool help{};
    bool usage_error{};
    std::string errors{};
};

auto PrintTo(const Case& c, std::ostream* os) -> void
{
    for (const auto& arg : c.args) { *os << arg << ' '; }
}

class ParserCase : public testing::TestWithParam<Case>
{
};

TEST_P(ParserCase, Outcome)
{
    const auto& expected = GetParam();
    const auto result = parse(expected.args);

    ASSERT_EQ(result.options.has_value(), expected.parsed);
    EXPECT_EQ(result.errors, expected.errors);

    if (result.options.has_value()) {
        EXPECT_EQ(result.options->command, expected.command);
        EXPECT_EQ(result.options->help, expected.help);
        EXPECT_EQ(result.options->usage_error, expected.usage_error);
    }
}

const auto missing_to_ =
    std::string{"Required argument --to or --contact not provided\n\n"};
const auto bad_scale_ = std::string{
    "Argument --scaleindex must be a number from 0 to 4294967294\n\n"};

INSTANTIATE_TEST_SUITE_P(
    Grammar,
    ParserCase,
    testing::Values(
        // The wallet starts: no arguments, or a line the grammar refuses.
        Case{{}, false},
        Case{{"--advanced"}, false},
        Case{{"list_nyms", "extra"}, false},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U", "--scaleindex=x"},
            false},
        Case{{"--from"}, false},
        // Help and unknown words show the usage and succeed.
        Case{{"--help"}, true, Command::Unknown, true, false},
        Case{{"frobnicate"}, true, Command::Unknown, true, false},
        Case{{"--to=X"}, true, Command::Unknown, true, false},
        // Complete commands.
        Case{{"list_nyms"}, true, Command::ListNyms, false, false},
        Case{{"--command=list_nyms"}, true, Command::ListNyms, false, false},
        Case{{"show_endpoint"}, true, Command::ShowEndpoint, false, false},
        Case{
            {"send_payment", "--from=A", "--to=X", "--amount=1"},
            true,
            Command::SendPayment,
            false,
            false},
        Case{
            {"send_payment", "--from=A", "--contact=C", "--amount=1",
             "--scaleindex=2"},
            true,
            Command::SendPayment,
            false,
            false},
        Case{
            {"string_to_amount", "--amount=1.5", "--unit_id=U",
             "--scaleindex=0"},
            true,
            Command::StringToAmount,
            false,
            false},
        Case{
            {"add_contact", "--label=L", "--paymentcode=P", "--nym_id=N"},
            true,
            Command::AddContact,
            false,
            false},
        Case{
            {"get_contact_activity", "--my_nym_id=N", "--contact=C"},
            true,
            Command::GetContactActivity,
            false,
            false},
        // Missing and conflicting options: reported, usage shown, a failure.
        Case{
            {"send_payment", "--from=A", "--amount=1"},
            true,
            Command::SendPayment,
            true,
            true,
            missing_to_},
        Case{
            {"send_payment", "--from=A", "--to=X", "--contact=C", "--amount=1"},
            true,
            Command::SendPayment,
            true,
            true,
            "Only one of --to or --contact allowed\n\n"},
        Case{
            {"send_payment", "--to=X", "--contact=C"},
            true,
            Command::SendPayment,
            true,
            true,
            "Required argument --from or --amount not provided\n\n"},
        Case{
            {"add_contact"},
            true,
            Command::AddContact,
            true,
            true,
            "Required argument --label or --paymentcode or --nym_id not "
            "provided\n\n"},
        Case{
            {"amount_to_string", "--unformatted_amount=AB", "--unit_id=U"},
            true,
            Command::AmountToString,
            true,
            true,
            "Required argument --scaleindex not provided\n\n"},
        Case{
            {"get_account", "--account="},
            true,
            Command::GetAccount,
            true,
            true,
            "Required argument --account not provided\n\n"},
        Case{{"--account="}, false},
        // The option's name is matched as the option library matches it.
        Case{
            {"get_account", "--acc="},
            true,
            Command::GetAccount,
            true,
            true,
            "Required argument --account not provided\n\n"},
        Case{{"get_account", "--a="}, false},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U", "--scaleindex="},
            true,
            Command::StringToAmount,
            true,
            true,
            "Required argument --scaleindex not provided\n\n"},
        Case{
            {"get_transactions"},
            true,
            Command::GetTransactions,
            true,
            true,
            "Required argument --account not provided\n\n"},
        // A scale index outside 0 to 4294967294 neither wraps nor reads as
        // "not given": it is a usage error of its own, whatever the command.
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex=-1"},
            true,
            Command::StringToAmount,
            true,
            true,
            bad_scale_},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex=-2"},
            true,
            Command::StringToAmount,
            true,
            true,
            bad_scale_},
        Case{
            {"amount_to_string", "--unformatted_amount=AB", "--unit_id=U",
             "--scaleindex=4294967295"},
            true,
            Command::AmountToString,
            true,
            true,
            bad_scale_},
        Case{
            {"amount_to_string", "--unformatted_amount=AB", "--unit_id=U",
             "--scaleindex=4294967296"},
            true,
            Command::AmountToString,
            true,
            true,
            bad_scale_},
        Case{
            {"send_payment", "--from=A", "--to=X", "--amount=1",
             "--scaleindex=99999999999999999999999"},
            true,
            Command::SendPayment,
            true,
            true,
            bad_scale_},
        Case{
            {"send_payment", "--amount=1", "--scaleindex=-1"},
            true,
            Command::SendPayment,
            true,
            true,
            bad_scale_},
        Case{
            {"list_nyms", "--scaleindex=-1"},
            true,
            Command::ListNyms,
            true,
            true,
            bad_scale_},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex=4294967294"},
            true,
            Command::StringToAmount,
            false,
            false},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex=-0"},
            true,
            Command::StringToAmount,
            false,
            false},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex=+7"},
            true,
            Command::StringToAmount,
            false,
            false},
        // Not a number at all: the grammar refuses the line.
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex= 1"},
            false},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex=1x"},
            false},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U", "--scaleindex=-"},
            false},
        Case{
            {"string_to_amount", "--amount=1", "--unit_id=U",
             "--scaleindex=%value%"},
            false},
        // The amount is the wallet's to read: any text is carried as given.
        Case{
            {"string_to_amount", "--amount=junk", "--unit_id=U",
             "--scaleindex=0"},
            true,
            Command::StringToAmount,
            false,
            false},
        Case{
            {"send_payment", "--from=A", "--to=X", "--amount=-1e999999"},
            true,
            Command::SendPayment,
            false,
            false},
        Case{
            {"send_payment", "--from=A", "--to=X", "--amount=%value%"},
            true,
            Command::SendPayment,
            false,
            false},
        // An explicit --help still gets the report but is not a failure.
        Case{
            {"send_payment", "--from=A", "--amount=1", "--help"},
            true,
            Command::SendPayment,
            true,
            false,
            missing_to_}));

TEST(Parser, ValuesAreCopied)
{
    const auto result = parse(
        {"send_payment", "--from=A1", "--to=addr", "--amount=1.25",
         "--scaleindex=3"});

    ASSERT_TRUE(result.options.has_value());
    EXPECT_EQ(result.options->from, "A1");
    EXPECT_EQ(result.options->to, "addr");
    EXPECT_EQ(result.options->amount, "1.25");
    EXPECT_EQ(result.options->scaleindex, 3U);
    EXPECT_TRUE(result.options->contact.empty());

    const auto junk = parse(
        {"send_payment", "--from=A1", "--to=addr", "--amount= 1,5 %value% \x01",
         "--scaleindex=4294967294"});

    ASSERT_TRUE(junk.options.has_value());
    EXPECT_EQ(junk.options->amount, " 1,5 %value% \x01");
    EXPECT_EQ(junk.options->scaleindex, 4294967294U);

    const auto unset = parse({"list_nyms"});

    ASSERT_TRUE(unset.options.has_value());
    EXPECT_EQ(unset.options->scaleindex, Options::no_scale_index);
}

TEST(Parser, HelpText)
{
    const auto help = Parser::help();

    EXPECT_THAT(help, testing::StartsWith("Usage:\n"));
    EXPECT_THAT(help, testing::HasSubstr("Display this message"));
    EXPECT_THAT(help, testing::HasSubstr("Allowed commands:\n"));
    EXPECT_THAT(
        help, testing::HasSubstr(
                  "    add_contact --label=<label for contact>  "
                  "--paymentcode=<payment code>  --nym_id=<nym id>\n"));
    EXPECT_THAT(
        help, testing::HasSubstr(
                  "send_payment --from=<account id>  [--to=<address or "
                  "payment code>] [--contact=<contact id>] "
                  "--amount=<\"amount\"> --scaleindex=<scale index>"));
    EXPECT_THAT(help, testing::HasSubstr("recipient address or payment code"));
    EXPECT_THAT(help, testing::Not(testing::HasSubstr("string_to_amount")));
}

TEST(Parser, Translate)
{
    EXPECT_EQ(Parser::translate(Command::AddContact), "add_contact");
    EXPECT_EQ(Parser::translate(Command::GetTransactions), "get_transactions");
    EXPECT_EQ(Parser::translate(Command::StringToAmount), "string_to_amount");
    EXPECT_EQ(Parser::translate(Command::Unknown), "unknown command");
    EXPECT_EQ(Parser::translate(static_cast<Command>(14)), "unknown command");
}
}  // namespace
}  // namespace ulmora::common::cli

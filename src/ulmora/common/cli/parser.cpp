#include "ulmora/common/cli/parser.hpp"

#include <algorithm>
#include <array>
#include <boost/program_options.hpp>
#include <exception>
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace po = boost::program_options;

namespace ulmora::common::cli
{
class Parser::Imp
{
public:
    static auto parse(int argc, char** argv) noexcept -> std::optional<Options>;
    static auto translate(std::string_view word) noexcept -> Command;
    static auto words() noexcept
        -> const std::array<std::pair<Command, std::string_view>, 13>&;
    static auto options() noexcept -> const po::options_description&;
    static auto positional() noexcept
        -> const po::positional_options_description&;
    static auto usage() noexcept -> const std::string&;
};

namespace
{
constexpr unsigned line_length_ = 256U;
// Half of the library's default line length.
constexpr unsigned min_description_length_ = 40U;

// The value of --scaleindex. The option library reads "-2" as 4294967294 and
// "-1" as the value that means "not given", so the text is read here: a
// number outside 0 to 4294967294 is kept as out of range and refused after
// parsing, like a missing option; a text that is no number at all is left to
// the library to refuse.
struct ScaleIndex
{
    std::optional<std::uint32_t> value_{};
};

auto read_scale_index(std::string_view text) noexcept
    -> std::optional<ScaleIndex>
{
    auto digits = text;
    auto negative = false;

    if ((false == digits.empty()) &&
        (('+' == digits.front()) || ('-' == digits.front()))) {
        negative = ('-' == digits.front());
        digits.remove_prefix(1U);
    }

    if (digits.empty() ||
        (std::string_view::npos != digits.find_first_not_of("0123456789"))) {
        return std::nullopt;
    }

    constexpr auto max = std::uint64_t{Options::no_scale_index - 1U};
    auto value = std::uint64_t{0};

    for (const auto c : digits) {
        value = (value * 10U) + static_cast<std::uint64_t>(c - '0');

        if (value > max) { return ScaleIndex{}; }
    }

    if (negative && (0U != value)) { return ScaleIndex{}; }

    return ScaleIndex{static_cast<std::uint32_t>(value)};
}

// Found by the option library through the argument type.
auto validate(
    boost::any& out,
    const std::vector<std::string>& tokens,
    ScaleIndex*,
    int) -> void
{
    po::validators::check_first_occurrence(out);
    const auto& text = po::validators::get_single_string(tokens);
    const auto index = read_scale_index(text);

    if (false == index.has_value()) { throw po::invalid_option_value{text}; }

    out = *index;
}

auto copy_string(
    const po::variables_map& vm,
    const char* name,
    std::string& out) -> void
{
    if (auto i = vm.find(name); vm.end() != i) {
        out = i->second.as<std::string>();
    }
}

auto missing(
    const Options& opt,
    std::vector<std::string_view>& missing,
    std::vector<std::string_view>& conflict) -> void
{
    const auto need = [&](std::string_view name, const std::string& value) {
        if (value.empty()) { missing.emplace_back(name); }
    };
    const auto need_scale = [&] {
        if (Options::no_scale_index == opt.scaleindex) {
            missing.emplace_back("scaleindex");
        }
    };

    switch (opt.command) {
    case Command::AddContact: {
        need("label", opt.label);
        need("paymentcode", opt.paymentcode);
        need("nym_id", opt.nym_id);
    } break;
    case Command::AmountToString: {
        need("unformatted_amount", opt.unformatted_amount);
        need("unit_id", opt.unit_id);
        need_scale();
    } break;
    case Command::GetAccount:
    case Command::GetTransactions: {
        need("account", opt.account);
    } break;
    case Command::GetContact: {
        need("contact", opt.contact);
    } break;
    case Command::GetContactActivity: {
        need("my_nym_id", opt.my_nym_id);
        need("contact", opt.contact);
    } break;
    case Command::GetDisplayScales: {
        need("unit_id", opt.unit_id);
    } break;
    case Command::SendPayment: {
        need("from", opt.from);

        if (opt.to.empty() && opt.contact.empty()) {
            missing.emplace_back("to");
            missing.emplace_back("contact");
        } else if (!opt.to.empty() && !opt.contact.empty()) {
            conflict.emplace_back("to");
            conflict.emplace_back("contact");
        }

        need("amount", opt.amount);
    } break;
    case Command::StringToAmount: {
        need("amount", opt.amount);
        need("unit_id", opt.unit_id);
        need_scale();
    } break;
    case Command::Unknown:
    case Command::ListAccounts:
    case Command::ListContacts:
    case Command::ListNyms:
    case Command::ShowEndpoint: {
    } break;
    }
}

// The option library refuses "--name=" outright, but an option given with an
// empty value counts as not given, so such tokens are left out. The name is
// matched as the library matches it (a unique prefix will do); an ambiguous
// one is left for the library to refuse.
auto drop_empty_values(
    const po::options_description& options,
    int argc,
    char** argv) -> std::vector<char*>
{
    auto out = std::vector<char*>{};

    for (auto i = 0; i < argc; ++i) {
        const auto arg = std::string_view{argv[i]};
        auto empty = false;

        if ((0 < i) && (3 < arg.size()) && arg.starts_with("--") &&
            arg.ends_with('=')) {
            const auto name = std::string{arg.substr(2, arg.size() - 3)};

            try {
                const auto* option = options.find_nothrow(name, true);
                empty = (nullptr != option) &&
                        (0U < option->semantic()->max_tokens());
            } catch (const po::error&) {
            }
        }

        if (false == empty) { out.emplace_back(argv[i]); }
    }

    return out;
}

auto join(const std::vector<std::string_view>& names) -> std::string
{
    auto out = std::string{};

    for (const auto& name : names) {
        if (!out.empty()) { out.append(" or "); }

        out.append("--").append(name);
    }

    return out;
}
}  // namespace

auto Parser::Imp::words() noexcept
    -> const std::array<std::pair<Command, std::string_view>, 13>&
{
    // Sorted by value; the reverse table below is sorted by word.
    static const auto table =
        std::array<std::pair<Command, std::string_view>, 13>{{
            {Command::AddContact, "add_contact"},
            {Command::AmountToString, "amount_to_string"},
            {Command::GetAccount, "get_account"},
            {Command::GetContact, "get_contact"},
            {Command::GetContactActivity, "get_contact_activity"},
            {Command::GetDisplayScales, "get_display_scales"},
            {Command::ListAccounts, "list_accounts"},
            {Command::ListContacts, "list_contacts"},
            {Command::ListNyms, "list_nyms"},
            {Command::SendPayment, "send_payment"},
            {Command::GetTransactions, "get_transactions"},
            {Command::ShowEndpoint, "show_endpoint"},
            {Command::StringToAmount, "string_to_amount"},
        }};

    return table;
}

auto Parser::Imp::translate(std::string_view word) noexcept -> Command
{
    static const auto by_word = [] {
        auto out = std::vector<std::pair<std::string_view, Command>>{};

        for (const auto& [command, name] : words()) {
            out.emplace_back(name, command);
        }

        std::sort(out.begin(), out.end());

        return out;
    }();
    const auto i = std::lower_bound(
        by_word.begin(), by_word.end(), word,
        [](const auto& lhs, std::string_view rhs) { return lhs.first < rhs; });

    if ((by_word.end() != i) && (i->first == word)) { return i->second; }

    return Command::Unknown;
}

auto Parser::Imp::usage() noexcept -> const std::string&
{
    static const auto text = [] {
        static constexpr auto lines = std::array<std::string_view, 11>{
            "add_contact --label=<label for contact>  --paymentcode=<payment "
            "code>  "
            "--nym_id=<nym id>",
            "get_account --account=<account to query>",
            "get_contact --contact=<contact to query>",
            "get_contact_activity --my_nym_id=<my nym id> --contact=<contact "
            "to query>",
            "get_display_scales --unit_id=<unit to query>",
            "list_accounts",
            "list_contacts",
            "list_nyms",
            "get_transactions --account=<account to query>",
            "show_endpoint",
            "send_payment --from=<account id>  [--to=<address or payment "
            "code>] "
            "[--contact=<contact id>] --amount=<\"amount\"> "
            "--scaleindex=<scale index>",
        };
        auto out = std::string{"Allowed commands:"};

        for (const auto& line : lines) { out.append("\n    ").append(line); }

        return out;
    }();

    return text;
}

auto Parser::Imp::options() noexcept -> const po::options_description&
{
    static const auto description = [] {
        auto out =
            po::options_description{line_length_, min_description_length_};
        out.add_options()("help", "Display this message")(
            "command", po::value<std::string>(), usage().c_str())(
            "my_nym_id", po::value<std::string>(),
            "my nym id")("nym_id", po::value<std::string>(), "nym id")(
            "account", po::value<std::string>(), "target account id")(
            "contact", po::value<std::string>(), "target contact id")(
            "amount", po::value<std::string>(), "formatted amount")(
            "from", po::value<std::string>(), "source account id")(
            "to", po::value<std::string>(),
            "recipient address or payment code")(
            "label", po::value<std::string>(),
            "label")("paymentcode", po::value<std::string>(), "payment code")(
            "unit_id", po::value<std::string>(), "unit id")(
            "unformatted_amount", po::value<std::string>(),
            "unformatted amount")(
            "scaleindex", po::value<ScaleIndex>(), "scale index");

        return out;
    }();

    return description;
}

auto Parser::Imp::positional() noexcept
    -> const po::positional_options_description&
{
    static const auto description = [] {
        auto out = po::positional_options_description{};
        out.add("command", 1);

        return out;
    }();

    return description;
}

auto Parser::Imp::parse(int argc, char** argv) noexcept
    -> std::optional<Options>
{
    auto vm = po::variables_map{};

    try {
        auto args = drop_empty_values(options(), argc, argv);
        po::store(
            po::command_line_parser(static_cast<int>(args.size()), args.data())
                .options(options())
                .positional(positional())
                .run(),
            vm);
        po::notify(vm);
    } catch (const po::error&) {
        // Not ours: the wallet's own options (and the core library's) pass
        // through here and start the wallet.
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }

    if (vm.empty()) { return std::nullopt; }

    auto out = Options{};
    out.help = vm.count("help") > 0;

    if (auto i = vm.find("command"); vm.end() != i) {
        out.command = translate(i->second.as<std::string>());
    }

    copy_string(vm, "account", out.account);
    copy_string(vm, "contact", out.contact);
    copy_string(vm, "from", out.from);
    copy_string(vm, "label", out.label);
    copy_string(vm, "my_nym_id", out.my_nym_id);
    copy_string(vm, "nym_id", out.nym_id);
    copy_string(vm, "paymentcode", out.paymentcode);
    copy_string(vm, "to", out.to);
    copy_string(vm, "unformatted_amount", out.unformatted_amount);
    copy_string(vm, "unit_id", out.unit_id);
    copy_string(vm, "amount", out.amount);

    auto scale_in_range = true;

    if (auto i = vm.find("scaleindex"); vm.end() != i) {
        const auto& index = i->second.as<ScaleIndex>().value_;
        scale_in_range = index.has_value();
        out.scaleindex = index.value_or(Options::no_scale_index);
    }

    auto absent = std::vector<std::string_view>{};
    auto conflict = std::vector<std::string_view>{};
    missing(out, absent, conflict);

    if (scale_in_range && absent.empty() && conflict.empty()) {
        if (Command::Unknown == out.command) { out.help = true; }

        return out;
    }

    if (false == scale_in_range) {
        std::cerr << "Argument --scaleindex must be a number from 0 to "
                  << (Options::no_scale_index - 1U) << "\n\n";
    } else if (false == absent.empty()) {
        std::cerr << "Required argument " << join(absent)
                  << " not provided\n\n";
    } else {
        std::cerr << "Only one of " << join(conflict) << " allowed\n\n";
    }

    // An explicit --help is answered as asked; otherwise the command could
    // not be carried out.
    out.usage_error = (false == out.help);
    out.help = true;

    return out;
}

auto Parser::parse(int argc, char** argv) noexcept -> std::optional<Options>
{
    return Imp::parse(argc, argv);
}

auto Parser::help() noexcept -> std::string
{
    try {
        auto out = std::ostringstream{};
        out << "Usage:\n" << Imp::options();

        return out.str();
    } catch (...) {
        return "Usage:\n";
    }
}

auto Parser::translate(Command command) noexcept -> std::string_view
{
    const auto& table = Imp::words();
    const auto i = std::lower_bound(
        table.begin(), table.end(), command, [](const auto& lhs, Command rhs) {
            return static_cast<std::uint32_t>(lhs.first) <
                   static_cast<std::uint32_t>(rhs);
        });

    if ((table.end() != i) && (i->first == command)) { return i->second; }

    return "unknown command";
}
}  // namespace ulmora::common::cli

// The option table shared by the command line and by imports, and the text
// conversions behind both.

#include <boost/any.hpp>
#include <boost/program_options.hpp>
#include <cctype>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/api/options/OptionsPrivate.hpp"

namespace po = boost::program_options;

namespace lumvex::api
{
namespace
{
using namespace std::literals;

namespace key
{
constexpr auto blockchain_log_level_ = "blockchain_log_level"sv;
constexpr auto recalculate_cfilter_ = "recalculate_cfilter"sv;
constexpr auto reset_cfilter_ = "reset_cfilter"sv;
constexpr auto reset_checkpoint_ = "reset_checkpoint"sv;
constexpr auto disable_blockchain_ = "disable_blockchain"sv;
constexpr auto blockchain_bind_ipv4_ = "blockchain_bind_ipv4"sv;
constexpr auto blockchain_bind_ipv6_ = "blockchain_bind_ipv6"sv;
constexpr auto blockchain_profile_ = "blockchain_profile"sv;
constexpr auto provide_sync_server_ = "provide_sync_server"sv;
constexpr auto blockchain_sync_server_ = "blockchain_sync_server"sv;
constexpr auto blockchain_wallet_block_target_ =
    "blockchain_wallet_block_target"sv;
constexpr auto blockchain_wallet_cfilter_target_ =
    "blockchain_wallet_cfilter_target"sv;
constexpr auto blockchain_wallet_ = "blockchain_wallet"sv;
constexpr auto blockchain_wallet_hash_target_ =
    "blockchain_wallet_hash_target"sv;
constexpr auto blockchain_wallet_utxo_target_ =
    "blockchain_wallet_utxo_target"sv;
constexpr auto debug_actors_ = "lumvex_debug_actors"sv;
constexpr auto debug_allocations_ = "lumvex_debug_allocations"sv;
constexpr auto mint_key_default_bytes_ = "mint_key_default_bytes"sv;
constexpr auto home_ = "lv_home"sv;
constexpr auto config_directory_ = "lv_config_directory"sv;
constexpr auto ipv4_connection_mode_ = "ipv4_connection_mode"sv;
constexpr auto ipv6_connection_mode_ = "ipv6_connection_mode"sv;
constexpr auto log_endpoint_ = "log_endpoint"sv;
constexpr auto loopback_dht_ = "loopback_dht"sv;
constexpr auto thread_pool_cap_ = "thread_pool_cap"sv;
constexpr auto log_level_ = "log_level"sv;
constexpr auto log_stdout_ = "log_stdout"sv;
constexpr auto notary_bind_ip_ = "notary_bind_ip"sv;
constexpr auto notary_bind_port_ = "notary_bind_port"sv;
constexpr auto notary_name_ = "notary_name"sv;
constexpr auto notary_terms_ = "notary_terms"sv;
constexpr auto notary_public_eep_ = "notary_public_eep"sv;
constexpr auto notary_public_ipv4_ = "notary_public_ipv4"sv;
constexpr auto notary_public_ipv6_ = "notary_public_ipv6"sv;
constexpr auto notary_public_onion2_ = "notary_public_onion2"sv;
constexpr auto notary_public_onion3_ = "notary_public_onion3"sv;
constexpr auto notary_public_unix_ = "notary_public_unix"sv;
constexpr auto notary_command_port_ = "notary_command_port"sv;
constexpr auto notary_version_ = "notary_version"sv;
constexpr auto storage_plugin_ = "lv_storage_plugin"sv;
constexpr auto experimental_ = "lv_experimental"sv;
// Only for import: not on the command line.
constexpr auto notary_inproc_ = "notary_inproc"sv;
}  // namespace key

auto lower(std::string_view text) -> std::string
{
    auto out = std::string{text};

    for (auto& c : out) {
        if (('A' <= c) && ('Z' >= c)) { c = static_cast<char>(c - 'A' + 'a'); }
    }

    return out;
}

// Chain names on the command line: the lower-case tickers of the defined
// chains; where two chains share a ticker the first one keeps it.
auto chain_names() noexcept
    -> const std::map<std::string, blockchain::Type, std::less<>>&
{
    static const auto map = [] {
        auto out = std::map<std::string, blockchain::Type, std::less<>>{};

        for (const auto chain : blockchain::defined_chains()) {
            out.try_emplace(lower(blockchain::ticker_symbol(chain)), chain);
        }

        return out;
    }();

    return map;
}

// Throws std::out_of_range for a name that is no chain's.
auto convert(std::string_view text) noexcept(false) -> blockchain::Type
{
    return chain_names().at(lower(text));
}

auto is_space(char c) noexcept -> bool
{
    return 0 != std::isspace(static_cast<unsigned char>(c));
}

// Leading white space, an optional sign, then decimal digits up to the first
// other character. Nothing when there is no digit or the magnitude does not
// fit in 64 bits.
struct Digits
{
    bool negative_{false};
    std::uint64_t magnitude_{0};
};

auto read_digits(std::string_view text) noexcept -> std::optional<Digits>
{
    auto i = std::size_t{0};

    while ((i < text.size()) && is_space(text[i])) { ++i; }

    auto out = Digits{};

    if ((i < text.size()) && (('+' == text[i]) || ('-' == text[i]))) {
        out.negative_ = ('-' == text[i]);
        ++i;
    }

    const auto first = i;
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();

    for (; (i < text.size()) && ('0' <= text[i]) && ('9' >= text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');

        if (out.magnitude_ > ((max - digit) / 10u)) { return std::nullopt; }

        out.magnitude_ = (out.magnitude_ * 10u) + digit;
    }

    if (first == i) { return std::nullopt; }

    return out;
}

// A signed decimal that must fit in 32 bits.
auto read_int(std::string_view text) noexcept -> std::optional<int>
{
    const auto digits = read_digits(text);

    if (false == digits.has_value()) { return std::nullopt; }

    const auto [negative, magnitude] = *digits;
    constexpr auto max =
        static_cast<std::uint64_t>(std::numeric_limits<int>::max());

    if (negative) {
        if (magnitude > (max + 1u)) { return std::nullopt; }

        return static_cast<int>(-static_cast<std::int64_t>(magnitude));
    } else {
        if (magnitude > max) { return std::nullopt; }

        return static_cast<int>(magnitude);
    }
}

// An unsigned decimal of at most max, read as read_digits reads it. A minus
// sign is refused (but before zero), and so is a larger number: neither wraps.
auto read_unsigned(std::string_view text, std::uint64_t max) noexcept
    -> std::optional<std::uint64_t>
{
    const auto digits = read_digits(text);

    if (false == digits.has_value()) { return std::nullopt; }

    const auto [negative, magnitude] = *digits;

    if ((negative && (0u != magnitude)) || (magnitude > max)) {
        return std::nullopt;
    }

    return magnitude;
}

// Whether text is an optional sign and digits, nothing else, as the option
// library reads numbers.
auto signed_digits(std::string_view text) noexcept -> bool
{
    if ((false == text.empty()) &&
        (('+' == text.front()) || ('-' == text.front()))) {
        text.remove_prefix(1);
    }

    return (false == text.empty()) &&
           (std::string_view::npos == text.find_first_not_of("0123456789"));
}

// read_unsigned, for a text that is a number and nothing else.
auto read_whole_unsigned(std::string_view text, std::uint64_t max) noexcept
    -> std::optional<std::uint64_t>
{
    if (false == signed_digits(text)) { return std::nullopt; }

    return read_unsigned(text, max);
}

// The same for a signed number that must fit in 32 bits.
auto read_whole_int(std::string_view text) noexcept -> std::optional<int>
{
    if (false == signed_digits(text)) { return std::nullopt; }

    return read_int(text);
}

auto ToBool(std::string_view text) noexcept -> bool
{
    if (const auto number = read_int(text); number.has_value()) {
        return 0 != *number;
    }

    const auto word = lower(text);

    return ("true"sv == word) || ("on"sv == word) || ("yes"sv == word);
}

auto to_profile(int value) noexcept -> std::optional<blockchain::Profile>
{
    switch (value) {
    case 0:
        return blockchain::Profile::mobile;
    case 1:
        return blockchain::Profile::desktop;
    case 2:
        return blockchain::Profile::server;
    default:
        return std::nullopt;
    }
}

// The connection modes are -1 (disabled), 0 (automatic) and 1 (enabled);
// any other number is refused rather than cut to 8 bits, which made 255 read
// as disabled and 257 as enabled.
auto to_mode(int value) noexcept -> std::optional<network::ConnectionMode>
{
    switch (value) {
    case -1:
        return network::ConnectionMode::disabled;
    case 0:
        return network::ConnectionMode::automatic;
    case 1:
        return network::ConnectionMode::enabled;
    default:
        return std::nullopt;
    }
}

auto to_text(std::string_view value) -> std::pmr::string
{
    return std::pmr::string{value};
}

// A value of an unsigned option on the command line. The option library
// reads "-1" as the largest number of the type, so the text is read here and
// a negative or too large number fails the parse like any other bad value.
template <typename T>
struct Unsigned
{
    T value_{};
};

// Found by the option library through the argument type.
template <typename T>
auto validate(
    boost::any& out,
    const std::vector<std::string>& tokens,
    Unsigned<T>*,
    int) -> void
{
    po::validators::check_first_occurrence(out);
    const auto& text = po::validators::get_single_string(tokens);
    const auto number =
        read_whole_unsigned(text, std::numeric_limits<T>::max());

    if (false == number.has_value()) { throw po::invalid_option_value{text}; }

    out = Unsigned<T>{static_cast<T>(*number)};
}

// A connection mode on the command line: a whole number that is one of the
// modes, or the parse fails like any other bad value.
struct Mode
{
    network::ConnectionMode value_{};
};

auto validate(
    boost::any& out,
    const std::vector<std::string>& tokens,
    Mode*,
    int) -> void
{
    po::validators::check_first_occurrence(out);
    const auto& text = po::validators::get_single_string(tokens);
    const auto number = read_whole_int(text);
    const auto mode = number.has_value() ? to_mode(*number) : std::nullopt;

    if (false == mode.has_value()) { throw po::invalid_option_value{text}; }

    out = Mode{*mode};
}

// The option library fills the placeholders of its messages ("%value%",
// "%canonical_option%") over and over until none is left, so a value that
// holds one of them never ends, and a value may pull in the text of the
// others. The message is put together here instead: one pass over the
// template, each placeholder replaced by its text, which is never read
// again, with control characters shown as '?' so that it stays one line.
class Message final : public po::error_with_option_name
{
public:
    static auto Of(const std::exception& e) -> std::string
    {
        const auto* named = dynamic_cast<const po::error_with_option_name*>(&e);

        if (nullptr == named) { return e.what(); }

        auto texts = named->*(&Message::m_substitutions);
        texts["canonical_option"] = named->get_option_name();
        texts["prefix"] = (named->*(&Message::get_canonical_option_prefix))();
        auto message = named->m_error_template;

        for (const auto& [name, fallback] :
             named->*(&Message::m_substitution_defaults)) {
            if (const auto i = texts.find(name);
                (texts.end() == i) || i->second.empty()) {
                message =
                    replace_once(message, {{fallback.first, fallback.second}});
            }
        }

        auto placeholders = std::map<std::string, std::string>{};

        for (const auto& [name, text] : texts) {
            placeholders.emplace('%' + name + '%', visible(text));
        }

        message = replace_once(message, placeholders);

        if (const auto* ambiguous =
                dynamic_cast<const po::ambiguous_option*>(named);
            nullptr != ambiguous) {
            auto separator = " and matches ";

            for (const auto& alternative : ambiguous->alternatives()) {
                message.append(separator)
                    .append("'")
                    .append(texts["prefix"])
                    .append(visible(alternative))
                    .append("'");
                separator = ", ";
            }
        }

        return message;
    }

    Message() = delete;

private:
    static auto visible(std::string_view text) -> std::string
    {
        auto out = std::string{text};

        for (auto& c : out) {
            if ((0 <= c) &&
                (0 != std::iscntrl(static_cast<unsigned char>(c)))) {
                c = '?';
            }
        }

        return out;
    }

    // Each occurrence of a key of the map, left to right, is replaced by its
    // text; the texts put in are not searched.
    static auto replace_once(
        std::string_view in,
        const std::map<std::string, std::string>& by) -> std::string
    {
        auto out = std::string{};
        auto pos = std::size_t{0};

        while (pos < in.size()) {
            auto next = std::string_view::npos;
            auto found = by.end();

            for (auto i = by.begin(); i != by.end(); ++i) {
                if (i->first.empty()) { continue; }

                if (const auto at = in.find(i->first, pos); at < next) {
                    next = at;
                    found = i;
                }
            }

            if (by.end() == found) { break; }

            out.append(in.substr(pos, next - pos)).append(found->second);
            pos = next + found->first.size();
        }

        if (pos < in.size()) { out.append(in.substr(pos)); }

        return out;
    }
};
}  // namespace

class OptionsPrivate::Parser : public po::variables_map
{
public:
    static auto Args() noexcept -> const po::options_description&
    {
        static const auto args = [] {
            const auto texts = [] {
                return po::value<std::vector<std::string>>()
                    ->multitoken()
                    ->composing();
            };
            const auto text = [] { return po::value<std::string>(); };
            const auto flag = [] {
                return po::value<bool>()->implicit_value(true);
            };
            const auto s32 = [] { return po::value<int>(); };
            const auto mode = [] { return po::value<Mode>(); };
            const auto u16 = [] {
                return po::value<Unsigned<std::uint16_t>>();
            };
            const auto u32 = [] {
                return po::value<Unsigned<std::uint32_t>>();
            };
            const auto u64 = [] {
                return po::value<Unsigned<std::uint64_t>>();
            };
            auto out = po::options_description{"liblumvex options"};
            out.add_options()(
                key::blockchain_log_level_.data(), texts(),
                "(developer option) configure advanced logging for internal "
                "blockchain components")(
                key::recalculate_cfilter_.data(), texts(),
                "Blockchains for which to recalculate cfilters from the "
                "genesis block")(
                key::reset_cfilter_.data(), texts(),
                "Blockchains for which to recalculate cfilters from the last "
                "checkpoint")(
                key::reset_checkpoint_.data(), texts(),
                "Blockchains for which to reset checkpoints to default value")(
                key::disable_blockchain_.data(), texts(),
                "Previously enabled blockchains to remove from the automatic "
                "startup list")(
                key::blockchain_bind_ipv4_.data(), texts(),
                "Local ipv4 addresses to bind for incoming blockchain "
                "connections")(
                key::blockchain_bind_ipv6_.data(), texts(),
                "Local ipv6 addresses to bind for incoming blockchain "
                "connections")(
                key::blockchain_profile_.data(), s32(),
                "Blockchain operational mode.\n    0: mobile mode\n    1: "
                "desktop mode\n    2: server mode (downloads complete "
                "blockchain)")(
                key::provide_sync_server_.data(), flag(),
                "Enable blockchain sync server support")(
                key::blockchain_sync_server_.data(), texts(),
                "Blockchain sync server(s) to connect to as a client")(
                key::blockchain_wallet_block_target_.data(), u64(),
                "Blockchain wallet block cache maximum memory consumption "
                "target in bytes (default: 256 MiB)")(
                key::blockchain_wallet_cfilter_target_.data(), u64(),
                "Blockchain wallet cfilter cache maximum memory consumption "
                "target in bytes (default: 256 MiB)")(
                key::blockchain_wallet_.data(), flag(),
                "Blockchain wallet support")(
                key::blockchain_wallet_hash_target_.data(), u64(),
                "Blockchain wallet element hash cache maximum memory "
                "consumption target in bytes (default: 256 MiB)")(
                key::blockchain_wallet_utxo_target_.data(), u64(),
                "Blockchain wallet block header cache maximum memory "
                "consumption target in bytes (default: 256 MiB)")(
                key::debug_actors_.data(), flag(),
                "Print message count for actor debugging")(
                key::debug_allocations_.data(), flag(),
                "Write debug files to data directory for allocation debugging")(
                key::mint_key_default_bytes_.data(), u64(),
                "Default key size for blinded mints")(
                key::home_.data(), text(), "Path to lumvex data directory")(
                key::config_directory_.data(), text(),
                "Path to lumvex configuration directory")(
                key::ipv4_connection_mode_.data(), mode(),
                "Connection policy for ipv4 peers. -1 = ipv4 disabled, 0 = "
                "automatic, 1 = ipv4 enabled")(
                key::ipv6_connection_mode_.data(), mode(),
                "Connection policy for ipv6 peers. -1 = ipv6 disabled, 0 = "
                "automatic, 1 = ipv6 enabled")(
                key::log_endpoint_.data(), text(),
                "ZeroMQ endpoint to which to copy log data")(
                key::loopback_dht_.data(), flag(),
                "Only connect to localhost dht peers")(
                key::thread_pool_cap_.data(), s32(),
                "Maximum number of threads allowed in any thread pool")(
                key::log_level_.data(), s32(),
                "Log verbosity. Valid values are -1 through 5. Higher numbers "
                "are more verbose. Default value is 0")(
                key::log_stdout_.data(), flag(),
                "Log to stdout in addition to stderr. Default value is true")(
                key::notary_bind_ip_.data(), text(),
                "Local IP address for the notary to listen on")(
                key::notary_bind_port_.data(), u16(),
                "Local TCP port for the notary to listen on")(
                key::notary_name_.data(), text(),
                "(only when creating a new notary contract) notary name")(
                key::notary_terms_.data(), text(),
                "(only when creating a new notary contract) notary terms and "
                "conditions")(
                key::notary_public_eep_.data(), texts(),
                "(only when creating a new notary contract) public eep address "
                "to advertise in contract")(
                key::notary_public_ipv4_.data(), texts(),
                "(only when creating a new notary contract) public ipv4 "
                "address to advertise in contract")(
                key::notary_public_ipv6_.data(), texts(),
                "(only when creating a new notary contract) public ipv6 "
                "address to advertise in contract")(
                key::notary_public_onion2_.data(), texts(),
                "(only when creating a new notary contract) public onion2 "
                "address to advertise in contract")(
                key::notary_public_onion3_.data(), texts(),
                "(only when creating a new notary contract) public onion3 "
                "address to advertise in contract")(
                key::notary_public_unix_.data(), texts(),
                "(only when creating a new notary contract) public unix domain "
                "socket address to advertise in contract")(
                key::notary_command_port_.data(), u16(),
                "(only when creating a new notary contract) public listening "
                "port")(
                key::notary_version_.data(), u32(),
                "(only when creating a new notary contract) notary contract "
                "version")(
                key::storage_plugin_.data(), text(),
                "primary lumvex storage plugin")(
                key::experimental_.data(),
                po::value<bool>()->implicit_value(false),
                "Enable experimental lumvex features");

            return out;
        }();

        return args;
    }
};

auto OptionsPrivate::Parse(int argc, char** argv) noexcept(false) -> void
{
    // Without even the program name there is nothing to read, and the
    // parser would form a range that ends before it begins.
    if ((0 >= argc) || (nullptr == argv)) { return; }

    auto map = Parser{};

    try {
        const auto parsed = po::command_line_parser(argc, argv)
                                .options(Parser::Args())
                                .allow_unregistered()
                                .run();
        po::store(parsed, map);
        po::notify(map);
    } catch (const std::exception& e) {
        throw std::runtime_error{Message::Of(e)};
    }

    const auto chains = [](const po::variable_value& value, Chains& out) {
        for (const auto& name : value.as<std::vector<std::string>>()) {
            try {
                out.emplace(convert(name));
            } catch (...) {
            }
        }
    };
    const auto texts = [](const po::variable_value& value, Strings& out) {
        for (const auto& text : value.as<std::vector<std::string>>()) {
            out.emplace(text);
        }
    };

    // The map is ordered by name, so "provide_sync_server" comes after
    // "blockchain_wallet" and its wallet switch wins.
    for (const auto& [key, value] : map) {
        try {
            const auto name = std::string_view{key};

            if (key::blockchain_log_level_ == name) {
                for (const auto& text : value.as<std::vector<std::string>>()) {
                    blockchain_log_.Parse(
                        blockchain::Type::UnknownBlockchain, text);
                }
            } else if (key::recalculate_cfilter_ == name) {
                chains(value, blockchain_recalculate_cfilter_);
            } else if (key::reset_cfilter_ == name) {
                chains(value, blockchain_reset_cfilter_);
            } else if (key::reset_checkpoint_ == name) {
                chains(value, blockchain_reset_checkpoint_);
            } else if (key::disable_blockchain_ == name) {
                chains(value, blockchain_disabled_chains_);
            } else if (key::blockchain_bind_ipv4_ == name) {
                texts(value, blockchain_ipv4_bind_);
            } else if (key::blockchain_bind_ipv6_ == name) {
                texts(value, blockchain_ipv6_bind_);
            } else if (key::blockchain_profile_ == name) {
                if (const auto p = to_profile(value.as<int>()); p.has_value()) {
                    blockchain_profile_ = p;
                }
            } else if (key::provide_sync_server_ == name) {
                blockchain_sync_server_enabled_ = value.as<bool>();
                blockchain_wallet_enabled_ = false;
            } else if (key::blockchain_sync_server_ == name) {
                texts(value, blockchain_sync_servers_);
            } else if (key::blockchain_wallet_block_target_ == name) {
                blockchain_wallet_block_target_ =
                    value.as<Unsigned<std::uint64_t>>().value_;
            } else if (key::blockchain_wallet_cfilter_target_ == name) {
                blockchain_wallet_cfilter_target_ =
                    value.as<Unsigned<std::uint64_t>>().value_;
            } else if (key::blockchain_wallet_ == name) {
                blockchain_wallet_enabled_ = value.as<bool>();
            } else if (key::blockchain_wallet_hash_target_ == name) {
                blockchain_wallet_hash_target_ =
                    value.as<Unsigned<std::uint64_t>>().value_;
            } else if (key::blockchain_wallet_utxo_target_ == name) {
                blockchain_wallet_utxo_target_ =
                    value.as<Unsigned<std::uint64_t>>().value_;
            } else if (key::debug_actors_ == name) {
                debug_actors_ = value.as<bool>();
            } else if (key::debug_allocations_ == name) {
                debug_allocations_ = value.as<bool>();
            } else if (key::mint_key_default_bytes_ == name) {
                default_mint_key_bytes_ =
                    value.as<Unsigned<std::uint64_t>>().value_;
            } else if (key::home_ == name) {
                home_ = std::filesystem::path{value.as<std::string>()};
            } else if (key::config_directory_ == name) {
                config_directory_ =
                    std::filesystem::path{value.as<std::string>()};
            } else if (key::ipv4_connection_mode_ == name) {
                ipv4_connection_mode_ = value.as<Mode>().value_;
            } else if (key::ipv6_connection_mode_ == name) {
                ipv6_connection_mode_ = value.as<Mode>().value_;
            } else if (key::log_endpoint_ == name) {
                log_endpoint_ = to_text(value.as<std::string>());
            } else if (key::loopback_dht_ == name) {
                loopback_dht_ = value.as<bool>();
            } else if (key::thread_pool_cap_ == name) {
                max_jobs_ =
                    static_cast<unsigned int>(std::max(value.as<int>(), 0));
            } else if (key::log_level_ == name) {
                log_level_ = value.as<int>();
            } else if (key::log_stdout_ == name) {
                log_stdout_ = value.as<bool>();
            } else if (key::notary_bind_ip_ == name) {
                notary_bind_ip_ = to_text(value.as<std::string>());
            } else if (key::notary_bind_port_ == name) {
                notary_bind_port_ = value.as<Unsigned<std::uint16_t>>().value_;
            } else if (key::notary_name_ == name) {
                notary_name_ = to_text(value.as<std::string>());
            } else if (key::notary_terms_ == name) {
                notary_terms_ = to_text(value.as<std::string>());
            } else if (key::notary_public_eep_ == name) {
                texts(value, notary_public_eep_);
            } else if (key::notary_public_ipv4_ == name) {
                texts(value, notary_public_ipv4_);
            } else if (key::notary_public_ipv6_ == name) {
                texts(value, notary_public_ipv6_);
            } else if (key::notary_public_onion2_ == name) {
                texts(value, notary_public_onion2_);
            } else if (key::notary_public_onion3_ == name) {
                texts(value, notary_public_onion3_);
            } else if (key::notary_public_unix_ == name) {
                texts(value, notary_public_unix_);
            } else if (key::notary_command_port_ == name) {
                notary_public_port_ =
                    value.as<Unsigned<std::uint16_t>>().value_;
            } else if (key::notary_version_ == name) {
                notary_version_ = value.as<Unsigned<std::uint32_t>>().value_;
            } else if (key::storage_plugin_ == name) {
                storage_primary_plugin_ = to_text(value.as<std::string>());
            } else if (key::experimental_ == name) {
                experimental_ = value.as<bool>();
            }
        } catch (...) {
            // A value not of the option's kind: skip this option only.
        }
    }
}

auto OptionsPrivate::ImportValue(
    std::string_view name,
    std::string_view value) noexcept -> void
{
    try {
        const auto text = std::string{value};
        const auto number = [&] {
            if (auto n = read_int(text); n.has_value()) { return *n; }

            throw std::invalid_argument{"not a number"};
        };
        const auto natural = [&](std::uint64_t max) {
            if (auto n = read_unsigned(text, max); n.has_value()) { return *n; }

            throw std::invalid_argument{"not a number in range"};
        };
        const auto big = [&] {
            return natural(std::numeric_limits<std::uint64_t>::max());
        };
        const auto mode = [&] {
            if (auto m = to_mode(number()); m.has_value()) { return *m; }

            throw std::invalid_argument{"not a connection mode"};
        };
        const auto port = [&] {
            return static_cast<std::uint16_t>(
                natural(std::numeric_limits<std::uint16_t>::max()));
        };

        if (key::disable_blockchain_ == name) {
            blockchain_disabled_chains_.emplace(convert(text));
        } else if (key::recalculate_cfilter_ == name) {
            blockchain_recalculate_cfilter_.emplace(convert(text));
        } else if (key::reset_cfilter_ == name) {
            blockchain_reset_cfilter_.emplace(convert(text));
        } else if (key::reset_checkpoint_ == name) {
            blockchain_reset_checkpoint_.emplace(convert(text));
        } else if (key::blockchain_bind_ipv4_ == name) {
            blockchain_ipv4_bind_.emplace(text);
        } else if (key::blockchain_bind_ipv6_ == name) {
            blockchain_ipv6_bind_.emplace(text);
        } else if (key::blockchain_sync_server_ == name) {
            blockchain_sync_servers_.emplace(text);
        } else if (key::notary_public_eep_ == name) {
            notary_public_eep_.emplace(text);
        } else if (key::notary_public_ipv4_ == name) {
            notary_public_ipv4_.emplace(text);
        } else if (key::notary_public_ipv6_ == name) {
            notary_public_ipv6_.emplace(text);
        } else if (key::notary_public_onion2_ == name) {
            notary_public_onion2_.emplace(text);
        } else if (key::notary_public_onion3_ == name) {
            notary_public_onion3_.emplace(text);
        } else if (key::notary_public_unix_ == name) {
            notary_public_unix_.emplace(text);
        } else if (key::blockchain_log_level_ == name) {
            blockchain_log_.Parse(blockchain::Type::UnknownBlockchain, text);
        } else if (key::blockchain_profile_ == name) {
            if (const auto p = to_profile(number()); p.has_value()) {
                blockchain_profile_ = p;
            }
        } else if (key::provide_sync_server_ == name) {
            blockchain_sync_server_enabled_ = ToBool(text);
            blockchain_wallet_enabled_ = false;
        } else if (key::blockchain_wallet_ == name) {
            blockchain_wallet_enabled_ = ToBool(text);
        } else if (key::debug_actors_ == name) {
            debug_actors_ = ToBool(text);
        } else if (key::debug_allocations_ == name) {
            debug_allocations_ = ToBool(text);
        } else if (key::experimental_ == name) {
            experimental_ = ToBool(text);
        } else if (key::log_stdout_ == name) {
            log_stdout_ = ToBool(text);
        } else if (key::loopback_dht_ == name) {
            loopback_dht_ = ToBool(text);
        } else if (key::notary_inproc_ == name) {
            notary_inproc_ = ToBool(text);
        } else if (key::blockchain_wallet_block_target_ == name) {
            blockchain_wallet_block_target_ = big();
        } else if (key::blockchain_wallet_cfilter_target_ == name) {
            blockchain_wallet_cfilter_target_ = big();
        } else if (key::blockchain_wallet_hash_target_ == name) {
            blockchain_wallet_hash_target_ = big();
        } else if (key::blockchain_wallet_utxo_target_ == name) {
            blockchain_wallet_utxo_target_ = big();
        } else if (key::mint_key_default_bytes_ == name) {
            default_mint_key_bytes_ = big();
        } else if (key::notary_version_ == name) {
            notary_version_ = static_cast<std::uint32_t>(
                natural(std::numeric_limits<std::uint32_t>::max()));
        } else if (key::home_ == name) {
            home_ = std::filesystem::path{text};
        } else if (key::config_directory_ == name) {
            config_directory_ = std::filesystem::path{text};
        } else if (key::ipv4_connection_mode_ == name) {
            ipv4_connection_mode_ = mode();
        } else if (key::ipv6_connection_mode_ == name) {
            ipv6_connection_mode_ = mode();
        } else if (key::log_endpoint_ == name) {
            log_endpoint_ = to_text(text);
        } else if (key::notary_bind_ip_ == name) {
            notary_bind_ip_ = to_text(text);
        } else if (key::notary_name_ == name) {
            notary_name_ = to_text(text);
        } else if (key::notary_terms_ == name) {
            notary_terms_ = to_text(text);
        } else if (key::storage_plugin_ == name) {
            storage_primary_plugin_ = to_text(text);
        } else if (key::log_level_ == name) {
            log_level_ = number();
        } else if (key::thread_pool_cap_ == name) {
            max_jobs_ = static_cast<unsigned int>(std::max(number(), 0));
        } else if (key::notary_bind_port_ == name) {
            notary_bind_port_ = port();
        } else if (key::notary_command_port_ == name) {
            notary_public_port_ = port();
        }
    } catch (...) {
        // A value that does not convert leaves the set as it was.
    }
}
}  // namespace lumvex::api

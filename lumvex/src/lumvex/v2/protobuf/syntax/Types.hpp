#pragma once

// The machinery every record validator shares: version numbers, the
// allowed-child-version tables and their lookups, the failure lines and the
// dump of the rejected record.
//
// syntax is an inline namespace of lumvex::protobuf so that the version
// validators, declared by many files, are found by argument-dependent lookup
// on the record types when a gate is instantiated.

#include <cstdint>
#include <functional>
#include <map>
#include <memory_resource>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "lumvex/protobuf/Types.hpp"

namespace google::protobuf
{
class Message;
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::protobuf
{
inline namespace syntax
{
using VersionNumber = std::uint32_t;
// Parent version -> (lowest, highest) admitted child version.
using AllowedVersionTable = std::pmr::
    map<VersionNumber, std::pair<VersionNumber, VersionNumber>, std::less<>>;

// Whether the contact items under check must carry an id: published
// profile data must not, stored claims must. Any value but WithoutId acts as
// WithId.
enum class ClaimCheckType : std::uint8_t
{
    WithoutId = 0,
    WithId = 1,
};
// Whether the verifications of a set must carry their id.
enum class VerificationCheckType : std::uint8_t
{
    WithoutId = 0,
    WithId = 1,
};

// Identifier text fields are checked against these lengths in bytes.
inline constexpr std::size_t minimum_identifier_size{20};
inline constexpr std::size_t maximum_identifier_size{116};

constexpr auto in_identifier_bounds(std::size_t size) noexcept -> bool
{
    return (size >= minimum_identifier_size) &&
           (size <= maximum_identifier_size);
}

// The lookups below throw std::invalid_argument when the table has no
// answer; the text names the parent and child ("<parent object>" and
// "<child object>" for empty names).

// hi of the table's last entry.
auto highest_allowed_version(
    const AllowedVersionTable& table,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber;
// hi of the entry for parentVersion.
auto highest_allowed_version(
    const AllowedVersionTable& table,
    VersionNumber parentVersion,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber;
// The table's last key.
auto highest_defined_version(
    const AllowedVersionTable& table,
    std::string_view parent) noexcept(false) -> VersionNumber;
// lo of the entry for parentVersion.
auto lowest_allowed_version(
    const AllowedVersionTable& table,
    VersionNumber parentVersion,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber;
// The lowest parent version admitting a child of childVersion. The walk
// stops at the first entry whose lowest admitted version exceeds it.
auto minimum_parent_version(
    const AllowedVersionTable& table,
    VersionNumber childVersion,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber;

// The four failure lines. Each is one log entry: the caller's position, the
// pieces, then Flush; nothing is built when the logger is not active.
//   text + " for " + name
auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    std::string_view text,
    const std::source_location& location) noexcept -> void;
//   "verify version " + version + " " + name + " failed: " + text
auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    const std::source_location& location) noexcept -> void;
//   as above, then "(" + number + ")"
auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    std::int64_t number,
    const std::source_location& location) noexcept -> void;
//   as above, then "(" + value + ")"; value may be raw record bytes, so
//   bytes outside printable ASCII are escaped and the text is capped.
auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    std::string_view value,
    const std::source_location& location) noexcept -> void;

// One value of a single-entry report: a number, or text that may be raw
// record bytes (escaped and capped as in the text form above).
class ReportValue
{
public:
    template <typename T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) constexpr ReportValue(
        T value) noexcept
        : number_(static_cast<std::int64_t>(value))
    {
    }
    constexpr ReportValue(std::string_view text) noexcept
        : text_(text)
        , is_text_(true)
    {
    }
    constexpr ReportValue(const char* text) noexcept
        : ReportValue(std::string_view{text})
    {
    }

    [[nodiscard]] constexpr auto IsText() const noexcept { return is_text_; }
    [[nodiscard]] constexpr auto Number() const noexcept { return number_; }
    [[nodiscard]] constexpr auto Text() const noexcept { return text_; }

private:
    std::int64_t number_{0};
    std::string_view text_{};
    bool is_text_{false};
};

// The report of a rule that shows two values (a found and a required one),
// written as one entry with the record's dump:
//   "verify version " + version + " " + name + " failed: " + text +
//   "(" + first + ")" + between + "(" + second + ")" +
//   "\ninput object:\n" + the redacted, capped JSON of input
auto print_single_entry(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    ReportValue first,
    std::string_view between,
    ReportValue second,
    const google::protobuf::Message& input,
    const std::source_location& location) noexcept -> void;

// The entry that follows a failure line: "input object:\n" and the record's
// JSON text, with every secret field redacted (also in nested records) and
// the text capped at 64 KiB. Skipped when the logger prints nothing.
auto print_input_object(
    const util::Logger& log,
    const google::protobuf::Message& input) noexcept -> void;
// The JSON text that print_input_object writes.
auto redacted_json(const google::protobuf::Message& input) noexcept
    -> std::string;

// True when some status has the code RPCRESPONSE_SUCCESS.
auto at_least_one(
    const google::protobuf::RepeatedPtrField<RPCStatus>& input) noexcept
    -> bool;
// True when some result holds the code RPCRESPONSE_SUCCESS (a task id does
// not count).
auto at_least_one(
    const google::protobuf::RepeatedPtrField<RPCResults>& input) noexcept
    -> bool;

// The demangled, namespace-qualified name of a type ("lumvex::protobuf::Nym").
auto demangle(const std::type_info& type) noexcept -> std::string;

// The class name the version validators print, built once per type.
template <typename T>
auto get_protobuf_name(const T&) noexcept -> const std::string&
{
    static const auto name = demangle(typeid(T));

    return name;
}
}  // namespace syntax
}  // namespace lumvex::protobuf

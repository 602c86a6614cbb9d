#pragma once

// The version gate and the entry point of every record validator. One
// template serves all records: a validator file of a record defines its
// version_1 ... version_20 overloads (declared in Check.hpp) and the gate
// reaches them by argument-dependent lookup in lumvex::protobuf.

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
inline constexpr VersionNumber highest_validated_version{20};

// The version gate: the record's version must be set and lie in
// [lowest, highest]; versions 1 to 20 go to their validator, any other
// (0, or above 20) is unsupported. Extra arguments are forwarded as they
// came, so a counter or flag passed by reference reaches the validator as
// the caller's own object.
template <typename T, typename... Args>
auto check_version(
    const T& input,
    const util::Logger& log,
    const VersionNumber lowest,
    const VersionNumber highest,
    Args&&... args) noexcept -> bool
{
    if (false == input.has_version()) {
        print_error_message(
            log, input.GetTypeName(), "missing version", LVX_LOC);
        print_input_object(log, input);

        return false;
    }

    const auto version = VersionNumber{input.version()};

    if ((version < lowest) || (version > highest)) {
        if (log.IsActive()) {
            const auto text = "version outside allowed range [" +
                              std::to_string(lowest) + ", " +
                              std::to_string(highest) + "]";
            print_error_message(
                log, input.GetTypeName(), version, text,
                static_cast<std::int64_t>(version), LVX_LOC);
            print_input_object(log, input);
        }

        return false;
    }

    switch (version) {
    case 1:
        return version_1(input, log, std::forward<Args>(args)...);
    case 2:
        return version_2(input, log, std::forward<Args>(args)...);
    case 3:
        return version_3(input, log, std::forward<Args>(args)...);
    case 4:
        return version_4(input, log, std::forward<Args>(args)...);
    case 5:
        return version_5(input, log, std::forward<Args>(args)...);
    case 6:
        return version_6(input, log, std::forward<Args>(args)...);
    case 7:
        return version_7(input, log, std::forward<Args>(args)...);
    case 8:
        return version_8(input, log, std::forward<Args>(args)...);
    case 9:
        return version_9(input, log, std::forward<Args>(args)...);
    case 10:
        return version_10(input, log, std::forward<Args>(args)...);
    case 11:
        return version_11(input, log, std::forward<Args>(args)...);
    case 12:
        return version_12(input, log, std::forward<Args>(args)...);
    case 13:
        return version_13(input, log, std::forward<Args>(args)...);
    case 14:
        return version_14(input, log, std::forward<Args>(args)...);
    case 15:
        return version_15(input, log, std::forward<Args>(args)...);
    case 16:
        return version_16(input, log, std::forward<Args>(args)...);
    case 17:
        return version_17(input, log, std::forward<Args>(args)...);
    case 18:
        return version_18(input, log, std::forward<Args>(args)...);
    case 19:
        return version_19(input, log, std::forward<Args>(args)...);
    case 20:
        return version_20(input, log, std::forward<Args>(args)...);
    default: {
        print_error_message(
            log, input.GetTypeName(), version, "unsupported version", LVX_LOC);
        print_input_object(log, input);

        return false;
    }
    }
}

// The entry for a record checked on its own: it must carry a version, and is
// checked under exactly that version.
template <typename T, typename... Args>
auto check(const util::Logger& log, const T& input, Args&&... args) noexcept
    -> bool
{
    if (false == input.has_version()) {
        print_error_message(
            log, input.GetTypeName(), "missing version", LVX_LOC);
        print_input_object(log, input);

        return false;
    }

    const auto version = VersionNumber{input.version()};

    return check_version(
        input, log, version, version, std::forward<Args>(args)...);
}

// The report of a failed rule (with the value the form carries, if any) and
// the record's dump.
template <typename T, typename... Value>
auto report_failure(
    const T& input,
    const util::Logger& log,
    std::string_view text,
    const std::source_location& location,
    const Value&... value) noexcept -> bool
{
    if (log.IsActive()) {
        print_error_message(
            log, get_protobuf_name(input), input.version(), text, value...,
            location);
        print_input_object(log, input);
    }

    return false;
}

// A rule's failure: the report line in the record's own version, naming the
// record's class, then the record's dump. Returns false, so a rule reads
//   if (false == input.has_seed()) { return fail(input, log, "missing seed"); }
// and the report carries the position of that line.
template <typename T>
auto fail(
    const T& input,
    const util::Logger& log,
    std::string_view text,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    return report_failure(input, log, text, location);
}

// As above, with a number (a length, a count, a value) after the text.
template <typename T>
auto fail(
    const T& input,
    const util::Logger& log,
    std::string_view text,
    std::int64_t number,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    return report_failure(input, log, text, location, number);
}

// As above, with a text after the message; raw bytes are escaped and capped.
template <typename T>
auto fail(
    const T& input,
    const util::Logger& log,
    std::string_view text,
    std::string_view value,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    return report_failure(input, log, text, location, value);
}

// A field the record's version or kind forbids: whether it is there, and
// the rule's message ("unexpected " + word + " present") and position.
struct ForbiddenField
{
    bool present_;
    std::string_view message_;
    std::source_location location_;

    ForbiddenField(
        bool present,
        const char* message,
        const std::source_location& location =
            std::source_location::current()) noexcept
        : present_(present)
        , message_(message)
        , location_(location)
    {
    }
};

// Fails at the first of the fields, in the order given, that is present.
template <typename T>
auto check_forbidden(
    const T& input,
    const util::Logger& log,
    std::initializer_list<ForbiddenField> fields) noexcept -> bool
{
    for (const auto& field : fields) {
        if (field.present_) {
            return report_failure(input, log, field.message_, field.location_);
        }
    }

    return true;
}

// A rule that shows a found and a required value, reported as one entry
// with the dump (print_single_entry).
template <typename T>
auto fail(
    const T& input,
    const util::Logger& log,
    std::string_view text,
    ReportValue first,
    std::string_view between,
    ReportValue second,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    print_single_entry(
        log, get_protobuf_name(input), input.version(), text, first, between,
        second, input, location);

    return false;
}

// The name of a child field in the parent's reports ("allowed " + word +
// " version not defined for version", "invalid " + word), with the position
// of the parent's rule that checks the child.
struct ChildField
{
    std::string_view word_;
    std::source_location location_;

    ChildField(
        const char* word,
        const std::source_location& location =
            std::source_location::current()) noexcept
        : word_(word)
        , location_(location)
    {
    }
};

// A parent's check of one child record: the window the table gives for the
// parent's own version, then the child's gate with the child's extra
// arguments. A parent version without a row in the table fails the parent
// with "allowed " + word + " version not defined for version(V)"; a child
// the gate refuses, after the child's own report, with "invalid " + word.
// Each failure is followed by the parent's dump. Call it once per element of
// a repeated field, so an empty list never consults the table.
template <typename Parent, typename Child, typename... Args>
auto check_child(
    const Parent& parent,
    const util::Logger& log,
    const AllowedVersionTable& table,
    const ChildField& field,
    const Child& child,
    Args&&... args) noexcept -> bool
{
    const auto version = VersionNumber{parent.version()};
    const std::pair<VersionNumber, VersionNumber>* window{nullptr};

    try {
        window = &table.at(version);
    } catch (const std::out_of_range&) {
        if (false == log.IsActive()) { return false; }

        return report_failure(
            parent, log,
            "allowed " + std::string{field.word_} +
                " version not defined for version",
            field.location_, static_cast<std::int64_t>(version));
    }

    if (check_version(
            child, log, window->first, window->second,
            std::forward<Args>(args)...)) {
        return true;
    }

    if (false == log.IsActive()) { return false; }

    return report_failure(
        parent, log, "invalid " + std::string{field.word_}, field.location_);
}

// A child the parent requires: "missing " + word at the rule's position when
// it is absent, else check_child.
template <typename Parent, typename Child, typename... Args>
auto check_required_child(
    const Parent& parent,
    const util::Logger& log,
    const AllowedVersionTable& table,
    const ChildField& field,
    const bool present,
    const Child& child,
    Args&&... args) noexcept -> bool
{
    if (false == present) {
        if (false == log.IsActive()) { return false; }

        return fail(
            parent, log, "missing " + std::string{field.word_},
            field.location_);
    }

    return check_child(
        parent, log, table, field, child, std::forward<Args>(args)...);
}

// The body of a version a record does not define: one line naming the
// version, no dump.
template <typename T>
auto undefined_version(
    const T& input,
    const util::Logger& log,
    const VersionNumber number,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    print_error_message(
        log, get_protobuf_name(input), input.version(), "undefined version",
        static_cast<std::int64_t>(number), location);

    return false;
}
}  // namespace syntax
}  // namespace lumvex::protobuf

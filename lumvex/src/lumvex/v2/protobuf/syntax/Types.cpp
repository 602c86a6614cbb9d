#include "lumvex/v2/protobuf/syntax/Types.hpp"

#include <boost/type_index.hpp>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "lumvex/protobuf/Enums.pb.h"
#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/protobuf/RPCStatus.pb.h"
#include "lumvex/util/Logger.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Dumps are for diagnosis; a record that prints larger than this is cut.
constexpr auto dump_limit_ = std::size_t{64} * 1024;
// A value echoed into a failure line is raw record bytes at worst.
constexpr auto value_limit_ = std::size_t{256};
constexpr auto redacted_ = std::string_view{"[redacted]"};

// Fields that hold secrets, or their encrypted form, by record and field.
// Their content never reaches a log: seed words and passphrases, private key
// material, passwords and pairing codes.
constexpr auto secret_fields_ =
    std::to_array<std::pair<std::string_view, std::string_view>>({
        {"lumvex.protobuf.AsymmetricKey", "encryptedKey"},
        {"lumvex.protobuf.AsymmetricKey", "chaincode"},
        {"lumvex.protobuf.AsymmetricKey", "witness"},
        {"lumvex.protobuf.AsymmetricKey", "scalar"},
        {"lumvex.protobuf.ConnectionInfoReply", "password"},
        {"lumvex.protobuf.ConnectionInfoReply", "key"},
        {"lumvex.protobuf.Issuer", "pairingcode"},
        {"lumvex.protobuf.LucreTokenData", "privateprototoken"},
        {"lumvex.protobuf.LucreTokenData", "spendable"},
        {"lumvex.protobuf.Purse", "primarykey"},
        {"lumvex.protobuf.Purse", "primarypassword"},
        {"lumvex.protobuf.Purse", "secondarykey"},
        {"lumvex.protobuf.Purse", "secondarypassword"},
        {"lumvex.protobuf.RPCHDSeed", "words"},
        {"lumvex.protobuf.RPCHDSeed", "passphrase"},
        {"lumvex.protobuf.Seed", "words"},
        {"lumvex.protobuf.Seed", "passphrase"},
        {"lumvex.protobuf.Seed", "raw"},
        {"lumvex.protobuf.ServerContext", "adminpassword"},
        {"lumvex.protobuf.StorageItems", "master_secret"},
        {"lumvex.protobuf.StoreSecret", "primary"},
        {"lumvex.protobuf.StoreSecret", "secondary"},
        {"lumvex.protobuf.SymmetricKey", "key"},
        {"lumvex.protobuf.TaggedKey", "key"},
    });

// The reply to the command that reads a notary's administrator password
// carries the password in its identifier list.
auto is_password_reply(const google::protobuf::Message& record) noexcept -> bool
{
    const auto* descriptor = record.GetDescriptor();

    if (descriptor->full_name() != "lumvex.protobuf.RPCResponse") {
        return false;
    }

    const auto* type = descriptor->FindFieldByName("type");

    return (nullptr != type) &&
           record.GetReflection()->HasField(record, type) &&
           (RPCCOMMAND_GETSERVERPASSWORD ==
            record.GetReflection()->GetEnumValue(record, type));
}

// An asymmetric key holds its private key in the clear in key (a version 1
// private legacy key does), so key is public only when the record says the
// key is public.
auto is_private_key(const google::protobuf::Message& record) noexcept -> bool
{
    const auto* descriptor = record.GetDescriptor();

    if (descriptor->full_name() != "lumvex.protobuf.AsymmetricKey") {
        return false;
    }

    const auto* mode = descriptor->FindFieldByName("mode");

    return (nullptr == mode) ||
           (false == record.GetReflection()->HasField(record, mode)) ||
           (KEYMODE_PUBLIC !=
            record.GetReflection()->GetEnumValue(record, mode));
}

auto is_secret(
    const google::protobuf::Message& record,
    const google::protobuf::FieldDescriptor& field) noexcept -> bool
{
    const auto& name = field.name();

    if ((name == "identifier") && is_password_reply(record)) { return true; }

    if ((name == "key") && is_private_key(record)) { return true; }

    const auto& type = field.containing_type()->full_name();

    return std::any_of(
        secret_fields_.begin(), secret_fields_.end(), [&](const auto& item) {
            return (item.first == type) && (item.second == name);
        });
}

// Replaces secrets in place: text and bytes by a marker, a secret record by
// an empty one, so the dump still shows that the field was there.
auto redact(google::protobuf::Message& record) -> void
{
    using Field = google::protobuf::FieldDescriptor;
    const auto& reflection = *record.GetReflection();
    auto fields = std::vector<const Field*>{};
    reflection.ListFields(record, &fields);

    for (const auto* field : fields) {
        const auto secret = is_secret(record, *field);

        if (field->is_repeated()) {
            const auto count = reflection.FieldSize(record, field);

            for (auto i = 0; i < count; ++i) {
                if (Field::CPPTYPE_MESSAGE == field->cpp_type()) {
                    auto* child =
                        reflection.MutableRepeatedMessage(&record, field, i);

                    if (secret) {
                        child->Clear();
                    } else {
                        redact(*child);
                    }
                } else if (
                    secret && (Field::CPPTYPE_STRING == field->cpp_type())) {
                    reflection.SetRepeatedString(
                        &record, field, i, std::string{redacted_});
                } else if (secret) {
                    reflection.ClearField(&record, field);

                    break;
                }
            }
        } else if (Field::CPPTYPE_MESSAGE == field->cpp_type()) {
            auto* child = reflection.MutableMessage(&record, field);

            if (secret) {
                child->Clear();
            } else {
                redact(*child);
            }
        } else if (secret && (Field::CPPTYPE_STRING == field->cpp_type())) {
            reflection.SetString(&record, field, std::string{redacted_});
        } else if (secret) {
            reflection.ClearField(&record, field);
        }
    }
}

auto escape(std::string_view value) -> std::string
{
    static constexpr auto hex = std::string_view{"0123456789abcdef"};
    auto out = std::string{};
    const auto capped = value.substr(0, value_limit_);
    out.reserve(capped.size());

    for (const auto c : capped) {
        const auto byte = static_cast<unsigned char>(c);

        if ((byte >= 0x20) && (byte < 0x7f) && ('\\' != c)) {
            out.push_back(c);
        } else {
            out.append("\\x");
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0f]);
        }
    }

    if (value.size() > capped.size()) { out.append("..."); }

    return out;
}

auto name_or(std::string_view name, std::string_view placeholder) noexcept
    -> std::string_view
{
    return ((nullptr != name.data()) && (false == name.empty())) ? name
                                                                 : placeholder;
}

auto parent_name(std::string_view name) noexcept -> std::string_view
{
    return name_or(name, "<parent object>");
}

auto child_name(std::string_view name) noexcept -> std::string_view
{
    return name_or(name, "<child object>");
}

auto concat(std::initializer_list<std::string_view> pieces) -> std::string
{
    auto out = std::string{};

    for (const auto& piece : pieces) { out.append(piece); }

    return out;
}

// The child range one parent version admits; bound names the missing limit
// in the error.
auto allowed_range(
    const AllowedVersionTable& table,
    VersionNumber parentVersion,
    std::string_view parent,
    std::string_view child,
    std::string_view bound) noexcept(false)
    -> const std::pair<VersionNumber, VersionNumber>&
{
    if (const auto i = table.find(parentVersion); table.end() != i) {
        return i->second;
    }

    throw std::invalid_argument{concat(
        {bound, child_name(child), " version not defined for version ",
         std::to_string(parentVersion), " ", parent_name(parent)})};
}

// The head the three verify lines share; the caller appends and flushes.
auto verify_failed(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    const std::source_location& location) noexcept -> const util::Logger&
{
    return log(location)("verify version ")(version)(" ")(name)(" failed: ")(
        text);
}
}  // namespace

auto highest_allowed_version(
    const AllowedVersionTable& table,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber
{
    if (table.empty()) {
        throw std::invalid_argument{concat(
            {"maximum ", child_name(child),
             " version not defined as child object of ", parent_name(parent)})};
    }

    return table.crbegin()->second.second;
}

auto highest_allowed_version(
    const AllowedVersionTable& table,
    VersionNumber parentVersion,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber
{
    return allowed_range(table, parentVersion, parent, child, "maximum ")
        .second;
}

auto highest_defined_version(
    const AllowedVersionTable& table,
    std::string_view parent) noexcept(false) -> VersionNumber
{
    if (table.empty()) {
        throw std::invalid_argument{
            concat({"maximum ", parent_name(parent), " version not defined"})};
    }

    return table.crbegin()->first;
}

auto lowest_allowed_version(
    const AllowedVersionTable& table,
    VersionNumber parentVersion,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber
{
    return allowed_range(table, parentVersion, parent, child, "minimum ").first;
}

auto minimum_parent_version(
    const AllowedVersionTable& table,
    VersionNumber childVersion,
    std::string_view parent,
    std::string_view child) noexcept(false) -> VersionNumber
{
    for (const auto& [version, range] : table) {
        const auto& [lowest, highest] = range;

        if (lowest > childVersion) { break; }
        if (highest >= childVersion) { return version; }
    }

    throw std::invalid_argument{concat(
        {"no version of ", parent_name(parent), " will accept a child ",
         child_name(child), " of version ", std::to_string(childVersion)})};
}

auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    std::string_view text,
    const std::source_location& location) noexcept -> void
{
    if (false == log.IsActive()) { return; }

    log(location)(text)(" for ")(name).Flush();
}

auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    const std::source_location& location) noexcept -> void
{
    if (false == log.IsActive()) { return; }

    verify_failed(log, name, version, text, location).Flush();
}

auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    std::int64_t number,
    const std::source_location& location) noexcept -> void
{
    if (false == log.IsActive()) { return; }

    verify_failed(log, name, version, text, location)("(")(number)(")").Flush();
}

auto print_error_message(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    std::string_view value,
    const std::source_location& location) noexcept -> void
{
    if (false == log.IsActive()) { return; }

    try {
        const auto escaped = escape(value);
        verify_failed(log, name, version, text, location)("(")(escaped)(")")
            .Flush();
    } catch (...) {
        verify_failed(log, name, version, text, location).Flush();
    }
}

auto print_single_entry(
    const util::Logger& log,
    std::string_view name,
    VersionNumber version,
    std::string_view text,
    ReportValue first,
    std::string_view between,
    ReportValue second,
    const google::protobuf::Message& input,
    const std::source_location& location) noexcept -> void
{
    if (false == log.IsActive()) { return; }

    try {
        const auto write = [&](const ReportValue& value) {
            log("(");

            if (value.IsText()) {
                log(escape(value.Text()));
            } else {
                log(value.Number());
            }

            log(")");
        };
        const auto json = redacted_json(input);
        verify_failed(log, name, version, text, location);
        write(first);
        log(between);
        write(second);
        log("\ninput object:\n")(json).Flush();
    } catch (...) {
        log.Flush();
    }
}

auto redacted_json(const google::protobuf::Message& input) noexcept
    -> std::string
{
    try {
        auto copy = std::unique_ptr<google::protobuf::Message>{input.New()};
        copy->CopyFrom(input);
        redact(*copy);
        auto out = to_json(*copy);

        if (out.size() > dump_limit_) {
            auto end = dump_limit_;

            // Do not split a UTF-8 sequence.
            while ((end > 0u) &&
                   (0x80 == (static_cast<unsigned char>(out[end]) & 0xc0))) {
                --end;
            }

            out.resize(end);
            out.append("\n... (truncated)\n");
        }

        return out;
    } catch (...) {
        return {};
    }
}

auto print_input_object(
    const util::Logger& log,
    const google::protobuf::Message& input) noexcept -> void
{
    if (false == log.IsActive()) { return; }

    const auto json = redacted_json(input);
    log("input object:\n")(json).Flush();
}

auto at_least_one(
    const google::protobuf::RepeatedPtrField<RPCStatus>& input) noexcept -> bool
{
    return std::any_of(input.begin(), input.end(), [](const auto& status) {
        return RPCRESPONSE_SUCCESS == status.code();
    });
}

auto at_least_one(
    const google::protobuf::RepeatedPtrField<RPCResults>& input) noexcept
    -> bool
{
    for (const auto& results : input) {
        for (const auto& result : results.result()) {
            if ((RPCResult::kCode == result.result_case()) &&
                (RPCRESPONSE_SUCCESS == result.code())) {
                return true;
            }
        }
    }

    return false;
}

auto demangle(const std::type_info& type) noexcept -> std::string
{
    try {
        auto stream = std::stringstream{};
        stream << boost::typeindex::stl_type_index{type}.pretty_name();

        return stream.str();
    } catch (...) {
        return type.name();
    }
}
}  // namespace syntax
}  // namespace lumvex::protobuf

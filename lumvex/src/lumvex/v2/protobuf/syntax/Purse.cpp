#include "lumvex/v2/protobuf/syntax/check/Purse.hpp"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/protobuf/CashEnums.pb.h"
#include "lumvex/protobuf/Envelope.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/SymmetricKey.pb.h"
#include "lumvex/protobuf/Token.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/Token.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_id_size_ = std::size_t{20};
constexpr auto maximum_id_size_ = std::size_t{116};
// The seconds since the epoch of the earliest and the latest time point of
// the system clock (microsecond ticks): the validity window of a purse whose
// tokens do not count.
constexpr auto earliest_time_ = std::int64_t{-9223372036854};
constexpr auto latest_time_ = std::int64_t{9223372036854};

// The token states a purse of each kind holds; built once, so that a check
// allocates nothing for them.
auto request_states() noexcept -> const std::set<TokenState>&
{
    static const auto states = std::set<TokenState>{TOKENSTATE_BLINDED};

    return states;
}

auto issue_states() noexcept -> const std::set<TokenState>&
{
    static const auto states = std::set<TokenState>{TOKENSTATE_SIGNED};

    return states;
}

auto normal_states() noexcept -> const std::set<TokenState>&
{
    static const auto states = std::set<TokenState>{
        TOKENSTATE_READY, TOKENSTATE_SPENT, TOKENSTATE_EXPIRED};

    return states;
}

// The notary and mint ids.
auto check_id(
    const Purse& input,
    const util::Logger& log,
    const std::string& id,
    std::string_view missing,
    std::string_view invalid,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    if (id.empty()) { return fail(input, log, missing, location); }

    const auto size = id.size();

    if ((minimum_id_size_ > size) || (maximum_id_size_ < size)) {
        return fail(
            input, log, invalid, static_cast<std::int64_t>(size), location);
    }

    return true;
}
}  // namespace

// Every token adds to the running total and narrows the validity window as
// its state says (the token check); the purse must state the results.
auto version_1(const Purse& input, const util::Logger& log, std::string& total)
    -> bool
{
    if (CASHTYPE_LUCRE != input.type()) {
        return fail(
            input, log, "Invalid type",
            static_cast<std::int64_t>(input.type()));
    }

    const std::set<TokenState>* states{nullptr};
    const auto state = input.state();

    if (PURSETYPE_REQUEST == state) {
        states = &request_states();
    } else if (PURSETYPE_ISSUE == state) {
        states = &issue_states();
    } else if (PURSETYPE_NORMAL == state) {
        states = &normal_states();
    } else {
        return fail(
            input, log, "Invalid state", static_cast<std::int64_t>(state));
    }

    if (PURSETYPE_NORMAL == state) {
        if (false ==
            check_forbidden(
                input, log,
                {{input.has_secondarykey(), "unexpected secondarykey present"},
                 {input.has_secondarypassword(),
                  "unexpected secondarypassword present"}})) {
            return false;
        }
    } else {
        if (false == input.has_secondarykey()) {
            return fail(input, log, "missing secondarykey");
        }

        if (false == check_child(
                         input, log, PurseAllowedSymmetricKey(), "secondarykey",
                         input.secondarykey())) {
            return false;
        }

        if (false == input.has_secondarypassword()) {
            return fail(input, log, "missing secondarypassword");
        }

        if (false == check_child(
                         input, log, PurseAllowedEnvelope(),
                         "secondarypassword", input.secondarypassword())) {
            return false;
        }
    }

    if (false == check_id(
                     input, log, input.notary(), "missing notary",
                     "invalid notary size")) {
        return false;
    }

    if (false ==
        check_id(
            input, log, input.mint(), "missing mint", "invalid mint size")) {
        return false;
    }

    auto validFrom = earliest_time_;
    auto validTo = latest_time_;

    for (const auto& token : input.token()) {
        if (false == check_child(
                         input, log, PurseAllowedToken(), "token", token,
                         input.type(), *states, total, validFrom, validTo)) {
            return false;
        }
    }

    // The stated figures are compared as they are written, not parsed.
    if (input.totalvalue() != total) {
        return fail(
            input, log, "Incorrect value",
            std::string_view{input.totalvalue()});
    }

    if (input.latestvalidfrom() != validFrom) {
        return fail(
            input, log, "Incorrect valid from", input.latestvalidfrom());
    }

    if (input.earliestvalidto() != validTo) {
        return fail(input, log, "Incorrect valid to", input.earliestvalidto());
    }

    if (false == input.has_primarykey()) {
        return fail(input, log, "missing primarykey");
    }

    if (false == check_child(
                     input, log, PurseAllowedSymmetricKey(), "primarykey",
                     input.primarykey())) {
        return false;
    }

    for (const auto& password : input.primarypassword()) {
        if (false == check_child(
                         input, log, PurseAllowedEnvelope(), "primarypassword",
                         password)) {
            return false;
        }
    }

    return true;
}

// Every version runs the version-1 rules from a total of zero; the record's
// own version picks the child windows, and no table has rows beyond
// version 2.
auto version_1(const Purse& input, const util::Logger& log) -> bool
{
    auto total = std::string{"0"};

    return version_1(input, log, total);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(Purse, (), 2, 20, 1)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Purse)
}  // namespace syntax
}  // namespace lumvex::protobuf

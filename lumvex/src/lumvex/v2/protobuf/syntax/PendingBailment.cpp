#include "lumvex/v2/protobuf/syntax/check/PendingBailment.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/PendingBailment.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_txid_size_ = std::size_t{20};
constexpr auto maximum_txid_size_ = std::size_t{116};

// The unit, the notary and the deposit's transaction, common to every
// version.
auto check_deposit(const PendingBailment& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_unitid()) {
        return fail(input, log, "missing unitid");
    }

    if (false == check_child(
                     input, log, PendingBailmentAllowedIdentifier(), "unitid",
                     input.unitid())) {
        return false;
    }

    if (false == input.has_serverid()) {
        return fail(input, log, "missing serverid");
    }

    if (false == check_child(
                     input, log, PendingBailmentAllowedIdentifier(), "serverid",
                     input.serverid())) {
        return false;
    }

    if (input.txid().empty()) { return fail(input, log, "missing txid"); }

    const auto size = input.txid().size();

    if ((minimum_txid_size_ > size) || (maximum_txid_size_ < size)) {
        return fail(
            input, log, "invalid txid size", static_cast<std::int64_t>(size));
    }

    return true;
}

// From version 5 a notice may name the request it answers.
auto check_request(const PendingBailment& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_requestid()) { return true; }

    return check_child(
        input, log, PeerRequestAllowedIdentifier(), "requestid",
        input.requestid());
}
}  // namespace

auto version_1(const PendingBailment& input, const util::Logger& log) -> bool
{
    if (false == check_deposit(input, log)) { return false; }

    return check_forbidden(
        input, log,
        {{input.has_requestid(), "unexpected requestid present"},
         {input.has_amount(), "unexpected amount present"}});
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(PendingBailment, (), 2, 4, 1)

auto version_5(const PendingBailment& input, const util::Logger& log) -> bool
{
    if (false == check_deposit(input, log)) { return false; }

    if (false == check_request(input, log)) { return false; }

    return check_forbidden(
        input, log, {{input.has_amount(), "unexpected amount present"}});
}

// Version 6 may state the amount; its content is not examined here.
auto version_6(const PendingBailment& input, const util::Logger& log) -> bool
{
    if (false == check_deposit(input, log)) { return false; }

    return check_request(input, log);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PendingBailment, (), 7, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PendingBailment)
}  // namespace syntax
}  // namespace lumvex::protobuf

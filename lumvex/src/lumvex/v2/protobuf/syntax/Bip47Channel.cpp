#include "lumvex/v2/protobuf/syntax/check/Bip47Channel.hpp"

#include <cstdint>

#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/Bip47Direction.pb.h"
#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bip47Direction.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainDeterministicAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const Bip47Channel& input, const util::Logger& log) -> bool
{
    if (false == input.has_deterministic()) {
        return fail(input, log, "missing deterministic");
    }

    if (false == check_child(
                     input, log,
                     Bip47ChannelAllowedBlockchainDeterministicAccountData(),
                     "deterministic", input.deterministic())) {
        return false;
    }

    if (false == input.has_local()) {
        return fail(input, log, "missing local");
    }

    if (false == check_child(
                     input, log, Bip47ChannelAllowedPaymentCode(), "local",
                     input.local())) {
        return false;
    }

    if (false == input.has_remote()) {
        return fail(input, log, "missing remote");
    }

    if (false == check_child(
                     input, log, Bip47ChannelAllowedPaymentCode(), "remote",
                     input.remote())) {
        return false;
    }

    if (false == input.has_incoming()) {
        return fail(input, log, "missing incoming");
    }

    if (false == check_child(
                     input, log, Bip47ChannelAllowedBip47Direction(),
                     "incoming", input.incoming())) {
        return false;
    }

    if (false == input.has_outgoing()) {
        return fail(input, log, "missing outgoing");
    }

    if (false == check_child(
                     input, log, Bip47ChannelAllowedBip47Direction(),
                     "outgoing", input.outgoing())) {
        return false;
    }

    if (const auto size = input.contact().size();
        (0u != size) && (false == in_identifier_bounds(size))) {
        return fail(
            input, log, "invalid contact size",
            static_cast<std::int64_t>(size));
    }

    return true;
}

// Version 2 differs in the sub-record versions its tables admit.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(Bip47Channel, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Bip47Channel, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Bip47Channel)
}  // namespace syntax
}  // namespace lumvex::protobuf

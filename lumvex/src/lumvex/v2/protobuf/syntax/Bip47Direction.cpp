#include "lumvex/v2/protobuf/syntax/check/Bip47Direction.hpp"

#include <cstdint>

#include "lumvex/protobuf/Bip47Direction.pb.h"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAddress.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const Bip47Direction& input, const util::Logger& log) -> bool
{
    for (const auto& notification : input.notification()) {
        if (false == in_identifier_bounds(notification.size())) {
            return fail(
                input, log, "invalid notification size",
                static_cast<std::int64_t>(notification.size()));
        }
    }

    for (const auto& address : input.address()) {
        if (false == check_child(
                         input, log, Bip47DirectionAllowedBlockchainAddress(),
                         "address", address)) {
            return false;
        }
    }

    return true;
}

// Version 2 differs in the address versions its table admits.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(Bip47Direction, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Bip47Direction, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Bip47Direction)
}  // namespace syntax
}  // namespace lumvex::protobuf

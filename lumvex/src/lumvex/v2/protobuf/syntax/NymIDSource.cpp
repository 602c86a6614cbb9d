#include "lumvex/v2/protobuf/syntax/check/NymIDSource.hpp"

#include <cstdint>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const NymIDSource& input, const util::Logger& log) -> bool
{
    // The type decides which source must be there; the other is refused.
    switch (input.type()) {
    case SOURCETYPE_PUBKEY: {
        if (input.has_paymentcode()) {
            return fail(input, log, "unexpected paymentcode present");
        }

        if (false == input.has_key()) {
            return fail(input, log, "missing key");
        }

        // A nym derived from a key is identified by its public signing
        // key.
        return check_child(
            input, log, NymIDSourceAllowedAsymmetricKey(), "key", input.key(),
            CREDTYPE_LEGACY, KEYMODE_PUBLIC, KEYROLE_SIGN);
    }
    case SOURCETYPE_BIP47: {
        if (input.has_key()) {
            return fail(input, log, "unexpected key present");
        }

        if (false == input.has_paymentcode()) {
            return fail(input, log, "missing paymentcode");
        }

        return check_child(
            input, log, NymIDSourceAllowedPaymentCode(), "paymentcode",
            input.paymentcode());
    }
    case SOURCETYPE_ERROR: {
    } break;
    }

    return fail(
        input, log, "incorrect or unknown type",
        static_cast<std::int64_t>(input.type()));
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(NymIDSource, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(NymIDSource, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(NymIDSource)
}  // namespace syntax
}  // namespace lumvex::protobuf

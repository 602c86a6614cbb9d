#include "lumvex/v2/protobuf/syntax/check/Issuer.hpp"

#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/PeerRequestHistory.pb.h"
#include "lumvex/protobuf/UnitAccountMap.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequestHistory.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitAccountMap.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_id_size_ = std::size_t{20};
constexpr auto maximum_id_size_ = std::size_t{116};

auto id_size_fails(std::size_t size) noexcept -> bool
{
    return (minimum_id_size_ > size) || (maximum_id_size_ < size);
}
}  // namespace

// The issuer's nym, a pairing code if one was given (the dump hides it), the
// accounts held with the issuer and the requests sent to it. Whether the two
// are paired is not checked against the code: pairing may be under way.
auto version_1(const Issuer& input, const util::Logger& log) -> bool
{
    if (input.id().empty()) { return fail(input, log, "missing id"); }

    if (id_size_fails(input.id().size())) {
        return fail(
            input, log, "invalid id size",
            static_cast<std::int64_t>(input.id().size()));
    }

    if (const auto size = input.pairingcode().size();
        (0u < size) && id_size_fails(size)) {
        return fail(
            input, log, "invalid pairingcode size",
            static_cast<std::int64_t>(size));
    }

    for (const auto& account : input.accounts()) {
        if (false == check_child(
                         input, log, IssuerAllowedUnitAccountMap(), "accounts",
                         account)) {
            return false;
        }
    }

    for (const auto& history : input.peerrequests()) {
        if (false == check_child(
                         input, log, IssuerAllowedPeerRequestHistory(),
                         "peerrequests", history)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Issuer, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Issuer)
}  // namespace syntax
}  // namespace lumvex::protobuf

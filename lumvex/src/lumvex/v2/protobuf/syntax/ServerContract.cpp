#include "lumvex/v2/protobuf/syntax/check/ServerContract.hpp"

#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/ListenAddress.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_name_size_ = std::size_t{512};
constexpr auto minimum_transport_key_size_ = std::size_t{16};
constexpr auto maximum_transport_key_size_ = std::size_t{8192};
}  // namespace

// A notary's contract; versions 2 to 4 differ only in the child versions
// their table rows admit. The terms are free text.
auto version_1(const ServerContract& input, const util::Logger& log) -> bool
{
    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (false ==
        check_child(
            input, log, ServerContractAllowedIdentifier(), "id", input.id())) {
        return false;
    }

    if (false == input.has_nymid()) {
        return fail(input, log, "missing nymid");
    }

    if (false == check_child(
                     input, log, ServerContractAllowedIdentifier(), "nymid",
                     input.nymid())) {
        return false;
    }

    if (input.name().empty()) { return fail(input, log, "missing name"); }

    if (input.name().size() > maximum_name_size_) {
        return fail(
            input, log, "invalid name size",
            static_cast<std::int64_t>(input.name().size()));
    }

    if (input.has_publicnym() &&
        (false == check_child(
                      input, log, ServerContractAllowedNym(), "publicnym",
                      input.publicnym()))) {
        return false;
    }

    if (0 == input.address_size()) {
        return fail(input, log, "missing address");
    }

    for (const auto& address : input.address()) {
        if (false == check_child(
                         input, log, ServerContractAllowedListenAddress(),
                         "address", address)) {
            return false;
        }
    }

    const auto key = input.transportkey().size();

    if (0u == key) { return fail(input, log, "missing transportkey"); }

    if ((key < minimum_transport_key_size_) ||
        (key > maximum_transport_key_size_)) {
        return fail(
            input, log, "invalid transportkey size",
            static_cast<std::int64_t>(key));
    }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    return check_child(
        input, log, ServerContractAllowedSignature(), "signature",
        input.signature());
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ServerContract, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ServerContract, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(ServerContract)
}  // namespace syntax
}  // namespace lumvex::protobuf

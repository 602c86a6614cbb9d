#include "lumvex/v2/protobuf/syntax/check/Faucet.hpp"

#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/Faucet.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The chains a contract may name are the item types of the contract section
// of contact data version 6.
constexpr auto chain_section_version_ = std::uint32_t{6};
constexpr auto maximum_address_size_ = std::size_t{116};
}  // namespace

// An absent chain reads as the error type, which no section allows.
auto version_4(const Faucet& input, const util::Logger& log) -> bool
{
    if (false ==
        ValidContactItemType(
            {chain_section_version_, CONTACTSECTION_CONTRACT}, input.type())) {
        return fail(input, log, "invalid chain");
    }

    if (input.address().size() > maximum_address_size_) {
        return fail(input, log, "invalid address");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Faucet, (), 1, 3)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Faucet, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Faucet)
}  // namespace syntax
}  // namespace lumvex::protobuf

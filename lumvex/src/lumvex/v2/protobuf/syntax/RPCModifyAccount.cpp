#include "lumvex/v2/protobuf/syntax/check/RPCModifyAccount.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/RPCModifyAccount.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_label_size_ = std::size_t{512};
}  // namespace

auto version_1(const RPCModifyAccount& input, const util::Logger& log) -> bool
{
    const auto& account = input.accountid();

    if (account.empty()) { return fail(input, log, "missing accountid"); }

    if (false == in_identifier_bounds(account.size())) {
        return fail(
            input, log, "invalid accountid size",
            static_cast<std::int64_t>(account.size()));
    }

    if (maximum_label_size_ < input.label().size()) {
        return fail(
            input, log, "invalid label size",
            static_cast<std::int64_t>(input.label().size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCModifyAccount, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCModifyAccount)
}  // namespace syntax
}  // namespace lumvex::protobuf

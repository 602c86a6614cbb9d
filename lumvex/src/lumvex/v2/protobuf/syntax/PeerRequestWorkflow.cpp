#include "lumvex/v2/protobuf/syntax/check/PeerRequestWorkflow.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "lumvex/protobuf/PeerRequestWorkflow.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_id_size_ = std::size_t{20};
constexpr auto maximum_id_size_ = std::size_t{116};

// An identifier text may be left empty until the request or reply exists.
auto valid_id(const std::string& id) noexcept -> bool
{
    const auto size = id.size();

    return (0u == size) ||
           ((minimum_id_size_ <= size) && (maximum_id_size_ >= size));
}
}  // namespace

auto version_1(const PeerRequestWorkflow& input, const util::Logger& log)
    -> bool
{
    if (input.has_requestid() && (false == valid_id(input.requestid()))) {
        return fail(
            input, log, "invalid requestid size",
            static_cast<std::int64_t>(input.requestid().size()));
    }

    if (input.has_replyid() && (false == valid_id(input.replyid()))) {
        return fail(
            input, log, "invalid replyid size",
            static_cast<std::int64_t>(input.replyid().size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PeerRequestWorkflow, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PeerRequestWorkflow)
}  // namespace syntax
}  // namespace lumvex::protobuf

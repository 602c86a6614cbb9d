#include "lumvex/v2/protobuf/syntax/check/InstrumentRevision.hpp"

#include "lumvex/protobuf/InstrumentRevision.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_id_size_ = std::size_t{20};
constexpr auto maximum_id_size_ = std::size_t{116};
}  // namespace

// The instrument itself is parsed by the workflow that holds it; here only
// its identifier's size and the presence of the revision and the item.
auto version_1(const InstrumentRevision& input, const util::Logger& log) -> bool
{
    if (input.id().empty()) { return fail(input, log, "missing id"); }

    const auto size = input.id().size();

    if ((minimum_id_size_ > size) || (maximum_id_size_ < size)) {
        return fail(
            input, log, "invalid id size", static_cast<std::int64_t>(size));
    }

    if (false == input.has_revision()) {
        return fail(input, log, "missing revision");
    }

    if (false == input.has_item()) { return fail(input, log, "missing item"); }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(InstrumentRevision, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(InstrumentRevision)
}  // namespace syntax
}  // namespace lumvex::protobuf

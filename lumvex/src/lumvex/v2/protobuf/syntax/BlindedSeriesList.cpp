#include "lumvex/v2/protobuf/syntax/check/BlindedSeriesList.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "lumvex/protobuf/BlindedSeriesList.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A notary's index holds only its own series lists.
auto version_1(
    const BlindedSeriesList& input,
    const util::Logger& log,
    const std::string& notary) -> bool
{
    if (false == input.has_notary() || input.notary().empty()) {
        return fail(input, log, "missing notary");
    }

    if (const auto size = input.notary().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid notary size", static_cast<std::int64_t>(size));
    }

    if (input.notary() != notary) {
        return fail(
            input, log, "Incorrect notary ", std::string_view{input.notary()},
            " expected ", std::string_view{notary});
    }

    if (false == input.has_unit() || input.unit().empty()) {
        return fail(input, log, "missing unit");
    }

    if (const auto size = input.unit().size();
        false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid unit size", static_cast<std::int64_t>(size));
    }

    for (const auto& series : input.series()) {
        if (false == check_child(
                         input, log, BlindedSeriesListAllowedStorageItemHash(),
                         "series", series)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlindedSeriesList, (const std::string&), 2, 20)
}  // namespace syntax
}  // namespace lumvex::protobuf

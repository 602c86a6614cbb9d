#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto outside_identifier_size(std::size_t size) noexcept -> bool
{
    return (size < minimum_identifier_size) || (size > maximum_identifier_size);
}

// The item's identifier text is optional, and the hash its bytes are stored
// under is required; the alias is free text.
auto check_item_and_hash(const StorageItemHash& input, const util::Logger& log)
    -> bool
{
    const auto item = input.item_id_base58().size();

    if ((0u < item) && outside_identifier_size(item)) {
        return fail(
            input, log, "invalid item_id_base58 size",
            static_cast<std::int64_t>(item));
    }

    if (input.hash().empty()) { return fail(input, log, "missing hash"); }

    if (outside_identifier_size(input.hash().size())) {
        return fail(
            input, log, "invalid hash size",
            static_cast<std::int64_t>(input.hash().size()));
    }

    return true;
}
}  // namespace

auto version_1(const StorageItemHash& input, const util::Logger& log) -> bool
{
    if (false == check_item_and_hash(input, log)) { return false; }

    if (input.has_type()) {
        return fail(input, log, "unexpected type present");
    }

    return true;
}

// From version 2 the kind of item is stored, and the identifier as a record.
auto version_2(const StorageItemHash& input, const util::Logger& log) -> bool
{
    if (false == check_item_and_hash(input, log)) { return false; }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if (input.has_id() &&
        (false == check_child(
                      input, log, StorageItemHashAllowedIdentifier(), "id",
                      input.id()))) {
        return false;
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageItemHash, (), 3, 9, 2)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageItemHash, (), 10, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageItemHash)
}  // namespace syntax
}  // namespace lumvex::protobuf

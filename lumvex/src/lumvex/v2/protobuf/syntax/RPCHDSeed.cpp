#include "lumvex/v2/protobuf/syntax/check/RPCHDSeed.hpp"

#include <cstddef>

#include "lumvex/protobuf/RPCHDSeed.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The shortest word list (twelve four-letter English words) and room for
// the longest 24-word lists: Japanese words joined by ideographic spaces
// and Korean words take up to about 500 bytes, so the bound leaves ample
// room without admitting arbitrary payloads.
constexpr auto minimum_words_size_ = std::size_t{47};
constexpr auto maximum_words_size_ = std::size_t{4096};
constexpr auto maximum_passphrase_size_ = std::size_t{1024};
}  // namespace

// The words and the passphrase are secrets: the reports name the rule only,
// never a length or a value, and the dump masks both fields.
auto version_1(const RPCHDSeed& input, const util::Logger& log) -> bool
{
    if (input.has_id() &&
        (false ==
         check_child(
             input, log, RPCHDSeedAllowedIdentifier(), "id", input.id()))) {
        return false;
    }

    if (false == input.has_words()) {
        return fail(input, log, "missing words");
    }

    const auto words = input.words().size();

    if ((minimum_words_size_ > words) || (maximum_words_size_ < words)) {
        return fail(input, log, "Invalid word list");
    }

    if (maximum_passphrase_size_ < input.passphrase().size()) {
        return fail(input, log, "Invalid passphrase");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCHDSeed, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCHDSeed)
}  // namespace syntax
}  // namespace lumvex::protobuf

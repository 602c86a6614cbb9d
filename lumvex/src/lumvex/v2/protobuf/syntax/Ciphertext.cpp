#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"

#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_iv_size_ = std::size_t{64};
constexpr auto maximum_tag_size_ = std::size_t{64};
}  // namespace

// forbidKey: the ciphertext is itself the material of a key, so it may not
// carry a key of its own; otherwise a key is optional.
auto version_1(const Ciphertext& input, const util::Logger& log, bool forbidKey)
    -> bool
{
    if (false == input.has_mode()) { return fail(input, log, "missing mode"); }

    if (SMODE_CHACHA20POLY1305 != input.mode()) {
        return fail(input, log, "invalid mode", input.mode());
    }

    if (input.has_key()) {
        if (forbidKey) { return fail(input, log, "unexpected key present"); }

        if (false == check_child(
                         input, log, CiphertextAllowedSymmetricKey(), "key",
                         input.key())) {
            return false;
        }
    }

    if (input.iv().empty()) { return fail(input, log, "iv too small"); }

    if (input.iv().size() > maximum_iv_size_) {
        return fail(input, log, "iv too large");
    }

    if (input.tag().size() > maximum_tag_size_) {
        return fail(input, log, "tag too large");
    }

    if (false == input.has_data()) { return fail(input, log, "missing data"); }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Ciphertext, (bool), 2, 20)
}  // namespace syntax
}  // namespace lumvex::protobuf

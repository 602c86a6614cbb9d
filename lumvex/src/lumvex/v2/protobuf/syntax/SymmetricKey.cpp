#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"

#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_salt_size_ = std::size_t{64};

auto is_plain(SymmetricKeyType type) noexcept -> bool
{
    return (SKEYTYPE_RAW == type) || (SKEYTYPE_ECDH == type);
}

// Keys made from a password carry the salt and cost of their derivation.
auto is_derived(SymmetricKeyType type) noexcept -> bool
{
    return (SKEYTYPE_ARGON2 == type) || (SKEYTYPE_ARGON2ID == type);
}

// What both versions require first: the encrypted key material (which may not
// hold a key of its own), its size and its type.
auto check_common(const SymmetricKey& input, const util::Logger& log) -> bool
{
    if (false == input.has_key()) { return fail(input, log, "missing key"); }

    if (false == check_child(
                     input, log, SymmetricKeyAllowedCiphertext(), "key",
                     input.key(), true)) {
        return false;
    }

    if (false == input.has_size()) { return fail(input, log, "missing size"); }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    return true;
}
}  // namespace

auto version_1(const SymmetricKey& input, const util::Logger& log) -> bool
{
    if (false == check_common(input, log)) { return false; }

    if (input.salt().size() > maximum_salt_size_) {
        return fail(input, log, "salt too large");
    }

    const auto type = input.type();

    if (is_plain(type)) { return true; }

    if (false == is_derived(type)) {
        return fail(input, log, "invalid type", type);
    }

    if (false == input.has_salt()) { return fail(input, log, "missing salt"); }

    if (0u == input.operations()) {
        return fail(input, log, "missing operations");
    }

    if (0u == input.difficulty()) {
        return fail(input, log, "missing difficulty");
    }

    return true;
}

auto version_2(const SymmetricKey& input, const util::Logger& log) -> bool
{
    if (false == check_common(input, log)) { return false; }

    const auto type = input.type();

    if (is_plain(type)) {
        if (input.has_salt()) {
            return fail(input, log, "salt not valid for this key type");
        }

        return true;
    }

    if (false == is_derived(type)) {
        return fail(input, log, "invalid type", type);
    }

    if (false == input.has_salt()) { return fail(input, log, "missing salt"); }

    if (0u == input.operations()) {
        return fail(input, log, "missing operations");
    }

    if (input.salt().size() > maximum_salt_size_) {
        return fail(input, log, "salt too large");
    }

    if (0u == input.difficulty()) {
        return fail(input, log, "missing difficulty");
    }

    if (0u == input.parallel()) { return fail(input, log, "missing parallel"); }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(SymmetricKey, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(SymmetricKey)
}  // namespace syntax
}  // namespace lumvex::protobuf

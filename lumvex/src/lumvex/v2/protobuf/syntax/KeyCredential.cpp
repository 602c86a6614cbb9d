#include "lumvex/v2/protobuf/syntax/check/KeyCredential.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Version 1 keys by position.
constexpr auto positional_roles_ =
    std::array<KeyRole, 3>{KEYROLE_AUTH, KEYROLE_ENCRYPT, KEYROLE_SIGN};
constexpr auto positional_failures_ = std::array<const char*, 3>{
    "invalid auth key", "invalid encrypt key", "invalid sign key"};
// Version 3 admits at most one key of each of these roles (sorted).
constexpr auto allowed_roles_ =
    std::array<KeyRole, 3>{KEYROLE_AUTH, KEYROLE_ENCRYPT, KEYROLE_SIGN};

auto role_name(const KeyRole role) noexcept -> std::string_view
{
    return crypto::asymmetric::print(translate(role));
}
}  // namespace

auto version_1(
    const KeyCredential& input,
    const util::Logger& log,
    CredentialType credentialType,
    KeyMode mode) -> bool
{
    if (false == input.has_mode()) { return fail(input, log, "missing mode"); }

    if (input.mode() != mode) {
        return fail(
            input, log, "incorrect mode",
            static_cast<std::int64_t>(input.mode()));
    }

    if (positional_roles_.size() !=
        static_cast<std::size_t>(input.key_size())) {
        return fail(
            input, log, "wrong number of keys", input.key_size(),
            " required: ", positional_roles_.size());
    }

    const auto& table = KeyCredentialAllowedAsymmetricKey();
    const auto row = table.find(VersionNumber{input.version()});

    if (table.end() == row) {
        return fail(
            input, log,
            "allowed asymmetric key version not defined for version",
            static_cast<std::int64_t>(input.version()));
    }

    // Every key is checked, so each bad key is reported, before the first
    // failure decides this record's report.
    auto passed = std::array<bool, 3>{};

    for (auto i = 0; i < input.key_size(); ++i) {
        passed[static_cast<std::size_t>(i)] = check_version(
            input.key(i), log, row->second.first, row->second.second,
            credentialType, mode,
            positional_roles_[static_cast<std::size_t>(i)]);
    }

    for (auto i = std::size_t{0}; i < passed.size(); ++i) {
        if (false == passed[i]) {
            return fail(input, log, positional_failures_[i]);
        }
    }

    return true;
}

auto version_3(
    const KeyCredential& input,
    const util::Logger& log,
    CredentialType credentialType,
    KeyMode mode) -> bool
{
    if (false == input.has_mode()) { return fail(input, log, "missing mode"); }

    if (input.mode() != mode) {
        return fail(
            input, log, "invalid mode", input.mode(), " expected ", mode);
    }

    if (0 == input.key_size()) { return fail(input, log, "missing key"); }

    // Keys may come in any order: the role is judged below.
    for (const auto& key : input.key()) {
        if (false == check_child(
                         input, log, KeyCredentialAllowedAsymmetricKey(), "key",
                         key, credentialType, mode, KEYROLE_ERROR)) {
            return false;
        }
    }

    // The census of roles, one count per allowed role.
    auto counts = std::array<std::uint64_t, allowed_roles_.size()>{};

    for (const auto& key : input.key()) {
        const auto role = key.role();
        const auto found = std::lower_bound(
            allowed_roles_.begin(), allowed_roles_.end(), role);

        if ((allowed_roles_.end() == found) || (*found != role)) {
            return fail(input, log, "wrong key role: ", role_name(role));
        }

        auto& count = counts[static_cast<std::size_t>(
            std::distance(allowed_roles_.begin(), found))];

        if (1u < ++count) {
            return fail(
                input, log, "too many keys: ", count,
                " of type: ", role_name(role));
        }
    }

    constexpr auto sign = std::size_t{2};
    static_assert(KEYROLE_SIGN == allowed_roles_[sign]);

    if (0u == counts[sign]) {
        return fail(
            input, log, "a credential must contain at least one signing key");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(
    KeyCredential,
    (CredentialType, KeyMode),
    2,
    2,
    1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    KeyCredential,
    (CredentialType, KeyMode),
    4,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf

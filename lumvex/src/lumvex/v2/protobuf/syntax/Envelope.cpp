#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/Envelope.pb.h"
#include "lumvex/protobuf/TaggedKey.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"
#include "lumvex/v2/protobuf/syntax/check/TaggedKey.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The Diffie-Hellman key types an envelope of each version may be sealed
// to. Any number of legacy keys may stand beside one key of each other type.
constexpr auto dh_types_ = std::to_array<AsymmetricKeyType>(
    {AKEYTYPE_LEGACY, AKEYTYPE_SECP256K1, AKEYTYPE_ED25519});
constexpr auto first_version_ = VersionNumber{1};
constexpr auto last_version_ = VersionNumber{3};

// The envelope's ciphertext may carry the wrapped key it was sealed with.
constexpr auto forbid_key_ = false;

auto check_dh_types(const Envelope& input, const util::Logger& log) noexcept
    -> bool
{
    auto counts = std::array<std::size_t, dh_types_.size()>{};

    for (const auto& key : input.dhkey()) {
        if ((first_version_ > input.version()) ||
            (last_version_ < input.version())) {
            return fail(
                input, log, "allowed key types not defined for this version");
        }

        const auto type =
            std::find(dh_types_.begin(), dh_types_.end(), key.type());

        if (dh_types_.end() == type) {
            return fail(input, log, "Invalid dh key type");
        }

        ++counts[static_cast<std::size_t>(type - dh_types_.begin())];
    }

    for (auto i = std::size_t{0}; i < dh_types_.size(); ++i) {
        if ((AKEYTYPE_LEGACY != dh_types_[i]) && (1u < counts[i])) {
            return fail(input, log, "Duplicate dh key type");
        }
    }

    return true;
}
}  // namespace

auto version_1(const Envelope& input, const util::Logger& log) -> bool
{
    if (0 == input.dhkey_size()) { return fail(input, log, "missing dhkey"); }

    for (const auto& key : input.dhkey()) {
        if (false == check_child(
                         input, log, EnvelopeAllowedAsymmetricKey(), "dhkey",
                         key, CREDTYPE_LEGACY, KEYMODE_PUBLIC,
                         KEYROLE_ENCRYPT)) {
            return false;
        }
    }

    for (const auto& key : input.sessionkey()) {
        if (false ==
            check_child(
                input, log, EnvelopeAllowedTaggedKey(), "sessionkey", key)) {
            return false;
        }
    }

    if (false == input.has_ciphertext()) {
        return fail(input, log, "missing ciphertext");
    }

    if (false == check_child(
                     input, log, EnvelopeAllowedCiphertext(), "ciphertext",
                     input.ciphertext(), forbid_key_)) {
        return false;
    }

    return check_dh_types(input, log);
}

// Versions 2 and 3 admit later key versions; their own rules are those of
// version 1.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(Envelope, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Envelope, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Envelope)
}  // namespace syntax
}  // namespace lumvex::protobuf

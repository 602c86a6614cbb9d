#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"

#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The seed's ciphertexts may carry their own key.
constexpr auto forbid_key_ = false;

auto check_ciphertext(
    const Seed& input,
    const util::Logger& log,
    const ChildField& field,
    const Ciphertext& child) -> bool
{
    return check_child(
        input, log, SeedAllowedCiphertext(), field, child, forbid_key_);
}

auto is_word_language(SeedLang lang) noexcept -> bool
{
    return (SEEDLANG_EN <= lang) && (lang <= SEEDLANG_TR);
}
}  // namespace

auto version_1(const Seed& input, const util::Logger& log) -> bool
{
    if (input.has_words() &&
        (false == check_ciphertext(input, log, "words", input.words()))) {
        return false;
    }

    if (input.has_passphrase() &&
        (false ==
         check_ciphertext(input, log, "passphrase", input.passphrase()))) {
        return false;
    }

    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (false ==
        check_child(input, log, SeedAllowedIdentifier(), "id", input.id())) {
        return false;
    }

    if (false == input.has_index()) {
        return fail(input, log, "missing index");
    }

    if (false == input.has_raw()) { return fail(input, log, "missing raw"); }

    if (false == check_ciphertext(input, log, "raw", input.raw())) {
        return false;
    }

    switch (input.type()) {
    case SEEDTYPE_BIP39:
    case SEEDTYPE_BASTREL:
    case SEEDTYPE_QUANTUM: {
        if (false == input.has_words()) {
            return fail(input, log, "Missing words");
        }

        if (false == is_word_language(input.lang())) {
            return fail(input, log, "Invalid language");
        }

        return true;
    }
    case SEEDTYPE_RAW: {
        if (input.has_words()) {
            return fail(input, log, "Unexpected words present in raw seed");
        }

        if (input.has_passphrase()) {
            return fail(
                input, log, "Unexpected passphrase present in raw seed");
        }

        if (SEEDLANG_NONE != input.lang()) {
            return fail(input, log, "Invalid language for raw seed");
        }

        return true;
    }
    case SEEDTYPE_ERROR:
        break;
    }

    return fail(input, log, "Invalid type");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Seed, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Seed)
}  // namespace syntax
}  // namespace lumvex::protobuf

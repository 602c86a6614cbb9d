#include "lumvex/v2/protobuf/syntax/check/LucreTokenData.hpp"

#include "lumvex/protobuf/CashEnums.pb.h"
#include "lumvex/protobuf/LucreTokenData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// What a token of a given state holds. None of its ciphertexts may carry a
// key of its own.
enum class Presence
{
    required,
    excluded,
    optional
};

auto check_ciphertext(
    const LucreTokenData& input,
    const util::Logger& log,
    Presence presence,
    bool present,
    const Ciphertext& field,
    const char* word,
    const char* missing,
    const char* unexpected) noexcept -> bool
{
    switch (presence) {
    case Presence::required: {
        if (false == present) { return fail(input, log, missing); }
    } break;
    case Presence::excluded: {
        if (present) { return fail(input, log, unexpected); }

        return true;
    }
    case Presence::optional: {
        if (false == present) { return true; }
    } break;
    }

    return check_child(
        input, log, LucreTokenDataAllowedCiphertext(), word, field, true);
}

auto check_tokens(
    const LucreTokenData& input,
    const util::Logger& log,
    Presence prototokens,
    Presence signature,
    Presence spendable) noexcept -> bool
{
    if (false == check_ciphertext(
                     input, log, prototokens, input.has_privateprototoken(),
                     input.privateprototoken(), "privateprototoken",
                     "missing privateprototoken",
                     "unexpected privateprototoken present")) {
        return false;
    }

    if (false == check_ciphertext(
                     input, log, prototokens, input.has_publicprototoken(),
                     input.publicprototoken(), "publicprototoken",
                     "missing publicprototoken",
                     "unexpected publicprototoken present")) {
        return false;
    }

    // Only whether the mint's signature is there; its bytes are the
    // token's business.
    switch (signature) {
    case Presence::required: {
        if (false == input.has_signature()) {
            return fail(input, log, "missing signature");
        }
    } break;
    case Presence::excluded: {
        if (input.has_signature()) {
            return fail(input, log, "unexpected signature present");
        }
    } break;
    case Presence::optional: {
    } break;
    }

    return check_ciphertext(
        input, log, spendable, input.has_spendable(), input.spendable(),
        "spendable", "missing spendable", "unexpected spendable present");
}
}  // namespace

// A blinded token holds its prototokens; a signed one also the mint's
// signature; a ready or spent one only the spendable token. An expired
// token may hold what it held before, each part still well formed.
auto version_1(
    const LucreTokenData& input,
    const util::Logger& log,
    TokenState state) -> bool
{
    using enum Presence;

    switch (state) {
    case TOKENSTATE_BLINDED: {
        return check_tokens(input, log, required, excluded, excluded);
    }
    case TOKENSTATE_SIGNED: {
        return check_tokens(input, log, required, required, excluded);
    }
    case TOKENSTATE_READY:
    case TOKENSTATE_SPENT: {
        return check_tokens(input, log, excluded, excluded, required);
    }
    case TOKENSTATE_EXPIRED: {
        return check_tokens(input, log, optional, optional, optional);
    }
    case TOKENSTATE_ERROR: {
    } break;
    }

    return fail(input, log, "Invalid state", static_cast<std::int64_t>(state));
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(LucreTokenData, (TokenState), 2, 20)
}  // namespace syntax
}  // namespace lumvex::protobuf

#include "lumvex/v2/crypto/asymmetric/key/Material.hpp"

#include <optional>

#include "lumvex/base/Secret.hpp"

namespace lumvex::crypto::asymmetric::key
{
namespace
{
auto plaintext(ReadView in) noexcept -> KeyPrivate::PlaintextExtractor
{
    return [in] {
        if (in.empty()) { return factory::Secret(0); }

        return factory::Secret(in, true);
    };
}
}  // namespace

auto material(
    ReadView privateKey,
    ReadView witness,
    ReadView scalar,
    ReadView chaincode,
    const symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    bool* encrypted) noexcept -> Material
{
    using Optional = std::optional<KeyPrivate::Ciphertext>;
    if (nullptr != encrypted) { *encrypted = false; }

    return {
        [&, privateKey, encrypted](base::Data&, base::Secret&) {
            auto out =
                KeyPrivate::encrypt_key(privateKey, true, sessionKey, reason);

            if (nullptr != encrypted) { *encrypted = (nullptr != out); }

            return out;
        },
        plaintext(privateKey),
        [&, witness](base::Secret&) -> Optional {
            if (witness.empty()) { return std::nullopt; }

            return KeyPrivate::encrypt_witness(
                witness, true, sessionKey, reason);
        },
        plaintext(witness),
        [&, scalar](base::Secret&) -> Optional {
            if (scalar.empty()) { return std::nullopt; }

            return KeyPrivate::encrypt_scalar(scalar, true, sessionKey, reason);
        },
        plaintext(scalar),
        [&, chaincode](base::Secret&) -> Optional {
            if (chaincode.empty()) { return std::nullopt; }

            return KeyPrivate::encrypt_chaincode(
                chaincode, false, sessionKey, reason);
        },
        plaintext(chaincode),
    };
}
}  // namespace lumvex::crypto::asymmetric::key

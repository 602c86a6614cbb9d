#pragma once

// How a key built from given key material fills the key model: every
// plaintext is kept as given, and the private key, witness and scalar are
// encrypted at once under one symmetric key, which their ciphertexts carry;
// the chain code's ciphertext does not carry it and is opened with the key
// inside the encrypted private key.

#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/crypto/asymmetric/KeyPrivate.hpp"

namespace lumvex::crypto::asymmetric::key
{
struct Material
{
    KeyPrivate::EncryptedExtractor key_;
    KeyPrivate::PlaintextExtractor plaintext_key_;
    KeyPrivate::WitnessExtractor witness_;
    KeyPrivate::PlaintextExtractor plaintext_witness_;
    KeyPrivate::ScalarExtractor scalar_;
    KeyPrivate::PlaintextExtractor plaintext_scalar_;
    KeyPrivate::ChaincodeExtractor chaincode_;
    KeyPrivate::PlaintextExtractor plaintext_chaincode_;
};

// The views and the key must outlive the key model's construction. An
// empty view counts as absent. When encrypted is given, it is set to whether
// the private key was encrypted (false when there is none to encrypt).
auto material(
    ReadView privateKey,
    ReadView witness,
    ReadView scalar,
    ReadView chaincode,
    const symmetric::Key& sessionKey,
    const PasswordPrompt& reason,
    bool* encrypted) noexcept -> Material;
}  // namespace lumvex::crypto::asymmetric::key

// Ciphertext records from outside. The first byte picks the use: decrypting
// the rest, as record bytes or as a parsed record, with a key of fixed
// material (unlocked once, so no input pays for a key derivation), or
// taking the key a serialised ciphertext carries. Must hold: a refusal is a
// false answer or a blank key; only bytes that parse whole as a record
// decrypt or give a key; what decrypts from bytes decrypts alike from the
// record, and encrypting it again under the record's iv gives the same
// record; a key taken from a ciphertext writes a record that gives the same
// key record again.

#include <lumvex/protobuf/Ciphertext.pb.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "crypto/symmetric/Factory.hpp"
#include "crypto/symmetric/Key.internal.hpp"
#include "fuzz/Fuzz.hpp"
#include "Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"

namespace
{
using namespace lumvex;
using crypto::symmetric::Algorithm;

constexpr auto password_ = std::string_view{"fuzz"};
// The key the seed inputs are encrypted under.
constexpr auto material_ = std::string_view{"0123456789abcdef0123456789abcdef"};

auto reason() -> const PasswordPrompt&
{
    static const auto out = fuzz::session().Prompt("fuzz", password_);

    return out;
}

auto key() -> const crypto::symmetric::Key&
{
    static const auto out = [] {
        auto& session = fuzz::session();
        auto made = crypto::symmetric::Key{factory::SymmetricKey(
            session.Self(),
            session.Context().SymmetricProvider(Algorithm::ChaCha20Poly1305),
            factory::Secret(material_, true), reason(), {})};
        LUMVEX_FUZZ_CHECK(made.Unlock(reason()));

        return made;
    }();

    return out;
}

auto whole(std::string_view bytes, protobuf::Ciphertext& record) -> bool
{
    return record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

auto decrypt(std::string_view bytes) -> void
{
    auto plaintext = std::string{};

    if (false ==
        key().Internal().Decrypt(bytes, util::writer(plaintext), reason())) {
        return;
    }

    auto record = protobuf::Ciphertext{};
    LUMVEX_FUZZ_CHECK(whole(bytes, record));
    auto fromRecord = std::string{};
    LUMVEX_FUZZ_CHECK(
        key().Internal().Decrypt(record, util::writer(fromRecord), reason()));
    LUMVEX_FUZZ_CHECK(fromRecord == plaintext);

    // An empty plaintext can not be encrypted again.
    if (plaintext.empty()) { return; }

    auto again = protobuf::Ciphertext{};
    LUMVEX_FUZZ_CHECK(key().Internal().Encrypt(
        plaintext, again, reason(), false, record.iv()));
    LUMVEX_FUZZ_CHECK(again.data() == record.data());
    LUMVEX_FUZZ_CHECK(again.tag() == record.tag());
}

auto decrypt_record(std::string_view bytes) -> void
{
    const auto record =
        protobuf::Factory<protobuf::Ciphertext>(bytes.data(), bytes.size());
    auto plaintext = std::string{};
    (void)key().Internal().Decrypt(record, util::writer(plaintext), reason());
}

auto attached_key(std::string_view bytes) -> void
{
    const auto& symmetric = fuzz::session().Self().Crypto().Symmetric();
    const auto found = symmetric.Key(bytes, Algorithm::ChaCha20Poly1305);

    if (false == found.IsValid()) { return; }

    auto record = protobuf::Ciphertext{};
    LUMVEX_FUZZ_CHECK(whole(bytes, record));
    auto written = protobuf::SymmetricKey{};
    LUMVEX_FUZZ_CHECK(found.Internal().Serialize(written));

    auto carrier = protobuf::Ciphertext{};
    *carrier.mutable_key() = written;
    const auto again = symmetric.Key(
        protobuf::to_string(carrier), Algorithm::ChaCha20Poly1305);
    LUMVEX_FUZZ_CHECK(again.IsValid());
    auto rewritten = protobuf::SymmetricKey{};
    LUMVEX_FUZZ_CHECK(again.Internal().Serialize(rewritten));
    LUMVEX_FUZZ_CHECK(
        protobuf::to_string(rewritten) == protobuf::to_string(written));
}
}  // namespace

extern "C" auto LLVMFuzzerInitialize(int*, char***) -> int
{
    (void)key();

    return 0;
}

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = fuzz::Input{data, size};
    const auto use = input.Byte() % 3u;
    const auto rest = input.Rest();
    const auto bytes = std::string_view{
        reinterpret_cast<const char*>(rest.data()), rest.size()};

    switch (use) {
    case 0u: {
        decrypt(bytes);
    } break;
    case 1u: {
        decrypt_record(bytes);
    } break;
    default: {
        attached_key(bytes);
    } break;
    }

    return 0;
}

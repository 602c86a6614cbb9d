// Envelopes from outside, through the session's object factory. The first
// byte picks the form the rest arrives in: record bytes (read as they are),
// a record (checked by its validator) or armored text (decoded, then read
// as the record). Must hold: a refusal is std::runtime_error from the maker
// and nothing else; an accepted envelope written as bytes reads back from
// them to the same bytes, its armored text decodes to those bytes, a copy
// writes them too; the record and armored forms accept only what writes
// (Legacy DH keys aside, read as blank keys); bytes that parse whole as a
// record the validator passes read the same through the bytes and the
// record forms; opening by a nym that is no recipient fails.

#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/armored/Armored.hpp"
#include "fuzz/Fuzz.hpp"
#include "Session.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"

namespace
{
using namespace lumvex;
using crypto::asymmetric::Algorithm;
using Maker = std::unique_ptr<crypto::Envelope> (*)(std::string_view);

auto session_factory() -> const api::session::internal::Factory&
{
    return fuzz::session().Self().Internal().SessionFactory();
}

// A nym with one authority of each algorithm an envelope is sealed to; the
// inputs were not sealed to it, so no input pays for a key derivation.
auto stranger() -> const test::FakeNym&
{
    static const auto out = test::FakeNym{
        fuzz::session(),
        "stranger",
        {{Algorithm::Secp256k1}, {Algorithm::ED25519}}};

    return out;
}

auto reason() -> const PasswordPrompt&
{
    static const auto out = fuzz::session().Prompt("fuzz", "fuzz");

    return out;
}

auto from_bytes(std::string_view bytes) -> std::unique_ptr<crypto::Envelope>
{
    return session_factory().Envelope(bytes);
}

auto from_record(std::string_view bytes) -> std::unique_ptr<crypto::Envelope>
{
    return session_factory().Envelope(
        protobuf::Factory<protobuf::Envelope>(bytes.data(), bytes.size()));
}

auto from_armored(std::string_view text) -> std::unique_ptr<crypto::Envelope>
{
    auto armored = session_factory().Armored();
    armored->Set(std::string{text}.c_str());

    return session_factory().Envelope(armored.get());
}

// The envelope the maker gives, or nothing when it refuses.
auto made(Maker maker, std::string_view in) -> std::unique_ptr<crypto::Envelope>
{
    try {
        auto out = maker(in);
        LUMVEX_FUZZ_CHECK(nullptr != out);

        return out;
    } catch (const std::runtime_error&) {
        return {};
    }
}

// The bytes armored text decodes to.
auto decoded(std::string_view text) -> std::string
{
    auto armored = session_factory().Armored();
    armored->Set(std::string{text}.c_str());
    auto out = base::ByteArray{};
    (void)armored->GetData(out, true);

    return std::string{out.Bytes()};
}

auto has_legacy_key(std::string_view bytes) -> bool
{
    const auto record =
        protobuf::Factory<protobuf::Envelope>(bytes.data(), bytes.size());

    for (const auto& key : record.dhkey()) {
        if (protobuf::AKEYTYPE_LEGACY == key.type()) { return true; }
    }

    return false;
}

auto written(const crypto::Envelope& envelope) -> std::optional<std::string>
{
    auto out = std::string{};

    if (false == envelope.Serialize(util::writer(out))) { return std::nullopt; }

    return out;
}
}  // namespace

extern "C" auto LLVMFuzzerInitialize(int*, char***) -> int
{
    (void)stranger();
    (void)reason();

    return 0;
}

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = fuzz::Input{data, size};
    const auto form = input.Byte() % 3u;
    const auto in = std::string{input.RestText()};
    const auto maker = (0u == form)   ? &from_bytes
                       : (1u == form) ? &from_record
                                      : &from_armored;
    const auto envelope = made(maker, in);

    if (!envelope) { return 0; }

    const auto bytes = written(*envelope);
    // What the validator passed, the envelope can write, unless it holds a
    // Legacy DH key: the validator admits those, but this system has no
    // Legacy keys and reads each as a blank key, which does not write.
    LUMVEX_FUZZ_CHECK(
        bytes.has_value() || (&from_bytes == maker) ||
        has_legacy_key((&from_armored == maker) ? decoded(in) : in));

    if (bytes.has_value()) {
        const auto read = made(&from_bytes, *bytes);
        LUMVEX_FUZZ_CHECK(nullptr != read);
        LUMVEX_FUZZ_CHECK(written(*read) == bytes);
        LUMVEX_FUZZ_CHECK(written(*envelope->clone()) == bytes);

        auto armored = session_factory().Armored();
        LUMVEX_FUZZ_CHECK(envelope->Armored(armored.get()));
        auto decoded = base::ByteArray{};
        LUMVEX_FUZZ_CHECK(armored->GetData(decoded, true));
        LUMVEX_FUZZ_CHECK(std::string{decoded.Bytes()} == *bytes);
    }

    if (&from_bytes == maker) {
        auto record = protobuf::Envelope{};

        if (record.ParseFromArray(in.data(), static_cast<int>(in.size())) &&
            protobuf::check(util::LogInsane(), record)) {
            const auto checked = made(&from_record, in);
            LUMVEX_FUZZ_CHECK(nullptr != checked);
            LUMVEX_FUZZ_CHECK(written(*checked) == bytes);
        }
    }

    auto plaintext = std::string{};
    LUMVEX_FUZZ_CHECK(
        false == envelope->Open(stranger(), util::writer(plaintext), reason()));

    return 0;
}

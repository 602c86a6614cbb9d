// Sealing a plaintext for two recipients and opening it, per second, through
// envelopes against the same work done directly with libsodium on the same
// plaintext: one random session key, the plaintext encrypted once with
// ChaCha20-Poly1305, the session key boxed to each recipient's X25519 key
// under one ephemeral key pair. An envelope also wraps each copy of the
// session key under Argon2i of the shared secret (8 MiB, 3 passes), which a
// box does not; the third pair of rows adds that derivation to the raw
// work, so the remaining gap is the envelope's own.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using namespace lumvex;
using crypto::asymmetric::Algorithm;

const auto plaintext_ = std::string(1024, 'p');

struct Envelopes
{
    test::FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("bench")};
    test::FakeNym alice_{session_, "alice", {{Algorithm::ED25519}}};
    test::FakeNym bob_{session_, "bob", {{Algorithm::ED25519}}};

    static auto get() -> Envelopes&
    {
        static auto out = Envelopes{};

        return out;
    }
};

struct Recipient
{
    std::array<unsigned char, crypto_box_PUBLICKEYBYTES> pub_{};
    std::array<unsigned char, crypto_box_SECRETKEYBYTES> secret_{};

    Recipient() noexcept { crypto_box_keypair(pub_.data(), secret_.data()); }
};

using Nonce = std::array<unsigned char, crypto_box_NONCEBYTES>;
using BoxedKey = std::array<
    unsigned char,
    crypto_box_MACBYTES + crypto_aead_chacha20poly1305_ietf_KEYBYTES>;

struct Sealed
{
    std::array<unsigned char, crypto_box_PUBLICKEYBYTES> ephemeral_{};
    std::array<Nonce, 2> nonces_{};
    std::array<BoxedKey, 2> keys_{};
    std::array<unsigned char, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>
        iv_{};
    std::vector<unsigned char> ciphertext_{};
};

// Argon2i of a 32-byte secret, as an envelope derives each copy's wrap key.
auto stretch(const unsigned char* secret) noexcept -> bool
{
    auto out = std::array<unsigned char, 32>{};
    auto salt = std::array<unsigned char, crypto_pwhash_SALTBYTES>{};
    randombytes_buf(salt.data(), salt.size());

    return 0 == crypto_pwhash(
                    out.data(), out.size(),
                    reinterpret_cast<const char*>(secret), 32, salt.data(), 3,
                    8u * 1024u * 1024u, crypto_pwhash_ALG_ARGON2I13);
}

auto raw_seal(const std::array<Recipient, 2>& to, bool argon) -> Sealed
{
    auto out = Sealed{};
    auto ephemeral = std::array<unsigned char, crypto_box_SECRETKEYBYTES>{};
    crypto_box_keypair(out.ephemeral_.data(), ephemeral.data());
    auto key = std::array<unsigned char, crypto_aead_chacha20poly1305_ietf_KEYBYTES>{};
    crypto_aead_chacha20poly1305_ietf_keygen(key.data());
    randombytes_buf(out.iv_.data(), out.iv_.size());
    out.ciphertext_.resize(
        plaintext_.size() + crypto_aead_chacha20poly1305_ietf_ABYTES);
    auto written = 0ULL;
    crypto_aead_chacha20poly1305_ietf_encrypt(
        out.ciphertext_.data(), &written,
        reinterpret_cast<const unsigned char*>(plaintext_.data()),
        plaintext_.size(), nullptr, 0, nullptr, out.iv_.data(), key.data());

    for (auto i = 0U; i < to.size(); ++i) {
        randombytes_buf(out.nonces_[i].data(), out.nonces_[i].size());
        if (0 != crypto_box_easy(
                     out.keys_[i].data(), key.data(), key.size(),
                     out.nonces_[i].data(), to[i].pub_.data(), ephemeral.data())) {
            throw std::runtime_error{"raw box failed"};
        }

        if (argon) { stretch(ephemeral.data()); }
    }

    return out;
}

auto raw_open(
    const Sealed& sealed,
    const Recipient& me,
    std::size_t index,
    bool argon,
    std::string& plaintext) noexcept -> bool
{
    auto key = std::array<unsigned char, crypto_aead_chacha20poly1305_ietf_KEYBYTES>{};

    if (0 != crypto_box_open_easy(
                 key.data(), sealed.keys_[index].data(),
                 sealed.keys_[index].size(), sealed.nonces_[index].data(),
                 sealed.ephemeral_.data(), me.secret_.data())) {
        return false;
    }

    if (argon) { stretch(me.secret_.data()); }

    plaintext.resize(plaintext_.size());
    auto written = 0ULL;

    return 0 == crypto_aead_chacha20poly1305_ietf_decrypt(
                    reinterpret_cast<unsigned char*>(plaintext.data()),
                    &written, nullptr, sealed.ciphertext_.data(),
                    sealed.ciphertext_.size(), nullptr, 0,
                    sealed.iv_.data(), key.data());
}

auto BM_EnvelopeSealTwo(benchmark::State& state) -> void
{
    auto& env = Envelopes::get();

    for (auto _ : state) {
        auto envelope = factory::Envelope(env.session_.Self());
        const auto ok = envelope->Seal(
            {&env.alice_, &env.bob_}, plaintext_, env.reason_);

        if (false == ok) { state.SkipWithError("seal failed"); }

        benchmark::DoNotOptimize(envelope);
    }
}

auto BM_EnvelopeOpen(benchmark::State& state) -> void
{
    auto& env = Envelopes::get();
    auto sealed = factory::Envelope(env.session_.Self());

    if (false == sealed->Seal({&env.alice_, &env.bob_}, plaintext_, env.reason_)) {
        state.SkipWithError("seal failed");

        return;
    }

    auto bytes = std::string{};
    sealed->Serialize(util::writer(bytes));

    for (auto _ : state) {
        // A read envelope, as a recipient receives it: its keys locked.
        const auto envelope = factory::Envelope(env.session_.Self(), bytes);
        auto out = std::string{};

        if (false == envelope->Open(env.bob_, util::writer(out), env.reason_)) {
            state.SkipWithError("open failed");
        }

        benchmark::DoNotOptimize(out);
    }
}

auto BM_RawBoxSealTwo(benchmark::State& state) -> void
{
    const auto to = std::array<Recipient, 2>{};
    const auto argon = (0 != state.range(0));

    for (auto _ : state) {
        auto sealed = raw_seal(to, argon);
        benchmark::DoNotOptimize(sealed);
    }
}

auto BM_RawBoxOpen(benchmark::State& state) -> void
{
    const auto to = std::array<Recipient, 2>{};
    const auto argon = (0 != state.range(0));
    const auto sealed = raw_seal(to, false);

    for (auto _ : state) {
        auto out = std::string{};

        if (false == raw_open(sealed, to[1], 1, argon, out)) {
            state.SkipWithError("open failed");
        }

        benchmark::DoNotOptimize(out);
    }
}

[[maybe_unused]] const auto init_ = sodium_init();
}  // namespace

BENCHMARK(BM_EnvelopeSealTwo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopeOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBoxSealTwo)->Arg(0)->Arg(1)->ArgName("argon2i")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBoxOpen)->Arg(0)->Arg(1)->ArgName("argon2i")->Unit(benchmark::kMillisecond);

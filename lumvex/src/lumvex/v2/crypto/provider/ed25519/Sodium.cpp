#include <sodium.h>
#include <stdexcept>

#include "lumvex/base/Secret.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"

namespace lumvex::crypto::provider::sodium::ed25519
{
namespace
{
auto uchar(const std::byte* in) noexcept -> const unsigned char*
{
    return reinterpret_cast<const unsigned char*>(in);
}

auto uchar(std::byte* in) noexcept -> unsigned char*
{
    return reinterpret_cast<unsigned char*>(in);
}
}  // namespace

auto expand_secret(SeckeyView key) noexcept(false) -> base::Secret
{
    const auto seed = secret_to_seed(key);
    auto out = factory::Secret(crypto_hash_sha512_BYTES);
    auto bytes = out.get();

    if (0 != ::crypto_hash_sha512(
                 uchar(bytes.data()),
                 static_cast<const unsigned char*>(seed.data()), seed.size())) {
        throw std::runtime_error{"error in ::crypto_hash_sha512"};
    }

    provider::ed25519::clamp_scalar(
        bytes.first<provider::ed25519::scalar_size_>());

    return out;
}

auto secret_to_seed(SeckeyView key) noexcept(false) -> base::Secret
{
    auto out = factory::Secret(crypto_sign_ed25519_SEEDBYTES);

    if (0 != ::crypto_sign_ed25519_sk_to_seed(
                 uchar(out.get().data()), uchar(key.data()))) {
        throw std::runtime_error{"error in ::crypto_sign_ed25519_sk_to_seed"};
    }

    return out;
}

auto pubkey_tweak(PubkeyView a, PubkeyView b, PubkeyWrite out) noexcept(false)
    -> void
{
    if (0 != ::crypto_core_ed25519_add(
                 uchar(out.data()), uchar(a.data()), uchar(b.data()))) {
        throw std::invalid_argument{"error in ::crypto_core_ed25519_add"};
    }
}

auto scalar_to_point(ScalarView scalar, PubkeyWrite out) noexcept(false) -> void
{
    if (0 != ::crypto_scalarmult_ed25519_base_noclamp(
                 uchar(out.data()), uchar(scalar.data()))) {
        throw std::invalid_argument{
            "error in ::crypto_scalarmult_ed25519_base"};
    }
}

auto scalar_to_point(ScalarView scalar) noexcept(false)
    -> std::array<std::byte, provider::ed25519::pubkey_size_>
{
    auto out = std::array<std::byte, provider::ed25519::pubkey_size_>{};
    scalar_to_point(scalar, out);

    return out;
}
}  // namespace lumvex::crypto::provider::sodium::ed25519

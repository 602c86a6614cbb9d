#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::factory
{
// The libsecp256k1 provider does not exist yet; the crypto service skips it.
auto Secp256k1Provider(
    const api::Crypto&,
    const api::crypto::Util&,
    util::alloc::Strategy&) noexcept -> CryptoProvider
{
    return {};
}
}  // namespace lumvex::factory

#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::factory
{
// The TweetNaCl provider does not exist yet; the crypto service skips it.
auto TweetNaClProvider(const api::Crypto&, util::alloc::Strategy&) noexcept
    -> CryptoProvider
{
    return {};
}
}  // namespace lumvex::factory

#include "crypto/Armored.hpp"

#include "core/armored/Armored.hpp"
#include "lumvex/crypto/Envelope.hpp"

namespace lumvex::Factory
{
auto Armored(const api::Crypto& crypto, const crypto::Envelope& envelope)
    -> lumvex::Armored*
{
    auto* out = Armored(crypto);
    // A failure is logged where it happens and leaves the body empty.
    (void)envelope.Armored(*out);

    return out;
}
}  // namespace lumvex::Factory

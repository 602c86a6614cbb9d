#pragma once

#include "lumvex/api/session/crypto/Symmetric.hpp"

namespace lumvex::protobuf
{
class SymmetricKey;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::crypto::internal
{
class Symmetric : virtual public crypto::Symmetric
{
public:
    using crypto::Symmetric::Key;
    // A key from its stored record; mode picks the provider.
    [[nodiscard]] virtual auto Key(
        const lumvex::protobuf::SymmetricKey& serialized,
        Algorithm mode,
        Alloc alloc = {}) const noexcept -> lumvex::crypto::symmetric::Key = 0;

    ~Symmetric() override = default;
};
}  // namespace lumvex::api::session::crypto::internal

#pragma once

// The signature of a legacy signed document: armored text holding the
// signature bytes, with the metadata of the key that made it.

#include "core/armored/Armored.hpp"

namespace lumvex
{
class LVSignatureMetadata;

class Signature : virtual public Armored
{
public:
    [[nodiscard]] virtual auto GetMetaData() const
        -> const LVSignatureMetadata& = 0;
    [[nodiscard]] virtual auto GetMetaData() -> LVSignatureMetadata& = 0;

    Signature(const Signature&) = delete;
    Signature(Signature&&) = delete;
    auto operator=(const Signature&) -> Signature& = delete;
    auto operator=(Signature&&) -> Signature& = delete;

    ~Signature() override = default;

protected:
    Signature() = default;
};
}  // namespace lumvex

#pragma once

// What a single-key subaccount answers: one key that carries its own
// private part, on subchain None at index 0.

#include <memory>

#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
class Element;
class EVM;

class Imported : virtual public Subaccount
{
public:
    [[nodiscard]] virtual auto AsEVM() const noexcept -> const EVM* = 0;
    [[nodiscard]] virtual auto AsEVM() noexcept -> EVM* = 0;
    // Runs the base's Init, then keeps element as the subaccount's only key;
    // an empty element ends the process.
    virtual auto Init(
        std::shared_ptr<internal::Element> element,
        bool existing) noexcept -> void = 0;
    using Subaccount::Init;

    ~Imported() override = default;
};
}  // namespace lumvex::blockchain::crypto::internal

#pragma once

// What an element implementation answers. The bodies here are the null
// element's.

#include <string>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::crypto::internal
{
class Element
{
public:
    static auto Null() noexcept -> const Element&;

    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto KeyID() const noexcept -> crypto::Key;
    [[nodiscard]] virtual auto Label(util::alloc::Default alloc) const noexcept
        -> std::pmr::string;
    [[nodiscard]] virtual auto PubkeyHash(
        util::alloc::Default alloc) const noexcept -> base::ByteArray;
    [[nodiscard]] virtual auto PublicKey() const noexcept -> std::string;

    Element() = default;
    Element(const Element&) = delete;
    Element(Element&&) = delete;
    auto operator=(const Element&) -> Element& = delete;
    auto operator=(Element&&) -> Element& = delete;

    virtual ~Element() = default;
};
}  // namespace lumvex::blockchain::crypto::internal

#pragma once

// One key of a deterministic or imported subaccount. The handle holds a weak
// reference: once the element is gone it answers as the null element (an
// invalid key id, no public key, empty hash and label).

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::crypto::internal
{
class Element;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::crypto
{
class Element
{
public:
    // A handle that never had an element.
    static auto Blank() noexcept -> const Element&;

    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto KeyID() const noexcept -> crypto::Key;
    // The user's label; empty when none.
    [[nodiscard]] auto Label(util::alloc::Default alloc = {}) const noexcept
        -> std::pmr::string;
    // The 20-byte hash of the element's public key.
    [[nodiscard]] auto PubkeyHash(
        util::alloc::Default alloc = {}) const noexcept -> base::ByteArray;
    // The public key bytes of the element's key; empty when the element
    // holds no valid key.
    [[nodiscard]] auto PublicKey() const noexcept -> std::string;

    explicit Element(std::weak_ptr<const internal::Element> imp = {}) noexcept;
    Element(const Element&) noexcept;
    Element(Element&&) noexcept;
    auto operator=(const Element&) noexcept -> Element&;
    auto operator=(Element&&) noexcept -> Element&;

    ~Element();

private:
    std::weak_ptr<const internal::Element> imp_;
};

// The handles of the rest of the account tree: what they hold is reached
// through the session's block-chain crypto service; a handle whose object
// is gone (or never was) is not valid.
#define LUMVEX_ACCOUNT_TREE_HANDLE(Name)                                       \
    class Name                                                                 \
    {                                                                          \
    public:                                                                    \
        static auto Blank() noexcept -> const Name&;                           \
                                                                               \
        [[nodiscard]] auto IsValid() const noexcept -> bool;                   \
                                                                               \
        explicit Name(std::weak_ptr<const void> imp = {}) noexcept;            \
        Name(const Name&) noexcept;                                            \
        Name(Name&&) noexcept;                                                 \
        auto operator=(const Name&) noexcept -> Name&;                         \
        auto operator=(Name&&) noexcept -> Name&;                              \
        ~Name();                                                               \
                                                                               \
    private:                                                                   \
        std::weak_ptr<const void> imp_;                                        \
    }

LUMVEX_ACCOUNT_TREE_HANDLE(Account);
LUMVEX_ACCOUNT_TREE_HANDLE(HD);
LUMVEX_ACCOUNT_TREE_HANDLE(PaymentCode);
LUMVEX_ACCOUNT_TREE_HANDLE(Wallet);
#undef LUMVEX_ACCOUNT_TREE_HANDLE
}  // namespace lumvex::blockchain::crypto

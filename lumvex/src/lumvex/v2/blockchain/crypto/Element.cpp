#include "lumvex/blockchain/crypto/Element.hpp"

#include <utility>

#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
auto Element::Null() noexcept -> const Element&
{
    static const auto null = Element{};

    return null;
}

auto Element::IsValid() const noexcept -> bool
{
    return false;
}

auto Element::KeyID() const noexcept -> crypto::Key
{
    return crypto::Key{};
}

auto Element::Label(util::alloc::Default alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Element::PubkeyHash(util::alloc::Default alloc) const noexcept
    -> base::ByteArray
{
    return base::ByteArray{alloc};
}

auto Element::PublicKey() const noexcept -> std::string
{
    return {};
}
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::crypto
{
namespace
{
template <typename Call>
auto with(const std::weak_ptr<const internal::Element>& imp, Call call)
{
    if (const auto element = imp.lock(); element) { return call(*element); }

    return call(internal::Element::Null());
}
}  // namespace

Element::Element(std::weak_ptr<const internal::Element> imp) noexcept
    : imp_(std::move(imp))
{
}

Element::Element(const Element&) noexcept = default;

Element::Element(Element&&) noexcept = default;

auto Element::operator=(const Element&) noexcept -> Element& = default;

auto Element::operator=(Element&&) noexcept -> Element& = default;

auto Element::Blank() noexcept -> const Element&
{
    static const auto blank = Element{};

    return blank;
}

auto Element::IsValid() const noexcept -> bool
{
    return with(imp_, [](const auto& e) { return e.IsValid(); });
}

auto Element::KeyID() const noexcept -> crypto::Key
{
    return with(imp_, [](const auto& e) { return e.KeyID(); });
}

auto Element::Label(util::alloc::Default alloc) const noexcept
    -> std::pmr::string
{
    return with(imp_, [&](const auto& e) { return e.Label(alloc); });
}

auto Element::PubkeyHash(util::alloc::Default alloc) const noexcept
    -> base::ByteArray
{
    return with(imp_, [&](const auto& e) { return e.PubkeyHash(alloc); });
}

auto Element::PublicKey() const noexcept -> std::string
{
    return with(imp_, [](const auto& e) { return e.PublicKey(); });
}

Element::~Element() = default;

#define LUMVEX_ACCOUNT_TREE_HANDLE(Name)                                       \
    Name::Name(std::weak_ptr<const void> imp) noexcept                         \
        : imp_(std::move(imp))                                                 \
    {                                                                          \
    }                                                                          \
    Name::Name(const Name&) noexcept = default;                                \
    Name::Name(Name&&) noexcept = default;                                     \
    auto Name::operator=(const Name&) noexcept->Name& = default;               \
    auto Name::operator=(Name&&) noexcept->Name& = default;                    \
    Name::~Name() = default;                                                   \
    auto Name::Blank() noexcept->const Name&                                   \
    {                                                                          \
        static const auto blank = Name{};                                      \
                                                                               \
        return blank;                                                          \
    }                                                                          \
    auto Name::IsValid() const noexcept->bool                                  \
    {                                                                          \
        return !imp_.expired();                                                \
    }

LUMVEX_ACCOUNT_TREE_HANDLE(Account)
LUMVEX_ACCOUNT_TREE_HANDLE(HD)
LUMVEX_ACCOUNT_TREE_HANDLE(PaymentCode)
LUMVEX_ACCOUNT_TREE_HANDLE(Wallet)
#undef LUMVEX_ACCOUNT_TREE_HANDLE
}  // namespace lumvex::blockchain::crypto

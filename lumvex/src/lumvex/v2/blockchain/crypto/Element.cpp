#include "lumvex/blockchain/crypto/Element.hpp"

#include <utility>

#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"

// The element implementations, the null element and the handle's
// operations that answer with keys live in
// lumvex_blockchain_crypto_subaccount, above the key classes. The handle's
// other operations answer the null element's values here directly when the
// element is gone.

namespace lumvex::blockchain::crypto
{
Element::Element(std::weak_ptr<const internal::Element> imp) noexcept
    : imp_(std::move(imp))
{
}

Element::Element(const Element& rhs) noexcept
    : imp_(
          rhs.imp_.expired() ? std::weak_ptr<const internal::Element>{}
                             : rhs.imp_)
{
}

Element::Element(Element&&) noexcept = default;

auto Element::operator=(const Element& rhs) noexcept -> Element&
{
    if (this != &rhs) {
        imp_ = rhs.imp_.expired() ? std::weak_ptr<const internal::Element>{}
                                  : rhs.imp_;
    }

    return *this;
}

auto Element::operator=(Element&&) noexcept -> Element& = default;

auto Element::Blank() noexcept -> const Element&
{
    static const auto blank = Element{};

    return blank;
}

auto Element::Null() noexcept -> const Element&
{
    return Blank();
}

auto Element::Address(AddressStyle style, util::alloc::Default alloc)
    const noexcept -> std::pmr::string
{
    if (const auto e = imp_.lock(); e) { return e->Address(style, alloc); }

    return std::pmr::string{alloc};
}

auto Element::Confirmed(util::alloc::Default alloc) const noexcept
    -> std::pmr::set<transaction::Hash>
{
    if (const auto e = imp_.lock(); e) { return e->Confirmed(alloc); }

    return std::pmr::set<transaction::Hash>{alloc};
}

auto Element::Contact() const noexcept -> base::Identifier
{
    if (const auto e = imp_.lock(); e) { return e->Contact(); }

    return {};
}

auto Element::IsValid() const noexcept -> bool
{
    if (const auto e = imp_.lock(); e) { return e->IsValid(); }

    return false;
}

auto Element::KeyID() const noexcept -> crypto::Key
{
    if (const auto e = imp_.lock(); e) { return e->KeyID(); }

    return crypto::Key{};
}

auto Element::Label(util::alloc::Default alloc) const noexcept
    -> std::pmr::string
{
    if (const auto e = imp_.lock(); e) { return e->Label(alloc); }

    return std::pmr::string{alloc};
}

auto Element::PubkeyHash(util::alloc::Default alloc) const noexcept
    -> base::ByteArray
{
    if (const auto e = imp_.lock(); e) { return e->PubkeyHash(alloc); }

    return base::ByteArray{alloc};
}

auto Element::PublicKey() const noexcept -> std::string
{
    if (const auto e = imp_.lock(); e) { return e->PublicKey(); }

    return {};
}

Element::~Element() = default;
}  // namespace lumvex::blockchain::crypto

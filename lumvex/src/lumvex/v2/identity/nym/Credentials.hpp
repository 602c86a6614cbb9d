#pragma once

// How an authority makes, loads and copies its child credentials: the
// credential library's maker of each kind.

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/identity/credential/Credential.hpp"

namespace lumvex::identity::nym
{
// The record role of a child credential kind.
template <typename Item>
constexpr auto child_role() noexcept -> protobuf::CredentialRole
{
    if constexpr (std::is_same_v<Item, credential::internal::Secondary>) {
        return protobuf::CREDROLE_CHILDKEY;
    } else if constexpr (std::is_same_v<Item, credential::internal::Contact>) {
        return protobuf::CREDROLE_CONTACT;
    } else {
        static_assert(std::is_same_v<Item, credential::internal::Verification>);

        return protobuf::CREDROLE_VERIFY;
    }
}

template <typename Item>
auto make_child(
    const api::Session& api,
    internal::Authority& owner,
    const identity::Source& source,
    const credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false) -> std::unique_ptr<Item>
{
    return factory::Credential<Item>(
        api, owner, source, master, child_role<Item>(), parameters, versions,
        reason, alloc);
}

// A copy of a child credential bound to owner and source.
template <typename Item>
auto clone_child(
    const Item& item,
    internal::Authority& owner,
    const identity::Source& source) noexcept(false) -> std::unique_ptr<Item>
{
    auto base = item.CloneBase(owner, source);
    auto* out = dynamic_cast<Item*>(base.get());

    if (nullptr == out) {
        throw std::runtime_error{"failed to copy credential"};
    }

    static_cast<void>(base.release());

    return std::unique_ptr<Item>{out};
}
}  // namespace lumvex::identity::nym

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
    if constexpr (std::is_same_v<Item, credential::internal::Secondary>) {
        return factory::SecondaryCredential(
            api, owner, source, master, parameters, versions, reason, alloc);
    } else if constexpr (std::is_same_v<Item, credential::internal::Contact>) {
        return factory::ContactCredential(
            api, owner, source, master, parameters, versions, reason);
    } else {
        static_assert(std::is_same_v<Item, credential::internal::Verification>);

        return factory::VerificationCredential(
            api, owner, source, master, parameters, versions, reason);
    }
}

// Null when the record does not load, names another role or does not
// validate.
template <typename Item>
auto load_child(
    const api::Session& api,
    internal::Authority& owner,
    const identity::Source& source,
    const credential::internal::Primary& master,
    const protobuf::Credential& record,
    CredentialRole role) noexcept(false) -> std::unique_ptr<Item>
{
    auto out = [&]() -> std::unique_ptr<Item> {
        if constexpr (std::is_same_v<Item, credential::internal::Secondary>) {
            return factory::SecondaryCredential(
                api, owner, source, master, record);
        } else if constexpr (std::is_same_v<
                                 Item, credential::internal::Contact>) {
            return factory::ContactCredential(
                api, owner, source, master, record);
        } else {
            static_assert(
                std::is_same_v<Item, credential::internal::Verification>);

            return factory::VerificationCredential(
                api, owner, source, master, record);
        }
    }();

    if (!out || (out->Role() != role) || (false == out->Validate())) {
        return {};
    }

    return out;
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

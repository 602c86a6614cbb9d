#pragma once

#include "lumvex/identity/Credential.hpp"

namespace lumvex::protobuf
{
class Credential;
}  // namespace lumvex::protobuf

namespace lumvex::identity::internal
{
class Credential : virtual public identity::Credential
{
public:
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::Credential& override
    {
        return *this;
    }
    // Writes the credential's record: with its private keys when asPrivate,
    // with its signatures when asSigned. Without signatures it is the form
    // that signatures are made over. False when the credential has no such
    // form (a private form of a credential without private keys).
    [[nodiscard]] virtual auto Serialize(
        protobuf::Credential& out,
        bool asPrivate,
        bool asSigned) const noexcept -> bool = 0;

    Credential(const Credential&) = delete;
    Credential(Credential&&) = delete;
    auto operator=(const Credential&) -> Credential& = delete;
    auto operator=(Credential&&) -> Credential& = delete;

    ~Credential() override = default;

protected:
    Credential() = default;
};
}  // namespace lumvex::identity::internal

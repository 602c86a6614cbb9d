#include "lumvex/api/session/Factory.hpp"

#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"

namespace lumvex::api::session
{
Factory::Factory(internal::Factory* imp) noexcept
    : api::Factory(imp)
{
}

auto Factory::PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
    noexcept(false) -> lumvex::PasswordPrompt
{
    return Internal().Session().PasswordPrompt(rhs);
}

auto Factory::PasswordPrompt(std::string_view text) const noexcept(false)
    -> lumvex::PasswordPrompt
{
    return Internal().Session().PasswordPrompt(text);
}

Factory::~Factory() = default;
}  // namespace lumvex::api::session

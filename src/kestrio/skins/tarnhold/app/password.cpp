#include "kestrio/skins/tarnhold/app/password.hpp"

namespace kestrio::skins::tarnhold
{
auto default_password() noexcept -> QString
{
    // Stand-in until the core library offers its default-password setting;
    // must stay equal to that setting's default.
    return QStringLiteral("quorbel");
}
}  // namespace kestrio::skins::tarnhold

#pragma once

#include <QString>

namespace kestrio::skins::tarnhold
{
// The password with which the Qt Quick interface answers the core library:
// the wallet is protected by its PIN wall, not by a key password.
auto default_password() noexcept -> QString;
}  // namespace kestrio::skins::tarnhold

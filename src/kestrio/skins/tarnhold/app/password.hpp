#pragma once

#include <QString>

namespace kestrio::skins::tarnhold
{
// The password with which the Qt Quick interface answers the core library:
// the core library's default-password setting. Never log it.
auto default_password() noexcept -> QString;
}  // namespace kestrio::skins::tarnhold

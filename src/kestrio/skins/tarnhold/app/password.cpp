#include "kestrio/skins/tarnhold/app/password.hpp"

#include "lumvex/util/PasswordCallback.hpp"

namespace kestrio::skins::tarnhold
{
auto default_password() noexcept -> QString
{
    return QString::fromUtf8(lumvex::DefaultPassword());
}
}  // namespace kestrio::skins::tarnhold

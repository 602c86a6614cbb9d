#include "crypto/symmetric/Password.hpp"

#include <atomic>

namespace lumvex::crypto::symmetric
{
namespace
{
std::atomic<SessionPasswordCallback> session_password_callback_{nullptr};
}  // namespace

auto SetSessionPasswordCallback(SessionPasswordCallback lookup) noexcept -> void
{
    session_password_callback_.store(lookup);
}

auto session_password_callback(const api::Session& session) noexcept
    -> InternalPasswordCallback
{
    if (auto* lookup = session_password_callback_.load(); nullptr != lookup) {
        return lookup(session);
    }

    return nullptr;
}
}  // namespace lumvex::crypto::symmetric

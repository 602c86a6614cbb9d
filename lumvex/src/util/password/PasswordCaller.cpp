#include "lumvex/util/PasswordCaller.hpp"

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/PasswordCallback.hpp"
#include "lumvex/util/PasswordPrompt.hpp"

namespace lumvex::util
{
auto PasswordCaller::SetCallback(PasswordCallback* callback) noexcept -> void
{
    callback_ = callback;
}

auto PasswordCaller::HaveCallback() const noexcept -> bool
{
    return nullptr != callback_;
}

auto PasswordCaller::AskOnce(
    const PasswordPrompt& prompt,
    base::Secret& output,
    std::string_view key) const noexcept -> void
{
    Expects(nullptr != callback_);

    callback_->RunOne(output, prompt.GetDisplayString(), key);
}

auto PasswordCaller::AskTwice(
    const PasswordPrompt& prompt,
    base::Secret& output,
    std::string_view key) const noexcept -> void
{
    Expects(nullptr != callback_);

    callback_->RunTwo(output, prompt.GetDisplayString(), key);
}
}  // namespace lumvex::util

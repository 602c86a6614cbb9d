#include "lumvex/util/PasswordPrompt.hpp"

#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "util/password/PasswordPromptPrivate.hpp"

namespace lumvex
{
PasswordPromptPrivate::PasswordPromptPrivate(
    const api::Session& api,
    std::string_view display,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , api_(api)
    , display_(display, alloc)
    , password_(factory::Secret(0))
{
}

PasswordPromptPrivate::PasswordPromptPrivate(
    const PasswordPromptPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , api_(rhs.api_)
    , display_(rhs.display_, alloc)
    , password_(rhs.password_)
{
}

auto PasswordPromptPrivate::ClearPassword() noexcept -> bool
{
    password_.clear();

    return true;
}

auto PasswordPromptPrivate::SetPassword(const base::Secret& password) noexcept
    -> bool
{
    try {
        password_ = password;

        return true;
    } catch (...) {
        util::LogError()(LVX_LOC)("unable to store the password").Flush();

        return false;
    }
}

auto PasswordPromptPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

PasswordPromptPrivate::~PasswordPromptPrivate() = default;

namespace
{
auto adopt(PasswordPromptPrivate* imp) noexcept -> PasswordPromptPrivate*
{
    util::Expects(nullptr != imp);

    return imp;
}

auto copy(const PasswordPromptPrivate* imp, util::alloc::Default alloc) noexcept
    -> PasswordPromptPrivate*
{
    util::Expects(nullptr != imp);

    try {
        return util::pmr::construct<PasswordPromptPrivate>(alloc, *imp, alloc);
    } catch (...) {
        util::LogAbort()(LVX_LOC)("unable to copy a password prompt").Abort();
    }
}
}  // namespace

PasswordPrompt::PasswordPrompt(PasswordPromptPrivate* imp) noexcept
    : util::pmr::Allocated(adopt(imp)->get_allocator())
    , imp_(imp)
{
}

PasswordPrompt::PasswordPrompt(
    const PasswordPrompt& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(copy(rhs.imp_.get(), alloc))
{
}

PasswordPrompt::PasswordPrompt(PasswordPrompt&& rhs) noexcept
    : util::pmr::Allocated(adopt(rhs.imp_.get())->get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

auto PasswordPrompt::GetDisplayString() const noexcept -> std::string_view
{
    return imp_->GetDisplayString();
}

auto PasswordPrompt::Internal() const noexcept
    -> const internal::PasswordPrompt&
{
    return *imp_;
}

auto PasswordPrompt::Internal() noexcept -> internal::PasswordPrompt&
{
    return *imp_;
}

auto PasswordPrompt::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

PasswordPrompt::~PasswordPrompt() = default;
}  // namespace lumvex

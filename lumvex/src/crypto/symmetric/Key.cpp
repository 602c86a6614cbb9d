#include "lumvex/crypto/symmetric/Key.hpp"

#include <utility>

#include "crypto/symmetric/KeyPrivate.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/BlankKey.hpp"

namespace lumvex::crypto::symmetric
{
namespace
{
auto adopt(KeyPrivate* imp) noexcept -> KeyPrivate*
{
    util::Expects(nullptr != imp);

    return imp;
}

auto blank(util::alloc::Default alloc) noexcept -> KeyPrivate*
{
    try {
        return util::pmr::construct<KeyPrivate>(alloc, alloc);
    } catch (...) {
        util::LogAbort()(LVX_LOC)("unable to allocate a key").Abort();
    }
}

auto copy(const KeyPrivate* imp, util::alloc::Default alloc) noexcept
    -> KeyPrivate*
{
    util::Expects(nullptr != imp);

    try {
        return imp->clone(alloc);
    } catch (...) {
        util::LogAbort()(LVX_LOC)("unable to copy a key").Abort();
    }
}

auto destroy(KeyPrivate*& imp) noexcept -> void
{
    if (nullptr != imp) {
        imp->get_deleter()();
        imp = nullptr;
    }
}

auto blank_key(util::alloc::Default alloc) noexcept -> Key
{
    return Key{alloc};
}

// The HD seeds below this library answer blank keys through this maker.
// Every program that receives a symmetric key links this file.
[[maybe_unused]] const auto installed_ = [] {
    blank_key_.store(&blank_key);

    return true;
}();
}  // namespace

Key::Key(KeyPrivate* imp) noexcept
    : imp_(adopt(imp))
{
}

Key::Key(allocator_type alloc) noexcept
    : imp_(blank(alloc))
{
}

Key::Key(const Key& rhs, allocator_type alloc) noexcept
    : imp_(copy(rhs.imp_, alloc))
{
}

Key::Key(Key&& rhs) noexcept
    : imp_(adopt(std::exchange(rhs.imp_, nullptr)))
{
}

auto Key::operator=(const Key& rhs) noexcept -> Key&
{
    if (this != std::addressof(rhs)) {
        auto* replacement = copy(rhs.imp_, get_allocator());
        destroy(imp_);
        imp_ = replacement;
    }

    return *this;
}

auto Key::operator=(Key&& rhs) noexcept -> Key&
{
    util::Expects(nullptr != rhs.imp_);

    if ((nullptr == imp_) ||
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        auto* replacement = copy(rhs.imp_, get_allocator());
        destroy(imp_);
        imp_ = replacement;
    }

    return *this;
}

auto Key::ChangePassword(
    const base::Secret& newPassword,
    const PasswordPrompt& reason) noexcept -> bool
{
    return imp_->ChangePassword(newPassword, reason);
}

auto Key::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto Key::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Key::ID(const PasswordPrompt& reason) const noexcept -> base::Identifier
{
    return imp_->ID(reason);
}

auto Key::Internal() const noexcept -> const internal::Key&
{
    return *imp_;
}

auto Key::Internal() noexcept -> internal::Key&
{
    return *imp_;
}

auto Key::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Key::swap(Key& rhs) noexcept -> void
{
    util::Expects(nullptr != imp_);
    util::Expects(nullptr != rhs.imp_);
    std::swap(imp_, rhs.imp_);
}

auto Key::Unlock(const PasswordPrompt& reason) const noexcept -> bool
{
    return imp_->Unlock(reason);
}

auto Key::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Key::~Key()
{
    destroy(imp_);
}
}  // namespace lumvex::crypto::symmetric

#pragma once

// A notice the library sends unasked to subscribed RPC clients: an account
// change, a contact event, a finished task or a block chain starting or
// stopping. A value: built once, then only read.

#include <memory>
#include <string_view>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base::activity
{
class ContactEvent;
}  // namespace lumvex::base::activity

namespace lumvex::rpc::message
{
namespace internal
{
class Push;
}  // namespace internal

class Push : public util::pmr::Allocated
{
public:
    // The blank push shared by the whole process.
    static auto Null() noexcept -> const Push&;

    [[nodiscard]] auto ContactEvent() const noexcept
        -> const base::activity::ContactEvent&;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Push&;
    [[nodiscard]] auto Type() const noexcept -> PushType;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank push.
    explicit Push(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    Push(
        std::unique_ptr<internal::Push, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    Push(const Push& rhs, allocator_type alloc = {}) noexcept(false);
    auto operator=(const Push&) -> Push& = delete;
    auto operator=(Push&&) -> Push& = delete;

    ~Push() override;

private:
    std::unique_ptr<internal::Push, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::rpc::message

#pragma once

// The hierarchical deterministic key service of the crypto service.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::crypto::internal
{
class HD;
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
class HD final : public util::pmr::Allocated
{
public:
    [[nodiscard]] auto Internal() const noexcept -> const internal::HD&
    {
        return *imp_;
    }
    [[nodiscard]] auto Internal() noexcept -> internal::HD& { return *imp_; }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp; a null imp ends the process, one built on another memory
    // resource is copied onto alloc.
    HD(util::pmr::unique_ptr<internal::HD> imp, allocator_type alloc) noexcept;
    HD(const HD&) = delete;
    HD(HD&&) = delete;
    auto operator=(const HD&) -> HD& = delete;
    auto operator=(HD&&) -> HD& = delete;
    ~HD() final;

private:
    util::pmr::unique_ptr<internal::HD> imp_;
};
}  // namespace lumvex::api::crypto

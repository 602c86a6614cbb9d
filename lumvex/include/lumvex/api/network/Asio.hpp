#pragma once

// The asynchronous-I/O service: the process's Boost.Asio thread pools, the
// timers that run on them and the background jobs given to them.

#include <future>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class ByteArray;
}  // namespace lumvex::base

namespace lumvex::api::network
{
namespace internal
{
class Asio;
}  // namespace internal

class Asio final : public util::pmr::Allocated
{
public:
    // One process-wide service that answers every call without effect.
    static auto Null() noexcept -> const Asio&;

    auto GetPublicAddress4() const noexcept
        -> std::shared_future<base::ByteArray>;
    auto GetPublicAddress6() const noexcept
        -> std::shared_future<base::ByteArray>;
    auto Internal() const noexcept -> const internal::Asio&;
    auto Internal() noexcept -> internal::Asio&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over, or a clone of it on alloc when imp lives on another
    // resource; a null implementation ends the process.
    Asio(
        util::pmr::unique_ptr<internal::Asio> imp,
        allocator_type alloc) noexcept;
    Asio(const Asio&) = delete;
    Asio(Asio&&) = delete;
    auto operator=(const Asio&) -> Asio& = delete;
    auto operator=(Asio&&) -> Asio& = delete;

    ~Asio() final;

private:
    util::pmr::unique_ptr<internal::Asio> imp_;
};
}  // namespace lumvex::api::network

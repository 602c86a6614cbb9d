#pragma once

// The handler behind "inproc://zeromq.zap.01", which libzmq asks whether a
// CurveZMQ peer may connect.

#include <cstdint>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::network
{
namespace internal
{
class ZAP;
}  // namespace internal

// What happens to a request for a domain nobody registered.
enum class ZAPPolicy : std::uint8_t
{
    Reject = 0,
    Accept = 1,
};

class ZAP final : public util::pmr::Allocated
{
public:
    // One process-wide handler that registers nothing and starts nothing.
    static auto Null() noexcept -> const ZAP&;

    auto Internal() const noexcept -> const internal::ZAP&;
    auto Internal() noexcept -> internal::ZAP&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over, or a clone of it on alloc when imp lives on another
    // resource; a null implementation ends the process.
    ZAP(util::pmr::unique_ptr<internal::ZAP> imp, allocator_type alloc)
    noexcept;
    ZAP(const ZAP&) = delete;
    ZAP(ZAP&&) = delete;
    auto operator=(const ZAP&) -> ZAP& = delete;
    auto operator=(ZAP&&) -> ZAP& = delete;

    ~ZAP() final;

private:
    util::pmr::unique_ptr<internal::ZAP> imp_;
};
}  // namespace lumvex::api::network

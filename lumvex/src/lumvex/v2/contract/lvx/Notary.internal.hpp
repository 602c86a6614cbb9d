#pragma once

#include <memory>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::contract::lvx::internal
{
// The interface of a notary contract. Its own bodies are the null notary.
class Notary : public util::pmr::Allocated
{
public:
    // The shared null notary.
    static auto Null() noexcept -> std::shared_ptr<const Notary>;

    auto get_deleter() noexcept -> util::alloc::Delete override;
    virtual auto TransportKey() const noexcept -> ReadView { return {}; }

    explicit Notary(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    Notary(const Notary&) = delete;
    Notary(Notary&&) = delete;
    auto operator=(const Notary&) -> Notary& = delete;
    auto operator=(Notary&&) -> Notary& = delete;

    ~Notary() override = default;
};
}  // namespace lumvex::contract::lvx::internal

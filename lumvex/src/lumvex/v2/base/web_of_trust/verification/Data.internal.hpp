#pragma once

// What a verification set implementation answers. This class is also the
// blank set: empty.

#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
class Data : public util::pmr::Allocated
{
public:
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Data>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Data(allocator_type alloc) noexcept;
    Data(const Data&) = delete;
    Data(Data&&) = delete;
    auto operator=(const Data&) -> Data& = delete;
    auto operator=(Data&&) -> Data& = delete;

    ~Data() override;
};
}  // namespace lumvex::base::web_of_trust::verification::internal

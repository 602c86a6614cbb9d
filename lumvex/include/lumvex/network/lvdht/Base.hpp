#pragma once

// A block-sync message. A default-constructed one is the empty message, of
// kind error.

#include "lumvex/network/lvdht/Types.hpp"

namespace lumvex::network::lvdht
{
class Base
{
public:
    class Imp;

    [[nodiscard]] auto Type() const noexcept -> MessageType;

    Base() noexcept;
    Base(const Base&) = delete;
    Base(Base&&) = delete;
    auto operator=(const Base&) -> Base& = delete;
    auto operator=(Base&&) -> Base& = delete;

    virtual ~Base();

protected:
    Imp* imp_;
};
}  // namespace lumvex::network::lvdht

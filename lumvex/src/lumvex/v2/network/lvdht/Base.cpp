#include "lumvex/network/lvdht/Base.hpp"

#include <cstdint>

namespace lumvex::network::lvdht
{
class Base::Imp
{
public:
    const std::uint32_t version_{1};
    const MessageType type_{MessageType::error};
};

Base::Base() noexcept
    : imp_(new Imp{})
{
}

auto Base::Type() const noexcept -> MessageType
{
    return imp_->type_;
}

Base::~Base()
{
    delete imp_;
}
}  // namespace lumvex::network::lvdht

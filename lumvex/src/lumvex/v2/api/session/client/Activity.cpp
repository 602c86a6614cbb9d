#include "lumvex/api/session/client/Activity.hpp"

namespace lumvex::api::session::client
{
auto Activity::AddBlockchainTransaction(
    const crypto::Blockchain&,
    const lumvex::blockchain::Transaction&) const noexcept -> bool
{
    return true;
}

auto Activity::Blank() noexcept -> const Activity&
{
    static const auto blank = Activity{};

    return blank;
}
}  // namespace lumvex::api::session::client

#include "lumvex/v2/api/session/Endpoints.internal.hpp"

#include "lumvex/network/zeromq/Types.hpp"

namespace lumvex::api::session::internal
{
auto Endpoints::ContextShutdown() noexcept -> const std::string&
{
    static const auto endpoint =
        lumvex::network::zeromq::MakeDeterministicInproc("shutdown", -1, 1);

    return endpoint;
}
}  // namespace lumvex::api::session::internal

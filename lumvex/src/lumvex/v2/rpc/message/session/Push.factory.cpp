#include "lumvex/v2/rpc/message/session/Push.factory.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/v2/rpc/message/Push.factory.hpp"

namespace lumvex::factory
{
namespace
{
using rpc::message::PushType;

// The text form the push carries. A nym without one (a blank nym) is a
// missing nym, as the type rules word it.
auto nym_text(
    const api::Session& api,
    const base::identifier::Nym& nym,
    rpc::message::PushType type,
    util::alloc::Strategy& alloc) noexcept(false) -> std::pmr::string
{
    auto out = nym.AsBase58(api.Crypto(), alloc.result);

    if (out.empty()) {
        throw std::invalid_argument{
            "type " + std::string{rpc::message::print(type)} +
            " rpc push missing associated nym"};
    }

    return out;
}
}  // namespace

auto RPCPush(
    const api::Session& api,
    int instance,
    const base::identifier::Nym& nym,
    base::activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    return RPCPush(
        instance, nym_text(api, nym, PushType::account, alloc),
        std::move(event), alloc);
}

auto RPCPush(
    const api::Session&,
    int instance,
    base::activity::BlockchainEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    return RPCPush(instance, std::move(event), alloc);
}

auto RPCPush(
    const api::Session& api,
    int instance,
    const base::identifier::Nym& nym,
    base::activity::ContactEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    return RPCPush(
        instance, nym_text(api, nym, PushType::contact, alloc),
        std::move(event), alloc);
}

auto RPCPush(
    const api::Session& api,
    base::activity::ContactEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    return RPCPush(api.Instance(), std::string_view{}, std::move(event), alloc);
}

auto RPCPush(
    const api::Session& api,
    int instance,
    const base::identifier::Nym& nym,
    rpc::message::TaskComplete task,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    return RPCPush(
        instance, nym_text(api, nym, PushType::task, alloc), std::move(task),
        alloc);
}
}  // namespace lumvex::factory

#include "lumvex/v2/api/session/crypto/blockchain/BalanceOracle.hpp"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/BalanceOraclePrivate.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::api::session::crypto::blockchain
{
namespace
{
using lumvex::network::zeromq::socket::Direction;
using lumvex::network::zeromq::socket::EndpointRequests;
using lumvex::network::zeromq::socket::Policy;
using lumvex::network::zeromq::socket::SocketRequest;
using lumvex::network::zeromq::socket::SocketRequests;
using SocketType = lumvex::network::zeromq::socket::Type;

constexpr auto router_ = std::size_t{0};
constexpr auto publisher_ = std::size_t{1};

auto hex(std::string_view bytes) noexcept -> std::string
{
    static constexpr auto digits = std::string_view{"0123456789abcdef"};
    auto out = std::string{};

    for (const auto c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(digits[byte >> 4u]);
        out.push_back(digits[byte & 0x0fu]);
    }

    return out;
}

auto add_amounts(
    lumvex::network::zeromq::Message& message,
    const BalanceOraclePrivate::Balance& balance) noexcept -> void
{
    (void)balance.first.Serialize(message.AppendBytes());
    (void)balance.second.Serialize(message.AppendBytes());
}
}  // namespace

auto print(BalanceOracleJobs job) noexcept -> std::string_view
{
    switch (job) {
    case BalanceOracleJobs::shutdown: {
        return "shutdown";
    }
    case BalanceOracleJobs::update_balance: {
        return "update_balance";
    }
    case BalanceOracleJobs::registration: {
        return "registration";
    }
    case BalanceOracleJobs::init: {
        return "init";
    }
    case BalanceOracleJobs::statemachine: {
        return "statemachine";
    }
    }

    return util::print(static_cast<std::uint16_t>(job));
}

BalanceOracle::BalanceOracle(
    std::shared_ptr<const api::internal::Session> api,
    const lumvex::network::zeromq::Context& zmq,
    std::string_view endpoint) noexcept
    : imp_(
          std::make_shared<BalanceOraclePrivate>(std::move(api), zmq, endpoint))
{
}

auto BalanceOracle::Start() noexcept -> void
{
    if (imp_) { imp_->Start(imp_); }
}

BalanceOracle::~BalanceOracle() = default;

BalanceOraclePrivate::BalanceOraclePrivate(
    std::shared_ptr<const api::internal::Session> api,
    const lumvex::network::zeromq::Context& zmq,
    std::string_view endpoint) noexcept
    : util::Actor<BalanceOraclePrivate, BalanceOracleJobs>(
          zmq.Internal(),
          "lumvex::blockchain::Balance oracle",
          EndpointRequests{{api->Endpoints().Shutdown(), Direction::Connect}},
          EndpointRequests{{endpoint, Direction::Bind}},
          {},
          SocketRequests{
              SocketRequest{
                  SocketType::Router, Policy::Internal,
                  EndpointRequests{
                      {api->Endpoints().BlockchainBalance(), Direction::Bind}}},
              SocketRequest{
                  SocketType::Publish, Policy::Internal,
                  EndpointRequests{
                      {api->Endpoints().BlockchainWalletUpdated(),
                       Direction::Bind}}},
          })
    , api_(std::move(api))
    , balances_()
{
}

auto BalanceOraclePrivate::broadcast(
    Chain chain,
    const Balance& balance,
    const Nym* nym) noexcept -> void
{
    auto message = lumvex::network::zeromq::tagged_message(
        util::WorkType::BlockchainWalletUpdated, true);
    message.AddFrame(static_cast<std::uint32_t>(chain));
    add_amounts(message, balance);

    if (nullptr != nym) { message.AddFrame(nym->data(), nym->size()); }

    auto& socket = pipeline_.Internal().ExtraSocket(publisher_);
    (void)socket.Internal().Send(std::move(message), false, LVX_LOC);
}

auto BalanceOraclePrivate::current(Chain, const Nym*) const noexcept -> Balance
{
    return {};
}

auto BalanceOraclePrivate::do_shutdown() noexcept -> void
{
    api_.reset();
}

auto BalanceOraclePrivate::do_startup() noexcept -> bool
{
    return false == api_->ShuttingDown();
}

auto BalanceOraclePrivate::notify(
    Chain chain,
    const Balance& balance,
    const Subscribers& subscribers,
    const Nym* nym) noexcept -> void
{
    broadcast(chain, balance, nym);

    for (const auto& envelope : subscribers) {
        const auto& line = util::LogTrace()(LVX_LOC)("notifying connection ")(
            hex(envelope.get().front().Bytes()))(" for ")(
            lumvex::blockchain::print(chain));

        if (nullptr == nym) {
            line(" balance update");
        } else {
            line(" balance update for nym ")(
                nym->AsBase58(api_->Self().Crypto()));
        }

        line.Flush();
        reply(envelope, chain, balance, nym);
    }
}

auto BalanceOraclePrivate::pipeline(
    BalanceOracleJobs job,
    Message&& message) noexcept -> void
{
    switch (job) {
    case BalanceOracleJobs::update_balance: {
        process_update_balance(std::move(message));
    } break;
    case BalanceOracleJobs::registration: {
        process_registration(std::move(message));
    } break;
    case BalanceOracleJobs::shutdown:
    case BalanceOracleJobs::init:
    case BalanceOracleJobs::statemachine: {
        util::LogAbort()(LVX_LOC)(name_)(" unhandled message type (")(
            print(job))(")")
            .Abort();
    }
    default: {
        util::LogAbort()(LVX_LOC)(name_)(" unknown message type (")(
            util::print(static_cast<std::uint16_t>(job)))(")")
            .Abort();
    }
    }
}

auto BalanceOraclePrivate::process_registration(Message&& message) noexcept
    -> void
{
    const auto envelope = message.Envelope();
    const auto body = message.Payload();

    if ((false == envelope.IsValid()) || (2u > body.size())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        const auto chain = body[1].As<Chain>();
        const auto nym =
            (2u < body.size())
                ? api_->Self().Factory().NymIDFromHash(body[2].Bytes())
                : Nym{};
        const auto* forNym = (2u < body.size()) ? &nym : nullptr;
        auto balance = Balance{};

        if (lumvex::blockchain::is_supported(chain) ||
            (Chain::UnitTest == chain)) {
            auto& record = balances_[chain];
            auto& subscribers = (nullptr == forNym)
                                    ? record.subscribers_
                                    : record.nyms_[nym].subscribers_;
            subscribers.emplace(envelope);
            const auto& line = util::LogTrace()(LVX_LOC)(
                hex(envelope.get().front().Bytes()))(" subscribed to ")(
                lumvex::blockchain::print(chain))(" balance updates");

            if (nullptr != forNym) {
                line(" for nym ")(nym.AsBase58(api_->Self().Crypto()));
            }

            line.Flush();
            balance = current(chain, forNym);
        }

        reply(envelope, chain, balance, forNym);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto BalanceOraclePrivate::process_update_balance(Message&& message) noexcept
    -> void
{
    const auto body = message.Payload();

    if (4u > body.size()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        const auto chain = body[1].As<Chain>();
        auto balance =
            Balance{factory::Amount(body[2]), factory::Amount(body[3])};
        auto& record = balances_[chain];

        if (4u == body.size()) {
            if (record.balance_ == balance) { return; }

            record.balance_ = std::move(balance);
            notify(chain, record.balance_, record.subscribers_, nullptr);
        } else {
            const auto nym =
                api_->Self().Factory().NymIDFromHash(body[4].Bytes());
            auto& entry = record.nyms_[nym];

            if (entry.balance_ == balance) { return; }

            entry.balance_ = std::move(balance);
            notify(chain, entry.balance_, entry.subscribers_, &nym);
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto BalanceOraclePrivate::reply(
    const lumvex::network::zeromq::Envelope& envelope,
    Chain chain,
    const Balance& balance,
    const Nym* nym) noexcept -> void
{
    auto message = lumvex::network::zeromq::reply_to_message(envelope, true);
    message.AddFrame(value(util::WorkType::BlockchainBalance));
    message.AddFrame(static_cast<std::uint32_t>(chain));
    add_amounts(message, balance);

    if (nullptr != nym) { message.AddFrame(nym->data(), nym->size()); }

    auto& socket = pipeline_.Internal().ExtraSocket(router_);
    (void)socket.Internal().Send(std::move(message), false, LVX_LOC);
}

BalanceOraclePrivate::~BalanceOraclePrivate() = default;
}  // namespace lumvex::api::session::crypto::blockchain

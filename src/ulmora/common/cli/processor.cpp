#include "ulmora/common/cli/processor.hpp"

#include "kestrio/skins/tarnhold/skin/skin.hpp"
#include "ulmora/common/cli/parser.hpp"

namespace ulmora::common::cli
{
// The requests and their transport are not implemented yet (they need the RPC
// message classes): no command reaches the wallet, which reads as an
// unconnected socket.
class Processor::Imp
{
};

auto translate(Result result) noexcept -> std::string_view
{
    switch (result) {
    case Result::success:
        return "success";
    case Result::socket_error:
        return "rpc socket error";
    case Result::send_error:
        return "rpc send error";
    case Result::server_timeout:
        return "rpc server timeout";
    case Result::receive_error:
        return "rpc receive error";
    }

    return "unknown error";
}

Processor::Processor() noexcept
    : imp_(std::make_unique<Imp>())
{
}

auto Processor::process(const Options& options) noexcept -> std::string
{
    switch (options.command) {
    case Command::ShowEndpoint: {
        return rpc_endpoint();
    }
    case Command::AddContact:
    case Command::AmountToString:
    case Command::GetAccount:
    case Command::GetContact:
    case Command::GetContactActivity:
    case Command::GetDisplayScales:
    case Command::ListAccounts:
    case Command::ListContacts:
    case Command::ListNyms:
    case Command::SendPayment:
    case Command::GetTransactions:
    case Command::StringToAmount: {
        return std::string{translate(Result::socket_error)};
    }
    case Command::Unknown: {
        return {};
    }
    }

    return {};
}

auto Processor::value() const noexcept -> int
{
    return 0;
}

Processor::~Processor() = default;
}  // namespace ulmora::common::cli

// The command check against parsing the same bytes, in one run, for the
// version-5 commands the wallet's own clients send: a list of accounts, a
// 164-byte payment, an amount conversion, a balance query of 100 accounts
// and an import of three notary contracts (the contracts are judged whole by
// their own validators). A failing check with the logger off and on closes
// the set. The allocations counter (Counters.hpp) counts operator new calls
// per check; a passing check makes none.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "Counters.hpp"
#include "Records.hpp"

namespace
{
using lumvex::protobuf::RPCCommand;
using lumvex::protobuf::RPCCommandType;

auto command(RPCCommandType type) -> RPCCommand
{
    auto out = RPCCommand{};
    out.set_version(5);
    out.set_cookie(std::string(32, 'k'));
    out.set_type(type);
    out.set_session(0);

    return out;
}

auto list_accounts() -> RPCCommand
{
    return command(lumvex::protobuf::RPCCOMMAND_LISTACCOUNTS);
}

// 164 bytes on the wire.
auto send_payment() -> RPCCommand
{
    auto out = command(lumvex::protobuf::RPCCOMMAND_SENDPAYMENT);
    auto& payment = *out.mutable_sendpayment();
    payment.set_version(1);
    payment.set_type(lumvex::protobuf::PAYMENTTYPE_CHEQUE);
    payment.set_contact(std::string(40, 'c'));
    payment.set_sourceaccount(std::string(40, 's'));
    payment.set_memo(std::string(21, 'm'));
    payment.set_amount(std::string(8, '\x01'));

    return out;
}

auto string_to_amount() -> RPCCommand
{
    auto out = command(lumvex::protobuf::RPCCOMMAND_STRINGTOAMOUNT);
    out.set_unit(std::string(40, 'u'));
    out.set_param("1,234.5678 BTC");
    out.set_integer_param(0);

    return out;
}

auto account_balance() -> RPCCommand
{
    auto out = command(lumvex::protobuf::RPCCOMMAND_GETACCOUNTBALANCE);

    for (auto i = 0; i < 100; ++i) {
        out.add_identifier(std::string(40, static_cast<char>('a' + (i % 26))));
    }

    return out;
}

auto import_contracts() -> RPCCommand
{
    namespace pb = lumvex::protobuf;
    auto out = command(pb::RPCCOMMAND_IMPORTSERVERCONTRACT);

    for (auto i = 0; i < 3; ++i) {
        auto& contract = *out.add_server();
        contract.set_version(2);
        *contract.mutable_id() = pb::test::identifier('i');
        *contract.mutable_nymid() = pb::test::identifier('n');
        contract.set_name("notary");
        auto& address = *contract.add_address();
        address.set_version(1);
        address.set_type(pb::ADDRESSTYPE_IPV4);
        address.set_protocol(pb::PROTOCOLVERSION_LEGACY);
        address.set_host("127.0.0.1");
        address.set_port(7085);
        contract.set_transportkey(std::string(33, 'k'));
        contract.set_terms(std::string(400, 't'));
        auto& signature = *contract.mutable_signature();
        signature.set_version(1);
        signature.set_role(pb::SIGROLE_SERVERCONTRACT);
        *signature.mutable_credentialid() = pb::test::identifier('c');
        signature.set_hashtype(pb::HASHTYPE_BLAKE2B256);
        signature.set_signature(std::string(64, 'x'));
    }

    return out;
}

auto checked(const RPCCommand& record) -> bool
{
    return lumvex::protobuf::check(lumvex::util::LogError(), record);
}

template <typename Make>
auto run_parse(benchmark::State& state, Make&& make) -> void
{
    const auto record = make();
    state.counters["bytes"] = static_cast<double>(record.ByteSizeLong());
    bench::run_parse(state, record);
}

template <typename Make>
auto run_check(benchmark::State& state, Make&& make) -> void
{
    const auto record = make();
    checked(record);  // the names and tables are built before timing
    bench::run_check(state, record, checked);
}

auto BM_ListAccountsParse(benchmark::State& state) -> void
{
    run_parse(state, list_accounts);
}

auto BM_ListAccountsCheck(benchmark::State& state) -> void
{
    run_check(state, list_accounts);
}

auto BM_SendPaymentParse(benchmark::State& state) -> void
{
    run_parse(state, send_payment);
}

auto BM_SendPaymentCheck(benchmark::State& state) -> void
{
    run_check(state, send_payment);
}

auto BM_StringToAmountParse(benchmark::State& state) -> void
{
    run_parse(state, string_to_amount);
}

auto BM_StringToAmountCheck(benchmark::State& state) -> void
{
    run_check(state, string_to_amount);
}

auto BM_AccountBalanceParse(benchmark::State& state) -> void
{
    run_parse(state, account_balance);
}

auto BM_AccountBalanceCheck(benchmark::State& state) -> void
{
    run_check(state, account_balance);
}

auto BM_ImportContractsParse(benchmark::State& state) -> void
{
    run_parse(state, import_contracts);
}

auto BM_ImportContractsCheck(benchmark::State& state) -> void
{
    run_check(state, import_contracts);
}

// The payment's child has a version its window does not admit: with the
// logger off nothing is built; with it on, the gate's line and the child's
// dump, then the command's line and dump, go to /dev/null.
auto refused_payment() -> RPCCommand
{
    auto out = send_payment();
    out.mutable_sendpayment()->set_version(2);

    return out;
}

auto BM_SendPaymentCheckFailingSilent(benchmark::State& state) -> void
{
    bench::run_check(state, refused_payment(), [](const auto& r) {
        return lumvex::protobuf::check(lumvex::util::LogInsane(), r);
    });
}

auto BM_SendPaymentCheckFailingLogged(benchmark::State& state) -> void
{
    const auto record = refused_payment();
    const auto out = ::dup(STDOUT_FILENO);
    const auto err = ::dup(STDERR_FILENO);
    const auto null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    bench::run_check(state, record, checked);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::close(null);
    ::close(out);
    ::close(err);
}
}  // namespace

BENCHMARK(BM_ListAccountsParse);
BENCHMARK(BM_ListAccountsCheck);
BENCHMARK(BM_SendPaymentParse);
BENCHMARK(BM_SendPaymentCheck);
BENCHMARK(BM_StringToAmountParse);
BENCHMARK(BM_StringToAmountCheck);
BENCHMARK(BM_AccountBalanceParse);
BENCHMARK(BM_AccountBalanceCheck);
BENCHMARK(BM_ImportContractsParse);
BENCHMARK(BM_ImportContractsCheck);
BENCHMARK(BM_SendPaymentCheckFailingSilent);
BENCHMARK(BM_SendPaymentCheckFailingLogged);

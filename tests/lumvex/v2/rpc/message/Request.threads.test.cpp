// Eight threads make the first calls of the process-wide blanks (requests
// and activity records) and tables at once: each must be built once and
// seen whole by every thread.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/base/activity/AccountData.hpp"
#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/BlockchainEvent.hpp"
#include "lumvex/base/activity/ContactEvent.hpp"
#include "lumvex/rpc/message/Push.hpp"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Response.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/rpc/message/request/GetContact.hpp"
#include "lumvex/rpc/message/request/ListNyms.hpp"
#include "lumvex/rpc/message/request/SendPayment.hpp"
#include "lumvex/rpc/message/response/ListNyms.hpp"
#include "lumvex/rpc/message/response/SendPayment.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::rpc::message
{
namespace
{
TEST(RPCMessageThreads, FirstCallsFromEightThreads)
{
    constexpr auto threads = 8U;
    auto go = std::atomic<bool>{false};
    auto nulls = std::array<const Request*, threads>{};
    auto blanks = std::array<const request::SendPayment*, threads>{};
    auto cookies = std::array<std::string, threads>{};
    auto records = std::array<std::array<const void*, 4>, threads>{};
    auto workers = std::vector<std::thread>{};

    for (auto i = 0U; i < threads; ++i) {
        workers.emplace_back([&, i] {
            while (false == go.load()) { std::this_thread::yield(); }

            records[i] = {
                &base::activity::AccountData::Null(),
                &base::activity::AccountEvent::Null(),
                &base::activity::ContactEvent::Null(),
                &base::activity::BlockchainEvent::Null()};
            nulls[i] = &Request::Null();
            blanks[i] = &Request::Null().AsSendPayment();
            const auto request = request::ListNyms{static_cast<int>(i)};
            cookies[i] = std::string{request.Cookie()};
            auto bytes = std::string{};
            EXPECT_TRUE(request.Serialize(util::writer(bytes)));
            EXPECT_EQ(request.AsListNyms().Session(), static_cast<int>(i));
            EXPECT_EQ(request.AsGetContact().Session(), -1);
            EXPECT_EQ(print(CommandType::list_nyms), "list nyms");
        });
    }

    go.store(true);

    for (auto& worker : workers) { worker.join(); }

    for (auto i = 0U; i < threads; ++i) {
        EXPECT_EQ(nulls[i], nulls[0]);
        EXPECT_EQ(blanks[i], blanks[0]);
        EXPECT_EQ(records[i], records[0]);
        EXPECT_EQ(cookies[i].size(), 20U);
    }

    EXPECT_EQ(nulls[0]->Type(), CommandType::error);
    EXPECT_EQ(blanks[0]->Type(), CommandType::send_payment);
}

// The blanks of the typed responses and the shared blank push, asked for
// first from eight threads at once.
TEST(RPCMessageThreads, FirstResponseAndPushBlanksFromEightThreads)
{
    constexpr auto threads = 8U;
    auto go = std::atomic<bool>{false};
    auto payments = std::array<const response::SendPayment*, threads>{};
    auto nyms = std::array<const response::ListNyms*, threads>{};
    auto pushes = std::array<const Push*, threads>{};
    auto workers = std::vector<std::thread>{};

    for (auto i = 0U; i < threads; ++i) {
        workers.emplace_back([&, i] {
            while (false == go.load()) { std::this_thread::yield(); }

            const auto blank = Response{};
            payments[i] = &blank.AsSendPayment();
            nyms[i] = &payments[i]->AsListNyms();
            pushes[i] = &Push::Null();
            EXPECT_EQ(blank.Type(), CommandType::error);
        });
    }

    go.store(true);

    for (auto& worker : workers) { worker.join(); }

    for (auto i = 0U; i < threads; ++i) {
        EXPECT_EQ(payments[i], payments[0]);
        EXPECT_EQ(nyms[i], nyms[0]);
        EXPECT_EQ(pushes[i], pushes[0]);
    }

    EXPECT_EQ(payments[0]->Type(), CommandType::send_payment);
    EXPECT_EQ(nyms[0]->Type(), CommandType::list_nyms);
    EXPECT_EQ(pushes[0]->Type(), PushType::error);
}
}  // namespace
}  // namespace lumvex::rpc::message

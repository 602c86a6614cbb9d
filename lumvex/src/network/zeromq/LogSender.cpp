// The per-thread ZeroMQ log back end: each thread that logs while a context
// runs sends its lines to the log sink instead of printing them.

#include <cstdint>
#include <exception>
#include <locale>
#include <sstream>

#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/util/log/backend/Factory.hpp"
#include "network/zeromq/LogSender.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::network::zeromq
{
namespace
{
class LogSender final : public util::log::Backend
{
public:
    auto Print(
        std::thread::id thread,
        std::string_view text,
        int level,
        bool error_stream,
        bool fatal) noexcept -> void final
    {
        auto id = std::ostringstream{};
        id.imbue(std::locale::classic());
        id << thread;

        if (auto context = context_.lock(); context) {
            auto message = tagged_message(log_line_, true);
            message.AddFrame(level);
            message.AddFrame(text.data(), text.size());
            const auto name = id.str();
            message.AddFrame(name.data(), name.size());
            message.AddFrame(static_cast<std::uint8_t>(error_stream));
            message.AddFrame(static_cast<std::uint8_t>(fatal));
            // Counted before the send, so that the sink never sees this
            // line printed before it was counted: a sink that stops waits
            // for every counted line. A failed send was never handed over.
            auto& sent = util::log::backend::zeromq_lines_sent_;
            sent.fetch_add(1u);

            if (false == socket_.Internal().SendDeferred(
                             std::move(message), true, LVX_LOC)) {
                sent.fetch_sub(1u);
            }
        } else {
            util::log::backend::Console::Get().Print(
                id.str(), text, level, error_stream, fatal);
        }
    }

    explicit LogSender(
        const util::log::backend::ZeroMQ::ContextPointer& context) noexcept
        : context_(context)
        , socket_(context->MakeSocket(
              socket::Type::Push,
              {util::alloc::System(), util::alloc::System()}))
    {
        const auto endpoint = LogSinkEndpoint();

        if ((false == socket_.Internal().SetOutgoingHWM(0, LVX_LOC)) ||
            (false == socket_.ConnectNullTerminated(endpoint.c_str()))) {
            std::terminate();
        }
    }

private:
    static constexpr auto log_line_ = static_cast<std::uint16_t>(0xffff);

    std::weak_ptr<const internal::Context> context_;
    Socket socket_;
};

auto make_logger(
    const util::log::backend::ZeroMQ::ContextPointer& context) noexcept
    -> std::shared_ptr<util::log::Backend>
{
    util::Expects(nullptr != context);

    return std::make_shared<LogSender>(context);
}
}  // namespace

auto LogSinkEndpoint() -> std::string
{
    return MakeDeterministicInproc("logsink", -1, 1);
}

auto InstallLogSender() noexcept -> void
{
    util::log::backend::make_zeromq_logger_.store(&make_logger);
}
}  // namespace lumvex::network::zeromq

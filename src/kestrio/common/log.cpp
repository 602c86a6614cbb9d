#include "kestrio/common/log.hpp"

#include <QDateTime>
#include <QString>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace kestrio::common
{
namespace
{
auto level(QtMsgType type) noexcept -> std::string_view
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }

    return "unknown";
}

auto colour(QtMsgType type) noexcept -> std::string_view
{
    switch (type) {
    case QtDebugMsg:
        return "\033[36m";
    case QtInfoMsg:
        return "\033[32m";
    case QtWarningMsg:
        return "\033[33m";
    case QtCriticalMsg:
    case QtFatalMsg:
        return "\033[31m";
    }

    return "";
}

auto text_or_dash(const char* text) noexcept -> std::string_view
{
    return (nullptr == text) ? std::string_view{"-"} : std::string_view{text};
}

auto build(
    QtMsgType type,
    const QMessageLogContext& context,
    const QString& text,
    bool coloured) -> std::string
{
    constexpr auto reset = std::string_view{"\033[0m"};
    const auto field = [&](std::ostringstream& out, std::string_view value,
                           std::string_view code) {
        if (coloured) {
            out << code << value << reset;
        } else {
            out << value;
        }
    };
    auto out = std::ostringstream{};
    const auto time = QDateTime::currentDateTime()
                          .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                          .toStdString();
    auto thread = std::ostringstream{};
    thread << std::this_thread::get_id();
    out << "[ ";
    field(out, time, "\033[90m");
    out << " ][ ";
    field(out, thread.str(), "\033[35m");
    out << " ][ ";
    field(out, level(type), colour(type));
    out << " ][ ";
    field(out, text_or_dash(context.function), "\033[34m");
    out << " ][ ";
    field(
        out,
        std::string{text_or_dash(context.file)} + ":" +
            std::to_string(context.line),
        "\033[90m");
    out << " ] " << text.toStdString() << '\n';

    return out.str();
}

auto handler(
    QtMsgType type,
    const QMessageLogContext& context,
    const QString& text) -> void
{
    // Colour codes only help a person at a terminal; log files stay plain.
    static const auto coloured = (1 == ::isatty(STDERR_FILENO));
    const auto line = build(type, context, text, coloured);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
}  // namespace

auto format_log_line(
    QtMsgType type,
    const QMessageLogContext& context,
    const QString& text) -> std::string
{
    return build(type, context, text, false);
}

auto install_message_handler() noexcept -> void
{
    qInstallMessageHandler(handler);
}
}  // namespace kestrio::common

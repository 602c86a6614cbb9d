#pragma once

#include <QtGlobal>
#include <string>

class QMessageLogContext;
class QString;

namespace kestrio::common
{
// Routes Qt's message logging (the application layer's log) to standard
// error with the line prefix
// "[ time ][ thread ][ level ][ function ][ file:line ] ".
auto install_message_handler() noexcept -> void;
// The line as the handler writes it, without colours.
auto format_log_line(
    QtMsgType type,
    const QMessageLogContext& context,
    const QString& text) -> std::string;
}  // namespace kestrio::common

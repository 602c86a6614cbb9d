#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QString>

#include "kestrio/common/log.hpp"

namespace kestrio::common
{
namespace
{
TEST(Log, LinePrefix)
{
    const auto context =
        QMessageLogContext{"api.cpp", 42, "void f()", "default"};
    const auto line = format_log_line(
        QtInfoMsg, context, QStringLiteral("Wallet is closing"));

    EXPECT_THAT(
        line,
        testing::MatchesRegex(
            R"(\[ [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+ \]\[ [0-9]+ \]\[ info \])"
            R"(\[ void f\(\) \]\[ api\.cpp:42 \] Wallet is closing
)"));
    EXPECT_THAT(
        format_log_line(
            QtWarningMsg, QMessageLogContext{}, QStringLiteral("x")),
        testing::HasSubstr("][ warning ][ - ][ -:0 ] x"));
}
}  // namespace
}  // namespace kestrio::common

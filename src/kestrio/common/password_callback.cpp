#include "kestrio/common/password_callback.hpp"

#include <QByteArray>
#include <QString>
#include <exception>

#include "kestrio/common/app.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Logger.hpp"

namespace kestrio::common
{
namespace
{
auto to_qstring(std::string_view text) -> QString
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

auto store(lumvex::base::Secret& output, const QString& password) noexcept
    -> void
{
    try {
        auto bytes = password.toUtf8();
        output.AssignText(
            {bytes.constData(), static_cast<std::size_t>(bytes.size())});
        bytes.fill('\0');
    } catch (const std::exception& e) {
        lumvex::util::LogError()(LVX_LOC)("unable to store the password: ")(
            e.what())
            .Flush();
    }
}
}  // namespace

PasswordCallback::PasswordCallback(App& app) noexcept
    : app_(app)
{
}

auto PasswordCallback::RunOne(
    lumvex::base::Secret& output,
    std::string_view prompt,
    std::string_view key) const noexcept -> void
{
    try {
        store(output, app_.getPassword(to_qstring(prompt), to_qstring(key)));
    } catch (...) {
        lumvex::util::LogError()(LVX_LOC)("unable to ask for the password")
            .Flush();
    }
}

auto PasswordCallback::RunTwo(
    lumvex::base::Secret& output,
    std::string_view prompt,
    std::string_view key) const noexcept -> void
{
    try {
        store(
            output, app_.confirmPassword(to_qstring(prompt), to_qstring(key)));
    } catch (...) {
        lumvex::util::LogError()(LVX_LOC)("unable to ask for the password")
            .Flush();
    }
}

PasswordCallback::~PasswordCallback() = default;
}  // namespace kestrio::common

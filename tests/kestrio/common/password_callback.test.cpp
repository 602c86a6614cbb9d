#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "kestrio/common/app.hpp"
#include "kestrio/common/password_callback.hpp"
#include "lumvex/base/Secret.hpp"

namespace kestrio::common
{
namespace
{
// Records which question the callback asked.
class FakeApp final : public App
{
public:
    std::vector<std::string> asked{};

    void displayBlockchainChooser() final {}
    void displayFirstRun() final {}
    void displayMainWindow() final {}
    void displayNamePrompt() final {}
    void needPasswordPrompt(QString, bool) final {}
    void displayPasswordPrompt(QString, bool) final {}
    auto confirmPassword(QString prompt, QString key) -> QString final
    {
        asked.emplace_back(
            "confirm " + prompt.toStdString() + " " + key.toStdString());

        return QString::fromUtf8("n\xc3\xa9w");
    }
    auto exit(int) -> void final {}
    auto getPassword(QString prompt, QString key) -> QString final
    {
        asked.emplace_back(
            "get " + prompt.toStdString() + " " + key.toStdString());

        return {};
    }
    auto run() -> int final { return 0; }
};

auto text(const lumvex::base::Secret& secret) -> std::string
{
    return {static_cast<const char*>(secret.data()), secret.size()};
}

TEST(PasswordCallback, AsksTheApplication)
{
    auto app = FakeApp{};
    const auto callback = PasswordCallback{app};
    auto secret =
        lumvex::base::Secret::Blank(lumvex::base::Secret::Mode::Bytes);

    callback.RunTwo(secret, "choose", "profile");

    EXPECT_EQ(text(secret), "n\xc3\xa9w");

    // An empty answer is a password too.
    callback.RunOne(secret, "unlock", "seed");

    EXPECT_EQ(text(secret), "");
    EXPECT_EQ(
        app.asked, (std::vector<std::string>{
                       "confirm choose profile", "get unlock seed"}));
}
}  // namespace
}  // namespace kestrio::common

#include <list>
#include <memory_resource>
#include <mutex>
#include <string>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordCallback.hpp"

namespace lumvex
{
namespace
{
// The setting lives in locked, wiped memory: a user may replace the shipped
// value with a real password.
struct Setting
{
    std::mutex lock_{};  // guards values_
    // Earlier values are kept so that texts handed out stay valid.
    std::pmr::list<std::pmr::string> values_{util::alloc::Secure::get()};

    Setting() { values_.emplace_back("quorbel"); }
};

auto setting() noexcept -> Setting&
{
    // Never destroyed: library threads may still ask during exit.
    static auto* value = new Setting{};

    return *value;
}
}  // namespace

auto DefaultPassword() noexcept -> const char*
{
    auto& data = setting();
    auto lock = std::unique_lock{data.lock_};

    return data.values_.back().c_str();
}

auto SetDefaultPassword(std::string_view password) noexcept -> void
{
    auto& data = setting();
    auto lock = std::unique_lock{data.lock_};

    try {
        data.values_.emplace_back(password);
    } catch (...) {
        util::LogError()(LVX_LOC)("unable to store the default password")
            .Flush();
    }
}
}  // namespace lumvex

namespace lumvex::implementation
{
// Answers every request with the default password, so key storage works
// unattended.
class NullCallback final : public util::PasswordCallback
{
public:
    auto RunOne(base::Secret& output, std::string_view, std::string_view)
        const noexcept -> void final
    {
        answer(output);
    }
    auto RunTwo(base::Secret& output, std::string_view, std::string_view)
        const noexcept -> void final
    {
        answer(output);
    }

    NullCallback() noexcept = default;
    NullCallback(const NullCallback&) = delete;
    NullCallback(NullCallback&&) = delete;
    auto operator=(const NullCallback&) -> NullCallback& = delete;
    auto operator=(NullCallback&&) -> NullCallback& = delete;
    ~NullCallback() final = default;

private:
    static auto answer(base::Secret& output) noexcept -> void
    {
        try {
            output.AssignText(std::string_view{DefaultPassword()});
        } catch (...) {
            util::LogError()(LVX_LOC)("unable to store the default password")
                .Flush();
        }
    }
};
}  // namespace lumvex::implementation

namespace lumvex::Factory
{
auto NullCallback() noexcept -> util::PasswordCallback*
{
    return new implementation::NullCallback{};
}
}  // namespace lumvex::Factory

#include "lumvex/util/Flag.hpp"

#include <atomic>
#include <memory>

namespace lumvex::implementation
{
class Flag final : public lumvex::Flag
{
public:
    explicit operator bool() const noexcept final { return flag_.load(); }
    auto Off() noexcept -> bool final { return flag_.exchange(false); }
    auto On() noexcept -> bool final { return !flag_.exchange(true); }
    auto Set(bool value) noexcept -> bool final
    {
        return flag_.exchange(value);
    }
    auto Toggle() noexcept -> bool final
    {
        auto expected = flag_.load();

        while (!flag_.compare_exchange_weak(expected, !expected)) {}

        return expected;
    }

    [[nodiscard]] auto clone() const noexcept
        -> std::unique_ptr<lumvex::Flag> final
    {
        return std::make_unique<Flag>(flag_.load());
    }

    explicit Flag(bool initial) noexcept
        : flag_(initial)
    {
    }
    Flag(const Flag&) = delete;
    Flag(Flag&&) = delete;
    auto operator=(const Flag&) -> Flag& = delete;
    auto operator=(Flag&&) -> Flag& = delete;
    ~Flag() final = default;

private:
    std::atomic<bool> flag_;
};
}  // namespace lumvex::implementation

namespace lumvex
{
auto Flag::Factory(bool initial) noexcept -> std::unique_ptr<Flag>
{
    return std::make_unique<implementation::Flag>(initial);
}
}  // namespace lumvex

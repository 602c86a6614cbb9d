#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"

namespace lumvex::util::storage::plugin
{
// Passes every call to a real driver, records what it was asked, and fails
// commits and stores while told to (as a driver with a full map would).
class Spy final : public Driver
{
public:
    std::atomic<bool> fail_{false};
    mutable std::atomic<int> loads_{0};

    struct Write
    {
        bool commit_;
        std::size_t size_;
        Bucket bucket_;

        auto operator==(const Write&) const -> bool = default;
    };

    auto Writes() const -> std::vector<Write>
    {
        auto lock = std::lock_guard{lock_};

        return writes_;
    }

    auto Description() const noexcept -> std::string_view final
    {
        return "spy";
    }
    auto Load(const Logger& log, const Hash& key, Search order, Writer&& value)
        const noexcept -> bool final
    {
        ++loads_;

        return real_->Load(log, key, order, std::move(value));
    }
    auto LoadRoot() const noexcept -> Hash final { return real_->LoadRoot(); }
    auto Commit(const Hash& root, Keys keys, Values values, Bucket bucket)
        const noexcept -> bool final
    {
        record({true, keys.size(), bucket});

        return (false == fail_) && real_->Commit(root, keys, values, bucket);
    }
    auto EmptyBucket(Bucket bucket) const noexcept -> bool final
    {
        return (false == fail_) && real_->EmptyBucket(bucket);
    }
    auto Store(Keys keys, Values values, Bucket bucket) const noexcept
        -> bool final
    {
        record({false, keys.size(), bucket});

        return (false == fail_) && real_->Store(keys, values, bucket);
    }

    explicit Spy(std::shared_ptr<const Driver> real)
        : real_(std::move(real))
    {
    }

private:
    const std::shared_ptr<const Driver> real_;
    mutable std::mutex lock_{};
    mutable std::vector<Write> writes_{};

    auto record(Write write) const -> void
    {
        auto lock = std::lock_guard{lock_};
        writes_.push_back(write);
    }
};

// What driver holds under key, looking in bucket first; nothing when it
// holds nothing there or in the other bucket.
inline auto load(
    const Driver& driver,
    const Hash& key,
    Bucket bucket = Bucket::Left) -> std::optional<std::string>
{
    auto out = std::string{};

    if (driver.Load(
            LogTrace(), key, get_search_order(bucket), util::writer(out))) {
        return out;
    }

    return std::nullopt;
}
}  // namespace lumvex::util::storage::plugin

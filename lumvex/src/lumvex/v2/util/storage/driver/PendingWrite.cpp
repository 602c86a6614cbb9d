#include "lumvex/v2/util/storage/driver/PendingWrite.hpp"

#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::util::storage::driver
{
PendingWrite::PendingWrite() noexcept = default;

auto PendingWrite::Add(const Hash& key, std::string_view bytes) noexcept(false)
    -> void
{
    keys_.emplace_back(key);
    const auto& value = values_.emplace_back(bytes);
    views_.emplace_back(value);
}

auto PendingWrite::Add(const Hash& key) noexcept(false) -> Writer
{
    keys_.emplace_back(key);
    auto& value = values_.emplace_back();
    views_.emplace_back(value);

    return writer(value);
}

auto PendingWrite::RecalculateViews() noexcept -> void
{
    auto value = values_.begin();

    for (auto& view : views_) {
        view = *value;
        ++value;
    }
}

auto PendingWrite::Reset() noexcept -> void
{
    keys_.clear();
    values_.clear();
    views_.clear();
}

auto PendingWrite::swap(PendingWrite& rhs) noexcept -> void
{
    util::Expects(
        (keys_.get_allocator() == rhs.keys_.get_allocator()) &&
        (values_.get_allocator() == rhs.values_.get_allocator()) &&
        (views_.get_allocator() == rhs.views_.get_allocator()));

    keys_.swap(rhs.keys_);
    values_.swap(rhs.values_);
    views_.swap(rhs.views_);
}

PendingWrite::~PendingWrite() = default;
}  // namespace lumvex::util::storage::driver

// The checkpoint state of each chain's ChainData.

#include <boost/json.hpp>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using Map = std::map<block::Height, Checkpoint>;

class State
{
public:
    const Checkpoint genesis_;
    const Checkpoint default_;
    // Guards map_.
    mutable std::shared_mutex lock_;
    Map map_;

    explicit State(Map&& map) noexcept
        : genesis_(map.at(0))
        , default_(map.rbegin()->second)
        , lock_()
        , map_(std::move(map))
    {
    }
};

auto load(Type chain) noexcept(false) -> Map
{
    auto out = Map{};
    const auto& json = chain_json(chain);

    if (const auto* blocks = json.if_contains("blocks"); nullptr != blocks) {
        for (const auto& value : blocks->as_array()) {
            const auto& element = value.as_object();
            const auto height = element.at("height").to_number<block::Height>();
            out[height].Decode(height, element);
        }
    }

    if (false == out.contains(0)) {
        auto& genesis = out[0];
        genesis.position_.height_ = 0;
        genesis.prior_.height_ = -1;
    }

    return out;
}

auto state(Type chain) noexcept -> State&
{
    static auto map = [] {
        auto out = std::map<Type, std::unique_ptr<State>>{};

        try {
            for (const auto type : chains()) {
                out.emplace(type, std::make_unique<State>(load(type)));
            }
        } catch (const std::exception& e) {
            util::LogAbort()(LVX_LOC)(e.what()).Abort();
        }

        return out;
    }();

    return *map.at(chain);
}

// 14 days.
constexpr auto birth_margin_ = std::chrono::microseconds{1'209'600'000'000};
}  // namespace

auto ChainData::AddOrUpdate(
    std::int64_t height,
    const std::function<void(Checkpoint&)>& modify) const noexcept(false)
    -> void
{
    if (false == block::is_valid_height(height)) {
        throw std::out_of_range{"invalid height"};
    }

    if (false == static_cast<bool>(modify)) {
        throw std::out_of_range{"invalid modification function"};
    }

    auto& s = state(imp_->chain_);
    auto lock = std::unique_lock{s.lock_};
    auto& checkpoint = s.map_[height];
    const auto pin = [&] {
        checkpoint.position_.height_ = height;
        checkpoint.prior_.height_ = height - 1;
    };
    pin();
    modify(checkpoint);
    pin();
}

auto ChainData::BirthDate(Time time) const noexcept -> block::Position
{
    const auto& s = state(imp_->chain_);
    const auto limit = time - birth_margin_;
    auto lock = std::shared_lock{s.lock_};

    for (auto i = s.map_.rbegin(); i != s.map_.rend(); ++i) {
        const auto& checkpoint = i->second;

        if (checkpoint.IsCurrentFormat() && (checkpoint.time_ <= limit)) {
            return checkpoint.position_;
        }
    }

    return s.genesis_.position_;
}

auto ChainData::CfheaderAt(filter::gcs::Type type, std::int64_t height)
    const noexcept -> std::optional<filter::gcs::Header>
{
    const auto& s = state(imp_->chain_);
    auto lock = std::shared_lock{s.lock_};
    const auto i = s.map_.find(height);

    if (s.map_.end() == i) { return std::nullopt; }

    const auto& headers = i->second.cfheaders_;

    if (const auto j = headers.find(type); headers.end() != j) {
        return j->second;
    }

    return std::nullopt;
}

auto ChainData::CfheaderBefore(filter::gcs::Type type, std::int64_t height)
    const noexcept -> std::int64_t
{
    const auto& s = state(imp_->chain_);
    auto lock = std::shared_lock{s.lock_};

    for (auto i = s.map_.rbegin(); i != s.map_.rend(); ++i) {
        if ((i->first < height) && i->second.cfheaders_.contains(type)) {
            return i->first;
        }
    }

    return 0;
}

auto ChainData::CheckpointAt(std::int64_t height) const noexcept
    -> std::optional<Checkpoint>
{
    const auto& s = state(imp_->chain_);
    auto lock = std::shared_lock{s.lock_};

    if (const auto i = s.map_.find(height); s.map_.end() != i) {
        return i->second;
    }

    return std::nullopt;
}

auto ChainData::Checkpoints(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<Checkpoint>
{
    const auto& s = state(imp_->chain_);
    auto out = std::pmr::vector<Checkpoint>{alloc.result};
    auto lock = std::shared_lock{s.lock_};
    out.reserve(s.map_.size());

    for (const auto& [height, checkpoint] : s.map_) {
        out.emplace_back(checkpoint);
    }

    return out;
}

auto ChainData::DefaultCheckpoint() const noexcept -> const Checkpoint&
{
    return state(imp_->chain_).default_;
}

auto ChainData::Genesis() const noexcept -> const Checkpoint&
{
    return state(imp_->chain_).genesis_;
}

auto ChainData::HeaderCheckpoint() const noexcept -> Checkpoint
{
    auto& s = state(imp_->chain_);
    auto lock = std::unique_lock{s.lock_};

    for (auto i = s.map_.rbegin(); i != s.map_.rend(); ++i) {
        const auto& checkpoint = i->second;

        if ((false == checkpoint.position_.hash_.IsNull()) &&
            (false == checkpoint.prior_.hash_.IsNull())) {
            return checkpoint;
        }
    }

    return s.genesis_;
}

auto ChainData::HighestCheckpoint(filter::gcs::Type type) const noexcept
    -> Checkpoint
{
    auto& s = state(imp_->chain_);
    auto lock = std::unique_lock{s.lock_};

    for (auto i = s.map_.rbegin(); i != s.map_.rend(); ++i) {
        if (i->second.cfheaders_.contains(type)) { return i->second; }
    }

    return s.map_.begin()->second;
}
}  // namespace lumvex::blockchain::params

#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

#include <boost/container/flat_set.hpp>
#include <boost/json.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/JSON.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using namespace std::literals;
using FilterType = filter::gcs::Type;

constexpr auto micro_ = std::int64_t{1'000'000};

// Built-in data is the program's own: a value that does not decode is a
// fault of the program.
[[noreturn]] auto inconsistent(std::string_view message) noexcept -> void
{
    util::LogAbort()(LVX_LOC)(message).Abort();
}

auto valid_hex(std::string_view text) noexcept -> bool
{
    return (0U == (text.size() % 2U)) && std::ranges::all_of(text, [](char c) {
               return 0 != std::isxdigit(static_cast<unsigned char>(c));
           });
}

auto bytes(const boost::json::value& value) noexcept -> base::ByteArray
{
    const auto* text = value.if_string();

    if ((nullptr == text) || (false == valid_hex(*text))) {
        inconsistent("assertion failure");
    }

    try {
        return base::ByteArray{util::is_hex_, *text};
    } catch (...) {
        inconsistent("assertion failure");
    }
}

template <typename Out>
auto hash(const boost::json::value& value) noexcept -> Out
{
    const auto decoded = bytes(value);

    try {
        return Out{decoded.Bytes()};
    } catch (const std::exception& e) {
        inconsistent(e.what());
    }
}

auto filter_type(const boost::json::object& in) noexcept -> FilterType
{
    const auto* value = in.if_contains("type");

    if (nullptr == value) { inconsistent("missing filter type"); }

    const auto* text = value->if_string();

    if (nullptr == text) { inconsistent("filter type is not text"); }

    auto number = std::uint32_t{};
    const auto* end = text->data() + text->size();
    const auto [ptr, error] = std::from_chars(text->data(), end, number);

    if ((std::errc{} != error) || (end != ptr) || text->empty()) {
        inconsistent("filter type is not a decimal number");
    }

    return static_cast<FilterType>(number);
}

auto hex(const base::Data& data) noexcept(false) -> boost::json::string
{
    return boost::json::string{data.AsHex()};
}

template <typename Map>
auto assign(Map& map, FilterType type, const typename Map::mapped_type& value)
    -> void
{
    map.insert_or_assign(type, value);
}
}  // namespace

Checkpoint::Checkpoint() noexcept = default;

Checkpoint::Checkpoint(const Checkpoint& rhs) noexcept
    : time_(rhs.time_)
    , position_(rhs.position_)
    , prior_(rhs.prior_)
    , cfheaders_(rhs.cfheaders_)
    , prior_cfheaders_(rhs.prior_cfheaders_)
    , cfilters_()
    , cfhashes_(rhs.cfhashes_)
    , block_(rhs.block_, {})
    , work_(rhs.work_, {})
{
    for (const auto& [type, filter] : rhs.cfilters_) {
        cfilters_.emplace(type, base::ByteArray{filter, {}});
    }
}

Checkpoint::Checkpoint(Checkpoint&& rhs) noexcept = default;

auto Checkpoint::operator=(const Checkpoint& rhs) noexcept -> Checkpoint&
{
    if (this != &rhs) {
        auto copy = Checkpoint{rhs};
        *this = std::move(copy);
    }

    return *this;
}

auto Checkpoint::operator=(Checkpoint&& rhs) noexcept -> Checkpoint& = default;

Checkpoint::~Checkpoint() = default;

auto Checkpoint::Decode(
    block::Height height,
    const boost::json::object& in) noexcept -> void
{
    position_.height_ = height;
    prior_.height_ = height - 1;

    try {
        if (const auto* time = in.if_contains("time"); nullptr != time) {
            time_ = Time{std::chrono::microseconds{
                time->to_number<std::int64_t>() * micro_}};
        }

        if (const auto* value = in.if_contains("current_block_hash");
            nullptr != value) {
            position_.hash_ = hash<block::Hash>(*value);
        }

        if (const auto* value = in.if_contains("prior_block_hash");
            nullptr != value) {
            prior_.hash_ = hash<block::Hash>(*value);
        }

        if (const auto* value = in.if_contains("work"); nullptr != value) {
            const auto* text = value->if_string();

            if ((nullptr == text) || text->empty()) {
                inconsistent("invalid work");
            }

            work_ = Work{util::is_hex_, *text};
        }

        if (const auto* value = in.if_contains("block_contents");
            nullptr != value) {
            block_ = bytes(*value);
        }

        if (const auto* value = in.if_contains("cfilter_data");
            nullptr != value) {
            for (const auto& element : value->as_array()) {
                const auto& filter = element.as_object();
                const auto type = filter_type(filter);

                if (const auto* v = filter.if_contains("cfheader");
                    nullptr != v) {
                    assign(cfheaders_, type, hash<filter::gcs::Header>(*v));
                }

                if (const auto* v = filter.if_contains("prior_cfheader");
                    nullptr != v) {
                    assign(
                        prior_cfheaders_, type, hash<filter::gcs::Header>(*v));
                }

                if (const auto* v = filter.if_contains("cfilter");
                    nullptr != v) {
                    assign(cfilters_, type, bytes(*v));
                }

                if (const auto* v = filter.if_contains("cfhash");
                    nullptr != v) {
                    assign(cfhashes_, type, hash<filter::gcs::Hash>(*v));
                }
            }
        }
    } catch (const std::exception& e) {
        inconsistent(e.what());
    }
}

auto Checkpoint::Encode(boost::json::object& out) const noexcept(false) -> void
{
    out["height"] = position_.height_;
    out["time"] = time_.time_since_epoch().count() / micro_;
    out["current_block_hash"] = hex(position_.hash_);
    out["prior_block_hash"] = hex(prior_.hash_);

    if (false == work_.IsNull()) { out["work"] = work_.AsHex(); }

    if (false == block_.empty()) { out["block_contents"] = hex(block_); }

    auto types = boost::container::flat_set<FilterType>{};

    for (const auto& [type, value] : cfheaders_) { types.emplace(type); }
    for (const auto& [type, value] : prior_cfheaders_) { types.emplace(type); }
    for (const auto& [type, value] : cfilters_) { types.emplace(type); }
    for (const auto& [type, value] : cfhashes_) { types.emplace(type); }

    auto& filters = out["cfilter_data"].emplace_array();

    for (const auto type : types) {
        auto& filter = filters.emplace_back(boost::json::object{}).as_object();
        filter["type"] = std::to_string(static_cast<std::uint32_t>(type));

        if (const auto i = cfheaders_.find(type); cfheaders_.end() != i) {
            filter["cfheader"] = hex(i->second);
        }

        if (const auto i = prior_cfheaders_.find(type);
            prior_cfheaders_.end() != i) {
            filter["prior_cfheader"] = hex(i->second);
        }

        if (const auto i = cfilters_.find(type); cfilters_.end() != i) {
            filter["cfilter"] = hex(i->second);
        }

        if (const auto i = cfhashes_.find(type); cfhashes_.end() != i) {
            filter["cfhash"] = hex(i->second);
        }
    }
}

auto Checkpoint::Factory(const block::Header& header) noexcept(false)
    -> Checkpoint
{
    auto out = Checkpoint{};
    out.position_ = header.Position();

    if (out.position_ == block::Position::Null()) {
        throw std::runtime_error{"invalid position"};
    }

    out.time_ = header.Timestamp();
    out.prior_ =
        block::Position{out.position_.height_ - 1, header.ParentHash()};
    out.work_ = header.Work();

    return out;
}

auto Checkpoint::IsCurrentFormat() const noexcept -> bool
{
    return (Time{} != time_) && (false == prior_.hash_.IsNull()) &&
           (false == work_.IsNull());
}

auto Checkpoint::IsCurrentFormat(FilterType type) const noexcept -> bool
{
    const auto cfheader = cfheaders_.find(type);
    const auto cfhash = cfhashes_.find(type);

    if ((cfheaders_.end() == cfheader) || cfheader->second.IsNull()) {
        return false;
    }

    if ((cfhashes_.end() == cfhash) || cfhash->second.IsNull()) {
        return false;
    }

    if (0 == position_.height_) { return true; }

    const auto prior = prior_cfheaders_.find(type);

    return (prior_cfheaders_.end() != prior) &&
           (false == prior->second.IsNull());
}

auto Checkpoint::Merge(const Checkpoint& other) noexcept(false) -> void
{
    if (Time{} == time_) { time_ = other.time_; }

    check_assign_position(position_, other.position_);

    if (other.prior_.IsValid()) { check_assign_position(prior_, other.prior_); }

    for (const auto& [type, value] : other.cfheaders_) {
        assign(cfheaders_, type, value);
    }

    for (const auto& [type, value] : other.prior_cfheaders_) {
        assign(prior_cfheaders_, type, value);
    }

    for (const auto& [type, value] : other.cfilters_) {
        cfilters_.insert_or_assign(type, base::ByteArray{value, {}});
    }

    for (const auto& [type, value] : other.cfhashes_) {
        assign(cfhashes_, type, value);
    }

    if (block_.empty()) { block_ = base::ByteArray{other.block_, {}}; }

    if (work_.IsNull()) { work_ = Work{other.work_, {}}; }
}

auto Checkpoint::Upgrade(const block::Header& header) noexcept(false) -> void
{
    if (false == header.IsValid()) {
        throw std::runtime_error{"invalid header"};
    }

    const auto position = header.Position();

    if (position != position_) { check_assign_position(position_, position); }

    auto work = header.Work();

    if (work.IsNull()) { throw std::runtime_error{"invalid header work"}; }

    time_ = header.Timestamp();
    prior_ = block::Position{position_.height_ - 1, header.ParentHash()};
    work_ = std::move(work);
}

auto Checkpoint::Upgrade(
    const block::Position& position,
    FilterType type,
    const filter::gcs::Header& prior_cfheader,
    const filter::gcs::Header& cfheader,
    const filter::gcs::Hash& cfhash) noexcept(false) -> void
{
    check_assign_position(position_, position);

    if ((0 != position_.height_) && prior_cfheader.IsNull()) {
        throw std::runtime_error{"invalid parent cfheader"};
    }

    if (cfheader.IsNull()) { throw std::runtime_error{"invalid cfheader"}; }

    if (cfhash.IsNull()) { throw std::runtime_error{"invalid cfilter hash"}; }

    assign(prior_cfheaders_, type, prior_cfheader);
    assign(cfheaders_, type, cfheader);
    assign(cfhashes_, type, cfhash);
}

auto is_checkpoint(block::Height height) noexcept -> bool
{
    return (0 <= height) && (0 == (height % 1000));
}

auto next_checkpoint(block::Height height) noexcept -> block::Height
{
    if (0 > height) { return 0; }

    return ((height / 1000) + 1) * 1000;
}

auto check_assign_position(
    block::Position& target,
    const block::Position& source) noexcept(false) -> void
{
    if (false == source.IsValid()) {
        throw std::runtime_error{"invalid position"};
    }

    if (false == target.IsValid()) {
        target = source;

        return;
    }

    if (target == source) { return; }

    throw std::runtime_error{
        "wrong position: expected "s + target.Print() + ",  got" +
        source.Print()};
}

auto checkpoint_directory(
    const api::internal::Paths& paths,
    const std::filesystem::path& data_folder) noexcept(false)
    -> std::filesystem::path
{
    auto out = data_folder / paths.BlockchainCheckpoints();

    if (false == paths.BuildFolderPath(out)) {
        throw std::runtime_error{
            "failed to create checkpoint folder " + out.string()};
    }

    return out;
}

auto write_checkpoint(const std::filesystem::path& folder, Type type) noexcept
    -> bool
{
    try {
        std::filesystem::create_directories(folder);
        const auto& data = get(type);
        auto document = boost::json::object{};
        auto& chain = document[std::to_string(static_cast<std::uint32_t>(type))]
                          .emplace_object();
        auto& crypto = chain["crypto"].emplace_object();
        crypto["default_key_algorithm"] =
            static_cast<std::uint64_t>(data.DefaultKeyAlgorithm());
        auto& allowed = crypto["allowed_key_algorithm"].emplace_array();

        for (const auto key : data.AllowedKeyAlgorithms()) {
            allowed.emplace_back(static_cast<std::uint64_t>(key));
        }

        const auto mining = merge_mining(type);

        if (false == mining.empty()) {
            auto& array = chain["merged_mining"].emplace_array();

            for (const auto& [start, parent] : mining) {
                auto& entry =
                    array.emplace_back(boost::json::object{}).as_object();
                entry["start_block"] = start;
                entry["parent_blockchain"] = static_cast<std::uint64_t>(
                    static_cast<std::uint32_t>(parent));
            }
        }

        auto& blocks = chain["blocks"].emplace_array();

        for (const auto& checkpoint : data.Checkpoints({})) {
            checkpoint.Encode(
                blocks.emplace_back(boost::json::object{}).as_object());
        }

        const auto path = folder / data_file(type);
        auto file = std::ofstream{path, std::ios::binary | std::ios::trunc};

        if (false == file.is_open()) {
            throw std::runtime_error{"failed to open output file"};
        }

        const auto value = boost::json::value(std::move(document));

        if (false == util::print(value, file, nullptr)) {
            throw std::runtime_error{"failed to write " + path.string()};
        }

        file.close();

        if (file.fail()) {
            throw std::runtime_error{"failed to write " + path.string()};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto checkpoint_directory(const api::Session& api) noexcept
    -> std::filesystem::path
{
    try {
        const auto data = api.DataFolder();

        if (data.empty()) {
            throw std::runtime_error{"the session has no data folder"};
        }

        return checkpoint_directory(api.Internal().Paths(), data);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto write_checkpoint(const api::Session& api, Type type) noexcept -> bool
{
    const auto folder = checkpoint_directory(api);

    if (folder.empty()) { return false; }

    return write_checkpoint(folder, type);
}

auto write_checkpoints(const std::filesystem::path& folder) noexcept -> bool
{
    auto out = true;

    for (const auto chain : chains()) {
        out &= write_checkpoint(folder, chain);
    }

    return out;
}
}  // namespace lumvex::blockchain::params

#include "lumvex/v2/blockchain/database/chain/BlockPrivate.hpp"

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace lumvex::blockchain::database
{
namespace
{
constexpr auto height_bytes_ = sizeof(block::Height);

// The stored form: the height, 8 bytes in native byte order, then the 32
// hash bytes.
auto serialize(const block::Position& position) noexcept -> std::string
{
    auto out = std::string(height_bytes_, '\0');
    std::memcpy(out.data(), &position.height_, height_bytes_);
    out.append(position.hash_.Bytes());

    return out;
}

// Fewer than 8 bytes give the blank position; 8 bytes a height with the
// null hash; otherwise the hash is taken only when the rest fills one.
auto deserialize(ReadView bytes) noexcept -> block::Position
{
    auto out = block::Position{};

    if (bytes.size() < height_bytes_) { return out; }

    std::memcpy(&out.height_, bytes.data(), height_bytes_);
    bytes.remove_prefix(height_bytes_);

    if (bytes.size() == out.hash_.size()) { out.hash_.Assign(bytes); }

    return out;
}
}  // namespace

BlockPrivate::BlockPrivate(
    const api::Session& api,
    const util::storage::lmdb::Database& db,
    Type chain,
    bool writable) noexcept
    : api_(api)
    , db_(db)
    , blank_(block::Position::Null())
    , genesis_(params::get(chain).Genesis().position_.hash_)
{
    if (false == writable) { return; }

    if (const auto tip = Tip(); tip.height_ < 0) {
        // Not checked: a failure leaves the tip blank, which the next
        // SetTip repairs.
        SetTip(block::Position{0, genesis_});
    }
}

auto BlockPrivate::SetTip(const block::Position& position) const noexcept
    -> bool
{
    try {
        return db_
            .Store(
                chain::Config, static_cast<std::size_t>(Key::BlockTip),
                serialize(position))
            .first;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto BlockPrivate::Tip() const noexcept -> block::Position
{
    auto out = blank_;
    db_.Load(
        chain::Config, static_cast<std::size_t>(Key::BlockTip),
        [&](ReadView bytes) { out = deserialize(bytes); });

    return out;
}
}  // namespace lumvex::blockchain::database

#pragma once

// A record store for index-node tests: objects go to a real driver (memory
// or LMDB) under the SHA-256 of their bytes as soon as they are stored, so a
// node can read what it wrote before any commit. Restart commits a root,
// closes the driver and opens a new one on the same folder, as a new
// process would. Refuse(true) makes every store fail, as a full disk would.

#include <sodium.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/Plugin.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::test::storage
{
class TestStore final : public util::storage::Plugin
{
public:
    using Bucket = util::storage::Bucket;
    using Driver = util::storage::Driver;
    using ErrorReporting = util::storage::ErrorReporting;

    static auto sha256(std::string_view bytes) -> Hash
    {
        auto digest = std::string(crypto_hash_sha256_BYTES, '\0');
        crypto_hash_sha256(
            reinterpret_cast<unsigned char*>(digest.data()),
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());

        return base::Hash{digest};
    }

    // The keys of every object stored, in order, repeats included.
    auto Stored() const -> std::vector<Hash> { return stored_; }
    auto Refuse(bool value) -> void { refuse_ = value; }
    // Commits root and reopens the store; a memory store starts empty.
    auto Restart(const Hash& root) -> void
    {
        if (false == driver_->Commit(root, {}, {}, Bucket::Left)) {
            ADD_FAILURE() << "commit failed";
        }

        driver_.reset();
        driver_ = open();
    }

    auto Load(const Hash& key, ErrorReporting, Writer&& value, const Driver*)
        const noexcept -> bool final
    {
        return driver_->Load(
            util::LogTrace(), key, util::storage::Search::LeftFirst,
            std::move(value));
    }
    auto LoadRoot() const noexcept -> Hash final { return driver_->LoadRoot(); }
    auto Primary() const noexcept -> const Driver& final { return *driver_; }
    auto DoGC(const util::storage::tree::GCParams&) noexcept -> bool final
    {
        return false;
    }
    auto EmptyBucket(Bucket) const noexcept -> bool final { return false; }
    auto FindBestRoot() noexcept -> Hash final { return LoadRoot(); }
    auto InitBackup() noexcept -> void final {}
    auto InitEncryptedBackup(crypto::symmetric::Key&) noexcept -> void final {}
    auto Primary() noexcept -> Driver& final { std::abort(); }
    auto Store(std::string_view bytes, Hash& key) const noexcept -> bool final
    {
        if (refuse_) { return false; }

        const auto hash = sha256(bytes);
        const Hash keys[] = {hash};
        const std::string_view values[] = {bytes};

        if (false == driver_->Store(keys, values, Bucket::Left)) {
            return false;
        }

        key = hash;
        stored_.push_back(hash);

        return true;
    }
    auto StoreRoot(const Hash& root) const noexcept -> bool final
    {
        return driver_->Commit(root, {}, {}, Bucket::Left);
    }

    // persistent: LMDB, otherwise memory.
    TestStore(const api::Crypto& crypto, bool persistent)
        : crypto_(crypto)
        , persistent_(persistent)
        , session_(persistent ? "lmdb" : "mem")
        , driver_(open())
    {
    }

private:
    const api::Crypto& crypto_;
    const bool persistent_;
    const Session session_;
    std::shared_ptr<const Driver> driver_;
    std::atomic<bool> refuse_{false};
    mutable std::vector<Hash> stored_{};

    auto open() const -> std::shared_ptr<const Driver>
    {
        return persistent_ ? factory::StorageLMDB(crypto_, session_.config_)
                           : factory::StorageMemDB(crypto_, session_.config_);
    }
};
}  // namespace lumvex::test::storage

#pragma once

// A record store for index-node tests: objects go straight to one memory or
// LMDB driver under the SHA-256 of their bytes, the root is committed to the
// same driver, and a store can be told to refuse writes (as a full map
// would). Reopen() drops the driver and opens it again on the same folder,
// as a restart does: an LMDB store keeps everything committed, a memory
// store keeps nothing.

#include <sodium.h>

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "FakeSession.hpp"
#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/Plugin.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::test::storage
{
class TestStore final : public util::storage::Plugin
{
public:
    enum class Kind : bool
    {
        Memory = false,
        LMDB = true
    };

    // Writes refused while set.
    mutable std::atomic<bool> refuse_{false};
    // Objects stored so far.
    mutable std::atomic<int> stores_{0};

    static auto key_of(std::string_view bytes) -> util::storage::Hash
    {
        auto out = std::string(crypto_hash_sha256_BYTES, '\0');
        ::crypto_hash_sha256(
            reinterpret_cast<unsigned char*>(out.data()),
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());

        return base::Hash{out};
    }

    auto Driver() const -> const util::storage::Driver& { return *driver_; }
    auto Reopen() -> void
    {
        driver_.reset();
        driver_ = open();
    }

    auto Load(
        const util::storage::Hash& key,
        util::storage::ErrorReporting reporting,
        Writer&& value,
        const util::storage::Driver*) const noexcept -> bool final
    {
        const auto& log = (util::storage::ErrorReporting::verbose == reporting)
                              ? util::LogError()
                              : util::LogTrace();

        return driver_->Load(
            log, key, util::storage::Search::LeftFirst, std::move(value));
    }
    auto LoadRoot() const noexcept -> util::storage::Hash final
    {
        return driver_->LoadRoot();
    }
    auto Primary() const noexcept -> const util::storage::Driver& final
    {
        return *driver_;
    }
    auto DoGC(const util::storage::tree::GCParams&) noexcept -> bool final
    {
        return false;
    }
    auto EmptyBucket(util::storage::Bucket) const noexcept -> bool final
    {
        return false;
    }
    auto FindBestRoot() noexcept -> util::storage::Hash final
    {
        return driver_->LoadRoot();
    }
    auto InitBackup() noexcept -> void final {}
    auto InitEncryptedBackup(crypto::symmetric::Key&) noexcept -> void final {}
    auto Primary() noexcept -> util::storage::Driver& final
    {
        return const_cast<util::storage::Driver&>(*driver_);
    }
    auto Store(std::string_view bytes, util::storage::Hash& key) const noexcept
        -> bool final
    {
        if (refuse_) { return false; }

        auto out = key_of(bytes);
        const auto keys = std::span<const util::storage::Hash>{&out, 1u};
        const auto values = std::span<const std::string_view>{&bytes, 1u};

        if (false ==
            driver_->Store(keys, values, util::storage::Bucket::Left)) {
            return false;
        }

        key = std::move(out);
        ++stores_;

        return true;
    }
    auto StoreRoot(const util::storage::Hash& root) const noexcept -> bool final
    {
        if (refuse_) { return false; }

        return driver_->Commit(root, {}, {}, util::storage::Bucket::Left);
    }

    explicit TestStore(Kind kind = Kind::Memory)
        : kind_(kind)
        , session_(Kind::LMDB == kind ? "lmdb" : "mem")
        , driver_(open())
    {
    }

private:
    const Kind kind_;
    const Session session_;
    std::shared_ptr<const util::storage::Driver> driver_;

    auto open() const -> std::shared_ptr<const util::storage::Driver>
    {
        if (Kind::LMDB == kind_) {
            return factory::StorageLMDB(session_.crypto_, session_.config_);
        }

        return factory::StorageMemDB(session_.crypto_, session_.config_);
    }
};

// A session's crypto service and factory, and a memory store.
class StoreTest : public ::testing::Test
{
protected:
    FakeSession session_{};
    TestStore store_{};

    auto crypto() const -> const api::Crypto& { return session_.Context(); }
    auto factory() const -> const api::internal::Factory&
    {
        return session_.ContextFactory();
    }
    auto id(std::string_view preimage) const -> base::Identifier
    {
        return factory().IdentifierFromPreimage(ReadView{preimage});
    }
    auto text(const base::Identifier& in) const -> std::string
    {
        return in.AsBase58(crypto());
    }
    // The record stored under key; the test fails when there is none.
    template <typename Record>
    auto stored(const util::storage::Hash& key) const -> Record
    {
        return stored<Record>(store_, key);
    }
    template <typename Record>
    static auto stored(const TestStore& from, const util::storage::Hash& key)
        -> Record
    {
        auto bytes = std::string{};
        auto out = Record{};
        EXPECT_TRUE(from.Load(
            key, util::storage::ErrorReporting::verbose, util::writer(bytes),
            nullptr));
        EXPECT_TRUE(out.ParseFromString(bytes));

        return out;
    }
};
}  // namespace lumvex::test::storage

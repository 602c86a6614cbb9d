#pragma once

// The session's storage front end over LMDB on a test data folder, for the
// subaccount tests and benches that save to real storage.

#include <chrono>
#include <memory>

#include "FakeSession.hpp"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/v2/api/session/storage/StorageFront.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"

namespace lumvex::blockchain::crypto::test
{
// Closes store, if open, then opens the files of config as a new process
// would and gives the store to session.
inline auto open_storage(
    lumvex::test::FakeSession& session,
    const util::storage::driver::Config& config,
    std::shared_ptr<api::session::StoragePrivate>& store) -> void
{
    session.UseStorage(nullptr);
    store.reset();
    store = lumvex::factory::StorageAPI(
        session.Context(), session.ContextFactory(), config, 0, {},
        api::session::storage::Collector{
            nullptr,
            {},
            [] { return std::chrono::system_clock::now(); }});
    store->InitBackup();
    store->Start();
    store->Upgrade();
    session.UseStorage(store.get());
}
}  // namespace lumvex::blockchain::crypto::test

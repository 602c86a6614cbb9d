#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

#include <lmdb.h>

#include <chrono>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.internal.hpp"

namespace lumvex::util::storage::lmdb
{
WriterThread::WriterThread(MDB_env* env) noexcept
    : env_(env)
    , thread_([this] { run(); })
{
}

auto WriterThread::Abort(MDB_txn* txn) noexcept -> void
{
    submit(Op::Abort, txn);
}

auto WriterThread::Begin(MDB_txn*& out) noexcept -> int
{
    const auto rc = submit(Op::Begin, nullptr);
    out = txn_;

    return rc;
}

auto WriterThread::Commit(MDB_txn* txn) noexcept -> int
{
    return submit(Op::Commit, txn);
}

auto WriterThread::run() noexcept -> void
{
    while (true) {
        request_.acquire();

        switch (op_) {
        case Op::Begin: {
            txn_ = nullptr;
            rc_ = ::mdb_txn_begin(env_, nullptr, 0, &txn_);
        } break;
        case Op::Commit: {
            rc_ = ::mdb_txn_commit(txn_);
        } break;
        case Op::Abort: {
            ::mdb_txn_abort(txn_);
            rc_ = 0;
        } break;
        case Op::Stop: {
            return;
        }
        }

        done_.release();
    }
}

auto WriterThread::submit(Op op, MDB_txn* txn) noexcept -> int
{
    op_ = op;
    txn_ = txn;
    request_.release();
    done_.acquire();

    return rc_;
}

WriterThread::~WriterThread()
{
    op_ = Op::Stop;
    request_.release();
    thread_.join();
}

MapGate::MapGate(MDB_env* env) noexcept
    : env_(env)
{
    auto info = MDB_envinfo{};

    if (MDB_SUCCESS == ::mdb_env_info(env_, &info)) { size_ = info.me_mapsize; }
}

auto MapGate::Enter() noexcept -> std::thread::id
{
    constexpr auto patience = std::chrono::seconds{1};
    const auto id = std::this_thread::get_id();
    auto lock = std::unique_lock{lock_};

    if (pending_ && (false == held_.contains(id))) {
        cv_.wait_for(lock, patience, [this] { return false == pending_; });
    }

    ++open_;
    ++held_[id];

    return id;
}

auto MapGate::grow() noexcept -> void
{
    const auto target = size_ * 2u;

    if (const auto rc = ::mdb_env_set_mapsize(env_, target);
        MDB_SUCCESS == rc) {
        auto info = MDB_envinfo{};
        ::mdb_env_info(env_, &info);
        LogVerbose()(LVX_LOC)("map grown from ")(size_)(" to ")(
            info.me_mapsize)(" bytes")
            .Flush();
        size_ = info.me_mapsize;
    } else {
        LogError()(LVX_LOC)("failed to grow the map to ")(target)(" bytes: ")(
            ::mdb_strerror(rc))
            .Flush();
    }

    pending_ = false;
    cv_.notify_all();
}

auto MapGate::Leave(std::thread::id token) noexcept -> void
{
    auto lock = std::unique_lock{lock_};

    if (0u < open_) { --open_; }

    if (auto i = held_.find(token); held_.end() != i) {
        if (0u == --(i->second)) { held_.erase(i); }
    }

    if (pending_ && (0u == open_)) { grow(); }
}

auto MapGate::Request() noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    pending_ = true;

    if (0u == open_) { grow(); }
}

auto MapGate::Size() const noexcept -> std::size_t
{
    auto lock = std::unique_lock{lock_};

    return size_;
}

auto MapGate::WaitGrown(std::size_t seen) noexcept -> bool
{
    constexpr auto patience = std::chrono::seconds{2};
    auto lock = std::unique_lock{lock_};

    if (size_ > seen) { return true; }

    pending_ = true;

    if (0u == open_) { grow(); }

    return cv_.wait_for(lock, patience, [&] { return size_ > seen; });
}

auto TransactionPrivate::End(std::optional<bool> commit) noexcept
    -> std::pair<bool, int>
{
    if (nullptr == txn_) { return {false, 0}; }

    if (commit.has_value()) { success_ = *commit; }

    if (nullptr != child_) {
        child_->End(std::nullopt);
        child_ = nullptr;
    }

    if ((std::thread::id{} != owner_) &&
        (std::this_thread::get_id() != owner_)) {
        // LMDB's writer mutex would stay locked for ever.
        LogAbort()(LVX_LOC)(
            "a transaction begun for its own thread ended on another one")
            .Abort();
    }

    auto out = std::pair<bool, int>{true, 0};

    if (success_) {
        const auto rc = (nullptr == writer_) ? ::mdb_txn_commit(txn_)
                                             : writer_->Commit(txn_);
        out = {MDB_SUCCESS == rc, rc};
    } else if (nullptr == writer_) {
        ::mdb_txn_abort(txn_);
    } else {
        writer_->Abort(txn_);
    }

    txn_ = nullptr;
    writer_ = nullptr;
    owner_ = {};

    if (nullptr != parent_) {
        parent_->child_ = nullptr;
        parent_ = nullptr;
    }

    // After the LMDB transaction is gone: the next writer may begin.
    hold_.reset();

    if (nullptr != gate_) {
        gate_->Leave(entered_);
        gate_ = nullptr;
    }

    return out;
}

Transaction::Transaction(std::unique_ptr<TransactionPrivate> imp) noexcept
    : imp_(std::move(imp))
{
    Expects(nullptr != imp_);
}

Transaction::Transaction() noexcept
    : Transaction(std::make_unique<TransactionPrivate>())
{
}

Transaction::Transaction(Transaction&& rhs) noexcept
    : Transaction()
{
    imp_.swap(rhs.imp_);
}

auto Transaction::operator=(Transaction&& rhs) noexcept -> Transaction&
{
    imp_.swap(rhs.imp_);

    return *this;
}

auto Transaction::Finalize(std::optional<bool> commit) noexcept -> bool
{
    return imp_->End(commit).first;
}

auto Transaction::Internal() const noexcept -> TransactionPrivate&
{
    return *imp_;
}

auto Transaction::SetSuccess(bool value) noexcept -> void
{
    imp_->success_ = value;
}

auto Transaction::Success() const noexcept -> bool
{
    return imp_->success_;
}

Transaction::~Transaction() = default;
}  // namespace lumvex::util::storage::lmdb

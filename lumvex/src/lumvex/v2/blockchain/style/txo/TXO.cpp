#include "lumvex/blockchain/style/txo/TXO.hpp"

#include <lumvex/protobuf/BlockchainBlockPosition.pb.h>
#include <lumvex/protobuf/BlockchainTXO.pb.h>
#include <lumvex/protobuf/BlockchainTransactionOutput.pb.h>

#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTXO.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
auto checked(const protobuf::BlockchainTXO& record) noexcept(false)
    -> const protobuf::BlockchainTXO&
{
    if (false == protobuf::check(util::LogError(), record)) {
        throw std::runtime_error{"invalid protobuf::BlockchainTXO"};
    }

    return record;
}

auto position(
    bool present,
    const protobuf::BlockchainBlockPosition& record) noexcept(false)
    -> block::Position
{
    return present ? block::Position{record} : block::Position{};
}
}  // namespace

TXO::TXO(
    const Outpoint& outpoint,
    transaction::Output&& output,
    const block::Position& mined,
    const block::Position& spent,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , outpoint_(outpoint)
    , output_(std::move(output), alloc)
    , mined_(mined)
    , spent_(spent)
{
}

TXO::TXO(
    const api::Session& session,
    type::Type chain,
    const protobuf::BlockchainTXO& in,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , outpoint_(blockchain::transaction::Hash{checked(in).txid()}, in.index())
    , output_(factory::BitcoinTransactionOutput(
          session.Crypto().Blockchain(),
          session.Factory(),
          chain,
          in.has_txout()
              ? in.txout()
              : protobuf::BlockchainTransactionOutput::default_instance(),
          alloc))
    , mined_(position(in.has_mined(), in.mined()))
    , spent_(position(in.has_spent(), in.spent()))
{
}

TXO::TXO(const TXO& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , outpoint_(rhs.outpoint_)
    , output_(rhs.output_, alloc)
    , mined_(rhs.mined_)
    , spent_(rhs.spent_)
{
}

TXO::TXO(TXO&& rhs) noexcept(false)
    : TXO(Outpoint{},
          transaction::Output{rhs.get_allocator()},
          {},
          {},
          rhs.get_allocator())
{
    swap(rhs);
}

TXO::TXO(TXO&& rhs, allocator_type alloc) noexcept(false)
    : TXO(Outpoint{}, transaction::Output{alloc}, {}, {}, alloc)
{
    *this = std::move(rhs);
}

auto TXO::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto TXO::ID() const noexcept -> const Outpoint&
{
    return outpoint_;
}

auto TXO::Mined() const noexcept -> const block::Position&
{
    return mined_;
}

auto TXO::Mined() noexcept -> block::Position&
{
    return mined_;
}

auto TXO::operator=(TXO&& rhs) noexcept(false) -> TXO&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else {
        outpoint_ = rhs.outpoint_;
        output_ = rhs.output_;
        mined_ = rhs.mined_;
        spent_ = rhs.spent_;
    }

    return *this;
}

auto TXO::Serialize(const api::Session& session, protobuf::BlockchainTXO& out)
    const noexcept -> bool
{
    try {
        auto record = protobuf::BlockchainTXO{};
        record.set_version(1);
        record.set_txid(std::string{outpoint_.Txid()});
        record.set_index(outpoint_.Index());

        if (false ==
            output_.Internal().Serialize(session, *record.mutable_txout())) {
            util::LogError()(LVX_LOC)("failed to serialize txout").Flush();

            return false;
        }

        if (false == mined_.Serialize(*record.mutable_mined())) {
            util::LogError()(LVX_LOC)("failed to serialize mined position")
                .Flush();

            return false;
        }

        if (false == spent_.Serialize(*record.mutable_spent())) {
            util::LogError()(LVX_LOC)("failed to serialize spent position")
                .Flush();

            return false;
        }

        if (false == protobuf::check(util::LogError(), record)) {
            return false;
        }

        out.Swap(&record);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto TXO::Serialize(const api::Session& session) const noexcept(false)
    -> protobuf::BlockchainTXO
{
    auto out = protobuf::BlockchainTXO{};

    if (false == Serialize(session, out)) {
        throw std::runtime_error{"TXO serialization error"};
    }

    return out;
}

auto TXO::Spent() const noexcept -> const block::Position&
{
    return spent_;
}

auto TXO::Spent() noexcept -> block::Position&
{
    return spent_;
}

auto TXO::swap(TXO& rhs) noexcept(false) -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(outpoint_, rhs.outpoint_);
    output_.swap(rhs.output_);
    mined_.swap(rhs.mined_);
    spent_.swap(rhs.spent_);
}

auto TXO::Value() const noexcept -> const transaction::Output&
{
    return output_;
}

auto TXO::Value() noexcept -> transaction::Output&
{
    return output_;
}

TXO::~TXO() = default;
}  // namespace lumvex::blockchain::style::txo

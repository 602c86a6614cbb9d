#include "lumvex/v2/blockchain/style/txo/block/pkt/Parser.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"

namespace lumvex::blockchain::style::txo::variation::pkt::block::internal
{
auto block_maker_() noexcept -> std::atomic<BlockMaker>&
{
    static auto maker = std::atomic<BlockMaker>{nullptr};

    return maker;
}
}  // namespace lumvex::blockchain::style::txo::variation::pkt::block::internal

namespace lumvex::blockchain::style::txo::variation::pkt::block
{
Parser::Parser(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::pmr::vector<EncodedTransaction>* records,
    util::alloc::Strategy alloc) noexcept(false)
    : style::txo::block::Parser(crypto, chain, records, alloc)
    , proofs_(std::pmr::get_default_resource())
    , proof_bytes_(0)
{
}

auto Parser::construct_block(blockchain::Block& out) noexcept -> bool
{
    const auto makeBlock = internal::block_maker_().load();

    if (nullptr == makeBlock) {
        util::LogError()(LVX_LOC)("no PKT block maker is installed").Flush();

        return false;
    }

    return build_block(out, [&](auto&& transactions) {
        return makeBlock(
            chain_,
            std::move(header_),
            std::move(proofs_),
            proof_bytes_,
            scratch_.txids_,
            scratch_.wtxids_,
            std::move(transactions),
            size_,
            alloc_);
    });
}

auto Parser::find_payload(ReadView& view, bool readCount) noexcept -> bool
{
    try {
        using Base = style::txo::block::Parser;
        const auto keep = (nullptr != records_);
        const auto start = view.size();
        auto type = std::byte{0};

        do {
            Base::check(view, "proof type", 1u);
            type = static_cast<std::byte>(view.front());
            view.remove_prefix(1u);
            const auto length = Base::parse_size(view, "proof size");
            // The type-0 entry is followed by the transaction count, so
            // even an empty entry needs a byte after it.
            Base::check(view, "proof", std::max<std::size_t>(length, 1u));

            if (keep) {
                try {
                    proofs_.emplace_back(type, view.substr(0u, length));
                } catch (const std::exception&) {
                    throw std::runtime_error{"failed to copy proof"};
                }
            }

            view.remove_prefix(length);
        } while (std::byte{0} != type);

        if (keep) { proof_bytes_ = start - view.size(); }

        return Base::find_payload(view, readCount);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

Parser::~Parser() = default;
}  // namespace lumvex::blockchain::style::txo::variation::pkt::block

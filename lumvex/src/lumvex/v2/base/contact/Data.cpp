#include "lumvex/v2/base/contact/Data.hpp"

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/contact/Session.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"

namespace lumvex::base::contact
{
auto Data::InitNyms(const api::session::Client& session) noexcept -> void
{
    using web_of_trust::claim::SectionType;

    if (false == claims_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto& category =
        claims_->get(SectionType::Relationship, web_of_trust::claim::Type{173});

    if (category.IsNull()) { return; }

    const auto& factory = session.Factory();
    primary_nym_ = factory.NymIDFromBase58(category.Primary().Value());

    for (const auto& item : category.All()) {
        const auto id = factory.NymIDFromBase58(item.Value());
        auto& nym = nyms_[id];
        nym = wallet_nym(session, id);

        if (false == nym.IsValid()) {
            util::LogVerbose()(LVX_LOC)("Failed to load nym ")(
                id, session.Crypto())(".")
                .Flush();
        }
    }
}
}  // namespace lumvex::base::contact

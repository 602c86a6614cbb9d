// Installs the reader of contact claims into
// rpc::message::internal::contact_claims_ while the program starts.

#include "lumvex/v2/rpc/message/ContactClaims.hpp"

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace lumvex::rpc::message::session
{
namespace
{
// The contact's id, decoded by the session, owns the claims; a record
// without contact data gives an empty tree of the empty record's version.
auto read(
    const api::Session& api,
    const protobuf::Contact& record,
    util::alloc::Default alloc) noexcept(false)
    -> base::web_of_trust::claim::Data
{
    const auto owner = base::web_of_trust::Claimant{
        std::in_place_type<base::Identifier>,
        api.Factory().IdentifierFromBase58(record.id(), alloc)};

    return factory::claim_data(
        api, owner, record.contactdata(),
        util::alloc::Strategy{alloc, util::alloc::System()});
}

const auto installed_ = [] {
    internal::contact_claims_.store(&read);

    return true;
}();
}  // namespace
}  // namespace lumvex::rpc::message::session

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when nothing
// else here is called by name.
extern "C"
{
    extern const bool lumvex_rpc_message_session_hooks;
    const bool lumvex_rpc_message_session_hooks = true;
}

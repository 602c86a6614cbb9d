#include "lumvex/v2/api/session/Storage.internal.hpp"

#include "lumvex/util/Logger.hpp"

namespace lumvex::api::session::internal
{
namespace
{
class BlankStorage final : public Storage
{
};

// What every load of a store that holds nothing says when asked to.
auto missing(util::storage::ErrorReporting reporting) noexcept -> bool
{
    if (util::storage::ErrorReporting::verbose == reporting) {
        util::LogError()(LVX_LOC)("the session has no storage").Flush();
    }

    return false;
}
}  // namespace

auto Storage::Blank() noexcept -> const Storage&
{
    // Never destroyed: a session may still hand it out at exit.
    static const auto* blank = new BlankStorage{};

    return *blank;
}

auto Storage::AccountAlias(const base::identifier::Account&) const noexcept
    -> std::string
{
    return {};
}

auto Storage::AccountContract(const base::identifier::Account&) const noexcept
    -> base::identifier::UnitDefinition
{
    return base::identifier::UnitDefinition{};
}

auto Storage::AccountIssuer(const base::identifier::Account&) const noexcept
    -> base::identifier::Nym
{
    return base::identifier::Nym{};
}

auto Storage::AccountList() const noexcept -> ObjectList
{
    return {};
}

auto Storage::AccountOwner(const base::identifier::Account&) const noexcept
    -> base::identifier::Nym
{
    return base::identifier::Nym{};
}

auto Storage::AccountServer(const base::identifier::Account&) const noexcept
    -> base::identifier::Notary
{
    return base::identifier::Notary{};
}

auto Storage::AccountSigner(const base::identifier::Account&) const noexcept
    -> base::identifier::Nym
{
    return base::identifier::Nym{};
}

auto Storage::AccountUnit(const base::identifier::Account&) const noexcept
    -> UnitType
{
    return {};
}

auto Storage::AccountsByContract(
    const base::identifier::UnitDefinition&) const noexcept -> AccountSet
{
    return {};
}

auto Storage::AccountsByIssuer(const base::identifier::Nym&) const noexcept
    -> AccountSet
{
    return {};
}

auto Storage::AccountsByOwner(const base::identifier::Nym&) const noexcept
    -> AccountSet
{
    return {};
}

auto Storage::AccountsByServer(const base::identifier::Notary&) const noexcept
    -> AccountSet
{
    return {};
}

auto Storage::AccountsByUnit(UnitType) const noexcept -> AccountSet
{
    return {};
}

auto Storage::Bip47Chain(
    const base::identifier::Nym&,
    const base::identifier::Account&) const noexcept -> UnitType
{
    return {};
}

auto Storage::Bip47ChannelsByChain(
    const base::identifier::Nym&,
    UnitType,
    util::alloc::Strategy alloc) const noexcept -> AccountIDs
{
    return AccountIDs{alloc.result};
}

auto Storage::BlockchainAccountList(
    const base::identifier::Nym&,
    UnitType,
    util::alloc::Strategy alloc) const noexcept -> AccountIDs
{
    return AccountIDs{alloc.result};
}

auto Storage::BlockchainEthereumAccountList(
    const base::identifier::Nym&,
    UnitType,
    util::alloc::Strategy alloc) const noexcept -> AccountIDs
{
    return AccountIDs{alloc.result};
}

auto Storage::BlockchainSubaccountAccountType(
    const base::identifier::Nym&,
    const base::identifier::Account&) const noexcept -> UnitType
{
    return {};
}

auto Storage::BlockchainThreadMap(
    const base::identifier::Nym&,
    const blockchain::transaction::Hash&) const noexcept
    -> std::vector<base::Identifier>
{
    return {};
}

auto Storage::BlockchainTransactionList(
    const base::identifier::Nym&) const noexcept -> std::vector<base::ByteArray>
{
    return {};
}

auto Storage::CheckTokenSpent(
    const base::identifier::Notary&,
    const base::identifier::UnitDefinition&,
    std::uint64_t,
    std::string_view) const noexcept -> bool
{
    return false;
}

auto Storage::ContactAlias(const base::Identifier&) const noexcept
    -> std::string
{
    return {};
}

auto Storage::ContactList() const noexcept -> ObjectList
{
    return {};
}

auto Storage::ContactOwnerNym(const base::identifier::Nym&) const noexcept
    -> base::Identifier
{
    return base::Identifier{};
}

auto Storage::ContactSaveIndices() const noexcept -> void {}

auto Storage::ContactUpgradeLevel() const noexcept -> std::uint32_t
{
    return 0;
}

auto Storage::ContextList(const base::identifier::Nym&) const noexcept
    -> ObjectList
{
    return {};
}

auto Storage::CreateThread(
    const base::identifier::Nym&,
    const base::Identifier&,
    const std::set<base::Identifier>&) const noexcept -> bool
{
    return false;
}

auto Storage::DefaultNym() const noexcept -> base::identifier::Nym
{
    return base::identifier::Nym{};
}

auto Storage::DefaultSeed() const noexcept -> base::identifier::HDSeed
{
    return base::identifier::HDSeed{};
}

auto Storage::DeleteAccount(const base::identifier::Account&) const noexcept
    -> bool
{
    return false;
}

auto Storage::DeleteContact(const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Storage::DeletePaymentWorkflow(
    const base::identifier::Nym&,
    const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Storage::InitBackup() noexcept -> void {}

auto Storage::InitEncryptedBackup(
    const lumvex::crypto::symmetric::Key&) noexcept -> void
{
}

auto Storage::IssuerList(const base::identifier::Nym&) const noexcept
    -> ObjectList
{
    return {};
}

auto Storage::Load(
    const base::identifier::Account&,
    std::string&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::identifier::Account&,
    protobuf::Bip47Channel&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::identifier::Account&,
    protobuf::BlockchainEthereumAccountData&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    protobuf::Ciphertext&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::Identifier&,
    protobuf::Contact&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::Identifier& id,
    protobuf::Contact& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    auto alias = std::string{};

    return Load(id, output, alias, reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::identifier::Nym&,
    protobuf::Context&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::Identifier&,
    protobuf::Credential&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::identifier::Account&,
    protobuf::HDAccount&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::identifier::Nym&,
    protobuf::Issuer&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::Identifier&,
    Box,
    std::string&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym& id,
    protobuf::Nym& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    auto alias = std::string{};

    return Load(id, output, alias, reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    protobuf::Nym&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::Identifier&,
    protobuf::PaymentWorkflow&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::Identifier&,
    Box,
    protobuf::PeerReply&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::Identifier&,
    Box,
    protobuf::PeerRequest&,
    std::chrono::system_clock::time_point&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::identifier::Notary&,
    const base::identifier::UnitDefinition&,
    protobuf::Purse&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::HDSeed&,
    protobuf::Seed&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::HDSeed& id,
    protobuf::Seed& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    auto alias = std::string{};

    return Load(id, output, alias, reporting);
}

auto Storage::Load(
    const base::identifier::Notary& id,
    protobuf::ServerContract& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    auto alias = std::string{};

    return Load(id, output, alias, reporting);
}

auto Storage::Load(
    const base::identifier::Notary&,
    protobuf::ServerContract&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::Load(
    const base::identifier::Nym&,
    const base::Identifier&,
    protobuf::StorageThread&) const noexcept -> bool
{
    return false;
}

auto Storage::Load(
    const base::identifier::UnitDefinition& id,
    protobuf::UnitDefinition& output,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    auto alias = std::string{};

    return Load(id, output, alias, reporting);
}

auto Storage::Load(
    const base::identifier::UnitDefinition&,
    protobuf::UnitDefinition&,
    std::string&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::LoadNym(
    const base::identifier::Nym&,
    Writer&&,
    util::storage::ErrorReporting reporting) const noexcept -> bool
{
    return missing(reporting);
}

auto Storage::LocalNyms() const noexcept -> NymSet
{
    return {};
}

auto Storage::LocalNyms(util::alloc::Strategy alloc) const noexcept -> NymSet
{
    return NymSet{alloc.result};
}

auto Storage::MarkTokenSpent(
    const base::identifier::Notary&,
    const base::identifier::UnitDefinition&,
    std::uint64_t,
    std::string_view) const noexcept -> bool
{
    return false;
}

auto Storage::MoveThreadItem(
    const base::identifier::Nym&,
    const base::Identifier&,
    const base::Identifier&,
    const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Storage::Normalize(const base::identifier::Nym& id, util::alloc::Strategy)
    const noexcept -> base::identifier::Nym
{
    return id;
}

auto Storage::NymBoxList(const base::identifier::Nym&, Box) const noexcept
    -> ObjectList
{
    return {};
}

auto Storage::NymList() const noexcept -> ObjectList
{
    return {};
}

auto Storage::PaymentWorkflowList(const base::identifier::Nym&) const noexcept
    -> ObjectList
{
    return {};
}

auto Storage::PaymentWorkflowLookup(
    const base::identifier::Nym&,
    const base::Identifier&) const noexcept -> base::Identifier
{
    return base::Identifier{};
}

auto Storage::PaymentWorkflowsByAccount(
    const base::identifier::Nym&,
    const base::identifier::Account&) const noexcept -> Workflows
{
    return {};
}

auto Storage::PaymentWorkflowsByState(
    const base::identifier::Nym&,
    base::activity::PaymentWorkflowType,
    base::activity::PaymentWorkflowState) const noexcept -> Workflows
{
    return {};
}

auto Storage::PaymentWorkflowsByUnit(
    const base::identifier::Nym&,
    const base::identifier::UnitDefinition&) const noexcept -> Workflows
{
    return {};
}

auto Storage::PaymentWorkflowState(
    const base::identifier::Nym&,
    const base::Identifier&) const noexcept -> WorkflowState
{
    return {};
}

auto Storage::RelabelThread(const base::Identifier&, std::string_view)
    const noexcept -> bool
{
    return false;
}

auto Storage::RemoveBlockchainThreadItem(
    const base::identifier::Nym&,
    const base::Identifier&,
    blockchain::Type,
    const blockchain::transaction::Hash&) const noexcept -> bool
{
    return false;
}

auto Storage::RemoveNymBoxItem(
    const base::identifier::Nym&,
    Box,
    const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Storage::RemoveServer(const base::identifier::Notary&) const noexcept
    -> bool
{
    return false;
}

auto Storage::RemoveThreadItem(
    const base::identifier::Nym&,
    const base::Identifier&,
    const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Storage::RemoveUnitDefinition(
    const base::identifier::UnitDefinition&) const noexcept -> bool
{
    return false;
}

auto Storage::RenameThread(
    const base::identifier::Nym&,
    const base::Identifier&,
    const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Storage::SeedList() const noexcept -> ObjectList
{
    return {};
}

auto Storage::ServerAlias(const base::identifier::Notary&) const noexcept
    -> std::string
{
    return {};
}

auto Storage::ServerList() const noexcept -> ObjectList
{
    return {};
}

auto Storage::SetAccountAlias(
    const base::identifier::Account&,
    std::string_view) const noexcept -> bool
{
    return false;
}

auto Storage::SetContactAlias(const base::Identifier&, std::string_view)
    const noexcept -> bool
{
    return false;
}

auto Storage::SetDefaultNym(const base::identifier::Nym&) const noexcept -> bool
{
    return false;
}

auto Storage::SetDefaultSeed(const base::identifier::HDSeed&) const noexcept
    -> bool
{
    return false;
}

auto Storage::SetNymAlias(const base::identifier::Nym&, std::string_view)
    const noexcept -> bool
{
    return false;
}

auto Storage::SetPeerRequestTime(
    const base::identifier::Nym&,
    const base::Identifier&,
    Box) const noexcept -> bool
{
    return false;
}

auto Storage::SetReadState(
    const base::identifier::Nym&,
    const base::Identifier&,
    const base::Identifier&,
    bool) const noexcept -> bool
{
    return false;
}

auto Storage::SetSeedAlias(const base::identifier::HDSeed&, std::string_view)
    const noexcept -> bool
{
    return false;
}

auto Storage::SetServerAlias(const base::identifier::Notary&, std::string_view)
    const noexcept -> bool
{
    return false;
}

auto Storage::SetThreadAlias(
    const base::identifier::Nym&,
    const base::Identifier&,
    std::string_view) const noexcept -> bool
{
    return false;
}

auto Storage::SetUnitDefinitionAlias(
    const base::identifier::UnitDefinition&,
    std::string_view) const noexcept -> bool
{
    return false;
}

auto Storage::Start() noexcept -> void {}

auto Storage::Store(const identity::Nym&, std::string_view) const noexcept
    -> bool
{
    return false;
}

auto Storage::Start(std::shared_ptr<const api::internal::Session>) noexcept
    -> void
{
}

auto Storage::Stop() noexcept -> void {}

auto Storage::Store(
    const base::identifier::Account&,
    std::string_view,
    std::string_view,
    const base::identifier::Nym&,
    const base::identifier::Nym&,
    const base::identifier::Nym&,
    const base::identifier::Notary&,
    const base::identifier::UnitDefinition&,
    UnitType) const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const base::identifier::Nym&,
    const base::identifier::Account&,
    const protobuf::Bip47Channel&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const base::identifier::Nym&,
    UnitType,
    const protobuf::BlockchainEthereumAccountData&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(const protobuf::Ciphertext&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(const protobuf::Contact&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(const protobuf::Context&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(const protobuf::Credential&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const base::identifier::Nym&,
    UnitType,
    const protobuf::HDAccount&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(const base::identifier::Nym&, const protobuf::Issuer&)
    const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const base::identifier::Nym&,
    const base::Identifier&,
    const base::Identifier&,
    std::uint64_t,
    std::string_view,
    std::string_view,
    Box,
    const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const base::identifier::Nym&,
    const base::Identifier&,
    blockchain::Type,
    const blockchain::transaction::Hash&,
    std::chrono::system_clock::time_point) const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const base::identifier::Nym&,
    const protobuf::PaymentWorkflow&) const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const protobuf::PeerReply&,
    const base::identifier::Nym&,
    Box) const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const protobuf::PeerRequest&,
    const base::identifier::Nym&,
    Box) const noexcept -> bool
{
    return false;
}

auto Storage::Store(const base::identifier::Nym&, const protobuf::Purse&)
    const noexcept -> bool
{
    return false;
}

auto Storage::Store(
    const base::identifier::HDSeed&,
    const protobuf::Seed&,
    std::string_view) const noexcept -> bool
{
    return false;
}

auto Storage::Store(const protobuf::ServerContract&, std::string_view)
    const noexcept -> bool
{
    return false;
}

auto Storage::Store(const protobuf::UnitDefinition&, std::string_view)
    const noexcept -> bool
{
    return false;
}

auto Storage::ThreadAlias(const base::identifier::Nym&, const base::Identifier&)
    const noexcept -> std::string
{
    return {};
}

auto Storage::ThreadList(const base::identifier::Nym&, bool) const noexcept
    -> ObjectList
{
    return {};
}

auto Storage::UnaffiliatedBlockchainTransaction(
    const base::identifier::Nym&,
    const blockchain::transaction::Hash&) const noexcept -> bool
{
    return false;
}

auto Storage::UnitDefinitionAlias(
    const base::identifier::UnitDefinition&) const noexcept -> std::string
{
    return {};
}

auto Storage::UnitDefinitionList() const noexcept -> ObjectList
{
    return {};
}

auto Storage::UnreadCount(const base::identifier::Nym&, const base::Identifier&)
    const noexcept -> std::size_t
{
    return 0;
}

auto Storage::Upgrade() noexcept -> void {}
}  // namespace lumvex::api::session::internal

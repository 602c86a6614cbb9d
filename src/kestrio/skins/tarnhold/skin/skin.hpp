#pragma once

#include <QSize>
#include <string>

namespace kestrio::skins::tarnhold
{
// Window sizes; a size with a zero width or height is not applied.
auto qml_default_size() noexcept -> QSize;
auto qml_minimum_size() noexcept -> QSize;
auto qml_maximum_size() noexcept -> QSize;
}  // namespace kestrio::skins::tarnhold

namespace ulmora::common::cli
{
// The wallet's local RPC endpoint, shared by the wallet (which listens there)
// and the command-line client (which connects there): "ipc://" + the generic
// data location + "/lvrpc/Tarnhold.sock". The socket folder is made on every
// call, owner-only; a folder that cannot be made, is a symbolic link or
// belongs to another user ends the process with a fatal message.
auto rpc_endpoint() noexcept -> std::string;
}  // namespace ulmora::common::cli

#pragma once

namespace kestrio::common::api
{
struct SerializedContracts;
}  // namespace kestrio::common::api

namespace kestrio::skins::tarnhold
{
// The program: the command-line client when the command line names a
// command (or asks for help), otherwise the wallet. Returns the exit status.
auto run_program(int& argc, char** argv) noexcept -> int;
// The wallet's restart loop: builds, runs and destroys one application
// object per pass until a pass ends with a code other than restart or
// factory reset, which it returns.
auto run_wallet(
    const common::api::SerializedContracts& contracts,
    int& argc,
    char** argv) noexcept -> int;
}  // namespace kestrio::skins::tarnhold

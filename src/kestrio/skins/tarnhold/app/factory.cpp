#include <boost/program_options.hpp>
#include <exception>

#include "kestrio/common/api.hpp"
#include "kestrio/skins/tarnhold/app/imp.hpp"
#include "kestrio/skins/tarnhold/app/qml.hpp"

namespace po = boost::program_options;

namespace kestrio::skins::tarnhold
{
auto App::Imp::factory(App& parent, int& argc, char** argv) noexcept
    -> std::unique_ptr<Imp>
{
    auto advanced = false;

    try {
        auto description = po::options_description{
            common::Api::Name().toStdString() + " options", 80U, 40U};
        description.add_options()(
            "advanced", po::value<bool>(&advanced)->implicit_value(true),
            "Use advanced gui");
        auto vm = po::variables_map{};
        // The core library's options and the command line's pass through.
        po::store(
            po::command_line_parser(argc, argv)
                .options(description)
                .allow_unregistered()
                .run(),
            vm);
        po::notify(vm);
    } catch (const std::exception&) {
        // An unreadable option of our own changes nothing.
    }

    return choose_interface(parent, argc, argv, advanced);
}

auto App::Imp::choose_interface(
    App& parent,
    int& argc,
    char** argv,
    bool) noexcept -> std::unique_ptr<Imp>
{
    return std::make_unique<QmlApp>(parent, argc, argv);
}
}  // namespace kestrio::skins::tarnhold

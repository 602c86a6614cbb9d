# Every third-party library comes from Debian 12 packages (scripts/install-deps).
# Each is found here once and offered as an imported target, so an area only
# names what it links.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(Boost 1.81.0 CONFIG REQUIRED COMPONENTS json program_options iostreams thread container system stacktrace_backtrace)
find_package(Protobuf REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Qml Quick QuickControls2 Svg Charts Test)
# Only the targets with Qt classes run moc (they ask for it); nothing uses
# uic. qt_standard_project_setup() would otherwise give every target an extra
# scanning step.
set(CMAKE_AUTOMOC OFF)
set(CMAKE_AUTOUIC OFF)
qt_standard_project_setup()

pkg_check_modules(ZMQ REQUIRED IMPORTED_TARGET libzmq)
pkg_check_modules(BOTAN REQUIRED IMPORTED_TARGET botan-2)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(SECP256K1 REQUIRED IMPORTED_TARGET libsecp256k1)
pkg_check_modules(LMDB REQUIRED IMPORTED_TARGET lmdb)
pkg_check_modules(QRCODEGEN REQUIRED IMPORTED_TARGET qrcodegencpp)
pkg_check_modules(SIMPLEINI REQUIRED IMPORTED_TARGET simpleini)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)

add_library(lumvex::zmq ALIAS PkgConfig::ZMQ)
add_library(lumvex::botan ALIAS PkgConfig::BOTAN)
add_library(lumvex::sodium ALIAS PkgConfig::SODIUM)
add_library(lumvex::secp256k1 ALIAS PkgConfig::SECP256K1)
add_library(lumvex::lmdb ALIAS PkgConfig::LMDB)
add_library(lumvex::qrcodegen ALIAS PkgConfig::QRCODEGEN)
# Unicode normalisation of seed words and passphrases.
add_library(lumvex::icu ALIAS PkgConfig::ICU)

add_library(lumvex_simpleini INTERFACE)
target_link_libraries(lumvex_simpleini INTERFACE PkgConfig::SIMPLEINI)
target_compile_definitions(lumvex_simpleini INTERFACE SI_CONVERT_ICU)
add_library(lumvex::simpleini ALIAS lumvex_simpleini)

# Stack traces resolve source lines in-process through Boost's libbacktrace
# build, so a fatal line needs no helper process.
add_library(lumvex_stacktrace INTERFACE)
target_compile_definitions(lumvex_stacktrace INTERFACE BOOST_STACKTRACE_LINK BOOST_STACKTRACE_USE_BACKTRACE)
target_link_libraries(lumvex_stacktrace INTERFACE Boost::stacktrace_backtrace Boost::headers ${CMAKE_DL_LIBS})
add_library(lumvex::stacktrace ALIAS lumvex_stacktrace)

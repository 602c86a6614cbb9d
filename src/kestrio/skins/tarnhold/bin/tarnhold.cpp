#include "kestrio/skins/tarnhold/main.hpp"

int main(int argc, char** argv)
{
    return kestrio::skins::tarnhold::run_program(argc, argv);
}

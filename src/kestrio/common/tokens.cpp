#include "kestrio/common/tokens.hpp"

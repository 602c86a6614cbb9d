#pragma once

#include "lumvex/v2/api/paths/Paths.internal.hpp"  // IWYU pragma: export

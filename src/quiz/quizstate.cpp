#include "quiz/quizstate.h"

static_assert(sizeof(Route) == 16 * sizeof(std::int32_t), "a route is 16 plain integers");

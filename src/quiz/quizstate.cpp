#include "quiz/quizstate.h"

// Guarantees a Route is exactly its sixteen integers with no padding.
static_assert(sizeof(Route) == routeLength * sizeof(std::int32_t), "a route is plain integers");

#pragma once

#include "quiz/quizstate.h"

#include <QString>

#include <array>
#include <optional>

// Turns the route cells (cell n at index n-1) into entered: an empty cell reads as 0, so a
// route of fewer points ends in zeros. On the first cell that is no integer text it stops and
// returns the conversion message; the positions before it are updated, it and later are not.
using RouteCells = std::array<QString, routeLength>;

std::optional<QString> readRoute(const RouteCells &cells, Route &entered);

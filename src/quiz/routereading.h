#pragma once

#include "quiz/quizstate.h"

#include <QString>

#include <array>
#include <optional>

// Turns the 16 route cells (cell n at index n-1) into entered: an empty cell reads as 0, so a
// route of fewer points ends in zeros. On the first cell that is no integer text it stops and
// returns the conversion message; the positions before it are updated, it and later are not.
std::optional<QString> readRoute(const std::array<QString, 16> &cells, Route &entered);

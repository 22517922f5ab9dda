#pragma once

#include <cstddef>

// The quiz's dimensions, written here once: QuizState's tables, the route row, the loader, the
// task cycle, the tools and the tests all take them from here.
inline constexpr int taskCount = 10;
inline constexpr int hintLinesPerTask = 4;
inline constexpr int hintLineCount = taskCount * hintLinesPerTask;
inline constexpr int rankCount = 12;
inline constexpr int routeLength = 16;
inline constexpr int answerCount = taskCount * routeLength;
// The longest rank name and hint line that are kept, in bytes; longer ones are cut.
inline constexpr std::size_t rankNameCapacity = 40;
inline constexpr std::size_t hintLineCapacity = 60;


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

// The character codes the route row's key filter and its editor act on, as the platform's edit
// control delivers them.
namespace CharCode {
inline constexpr char CtrlA = 1;
inline constexpr char CtrlC = 3;
inline constexpr char Backspace = 8;
inline constexpr char Enter = 13;
inline constexpr char CtrlV = 22;
inline constexpr char CtrlX = 24;
inline constexpr char CtrlZ = 26;
} // namespace CharCode

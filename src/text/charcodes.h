#pragma once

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

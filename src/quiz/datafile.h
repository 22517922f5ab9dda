#pragma once

#include <string_view>

// The quiz's three data files, in the folder dataDirectoryName below the working directory.
enum class DataFile { Questions, Hints, Answers };

inline constexpr std::string_view dataDirectoryName = "mapo";
std::string_view dataFileName(DataFile file); // "vopr.txt", "pods.txt", "ob.txt"

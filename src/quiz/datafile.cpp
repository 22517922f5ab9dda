/*
 * Maps each DataFile to its file name; a value outside the enum gives an empty view.
 */
#include "quiz/datafile.h"

std::string_view dataFileName(DataFile file)
{
    switch (file) {
    case DataFile::Questions:
        return "vopr.txt";
    case DataFile::Hints:
        return "pods.txt";
    case DataFile::Answers:
        return "ob.txt";
    }
    return {};
}

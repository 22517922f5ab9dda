#pragma once

#include "quiz/quizstate.h"

#include <string>

// Small rules of the task cycle. They read only inside the tables of QuizState, whatever
// number they are given.
bool routesMatch(const Route &entered, const Route &expected);

// The hint line that task taskNo's hints begin with; the others follow it.
int firstHintLine(int taskNo);

// The four hint lines of task taskNo joined by single CRs; four empty lines ("\r\r\r") for a
// number outside the tasks.
std::string hintText(const QuizState &state, int taskNo);

// The name of rank rankNo; empty below 1, the top rank's name above the last.
std::string rankText(const QuizState &state, int rankNo);

// Stores the twelve rank names, as Windows-1251 bytes, into RankNames from the first on.
void storeRankNames(QuizState &state);

#pragma once

#include "quiz/quizdimensions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A table indexed from First to Last, as every table of the quiz is. Indexing outside the
// range throws std::out_of_range rather than reading a neighbour's memory.
template <typename T, int First, int Last>
class IndexedArray
{
public:
    static constexpr int first = First;
    static constexpr int last = Last;
    static constexpr std::size_t count = Last - First + 1;

    T &operator[](int i) { return m_items.at(offset(i)); }
    const T &operator[](int i) const { return m_items.at(offset(i)); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    friend bool operator==(const IndexedArray &, const IndexedArray &) = default;

private:
    static std::size_t offset(int i)
    {
        if (i < First || i > Last)
            throw std::out_of_range("index outside the table");
        return std::size_t(i - First);
    }

    std::array<T, count> m_items{};
};

// A byte text of at most Capacity bytes: storing a longer text keeps only its first bytes.
template <std::size_t Capacity>
class BoundedText
{
public:
    static constexpr std::size_t capacity = Capacity;

    BoundedText() = default;
    BoundedText(std::string_view text) : m_text(text.substr(0, Capacity)) { }
    BoundedText &operator=(std::string_view text)
    {
        m_text.assign(text.substr(0, Capacity));
        return *this;
    }

    const std::string &str() const { return m_text; }
    operator std::string_view() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    std::size_t size() const { return m_text.size(); }

    friend bool operator==(const BoundedText &, const BoundedText &) = default;

private:
    std::string m_text;
};

using Route = IndexedArray<std::int32_t, 1, routeLength>;

// The quiz data the main window holds for the whole run. Texts are Windows-1251 bytes as they
// stand in the data files; they are decoded only for display.
struct QuizState
{
    IndexedArray<BoundedText<rankNameCapacity>, 1, rankCount> RankNames;
    IndexedArray<std::string, 1, taskCount> Questions;
    IndexedArray<BoundedText<hintLineCapacity>, 1, hintLineCount> HintLines;
    Route EnteredRoute;
    IndexedArray<Route, 1, taskCount> AnswerTable;
    Route CurrentAnswer;
    std::int32_t TaskNo = 0;
    std::int32_t RankNo = 0;

    friend bool operator==(const QuizState &, const QuizState &) = default;
};

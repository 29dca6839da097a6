#pragma once
// The grades of the ladder: a puzzle's grade is the class of the hardest technique its easiest
// path uses.

#include <array>
#include <optional>
#include <string_view>

#include "board/indexing.hpp"

namespace rastrix::ladder {

enum class Grade { Easy, Medium, Hard, VeryHard, Extreme, SearchOnly };

struct GradeFacts {
    Grade grade;
    std::string_view name;       // as the windows and the rating print it
    std::string_view levelName;  // as the command line takes it; "" where it takes none
    std::string_view classes;    // the techniques of the grade, for the reader
};

inline constexpr std::array<GradeFacts, 6> kGrades = {{
    {Grade::Easy, "leicht", "leicht", "singles"},
    {Grade::Medium, "mittel", "mittel", "intersections, subsets"},
    {Grade::Hard, "schwer", "schwer", "fish, wings, uniqueness"},
    {Grade::VeryHard, "sehr schwer", "sehr-schwer", "chains, single-value patterns, ALS"},
    {Grade::Extreme, "extrem", "extrem", "forcing chains, forcing nets"},
    {Grade::SearchOnly, "nur mit Suche", "", "beyond the ladder"},
}};

constexpr const GradeFacts& facts(Grade grade) { return at(kGrades, static_cast<int>(grade)); }

// The grade a command line level names ("leicht" … "extrem"), or nothing.
constexpr std::optional<Grade> gradeOfLevel(std::string_view level) {
    for (const GradeFacts& g : kGrades)
        if (!g.levelName.empty() && level == g.levelName) return g.grade;
    return std::nullopt;
}

}  // namespace rastrix::ladder

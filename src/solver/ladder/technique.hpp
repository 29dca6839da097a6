#pragma once
// The techniques of the ladder, easiest first, each with its number on the difficulty scale that
// players know from the common 9 x 9 rating (tenths: 23 is 2.3) and its grade. The ladder tries
// them in the order of their numbers; the table's order breaks ties. Diagonal counterparts share
// the row of their technique: a diagonal is one more unit.

#include <array>
#include <string_view>

#include "board/indexing.hpp"
#include "solver/ladder/grade.hpp"

namespace rastrix::ladder {

enum class Technique {
    FullHouse,
    HiddenSingleBlock,
    HiddenSingleLine,  // row, column or diagonal
    NakedSingle,
    Pointing,
    Claiming,
    NakedPair,
    XWing,
    HiddenPair,
    FinnedXWing,  // and sashimi
    NakedTriple,
    Swordfish,
    HiddenTriple,
    FinnedSwordfish,
    XYWing,
    XYZWing,
    UniqueRectangle,
    NakedQuad,
    Jellyfish,
    HiddenQuad,
    FinnedJellyfish,
    BugPlusOne,
    Skyscraper,
    TwoStringKite,
    EmptyRectangle,
    WWing,
    SimpleColouring,
    XChain,
    XYChain,
    AlsXz,
    AlternatingChain,
    GroupedXChain,
    GroupedAlternatingChain,
    CellForcingChain,
    ContradictionChain,
    UnitForcingChain,
    ForcingNet,
};

struct TechniqueFacts {
    Technique technique;
    std::string_view name;  // German, as hints and the path name it
    int tenths;             // the number on the scale, times ten
    Grade grade;
};

inline constexpr std::array<TechniqueFacts, 37> kTechniques = {{
    {Technique::FullHouse, "Letzte freie Zelle", 10, Grade::Easy},
    {Technique::HiddenSingleBlock, "Versteckter Single im Block", 12, Grade::Easy},
    {Technique::HiddenSingleLine, "Versteckter Single in Zeile, Spalte oder Diagonale", 15, Grade::Easy},
    {Technique::NakedSingle, "Nackter Single", 23, Grade::Easy},
    {Technique::Pointing, "Block-Linien-Reduktion (Pointing)", 26, Grade::Medium},
    {Technique::Claiming, "Linien-Block-Reduktion (Claiming)", 28, Grade::Medium},
    {Technique::NakedPair, "Nacktes Paar", 30, Grade::Medium},
    {Technique::XWing, "X-Wing", 32, Grade::Hard},
    {Technique::HiddenPair, "Verstecktes Paar", 34, Grade::Medium},
    // A fish with fins: the fish's number and 0.2 for the second case a player must follow (a
    // fin true), equal to or below the next larger fish; sashimi fish share the row.
    {Technique::FinnedXWing, "X-Wing mit Flosse", 34, Grade::Hard},
    {Technique::NakedTriple, "Nacktes Tripel", 36, Grade::Medium},
    {Technique::Swordfish, "Swordfish", 38, Grade::Hard},
    {Technique::HiddenTriple, "Verstecktes Tripel", 40, Grade::Medium},
    {Technique::FinnedSwordfish, "Swordfish mit Flosse", 40, Grade::Hard},
    {Technique::XYWing, "XY-Wing", 42, Grade::Hard},
    {Technique::XYZWing, "XYZ-Wing", 44, Grade::Hard},
    {Technique::UniqueRectangle, "Eindeutigkeits-Rechteck", 45, Grade::Hard},
    {Technique::NakedQuad, "Nacktes Quartett", 50, Grade::Medium},
    {Technique::Jellyfish, "Jellyfish", 52, Grade::Hard},
    {Technique::HiddenQuad, "Verstecktes Quartett", 54, Grade::Medium},
    {Technique::FinnedJellyfish, "Jellyfish mit Flosse", 54, Grade::Hard},
    {Technique::BugPlusOne, "BUG+1", 56, Grade::Hard},
    {Technique::Skyscraper, "Skyscraper", 65, Grade::VeryHard},
    {Technique::TwoStringKite, "Drachen (2-String Kite)", 66, Grade::VeryHard},
    {Technique::EmptyRectangle, "Leeres Rechteck", 66, Grade::VeryHard},
    {Technique::WWing, "W-Wing", 66, Grade::VeryHard},
    {Technique::SimpleColouring, "Einfache Färbung", 67, Grade::VeryHard},
    {Technique::XChain, "X-Kette", 68, Grade::VeryHard},
    {Technique::XYChain, "XY-Kette", 68, Grade::VeryHard},
    {Technique::AlsXz, "ALS-XZ", 69, Grade::VeryHard},
    {Technique::AlternatingChain, "Alternierende Kette (AIC)", 70, Grade::VeryHard},
    // Groups make a chain harder to follow than the plain chain of its kind: above both.
    {Technique::GroupedXChain, "Gruppierte X-Kette", 70, Grade::VeryHard},
    {Technique::GroupedAlternatingChain, "Gruppierte alternierende Kette", 71, Grade::VeryHard},
    {Technique::CellForcingChain, "Zellen-Forcing-Kette", 72, Grade::Extreme},
    {Technique::ContradictionChain, "Widerspruchskette", 73, Grade::Extreme},
    {Technique::UnitForcingChain, "Einheiten-Forcing-Kette", 75, Grade::Extreme},
    {Technique::ForcingNet, "Forcing-Netz", 76, Grade::Extreme},
}};

constexpr const TechniqueFacts& facts(Technique technique) { return at(kTechniques, static_cast<int>(technique)); }

// The techniques that rest on the puzzle having exactly one completion (uniqueness.hpp).
constexpr bool restsOnUniqueness(Technique technique) {
    return technique == Technique::UniqueRectangle || technique == Technique::BugPlusOne;
}

constexpr bool tableInEnumOrder() {
    for (int i = 0; i < count(kTechniques); ++i)
        if (static_cast<int>(at(kTechniques, i).technique) != i) return false;
    return true;
}
static_assert(tableInEnumOrder(), "kTechniques lists every technique once, in the order of the enum");

}  // namespace rastrix::ladder

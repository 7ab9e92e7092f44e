// The names the generators of large inputs draw from (UTF-8), shared by the
// generated database and the generated GDF file so that both describe the
// same kind of family tree.
#pragma once

namespace GeneratedNames {

inline constexpr const char* Surnames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner",
                                           "Becker", "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter",
                                           "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann"};
inline constexpr const char* GivenNames[] = {"Johann", "Anna", "Maria", "Georg", "Heinrich", "Katharina",
                                             "Friedrich", "Elisabeth", "Wilhelm", "Margarethe", "Karl", "Sophie",
                                             "Peter", "Dorothea", "Jürgen", "Christina"};
inline constexpr const char* Occupations[] = {"Bauer", "Schuhmacher", "Schneider", "Lehrer", "Kaufmann",
                                              "Tagelöhner", "Müller", "Schmied", "Zimmermann", "Fischer"};
inline constexpr const char* Places[] = {"Hamburg", "Altona", "Kiel", "Lübeck", "Bremen", "Hannover",
                                         "Celle", "Lüneburg", "Stade", "Buxtehude", "Itzehoe", "Husum"};

}  // namespace GeneratedNames

#include "support/ExampleGdf.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CodePages.h"
#include "support/GeneratedNames.h"

namespace {

// Code page 850 byte of each Windows-1252 byte (0 where there is none),
// the inverse of the platform's OEM table for code page 850.
std::array<unsigned char, 256> OemOfAnsiTable() {
  const int previous = GetOemCodePage();
  SetOemCodePage(850);
  std::array<unsigned char, 256> table{};
  // Bytes below 0x80 are ASCII in both; above, the lowest OEM byte of a
  // Windows-1252 byte wins.
  for (int oem = 255; oem >= 0x80; --oem) {
    const unsigned char ansi = OemToAnsiChar(static_cast<unsigned char>(oem));
    if (ansi >= 0x80) table[ansi] = static_cast<unsigned char>(oem);
  }
  SetOemCodePage(previous);
  return table;
}

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) throw std::invalid_argument("not UTF-8: " + text);
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

}  // namespace

std::string Oem850FromUtf8(const std::string& text) {
  static const std::array<unsigned char, 256> oemOfAnsi = OemOfAnsiTable();
  std::string out;
  out.reserve(text.size());
  for (const char32_t point : CodePoints(text)) {
    unsigned char ansi = 0;
    if (!UnicodeToAnsi(point, ansi)) throw std::invalid_argument("no Windows-1252 character in " + text);
    if (ansi < 0x80) {
      out += static_cast<char>(ansi);
      continue;
    }
    const unsigned char oem = oemOfAnsi[ansi];
    if (oem == 0) throw std::invalid_argument("no code page 850 character in " + text);
    out += static_cast<char>(oem);
  }
  return out;
}

namespace {

// A place with the details the genealogy program exports beside its name.
struct TPlace {
  const char* Name;
  const char* Country;
  const char* PostalCode;
  const char* Territory;
  const char* FurtherPostalCode;
  const char* Abbreviation;
};

// A source of the register: its name and the output form printed for it.
struct TSourceName {
  const char* Name;
  const char* OutputForm;  // "" when the name is printed
};

struct TCitation {
  const TSourceName* Source = nullptr;
  std::string Page, Position, Register;
  std::vector<std::string> Quote;  // lines of the quoted source text
  std::string Comment;
  // Written under a "ST.Q" head line. Otherwise the lines stand at the
  // level of the event's own lines, which holds no quote: a flat "ST.Q.ORIG"
  // line would begin a citation of its own.
  bool UnderHead = false;
};

struct TWitness {
  const char* Xref;
  const char* Role;  // GODPARENT, WITNESS_OF_MARRIAGE
};

// One fact of the subject areas, or a preferred occupation or title.
struct TFact {
  std::string Tag;    // "ST.SACH." and the fact code, "ST.HBER", "ST.HTIT"
  std::string Value;  // on the head line (ST.HBER, ST.HTIT)
  std::string Label;  // ST.SACH.KZ
  std::string Register;  // ST.REG: the value as the register prints it
  std::string Start, StartStatus, End, EndStatus;  // YYYYMMDD and status letters
  bool OldEndStatusTag = false;                    // ST.DATUM.B.STAT instead of ST.DAT.B.STAT
  const TPlace* Place = nullptr;
  std::string PlacePrefix;  // a word before the place name, such as bei
  std::string PlaceStatus;
  std::string ShortRemark;  // ST.ZUS
  std::optional<TCitation> Citation;
  std::vector<std::string> Remark;  // NOTE and CONT lines
  std::vector<TWitness> Witnesses;  // _WTN with TYPE
};

class TGdfText {
public:
  void Line(int level, const std::string& tag, const std::string& value = {}) {
    Text += std::to_string(level);
    Text += ' ';
    Text += tag;
    if (!value.empty()) {
      Text += ' ';
      Text += value;
    }
    Text += "\r\n";
  }

  // A note: its first line on the head line, the others as CONT lines below.
  void Note(int level, const std::vector<std::string>& lines) {
    Line(level, "NOTE", lines.at(0));
    for (std::size_t i = 1; i < lines.size(); ++i) Line(level + 1, "CONT", lines[i]);
  }

  void CitationLines(int level, const TCitation& c) {
    Line(level, "ST.Q.QUELLE", c.Source->Name);
    if (*c.Source->OutputForm) Line(level, "ST.Q.AUS", c.Source->OutputForm);
    if (!c.Page.empty()) Line(level, "ST.Q.SEITE", c.Page);
    if (!c.Position.empty()) Line(level, "ST.Q.POS", c.Position);
    if (!c.Register.empty()) Line(level, "ST.Q.REG", c.Register);
    for (const std::string& q : c.Quote) Line(level, "ST.Q.ORIG", q);
    if (!c.Comment.empty()) Line(level, "ST.Q.KOMM", c.Comment);
  }

  // A citation of a person or family ("ST.SACH.#QQQ").
  void OwnerCitation(const TCitation& c) {
    if (!c.UnderHead && !c.Quote.empty()) throw std::logic_error("a quote needs the citation's head line");
    Line(1, "ST.SACH.#QQQ");
    CitationLines(c.UnderHead ? 2 : 1, c);
  }

  void Fact(const TFact& f) {
    Line(1, f.Tag, f.Value);
    if (!f.Label.empty()) Line(2, "ST.SACH.KZ", f.Label);
    if (!f.Register.empty()) Line(2, "ST.REG", f.Register);
    if (!f.Start.empty()) Line(2, "ST.DAT.V", f.Start);
    if (!f.StartStatus.empty()) Line(2, "ST.DAT.V.STAT", f.StartStatus);
    if (!f.End.empty()) Line(2, "ST.DAT.B", f.End);
    if (!f.EndStatus.empty()) Line(2, f.OldEndStatusTag ? "ST.DATUM.B.STAT" : "ST.DAT.B.STAT", f.EndStatus);
    if (f.Place != nullptr) {
      const TPlace& p = *f.Place;
      Line(2, "PLAC", f.PlacePrefix.empty() ? p.Name : f.PlacePrefix + " " + p.Name);
      if (!f.PlaceStatus.empty()) Line(2, "ST.ORT.STAT", f.PlaceStatus);
      // The place's details: the import keeps none of them with the event.
      if (*p.Country) Line(2, "ST.ORT.LAND", p.Country);
      if (*p.PostalCode) Line(2, "ST.ORT.PLZ1", p.PostalCode);
      if (*p.Territory) Line(2, "ST.ORT.TER", p.Territory);
      if (*p.FurtherPostalCode) Line(2, "ST.ORT.PLZ2", p.FurtherPostalCode);
      if (*p.Abbreviation) Line(2, "ST.ORT.ABK", p.Abbreviation);
    }
    if (!f.ShortRemark.empty()) Line(2, "ST.ZUS", f.ShortRemark);
    if (f.Citation) {
      if (f.Citation->UnderHead) {
        Line(2, "ST.Q");
        CitationLines(3, *f.Citation);
      } else {
        if (!f.Citation->Quote.empty()) throw std::logic_error("a quote needs the citation's head line");
        CitationLines(2, *f.Citation);
      }
    }
    if (!f.Remark.empty()) Note(2, f.Remark);
    for (const TWitness& w : f.Witnesses) {
      Line(2, "_WTN", w.Xref);
      Line(3, "TYPE", w.Role);
    }
  }

  // A picture of a person: the file and the title shown with it.
  void Picture(const std::string& file, const std::string& title) {
    Line(1, "ST.BILD", file);
    Line(2, "_TITRE", title);
  }

  // A name part kept apart from the main name: type #V a married name, #0 a variation.
  void StirpaName(const std::string& name, const std::string& type) {
    Line(1, "ST.NAME", name);
    Line(2, "ST.NAME.TYP", type);
  }

  // The header the program writes, with the file name it was exported to.
  void Header(const std::string& fileName) {
    Line(0, "HEAD");
    Line(1, "SOUR", "STIRPA");
    Line(2, "VERS", "4.0");
    Line(2, "NAME", "Stirpa");
    Line(1, "DATE", "1 JUN 2025");
    Line(2, "TIME", "12:00:00");
    Line(1, "CHAR", "IBMPC");
    Line(1, "LANG", "German");
    Line(1, "FILE", fileName);
    Line(1, "GEDC");
    Line(2, "VERS", "5.5");
    Line(2, "FORM", "LINEAGE-LINKED");
  }

  std::string Text;  // UTF-8 until the end
};

TFact SubjectFact(const std::string& code) {
  TFact f;
  f.Tag = "ST.SACH." + code;
  return f;
}

// A preferred occupation ("ST.HBER") or title ("ST.HTIT").
TFact PreferredFact(const std::string& tag, const std::string& value) {
  TFact f;
  f.Tag = tag;
  f.Value = value;
  return f;
}

TCitation Cite(const TSourceName& source, const std::string& page, const std::string& position = {},
               const std::string& registerNumber = {}) {
  TCitation c;
  c.Source = &source;
  c.Page = page;
  c.Position = position;
  c.Register = registerNumber;
  return c;
}

}  // namespace

// Persons @I1@ to @I10@ and families @F1@ to @F4@ are those of the example
// database, in its record order and with its facts in its order. Where the
// file can say a thing so that the import gives what the database import
// gives, it says it that way: the value as the register prints it (its
// output form) in ST.REG, the place with its prefix in PLAC, a surname
// variation of any name-part kind with ST.NAME.TYP #0, a nickname in NICK,
// a given-name variation in GIVN or NAME VARIATION, the remarks of a person
// in NOTE lines, a family's picture in an OBJE structure and the divorce in
// _STAT. What the file holds and the import passes over (the details of
// places, quoted source texts, search keys, child counts, the divorce flag)
// is written all the same, in the tags the program exports it with.
std::string MakeExampleGdf() {
  // Places and sources as the example database holds them.
  static const TPlace hamburg{"Hamburg", "D", "20095", "", "", "Hbg"};
  static const TPlace altona{"Altona", "", "22765", "HH", "22767", ""};
  static const TPlace kiel{"Kiel", "D", "", "", "", ""};
  static const TPlace luebeck{"Lübeck", "", "", "", "", ""};
  static const TPlace bremen{"Bremen", "", "", "", "", ""};
  static const TPlace neuhaus{"Neuhaus", "D", "", "", "", ""};
  static const TPlace newYork{"New York", "USA", "", "", "", "NY"};
  static const TPlace travemuende{"Travemünde", "", "", "", "", "Tr."};
  static const TSourceName kbPetri{"KB St. Petri", "Kirchenbuch der Gemeinde St. Petri, Hamburg"};
  static const TSourceName saAltona{"Standesamt Altona", ""};
  static const TSourceName bibel{"Familienbibel", "Familienbibel der Familie Müller"};

  TGdfText gdf;
  auto line = [&](int level, const std::string& tag, const std::string& value = {}) { gdf.Line(level, tag, value); };
  auto fact = [&](const TFact& f) { gdf.Fact(f); };
  TFact f;

  gdf.Header("FAMILY.GDF");

  // @I1@ Johann Georg Müller, the progenitor.
  line(0, "@I1@", "INDI");
  line(1, "NAME", "Johann _Georg_ /Müller/");
  gdf.StirpaName("Möller", "#0");
  line(1, "SEX", "M");
  // The key of the program's search index, which the import passes over.
  line(1, "ST.SUCHE1", "MUELLER");
  line(1, "RELI", "ev");
  f = SubjectFact("#001");
  f.Start = "18200315", f.Place = &hamburg;
  f.Citation = Cite(kbPetri, "12", "3", "45");
  f.Citation->Quote = {"Johann Georg, Sohn des", "Hans Müller, Schuhmacher"};
  f.Citation->Comment = "Eintrag schwer lesbar";
  f.Citation->UnderHead = true;
  fact(f);
  f = SubjectFact("#002");
  f.Start = "18200322", f.Place = &hamburg;
  f.Citation = Cite(kbPetri, "12");
  fact(f);
  f = SubjectFact("SCHU");
  f.Register = "Volksschule Altona", f.Start = "18260000", f.End = "18340000", f.EndStatus = "o";
  fact(f);
  f = SubjectFact("KONF");
  f.Register = "evangelisch-lutherisch", f.Start = "18340400", f.Place = &hamburg;
  fact(f);
  f = SubjectFact("#AUS");
  f.Register = "Gesellenbrief", f.Start = "18400000", f.Place = &altona, f.ShortRemark = "bei Meister Lange";
  fact(f);
  f = SubjectFact("#007");
  f.Register = "Schuhmachermeister", f.Start = "18450000", f.StartStatus = "a", f.Place = &hamburg;
  fact(f);
  f = SubjectFact("##B1");
  f.Register = "Landwirt", f.Start = "18700000", f.StartStatus = "n";
  fact(f);
  f = SubjectFact("#005");
  f.Register = "Hof Ellerbrook", f.Start = "18500000", f.End = "18700000", f.Place = &altona;
  fact(f);
  f = SubjectFact("TEST");
  f.Start = "18880000", f.StartStatus = "u", f.Place = &altona;
  fact(f);
  f = SubjectFact("#003");
  f.Start = "18901103", f.Place = &altona, f.PlaceStatus = "u", f.ShortRemark = "an Altersschwäche";
  f.Citation = Cite(saAltona, "211");
  f.Remark = {"Er starb im Kreise seiner Familie.", "Die Beerdigung war gut besucht."};
  fact(f);
  f = SubjectFact("#004");
  f.Start = "18901107", f.Place = &altona;
  fact(f);
  gdf.Picture("C:\\STIRPA\\BILDER\\JOHANN.JPG", "Johann Georg Müller");
  gdf.Picture("BILDER\\HOCHZEIT.bmp", "Hochzeit 1845");
  TCitation bibleEntry = Cite(bibel, "S. 3");
  bibleEntry.Quote = {"Johann Georg geb. 15. Maerz 1820"};
  bibleEntry.UnderHead = true;
  gdf.OwnerCitation(bibleEntry);
  gdf.Note(1, {"Stammvater der Familie"});
  gdf.Note(1, {"Alle Angaben nach der Familienbibel", "und dem Kirchenbuch von St. Petri."});

  // @I2@ Anna Maria Schmidt, his wife.
  line(0, "@I2@", "INDI");
  line(1, "NAME", "Anna Maria? /Schmidt/");
  gdf.StirpaName("Müller", "#V");
  gdf.StirpaName("Schmitt", "#0");
  line(1, "SEX", "F");
  line(1, "ST.SUCHE1", "SCHMIDT");
  line(1, "RELI", "ev");
  f = SubjectFact("#0A1");
  f.Start = "18220000", f.StartStatus = "?", f.Place = &kiel;
  fact(f);
  f = SubjectFact("#0A2");
  f.Start = "18220400", f.Place = &kiel;
  fact(f);
  f = SubjectFact("#006");
  f.Start = "18450000", f.StartStatus = "s", f.Place = &hamburg;
  fact(f);
  f = SubjectFact("#008");
  f.Register = "Näherin";
  fact(f);
  f = SubjectFact("##B2");
  f.Register = "Näherin", f.Start = "18400000", f.StartStatus = "b";
  fact(f);
  f = SubjectFact("#0A3");
  f.Start = "19011212", f.Place = &hamburg, f.PlaceStatus = "w";
  fact(f);
  f = SubjectFact("#0A4");
  f.Start = "19011215", f.Place = &hamburg, f.PlacePrefix = "bei";
  fact(f);
  gdf.Note(1, {"Hebamme im Nebenerwerb"});

  // @I3@ Friedrich Müller, their son.
  line(0, "@I3@", "INDI");
  line(1, "NAME", "Friedrich /Müller/");
  line(2, "NICK", "Fritz");
  line(1, "SEX", "M");
  line(1, "ST.SUCHE1", "MUELLER");
  line(1, "RELI", "ev");
  f = SubjectFact("#001");
  f.Start = "18460501", f.Place = &hamburg, f.Citation = Cite(kbPetri, "88");
  fact(f);
  f = SubjectFact("#002");
  f.Start = "18460510", f.Place = &hamburg;
  fact(f);
  line(1, "_GODF", "@I7@");
  f = SubjectFact("##B3");
  f.Register = "Kaufmann", f.Start = "18700000";
  fact(f);
  f = SubjectFact("##B4");
  f.Register = "Bürgermeister", f.Start = "18800000", f.End = "18900000", f.Place = &altona;
  fact(f);
  f = PreferredFact("ST.HTIT", "Dr. phil.");
  f.Start = "18680000";
  fact(f);
  f = SubjectFact("#NMR");
  f.Register = "2";
  fact(f);
  f = SubjectFact("#AWA");
  f.Start = "18920000", f.Place = &newYork, f.PlaceStatus = "r";
  fact(f);
  f = SubjectFact("AWAN");
  f.Start = "18920000", f.StartStatus = "n", f.Place = &travemuende;
  fact(f);
  gdf.Note(1, {"Schrieb regelmaessig Briefe aus Amerika."});

  // @I4@ Elisabeth Müller, their daughter.
  line(0, "@I4@", "INDI");
  line(1, "NAME", "Elisabeth /Müller/");
  line(2, "NICK", "Lisa");
  line(1, "SEX", "F");
  line(1, "ST.SUCHE1", "MUELLER");
  line(1, "RELI", "ev");
  f = SubjectFact("#001");
  f.Start = "18481224", f.Place = &hamburg;
  fact(f);
  f = PreferredFact("ST.HBER", "Lehrer");
  f.Start = "18680000", f.Place = &luebeck;
  fact(f);
  f = SubjectFact("#010");
  f.Start = "18700000";
  fact(f);
  // The christening has no date; the godparent is its only detail.
  fact(SubjectFact("#002"));
  line(1, "_GODF", "@I8@");
  gdf.Note(1, {"Lehrerin an der Volksschule"});

  // @I5@ Wilhelm von Berg, her husband.
  line(0, "@I5@", "INDI");
  line(1, "NAME", "Wilhelm /von Berg, Graf/");
  gdf.StirpaName("aus dem Hause Habsburg", "#0");
  line(1, "SEX", "M");
  line(1, "ST.SUCHE1", "BERG");
  line(1, "RELI", "rk");
  f = SubjectFact("#001");
  f.Start = "18400000", f.StartStatus = "v", f.Place = &bremen;
  fact(f);
  f = SubjectFact("##T1");
  f.Register = "Graf", f.Start = "18600000";
  fact(f);
  f = SubjectFact("##T2");
  f.Register = "Ritter";
  fact(f);
  f = SubjectFact("##T3");
  f.ShortRemark = "Ehrentitel";
  fact(f);
  f = SubjectFact("##T4");
  f.Register = "Dr. phil.";
  fact(f);
  f = SubjectFact("##B6");
  f.Register = "Landwirt", f.Start = "18650000", f.StartStatus = "g";
  fact(f);
  f = SubjectFact("##B7");
  f.Register = "Bürgermeister", f.Start = "18750000", f.StartStatus = "r";
  fact(f);
  f = SubjectFact("#MIL");
  f.Register = "Infanterie-Regiment 76", f.Start = "18700000";
  fact(f);
  gdf.Note(1, {"Teilnehmer am Feldzug 1870/71"});

  // @I6@ Katharina Weber, Friedrich's wife.
  line(0, "@I6@", "INDI");
  line(1, "NAME", "Katharina /Weber/");
  gdf.StirpaName("Weber, Ritter", "#0");
  line(1, "SEX", "F");
  line(1, "ST.SUCHE1", "WEBER");
  line(1, "RELI", "rk");
  f = SubjectFact("#001");
  f.Start = "18500600", f.Place = &luebeck;
  fact(f);
  gdf.Note(1, {"Tochter eines Weinhändlers"});

  // @I7@ and @I8@ Karl Fischer and Sophie Bauer, witnesses and godparents.
  line(0, "@I7@", "INDI");
  line(1, "NAME", "Karl /Fischer/");
  line(2, "NICK", "/Hansi/");
  line(1, "SEX", "M");
  line(1, "ST.SUCHE1", "FISCHER");
  line(1, "RELI", "ev");
  line(0, "@I8@", "INDI");
  line(1, "NAME", "Sophie /Bauer/");
  line(1, "SEX", "F");
  line(1, "ST.SUCHE1", "BAUER");
  line(1, "RELI", "ev");

  // @I9@ Karl Müller, son of Friedrich and Katharina.
  line(0, "@I9@", "INDI");
  line(1, "NAME", "Karl /Müller/");
  line(2, "GIVN", "Hannes");
  line(1, "SEX", "M");
  line(1, "ST.SUCHE1", "MUELLER");
  line(1, "RELI", "ev");
  f = SubjectFact("#001");
  f.Start = "18750000", f.Place = &neuhaus;
  fact(f);
  f = SubjectFact("#0A1");
  f.Start = "18750000";
  fact(f);
  fact(SubjectFact("#002"));
  line(1, "_CWITN", "@I2@");

  // @I10@ Johanna von Berg, daughter of Wilhelm and Elisabeth; her religion is not known.
  line(0, "@I10@", "INDI");
  line(1, "NAME", "Johanna /von Berg/");
  line(1, "NAME", "VARIATION Johanna //");
  line(1, "SEX", "F");
  line(1, "ST.SUCHE1", "BERG");

  // @I11@ Marie Fischer, daughter of Karl Fischer and Sophie Bauer (not in the database).
  line(0, "@I11@", "INDI");
  line(1, "NAME", "Marie /Fischer/");
  line(1, "SEX", "F");
  line(1, "ST.SUCHE1", "FISCHER");
  line(1, "RELI", "ev");
  f = SubjectFact("#001");
  f.Start = "18510202", f.Place = &altona;
  fact(f);
  f = SubjectFact("#002");
  f.Start = "18510216", f.Place = &altona, f.Witnesses = {TWitness{"@I2@", "GODPARENT"}};
  fact(f);
  f = SubjectFact("#003");
  f.Start = "19200000", f.End = "19250000", f.EndStatus = "z", f.OldEndStatusTag = true, f.Place = &altona,
  f.PlaceStatus = "?";
  f.Citation = Cite(saAltona, "402", "", "1923/402");
  f.Citation->UnderHead = true;
  fact(f);

  // @I12@ Heinrich Lange, Marie's husband, son of the master with whom
  // Johann Georg Müller learned his trade (not in the database).
  line(0, "@I12@", "INDI");
  line(1, "NAME", "Heinrich /Lange/");
  line(1, "SEX", "M");
  line(1, "ST.SUCHE1", "LANGE");
  line(1, "RELI", "ev");
  f = SubjectFact("#001");
  f.Start = "18480000", f.StartStatus = "w", f.Place = &altona;
  fact(f);
  f = SubjectFact("##B3");
  f.Register = "Schuhmachergeselle", f.Start = "18660000", f.End = "18750000", f.Place = &altona;
  fact(f);
  // Of his two occupations, the preferred one.
  f = PreferredFact("ST.HBER", "Schuhmachermeister");
  f.Start = "18750000", f.StartStatus = "a", f.Place = &altona;
  fact(f);
  f = SubjectFact("#ZUN");
  f.Label = "Zunft", f.Register = "Schuhmacherzunft Altona", f.Start = "18750000";
  fact(f);
  gdf.Note(1, {"Sohn des Schuhmachermeisters Lange, bei dem", "Johann Georg Müller das Handwerk lernte."});

  // @F1@ Johann Georg Müller and Anna Maria Schmidt.
  line(0, "@F1@", "FAM");
  line(1, "ST.MANN.NR", "@I1@");
  line(1, "ST.FRAU.NR", "@I2@");
  line(1, "ST.KIND.NR", "@I3@");
  line(1, "ST.KIND.NR", "@I4@");
  // The number of children, which the import counts itself.
  line(1, "ST.ANZ_K", "2");
  line(1, "ST.VERH_JN", "J");
  f = SubjectFact("#102");
  f.Start = "18450612", f.Place = &hamburg, f.Citation = Cite(kbPetri, "301");
  fact(f);
  line(1, "_WITN", "@I7@");
  line(1, "_WITN", "@I8@");
  f = SubjectFact("#NCH");
  f.Register = "2";
  fact(f);

  // @F2@ Friedrich Müller and Katharina Weber, divorced.
  line(0, "@F2@", "FAM");
  line(1, "ST.MANN.NR", "@I3@");
  line(1, "ST.FRAU.NR", "@I6@");
  line(1, "ST.KIND.NR", "@I9@");
  line(1, "ST.ANZ_K", "1");
  line(1, "ST.VERH_JN", "J");
  // The import passes over the divorce flag and takes the state from _STAT.
  line(1, "ST.GESCH_JN", "J");
  line(1, "_STAT", "DIVORCED");
  f = SubjectFact("#103");
  f.Start = "18720000", f.Place = &altona;
  f.Citation = Cite(saAltona, "17", "", "1872/17");
  fact(f);
  line(1, "ST.SACH.#902", "geschieden 1880");

  // @F3@ Wilhelm von Berg and Elisabeth Müller; the marriage has no date.
  line(0, "@F3@", "FAM");
  line(1, "ST.MANN.NR", "@I5@");
  line(1, "ST.FRAU.NR", "@I4@");
  line(1, "ST.KIND.NR", "@I10@");
  line(1, "ST.ANZ_K", "1");
  line(1, "ST.VERH_JN", "J");
  f = SubjectFact("#102");
  f.Witnesses = {{"@I3@", "WITNESS_OF_MARRIAGE"}};
  fact(f);
  gdf.OwnerCitation(Cite(bibel, "S. 9"));

  // @F4@ Karl Fischer and Sophie Bauer; the marriage state is not stated.
  line(0, "@F4@", "FAM");
  line(1, "ST.MANN.NR", "@I7@");
  line(1, "ST.FRAU.NR", "@I8@");
  line(1, "ST.KIND.NR", "@I11@");
  line(1, "ST.ANZ_K", "1");
  line(1, "OBJE");
  line(2, "FILE", "haus.gif");
  line(2, "FORM", "gif");
  line(2, "TITL", "Fischers Haus");

  // @F5@ Heinrich Lange and Marie Fischer (not in the database).
  line(0, "@F5@", "FAM");
  line(1, "ST.MANN.NR", "@I12@");
  line(1, "ST.FRAU.NR", "@I11@");
  line(1, "ST.ANZ_K", "0");
  line(1, "ST.VERH_JN", "J");
  f = SubjectFact("#102");
  f.Start = "18750508", f.Place = &altona, f.Witnesses = {{"@I6@", "WITNESS_OF_MARRIAGE"}};
  fact(f);

  line(0, "TRLR");
  return Oem850FromUtf8(gdf.Text);
}

namespace {

// Upper-case ASCII letters; the umlauts become AE, OE, UE and SS, as in the
// search keys the program writes.
std::string SearchKey(const std::string& utf8) {
  std::string key;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\xC3' && i + 1 < utf8.size()) {
      const char next = utf8[++i];
      key += next == '\xA4' || next == '\x84' ? "AE" : next == '\xB6' || next == '\x96' ? "OE"
           : next == '\xBC' || next == '\x9C' ? "UE" : "SS";
    } else if (c == '-') {
      break;  // the variant number is not part of the key
    } else {
      key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return key;
}

}  // namespace

// Families of five, written one family at a time: the husband, the wife and
// three children, then the family record with the marriage. The mix follows
// the generated database of support/DatabaseContents.h: every person has a
// birth with a date and a place (a third of the places with details, a
// third of the births with a source citation, one in twenty with a remark),
// half have a death, a quarter an occupation, a fifth a note, a tenth a
// surname variation; the first child is christened with a godparent from
// the family before, half of the marriages have a witness. Sources are
// named inline, one per hundred persons (at least sixty); places one per
// fifty persons (at least twelve).
void WriteGeneratedGdf(std::ostream& out, int persons, unsigned seed) {
  const auto& surnames = GeneratedNames::Surnames;
  const auto& givenNames = GeneratedNames::GivenNames;
  const auto& occupations = GeneratedNames::Occupations;
  const auto& placeNames = GeneratedNames::Places;
  unsigned state = seed;
  auto next = [&](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  auto two = [](unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); };

  // The texts first, then the records that point into them.
  std::vector<std::string> surnameTexts;
  for (int v = 0; v < 50; ++v)
    for (const char* s : surnames) surnameTexts.push_back(s + (v ? "-" + std::to_string(v) : std::string()));
  const int placeCount = std::max(12, persons / 50);
  std::vector<std::string> placeTexts, postalCodes;
  for (int i = 0; i < placeCount; ++i) {
    placeTexts.push_back(placeNames[i % 12] + (i >= 12 ? " " + std::to_string(i / 12) : std::string()));
    postalCodes.push_back(std::to_string(20000 + i % 80000));
  }
  std::vector<TPlace> places;
  for (int i = 0; i < placeCount; ++i)
    places.push_back(i % 3 == 0 ? TPlace{placeTexts[i].c_str(), "D", postalCodes[i].c_str(), "", "", ""}
                                : TPlace{placeTexts[i].c_str(), "", "", "", "", ""});
  const int sourceCount = std::max(60, persons / 100);
  std::vector<std::string> sourceTexts, outputForms;
  for (int i = 1; i <= sourceCount; ++i) {
    sourceTexts.push_back("KB " + std::to_string(i));
    outputForms.push_back("Kirchenbuch Nr. " + std::to_string(i));
  }
  std::vector<TSourceName> sources;
  for (int i = 0; i < sourceCount; ++i) sources.push_back({sourceTexts[i].c_str(), outputForms[i].c_str()});

  TGdfText gdf;
  gdf.Header("GENERATED.GDF");
  out << Oem850FromUtf8(gdf.Text);

  int lastPerson = 0;
  auto person = [&](const char* sex, const std::string& surname, bool christened) {
    const int id = ++lastPerson;
    const std::string xref = "@I" + std::to_string(id) + "@";
    gdf.Line(0, xref, "INDI");
    std::string given = givenNames[next(16)];
    if (next(3) == 0) given += std::string(" ") + givenNames[next(16)];
    gdf.Line(1, "NAME", given + " /" + surname + "/");
    if (next(10) == 0) gdf.StirpaName(surnameTexts[next(1000)], "#0");
    gdf.Line(1, "SEX", sex);
    gdf.Line(1, "ST.SUCHE1", SearchKey(surname));
    gdf.Line(1, "RELI", next(4) == 0 ? "rk" : "ev");
    const unsigned year = 1700 + next(200);
    TFact birth = SubjectFact("#001");
    birth.Start = std::to_string(year) + two(1 + next(12)) + two(1 + next(28));
    birth.Place = &places[next(static_cast<unsigned>(places.size()))];
    if (next(3) == 0) birth.Citation = Cite(sources[next(static_cast<unsigned>(sources.size()))], std::to_string(1 + next(400)));
    if (next(20) == 0) birth.Remark = {"Geburt im Haus der Grosseltern", "Hebamme anwesend"};
    gdf.Fact(birth);
    if (christened) {
      TFact christening = SubjectFact("#002");
      christening.Start = std::to_string(year) + "0000";
      gdf.Fact(christening);
      // A godparent of the family before (or the first person).
      gdf.Line(1, "_GODF", "@I" + std::to_string(id > 5 ? id - 5 : 1) + "@");
    }
    if (next(2) == 0) {
      TFact death = SubjectFact("#003");
      death.Start = std::to_string(year + 40 + next(50)) + "0000";
      death.StartStatus = next(4) == 0 ? "u" : "";
      death.Place = &places[next(static_cast<unsigned>(places.size()))];
      gdf.Fact(death);
    }
    if (next(4) == 0) {
      TFact job = SubjectFact("##B1");
      job.Register = occupations[next(10)];
      gdf.Fact(job);
    }
    if (next(5) == 0) gdf.Note(1, {"Lebte in " + placeTexts[next(static_cast<unsigned>(placeTexts.size()))] + ".",
                                   "Nach dem Kirchenbuch."});
    return xref;
  };

  const int families = std::max(1, persons / 5);
  for (int i = 1; i <= families; ++i) {
    gdf.Text.clear();
    const std::string& surname = surnameTexts[next(1000)];
    const std::string husband = person("M", surname, false);
    const std::string wife = person("F", surnameTexts[next(1000)], false);
    std::string children[3];
    for (int c = 0; c < 3; ++c) children[c] = person(next(2) ? "M" : "F", surname, c == 0);
    gdf.Line(0, "@F" + std::to_string(i) + "@", "FAM");
    gdf.Line(1, "ST.MANN.NR", husband);
    gdf.Line(1, "ST.FRAU.NR", wife);
    for (const std::string& child : children) gdf.Line(1, "ST.KIND.NR", child);
    gdf.Line(1, "ST.ANZ_K", "3");
    if (next(10)) gdf.Line(1, "ST.VERH_JN", "J");
    TFact marriage = SubjectFact("#102");
    marriage.Start = std::to_string(1720 + next(200)) + "0000";
    marriage.Place = &places[next(static_cast<unsigned>(places.size()))];
    // Half of the marriages have a witness from an earlier family.
    const std::string witness = "@I" + std::to_string(lastPerson > 10 ? lastPerson - 10 : 1) + "@";
    if (next(2) == 0) marriage.Witnesses = {{witness.c_str(), "WITNESS_OF_MARRIAGE"}};
    gdf.Fact(marriage);
    out << Oem850FromUtf8(gdf.Text);
  }
  out << "0 TRLR\r\n";
}

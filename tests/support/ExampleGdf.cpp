#include "support/ExampleGdf.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CodePages.h"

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

  line(0, "HEAD");
  line(1, "SOUR", "STIRPA");
  line(2, "VERS", "4.0");
  line(2, "NAME", "Stirpa");
  line(1, "DATE", "1 JUN 2025");
  line(2, "TIME", "12:00:00");
  line(1, "CHAR", "IBMPC");
  line(1, "LANG", "German");
  line(1, "FILE", "FAMILY.GDF");
  line(1, "GEDC");
  line(2, "VERS", "5.5");
  line(2, "FORM", "LINEAGE-LINKED");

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

/*
 * Builds the contents of test databases: a hand-written example that covers name-part kinds, place
 * details, family links and fact codes, and a generated database of any size made from a seed.
 * Text with letters outside ASCII goes through OemFromUtf8, so entries are stored in the
 * single-byte form. Each Add call returns a number that later calls use to refer to the entry. An
 * entry must therefore be added before any name part, link or fact that names it. The generator
 * takes each choice from one pseudo-random sequence, so the same person count and seed always give
 * the same database.
 */
#include "support/DatabaseContents.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "support/GeneratedNames.h"

// Walks the text byte by byte. Bytes below 0x80 and the byte 0x8D are copied. Any other position
// must begin one of the two-byte sequences in the table, and that pair becomes one byte. The
// output is one byte shorter per converted letter. Any other sequence throws invalid_argument, and
// the message holds the whole text.
std::string OemFromUtf8(const std::string& text) {
  struct TLetter {
    const char* Utf8;
    char Oem;
  };
  static const TLetter letters[] = {{"\xC3\xA4", '\x84'}, {"\xC3\xB6", '\x94'}, {"\xC3\xBC", '\x81'},
                                    {"\xC3\x84", '\x8E'}, {"\xC3\x96", '\x99'}, {"\xC3\x9C", '\x9A'},
                                    {"\xC3\x9F", '\xE1'}, {"\xC3\xA9", '\x82'}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // ASCII, and the soft line break 0x8D of the DOS editors, pass unchanged.
    if (static_cast<unsigned char>(text[i]) < 0x80 || static_cast<unsigned char>(text[i]) == 0x8D) {
      out += text[i++];
      continue;
    }
    bool found = false;
    for (const TLetter& l : letters)
      if (text.compare(i, 2, l.Utf8) == 0) {
        out += l.Oem;
        i += 2;
        found = true;
        break;
      }
    if (!found) throw std::invalid_argument("no OEM letter for the text " + text);
  }
  return out;
}

namespace {

using TFact = TStirpaDatabase::TFact;

// A fact with the usual fields; the rest is set by the caller.
TFact Fact(const char* ownerKind, int owner, const char* code, int value = 0, const char* start = "",
           const char* startStatus = "", int place = 0) {
  TFact f;
  f.OwnerKind = ownerKind;
  f.Owner = owner;
  f.Code = code;
  f.Value = value;
  f.Start = start;
  f.StartStatus = startStatus;
  f.Place = place;
  return f;
}

}  // namespace

TStirpaDatabase MakeExampleDatabase() {
  TStirpaDatabase db;
  // Converts both the entry and its output text. The returned number is what name parts use as
  // their entry and what facts use as Value or Source.
  auto reg = [&](const char* name, const char* output = "") {
    return db.AddRegister(OemFromUtf8(name), OemFromUtf8(output));
  };
  // Register: name parts, titles, values and sources.
  const int mueller = reg("Müller"), johann = reg("Johann"), georg = reg("Georg"), anna = reg("Anna"),
            maria = reg("Maria"), schmidt = reg("Schmidt"), graf = reg("Graf"), von = reg("von"), berg = reg("Berg"),
            hansi = reg("Hansi"), habsburg = reg("Habsburg"), bauer = reg("Bauer", "Landwirt");
  const int kbPetri = reg("KB St. Petri", "Kirchenbuch der Gemeinde St. Petri, Hamburg");
  const int saAltona = reg("Standesamt Altona");
  const int lehrer = reg("Lehrer"), schuhmacher = reg("Schuhmacher", "Schuhmachermeister"),
            friedrich = reg("Friedrich"), wilhelm = reg("Wilhelm"), elisabeth = reg("Elisabeth"), lisa = reg("Lisa"),
            weber = reg("Weber"), katharina = reg("Katharina"), fischer = reg("Fischer"), karl = reg("Karl"),
            moeller = reg("Möller"), sophie = reg("Sophie"), drphil = reg("Dr. phil."),
            bibel = reg("Familienbibel", "Familienbibel der Familie Müller"),
            lutherisch = reg("lutherisch", "evangelisch-lutherisch"), schule = reg("Volksschule Altona"),
            schmitt = reg("Schmitt"), hannes = reg("Hannes"), fritz = reg("Fritz"), kaufmann = reg("Kaufmann"),
            buergermeister = reg("Bürgermeister"), ritter = reg("Ritter"), hof = reg("Hof Ellerbrook"),
            johanna = reg("Johanna"), naeherin = reg("Näherin"), regiment = reg("Infanterie-Regiment 76"),
            zwei = reg("2"), gesellenbrief = reg("Gesellenbrief");

  // Places: every kind of detail, and places with a name only.
  TStirpaDatabase::TPlace p;
  // Each brace assignment replaces all nine fields of p, so nothing carries over from the previous
  // place. The note uses the 0x8D soft break that OemFromUtf8 lets through.
  p = {"Hamburg", "D", "20095", "", "", "JO53AN", "5333N01000E", "Hbg",
       OemFromUtf8("Freie und Hansestadt\x8D\nan der Elbe")};
  const int hamburg = db.AddPlace(p);
  p = {"Altona", "", "22765", "HH", "22767", "JO53", "", "", ""};
  const int altona = db.AddPlace(p);
  p = {"Kiel", "D", "", "", "", "", "5420N01008E", "", ""};
  const int kiel = db.AddPlace(p);
  // The overload that takes only a name, for a place with no details.
  const int luebeck = db.AddPlace(OemFromUtf8("Lübeck"));
  p = {"Bremen", "", "", "", "", "JO43KB", "", "", ""};
  const int bremen = db.AddPlace(p);
  p = {"Neuhaus", "D", "", "", "", "JZ99", "", "", ""};  // the locator is not valid
  const int neuhaus = db.AddPlace(p);
  p = {"New York", "USA", "", "", "", "", "4043N07400W", "NY", ""};
  const int newYork = db.AddPlace(p);
  p = {OemFromUtf8("Travemünde"), "", "", "", "", "", "", "Tr.", ""};
  const int travemuende = db.AddPlace(p);

  // Persons with their name parts.
  auto name = [&](int person, int entry, const char* kind, const char* type, const char* title = "") {
    db.AddNamePart(person, entry, kind, type, title);
  };
  const int pJohann = db.AddPerson("M", "ev");
  name(pJohann, johann, "#0", "1");
  name(pJohann, georg, "#1", "1");  // the call name
  name(pJohann, mueller, "#0", "0");
  name(pJohann, moeller, "#S", "0");
  const int pAnna = db.AddPerson("F", "ev");
  name(pAnna, anna, "#0", "1");
  name(pAnna, maria, "#3", "1");  // uncertain
  name(pAnna, schmidt, "#0", "0");
  name(pAnna, mueller, "#V", "0");  // married name
  name(pAnna, schmitt, "#1", "0");
  const int pFriedrich = db.AddPerson("M", "ev");
  name(pFriedrich, friedrich, "#0", "1");
  name(pFriedrich, fritz, "#G", "1");
  name(pFriedrich, mueller, "#0", "0");
  const int pElisabeth = db.AddPerson("F", "ev");
  name(pElisabeth, elisabeth, "#0", "1");
  name(pElisabeth, lisa, "#2", "1");
  name(pElisabeth, mueller, "#0", "0");
  const int pWilhelm = db.AddPerson("M", "rk");
  name(pWilhelm, wilhelm, "#0", "1");
  name(pWilhelm, von, "#0", "0");
  // The temporary string from to_string lives until the end of the full expression, so its c_str
  // stays valid during the call.
  name(pWilhelm, berg, "#0", "0", std::to_string(graf).c_str());
  name(pWilhelm, habsburg, "#H", "0");
  const int pKatharina = db.AddPerson("F", "rk");
  name(pKatharina, katharina, "#0", "1");
  name(pKatharina, weber, "#0", "0");
  name(pKatharina, weber, "#U", "0", std::to_string(ritter).c_str());
  const int pKarlFischer = db.AddPerson("M", "ev");
  name(pKarlFischer, karl, "#0", "1");
  name(pKarlFischer, fischer, "#0", "0");
  name(pKarlFischer, hansi, "#G", "0");
  const int pSophie = db.AddPerson("F", "ev");
  name(pSophie, sophie, "#0", "1");
  name(pSophie, bauer, "#0", "0");
  const int pKarl = db.AddPerson("M", "ev");
  name(pKarl, karl, "#0", "1");
  name(pKarl, hannes, "#4", "1");
  name(pKarl, mueller, "#0", "0");
  const int pJohanna = db.AddPerson("F", "");  // religion not known
  name(pJohanna, johanna, "#0", "1");
  // The same entry appears twice for one person, once under each kind.
  name(pJohanna, johanna, "#9", "1");
  name(pJohanna, von, "#0", "0");
  name(pJohanna, berg, "#0", "0");

  // Families, members, witnesses and godparents.
  const int fMueller = db.AddFamily("J");
  const int fFriedrich = db.AddFamily("J", "J");
  const int fBerg = db.AddFamily("J");
  const int fFischer = db.AddFamily("");
  // In these links the first number is a family for kinds 0, 1, 3 and 5, and a person for kind 6.
  // Friedrich and Elisabeth appear in two families each: once under kind 3 in fMueller and again
  // in a second family.
  db.AddLink("0", fMueller, pJohann);
  db.AddLink("1", fMueller, pAnna);
  db.AddLink("3", fMueller, pFriedrich);
  db.AddLink("3", fMueller, pElisabeth);
  db.AddLink("0", fFriedrich, pFriedrich);
  db.AddLink("1", fFriedrich, pKatharina);
  db.AddLink("3", fFriedrich, pKarl);
  db.AddLink("0", fBerg, pWilhelm);
  db.AddLink("1", fBerg, pElisabeth);
  db.AddLink("3", fBerg, pJohanna);
  db.AddLink("0", fFischer, pKarlFischer);
  db.AddLink("1", fFischer, pSophie);
  db.AddLink("5", fMueller, pKarlFischer);
  db.AddLink("5", fMueller, pSophie);
  db.AddLink("5", fBerg, pFriedrich);  // the marriage is not in the facts
  db.AddLink("6", pKarlFischer, pFriedrich);
  db.AddLink("6", pSophie, pElisabeth);  // no christening in the facts
  db.AddLink("6", pAnna, pKarl);

  // Facts: every fact code once at least.
  TFact f = Fact("0", pJohann, "#001", 0, "15031820", "", hamburg);
  // The comma operator sets several fields in one statement.
  f.Source = kbPetri, f.Page = "12", f.PagePosition = "3", f.RegisterNumber = "45";
  f.Quote = OemFromUtf8("Johann Georg, Sohn des\x8D\nHans Müller, Schuhmacher");
  f.Comment = "Eintrag schwer lesbar";
  db.AddFact(f);
  // Assigning a fresh Fact replaces the whole object, so Quote and Comment from the previous fact
  // do not carry over.
  f = Fact("0", pJohann, "#002", 0, "22031820", "", hamburg);
  f.PlacePrefix = "in", f.Source = kbPetri, f.Page = "12";
  db.AddFact(f);
  // A start of "00001826" gives a year only; SubjectDatePart reads the "00" parts as unknown.
  f = Fact("0", pJohann, "SCHU", schule, "00001826");
  f.End = "00001834", f.EndStatus = "o";
  db.AddFact(f);
  db.AddFact(Fact("0", pJohann, "KONF", lutherisch, "00041834", "", hamburg));
  f = Fact("0", pJohann, "#AUS", gesellenbrief, "00001840", "", altona);
  f.ShortRemark = "bei Meister Lange";
  db.AddFact(f);
  // Status "a" is one the start-status test maps to qualifier 7.
  db.AddFact(Fact("0", pJohann, "#007", schuhmacher, "00001845", "a", hamburg));
  db.AddFact(Fact("0", pJohann, "##B1", bauer, "00001870", "n"));
  f = Fact("0", pJohann, "#005", hof, "00001850", "", altona);
  f.End = "00001870";
  db.AddFact(f);
  db.AddFact(Fact("0", pJohann, "TEST", 0, "00001888", "u", altona));
  f = Fact("0", pJohann, "#003", 0, "03111890", "", altona);
  // In the place-status test, 'u' turns "Hamburg" into "Umgebung von Hamburg".
  f.PlaceStatus = "u";
  f.ShortRemark = OemFromUtf8("an Altersschwäche");
  f.Remark = OemFromUtf8("Er starb im Kreise seiner Familie.\x8D\nDie Beerdigung war gut besucht.");
  f.Source = saAltona, f.Page = "211";
  db.AddFact(f);
  db.AddFact(Fact("0", pJohann, "#004", 0, "07111890", "", altona));
  f = Fact("0", pJohann, "#POR");
  // The literal is split after each \x02 because a hex escape takes every hex digit that follows,
  // so "\x02C" or "\x02B" would become a single escape. The name byte here is written directly and
  // not passed through OemFromUtf8.
  f.Pictures = "Johann Georg M\x81ller\x02" "C:\\STIRPA\\BILDER\\JOHANN.JPG\x02\x02\x01"
               "Hochzeit 1845\x02" "BILDER\\HOCHZEIT.bmp\x02\x01";
  db.AddFact(f);
  f = Fact("0", pJohann, "#QQQ");
  f.Source = bibel, f.Page = "S. 3";
  f.Quote = "Johann Georg geb. 15. Maerz 1820";
  db.AddFact(f);
  f = Fact("0", pJohann, "#000");
  f.ShortRemark = "Stammvater der Familie";
  // This remark breaks its line with \r\n, while the death remark uses \x8D\n, so both kinds of
  // break are present.
  f.Remark = OemFromUtf8("Alle Angaben nach der Familienbibel\r\nund dem Kirchenbuch von St. Petri.");
  db.AddFact(f);

  // Status "?" is one the start-status test maps to qualifier 5.
  db.AddFact(Fact("0", pAnna, "#0A1", 0, "00001822", "?", kiel));
  db.AddFact(Fact("0", pAnna, "#0A2", 0, "00041822", "", kiel));
  db.AddFact(Fact("0", pAnna, "#006", 0, "00001845", "s", hamburg));
  db.AddFact(Fact("0", pAnna, "#008", naeherin));
  db.AddFact(Fact("0", pAnna, "##B2", naeherin, "00001840", "b"));
  f = Fact("0", pAnna, "#0A3", 0, "12121901", "", hamburg);
  f.PlaceStatus = "w";
  db.AddFact(f);
  f = Fact("0", pAnna, "#0A4", 0, "15121901", "", hamburg);
  f.PlacePrefix = "bei";
  db.AddFact(f);
  f = Fact("0", pAnna, "#900");
  f.ShortRemark = "Hebamme im Nebenerwerb";
  db.AddFact(f);

  f = Fact("0", pFriedrich, "#001", 0, "01051846", "", hamburg);
  f.Source = kbPetri, f.Page = "88";
  db.AddFact(f);
  db.AddFact(Fact("0", pFriedrich, "#002", 0, "10051846", "", hamburg));
  db.AddFact(Fact("0", pFriedrich, "##B3", kaufmann, "00001870"));
  f = Fact("0", pFriedrich, "##B4", buergermeister, "00001880", "", altona);
  f.End = "00001890";
  db.AddFact(f);
  db.AddFact(Fact("0", pFriedrich, "#009", drphil, "00001868"));
  db.AddFact(Fact("0", pFriedrich, "#NMR", zwei));
  f = Fact("0", pFriedrich, "#AWA", 0, "00001892", "", newYork);
  f.PlaceStatus = "r";
  db.AddFact(f);
  db.AddFact(Fact("0", pFriedrich, "AWAN", 0, "00001892", "n", travemuende));
  f = Fact("0", pFriedrich, "#901");
  f.Remark = "Schrieb regelmaessig Briefe aus Amerika.";
  db.AddFact(f);

  db.AddFact(Fact("0", pElisabeth, "#001", 0, "24121848", "", hamburg));
  db.AddFact(Fact("0", pElisabeth, "##B5", lehrer, "00001868", "", luebeck));
  // Passing 0 for the place is the same as leaving it out of Fact.
  db.AddFact(Fact("0", pElisabeth, "#010", 0, "00001870", "", 0));
  f = Fact("0", pElisabeth, "#906");
  f.ShortRemark = "Lehrerin an der Volksschule";
  db.AddFact(f);

  db.AddFact(Fact("0", pWilhelm, "#001", 0, "00001840", "v", bremen));
  db.AddFact(Fact("0", pWilhelm, "##T1", graf, "00001860"));
  db.AddFact(Fact("0", pWilhelm, "##T2", ritter));
  f = Fact("0", pWilhelm, "##T3");
  f.ShortRemark = "Ehrentitel";
  db.AddFact(f);
  db.AddFact(Fact("0", pWilhelm, "##T4", drphil));
  db.AddFact(Fact("0", pWilhelm, "##B6", bauer, "00001865", "g"));
  db.AddFact(Fact("0", pWilhelm, "##B7", buergermeister, "00001875", "r"));
  db.AddFact(Fact("0", pWilhelm, "#MIL", regiment, "00001870", "", 0));
  f = Fact("0", pWilhelm, "#910");
  f.Remark = "Teilnehmer am Feldzug 1870/71";
  db.AddFact(f);

  db.AddFact(Fact("0", pKatharina, "#001", 0, "00061850", "", luebeck));
  f = Fact("0", pKatharina, "#911");
  f.ShortRemark = OemFromUtf8("Tochter eines Weinhändlers");
  db.AddFact(f);
  // Karl has both #001 and #0A1 in the same year, and the code test maps both to ekBIRT, so he has
  // two birth-kind facts.
  db.AddFact(Fact("0", pKarl, "#001", 0, "00001875", "", neuhaus));
  db.AddFact(Fact("0", pKarl, "#0A1", 0, "00001875", "", 0));

  // Owner kind "1" pairs with a family number.
  f = Fact("1", fMueller, "#102", 0, "12061845", "", hamburg);
  f.Source = kbPetri, f.Page = "301";
  db.AddFact(f);
  db.AddFact(Fact("1", fMueller, "#NCH", zwei));
  f = Fact("1", fFriedrich, "#103", 0, "00001872", "", altona);
  f.Source = saAltona, f.Page = "17", f.RegisterNumber = "1872/17";
  db.AddFact(f);
  f = Fact("1", fFriedrich, "#900");
  f.ShortRemark = "geschieden 1880";
  db.AddFact(f);
  f = Fact("1", fBerg, "#QQQ");
  f.Source = bibel, f.Page = "S. 9";
  db.AddFact(f);
  f = Fact("1", fFischer, "#POR");
  // No split is needed here: 'h' is not a hex digit, so \x02 ends before it.
  f.Pictures = "Fischers Haus\x02haus.gif\x02\x01";
  db.AddFact(f);
  return db;
}

// The persons argument only sets the family count, max(1, persons / 5), at five persons each. So
// 12 gives 10 persons and 3 gives 5.
TStirpaDatabase MakeGeneratedDatabase(int persons, unsigned seed) {
  const auto& surnames = GeneratedNames::Surnames;
  const auto& givenNames = GeneratedNames::GivenNames;
  const auto& occupations = GeneratedNames::Occupations;
  const auto& places = GeneratedNames::Places;
  TStirpaDatabase db;
  unsigned state = seed;
  // A linear congruential step followed by (state >> 16) % n. With seed 0 the first state is
  // 12345, which shifts to 0, so the first call returns 0 for any n. Every call advances the
  // state, so adding, removing or reordering a call changes all later values for the same seed.
  auto next = [&](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };

  // Register: 50 variants of each surname, the given names, occupations and sources.
  std::vector<int> surnameEntries, givenEntries, occupationEntries, sourceEntries;
  // The variant loop is outermost, so the first block holds the plain names and variant 7 adds
  // "-7". next(1000) indexes this list, so Surnames must hold at least 20 names to give 1000
  // entries.
  for (int v = 0; v < 50; ++v)
    for (const char* s : surnames)
      surnameEntries.push_back(db.AddRegister(OemFromUtf8(s) + (v ? "-" + std::to_string(v) : "")));
  // Persons index these lists with next(16) and next(10), so they need at least 16 given names and
  // 10 occupations.
  for (const char* g : givenNames) givenEntries.push_back(db.AddRegister(OemFromUtf8(g)));
  for (const char* o : occupations) occupationEntries.push_back(db.AddRegister(OemFromUtf8(o)));
  // One source per 100 persons (at least 60), so that a search of the source
  // list per citation would show in the time per record.
  const int sourceCount = std::max(60, persons / 100);
  for (int i = 1; i <= sourceCount; ++i)
    sourceEntries.push_back(db.AddRegister("KB " + std::to_string(i), "Kirchenbuch Nr. " + std::to_string(i)));

  // Places: one per 50 persons, every third with details.
  std::vector<int> placeEntries;
  // For example, 1000 persons give 20 places. places[i % 12] needs at least twelve names; from i =
  // 12 on a number is added, so i = 13 gives the second name plus " 1".
  const int placeCount = std::max(12, persons / 50);
  for (int i = 0; i < placeCount; ++i) {
    TStirpaDatabase::TPlace p;
    p.Name = OemFromUtf8(places[i % 12]) + (i >= 12 ? " " + std::to_string(i / 12) : "");
    if (i % 3 == 0) {
      p.Country = "D";
      // i = 15 gives "20015". The modulo keeps the code below 100000.
      p.PostalCode = std::to_string(20000 + i % 80000);
      p.Locator = "JO53";
      p.Coordinates = "5333N01000E";
    }
    placeEntries.push_back(db.AddPlace(p));
  }

  auto addPerson = [&](const char* sex, int surname) {
    // "rk" one time in four. A call name is added one time in three, and a second surname from any
    // variant one time in ten.
    const int person = db.AddPerson(sex, next(4) == 0 ? "rk" : "ev");
    db.AddNamePart(person, givenEntries[next(16)], "#0", "1");
    if (next(3) == 0) db.AddNamePart(person, givenEntries[next(16)], "#1", "1");
    db.AddNamePart(person, surname, "#0", "0");
    if (next(10) == 0) db.AddNamePart(person, surnameEntries[next(1000)], "#S", "0");
    // Birth years fall from 1700 to 1899.
    const int year = 1700 + static_cast<int>(next(200));
    TStirpaDatabase::TFact birth;
    birth.Owner = person;
    birth.Code = "#001";
    // Day and month are each a digit from 1 to 9 with a leading "0". Draws of 5 and 3 with year
    // 1850 give "05031850".
    birth.Start = "0" + std::to_string(1 + next(9)) + "0" + std::to_string(1 + next(9)) + std::to_string(year);
    birth.Place = placeEntries[next(static_cast<unsigned>(placeEntries.size()))];
    // One birth in three gets a source and a page from 1 to 400.
    if (next(3) == 0) {
      birth.Source = sourceEntries[next(static_cast<unsigned>(sourceEntries.size()))];
      birth.Page = std::to_string(1 + next(400));
    }
    if (next(20) == 0) birth.Remark = "Geburt im Haus der Grosseltern\r\nHebamme anwesend";
    db.AddFact(birth);
    if (next(2) == 0) {
      // The copy keeps owner, place, source and page. The year lies 40 to 89 years after birth,
      // with day and month left "00". The remark is cleared so that only the birth carries it.
      TStirpaDatabase::TFact death = birth;
      death.Code = "#003";
      death.Start = "0000" + std::to_string(year + 40 + static_cast<int>(next(50)));
      death.StartStatus = next(4) == 0 ? "u" : "";
      death.Remark.clear();
      db.AddFact(death);
    }
    // One person in four gets an occupation, with no date and no place.
    if (next(4) == 0) {
      TStirpaDatabase::TFact job;
      job.Owner = person;
      job.Code = "#007";
      job.Value = occupationEntries[next(10)];
      db.AddFact(job);
    }
    return person;
  };

  // Families of five: husband, wife and three children.
  const int families = std::max(1, persons / 5);
  for (int i = 0; i < families; ++i) {
    const int surname = surnameEntries[next(1000)];
    const int husband = addPerson("M", surname);
    // The wife draws her own surname; the children below take the husband's.
    const int wife = addPerson("F", surnameEntries[next(1000)]);
    const int family = db.AddFamily(next(10) ? "J" : "", next(20) ? "" : "J");
    db.AddLink("0", family, husband);
    db.AddLink("1", family, wife);
    for (int c = 0; c < 3; ++c) {
      const int child = addPerson(next(2) ? "M" : "F", surname);
      db.AddLink("3", family, child);
      // Only the first child gets a christening, at the fixed year 1800, and a kind-6 link. That
      // link goes from the record five numbers below the husband when his number is above 5, and
      // from the wife otherwise.
      if (c == 0) {
        TStirpaDatabase::TFact christening;
        christening.Owner = child;
        christening.Code = "#002";
        christening.Start = "00001800";
        db.AddFact(christening);
        db.AddLink("6", husband > 5 ? husband - 5 : wife, child);
      }
    }
    TStirpaDatabase::TFact marriage;
    marriage.OwnerKind = "1";
    marriage.Owner = family;
    marriage.Code = "#102";
    marriage.Start = "0000" + std::to_string(1720 + static_cast<int>(next(200)));
    marriage.Place = placeEntries[next(static_cast<unsigned>(placeEntries.size()))];
    db.AddFact(marriage);
    // Half of the families get a kind-5 link: to the record ten numbers below the wife when her
    // number is above 10, and to the husband otherwise.
    if (next(2) == 0) db.AddLink("5", family, wife > 10 ? wife - 10 : husband);
  }
  return db;
}

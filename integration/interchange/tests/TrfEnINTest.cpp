// The IN file writer: record lines read back through the importers' layouts, entry grouping in slip and
// piece mode, centralisation, the amount format, and a record that cannot be written costing that record
// only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "foundation/log/U_KELException.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"
#include "integration/interchange/U_TrfEnIN.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// A writer whose records are given by the test.
class TTrfEnInTest : public TTrfEnIn {
public:
  using TTrfEnIn::TTrfEnIn;
  // May stay empty, in which case the run has no records at all.
  std::function<void(TTrfEnInTest&)> Remplir;
  int Appels = 0;
  // Returns true even with no records, so a false result from Executer in these tests does not
  // come from here. Appels shows whether the run got as far as collecting records.
  bool Traitement() override {
    ++Appels;
    if (Remplir) Remplir(*this);
    return true;
  }
  // The record is allocated on its own and the list holds only the pointer, so the returned
  // reference stays usable after later calls add more records. Tests use this to adjust a first
  // record once the second exists.
  TListeVarIN2& Ligne(const std::string& dat, const std::string& jal, const std::string& cpt,
                      const std::string& dc, const std::string& mt) {
    auto e = std::make_unique<TListeVarIN2>();
    e->FINT_DAT = dat;
    e->FINT_JAL = jal;
    e->FINT_CPT = cpt;
    e->FINT_DC = dc;
    e->FINT_MT = mt;
    e->FINT_LIB = "Libelle";
    ListeEnreg2.push_back(std::move(e));
    return *ListeEnreg2.back();
  }
  TListeVarIN4& Compte(const std::string& cpt, const std::string& nom) {
    auto e = std::make_unique<TListeVarIN4>();
    e->INP_CPT = cpt;
    e->INP_NOM = nom;
    ListeEnreg4.push_back(std::move(e));
    return *ListeEnreg4.back();
  }
};

// Every test writes into its own temporary folder and inspects the file on disk, either as raw
// bytes or as lines cut by the importers' reader.
class TrfEnIN : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep parallel runs from sharing a folder.
    FDossier = fs::temp_directory_path() / ("kel_trf_en_in_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(FDossier);
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(FDossier, ec);
  }
  // Ends with the dot on purpose: the writer appends "in", which gives the EXPORT.in that Octets
  // opens.
  std::string Base() const { return (FDossier / "EXPORT.").string(); }
  std::string Octets() const {
    // Binary mode keeps line ends and single-byte characters exactly as written. A file that
    // cannot be opened also yields an empty string.
    std::ifstream f(Base() + "in", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Lines come back without their CR LF, so their sizes are pure record lengths.
  std::vector<std::string> Lignes() const {
    std::istringstream flux(Octets());
    TLecteurIN lecteur(flux);
    std::vector<std::string> r;
    std::string l;
    while (lecteur.LireLigne(l)) r.push_back(l);
    return r;
  }
  // The kinds of the lines: "1", "2", "3", "4".
  std::string Forme() const {
    // One digit per line gives the file's shape: "1223" is an opening, two entry lines and a
    // closing, while "123123" is two entries of one line each.
    std::string r;
    for (const auto& l : Lignes()) r += l.substr(0, 1);
    return r;
  }
  // Chooses the layout from the first character: '4' for an account record, anything else for an
  // entry line. The line must not be empty. Fields set as FINT_x on the record are read back here
  // under INT_x.
  static std::string Champ(const std::string& ligne, const std::string& nom) {
    std::string v;
    LireChampParNom(ligne, nom, StructureLigneIN(ligne[0] == '4' ? lit4 : lit2), v, true, true);
    return v;
  }

  fs::path FDossier;
};

TEST_F(TrfEnIN, RienAEcrireDonneUnFichierVideEtFaux) {
  TTrfEnInTest t(TStringList{});
  t.NomFichier = Base();
  // False reports that no entry line was written, yet the records were still asked for once.
  EXPECT_FALSE(t.Executer());
  EXPECT_EQ(Octets(), "");
  EXPECT_EQ(t.Appels, 1);
}

TEST_F(TrfEnIN, ComptesSeulsSansDelimiteursDEcriture) {
  TTrfEnInTest t(TStringList{});
  t.NomFichier = Base();
  t.Remplir = [](TTrfEnInTest& x) {
    auto& c = x.Compte("411000", "Clients divers");
    c.CUM1 = "000000000000012345";
    c.INP_CPT_COL = "COLL";
    c.INP_DERN_LET = "AB";
    x.Compte("CMARTIN", "Martin € Fils");
  };
  // Accounts alone still give false although the file holds two records; there is no "1" or "3"
  // line around them either.
  EXPECT_FALSE(t.Executer());
  const auto lignes = Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].size(), 609u);
  EXPECT_EQ(Champ(lignes[0], "INP_CPT"), "411000");  // no account letter on the account records
  EXPECT_EQ(Champ(lignes[0], "INP_NOM"), "Clients divers");
  EXPECT_EQ(lignes[0].substr(51, 18), "000000000000012345");
  EXPECT_EQ(Champ(lignes[0], "INP_CPT_COL"), "COLL");
  // The last zone is five characters wide, from 604 to the end at 609, so "AB" is padded with
  // three spaces.
  EXPECT_EQ(lignes[0].substr(604), "AB   ");
  // The euro sign reaches the file as the byte 0x80 of the stored files.
  EXPECT_NE(lignes[1].find("Martin \x80 Fils"), std::string::npos);
  // The CR LF sits right after the 609 bytes of the first record.
  EXPECT_EQ(Octets().substr(609, 2), "\r\n");
}

TEST_F(TrfEnIN, UneLigneEntreOuvertureEtFermeture) {
  TTrfEnInTest t(TStringList{});
  t.NomFichier = Base();
  t.Remplir = [](TTrfEnInTest& x) {
    auto& l = x.Ligne("240315", "VT", "411000", "0", "1234,5");
    l.FINT_LIB = "Facture n\xC3\x9D 12 pour un libell\xC3\xA9 bien trop long";  // "Ý" stands for "°"
    l.FINT_PIE = "P0001";
    l.FINT_PIE3 = "PIECE-LONGUE";
    l.FINT_LET_CODE = "AAA";
    l.FINT_TYP = "X";
    l.FINT_JL = "99";
  };
  EXPECT_TRUE(t.Executer());
  const auto lignes = Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0], "1");
  EXPECT_EQ(lignes[2], "3");
  const std::string& l = lignes[1];
  ASSERT_EQ(l.size(), 692u);
  EXPECT_EQ(l.substr(0, 3), "200");
  EXPECT_EQ(Champ(l, "INT_DAT"), "240315");
  EXPECT_EQ(Champ(l, "INT_PIE"), "P0001");
  // The cut counts characters, not UTF-8 bytes: "°" and "é" count as one each, so the kept text is
  // 32 characters but 34 bytes in this source.
  EXPECT_EQ(Champ(l, "INT_LIB"), "Facture n° 12 pour un libellé bi");  // cut at 32 characters
  EXPECT_EQ(Champ(l, "INT_CPT"), "G411000");
  EXPECT_EQ(Champ(l, "INT_DC"), "0");
  // Amounts are written in hundredths without a separator: 1234,5 becomes 123450, filled with
  // zeros to 12 digits.
  EXPECT_EQ(l.substr(60, 12), "000000123450");
  EXPECT_EQ(Champ(l, "INT_JAL"), "VT");
  EXPECT_EQ(Champ(l, "INT_PIE3"), "PIECE-LONGUE");
  // FINT_TYP and FINT_JL were set on the record, but the 143 characters from 544 to 686 must stay
  // blank.
  EXPECT_EQ(l.substr(544, 143), std::string(143, ' '));
  EXPECT_EQ(Champ(l, "INT_LET_CODE"), "AAA");
}

// A code that starts with a digit gets a "G" in front, while one already starting with C, F or G
// is kept. The result is cut to 13 characters after the letter is added, so 12345678901234567
// keeps only its first 12 digits. An empty code stays empty and gets no letter.
TEST_F(TrfEnIN, RegleDuCompte) {
  struct Cas { const char* compte; const char* ecrit; } cas[] = {
      {"411000", "G411000"}, {"CMARTIN", "CMARTIN"}, {"FDUPONT", "FDUPONT"}, {"G512000", "G512000"},
      {"12345678901234567", "G123456789012"}, {"", ""}};
  for (const auto& c : cas) {
    TListeVarIN2 e;
    e.FINT_CPT = c.compte;
    e.FINT_MT = "1";
    // The expected code is padded to the full 13 characters, so leftovers behind a short code
    // would also fail.
    EXPECT_EQ(TTrfEnIn::LigneEcriture(e).substr(46, 13), (c.ecrit + std::string(13, ' ')).substr(0, 13))
        << c.compte;
  }
}

// A negative amount has no minus sign: its last digit becomes a letter, from 'p' for 0 to 'y' for
// 9. So -12,34 is 1234 hundredths and ends in "123t", and -1 in a width of 3 is 100, written
// "10p".
TEST_F(TrfEnIN, FormatDesMontants) {
  // Comma and point both serve as decimal separator, while spaces and a currency text are skipped.
  // -9999999999,99 fills all 12 positions and is the largest size that fits.
  struct Cas { const char* texte; int largeur; const char* attendu; } cas[] = {
      {"0", 12, "000000000000"},      {"", 12, "000000000000"},        {"-0,05", 12, "00000000000u"},
      {"1234,5", 12, "000000123450"}, {"-12,34", 12, "00000000123t"},  {"12.3", 12, "000000001230"},
      {"1 234,50 EUR", 12, "000000123450"}, {"-9999999999,99", 12, "99999999999y"}, {"-1", 3, "10p"}};
  // The texts refused further down each break one rule: 10000000000 needs 13 digits once in
  // hundredths, "1,234" has three decimals, "1,2,3" has two separators and "--" has no digit.
  for (const auto& c : cas) EXPECT_EQ(TTrfEnIn::FormaterMontantIN(c.texte, c.largeur), c.attendu) << c.texte;
  // Never cut, never a separator inside the zone.
  for (const char* mauvais : {"10000000000", "-10000000000,00", "1,234", "1,2,3", "--"})
    EXPECT_THROW(TTrfEnIn::FormaterMontantIN(mauvais, 12), EConvertError) << mauvais;
}

// 123456789012 would need 14 digits in hundredths, so its line is dropped and its text goes to
// Erreurs. The lines before and after it stay in the same entry, and the run still returns true.
TEST_F(TrfEnIN, MontantTropGrandCouteSaLigneSeulement) {
  TTrfEnInTest t(TStringList{});
  t.NomFichier = Base();
  t.Remplir = [](TTrfEnInTest& x) {
    x.Ligne("240315", "VT", "411000", "0", "150");
    x.Ligne("240315", "VT", "706000", "1", "123456789012");
    x.Ligne("240315", "VT", "445710", "1", "25");
  };
  EXPECT_TRUE(t.Executer());
  EXPECT_EQ(Forme(), "1223");
  ASSERT_EQ(t.Erreurs.size(), 1u);
  EXPECT_NE(t.Erreurs[0].find("123456789012"), std::string::npos);
  EXPECT_EQ(Champ(Lignes()[2], "INT_CPT"), "G445710");
}

TEST_F(TrfEnIN, RupturesEnModeBordereauEtPiece) {
  // Same journal and month, different days: one entry in a slip-mode journal, two in a piece-mode one.
  for (const auto& [jnx, forme] : std::vector<std::pair<TStringList, std::string>>{
           {{}, "1223"}, {{"AC"}, "1223"}, {{"vt"}, "123123"}}) {
    TTrfEnInTest t(jnx);
    t.NomFichier = Base();
    t.Remplir = [](TTrfEnInTest& x) {
      x.Ligne("240315", "VT", "411000", "0", "10");
      x.Ligne("240316", "VT", "706000", "1", "10");
    };
    EXPECT_TRUE(t.Executer());
    EXPECT_EQ(Forme(), forme);
  }
  // One row is one run: regler sets the writer's options beforehand, changer alters one or both of
  // two otherwise matching records, and rupture says whether a second entry is expected.
  struct Cas {
    const char* nom;
    std::function<void(TTrfEnInTest&)> regler;
    std::function<void(TListeVarIN2&, TListeVarIN2&)> changer;
    bool rupture;
  } cas[] = {
      {"mois", {}, [](auto&, auto& c) { c.FINT_DAT = "240415"; }, true},
      {"annee", {}, [](auto&, auto& c) { c.FINT_DAT = "250315"; }, true},
      {"journal", {}, [](auto&, auto& c) { c.FINT_JAL = "AC"; }, true},
      {"devise", {}, [](auto&, auto& c) { c.FINT_DEVISE = "E"; }, true},
      {"lot sans RuptureLot", {}, [](auto&, auto& c) { c.FINT_LOT = "2"; }, false},
      {"lot", [](auto& t) { t.RuptureLot = true; }, [](auto&, auto& c) { c.FINT_LOT = "2"; }, true},
      {"piece en bordereau", [](auto& t) { t.RupturePiece = true; }, [](auto&, auto& c) { c.FINT_PIE = "2"; }, false},
      {"piece en mode piece", [](auto& t) { t.RupturePiece = true; t.ListeJnxPiece = {"VT"}; },
       [](auto&, auto& c) { c.FINT_PIE2 = "2"; }, true},
      {"piece sans RupturePiece", [](auto& t) { t.ListeJnxPiece = {"VT"}; },
       [](auto&, auto& c) { c.FINT_PIE3 = "2"; }, false},
      {"tiers du client", [](auto& t) { t.QuibClient = true; t.ListeJnxPiece = {"VT"}; },
       [](auto& p, auto& c) { p.FINT_CPT = "CMARTIN"; c.FINT_CPT = "CDUPONT"; }, true},
      {"tiers sans client", [](auto& t) { t.ListeJnxPiece = {"VT"}; },
       [](auto& p, auto& c) { p.FINT_CPT = "CMARTIN"; c.FINT_CPT = "CDUPONT"; }, false},
      {"compte general du client", [](auto& t) { t.QuibClient = true; t.ListeJnxPiece = {"VT"}; },
       [](auto& p, auto& c) { p.FINT_CPT = "CMARTIN"; c.FINT_CPT = "706000"; }, false},
  };
  for (const auto& c : cas) {
    TTrfEnInTest t(TStringList{});
    t.NomFichier = Base();
    // Rows without options hold an empty function, and calling that would throw.
    if (c.regler) c.regler(t);
    // Capturing by reference is fine because Executer calls Remplir before it returns, while c
    // still exists.
    t.Remplir = [&](TTrfEnInTest& x) {
      // Date and journal start out equal, so a break can only come from what changer does. The
      // last rows show that a third party breaks an entry only with QuibClient and piece mode
      // together, and that a general account following a customer does not.
      auto& p = x.Ligne("240315", "VT", "411000", "0", "10");
      auto& s = x.Ligne("240315", "VT", "706000", "1", "10");
      c.changer(p, s);
    };
    t.Executer();
    // Both records are always written; only the closing and opening between them differ.
    EXPECT_EQ(Forme(), c.rupture ? "123123" : "1223") << c.nom;
  }
}

TEST_F(TrfEnIN, CentralisationDesComptesGeneraux) {
  // VT must be in piece mode here, since the move from CMARTIN to CDUPONT is what ends the first
  // entry.
  TTrfEnInTest t({"VT"});
  t.NomFichier = Base();
  t.QuibClient = true;
  t.Centraliser = true;
  t.Remplir = [](TTrfEnInTest& x) {
    x.Ligne("240315", "VT", "CMARTIN", "0", "120").FINT_PIE = "1";
    // The two G706000 lines are merged into one: 60,5 + 39,5 = 100, written as 000000010000.
    // G445710 keeps its own total of 20.
    x.Ligne("240315", "VT", "G706000", "1", "60,5");
    x.Ligne("240315", "VT", "G706000", "1", "39,5");
    x.Ligne("240315", "VT", "G445710", "1", "20");
    // Next entry (another customer): its own line keeps its account and amount.
    x.Ligne("240315", "VT", "CDUPONT", "0", "50").FINT_PIE = "2";
    x.Ligne("240315", "VT", "G706000", "1", "50");
  };
  EXPECT_TRUE(t.Executer());
  const auto l = Lignes();
  // The first entry has three lines, the customer and two account totals; the second has two. That
  // puts the second customer at index 6, after the closing and opening lines at 4 and 5.
  ASSERT_EQ(Forme(), "122231223");
  EXPECT_EQ(Champ(l[1], "INT_CPT"), "CMARTIN");
  EXPECT_EQ(Champ(l[2], "INT_CPT"), "G706000");
  EXPECT_EQ(l[2].substr(60, 12), "000000010000");
  EXPECT_EQ(Champ(l[3], "INT_CPT"), "G445710");
  EXPECT_EQ(l[3].substr(60, 12), "000000002000");
  // The closing entry's totals carry the fields of the record that opened the break.
  EXPECT_EQ(Champ(l[2], "INT_PIE"), "2");
  // Writing the first entry's totals must not disturb the record that caused the break: CDUPONT
  // still carries its own 50.
  EXPECT_EQ(Champ(l[6], "INT_CPT"), "CDUPONT");
  EXPECT_EQ(l[6].substr(60, 12), "000000005000");
  EXPECT_EQ(Champ(l[7], "INT_CPT"), "G706000");
  EXPECT_EQ(l[7].substr(60, 12), "000000005000");
  EXPECT_TRUE(t.Erreurs.empty());
}

TEST_F(TrfEnIN, FichierImpossibleACreer) {
  TTrfEnInTest t(TStringList{});
  // The "absent" folder is never created, so opening the file fails.
  t.NomFichier = (FDossier / "absent" / "X.").string();
  EXPECT_THROW(t.Executer(), EFOpenError);
  // The file is opened before the records are collected, so a bad path costs no processing.
  EXPECT_EQ(t.Appels, 0);
  // The object is reusable: a second run writes the file.
  t.NomFichier = Base();
  t.Remplir = [](TTrfEnInTest& x) { x.Ligne("240315", "VT", "411000", "0", "1"); };
  EXPECT_TRUE(t.Executer());
  EXPECT_EQ(Forme(), "123");
}

}  // namespace

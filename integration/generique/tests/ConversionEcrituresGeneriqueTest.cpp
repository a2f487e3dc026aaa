// The entries file conversion: how lines are grouped into entries, history modes, bad lines, line numbers
// with and without the sort, attachments, code pages and the entry and analytic lines to the character.
#include <gtest/gtest.h>

#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/PagesCode.h"
#include "integration/generique/tests/DispositionsGeneriquesTest.h"
#include "integration/generique/tests/OutilsGeneriqueTest.h"
#include "ui/TListeErreurs.h"

namespace kel::test {
namespace {

// Separated layout: journal;date JJ/MM/AAAA;piece;account;label;debit;credit.
TEnregIntGen GenSepare() {
  // Starts from the default settings and changes only the code and the separator type, so
  // INT_FORMAT_WIN keeps its default and the source is read in the OEM page unless a test sets it.
  TEnregIntGen g;
  g.INT_CODE = "CSV";
  g.INT_TYPE_SEP = "P";
  return g;
}

TEnregIntEcr EcrSepare() { return DispositionEcrituresSeparee(); }

// Both error lists belong to the fixture and Convertir never empties them, so they pile up over
// the conversions of one test. A test that converts several times and checks exact contents has to
// clear FMessages and call FErreurs.Vider() in between.
class ConversionEcritures : public ConversionGeneriqueTest {
protected:
  // Converts Contenu and sums up the IN file: "1", "3", "G", or "L" for an entry line.
  std::string Convertir(const std::string& Contenu, const TEnregIntEcr& Ecr, int32_t Mode = mhRefuser,
                        TEnregIntGen Gen = GenSepare(), bool PJ = false, bool Rewrite = true) {
    // The source and the output keep the same names on every call: with Rewrite true the output
    // starts afresh, with Rewrite false the new lines follow those of the previous call.
    const std::string source = Ecrire("source.csv", Contenu);
    // Two channels report bad lines: FMessages receives the amounts that are not numbers, FErreurs
    // the other refusals and the re-dating notices. Mode decides what becomes of a line dated
    // before the exercise.
    ConvertirEcrituresIN(Chemin("sortie.in"), source, Gen, Ecr, Rewrite, true, -1, nullptr, Mode, PJ, FMessages,
                         &FErreurs);
    std::string resume;
    for (const std::string& l : LignesIN()) {
      if (!resume.empty()) resume += " ";
      // Current lines ("2") and history lines ("H") both become "L", so the summary shows the
      // grouping whatever the history mode; tests that care about the type read LignesEcriture
      // instead.
      resume += l.substr(0, 1) == "2" || l.substr(0, 1) == "H" ? "L" : l.substr(0, 1);
    }
    return resume;
  }
  // Drops the "1", "3" and "G" lines but keeps analytic lines, which also start with "2" or "H",
  // so indexes follow the order of the output and not that of the source.
  std::vector<std::string> LignesEcriture() {
    std::vector<std::string> r;
    for (const std::string& l : LignesIN())
      if (l[0] == '2' || l[0] == 'H') r.push_back(l);
    return r;
  }
  TStringList FMessages;
  TListeErreurs FErreurs;
};

// Two balanced pairs, 100 then 50, that differ by day and by piece but share the month: a break by
// day splits them, a break by month does not.
const char* DeuxJours =
    "BQ;01/03/2024;P1;512000;a;100;0\n"
    "BQ;01/03/2024;P1;401000;b;0;100\n"
    "BQ;02/03/2024;P2;512000;c;50;0\n"
    "BQ;02/03/2024;P2;401000;d;0;50\n";

// The same pairs on a single day, so only the piece number or the balance returning to zero can
// separate them.
const char* DeuxPieces =
    "BQ;01/03/2024;P1;512000;a;100;0\n"
    "BQ;01/03/2024;P1;401000;b;0;100\n"
    "BQ;01/03/2024;P2;512000;c;50;0\n"
    "BQ;01/03/2024;P2;401000;d;0;50\n";

// The summary shows where entries are cut. A journal listed in FJournauxPiece breaks on a new
// date, any other journal on a new month. With DeuxJours the first gives two entries and the
// second a single one, since 1 and 2 March share the month. The two break options then add cuts
// inside a day or a month.
TEST_F(ConversionEcritures, TableDesRuptures) {
  struct Cas {
    const char* Nom;
    const char* Fichier;
    bool JournalPiece, Tri, RupturePiece, RuptureSoldeZero;
    const char* Attendu;
  } cas[] = {
      {"journal pièce, deux jours", DeuxJours, true, false, false, false, "1 L L 3 1 L L 3"},
      {"autre journal, un mois", DeuxJours, false, false, false, false, "1 L L L L 3"},
      {"autre journal, solde nul", DeuxPieces, false, true, false, true, "1 L L 3 1 L L 3"},
      {"journal pièce, même jour", DeuxPieces, true, false, false, false, "1 L L L L 3"},
      {"journal pièce, rupture pièce", DeuxPieces, true, true, true, false, "1 L L 3 1 L L 3"},
      {"journal pièce, pièce et solde", DeuxPieces, true, true, true, true, "1 L L 3 1 L L 3"},
      {"journal pièce, solde nul", DeuxPieces, true, true, false, true, "1 L L 3 1 L L 3"},
      // Without sorting and both breaks asked, only the zero-balance break stays.
      {"sans tri, les deux", DeuxPieces, false, false, true, true, "1 L L 3 1 L L 3"},
      // Without sorting the piece break alone is dropped.
      {"sans tri, pièce seule", DeuxPieces, true, false, true, false, "1 L L L L 3"},
  };
  for (const Cas& c : cas) {
    // The set outlives each case: without this, "BQ" from the first row would remain for the
    // second, which would then break by day instead of by month.
    FJournauxPiece.clear();
    if (c.JournalPiece) FJournauxPiece.insert("BQ");
    TEnregIntEcr e = EcrSepare();
    e.IE_TRI = c.Tri;
    e.IE_RUPTURE_PIECE = c.RupturePiece;
    e.IE_RUPTURE_SOLD_ZERO = c.RuptureSoldeZero;
    EXPECT_EQ(Convertir(c.Fichier, e), c.Attendu) << c.Nom;
    // None of these lines is faulty. As the lists are not cleared between cases, one stray message
    // would make every later row fail too, so read the first failure.
    EXPECT_TRUE(FMessages.empty() && FErreurs.EstVide()) << c.Nom;
  }
}

// The third line has a new date in a piece journal, so it opens an entry and a "1" is written. Its
// amounts are both zero, so no entry line follows, and no "3" comes between the last "L" and that
// "1"; the only "3" is the one that ends the file.
TEST_F(ConversionEcritures, NouvelleEcritureDeMontantNulSansFin) {
  FJournauxPiece.insert("BQ");
  EXPECT_EQ(Convertir("BQ;01/03/2024;P1;512000;a;100;0\nBQ;01/03/2024;P1;401000;b;0;100\n"
                      "BQ;03/03/2024;P3;512000;z;0;0\n",
                      EcrSepare()),
            "1 L L 1 3");
}

TEST_F(ConversionEcritures, FichierVide) {
  // With no line to convert there is no "1", yet the closing "3" is still written, with or without
  // the sort.
  EXPECT_EQ(Convertir("", EcrSepare()), "3");
  TEnregIntEcr e = EcrSepare();
  e.IE_TRI = true;
  EXPECT_EQ(Convertir("", e), "3");
  EXPECT_FALSE(std::filesystem::exists(Chemin("DOSTemp")));  // the sort file is removed
}

TEST_F(ConversionEcritures, ModesHistorique) {
  // One line before the exercise, which starts on 1 January 2024, and one inside it. Only the
  // first is affected by the mode.
  const char* fichier = "AC;15/12/2023;P1;601000;ancien;10;0\nAC;15/03/2024;P2;601000;récent;10;0\n";
  EXPECT_EQ(Convertir(fichier, EcrSepare(), mhRefuser), "1 L 3");
  // The refused line is reported once and left out, while the March line is still converted.
  ASSERT_EQ(FErreurs.Nombre(), 1);
  EXPECT_EQ(FErreurs.Lignes()[0],
            "Ligne n°1 au 15/12/2023: L'historique n'ayant pas été supprimé, impossibilité de reprendre cette ligne "
            "dont la date antérieure au début de l'exercice");
  // Needed for the count of 1 further down: the refusal from the first conversion would otherwise
  // be added to the notice from this one.
  FErreurs.Vider();
  // Re-dated into January, the line no longer shares the March line's month.
  EXPECT_EQ(Convertir(fichier, EcrSepare(), mhRedater), "1 L 3 1 L 3");
  auto lignes = LignesEcriture();
  ASSERT_EQ(lignes.size(), 2u);
  // The date is moved to the first day of the exercise and the type becomes that of a current
  // line, "2".
  EXPECT_EQ(Champ2(lignes[0], "INT_DAT"), "240101");
  EXPECT_EQ(Champ2(lignes[0], "INT_TYP"), "2");
  // Re-dating keeps the line but still leaves one notice in FErreurs, so a non-empty list does not
  // mean that a line was lost.
  EXPECT_EQ(FErreurs.Nombre(), 1);
  FErreurs.Vider();
  Convertir(fichier, EcrSepare(), mhHistorique);
  lignes = LignesEcriture();
  ASSERT_EQ(lignes.size(), 2u);
  // In history mode the old line keeps its own date and is marked by its type "H" alone; nothing
  // is reported.
  EXPECT_EQ(lignes[0].substr(0, 1), "H");
  EXPECT_EQ(Champ2(lignes[0], "INT_DAT"), "231215");
  EXPECT_EQ(lignes[1].substr(0, 1), "2");
  EXPECT_TRUE(FErreurs.EstVide());
}

TEST_F(ConversionEcritures, MontantInvalideEtErreursDeLigne) {
  const char* fichier =
      "AC;01/03/2024;P1;601000;a;10;0\n"
      "AC;01/03/2024;P1;601000;b;12a;0\n"
      "AC;01/03/2024;P1;601000;c;0;x\n"
      "AC;31/02/2024;P1;601000;d;5;0\n"
      "AC;01/03/2024;P1;401000;e;0;10\n";
  EXPECT_EQ(Convertir(fichier, EcrSepare()), "1 L L 3");
  EXPECT_EQ(FMessages, (TStringList{"Ligne N° 2 - Erreur : \"12a\" n'est pas une valeur valable pour un débit.",
                                    "Ligne N° 3 - Erreur : \"x\" n'est pas une valeur valable pour un crédit."}));
  ASSERT_EQ(FErreurs.Nombre(), 1);
  EXPECT_EQ(FErreurs.Lignes()[0].substr(0, 13), "Ligne N°4   ");
}

TEST_F(ConversionEcritures, NumerosDeLigneAvecEtSansTri) {
  // Without blank lines the numbers agree; a blank line shifts the later ones only with the sort.
  const char* sansBlanc = "AC;01/03/2024;P1;601000;a;10;0\nAC;01/03/2024;P1;601000;b;1x;0\n";
  // The bad line is physically the third. The unsorted pass does not count the blank line and
  // calls it 2, whereas the sorted pass gives its position in the file, 3.
  const char* avecBlanc = "AC;01/03/2024;P1;601000;a;10;0\n\nAC;01/03/2024;P1;601000;b;1x;0\n";
  TEnregIntEcr tri = EcrSepare();
  tri.IE_TRI = true;
  struct Cas {
    const char* Fichier;
    bool Tri;
    const char* Message;
  } cas[] = {
      {sansBlanc, false, "Ligne N° 2 - Erreur : \"1x\" n'est pas une valeur valable pour un débit."},
      {sansBlanc, true, "Ligne N° 2 - Erreur : \"1x\" n'est pas une valeur valable pour un débit."},
      {avecBlanc, false, "Ligne N° 2 - Erreur : \"1x\" n'est pas une valeur valable pour un débit."},
      {avecBlanc, true, "Ligne N° 3 - Erreur : \"1x\" n'est pas une valeur valable pour un débit."},
  };
  for (const Cas& c : cas) {
    // The check compares the whole list, so a message left from the previous case would make this
    // one fail.
    FMessages.clear();
    Convertir(c.Fichier, c.Tri ? tri : EcrSepare());
    EXPECT_EQ(FMessages, TStringList{c.Message}) << c.Tri;
  }
}

TEST_F(ConversionEcritures, TriParCleEtEntete) {
  TEnregIntEcr e = EcrSepare();
  e.IE_TRI = true;
  // One heading line is skipped. Otherwise it would be converted like the rest, and "Debit"
  // refused as an amount.
  e.IE_ENTETE = 1;
  Convertir("Journal;Date;Piece;Compte;Libelle;Debit;Credit\n"
            "VT;02/03/2024;P2;411000;v2;10;0\n"
            "AC;01/03/2024;P1;601000;a1;10;0\n"
            "VT;01/03/2024;P3;411000;v1;10;0\n"
            "AC;01/03/2024;P1;601000;a2;10;0\n",
            e);
  std::vector<std::string> libelles;
  for (const std::string& l : LignesEcriture()) libelles.push_back(Champ2(l, "INT_LIB"));
  // The journal comes first, so AC precedes VT. The date comes before the piece: v1 (1 March, P3)
  // precedes v2 (2 March, P2). a1 and a2 have the same key and keep their order in the file.
  EXPECT_EQ(libelles, (std::vector<std::string>{"a1", "a2", "v1", "v2"}));
}

// A sorted file is converted in the order of its key: its refused lines are still listed in the file's order,
// each list on its own (the invalid amounts, the other refusals).
TEST_F(ConversionEcritures, LignesRefuseesDansLOrdreDuFichierApresLeTri) {
  TEnregIntEcr e = EcrSepare();
  e.IE_TRI = true;
  Convertir("VT;09/03/2024;P9;411000;v9;1x;0\n"
            "VT;31/02/2024;P8;411000;v8;10;0\n"
            "AC;05/03/2024;P5;601000;a5;0;2y\n"
            "AC;01/03/2024;P1;601000;a1;3z;0\n"
            "AC;30/02/2024;P1;601000;a0;10;0\n",
            e);
  EXPECT_EQ(FMessages, (TStringList{"Ligne N° 1 - Erreur : \"1x\" n'est pas une valeur valable pour un débit.",
                                    "Ligne N° 3 - Erreur : \"2y\" n'est pas une valeur valable pour un crédit.",
                                    "Ligne N° 4 - Erreur : \"3z\" n'est pas une valeur valable pour un débit."}));
  // Same check for the other list: by key the AC line (5) comes before the VT line (2), but 2 is
  // listed first.
  ASSERT_EQ(FErreurs.Nombre(), 2) << ::testing::PrintToString(FErreurs.Lignes());
  EXPECT_EQ(FErreurs.Lignes()[0].substr(0, 13), "Ligne N°2   ");
  EXPECT_EQ(FErreurs.Lignes()[1].substr(0, 13), "Ligne N°5   ");
}

TEST_F(ConversionEcritures, CleDeTriTropLongue) {
  TEnregIntEcr e = EcrSepare();
  e.IE_TRI = true;
  // A journal code of 51 characters makes the sort key too long. The line is refused by itself,
  // with its number, and the first line still gives a complete entry.
  const std::string longue(51, 'J');
  EXPECT_EQ(Convertir("AC;01/03/2024;P1;601000;a;10;0\n" + longue + ";01/03/2024;P1;601000;b;10;0\n", e), "1 L 3");
  ASSERT_EQ(FErreurs.Nombre(), 1);
  EXPECT_EQ(FErreurs.Lignes()[0].substr(0, 13), "Ligne N°2   ");
  EXPECT_NE(FErreurs.Lignes()[0].find("longueur supérieure"), std::string::npos);
}

// The second call passes Rewrite as false, so its lines follow those of the first. Both dates are
// in March and AC breaks by month, yet there are two entries: each pass opens and closes its own,
// and nothing is carried over.
TEST_F(ConversionEcritures, SecondePasseAjouteAuFichier) {
  Convertir("AC;01/03/2024;P1;601000;a;10;0\n", EcrSepare());
  EXPECT_EQ(Convertir("AC;02/03/2024;P1;601000;b;10;0\n", EcrSepare(), mhRefuser, GenSepare(), false, false),
            "1 L 3 1 L 3");
}

TEST_F(ConversionEcritures, PiecesJointes) {
  FJournauxPiece.insert("BQ");
  // The attachment is found by the piece number. P1 has a file and P2 has none, so exactly one "G"
  // line is expected although three lines carry a piece.
  Ecrire("P1.pdf", "%PDF");
  Convertir("BQ;01/03/2024;P1;512000;a;100;0\nBQ;01/03/2024;P1;401000;b;0;100\nBQ;01/03/2024;P2;512000;c;5;0\n",
            EcrSepare(), mhRefuser, GenSepare(), true);
  const auto lignes = LignesIN();
  std::vector<std::string> g;
  for (const std::string& l : lignes)
    if (l[0] == 'G') g.push_back(l);
  ASSERT_EQ(g.size(), 1u);
  // Index 0 is the "1" and index 1 the first line of P1. The second line of P1 gives no further
  // "G".
  EXPECT_EQ(lignes[2][0], 'G');  // right after the first line of that piece
  EXPECT_EQ(g[0].substr(1, 1), "E");
  EXPECT_NE(g[0].find(Chemin("P1.pdf")), std::string::npos);
}

TEST_F(ConversionEcritures, LigneEcritureEtAnalytiqueAuCaractere) {
  // Fixed width, no currency column (the dossier's currency, and no rate): journal(2) year(4) month(2) day(2) piece(6) account(8) label(20) debit(10) credit(10)
  // section(4) quantity(3) unit(3) rate(4) payment(3) customer aux(6).
  TEnregIntGen g;
  g.INT_TYPE_SEP = "X";
  g.INT_CPT_C_DEB = "411";
  // The upper bound fills the 13 characters of an account, so any code that starts with 411
  // followed by digits or capitals falls in the range.
  g.INT_CPT_C_FIN = "411ZZZZZZZZZZ";
  // The radical cut replaces the range start "411" with "C". With the auxiliary code DUPONT, the
  // customer line therefore ends as "CDUPONT".
  g.INT_RADICAL = true;
  const TEnregIntEcr e = DispositionEcrituresFixe();
  // The position in this list gives the payment code: VIR is first and gives "R", CHQ is second
  // and gives "X", the value expected in INT_REG.
  DefinirTypesReglement("VIR;CHQ");
  //          jn year mo da piece account label               debit     credit    sec qt  un  rate pay aux
  const std::string l1 = "VT20240305FA0001411000  Vente Dupont        120,00    0         A1  2  KG 1   CHQDUPONT";
  // The auxiliary column is blank here, so the general account itself is used: 706000 is outside
  // the customer range and becomes "G706000".
  const std::string l2 = "VT20240305FA0001706000  Vente Dupont        0         120,00    A1  2  KG 1   CHQ      ";
  Convertir(l1 + "\r\n" + l2 + "\r\n", e, mhRefuser, g);
  const auto lignes = LignesIN();
  // Both source lines name section A1, so each entry line is followed at once by its analytic
  // line. Entries are therefore at indexes 1 and 3, analytic lines at 2 and 4.
  ASSERT_EQ(lignes.size(), 6u);  // 1, entry, analytic, entry, analytic, 3
  const std::string& ecr = lignes[1];
  // The line has a fixed length: a field one character too short or too long would shift all those
  // after it.
  EXPECT_EQ(ecr.size(), 822u);
  // Several fields carry the same value in different forms. INT_PIE keeps the last five characters
  // of FA0001, while INT_PIE2 and INT_PIE3 keep it whole. INT_MT is 120 in whole units,
  // INT_LONG_MT is 12000 in hundredths. INT_TAUX is empty because the layout has no rate column
  // for the currency.
  struct Champ {
    const char *Nom, *Valeur;
  } attendus[] = {
      {"INT_TYP", "2"},       {"INT_JL", "00"},        {"INT_DAT", "240305"},      {"INT_PIE", "A0001"},
      {"INT_LIB", "Vente Dupont"}, {"INT_CPT", "CDUPONT"}, {"INT_DC", "0"},        {"INT_MT", "000000000120"},
      {"INT_ECH", "000000"},  {"INT_REG", "X"},         {"INT_ANO", "0"},           {"INT_ANC", "0"},
      {"INT_JAL", "VT"},      {"INT_DEVISE", "E"},      {"INT_ANCIEN", "0000"},     {"INT_RAPDOR", "000000"},
      {"INT_PIE2", "FA0001"}, {"INT_DAAID", "0000000000"}, {"INT_QTE", "000000000002"}, {"INT_TAUX", ""},
      {"INT_PIE3", "FA0001"}, {"INT_LIB2", "Vente Dupont"}, {"INT_UNI", "KG"},      {"INT_INT_50", ""},
      {"INT_LONG_MT", "00000000012000"},
  };
  for (const Champ& c : attendus) EXPECT_EQ(Champ2(ecr, c.Nom), c.Valeur) << c.Nom;
  const std::string& ana = lignes[2];
  // The analytic line has no account, date or journal of its own, only the fixed "X" and "0". It
  // belongs to the entry line just before it and repeats its amount, so the two must stay
  // together.
  EXPECT_EQ(Champ2(ana, "INT_CPT"), "X");
  EXPECT_EQ(Champ2(ana, "INT_DAT"), "0");
  EXPECT_EQ(Champ2(ana, "INT_JAL"), "");
  EXPECT_EQ(Champ2(ana, "INT_LONG_ANA1"), "A1");
  EXPECT_EQ(Champ2(ana, "INT_LONG_MT"), "00000000012000");
  EXPECT_EQ(Champ2(lignes[3], "INT_CPT"), "G706000");
  // The side is 1 as the 120 is in the credit column; the customer line, a debit, has 0.
  EXPECT_EQ(Champ2(lignes[3], "INT_DC"), "1");
}

TEST_F(ConversionEcritures, FichiersWindowsEtOEM) {
  TEnregIntGen g = GenSepare();
  // Makes the source be read as CP1252. In the text below the literal is cut after \xA0 because a
  // hexadecimal escape takes in every hex digit that follows: "\xA0000" would be one oversized
  // character.
  g.INT_FORMAT_WIN = true;
  // CP1252: "é" 0xE9, a no-break space as thousands separator.
  Convertir("AC;01/03/2024;P1;601000;Caf\xE9;1\xA0" "000,50;0\n", EcrSepare(), mhRefuser, g);
  auto lignes = LignesEcriture();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].substr(lignes[0].find("Caf"), 4), "Caf\x82");  // written in the OEM page
  // The no-break space is dropped and "1 000,50" becomes 100050 hundredths.
  EXPECT_EQ(Champ2(lignes[0], "INT_LONG_MT"), "00000000100050");
  // CP850 file: decoded from the OEM page, written back unchanged.
  Convertir("AC;01/03/2024;P1;601000;Caf\x82;10;0\n", EcrSepare());
  lignes = LignesEcriture();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].substr(lignes[0].find("Caf"), 4), "Caf\x82");
}

TEST_F(ConversionEcritures, QualificateurEtCaracteresIgnores) {
  TEnregIntEcr e = EcrSepare();
  // Inside the qualifier a semicolon is text. Without this setting " divers*" would fall into the
  // debit column and be refused as an amount; the quotes themselves are not kept in the label.
  e.IE_SEP_TXT = "\"";
  e.IE_CAR_IGNORE = "*";
  Convertir("AC;01/03/2024;P1;601000;\"Achat; divers*\";10;0\n", e);
  const auto lignes = LignesEcriture();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(Champ2(lignes[0], "INT_LIB"), "Achat; divers");
}

TEST_F(ConversionEcritures, UneValeurFausseDansUnGrosFichier) {
  std::string contenu;
  const int n = 20000;
  for (int i = 1; i <= n; ++i)
    contenu += "AC;01/03/2024;P" + std::to_string(i) + ";601000;l;" + (i == 12345 ? std::string("1O0") : std::string("10")) + ";0\n";
  Convertir(contenu, EcrSepare());
  EXPECT_EQ(LignesEcriture().size(), static_cast<size_t>(n - 1));
  EXPECT_EQ(FMessages, TStringList{"Ligne N° 12345 - Erreur : \"1O0\" n'est pas une valeur valable pour un débit."});
}

// The till's cash book: three lines a day (the till debited, the sales and the VAT credited), sorted, a new
// entry each time the lines balance. A line that cannot be read costs itself, named, and the next day still
// starts its own entry although the day that lost the line no longer balances.
TEST_F(ConversionEcritures, LigneIllisibleUneEcritureParJour) {
  // Each day balances: 637,19 = 603,97 + 33,22. The label, the credit and the last date are
  // parameters so that a case can spoil one line and leave the other two intact. "%.2d" pads to
  // two digits: day 2 gives 02/12/2024 and piece Z241202.
  const auto jour = [](int j, const std::string& Libelle707, const std::string& Credit707, const std::string& Date445) {
    const std::string d = Format("%.2d/12/2024", j), p = Format("Z2412%.2d", j);
    return "VT;" + d + ";" + p + ";530000;Caisse du " + d + ";637,19;0\r\n" + "VT;" + d + ";" + p + ";707000;" +
           Libelle707 + ";0;" + Credit707 + "\r\n" + "VT;" + Date445 + ";" + p + ";445711;TVA du " + d + ";0;33,22\r\n";
  };
  const auto normal = [&](int j) { return jour(j, "Ventes comptoir", "603,97", Format("%.2d/12/2024", j)); };
  TEnregIntEcr e = EcrSepare();
  e.IE_ENTETE = 1;
  e.IE_TRI = true;
  e.IE_RUPTURE_PIECE = true;
  e.IE_RUPTURE_SOLD_ZERO = true;
  const std::string entete = "Journal;Date;Pièce;Compte;Libellé;Débit;Crédit\r\n";
  const std::string messageCR = std::string("   ") + MessageCRIsole;
  struct Cas {
    // A stray CR is reported in FErreurs and a bad amount in FMessages, so each row fills one list
    // and expects the other to be empty.
    const char* Nom;
    std::string Jour2;
    TStringList Erreurs, Messages;
  } cas[] = {
      {"CR dans un libellé", jour(2, "Ventes\rcomptoir", "603,97", "02/12/2024"), {"Ligne N°5" + messageCR}, {}},
      {"CR dans la date", jour(2, "Ventes comptoir", "603,97", "02/1\r2/2024"), {"Ligne N°6" + messageCR}, {}},
      {"crédit illisible", jour(2, "Ventes comptoir", "6O3,97", "02/12/2024"),
       {},
       {"Ligne N° 5 - Erreur : \"6O3,97\" n'est pas une valeur valable pour un crédit."}},
  };
  for (const Cas& c : cas) {
    for (const bool tri : {true, false}) {
      FErreurs.Vider();
      FMessages.clear();
      TEnregIntEcr ecr = e;
      // Without the sort the zero-balance break stays alone, and lines are counted.
      ecr.IE_TRI = tri;
      // Day 2 keeps two lines and no longer comes back to zero. Day 3 must still open its own
      // entry with its three lines, rather than being joined to the unbalanced day.
      EXPECT_EQ(Convertir(entete + normal(1) + c.Jour2 + normal(3), ecr), "1 L L L 3 1 L L 3 1 L L L 3")
          << c.Nom << tri;
      EXPECT_EQ(FErreurs.Lignes(), c.Erreurs) << c.Nom << tri;
      EXPECT_EQ(FMessages, c.Messages) << c.Nom << tri;
    }
  }
  // A NUL reads as a blank, and the line is kept.
  EXPECT_EQ(Convertir(entete + jour(1, std::string("Ventes\0comptoir", 16), "603,97", "01/12/2024"), e), "1 L L L 3");
  // The length given with the text above is needed: built from a plain C string, the label would
  // stop at the NUL. Index 1 is the sales line, as lines with the same key keep their order.
  EXPECT_EQ(Champ2(LignesEcriture()[1], "INT_LIB"), "Ventes comptoir");
  // Nothing clears the list after the loop; it is empty because the last case reports in FMessages
  // only.
  EXPECT_TRUE(FErreurs.EstVide());
}

// Columns count from 1. Column 0 and a column past the last both give an empty string, not an
// error.
TEST(TriEcritures, ExtraireColonneEtListe) {
  EXPECT_EQ(ExtraireColonne("a;b;c", ";", 2), "b");
  EXPECT_EQ(ExtraireColonne("a;b;c", ";", 3), "c");
  EXPECT_EQ(ExtraireColonne("a;b;c", ";", 4), "");
  EXPECT_EQ(ExtraireColonne("a;b;c", ";", 0), "");
}

}  // namespace
}  // namespace kel::test

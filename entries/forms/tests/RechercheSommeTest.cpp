// The amount search on a real dossier (Jet files): current and archived lines, the amount window on both sides,
// the tables chosen by the date range, the account list and piece patterns, the display filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/RechercheSomme.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Builds a small dossier of known amounts and checks which lines the amount search returns, which
// it shows and in what order. The constructor stores four current entries and one archived entry
// through Ecriture, and each test then fills a criteria object, usually starting from Courant.
// Codes runs the search and reduces the result to sorted line codes, so expected values can be
// written as plain lists. Line codes derive from entry codes, which makes every list readable
// against the constructor. Message boxes go to a scripted operator, installed before the data is
// written and removed by the destructor.
class RechercheSommeDossier : public TDossierOuvertTest {
protected:
  RechercheSommeDossier() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_JNL_CENTR) VALUES ('512000', 'Banque', FALSE, 'T')");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('607000', 'Achats', FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('401000', 'Fournisseurs', FALSE)");
    // Current exercise (2024): amounts around 100 on both sides.
    Ecriture(false, 1, 2024, 3, "HA", {{"607000", 99.93, 0, "F1", ""}, {"401000", 0, 99.93, "F1", "A"}});
    Ecriture(false, 2, 2024, 6, "HA", {{"607000", 100.07, 0, "F22", ""}, {"401000", 0, 100.07, "F22", ""}});
    // Deliberately unbalanced: 99.92 and 100.08 each lie one cent outside a window of 0.07 around
    // 100.
    Ecriture(false, 3, 2024, 7, "HA", {{"607000", 99.92, 0, "F3", ""}, {"401000", 0, 100.08, "F3", ""}});
    Ecriture(false, 4, 2024, 9, "BQ", {{"512000", 100, 0, "7", ""}, {"607000", 0, 100, "7", ""}});
    // Archived exercise (2023).
    Ecriture(true, 10, 2023, 9, "HA", {{"607000", 100, 0, "F9", ""}, {"401000", 0, 100, "F9", ""}});
  }
  ~RechercheSommeDossier() override { KelMessageDlg::DefinirDialogue(nullptr); }
  struct TL {
    const char* Compte;
    double Debit, Credit;
    const char* Piece;
    const char* Let;
  };
  // Histo selects the archive or the current tables. Every line is dated the 15th, so year and
  // month alone decide whether it falls in a range. Each amount is written to both the PIV and ORG
  // columns, so a search on either pair finds the same lines. Texts go into the SQL unescaped and
  // must hold no apostrophe.
  static void Ecriture(bool Histo, int Code, int Annee, int Mois, const char* Jnl, const std::vector<TL>& Lignes) {
    if (Histo)
      Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_ANNEE, HE_MOIS, JNL_CODE) VALUES (%d, %d, %d, '%s')", Code,
                 Annee, Mois, Jnl));
    else
      Sql(Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EIC) VALUES (%d, %d, %d, "
                 "'E', '%s', 0)",
                 Code, Annee, Mois, Jnl));
    int ordre = 0;
    for (const TL& l : Lignes) {
      const int le = Code * 10 + ordre;
      if (Histo)
        Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, HLE_PIECE, "
                   "HLE_LIB, HLE_DEB_PIV, HLE_CRE_PIV, HLE_DEB_ORG, HLE_CRE_ORG, HLE_LET) VALUES (%d, %d, %d, 15, '%s', "
                   "'%s', 'Ligne %d', %s, %s, %s, %s, '%s')",
                   le, Code, ordre, l.Compte, l.Piece, le, Dbl(l.Debit), Dbl(l.Credit), Dbl(l.Debit), Dbl(l.Credit), l.Let));
      else
        Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, "
                   "LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG, LE_LET) VALUES (%d, %d, %d, 15, '%s', '%s', "
                   "'Ligne %d', %s, %s, %s, %s, '%s')",
                   le, Code, ordre, l.Compte, l.Piece, le, Dbl(l.Debit), Dbl(l.Credit), Dbl(l.Debit), Dbl(l.Credit), l.Let));
      ++ordre;
    }
  }
  static std::string Dbl(double v) { return Format("%.2f", v); }
  static Currency E(double v) { return Currency::DepuisDouble(v); }
  // Sorting frees the comparisons from the order the search returns. Duplicates are kept, so a
  // line read twice makes a test fail.
  static std::vector<int32_t> Codes(const TCriteresRechercheSomme& C) {
    std::vector<TLigneRechercheSomme> l;
    EXPECT_TRUE(RechercherSomme(C, l));
    std::vector<int32_t> r;
    for (const auto& x : l) r.push_back(x.LeCode);
    std::sort(r.begin(), r.end());
    return r;
  }
  // The range starts after the archived entry of September 2023, so only the eight current lines
  // can match.
  static TCriteresRechercheSomme Courant() {
    TCriteresRechercheSomme c;
    c.DateDeb = EncodeDate(2024, 1, 1);
    c.DateFin = EncodeDate(2025, 12, 31);
    return c;
  }
  // Although declared last, this is initialised before the constructor body runs, which is where
  // it is handed to the dialog.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(RechercheSommeDossier, MontantEtToleranceSurLesDeuxSens) {
  TCriteresRechercheSomme c = Courant();
  c.Somme = E(100);
  c.Tolerance = E(0.07);
  // 99,93 and 100,07 on either side, never 99,92 nor 100,08; the bank line of 100 too.
  EXPECT_EQ(Codes(c), (std::vector<int32_t>{10, 11, 20, 21, 40, 41}));
  c.Tolerance = Currency();
  EXPECT_EQ(Codes(c), (std::vector<int32_t>{40, 41}));
  // Amount 0 and a tolerance: the lines between -0,07 and 0,07 (none here); both 0: no amount condition at all.
  c.Somme = Currency();
  c.Tolerance = E(0.07);
  // Every line has a zero on its debit or credit side, so an empty result proves that an unused
  // side does not count as an amount near 0.
  EXPECT_EQ(Codes(c), std::vector<int32_t>{});
  c.Tolerance = Currency();
  EXPECT_EQ(Codes(c).size(), 8u);
  // Origin columns alike here.
  c.Somme = E(99.92);
  c.MonnaieOrg = true;
  EXPECT_EQ(Codes(c), (std::vector<int32_t>{30}));
}

TEST_F(RechercheSommeDossier, TablesSelonLaPeriodeEtAucunParametre) {
  TCriteresRechercheSomme c;
  c.Somme = E(100);
  // A range across the exercise's start reads both; the archived line is marked so.
  c.DateDeb = EncodeDate(2023, 6, 1);
  c.DateFin = EncodeDate(2024, 6, 30);
  std::vector<TLigneRechercheSomme> l;
  ASSERT_TRUE(RechercherSomme(c, l));
  // The lines of March (99.93) and June (100.07) are within the dates but miss the exact amount,
  // which leaves the two archived ones.
  ASSERT_EQ(l.size(), 2u);  // September's bank entry is outside
  EXPECT_TRUE(l[0].Histo);
  EXPECT_EQ(PeriodeLigneRechercheSomme(l[0].Date), -1);
  EXPECT_EQ(l[0].Date, EncodeDate(2023, 9, 15));
  EXPECT_NE(RequeteRechercheSomme(c, EncodeDate(2024, 1, 1)).find("UNION ALL"), std::string::npos);
  c.DateFin = EncodeDate(2023, 12, 31);
  // The opening parenthesis matters: LIGNE_ECRITURE alone would also be found inside
  // HISTO_LIGNE_ECRITURE.
  EXPECT_EQ(RequeteRechercheSomme(c, EncodeDate(2024, 1, 1)).find("FROM (LIGNE_ECRITURE"), std::string::npos);
  EXPECT_EQ(Codes(c), (std::vector<int32_t>{100, 101}));
  c.DateDeb = EncodeDate(2024, 1, 1);
  c.DateFin = EncodeDate(2024, 12, 31);
  EXPECT_EQ(RequeteRechercheSomme(c, EncodeDate(2024, 1, 1)).find("HISTO_ECRITURE"), std::string::npos);
  // Nothing given: warned, nothing read.
  TCriteresRechercheSomme vide;
  vide.DateDeb = vide.DateFin = 0;
  EXPECT_FALSE(RechercherSomme(vide, l));
  EXPECT_EQ(Reponses->Messages.back(), "Aucun paramètre renseigné !");
}

TEST_F(RechercheSommeDossier, ComptesJournalPiecesEtLibelle) {
  struct TCas {
    const char* Nom;
    std::function<void(TCriteresRechercheSomme&)> Regler;
    std::vector<int32_t> Attendus;
  };
  // Bounds compare as text: "5" to "ZZZZZZ" takes 512000 and 607000 but not 401000, and F3 sorts
  // after F22. In "motif de fin" the pattern decides alone, since F3 is found whatever the start
  // piece.
  const std::vector<TCas> cas = {
      {"liste vide", [](auto& c) { c.ParListe = true; c.Comptes = {""}; }, {}},
      {"liste", [](auto& c) { c.ParListe = true; c.Comptes = {"512000", "401000"}; }, {11, 21, 31, 40}},
      {"bornes", [](auto& c) { c.CompteDeb = "5"; c.CompteFin = "ZZZZZZ"; }, {10, 20, 30, 40, 41}},
      {"journal", [](auto& c) { c.CodeJnl = "BQ"; }, {40, 41}},
      {"pièces", [](auto& c) { c.PieceDeb = "F1"; c.PieceFin = "F22"; }, {10, 11, 20, 21}},
      {"motif de pièce", [](auto& c) { c.PieceDeb = "*2"; c.PieceFin = "*2"; }, {20, 21}},
      {"motif de fin", [](auto& c) { c.PieceDeb = "F1"; c.PieceFin = "*3"; }, {30, 31}},
      {"libellé", [](auto& c) { c.Libelle = "*Ligne 4*"; }, {40, 41}},
      // A quote in a value stays a value.
      {"apostrophe", [](auto& c) { c.Libelle = "*' OR ''='*"; }, {}},
      // FEC number 0: validated entries only, a zero or missing validation date is not one.
      {"FEC 0", [](auto& c) { c.NumFEC = 0; }, {20, 21}},
      {"FEC", [](auto& c) { c.NumFEC = 7; }, {40, 41}},
  };
  // Entries 1, 2 and 3 share number 0 and differ by validation date: zero, real, and never set.
  // Entry 4 gets no date either, yet is found by its number 7.
  Sql("UPDATE ECRITURE SET ECR_NUM_FEC = '0', ECR_DATE_VAL = 0 WHERE ECR_CODE = 1");
  Sql("UPDATE ECRITURE SET ECR_NUM_FEC = '0', ECR_DATE_VAL = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 30)) +
      " WHERE ECR_CODE = 2");
  Sql("UPDATE ECRITURE SET ECR_NUM_FEC = '0' WHERE ECR_CODE = 3");
  Sql("UPDATE ECRITURE SET ECR_NUM_FEC = '7' WHERE ECR_CODE = 4");
  for (const TCas& k : cas) {
    // Fresh criteria for each case, so no setting leaks into the next.
    TCriteresRechercheSomme c = Courant();
    k.Regler(c);
    EXPECT_EQ(Codes(c), k.Attendus) << k.Nom;
  }
}

TEST_F(RechercheSommeDossier, FiltresDAffichageEtTri) {
  TCriteresRechercheSomme c = Courant();
  c.Somme = E(99.93);
  std::vector<TLigneRechercheSomme> l;
  ASSERT_TRUE(RechercherSomme(c, l));
  ASSERT_EQ(l.size(), 2u);
  // Refers to a slot of l, not to a fixed line: once l is sorted it may designate the other line,
  // so its checks come before the sorts.
  const TLigneRechercheSomme& lettree = l[0].Lettrage.empty() ? l[1] : l[0];
  TFiltresRechercheSomme f;
  EXPECT_FALSE(LigneRechercheSommeAffichee(lettree, f));
  f.Lettrees = true;
  EXPECT_TRUE(LigneRechercheSommeAffichee(lettree, f));
  f.UniquementPartiel = true;
  EXPECT_FALSE(LigneRechercheSommeAffichee(lettree, f));
  // The filters keep accumulating: UniquementPartiel is still on here, yet the unlettered bank
  // line appears once Centralisation is set.
  TLigneRechercheSomme banque;
  banque.CptJnlCentr = "T";
  EXPECT_FALSE(LigneRechercheSommeAffichee(banque, f));
  f.Centralisation = true;
  EXPECT_TRUE(LigneRechercheSommeAffichee(banque, f));
  // The last argument reverses the order, so the two calls put opposite lines first.
  TrierLignesRechercheSomme(l, 4, false);
  EXPECT_EQ(l[0].Compte, "607000");
  TrierLignesRechercheSomme(l, 4, true);
  EXPECT_EQ(l[0].Compte, "401000");
}

TEST_F(RechercheSommeDossier, ToleranceDuRegistreEtCaracteresRefuses) {
  const std::string cle = "Software\\VELTA-ROMIS\\ZozIvedid\\Recherche Somme";
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Tolerance", "");
  EXPECT_EQ(ToleranceRechercheSomme(), Currency::DepuisBrut(700));
  EnregistrerToleranceRechercheSomme(E(1.5));
  EXPECT_EQ(ToleranceRechercheSomme(), E(1.5));
  // Text that is not a number falls back to the default instead of keeping the 1.5 saved just
  // before.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Tolerance", "abc");
  EXPECT_EQ(ToleranceRechercheSomme(), Currency::DepuisBrut(700));
  std::string t = "Loyer \"mars\" 50%";
  // The text is corrected in place and the message returned. With false the percent sign survives;
  // with true it goes too, and a further call finds nothing to remove.
  EXPECT_EQ(RetirerCaracteresInterditsRecherche(t, false), "Le libellé ne doit pas contenir de guillemets !");
  EXPECT_EQ(t, "Loyer mars 50%");
  EXPECT_EQ(RetirerCaracteresInterditsRecherche(t, true), "Le libellé ne doit pas contenir de pourcentage !");
  EXPECT_EQ(t, "Loyer mars 50");
  EXPECT_EQ(RetirerCaracteresInterditsRecherche(t, true), "");
}

}  // namespace
}  // namespace kel

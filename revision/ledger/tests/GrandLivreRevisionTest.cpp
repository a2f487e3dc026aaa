// The revision ledger's model on a small dossier (exercise 2024, N+1 2025, earlier exercises 2023 and 2022), on
// the stores of each program: the exercise choices and periods, the balance row and its grid, and the entry lines
// of N and of the earlier exercises read back from the real database.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {
namespace {

// One accounting line to insert, handed to Ecriture for exercises N and N+1 or to Histo for the
// earlier ones, then read back through the model. It holds the day alone, since the month and year
// sit on the entry. The tests fill it with designated initializers, which must follow the
// declaration order, so moving a field breaks their calls.
struct TL {
  std::string Compte = "411000";
  int Jour = 10;
  double Debit = 0, Credit = 0;
  std::string Let = "";
  // Marks a lettering made in the following exercise. The model shows it as a star after the
  // letters, "AA" becoming "AA*", and the filter on the next exercise keeps such a line although
  // it is lettered.
  bool LetP1 = false;
  // Signed, and 0 means no quantity. The unit price is the unsigned amount divided by it: a credit
  // of 25 with -5 gives -5, and a quantity of 0 gives a price of 0.
  double Qte = 0;
  std::string Piece = "P1";
};

// Base of the parameterised tests: each one starts from emptied accounting tables, four journals,
// no earlier exercise and a revision date at the end of N. A test then adds its own exercises,
// accounts and entries through the static helpers before it loads a model.
class GrandLivreRevision : public TDossierOuvertMagasinTest {
protected:
  GrandLivreRevision() : TDossierOuvertMagasinTest({aCompta}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // This return leaves SetUp alone and does not skip the test, which is why each test body
    // begins with its own check of Ouvert().
    if (!Ouvert()) return;
    for (const char* t : {"JOURNAL", "COMPTE", "BALANCE", "ECRITURE", "LIGNE_ECRITURE", "HISTO_ECRITURE",
                          "HISTO_LIGNE_ECRITURE", "ARCHIVAGE", "UNITE"})
      Sql(std::string("DELETE FROM ") + t);
    // The first element fixes the tuple type for the whole list. OD and AN share the type "O", so
    // the nature and the code are what tell an opening entry from a miscellaneous one; the nature
    // also takes part in the sort of the entry lines.
    for (const auto& [code, nature, type] : {std::tuple{"VT", 2, "V"}, {"BQ", 3, "B"}, {"OD", 4, "O"}, {"AN", 0, "O"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"%s\", \"%s\", %d, \"%s\")", code,
                 code, nature, type));
    // The parameter row is kept, not deleted like the other tables, so the nine pairs of dates are
    // set to null one by one. A pair left over from another test would add items to the exercise
    // choice.
    for (int i = 1; i <= 9; ++i) {
      Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarNull{}));
      Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarNull{}));
    }
    // Comes after the nulls because it ends with MAJParametres, which takes them into account
    // along with the revision date.
    Revision(EncodeDate(2024, 12, 31));
    // The result for the year is kept behind this flag in the shared module. Clearing it has the
    // result computed from the balances of this test.
    Compta().ResultatAJour = false;
  }
  void TearDown() override {
    // Done while the dossier is still open, before the base class tears it down, so that a result
    // computed here does not serve the next test.
    if (Ouvert()) Compta().ResultatAJour = false;
    TDossierOuvertMagasinTest::TearDown();
  }
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // Writes one field through the module's own table and stops there. For dates the callers follow
  // with MAJParametres; several fields can so be posted before a single update.
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Revision(TDateTime D) {
    Parametre("PAR_REV_DATE", Variant(VarDate{D}));
    Compta().MAJParametres();
  }
  // Exercises N-1 .. N-Nombre, calendar years before 2024; the earlier-balance cache forgets what it read.
  static void Anterieurs(int Nombre) {
    for (int i = 1; i <= Nombre; ++i) {
      // The field number is the distance from N: i = 1 writes 01/01/2023 to 31/12/2023 for N-1,
      // and i = 2 writes the year 2022. Pairs above Nombre are left as they are, so a smaller
      // number does not shorten an earlier call.
      Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 1, 1)}));
      Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 12, 31)}));
    }
    Compta().MAJParametres();
  }
  // Gives the SQL text of an amount by way of Currency, so the statement does not depend on how a
  // double would be printed. The quantities go through it too.
  static std::string Jet(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }
  // Adds the account to the plan and a balance row with it, even when all the amounts are 0. A
  // test that wants its own balance row must delete this one first, and a test on an account
  // outside the plan calls Balance alone.
  static void Compte(const std::string& Code, const std::string& Lib, double DebN = 0, double CreN = 0, double DebNp1 = 0,
                     double CreNp1 = 0) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"%s\", \"G\", FALSE)", Code, Lib));
    Balance(Code, DebN, CreN, DebNp1, CreNp1);
  }
  // DebNRev and CreNRev are the movements of N up to the revision date, stored beside the full
  // ones; the table of balances takes one pair or the other according to DateBalance.
  static void Balance(const std::string& Code, double DebN, double CreN, double DebNp1 = 0, double CreNp1 = 0,
                      double DebNRev = 0, double CreNRev = 0) {
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, "
               "BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES (\"%s\", \"G\", \"K\", %s, %s, %s, %s, %s, %s)",
               Code, Jet(DebN), Jet(CreN), Jet(DebNp1), Jet(CreNp1), Jet(DebNRev), Jet(CreNRev)));
  }
  // The cumulated archive of an account at the end of a month.
  static void Archive(const std::string& Code, int Mois, int Annee, double Debit, double Credit) {
    Sql(Format("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (%d, %d, \"%s\", %s, %s)",
               Mois, Annee, Code, Jet(Debit), Jet(Credit)));
    // The insert went straight to the database, so the open archive table is refreshed for the new
    // row to be seen.
    KELBdd::RafraichirTables({Compta().TableARCHIVAGE()});
  }
  // Year and month go on the entry and the day on each line, so a date that does not exist, such
  // as 30/02/2024, can be stored. A Ref beginning with "SIMU_" makes a simulation, a Statut of 7 a
  // robot entry and a Verif of "O" a verified one. An empty Lignes inserts the entry alone.
  static void Ecriture(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TL>& Lignes,
                       const std::string& Ref = "", int Statut = 0, const std::string& Verif = "") {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_REF, ECR_STATUT, ECR_VERIF) VALUES "
               "(%d, \"%s\", %d, %d, \"E\", \"%s\", %d, \"%s\")",
               Code, Jnl, Annee, Mois, Ref, Statut, Verif));
    int ordre = 0;
    for (const TL& l : Lignes) {
      ++ordre;
      // The line code is the entry code times 10 plus the rank: entry 3, first line, gives 31. The
      // expected lists of codes rest on this, and codes stay distinct up to ten lines an entry,
      // since an eleventh line of entry 1 would be 21, the first of entry 2.
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
                 "LE_CRE_ORG, LE_PIECE, LE_LIB, LE_LET, LE_LETP1, LE_LET_PARTIEL, LE_QTE) VALUES (%d, %d, %d, %d, \"%s\", %s, %s, "
                 "%s, %s, \"%s\", \"L%d\", \"%s\", %s, FALSE, %s)",
                 Code * 10 + ordre, Code, ordre, l.Jour, l.Compte, Jet(l.Debit), Jet(l.Credit), Jet(l.Debit), Jet(l.Credit),
                 l.Piece, Code, l.Let, l.LetP1 ? "TRUE" : "FALSE", Jet(l.Qte)));
    }
  }
  // The counterpart of Ecriture for the history tables, with the same numbering of lines. The
  // journal code is written on the line as well as on the entry, and there is neither reference
  // nor verification mark here.
  static void Histo(int Code, const std::string& Jnl, int Annee, int Mois, const std::vector<TL>& Lignes, int Statut = 0) {
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS, HE_MON, HE_STATUT) VALUES (%d, \"%s\", %d, %d, "
               "\"E\", %d)",
               Code, Jnl, Annee, Mois, Statut));
    int ordre = 0;
    for (const TL& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, JNL_CODE, HLE_DEB_PIV, "
                 "HLE_CRE_PIV, HLE_PIECE, HLE_LIB, HLE_LET, HLE_LETP1, HLE_LET_PARTIEL, HLE_QTE) VALUES (%d, %d, %d, %d, \"%s\", "
                 "\"%s\", %s, %s, \"%s\", \"H%d\", \"%s\", %s, FALSE, %s)",
                 Code * 10 + ordre, Code, ordre, l.Jour, l.Compte, Jnl, Jet(l.Debit), Jet(l.Credit), l.Piece, Code, l.Let,
                 l.LetP1 ? "TRUE" : "FALSE", Jet(l.Qte)));
    }
  }
  // Keeps the order of the model, so that comparing with a list of codes checks the filter and the
  // sort at once.
  static std::vector<int32_t> CodesN(const TGrandLivreRevision& G) {
    std::vector<int32_t> c;
    for (const TLigneGLN& l : G.LignesN()) c.push_back(l.LE_CODE);
    return c;
  }
  static std::vector<int32_t> CodesNM1(const TGrandLivreRevision& G) {
    std::vector<int32_t> c;
    for (const TLigneGLNM1& l : G.LignesNM1()) c.push_back(l.HLE_CODE);
    return c;
  }
  // An amount that is present wins over the text, even when it is zero: "0,00" is a known nil
  // balance, while an empty string is a cell with nothing to show.
  static std::string Cellule(const TCelluleSoldes& C) {
    return C.Montant ? FloatToStrFixe(C.Montant->EnDouble(), 2) : C.Texte;
  }
  // Joins the six cells with bars, so an empty cell still leaves its place visible:
  // "N-4|0,00|0,00|0,00||" has no variation and no percentage.
  static std::string Rangee(const TTableauSoldes& T, size_t R) {
    std::string s;
    for (size_t c = 0; c < 6; ++c) s += (c ? "|" : "") + Cellule(T[R][c]);
    return s;
  }
  // A model on the account, the exercise choice built (without preselection) and set to Index.
  static void Preparer(TGrandLivreRevision& G, int32_t Index, const std::string& Compte = "411000") {
    G.ChargerChoixExercice(false);
    G.IndexExercice = Index;
    G.InitialiserPeriode();
    G.ChargerCompte(Compte, false);
  }
};

// Runs the suite on each store. GoogleTest ties this to the fixture's name, so a derived fixture
// needs its own instantiation and does not inherit this one.
KEL_INSTANCIER_MAGASINS(GrandLivreRevision);

TEST_P(GrandLivreRevision, ChoixExerciceSelonLesExercicesAnterieurs) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  g.ChargerChoixExercice(false);
  EXPECT_EQ(g.ChoixExercice(), (std::vector<std::string>{"N/N+1", "N+1"}));
  // An index of -1 means that the item is not offered. "Tous les ex. ant." needs at least two
  // earlier exercises, and the comparison at least one.
  EXPECT_EQ(g.IndexTsExAnt(), -1);
  EXPECT_EQ(g.IndexTsEx(), -1);
  EXPECT_EQ(DateToStr(g.DateDebut), "01/01/2024");
  EXPECT_EQ(DateToStr(g.DateFin), "31/12/2025");

  Anterieurs(1);
  // The list reflects the exercises known when it is built, so it has to be rebuilt once the
  // parameters change.
  g.ChargerChoixExercice(false);
  EXPECT_EQ(g.ChoixExercice(), (std::vector<std::string>{"N/N+1", "N+1", "N-1", "Comparatif N/N-x"}));
  EXPECT_EQ(g.IndexTsExAnt(), -1);
  EXPECT_EQ(g.IndexTsEx(), 3);
  g.IndexExercice = 3;
  g.InitialiserPeriode();
  // The comparison runs from the start of the oldest exercise to the end of N+1, here three
  // calendar years.
  EXPECT_EQ(DateToStr(g.DateDebut), "01/01/2023");
  EXPECT_EQ(DateToStr(g.DateFin), "31/12/2025");
}

TEST_P(GrandLivreRevision, DeuxExercicesAnterieursPeriodesEtLettrage) {
  if (!Ouvert()) GTEST_SKIP();
  Anterieurs(2);
  TGrandLivreRevision g;
  g.ChargerChoixExercice(false);
  EXPECT_EQ(g.ChoixExercice(),
            (std::vector<std::string>{"N/N+1", "N+1", "N-1", "N-2", "Tous les ex. ant.", "Comparatif N/N-x"}));
  EXPECT_EQ(g.ChoixAnneeComparaison(), (std::vector<std::string>{"Tous les ex. ant.", "N-1", "N-2"}));
  EXPECT_EQ(g.IndexTsExAnt(), 4);
  EXPECT_EQ(g.IndexTsEx(), 5);
  EXPECT_EQ(DateToStr(g.DateDebExAncien()), "01/01/2022");
  // Period, index without the comparison years, lettering's third item, by exercise index.
  struct TCas {
    int32_t Index;
    std::string Debut, Fin;
    int32_t SansAnneeAnt;
    std::string Lettrage;
  };
  for (const TCas& c : {TCas{0, "01/01/2024", "31/12/2025", 1, "En N+1"}, TCas{1, "01/01/2025", "31/12/2025", 1, "En N+1"},
                        TCas{2, "01/01/2023", "31/12/2023", 2, "En N"}, TCas{3, "01/01/2022", "31/12/2022", 3, "En N-1"},
                        TCas{4, "01/01/2022", "31/12/2023", 2, "En N+1"}, TCas{5, "01/01/2022", "31/12/2025", 1, "En N+1"}}) {
    g.IndexExercice = c.Index;
    g.InitialiserPeriode();
    g.ChargerChoixLettrage();
    EXPECT_EQ(DateToStr(g.DateDebut) + " " + DateToStr(g.DateFin), c.Debut + " " + c.Fin) << c.Index;
    EXPECT_EQ(g.RetournerIndexComboBoxChoixExSansAnneeAnt(), c.SansAnneeAnt) << c.Index;
    ASSERT_GE(g.ChoixLettrage().size(), 3u);
    EXPECT_EQ(g.ChoixLettrage()[2], c.Lettrage) << c.Index;
  }
  // The notes exercise follows where it can.
  g.IndexExercice = 5;
  EXPECT_EQ(g.IndexExNoteApresChangement(6, 3), 5);
  EXPECT_EQ(g.IndexExNoteApresChangement(4, 3), 0);
  g.IndexExercice = 4;
  EXPECT_EQ(g.IndexExNoteApresChangement(4, 3), 2);
  // Partial lettering offered: a fourth item; a shorter list keeps the last index.
  Parametre("PAR_LET_PARTIEL", Variant(std::string("O")));
  // The list is rebuilt from the parameter just posted; for this one no MAJParametres is needed in
  // between.
  g.ChargerChoixLettrage();
  EXPECT_EQ(g.ChoixLettrage().back(), "Partiel");
  // The index is put on the fourth item before that item disappears, so the rebuild has to bring
  // it back to the last one left instead of leaving it past the end.
  g.IndexLettrage = tlgPartiel;
  Parametre("PAR_LET_PARTIEL", Variant(std::string("N")));
  g.ChargerChoixLettrage();
  EXPECT_EQ(g.IndexLettrage, tlgExerciceSuivant);
  // The stop label in revision view names the revision month of the earlier exercise shown.
  g.DateBalance = tdbRevision;
  g.IndexExercice = 3;
  // The revision month is moved back by the distance to the exercise shown: 12/2024 less two years
  // is 12/2022. For N the label names no month.
  EXPECT_EQ(g.LibelleArreterDateRev(), "Arrêter au 12/2022");
  g.IndexExercice = 0;
  EXPECT_EQ(g.LibelleArreterDateRev(), "Arrêter à la date de révision");
}

// The preselection of N+1 needs three things together: the caller asks for it, simulations exist,
// and the revision date falls after N. The test takes them away one at a time and expects index 0
// each time.
TEST_P(GrandLivreRevision, PreselectionDeNPlus1AvecSimulations) {
  if (!Ouvert()) GTEST_SKIP();
  Compte("411000", "Clients");
  Ecriture(1, "OD", 2025, 1, {{.Debit = 10}}, "SIMU_REP");
  {
    TGrandLivreRevision g;
    g.ChargerChoixExercice(true);
    EXPECT_EQ(g.IndexExercice, 0);  // revision date at the end of N
  }
  Revision(EncodeDate(2025, 3, 31));
  TGrandLivreRevision g;
  g.ChargerChoixExercice(true);
  EXPECT_TRUE(g.EcrSimuExist());
  EXPECT_EQ(g.IndexExercice, 1);
  // The period follows the preselected exercise without a call to InitialiserPeriode.
  EXPECT_EQ(DateToStr(g.DateDebut), "01/01/2025");
  EXPECT_EQ(TGrandLivreRevision::SuffixeNP1(), "_NP1");
  // The host's answer wins, and without the preselection the choice is N/N+1.
  g.SetEcrSimuExist(false);
  g.ChargerChoixExercice(true);
  EXPECT_EQ(g.IndexExercice, 0);
  g.SetEcrSimuExist(true);
  g.ChargerChoixExercice(false);
  EXPECT_EQ(g.IndexExercice, 0);
  // Unlike a plain assignment of DateBalance, the setter also moves the choice to the exercise of
  // the revision date, here N+1 for 31/03/2025, and turns on the stop at that date.
  g.SetDateBalance(tdbRevision);
  EXPECT_EQ(g.IndexExercice, 1);
  EXPECT_TRUE(g.ArreterDateRev);
  Anterieurs(1);
  g.ChargerChoixExercice(false);
  g.IndexExercice = g.IndexTsEx();
  EXPECT_EQ(g.IndexExNoteApresChangement(2, 0), 1);
}

TEST_P(GrandLivreRevision, CompteSansBalanceOuHorsDuPlan) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  g.ChargerChoixExercice(false);
  // A code left from before, to show that a failed load clears it and does not leave the model on
  // the former account.
  g.CptCode = "ANCIEN";
  try {
    g.ChargerCompte("999999");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Aucun mouvement pour le compte \"999999\" !");
  }
  EXPECT_EQ(g.CptCode, "");
  // A balance row with no account in the plan. This failure comes later than the previous one: the
  // balance and the lines are loaded first and the exception is thrown after, so a caller that
  // catches it still has data to show.
  Balance("467000", 5, 0);
  Ecriture(1, "OD", 2024, 3, {{.Compte = "467000", .Debit = 5}});
  try {
    g.ChargerCompte("467000");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Compte \"467000\" non trouvé !");
  }
  // What was loaded stays: the row with the code alone, and the lines.
  EXPECT_EQ(g.LigneBalance().CPT_CODE_LIB, "467000");
  EXPECT_EQ(CodesN(g), std::vector<int32_t>{11});
  Compte("411000", "Clients");
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\", CPT_QTE = \"O\", CPT_TYPE_TVA = \"D\", CPT_INTRA_COMM = TRUE WHERE CPT_CODE = "
      "\"411000\"");
  g.ChargerCompte("411000");
  // Joins three one-letter fields, "O", "O" and "D", to check them in one comparison.
  EXPECT_EQ(g.LigneBalance().CPT_LETTRABLE + g.LigneBalance().CPT_QTE + g.LigneBalance().CPT_TYPE_TVA, "OOD");
  EXPECT_TRUE(g.LigneBalance().CPT_INTRA_COMM);
  EXPECT_EQ(g.LigneBalance().CPT_LIB, "Clients");
  EXPECT_EQ(g.LigneBalance().CPT_CODE_LIB, "411000 - Clients");
}

// Each row is compared with the one below, the next older period. N holds 300 - 100 = 200 against
// 100 for N-1, so the variation is 100, or 100 %; N+1 holds 50 against 200, so -150, or -75 %.
TEST_P(GrandLivreRevision, TableauDesSoldesALaCloture) {
  if (!Ouvert()) GTEST_SKIP();
  Anterieurs(3);
  Compte("411000", "Clients", 300, 100, 50, 0);
  Archive("411000", 12, 2023, 100, 0);
  // An archive of zeros makes N-2 a nil base: N-1 shows its variation of 100 with a percentage of
  // 0, which avoids a division by zero.
  Archive("411000", 12, 2022, 0, 0);
  Archive("411000", 12, 2021, 40, 10);
  TGrandLivreRevision g;
  Preparer(g, 0);
  const TTableauSoldes& t = g.TableauSoldes();
  EXPECT_EQ(Rangee(t, 0), "Période|Débit|Crédit|Solde|Variation|Variation en %");
  EXPECT_EQ(Rangee(t, 1), "N+1|50,00|0,00|50,00|-150,00|-75,00");
  EXPECT_EQ(Rangee(t, 2), "N|300,00|100,00|200,00|100,00|100,00");
  // Lower balance 0: the percentage is 0, the variation still shows.
  EXPECT_EQ(Rangee(t, 3), "N-1|100,00|0,00|100,00|100,00|0,00");
  EXPECT_EQ(Rangee(t, 4), "N-2|0,00|0,00|0,00|-30,00|-100,00");
  EXPECT_EQ(Rangee(t, 5), "N-3|40,00|10,00|30,00|30,00|0,00");
  // Last row of the table, with nothing below to compare it with. In the closing view it shows
  // zeros although only three earlier exercises exist, and N-3 is still compared with it.
  EXPECT_EQ(Rangee(t, 6), "N-4|0,00|0,00|0,00||");
}

TEST_P(GrandLivreRevision, TableauDesSoldesClasse7EtResultat) {
  if (!Ouvert()) GTEST_SKIP();
  Anterieurs(1);
  Compte("706000", "Ventes", 0, 120);
  Compte("606000", "Achats", 70, 0);
  Archive("706000", 12, 2023, 0, 100);
  TGrandLivreRevision g;
  Preparer(g, 0, "706000");
  // For this class 7 account the sign of the variation is turned over: the balance goes from -100
  // to -120, and the rise in sales reads as +20, or 20 %.
  EXPECT_EQ(Rangee(g.TableauSoldes(), 2), "N|0,00|120,00|-120,00|20,00|20,00");
  EXPECT_EQ(g.Resultat().Libelle, "Bénéfice");
  EXPECT_TRUE(g.Resultat().Benefice);
  // The result is taken over all the accounts, not the one loaded: 120 of sales less 70 of
  // purchases. With purchases at 200 it becomes a loss of 80, given without a sign because the
  // label carries it.
  EXPECT_EQ(FloatToStrFixe(g.Resultat().Montant.EnDouble(), 2), "50,00");
  Sql("UPDATE BALANCE SET BAL_DEB_N = 200 WHERE CPT_CODE = \"606000\"");
  // The balance was changed by SQL, which does not touch the flag; without this line the profit
  // already computed would be kept.
  Compta().ResultatAJour = false;
  g.ChargerCompte("706000", false);
  EXPECT_EQ(g.Resultat().Libelle, "Perte");
  EXPECT_EQ(FloatToStrFixe(g.Resultat().Montant.EnDouble(), 2), "80,00");
}

TEST_P(GrandLivreRevision, TableauDesSoldesALaDateDeRevision) {
  if (!Ouvert()) GTEST_SKIP();
  Anterieurs(2);
  Revision(EncodeDate(2024, 6, 30));
  Sql("DELETE FROM BALANCE");
  Compte("411000", "Clients");
  // Compte has just written a balance row of zeros; it is removed so that the account has one row,
  // the one holding the movements at the revision date.
  Sql("DELETE FROM BALANCE");
  Balance("411000", 500, 0, 0, 0, 80, 20);
  Archive("411000", 6, 2023, 30, 0);
  // A decoy for the revision view, which reads June of each earlier year. This closing figure
  // comes into use further down, once the comparison is made at the end of the earlier exercises.
  Archive("411000", 12, 2023, 99, 0);
  Archive("411000", 6, 2022, 10, 0);
  TGrandLivreRevision g;
  g.DateBalance = tdbRevision;
  Preparer(g, 0);
  const TTableauSoldes& t = g.TableauSoldes();
  EXPECT_EQ(Rangee(t, 1), ">06/2024|0,00|0,00|0,00|-60,00|-100,00");
  // The movements at the revision date are used, 80 - 20 = 60, and not the 500 of the full year.
  // Against the 30 of June 2023 that makes +30, or 100 %.
  EXPECT_EQ(Rangee(t, 2), "06/2024|80,00|20,00|60,00|30,00|100,00");
  EXPECT_EQ(Rangee(t, 3), "06/2023|30,00|0,00|30,00|20,00|200,00");
  // No exercise N-3: its row keeps its label only and the row above has no variation.
  EXPECT_EQ(Rangee(t, 4), "06/2022|10,00|0,00|10,00||");
  EXPECT_EQ(Rangee(t, 5), "--/----|||||");
  EXPECT_EQ(Rangee(t, 6), "--/----|||||");
  // Compared at the closing of the earlier exercises: closing figures and labels.
  g.ComparerFinExAnt = true;
  // The table is built while the account loads, so a change of ComparerFinExAnt shows after a new
  // load.
  g.ChargerCompte("411000", false);
  // The full year returns: 500 - 99 = 401, and 401 / 99 is 405,05 %. December 2022 has no archive
  // and counts as 0, so June's 10 is not taken in its place and N-1 has a percentage of 0.
  EXPECT_EQ(Rangee(g.TableauSoldes(), 2), "N|500,00|0,00|500,00|401,00|405,05");
  EXPECT_EQ(Rangee(g.TableauSoldes(), 3), "N-1|99,00|0,00|99,00|99,00|0,00");
}

TEST_P(GrandLivreRevision, PeriodeInvalide) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  g.ChargerChoixExercice(false);
  // A well-formed date that does not exist, an empty text, a missing part and letters all end in
  // the same exception, and the start date set before them is left untouched.
  for (const char* t : {"31/02/2024", "", "12/2024", "ab/cd/efgh"}) {
    try {
      g.ValiderDateDebut(t);
      ADD_FAILURE() << t;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "Date invalide !");
    }
  }
  EXPECT_EQ(DateToStr(g.DateDebut), "01/01/2024");
  g.ValiderDateFin("30/06/2025");
  EXPECT_EQ(DateToStr(g.DateFin), "30/06/2025");
}

// N: 2024 lines (one lettered in N+1 and verified, one from the robot), N+1 lines (one simulation), another account.
class GrandLivreRevisionN : public GrandLivreRevision {
protected:
  // The base SetUp may have returned early without stopping this one, so the opening is checked
  // again before any insert. The amounts make the running balance easy to follow: 100, then 60,
  // then 35.
  void SetUp() override {
    GrandLivreRevision::SetUp();
    if (!Ouvert()) return;
    Compte("411000", "Clients");
    Compte("512000", "Banque");
    Ecriture(1, "VT", 2024, 3, {{.Jour = 10, .Debit = 100, .Let = "AA", .LetP1 = true, .Piece = "B"}}, "", 0, "O");
    Ecriture(2, "OD", 2024, 5, {{.Jour = 2, .Credit = 40, .Piece = "C"}}, "", 7);
    Ecriture(3, "BQ", 2025, 1, {{.Jour = 5, .Credit = 25, .Qte = -5, .Piece = "A"}});
    Ecriture(4, "OD", 2025, 2, {{.Jour = 1, .Debit = 7}}, "SIMU_EXT");
    Ecriture(5, "BQ", 2024, 4, {{.Compte = "512000", .Debit = 1}});
  }
};
// The derived fixture is a separate suite and gets its own instantiation.
KEL_INSTANCIER_MAGASINS(GrandLivreRevisionN);

TEST_P(GrandLivreRevisionN, LignesEtChampsCalcules) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"KG\", \"Kilo\", 3)");
  // "L" has no row in UNITE and is still read back; the 3 decimals come from the row of the first
  // unit, "KG".
  Sql("UPDATE LIGNE_ECRITURE SET UN_CODE = \"KG\", UN_CODE2 = \"L\" WHERE LE_CODE = 31");
  TGrandLivreRevision g;
  g.QuantitesOffertes = true;
  Preparer(g, 0);
  g.ChargerEcritures();
  // N/N+1: every line of the account but the simulation, by date.
  ASSERT_EQ(CodesN(g), (std::vector<int32_t>{11, 21, 31}));
  const std::vector<TLigneGLN>& l = g.LignesN();
  EXPECT_EQ(DateToStr(*l[0].LE_DATE), "10/03/2024");
  EXPECT_EQ(l[0].LE_LET_AFF, "AA*");
  EXPECT_EQ(l[1].LE_LET_AFF, "");
  EXPECT_EQ(l[0].JNL_TYPE, "V");
  EXPECT_EQ(l[2].JNL_NATURE, 3);
  // The balance of a line is debit less credit, hence -40 for a credit of 40, while MONTANT_PIV is
  // the amount without a sign.
  EXPECT_EQ(FloatToStrFixe(l[1].LE_SOLDE.EnDouble(), 2), "-40,00");
  EXPECT_EQ(FloatToStrFixe(l[2].LE_SOLDE_CUM.EnDouble(), 2), "35,00");
  EXPECT_EQ(FloatToStrFixe(l[2].MONTANT_PIV.EnDouble(), 2), "25,00");
  EXPECT_DOUBLE_EQ(l[2].PrixUnit, -5);
  EXPECT_EQ(l[2].UN_CODE + "/" + l[2].UN_CODE2 + "/" + std::to_string(l[2].UN_DEC), "KG/L/3");
  EXPECT_EQ(l[2].JNL_CODE, "BQ");
  EXPECT_DOUBLE_EQ(l[0].PrixUnit, 0);
  EXPECT_EQ(g.ListeEcrVerif(), std::vector<int32_t>{1});
  EXPECT_EQ(l[0].ECR_CODE, 1);
  EXPECT_EQ(l[0].JNL_CODE, "VT");
  EXPECT_EQ(l[0].ECR_VERIF, "O");
  // In ascending order this is the first line dated after the revision date: 05/01/2025 follows
  // 31/12/2024.
  EXPECT_EQ(g.LeCodeDateRevision(), 31);
  EXPECT_FALSE(g.TronqueN());
  EXPECT_TRUE(g.LignesNM1().empty());
  // The tests read the query by position: 0 is the SELECT with its cap, 5 the conditions and 6 the
  // sort. Adding or moving a part shifts these indexes.
  EXPECT_EQ(g.RequeteN().size(), 7u);
  EXPECT_EQ(g.RequeteN()[0], "SELECT TOP 10000 ");
  // Descending: the revision-date line is the first dated on or before it.
  g.TriDecroissantN = true;
  g.ChargerEcrituresN();
  EXPECT_EQ(CodesN(g), (std::vector<int32_t>{31, 21, 11}));
  EXPECT_EQ(g.LeCodeDateRevision(), 21);
  // The running balance is recomputed in the order shown, -25, -65 and 35, and ends on the same
  // total as in ascending order.
  EXPECT_EQ(FloatToStrFixe(g.LignesN()[2].LE_SOLDE_CUM.EnDouble(), 2), "35,00");
  // By piece, a column of its own identity; an unsortable column goes back to the date.
  g.TriDecroissantN = false;
  g.TriEnCours = 2;
  g.ChargerEcrituresN();
  // The pieces are A, B and C for 31, 11 and 21, an order that neither date sort gives.
  EXPECT_EQ(CodesN(g), (std::vector<int32_t>{31, 11, 21}));
  EXPECT_EQ(g.RequeteN()[6], "ORDER BY LE_PIECE , ECR_ANNEE, ECR_MOIS, LE_JOUR, JNL_NATURE, JOURNAL.JNL_CODE, LE_CODE");
  g.TriEnCours = 10;
  g.ChargerEcrituresN();
  EXPECT_EQ(g.TriEnCours, 0);
  EXPECT_EQ(CodesN(g), (std::vector<int32_t>{11, 21, 31}));
}

TEST_P(GrandLivreRevisionN, FiltresDeLaRequeteN) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  Preparer(g, 0);
  struct TCas {
    const char* Nom;
    std::function<void(TGrandLivreRevision&)> Regler;
    std::vector<int32_t> Codes;
  };
  const std::vector<TCas> cas = {
      {"non lettrées", [](TGrandLivreRevision& G) { G.IndexLettrage = tlgSans; }, {21, 31}},
      {"lettrées en N+1", [](TGrandLivreRevision& G) { G.IndexLettrage = tlgExerciceSuivant; }, {11, 21, 31}},
      {"vérifiées", [](TGrandLivreRevision& G) { G.IndexEcrVerif = tvgVerifiees; }, {11}},
      {"non vérifiées", [](TGrandLivreRevision& G) { G.IndexEcrVerif = tvgNonVerifiees; }, {21, 31}},
      {"robot", [](TGrandLivreRevision& G) { G.ChoixOrigineEcr = OrigineDans(toeRobot); }, {21}},
      {"saisie ou robot", [](TGrandLivreRevision& G) { G.ChoixOrigineEcr = OrigineDans(toeSaisie) | OrigineDans(toeRobot); },
       {11, 21, 31}},
      {"API", [](TGrandLivreRevision& G) { G.ChoixOrigineEcr = OrigineDans(toeAPI); }, {}},
      // The revision date (31/12/2024) before the period end: lines up to it; the period end no longer applies.
      {"arrêt à la révision", [](TGrandLivreRevision& G) { G.ArreterDateRev = true; }, {11, 21}},
      // A revision date after the period end: the period end applies.
      {"arrêt après la fin", [](TGrandLivreRevision& G) {
         G.ArreterDateRev = true;
         G.DateFin = EncodeDate(2024, 4, 30);
       }, {11}},
      {"période", [](TGrandLivreRevision& G) { G.DateDebut = EncodeDate(2024, 4, 1); }, {21, 31}},
  };
  for (const TCas& c : cas) {
    // A new model for each case, so that no setting leaks into the next. The setting is applied
    // after Preparer, which would otherwise put the period back to that of the exercise.
    TGrandLivreRevision h;
    Preparer(h, 0);
    c.Regler(h);
    h.ChargerEcrituresN();
    EXPECT_EQ(CodesN(h), c.Codes) << c.Nom;
  }
  TGrandLivreRevision r;
  Preparer(r, 0);
  r.ChoixOrigineEcr = OrigineDans(toeRobot);
  r.ChargerEcrituresN();
  EXPECT_NE(r.RequeteN()[5].find(" AND ((ECR_STATUT = 7))"), std::string::npos) << r.RequeteN()[5];
}

TEST_P(GrandLivreRevisionN, ChoixNPlus1) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  Preparer(g, 1);
  g.ChargerEcritures();
  // The period starts after the end of N: no strictly-after condition, the period start applies; simulations show.
  EXPECT_EQ(CodesN(g), (std::vector<int32_t>{31, 41}));
  EXPECT_EQ(g.RequeteN()[5].find(":FIN_N"), std::string::npos);
  EXPECT_NE(g.RequeteN()[5].find(":DATE_DEB"), std::string::npos);
  // A period starting inside N: only what lies after the end of N, and no period start.
  g.DateDebut = EncodeDate(2024, 1, 1);
  g.ChargerEcrituresN();
  EXPECT_EQ(CodesN(g), (std::vector<int32_t>{31, 41}));
  EXPECT_NE(g.RequeteN()[5].find(":FIN_N"), std::string::npos);
  EXPECT_EQ(g.RequeteN()[5].find(":DATE_DEB"), std::string::npos);
  // The entry lines of a choice on earlier exercises leave the N lines empty.
  Anterieurs(1);
  g.ChargerChoixExercice(false);
  g.IndexExercice = 2;
  g.InitialiserPeriode();
  // The same model held 31 and 41 just before, so this shows that the lines of N are emptied, not
  // merely left unloaded.
  g.ChargerEcritures();
  EXPECT_TRUE(g.LignesN().empty());
}

TEST_P(GrandLivreRevision, LimiteDe10000Lignes) {
  if (!Ouvert()) GTEST_SKIP();
  Anterieurs(1);
  Compte("512000", "Banque");
  // Ten units whose UN_DEC runs from 0 to 9 serve as digits. Joining the table to itself four
  // times gives 10 x 10 x 10 x 10 rows: the digits 1, 2, 3, 4 make 1234, hence line code 101234.
  // One statement replaces 10000 inserts.
  for (int i = 0; i < 10; ++i) Sql(Format("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"U%d\", \"U\", %d)", i, i));
  const std::string chiffres = "(a.UN_DEC * 1000 + b.UN_DEC * 100 + c.UN_DEC * 10 + d.UN_DEC)";
  // The entry alone, with no line, to be the parent of the generated ones.
  Ecriture(1, "BQ", 2024, 6, {});
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LET, LE_LETP1, "
      "LE_LET_PARTIEL) SELECT 100000 + " + chiffres + ", 1, 1, 15, \"512000\", 1, 0, \"\", FALSE, FALSE FROM UNITE a, UNITE b, "
      "UNITE c, UNITE d");
  Histo(1, "BQ", 2023, 6, {});
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, JNL_CODE, HLE_DEB_PIV, HLE_CRE_PIV, "
      "HLE_LET, HLE_LETP1, HLE_LET_PARTIEL) SELECT 100000 + " + chiffres + ", 1, 1, 15, \"512000\", \"BQ\", 1, 0, \"\", FALSE, "
      "FALSE FROM UNITE a, UNITE b, UNITE c, UNITE d");
  TGrandLivreRevision g;
  Preparer(g, 3, "512000");  // comparison of N with N-1
  g.IndexAnneeComparaison = 1;
  g.ChargerEcritures();
  EXPECT_EQ(g.LignesN().size(), 10000u);
  // Truncation is judged by reaching the cap: exactly 10000 lines count as truncated although none
  // is missing. This is why the same data gives false once the cap is lifted, and 9999 lines give
  // false under it.
  EXPECT_TRUE(g.TronqueN());
  EXPECT_EQ(g.LignesNM1().size(), 10000u);
  EXPECT_TRUE(g.TronqueNmx10000());
  EXPECT_FALSE(g.TronqueNmx50000());
  EXPECT_EQ(FloatToStrFixe(g.SoldeCumuleNM1().EnDouble(), 2), "10000,00");
  // The cap lifted: the same 10000 lines, nothing truncated.
  g.LimiterNbLigneN = g.LimiterNbLigneNmx = false;
  g.ChargerEcritures();
  EXPECT_EQ(g.LignesN().size(), 10000u);
  EXPECT_FALSE(g.TronqueN());
  EXPECT_FALSE(g.TronqueNmx10000());
  EXPECT_EQ(g.RequeteN()[0], "SELECT ");
  // 9999 lines under the cap: not truncated; a new account puts the caps back.
  Sql("DELETE FROM LIGNE_ECRITURE WHERE LE_CODE = 100000");
  Sql("DELETE FROM HISTO_LIGNE_ECRITURE WHERE HLE_CODE = 100000");
  // With its second argument left out, ChargerCompte reads the entry lines too, so no
  // ChargerEcritures follows. The comparison chosen earlier stays in force, since both lists are
  // filled.
  g.ChargerCompte("512000");
  EXPECT_TRUE(g.LimiterNbLigneN);
  EXPECT_EQ(g.LignesN().size(), 9999u);
  EXPECT_FALSE(g.TronqueN());
  EXPECT_EQ(g.LignesNM1().size(), 9999u);
  EXPECT_FALSE(g.TronqueNmx10000());
}

// Earlier exercises 2023 and 2022 with their opening entries, a robot entry and a line of September 2023.
class GrandLivreRevisionNM1 : public GrandLivreRevision {
protected:
  // The opening entry of 2023 carries 35, the sum 10 + 20 + 5 of the lines of 2022; counting it
  // along with them would double that balance. The pieces go from Z down to U as the dates go up,
  // so a sort by piece reverses the sort by date.
  void SetUp() override {
    GrandLivreRevision::SetUp();
    if (!Ouvert()) return;
    Anterieurs(2);
    Compte("411000", "Clients");
    Histo(1, "AN", 2022, 1, {{.Jour = 1, .Debit = 10, .Piece = "Z"}});
    Histo(2, "VT", 2022, 5, {{.Jour = 10, .Debit = 20, .Let = "B", .Piece = "Y"}});
    Histo(3, "VT", 2022, 12, {{.Jour = 31, .Debit = 5, .Let = "C", .LetP1 = true, .Piece = "X"}});
    Histo(4, "AN", 2023, 1, {{.Jour = 1, .Debit = 35, .Piece = "W"}});
    Histo(5, "VT", 2023, 3, {{.Jour = 15, .Credit = 8, .Qte = 2, .Piece = "V"}}, 7);
    Histo(7, "OD", 2023, 9, {{.Jour = 1, .Debit = 3, .Piece = "U"}});
  }
};
KEL_INSTANCIER_MAGASINS(GrandLivreRevisionNM1);

TEST_P(GrandLivreRevisionNM1, TousLesExercicesAnterieurs) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  g.QuantitesOffertes = true;
  Sql("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"KG\", \"Kilo\", 3)");
  Sql("UPDATE HISTO_LIGNE_ECRITURE SET UN_CODE = \"KG\", UN_CODE2 = \"L\" WHERE HLE_CODE = 51");
  Preparer(g, 4);
  g.ChargerEcritures();
  EXPECT_TRUE(g.FiltreNM1Actif());
  // The opening entries of 2023 are hidden, those of the oldest exercise's first day show.
  ASSERT_EQ(CodesNM1(g), (std::vector<int32_t>{11, 21, 31, 51, 71}));
  const std::vector<TLigneGLNM1>& l = g.LignesNM1();
  // The number is the distance from N: 2 for 2022 and 1 for 2023.
  EXPECT_EQ(l[0].NUM_EXERCICE, 2);
  EXPECT_EQ(l[3].NUM_EXERCICE, 1);
  EXPECT_EQ(l[2].HLE_LET_AFF, "C*");
  EXPECT_EQ(l[0].JNL_TYPE, "O");
  EXPECT_DOUBLE_EQ(l[3].PrixUnit, 4);
  EXPECT_EQ(l[3].UN_CODE + "/" + l[3].UN_CODE2 + "/" + std::to_string(l[3].UN_DEC) + "/" + l[3].JNL_CODE + "/" +
                std::to_string(l[3].HE_CODE),
            "KG/L/3/VT/5");
  // 10 + 20 + 5 - 8 + 3 = 30, without the hidden opening entry of 35.
  EXPECT_EQ(FloatToStrFixe(l[4].HLE_SOLDE_CUM.EnDouble(), 2), "30,00");
  EXPECT_EQ(FloatToStrFixe(g.SoldeCumuleNM1().EnDouble(), 2), "30,00");
  // One cut per earlier exercise end; the first line after the cut of 2022, and the run before it.
  EXPECT_EQ(g.ListeRuptureNmx(), (std::vector<std::string>{"31/12/2023", "31/12/2022"}));
  // Code 31, dated 31/12/2022, is still before the cut, and 51 is the first line after it. The cut
  // of 31/12/2023 has no line after it and so adds nothing to either list.
  EXPECT_EQ(g.ListeRuptureHLE(), std::vector<std::string>{"51"});
  EXPECT_EQ(g.ListeRuptureHLEDecroissant(), std::vector<std::string>{"31"});
  EXPECT_EQ(g.RequeteNM1()[0].rfind("SELECT TOP 10000 HE_ANNEE", 0), 0u);
  EXPECT_EQ(g.RequeteNM1()[static_cast<size_t>(g.IndexLigneOrderByNmx())],
            "ORDER BY DateSerial(HE_ANNEE, HE_MOIS, HLE_JOUR) ASC, HLE_LIB, HISTO_ECRITURE.HE_CODE, HLE_CODE");
  EXPECT_EQ(g.TitresNM1()[0], "Date >");
  EXPECT_EQ(g.ColonneGrasNM1(), 0);
  EXPECT_TRUE(g.TrieCroissant());
  // Lifted cap: 50000 for the all-earlier view.
  g.LimiterNbLigneNmx = false;
  g.ChargerEcrituresAnterieures();
  EXPECT_EQ(g.RequeteNM1()[0].rfind("SELECT TOP 50000 HE_ANNEE", 0), 0u);
  EXPECT_FALSE(g.TronqueNmx50000());

  // Re-sorts: the date turned over, then by piece; the running balance follows the new order.
  ASSERT_TRUE(g.TrierEcrituresAnterieures(0));
  EXPECT_FALSE(g.TrieCroissant());
  EXPECT_EQ(g.TitresNM1()[0], "Date <");
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{71, 51, 31, 21, 11}));
  EXPECT_EQ(FloatToStrFixe(g.LignesNM1()[0].HLE_SOLDE_CUM.EnDouble(), 2), "3,00");
  ASSERT_TRUE(g.TrierEcrituresAnterieures(2));
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{71, 51, 31, 21, 11}));
  EXPECT_EQ(g.TitresNM1()[2], "Pièce >");
  EXPECT_EQ(g.TitresNM1()[0], "Date");
  ASSERT_TRUE(g.TrierEcrituresAnterieures(2));
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{11, 21, 31, 51, 71}));
  EXPECT_EQ(g.TitresNM1()[2], "Pièce <");
  ASSERT_TRUE(g.TrierEcrituresAnterieures(7));
  EXPECT_EQ(g.TitresNM1()[7], "Let. >");
  // A column that cannot be sorted is refused and the current sort is kept, whereas the lines of N
  // fall back to the date in the same case.
  EXPECT_FALSE(g.TrierEcrituresAnterieures(10));
  EXPECT_EQ(g.TriEnCoursNM1(), 7);

  // The robot alone filters nothing in the history; the lettering does.
  g.ChoixOrigineEcr = OrigineDans(toeRobot);
  g.ChargerEcrituresAnterieures();
  // Loading again goes back to the date order. Had the sort by lettering remained, 21 and 31, the
  // two lettered lines, would not stand between the others.
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{11, 21, 31, 51, 71}));
  for (const std::string& ligne : g.RequeteNM1()) EXPECT_EQ(ligne.find("HE_STATUT ="), std::string::npos) << ligne;
  // Code 51 bears no lettering but has status 7, so it is the restriction to typed entries that
  // removes it; 21 and 31 go out by their lettering.
  g.ChoixOrigineEcr = OrigineDans(toeSaisie);
  g.IndexLettrage = tlgSans;
  g.ChargerEcrituresAnterieures();
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{11, 71}));
  g.IndexLettrage = tlgExerciceSuivant;
  g.ChargerEcrituresAnterieures();
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{11, 31, 71}));
  // A month-and-day window applied to every year.
  g.ChoixOrigineEcr = OrigineDans(toeToutes);
  g.IndexLettrage = tlgAvec;
  // Only day and month count, from 15/03 to 30/12 with both ends included: 51, on 15/03/2023,
  // stays and 31, on 31/12/2022, goes, although a plain interval between the two dates would keep
  // it.
  g.DateDebut = EncodeDate(2022, 3, 15);
  g.DateFin = EncodeDate(2023, 12, 30);
  g.ChargerEcrituresAnterieures();
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{21, 51, 71}));
}

TEST_P(GrandLivreRevisionNM1, UnExerciceEtVueRevision) {
  if (!Ouvert()) GTEST_SKIP();
  TGrandLivreRevision g;
  Preparer(g, 2);
  g.ChargerEcritures();
  // A single exercise shows its opening entries; its cut is the revision month of that exercise.
  EXPECT_EQ(CodesNM1(g), (std::vector<int32_t>{41, 51, 71}));
  EXPECT_EQ(g.ListeRuptureNmx(), std::vector<std::string>{"31/12/2023"});
  EXPECT_TRUE(g.ListeRuptureHLE().empty());
  EXPECT_FALSE(g.FiltreNM1Actif());

  Revision(EncodeDate(2024, 6, 30));
  TGrandLivreRevision r;
  r.DateBalance = tdbRevision;
  r.ArreterDateRev = true;
  Preparer(r, 2);
  r.ChargerEcritures();
  // The stop falls on 30/06/2023, the revision month carried back to N-1, which removes the line
  // of September.
  EXPECT_EQ(CodesNM1(r), (std::vector<int32_t>{41, 51}));
  // All earlier exercises, stopped at the revision month of N-1; cuts at each revision month.
  r.IndexExercice = 4;
  r.InitialiserPeriode();
  r.ChargerEcritures();
  // The stop applies to the end of the whole period and not to each year: 31, of December 2022,
  // stays although it lies after June 2022, and becomes the first line after that cut.
  EXPECT_EQ(CodesNM1(r), (std::vector<int32_t>{11, 21, 31, 51}));
  EXPECT_EQ(r.ListeRuptureNmx(), (std::vector<std::string>{"30/06/2023", "30/06/2022"}));
  EXPECT_EQ(r.ListeRuptureHLE(), std::vector<std::string>{"31"});
  EXPECT_EQ(r.ListeRuptureHLEDecroissant(), std::vector<std::string>{"21"});
  // Back to N: the earlier lines are emptied.
  r.IndexExercice = 0;
  r.InitialiserPeriode();
  r.ChargerEcritures();
  EXPECT_TRUE(r.LignesNM1().empty());
}

// A history line on 30/02/2023 is still listed, with no date and an exercise number of -1, and its
// debit of 1 enters the running balance: 30 + 1 = 31.
TEST_P(GrandLivreRevisionNM1, DateInvalide) {
  if (!Ouvert()) GTEST_SKIP();
  Histo(8, "OD", 2023, 2, {{.Jour = 30, .Debit = 1}});
  TGrandLivreRevision g;
  Preparer(g, 4);
  g.ChargerEcritures();
  bool vue = false;
  for (const TLigneGLNM1& l : g.LignesNM1())
    if (l.HLE_CODE == 81) {
      vue = true;
      EXPECT_FALSE(l.HLE_DATE.has_value());
      EXPECT_EQ(l.NUM_EXERCICE, -1);
    }
  // The loop checks nothing if the line is absent, so the flag makes sure it was found.
  EXPECT_TRUE(vue);
  EXPECT_EQ(FloatToStrFixe(g.SoldeCumuleNM1().EnDouble(), 2), "31,00");
}

TEST_P(GrandLivreRevisionN, ComparatifDateInvalideEtRequeteHote) {
  if (!Ouvert()) GTEST_SKIP();
  Anterieurs(1);
  // The month exists but the day does not, even in a leap year, so a condition on the period could
  // not place this line.
  Ecriture(6, "OD", 2024, 2, {{.Jour = 30, .Debit = 2}});
  Histo(1, "OD", 2023, 4, {{.Jour = 3, .Debit = 9}});
  TGrandLivreRevision g;
  Preparer(g, 3);
  g.IndexAnneeComparaison = 1;
  g.ChargerEcritures();
  // The comparison has no period condition on N: the line of 30/02/2024 shows without a date; simulations do not.
  bool vue = false;
  for (const TLigneGLN& l : g.LignesN()) {
    EXPECT_NE(l.LE_CODE, 41);
    if (l.LE_CODE == 61) {
      vue = true;
      EXPECT_FALSE(l.LE_DATE.has_value());
    }
  }
  EXPECT_TRUE(vue);
  EXPECT_EQ(g.LignesN().size(), 4u);
  EXPECT_EQ(CodesNM1(g), std::vector<int32_t>{11});
  // The host's balance query names its movements otherwise.
  Sql("UPDATE BALANCE SET BAL_DEB_N = 12, BAL_CRE_N = 2 WHERE CPT_CODE = \"411000\"");
  // The query has neither the account's label nor the usual column names. The model takes the code
  // from the row, finds "Clients" in the plan and works out 12 - 2 = 10 from the renamed
  // movements.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, BAL_DEB_N AS BAL_DEBIT_N, BAL_CRE_N AS BAL_CREDIT_N FROM BALANCE WHERE CPT_CODE = \"411000\"");
  TGrandLivreRevision h;
  h.ChargerChoixExercice(false);
  h.ChargerCompteDepuis(*q, true, false);
  EXPECT_EQ(h.CptCode, "411000");
  EXPECT_EQ(h.LigneBalance().CPT_CODE_LIB, "411000 - Clients");
  EXPECT_EQ(FloatToStrFixe(h.LigneBalance().BAL_SOLDE_N.EnDouble(), 2), "10,00");
  EXPECT_EQ(Cellule(h.TableauSoldes()[2][3]), "10,00");
}

// The lettering-to-line rule: a running sum of exactly the tolerance keeps the item, a cent more does not;
// lettered and simulation lines count for nothing, and a walk that adds nothing disables it.
TEST(GrandLivreRevisionLettrage, JusquaLaLigneEnCoursSelonLaTolerance) {
  const auto ligne = [](double Debit, double Credit, const char* Let = "", const char* Ref = "") {
    TLigneGLN l;
    l.LE_DEB_PIV = Currency::DepuisDouble(Debit);
    l.LE_CRE_PIV = Currency::DepuisDouble(Credit);
    l.LE_LET = Let;
    l.ECR_REF = Ref;
    return l;
  };
  const std::vector<TLigneGLN> lignes{ligne(100, 0), ligne(0, 100), ligne(0, 0.01), ligne(50, 0, "AA"), ligne(0, 7, "", "SIMU_REP")};
  const Currency zero, cent = Currency::DepuisDouble(0.01);
  EXPECT_FALSE(TGrandLivreRevision::LettrageJusquaLignePossible(lignes, 0, zero));
  EXPECT_TRUE(TGrandLivreRevision::LettrageJusquaLignePossible(lignes, 1, zero));
  // The sum up to and including index 2 is 100 - 100 - 0,01 = -0,01. It is refused at a tolerance
  // of zero, so the size of the gap is compared and not its sign.
  EXPECT_FALSE(TGrandLivreRevision::LettrageJusquaLignePossible(lignes, 2, zero));
  EXPECT_TRUE(TGrandLivreRevision::LettrageJusquaLignePossible(lignes, 2, cent));
  EXPECT_TRUE(TGrandLivreRevision::LettrageJusquaLignePossible(lignes, 4, cent));
  // The sum is 0 here as well, yet no line entered it: the first is lettered and the second is a
  // simulation. A zero sum is therefore not enough by itself.
  EXPECT_FALSE(TGrandLivreRevision::LettrageJusquaLignePossible({ligne(5, 0, "AB"), ligne(0, 3, "", "SIMU_EXT")}, 1, zero));
}

}  // namespace
}  // namespace kel

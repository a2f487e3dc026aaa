// The VAT control's rows in error on a fixture of the analysis tables: the difference posted minus theoretical, a
// zero difference dropped but for "code absent", the normal and intra-community rows left out, the inventory and
// charge filters, a code with a quote as a literal; the counts; the dating of dateless reconciliation rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "vat/controls/tests/GrandLivreTVATest.h"
#include "vat/controls/CoherenceTVA.h"
#include "vat/controls/EditionsCoherenceTVA.h"
#include "vat/controls/ControleTVA.h"

namespace kel {
namespace {

class ControleTVA : public TDossierOuvertMagasinTest {
protected:
  ControleTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELDataBase& t = DataModuleBDDCommun().DatabaseTEMP();
    for (const char* n : {"TMP_HT", "TMP_TVA"}) KELBdd::DetruireTableTemp(t, n);
    KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_HT (TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, COL_DED CHAR(1), "
                           "MT DOUBLE, TAUX DOUBLE, TVA_THEORIQUE DOUBLE, ERREUR CHAR(1), JNL_NATURE INTEGER, EXCLURE BIT)");
    KELBdd::ExecuterSQL(t, "CREATE TABLE TMP_TVA (TVA_CODE CHAR(16), CPT_CODE CHAR(13), ECR_CODE INTEGER, COL_DED CHAR(1), "
                           "MT DOUBLE)");
    for (const char* r : {"'TN', '706000', 1, 'C', 1000, 200, 'L', FALSE", "'TN', '706000', 2, 'C', 500, 100, 'L', FALSE",
                          "'code absent', '607000', 3, 'D', 300, 0, 'Z', FALSE", "'TD', '607000', 4, 'D', 100, 20, 'L', TRUE",
                          "'TI', '607100', 5, '*', 100, 20, 'L', FALSE", "'TN', '706000', 6, 'C', 100, 20, 'N', FALSE"})
      KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_HT (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TVA_THEORIQUE, ERREUR, "
                                         "EXCLURE) VALUES (") + r + ")");
    for (const char* r : {"'TN', '445710', 1, 'C', 150", "'TN', '445710', 2, 'C', 100"})
      KELBdd::ExecuterSQL(t, std::string("INSERT INTO TMP_TVA (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT) VALUES (") + r + ")");
  }
  static std::vector<std::string> Rangs(const TControleTVAErreurs& E) {
    std::vector<std::string> r;
    for (const TErreurControleTVA& e : E.Erreurs())
      r.push_back(Format("%s|%d|%s|%.2f", e.TVACode, e.EcrCode, e.ColDed, e.Difference.EnDouble()));
    return r;
  }
};

TEST_P(ControleTVA, EcrituresEnErreur) {
  if (!Ouvert()) GTEST_SKIP();
  TControleTVAErreurs e;
  e.RemplirTableErreurs("", "", false, true);
  EXPECT_EQ(Rangs(e), (std::vector<std::string>{"TD|4|D|-20.00", "TN|1|C|-50.00", "code absent|3|D|0.00"}));
  e.RemplirTableErreurs("", "", true, false);
  EXPECT_EQ(Rangs(e), std::vector<std::string>{"TN|1|C|-50.00"});
  e.RemplirTableErreurs("", "*", false, true);
  EXPECT_EQ(Rangs(e), std::vector<std::string>{"TI|5|*|-20.00"});
  // A code with a quote stays a value.
  e.RemplirTableErreurs("T\"N", "C", false, true);
  EXPECT_TRUE(e.Erreurs().empty());
  EXPECT_EQ(e.FiltreTVA(), "(TVA_CODE = " + KELValSQLJet::Instance().Texte("T\"N") + ") AND (COL_DED = " +
                               KELValSQLJet::Instance().Texte("C") + ")");
  EXPECT_TRUE(e.ErreursControle(false));
  EXPECT_TRUE(e.ErreursEcrCharge(false, true));
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_HT SET ERREUR = 'N' WHERE ECR_CODE = 3");
  EXPECT_FALSE(e.ErreursEcrCharge(true, true));  // left: an inventory entry and an intra-community one
  EXPECT_TRUE(e.ErreursEcrCharge(true, false));
  EXPECT_TRUE(e.ErreursEcrProduit(true));
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_HT SET ERREUR = 'N'");
  EXPECT_FALSE(e.ErreursControle(false));
}

TEST_P(ControleTVA, DatationDesLignesDeRapprochement) {
  if (!Ouvert()) GTEST_SKIP();
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DEB_FIN) VALUES (1, 'D')");
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DEB_FIN) VALUES (2, 'F')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (1, 10)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (9, 90)");
  const TDateTime cible = DateRevision() != 0 ? DateRevision() : FinExercice();
  int a = 0, m = 0, j = 0;
  DecodeDate(cible, a, m, j);
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1) VALUES (2, "
                                              "DATESERIAL(%d, %d, %d), 20)", a, m, j));
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (2, 21)");
  const int annee = a;
  // The dossier has no previous exercise: the start line's row cannot be dated and stays; the end line's dateless
  // row goes, its dated twin is there; a row of no firm line stays.
  ASSERT_EQ(FinExerciceNMoins(1), 0);
  DaterLignesRapprochement();
  EXPECT_EQ(LignesRequete("SELECT RT_CODE, YEAR(RT_DATE_REVISION), RT_TX1 FROM RAPPROCHEMENT_TVA ORDER BY RT_CODE, RT_TX1",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"1||10", Format("2|%d|20", annee), "9||90"}));
  // Without the twin, the end line's row takes the date.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_TX1) VALUES (2, 21)");
  DaterLignesRapprochement();
  EXPECT_EQ(LignesRequete("SELECT YEAR(RT_DATE_REVISION), RT_TX1 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2", "DB_D_REVISION"),
            std::vector<std::string>{Format("%d|21", annee)});
  // A row written with the zero day (30/12/1899) rather than left empty is dateless too.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX1) VALUES (2, "
                                       "DATESERIAL(1899, 12, 30), 22)");
  DaterLignesRapprochement();
  EXPECT_EQ(LignesRequete("SELECT YEAR(RT_DATE_REVISION), RT_TX1 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 2", "DB_D_REVISION"),
            std::vector<std::string>{Format("%d|22", annee)});
}

KEL_INSTANCIER_MAGASINS(ControleTVA);

// The windows of the control as a double: the answers of the settings-errors window in turn, and what was shown.
struct TFenetresControleDouble : IFenetresControleTVA {
  std::vector<int> Reponses;
  std::vector<std::vector<std::string>> ErreursMontrees;
  int GrillesMontrees = 0;
  std::vector<std::string> VueMontree;
  int AfficherErreursParametres(const std::vector<std::string>& Erreurs) override {
    ErreursMontrees.push_back(Erreurs);
    const int r = Reponses.empty() ? mrOk : Reponses.front();
    if (!Reponses.empty()) Reponses.erase(Reponses.begin());
    return r;
  }
  void AfficherComptesEnErreur(TControleTVA& Controle) override {
    ++GrillesMontrees;
    Controle.Erreurs().RemplirTableErreurs("", "", false, true);
    VueMontree.clear();
    for (const TErreurControleTVA& e : Controle.Erreurs().Erreurs())
      VueMontree.push_back(Format("%s|%d|%s|%.2f", e.TVACode, e.EcrCode, e.JnlCode, e.Difference.EnDouble()));
  }
};

// The control run on a small ledger of the revision year: a right sale, then one whose VAT is 50 short, then a
// purchase on an account without VAT code (a settings error).
class ControleParCompte : public TDossierOuvertMagasinTest {
protected:
  ControleParCompte() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"AC", 1}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", code, code, nature));
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T1\", 20, \"445660\", \"445710\")");
    for (const auto& [code, tva, type] : {std::tuple{"706000", "T1", "E"}, {"641000", "", ""}, {"445710", "", ""},
                                          {"401000", "", ""}, {"C1", "", "E"}})
      test::EcrireCompteTVA(code, tva, type);
    TDataModuleBDDCompta& d = DataModuleBDDCompta();
    KELBdd::RafraichirTables({d.TableJOURNAL(), d.TableTVA(), d.TableCOMPTE()});
    TKELTable& p = *d.TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_ECART_TVA").SetValue(Variant(1.0));
    p.Post();
    int j = 0;
    DecodeDate(DateRevision() != 0 ? DateRevision() : FinExercice(), FAnnee, FMois, j);
    Ecriture(1, "VT", {{"C1", 1200, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 200, ""}});
  }
  using TLigne = test::TLigneEcritureTVA;
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  void Ecriture(int Code, const std::string& Journal, const std::vector<TLigne>& Lignes) {
    test::EcrireEcritureTVA(Code, Journal, FAnnee, FMois, Lignes);
  }
  int FAnnee = 0, FMois = 0;
};

TEST_P(ControleParCompte, ReponsesDuControle) {
  if (!Ouvert()) GTEST_SKIP();
  TFenetresControleDouble f;
  TControleTVA controle(f);
  // Nothing in error: true, and neither window, even when the grid is forced.
  EXPECT_TRUE(controle.ControlerTVA(true, true));
  EXPECT_TRUE(f.ErreursMontrees.empty());
  EXPECT_EQ(f.GrillesMontrees, 0);

  // A sale 50 short: the grid shows its row, posted minus theoretical.
  Ecriture(2, "VT", {{"C1", 1150, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 150, ""}});
  EXPECT_TRUE(controle.ControlerTVA(false, false));
  EXPECT_EQ(f.GrillesMontrees, 1);
  EXPECT_EQ(f.VueMontree, std::vector<std::string>{"T1|2|VT|-50.00"});
  // The dossier hides the grid at the end of the control: only a forced run shows it.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_MASQUER_CONTROLE_CPT) VALUES ('1')");
  EXPECT_FALSE(AfficherControleEnFin());
  EXPECT_TRUE(controle.ControlerTVA(false, false));
  EXPECT_EQ(f.GrillesMontrees, 1);
  EXPECT_TRUE(controle.ControlerTVA(true, false));
  EXPECT_EQ(f.GrillesMontrees, 2);

  // A settings error: the window lists it; cancelled, the answer is false and no grid is shown.
  Ecriture(3, "AC", {{"641000", 300, 0, ""}, {"401000", 0, 300, ""}});
  f.Reponses = {mrCancel};
  EXPECT_FALSE(controle.ControlerTVA(true, false));
  ASSERT_EQ(f.ErreursMontrees.size(), 1u);
  EXPECT_EQ(f.ErreursMontrees[0], std::vector<std::string>{"Aucun code TVA n'a été défini pour le compte \"641000\""});
  EXPECT_EQ(f.GrillesMontrees, 2);
  // Settings changed from the window: the control runs again without forcing the grid, and answers false even
  // though the second run went on.
  f.Reponses = {mrRetry, mrOk};
  EXPECT_FALSE(controle.ControlerTVA(true, false));
  EXPECT_EQ(f.ErreursMontrees.size(), 3u);
  EXPECT_EQ(f.GrillesMontrees, 2);
  f.Reponses = {mrOk};
  EXPECT_TRUE(controle.ControlerTVA(true, false));
  EXPECT_EQ(f.GrillesMontrees, 3);
}

// The errors label of a tab, and the per-user options with their defaults.
TEST_P(ControleParCompte, LibellesEtOptions) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_FALSE(TControleTVA::AfficherComptesTVA());
  EXPECT_TRUE(TControleTVA::AfficherEcrInv());
  TControleTVA::SetAfficherComptesTVA(true);
  TControleTVA::SetAfficherEcrInv(false);
  EXPECT_TRUE(TControleTVA::AfficherComptesTVA());
  EXPECT_FALSE(TControleTVA::AfficherEcrInv());

  TFenetresControleDouble f;
  TControleTVA controle(f);
  Ecriture(2, "VT", {{"C1", 1150, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 150, ""}});
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  TControleTVA::TLibelleErreurs l;
  EXPECT_TRUE(controle.GererDifferences(0, l));
  EXPECT_EQ(l.Texte, "Ecritures de produits en erreur");
  EXPECT_TRUE(l.EnErreur);
  EXPECT_TRUE(controle.GererDifferences(1, l));
  EXPECT_EQ(l.Texte, "Aucune écriture de charges en erreur");
  EXPECT_FALSE(l.EnErreur);
  l.Texte = "avant";
  EXPECT_FALSE(controle.GererDifferences(2, l));
  EXPECT_EQ(l.Texte, "avant");
  EXPECT_TRUE(controle.Erreurs().Erreurs().empty());  // the view holds the intra-community rows only
}

// The consistency of each side after a control: per code the base, theoretical and posted VAT, theoretical minus
// posted; the balances of the side's VAT accounts against the returns, and the gap to justify.
TEST_P(ControleParCompte, CoherenceDesDeuxCotes) {
  if (!Ouvert()) GTEST_SKIP();
  Ecriture(2, "VT", {{"C1", 1150, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 150, ""}});
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_COL, CPT_INTRA_COMM) VALUES (\"607000\", "
      "\"Achats\", \"T1\", \"D\", FALSE, FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_COL, CPT_INTRA_COMM) VALUES (\"445660\", "
      "\"TVA deductible\", \"\", \"\", FALSE, FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Ecriture(3, "AC", {{"607000", 100, 0, "T1"}, {"445660", 20, 0, ""}, {"401000", 0, 120, ""}});
  // The carried-forward account and the 44578 accounts stay out of the balances.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_CPT_A_REPORTER) VALUES ('445720')");
  Ecriture(4, "AC", {{"471000", 40, 0, ""}, {"445720", 0, 30, ""}, {"445780", 0, 10, ""}});
  TFenetresControleDouble f;
  TControleTVA controle(f);
  ASSERT_TRUE(controle.ControlerTVA(false, false));
  const auto texte = [](const TCoherenceTVA& C) {
    std::vector<std::string> r;
    for (const TLigneCoherenceTVA& l : C.Lignes)
      r.push_back(Format("%s|%.0f|%s|%.2f|%.2f|%.2f|%.2f", l.TVACode, l.Taux, l.CompteTVA, l.HT.EnDouble(), l.TVATheorique.EnDouble(),
                         l.TVA.EnDouble(), l.Difference.EnDouble()));
    for (const TCompteCoherenceTVA& l : C.Comptes) r.push_back(Format("%s|%s|%.2f", l.CptCode, l.TVACode, l.Montant.EnDouble()));
    r.push_back(Format("%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f", C.TVATheorique.EnDouble(), C.TVA.EnDouble(), C.SoldeInitial.EnDouble(),
                       C.SoldeFinal.EnDouble(), C.TVADeclaration.EnDouble(), C.TotalTVACompta.EnDouble(), C.Ecart.EnDouble()));
    r.push_back(C.LibelleTotal);
    return r;
  };
  // Collected: 50 short on the invoiced VAT, and the same gap to justify, theoretical minus posted.
  EXPECT_EQ(texte(CalculerCoherenceTVA(false, true)),
            (std::vector<std::string>{"T1|20|445710|2000.00|400.00|350.00|50.00", "445710|T1|350.00",
                                      "400.00|350.00|0.00|350.00|0.00|350.00|50.00", "Total TVA collectée comptabilisée"}));
  EXPECT_EQ(texte(CalculerCoherenceTVA(true, true)),
            (std::vector<std::string>{"T1|20|445660|100.00|20.00|20.00|0.00", "445660|T1|20.00",
                                      "20.00|20.00|0.00|20.00|0.00|20.00|0.00", "Total TVA déductible comptabilisée"}));

  // The consistency print's base rows on the same analysis, and a range that begins after its end.
  std::vector<std::string> liste;
  const std::vector<TLigneCCTVAE> e =
      EtalerCCTVAE(ChargerBasesCoherenceTVA(false, "A", "Z", true, true, 10, liste), liste, 10, false);
  ASSERT_EQ(liste, std::vector<std::string>{TexteCoupleTVA("T1", 20)});
  std::vector<std::string> vu;
  for (const TLigneCCTVAE& l : e) vu.push_back(Format("%s|%s|%.2f|%.2f", l.Code, l.CptCode, l.Colonnes[0].EnDouble(), l.Total.EnDouble()));
  EXPECT_EQ(vu, (std::vector<std::string>{"A|706000|2000.00|2000.00", "B|TVA théorique collectée|400.00|400.00",
                                          "B|Total base ventilée par taux de TVA|2000.00|2000.00"}));
  EXPECT_TRUE(ChargerBasesCoherenceTVA(false, "Z", "A", true, true, 10, liste).empty());
  EXPECT_TRUE(liste.empty());
}

// The consistency print's loading and columns on the same kind of ledger: a second code at 5.5 % sharing the
// collected account, an opening entry, a return declaring part of the VAT and a justification comment; then the
// recap's one line per account.
TEST_P(ControleParCompte, ChargementEditionCoherence) {
  if (!Ouvert()) GTEST_SKIP();
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"AN\", \"AN\", 0)");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T2\", 5.5, \"445660\", \"445710\")");
  test::EcrireCompteTVA("707000", "T2", "E");
  test::EcrireCompteTVA("471000", "", "");
  TDataModuleBDDCompta& d = DataModuleBDDCompta();
  KELBdd::RafraichirTables({d.TableJOURNAL(), d.TableTVA(), d.TableCOMPTE()});
  Ecriture(2, "VT", {{"C1", 600, 0, ""}, {"706000", 0, 500, "T1"}, {"445710", 0, 100, ""}});
  Ecriture(5, "VT", {{"C1", 211, 0, ""}, {"707000", 0, 200, "T2"}, {"445710", 0, 11, ""}});
  Ecriture(6, "AN", {{"471000", 30, 0, ""}, {"445710", 0, 30, ""}});
  TMajBalance().CreerBalance();
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, FALSE, 0)",
             FAnnee, FMois));
  const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) VALUES (" + ct + ", \"A1\")");
  const std::string lct = LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0);
  Sql("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC) VALUES (" + lct + ", \"T1\", 20, 500)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_COM_COH_TVA_COL, TP_COM_COH_TVA_COL_NP1) VALUES (" +
                                           KELValSQLJet::Instance().Texte("{\\rtf1\\ansi Ecart justifi\\'e9\\par}") + ", 'autre')");
  TFenetresControleDouble f;
  TControleTVA controle(f);
  ASSERT_TRUE(controle.ControlerTVA(false, false));

  const TChargementCoherenceTVA c = ChargerCoherenceTVA(false, "A", "Z", true, false, false);
  EXPECT_EQ(c.ListeTVA, (std::vector<std::string>{TexteCoupleTVA("T1", 20), TexteCoupleTVA("T2", 5.5)}));
  std::vector<std::string> vu;
  for (const TLigneCCTVAE& l : c.Lignes)
    vu.push_back(Format("%s|%s|%.2f|%.2f|%.2f", l.Code, l.CptCode, l.Colonnes[0].EnDouble(), l.Colonnes[1].EnDouble(),
                        l.Total.EnDouble()));
  // The shared VAT account under both columns, once in its total; the opening credit as a positive amount.
  EXPECT_EQ(vu, (std::vector<std::string>{"A|706000|1500.00|0.00|1500.00", "A|707000|0.00|200.00|200.00",
                                          "B|TVA théorique collectée|300.00|11.00|311.00",
                                          "B|Total base ventilée par taux de TVA|1500.00|200.00|1700.00",
                                          "S|445710|341.00|341.00|341.00", "Z|445710|30.00|30.00|30.00"}));
  // The rows are those of the temporary tables, a column that received nothing left empty; a second loading makes
  // them anew.
  const auto tables = [] {
    return std::pair{LignesRequete("SELECT COUNT(*) FROM TMP_CCTVA", "DB_TEMP").at(0),
                     LignesRequete("SELECT CCTVAE_CODE & \"|\" & CPT_CODE & \"|\" & IIF(CCTVAE_MONTANT_1 IS NULL, \"-\", \"x\") FROM "
                                   "TMP_CCTVAE ORDER BY CCTVAE_CODE, CPT_CODE",
                                   "DB_TEMP")};
  };
  const auto premiere = tables();
  EXPECT_EQ(premiere.second, (std::vector<std::string>{"A|706000|-", "A|707000|x", "B|TVA théorique collectée|x",
                                                       "B|Total base ventilée par taux de TVA|x", "S|445710|x", "Z|445710|x"}));
  EXPECT_EQ(ChargerCoherenceTVA(false, "A", "Z", true, false, false).Lignes.size(), c.Lignes.size());
  EXPECT_EQ(tables(), premiere);
  // Without the detail, no account base rows.
  for (const TLigneCCTVAE& l : ChargerCoherenceTVA(false, "A", "Z", false, false, false).Lignes) EXPECT_NE(l.Code, "A");
  // A range that begins after its end: nothing.
  EXPECT_TRUE(ChargerCoherenceTVA(false, "Z", "A", true, false, false).Lignes.empty());

  const TColonnesCoherenceTVA k = CalculerColonnesCoherenceTVA(false, "A", "Z", false, c.Lignes);
  EXPECT_EQ(k.Codes, (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(k.Taux, (std::vector<std::string>{"20,00 %", "5,50 %"}));
  const auto colonnes = [](const std::array<Currency, 11>& A) { return Format("%.2f|%.2f", A[0].EnDouble(), A[1].EnDouble()); };
  EXPECT_EQ(colonnes(k.Theorique), "300.00|11.00");
  EXPECT_EQ(colonnes(k.Declaree), "100.00|0.00");
  // Closing + declared - opening, and the theoretical VAT minus that.
  EXPECT_EQ(colonnes(k.Cloture), "411.00|311.00");
  EXPECT_EQ(colonnes(k.Difference), "-111.00|-300.00");
  EXPECT_EQ(k.TotalDifference, Currency::DepuisDouble(-411));
  EXPECT_EQ(k.ColonneCommentaire, "TP_COM_COH_TVA_COL");
  EXPECT_EQ(Trim(RTFEnTexte(k.Commentaire)), "Ecart justifié");

  // A revision date in the next exercise: the opening amounts come from the simulated carry-forward of that
  // exercise (the opening entry of N lies before the period), and the comment is the "_NP1" one.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  KELBdd::RafraichirTables({d.TableJOURNAL()});
  int an = 0, mois = 0, jour = 0;
  DecodeDate(FinExercice() + 1, an, mois, jour);
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (7, \"OD\", %d, %d, \"SIMU_REP\")",
             an, mois));
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
      "LE_CRE_ORG, LE_LET_PARTIEL, LE_LETP1, LE_LIB) VALUES (70, 7, 0, 1, \"445710\", 0, 40, 0, 40, FALSE, FALSE, \"Report\")");
  TKELTable& parametre = *d.TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_REV_DATE").SetValue(Variant(EncodeDate(an, mois, 28)));
  parametre.Post();
  ASSERT_TRUE(RevisionApresFinExercice());
  std::vector<std::string> ouverture;
  for (const TLigneCCTVAE& l : ChargerCoherenceTVA(false, "A", "Z", false, false, false).Lignes)
    if (l.Code == "Z") ouverture.push_back(Format("%s|%.2f|%.2f", l.CptCode, l.Colonnes[0].EnDouble(), l.Total.EnDouble()));
  EXPECT_EQ(ouverture, std::vector<std::string>{"445710|40.00|40.00"});
  const TColonnesCoherenceTVA np1 = CalculerColonnesCoherenceTVA(false, "A", "Z", false, {});
  EXPECT_EQ(np1.ColonneCommentaire, "TP_COM_COH_TVA_COL_NP1");
  EXPECT_EQ(Trim(RTFEnTexte(np1.Commentaire)), "autre");

  const TBasesRecapHT b = ChargerBasesRecapHT(false, "A", "Z");
  const TRecapHT r = CalculerRecapHT(b.Bases, b.Codes, b.Taux);
  ASSERT_EQ(r.Lignes.size(), 2u);
  EXPECT_EQ(r.Lignes[0].CptCode, "706000");
  EXPECT_EQ(r.Lignes[0].Colonnes[0], Currency::DepuisDouble(1500));
  EXPECT_DOUBLE_EQ(r.TVATheorique[1], 11.0);

  // Inventory entries left out: the loading leaves out the rows flagged EXCLURE, the print's columns every row of a
  // nature-5 journal (here one the analysis kept, a bad debt's).
  TKELDataBase& t = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::ExecuterSQL(t, "INSERT INTO TMP_HT (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TAUX, TVA_THEORIQUE, ERREUR, JNL_NATURE, "
                         "EXCLURE) VALUES ('T3', '654000', 8, 'C', 10, 20, 2, 'N', 5, FALSE)");
  KELBdd::ExecuterSQL(t, "INSERT INTO TMP_HT (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TAUX, TVA_THEORIQUE, ERREUR, JNL_NATURE, "
                         "EXCLURE) VALUES ('T4', '706000', 9, 'C', 10, 20, 2, 'N', 5, TRUE)");
  const std::vector<std::string> liste = ChargerCoherenceTVA(false, "A", "Z", false, true, false).ListeTVA;
  EXPECT_NE(std::find(liste.begin(), liste.end(), TexteCoupleTVA("T3", 20)), liste.end());
  EXPECT_EQ(std::find(liste.begin(), liste.end(), TexteCoupleTVA("T4", 20)), liste.end());
  EXPECT_EQ(CalculerColonnesCoherenceTVA(false, "A", "Z", true, {}).Codes, (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(CalculerColonnesCoherenceTVA(false, "A", "Z", false, {}).Codes, (std::vector<std::string>{"T1", "T2", "T3", "T4"}));
}

KEL_INSTANCIER_MAGASINS(ControleParCompte);

}  // namespace
}  // namespace kel

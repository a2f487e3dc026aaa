// The revision dashboard's data on an open dossier: a section announced once per result, the sections without a
// gathering of their own, the full gathering that starts each idle section once, each worker on a connection of
// its own, the accounts per cycle (a cycle without account, the N+1 columns), the validated entries month by
// month, the acquired entries, and a failing gathering written to the error report. The workers are joined
// before anything is read: nothing here waits on a clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELLog.h"
#include "revision/dashboard/TableauDeBordRevision.h"
#include "revision/workspace/EtatFenetreBalance.h"

namespace kel {
namespace {

class TableauDeBord : public TDossierOuvertMagasinTest {
protected:
  TableauDeBord() {
    if (!Ouvert()) return;
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* t : {"BALANCE", "CYCLE_VAL_SURV", "LIGNE_ECRITURE", "ECRITURE"}) Sql(Format("DELETE FROM %s", t));
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::string L(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
  static void Revision(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Compte(const std::string& Code, const std::string& Cycle, const char* Rev, const char* Sup,
                     const char* RevNP1 = "N") {
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, COL_CODE_SUP, BAL_REV_NP1) VALUES (%s, %s, %s, %s, %s)",
               L(Code), Cycle.empty() ? "NULL" : L(Cycle), L(Rev), Sup == nullptr ? "NULL" : L(Sup), L(RevNP1)));
  }
  // An entry of one line: its month, day, status, reference, verification and validation.
  void Ecriture(int Annee, int Mois, int Jour, int Statut, const std::string& Ref = "", bool Verifiee = false,
                bool Validee = false) {
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_STATUT, ECR_REF, ECR_VERIF, ECR_DATE_VAL) "
               "VALUES (%d, 'OD', %d, %d, %d, %s, %s, %s)",
               Numero, Annee, Mois, Statut, L(Ref), L(Verifiee ? "O" : ""),
               Validee ? KELValSQLJet::Instance().LaDate(EncodeDate(2024, 7, 1)) : std::string("NULL")));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES "
               "(%d, %d, 1, '401000', %d, 10, 0)",
               Numero, Numero, Jour));
  }
  static std::string Cycle(const TCycleCompte& C, char Code) {
    const auto i = C.DictCycles->find(Code);
    if (i == C.DictCycles->end()) return "absent";
    return Format("%d/%d/%d %s", i->second.NombreCompteRevise, i->second.NombreCompteSupervise, i->second.NombreCompte,
                  i->second.NomCycle);
  }
  int Numero = 0;
};

TEST_P(TableauDeBord, ComptesParCycleAnnoncesUneFois) {
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('A', 'Achats'), ('B', 'Banque')", "DB_C_COMPTA");
  Compte("401000", "A", "O", "");
  Compte("411000", "A", "N", "DUPONT", "O");
  Compte("512000", "", "O", nullptr);
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV_NP1) VALUES ('A', 'MARTIN', 'DURAND')");
  Revision(EncodeDate(2024, 12, 31));
  TTableauDeBordRevision t;
  EXPECT_FALSE(t.VariableDisponible(ttbrCycleCompte));
  t.LancerRecuperation(ttbrCycleCompte);
  t.TerminerThreads();
  EXPECT_TRUE(t.VariableDisponible(ttbrCycleCompte));
  EXPECT_FALSE(t.VariableDisponible(ttbrCycleCompte));
  TCycleCompte c = t.CycleCompte();
  EXPECT_FALSE(c.TraitementEnCours);
  // A cycle's reviewed accounts take the supervised ones, the totals only the reviewed ones.
  EXPECT_EQ(Cycle(c, 'A'), "2/1/2 Achats");
  EXPECT_EQ(Cycle(c, 'B'), "0/0/0 Banque");
  EXPECT_EQ(Cycle(c, '*'), "2/1/3 Tous");
  EXPECT_EQ(c.DictCycles->size(), 3u);
  ASSERT_EQ(c.DictCyclesValSurv->count('A'), 1u);
  EXPECT_TRUE(c.DictCyclesValSurv->at('A').CycleValide);
  EXPECT_EQ(c.DictCyclesValSurv->at('A').CodeValide, "MARTIN");
  EXPECT_FALSE(c.DictCyclesValSurv->at('A').CycleSurValide);

  // Beyond the exercise: the N+1 columns for the totals, the cycle's reviewed count still on N's.
  Revision(EncodeDate(2025, 3, 31));
  t.LancerRecuperation(ttbrCycleCompte);
  t.TerminerThreads();
  EXPECT_TRUE(t.VariableDisponible(ttbrCycleCompte));
  c = t.CycleCompte();
  EXPECT_EQ(Cycle(c, '*'), "1/0/3 Tous");
  EXPECT_EQ(Cycle(c, 'A'), "2/0/2 Achats");
  EXPECT_EQ(c.DictCyclesValSurv->at('A').CodeSurvalide, "DURAND");
  EXPECT_FALSE(c.DictCyclesValSurv->at('A').CycleValide);

  // No gathering of their own: nothing started, never available.
  const int32_t threads = t.NombreThreads();
  for (TTypeTableauBordRevision s : {ttbrControleCoherence, ttbrMargeCommerciale, ttbrResultat}) {
    t.LancerRecuperation(s);
    EXPECT_FALSE(t.VariableDisponible(s));
  }
  EXPECT_EQ(t.NombreThreads(), threads);
  EXPECT_EQ(t.ControleCoherence().NombreControleVise, 0);
}

TEST_P(TableauDeBord, RecuperationCompleteLanceChaqueSectionUneFois) {
  TTableauDeBordRevision t;
  t.LancerRecuperationComplete();
  t.LancerRecuperationComplete();
  // Seven sections, and the grouping computation with the three workers it starts on its result.
  EXPECT_EQ(t.NombreThreads(), 11);
  t.TerminerThreads();
  // Results not read yet, the computation's sales never ended (stopped): nothing started again.
  t.LancerRecuperationComplete();
  EXPECT_EQ(t.NombreThreads(), 11);
  t.TerminerThreads();
  for (TTypeTableauBordRevision s :
       {ttbrCycleCompte, ttbrEcritureValidee, ttbrAcquisition, ttbrInformation, ttbrTresorerie, ttbrAvancement, ttbrBalanceCycle})
    EXPECT_TRUE(t.VariableDisponible(s)) << s;
  t.LancerRecuperationComplete();
  EXPECT_EQ(t.NombreThreads(), 18);
  // Two workers of the same section at once: each its own connection.
  t.LancerRecuperation(ttbrAcquisition);
  t.LancerRecuperation(ttbrAcquisition);
  const std::vector<std::string> alias = t.AliasConnexions();
  EXPECT_EQ(std::set<std::string>(alias.begin(), alias.end()).size(), alias.size());
  for (const std::string& a : {alias[alias.size() - 2], alias.back()}) {
    EXPECT_EQ(a.rfind("DB_D_Acquisition_", 0), 0u) << a;
    EXPECT_EQ(a.size(), std::string("DB_D_Acquisition_").size() + 10) << a;
  }
  // Destroyed with its workers running: they are joined first.
}

TEST_P(TableauDeBord, EcrituresValideesParMoisEtAcquises) {
  Revision(EncodeDate(2024, 6, 15));
  Ecriture(2024, 2, 10, 1, "", true, true);
  Ecriture(2024, 4, 3, 2);
  Ecriture(2024, 9, 3, 1);          // after the revision date: not a month of the period
  Ecriture(2020, 5, 1, 0, "@JAFO");  // from the web service: acquired whatever its date
  Ecriture(2024, 5, 1, 0, "AUTRE");  // status 0: never acquired
  TTableauDeBordRevision t;
  t.LancerRecuperation(ttbrEcritureValidee);
  t.LancerRecuperation(ttbrAcquisition);
  t.TerminerThreads();
  ASSERT_TRUE(t.VariableDisponible(ttbrEcritureValidee));
  const TEcritureValidee e = t.EcritureValidee();
  std::string mois;
  for (const TInfoEcritureValidee& m : *e.ListeMoisEcritureValidee)
    mois += Format("%c%d/%d%s%s ", m.Mois, m.NumeroMois, m.Annee, m.EcritureValidee ? "V" : "", m.EcritureNonValidee ? "N" : "");
  EXPECT_EQ(mois, "J1/2024 F2/2024V M3/2024 A4/2024N M5/2024N J6/2024 ");
  EXPECT_EQ(e.NombreEcritureValide, 1);
  EXPECT_EQ(e.NombreEcritureNonValide, 2);
  ASSERT_TRUE(t.VariableDisponible(ttbrAcquisition));
  EXPECT_EQ(t.Acquisition().NombreVerifiee, 1);
  EXPECT_EQ(t.Acquisition().NombreNonVerifiee, 3);
}

// Journals, accounts, lines and notes by category (N only), the suspense accounts moved (475 outside the 2025
// chart whatever its date), and the balance per cycle against the earlier exercise's archive.
TEST_P(TableauDeBord, InformationAttenteEtBalanceParCycle) {
  for (const char* t : {"JOURNAL", "COMPTE", "NOTES_COMPTE", "ARCHIVAGE"}) Sql(Format("DELETE FROM %s", t));
  Sql("DELETE FROM CATEGORIE_NOTE", "DB_C_COMPTA");
  Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES ('A', 'Audit')", "DB_C_COMPTA");
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('A', 'Achats'), ('B', 'Banque')", "DB_C_COMPTA");
  for (const char* j : {"OD", "VT"}) Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('%s', 'J', 2)", j));
  for (const auto& [c, col] : {std::pair{"401000", "FALSE"}, {"411000", "FALSE"}, {"400000", "TRUE"}})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES ('%s', 'G', 'C', %s)", c, col));
  int note = 0;
  for (const auto& [cat, exe] : {std::pair{"A", 0}, {"A", 0}, {"Z", 0}, {"", 0}, {"A", 10}})
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_CAT, NC_NOTE, NC_SUS, NC_REG) VALUES (%d, '401000', 0, "
               "%d, '%s', 'n', FALSE, FALSE)",
               ++note, exe, cat));
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
    p.Post();
  }
  Revision(EncodeDate(2024, 6, 30));
  Ecriture(2024, 3, 5, 1);
  Ecriture(2024, 4, 5, 1);
  // Suspense lines: 471 in the period, 472 after it, 475 after it.
  for (const auto& [cpt, mois] : {std::pair{"471000", 5}, {"472000", 9}, {"475000", 10}}) {
    ++Numero;
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, 'OD', 2024, %d)", Numero, mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, %d, 1, "
               "'%s', 2, 25, 5)",
               Numero, Numero, cpt));
  }
  Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES ('401000', 'A', 10, 300), ('607000', 'A', 120, "
      "0), ('706000', 'B', 0, 80)");
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, '401000', 0, 500), (11, "
      "2023, '607000', 999, 0)");
  TTableauDeBordRevision t;
  t.LancerRecuperation(ttbrInformation);
  t.LancerRecuperation(ttbrBalanceCycle);
  t.TerminerThreads();
  ASSERT_TRUE(t.VariableDisponible(ttbrInformation));
  const TInformation i = t.Information();
  EXPECT_EQ(Format("%d/%d %d/%d %d", i.NombreJrnMouvemente, i.NombreTotalJrn, i.NombreCptMouvemente, i.NombreTotalCpt, i.NombreLigneSaisie),
            "1/2 1/2 5");
  std::string cats;
  for (const TCategorieNote& c : *i.ListeNoteCompte) cats += Format("%s:%s:%d ", c.Code, c.Libelle, c.NbNote);
  EXPECT_EQ(cats, "-:Aucune catégorie:1 A:Audit:2 Z:Catégorie inconnue (Z):1 ");
  EXPECT_EQ(i.NombreNoteDeCompte, 4);
  const TInfoCompteAttente a = t.InfoCompteAttente();
  EXPECT_EQ(a.NbLigneSoldeCptAttMvt, 2);
  EXPECT_EQ(a.PremierCptAtt, "471000");
  EXPECT_EQ(a.SoldeCptAttMvt, Currency::DepuisEntier(40));

  ASSERT_TRUE(t.VariableDisponible(ttbrBalanceCycle));
  const TBalanceCycle b = t.BalanceCycle();
  ASSERT_EQ(b.ListeDetailBalanceCycle->size(), 2u);
  const TDetailBalanceCycle& achats = b.ListeDetailBalanceCycle->at(0);
  EXPECT_EQ(achats.Libelle, "Achats");
  EXPECT_EQ(Format("%g %g %g %g", achats.MontantBilanDebiteurN, achats.MontantBilanCrediteurN, achats.MontantChargeSoldeN,
                   achats.MontantGestionN),
            "10 300 120 120");
  // Only the archive at the end of the earlier exercise: a credit balance of the balance sheet.
  EXPECT_EQ(Format("%g %g %g", achats.MontantBilanCrediteurNM1, achats.MontantBilanSoldeNM1, achats.MontantChargeDebiteurNM1), "500 -500 0");
  EXPECT_EQ(b.ListeDetailBalanceCycle->at(1).MontantProduitSoldeN, -80);

  // The month dictionaries in date order.
  const std::map<TDateTime, TEvolutionCA> mois{{EncodeDate(2024, 5, 1), {}}, {EncodeDate(2024, 2, 1), {}}};
  const auto liste = TTableauDeBordRevision::ListeTrieeParDate(mois);
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste.front().first, EncodeDate(2024, 2, 1));
}

// The assistants of a cycle: the corporate tax one under "Résultat fiscal" for a dossier not taxed "S", its
// down payments and the DPI one (not agricultural) and the down payments' assistant left out, an assistant with
// its generation and visa; a cycle without assistant gives none.
class AssistantsCycle : public TDossierOuvertMagasinTest {
protected:
  AssistantsCycle() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  static void Sql(const std::string& Requete, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, Requete); }
};

TEST_P(AssistantsCycle, RetenusEtGeneres) {
  if (!Ouvert()) GTEST_SKIP();
  struct TRemise {
    ~TRemise() { ReinitialiserTableORI(); }
  } remise;
  DefinirCyclesTousORI("");
  for (TCodeORI c : {coGestionIS, coAcomptesIS, coDPIDPA, coAvanceEtAcompte, coTVTS})
    DefinirCyclesORI(static_cast<int32_t>(c), "IQ");
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const char imposition = d.DOS_IMP;
  d.DOS_IMP = 'R';
  Sql("DELETE FROM CONTROLE_ORI_GEN", "DB_D_REVISION");
  Sql(Format("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_COLLAB_GEN, COG_COLLAB_VISA) VALUES (%d, TRUE, 'JD', "
             "'ANNE'), (%d, FALSE, 'PAUL', '')",
             static_cast<int32_t>(coTVTS), static_cast<int32_t>(coGestionIS)),
      "DB_D_REVISION");
  std::string texte;
  for (const TGenerationORI& g : TTableauDeBordRevision::RecupererORICycle('Q'))
    texte += Format("%s:%s:%s:%s ", g.Libelle, g.Generee ? "G" : "-", g.GenerationUtilisateur, g.VisaUtilisateur);
  d.DOS_IMP = imposition;
  EXPECT_EQ(texte, "TVS:G:JD:ANNE Résultat fiscal:-:: ");  // the catalogue's order; an N+1 generation does not count
  EXPECT_TRUE(TTableauDeBordRevision::RecupererORICycle('Z').empty());
}

// "Masquer les DAZ non utilisés": the saved option without the revision window, the window's own while it shows;
// an assistant without data left out, one with data or without any table kept; the progress per cycle takes the
// option at its launch.
TEST_P(AssistantsCycle, MasquerLesAssistantsNonUtilises) {
  if (!Ouvert()) GTEST_SKIP();
  struct TRemise {
    ~TRemise() {
      ReinitialiserTableORI();
      RetirerLectureMasquerORI(this);
    }
  } remise;
  DefinirCyclesTousORI("");
  for (TCodeORI c : {coLiaisonExcel, coFactureARecevoir, coStocks}) DefinirCyclesORI(static_cast<int32_t>(c), "Q");
  for (const char* t : {"FAC_ECRITURE", "STOCK_SAISIE"}) Sql(Format("DELETE FROM %s", t), "DB_D_REVISION");
  Sql("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE) VALUES ('FAR')", "DB_D_REVISION");
  const auto codes = [](const std::vector<TGenerationORI>& Liste) {
    std::set<int32_t> c;
    for (const TGenerationORI& g : Liste) c.insert(g.CodeORI);
    return c;
  };
  const std::set<int32_t> tous = {coLiaisonExcel, coFactureARecevoir, coStocks};
  const std::set<int32_t> utilises = {coLiaisonExcel, coFactureARecevoir};
  Sql("DELETE FROM AVANCEMENT", "DB_D_COMPTA");
  EXPECT_EQ(codes(TTableauDeBordRevision::RecupererORICycle('Q')), tous);
  Sql("INSERT INTO AVANCEMENT (CYC_CODE, AVA_MASQUER_ORI) VALUES ('Q', TRUE)", "DB_D_COMPTA");
  EXPECT_EQ(codes(TTableauDeBordRevision::RecupererORICycle('Q')), utilises);
  // The revision window shown with the option unticked, then hidden.
  std::optional<bool> fenetre = false;
  DefinirLectureMasquerORI(&remise, [&fenetre] { return fenetre; });
  EXPECT_EQ(codes(TTableauDeBordRevision::RecupererORICycle('Q')), tous);
  fenetre.reset();
  EXPECT_EQ(codes(TTableauDeBordRevision::RecupererORICycle('Q')), utilises);

  Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('Q', 'Questions')", "DB_C_COMPTA");
  TTableauDeBordRevision t;
  t.LancerRecuperation(ttbrAvancement);
  t.TerminerThreads();
  ASSERT_TRUE(t.VariableDisponible(ttbrAvancement));
  const TAvancement a = t.Avancement();
  ASSERT_EQ(a.ListeDetailAvancement->size(), 2u);
  EXPECT_EQ(codes(a.ListeDetailAvancement->at(0).ListeGenerationORI), utilises);
}

// The progress per cycle: accounts reviewed (supervised ones included) and supervised, a cycle all reviewed and
// supervised, the notes of N by category with their points in suspense, the guide's answers, the balance of N at
// the revision date and of the earlier exercise's end from its archive, a cycle labelled "*" left out, and the
// total item last.
TEST_P(AssistantsCycle, ProgressionParCycle) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* t : {"BALANCE", "NOTES_COMPTE", "NOTES_CAL_COMPTE", "ARCHIVAGE", "CYCLE_VAL_SURV"})
    Sql(Format("DELETE FROM %s", t), "DB_D_COMPTA");
  for (const char* t : {"CYCLE", "CATEGORIE_NOTE"}) Sql(Format("DELETE FROM %s", t), "DB_C_COMPTA");
  Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES ('A', 'Audit')", "DB_C_COMPTA");
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('A', 'Achats'), ('B', 'Banque'), ('X', '*')", "DB_C_COMPTA");
  Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, COL_CODE_SUP, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES ('401000', 'A', 'O', '', 0, "
      "300), ('411000', 'A', 'N', 'DUPONT', 0, 0), ('606000', 'A', 'N', '', 120, 0), ('512000', 'B', 'O', 'ANNE', 50, 0)",
      "DB_D_COMPTA");
  int note = 0;
  for (const auto& [cat, exe, sus] : {std::tuple{"A", 0, true}, {"", 0, false}, {"A", 10, true}})
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_CAT, NC_NOTE, NC_SUS, NC_REG) VALUES (%d, '401000', 0, "
               "%d, '%s', 'n', %s, FALSE)",
               ++note, exe, cat, sus ? "TRUE" : "FALSE"),
        "DB_D_COMPTA");
  for (const char* t : {"GUIDE_REVISION", "GENERATION"}) Sql(Format("DELETE FROM %s", t), "DB_D_REVISION");
  Sql("INSERT INTO GENERATION (GEN_CODE, GEN_DATE) VALUES (7, " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 12, 31)) + ")",
      "DB_D_REVISION");
  int numero = 0;
  for (const char* visa : {"O", "N", "R"})
    Sql(Format("INSERT INTO GUIDE_REVISION (GR_CODE, GEN_CODE, GR_CYC, GR_VISA) VALUES (%d, 7, 'A', '%s')", ++numero, visa), "DB_D_REVISION");
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, '401000', 0, 500)", "DB_D_COMPTA");
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
    p.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{EncodeDate(2024, 12, 31)}));
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  TTableauDeBordRevision t;
  t.LancerRecuperation(ttbrAvancement);
  t.TerminerThreads();
  ASSERT_TRUE(t.VariableDisponible(ttbrAvancement));
  const TAvancement a = t.Avancement();
  ASSERT_EQ(a.ListeDetailAvancement->size(), 3u);
  const TDetailAvancement& achats = a.ListeDetailAvancement->at(0);
  const TDetailAvancement& banque = a.ListeDetailAvancement->at(1);
  const TDetailAvancement& tous = a.ListeDetailAvancement->at(2);
  EXPECT_EQ(Format("%s %d/%d/%d %d %d", achats.Libelle, achats.NombreCompteRevise, achats.NombreCompteSupervise, achats.NombreCompte,
                   achats.CycleValide, banque.CycleValide && banque.CycleSurValide),
            "Achats 2/1/3 0 1");
  std::string cats;
  for (const TCategorieNote& c : achats.ListeCategorieNoteCompte) cats += Format("%s:%s:%d ", c.Code, c.Libelle, c.NbNote);
  EXPECT_EQ(cats, "-:Sans catégorie:1 A:Audit:1 ");
  EXPECT_EQ(achats.NombrePointEnSuspens, 1);
  EXPECT_EQ(Format("%d %d %d", achats.NombreQuestion, achats.NombreQuestionVisee, achats.NombreQuestionAVisee), "3 2 1");
  EXPECT_EQ(Format("%g %g %g %g", achats.MontantSoldeCrediteurN, achats.MontantChargeDebiteurN, achats.MontantGestionN,
                   achats.MontantSoldeCrediteurNM1),
            "300 120 120 500");
  EXPECT_EQ(tous.Cycle, "*");
  EXPECT_EQ(Format("%d %d %g", tous.NombreCompte, tous.NombreNoteDeCompte, tous.MontantSoldeDebiteurN), "4 2 50");
}

TEST_P(TableauDeBord, EchecDUneRecuperationSignale) {
  const std::string dossier = Chemin("rapport");
  std::filesystem::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier, "rapport.rpt", true));
  Sql("DROP TABLE NOTES_CAL_COMPTE");
  TTableauDeBordRevision t;
  t.LancerRecuperation(ttbrPointEnSuspens);
  t.TerminerThreads();
  EXPECT_FALSE(t.VariableDisponible(ttbrPointEnSuspens));
  EXPECT_TRUE(t.PointEnSuspens().TraitementEnCours);
  std::ifstream f(dossier + "/rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << f.rdbuf();
  EXPECT_NE(contenu.str().find("NOTES_CAL_COMPTE"), std::string::npos) << contenu.str();
  KELLog::Finaliser();
}

// The guide's answers of the exercise's generation by visa; nothing at all without the year-end assistants.
TEST_P(TableauDeBord, QuestionsDuGuideSelonLesAssistants) {
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFermeture {
    ~TFermeture() { DataModuleBDDGuideRev().FermerDossier(); }
  } fermeture;
  for (const char* t : {"GUIDE_REVISION", "GENERATION"}) Sql(Format("DELETE FROM %s", t), "DB_D_REVISION");
  Sql("INSERT INTO GENERATION (GEN_CODE, GEN_DATE) VALUES (7, " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 12, 31)) + ")",
      "DB_D_REVISION");
  Sql("INSERT INTO GENERATION (GEN_CODE, GEN_DATE) VALUES (8, " + KELValSQLJet::Instance().LaDate(EncodeDate(2023, 12, 31)) + ")",
      "DB_D_REVISION");
  int numero = 0;
  for (const auto& [gen, visa] : {std::pair{7, "O"}, {7, "O"}, {7, "N"}, {7, "R"}, {7, "X"}, {8, "S"}})
    Sql(Format("INSERT INTO GUIDE_REVISION (GR_CODE, GEN_CODE, GR_VISA) VALUES (%d, %d, '%s')", ++numero, gen, visa), "DB_D_REVISION");
  const auto fonction = [](bool Installee) {
    for (const char* f : {"RGUI", "RTVA"}) {
      Sql(Format("DELETE FROM FONCTION WHERE FONC_CODE = '%s'", f), "DB_C_COMMUN");
      if (Installee) Sql(Format("INSERT INTO FONCTION (FONC_CODE) VALUES ('%s')", f), "DB_C_COMMUN");
    }
  };
  fonction(false);
  ASSERT_EQ(ApplisInstallees().count(aORI), 0u);
  TTableauDeBordRevision t;
  t.LancerRecuperation(ttbrQuestions);
  t.LancerRecuperationComplete();
  // No questions' worker: six sections, the grouping computation and its three workers.
  EXPECT_EQ(t.NombreThreads(), 11);
  t.TerminerThreads();
  EXPECT_FALSE(t.VariableDisponible(ttbrQuestions));

  fonction(true);
  t.LancerRecuperation(ttbrQuestions);
  t.TerminerThreads();
  ASSERT_TRUE(t.VariableDisponible(ttbrQuestions));
  const TQuestions q = t.Questions();
  EXPECT_EQ(Format("%d %d %d %d %d", q.NombreQuestion, q.NombreOui, q.NombreNon, q.NombreNonVise, q.NombreSansObjet), "5 2 1 1 0");
  fonction(false);
}

KEL_INSTANCIER_MAGASINS(TableauDeBord);
KEL_INSTANCIER_MAGASINS(AssistantsCycle);

}  // namespace
}  // namespace kel

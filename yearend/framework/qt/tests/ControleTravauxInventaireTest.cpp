// The inventory-work control without its window on a dossier of each file store with the revision bases: the rows
// of the period (a dossier without rows gets them), the empty assistants hidden, the corporate tax of a dossier
// not subject to it, the visa switch, and the generations with stand-in generators (the order of a mass
// generation, the corporate tax last, two results of one assistant, failures reported first) and with a real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/framework/qt/ControleTravauxInventaire.h"

namespace kel {
namespace {

class ControleTravauxInventaire : public TDossierOuvertMagasinTest {
protected:
  ControleTravauxInventaire() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages([](const std::string&, TMsgDlgType) {});
    Revision(FinExercice());
    // Every assistant's right given.
    for (const TEnregORI& e : TableORI()) {
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = '" + e.FctCode + "'");
      KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('" + e.FctCode + "')");
    }
    ChargerSecuritesEnMemoire();
  }
  ~ControleTravauxInventaire() override {
    RetirerGenerateursORI();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  static std::vector<TCodeORI> Codes(const std::vector<TLigneControleORI>& Lignes) {
    std::vector<TCodeORI> c;
    for (const TLigneControleORI& l : Lignes) c.push_back(l.Code);
    return c;
  }
  static bool Contient(const std::vector<TLigneControleORI>& Lignes, TCodeORI Code) {
    return std::any_of(Lignes.begin(), Lignes.end(), [Code](const TLigneControleORI& l) { return l.Code == Code; });
  }
  // A stand-in generator noting its call and giving Generee, with one message.
  void Doublure(TCodeORI Code, bool Generee, const std::string& Message, std::vector<std::string> Noms = {""}) {
    EnregistrerGenerateurORI(Code, [this, Code, Generee, Message, Noms](bool) {
      Appels.push_back(Code);
      std::vector<TResultatGenerationORI> r;
      for (const std::string& n : Noms) {
        auto retour = std::make_unique<TORIGenRetour>(true);
        retour->Generee = Generee;
        retour->GenerationEcriture = Generee;
        retour->ListMsgGen->push_back(Message);
        r.push_back({n, std::move(retour)});
      }
      return r;
    });
  }
  // An assistant made not empty (its table holds a row).
  static void NonVide(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }

  std::vector<TCodeORI> Appels;
};

// Each assistant of the catalogue has its row of each period, made once; the rows of N+1 when the revision
// date is after the exercise end; the empty assistants hidden on demand; the tabs split the list.
TEST_P(ControleTravauxInventaire, LignesDeLaPeriode) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CONTROLE_ORI_GEN");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_ONGLET, COG_COLLAB_GEN) "
                                       "VALUES (30, FALSE, 4, 'ADM')");
  NonVide("INSERT INTO TRANSFERT_CHARGE (TC_CPT_ORI, TC_LIB) VALUES ('606100', 'EDF')");
  TControleTravauxInventaire c;
  EXPECT_TRUE(c.PeriodeN);
  c.Remplir();
  c.Remplir();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CONTROLE_ORI_GEN", "DB_D_REVISION"), std::vector<std::string>{"128"});
  const size_t toutes = c.Lignes().size();
  EXPECT_GT(toutes, 50u);
  // Display order: by cycle, then catalogue order.
  for (size_t i = 1; i < c.Lignes().size(); ++i) {
    const TLigneControleORI &a = c.Lignes()[i - 1], &b = c.Lignes()[i];
    EXPECT_TRUE(a.Cycle < b.Cycle || (a.Cycle == b.Cycle && a.Ordre < b.Ordre)) << a.Assistant << " / " << b.Assistant;
  }
  size_t parOnglets = 0;
  for (int32_t o = 1; o <= 4; ++o) parOnglets += c.LignesOnglet(o).size();
  EXPECT_EQ(parOnglets, toutes);
  EXPECT_TRUE(Contient(c.LignesOnglet(2), coChargeAPayer));
  EXPECT_FALSE(Contient(c.LignesOnglet(2), coProduitARecevoir));

  c.MasquerNonUtilises = true;
  c.Remplir();
  EXPECT_TRUE(Contient(c.Lignes(), coChargeMixte));
  EXPECT_FALSE(Contient(c.Lignes(), coChargeAPayer));
  EXPECT_LT(c.Lignes().size(), toutes);

  // N+1: the other period's rows, the generation kept there.
  Revision(FinExercice() + 10);
  TControleTravauxInventaire n1;
  EXPECT_FALSE(n1.PeriodeN);
  n1.Remplir();
  const auto mixte = std::find_if(n1.Lignes().begin(), n1.Lignes().end(),
                                  [](const TLigneControleORI& l) { return l.Code == coChargeMixte; });
  ASSERT_NE(mixte, n1.Lignes().end());
  EXPECT_TRUE(mixte->Generee);
  EXPECT_EQ(mixte->CollabGen, "ADM");
}

// Without a right the assistant is left out; a dossier not subject to corporate tax keeps "Gestion IS" only.
TEST_P(ControleTravauxInventaire, DroitsEtImpotSurLesSocietes) {
  ASSERT_TRUE(Ouvert());
  const auto is = [](bool Soumis) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_IMP = '%s' WHERE DOS_CODE = '%s'", Soumis ? "S" : "R",
                                              CodeDossierEnCours().c_str()));
  };
  TControleTravauxInventaire c;
  is(true);
  c.Remplir();
  EXPECT_TRUE(Contient(c.Lignes(), coGestionIS));
  EXPECT_TRUE(Contient(c.Lignes(), coAcomptesIS));
  is(false);
  c.Remplir();
  EXPECT_TRUE(Contient(c.Lignes(), coGestionIS));
  EXPECT_FALSE(Contient(c.Lignes(), coAcomptesIS));

  KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'RCHM'");
  ChargerSecuritesEnMemoire();
  c.Remplir();
  EXPECT_FALSE(Contient(c.Lignes(), coChargeMixte));
}

// The visa goes on with the collaborator and today, off on the second switch, in the row of the period.
TEST_P(ControleTravauxInventaire, BasculeDuVisa) {
  ASSERT_TRUE(Ouvert());
  TControleTravauxInventaire c;
  c.Remplir();
  const auto visa = [] {
    return LignesRequete("SELECT COG_COLLAB_VISA, COG_DATE_VISA FROM CONTROLE_ORI_GEN WHERE COG_CODE_ORI = 30 ORDER BY "
                         "COG_PERIODE_N",
                         "DB_D_REVISION");
  };
  const std::vector<std::string> sansVisa = visa();
  c.BasculerVisa(coChargeMixte);
  const std::vector<std::string> avecVisa = visa();
  ASSERT_EQ(avecVisa.size(), 2u);
  EXPECT_EQ(avecVisa[0], sansVisa[0]);
  EXPECT_NE(avecVisa[1], sansVisa[1]);
  const auto ligne = [&c] {
    return *std::find_if(c.Lignes().begin(), c.Lignes().end(), [](const TLigneControleORI& l) { return l.Code == coChargeMixte; });
  };
  EXPECT_EQ(ligne().CollabVisa, CodeCollaborateur());
  EXPECT_EQ(ligne().DateVisa, std::floor(Now()));
  c.Remplir();
  EXPECT_EQ(ligne().CollabVisa, CodeCollaborateur());
  c.BasculerVisa(coChargeMixte);
  // Cleared to the zero date, as the entries' deletion leaves it.
  EXPECT_EQ(visa(), (std::vector<std::string>{sansVisa[0], "|30/12/1899"}));
  EXPECT_EQ(ligne().DateVisa, 0);
  EXPECT_EQ(ligne().CollabVisa, "");
}

// A mass generation runs the non-empty assistants by code, the corporate tax last; a page keeps to its tab; the
// capital stock reports twice; failures come first.
TEST_P(ControleTravauxInventaire, GenerationEnMasse) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_IMP = 'S' WHERE DOS_CODE = '%s'", CodeDossierEnCours().c_str()));
  // Not empty: mixed charges (tab 4), accrued charges (tab 2), and, always shown, capital stock (tab 1) and
  // corporate tax (tab 4).
  NonVide("INSERT INTO TRANSFERT_CHARGE (TC_CPT_ORI, TC_LIB) VALUES ('606100', 'EDF')");
  NonVide("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_MODE, CCA_LIB) VALUES (2, 'Loyer')");
  {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_ORI_AFF").SetAsString("coCapitalSocial;coGestionIS;");
    p.Post();
  }
  Doublure(coChargeMixte, true, "Écriture ORI_RCHM");
  Doublure(coChargeAPayer, false, "Il n'y a pas d'écriture à générer !");
  Doublure(coCapitalSocial, true, "Capital", {"", "Associés"});
  Doublure(coGestionIS, true, "IS");
  Doublure(coEmprunt, true, "jamais");  // empty: never run
  TControleTravauxInventaire c;
  c.Remplir();
  c.GenerationEnMasse(0);
  EXPECT_FALSE(c.GenEnMasse());
  EXPECT_EQ(Appels, (std::vector<TCodeORI>{coChargeAPayer, coChargeMixte, coCapitalSocial, coGestionIS}));
  TEnregORI cap, mixte, is, capital;
  ObtenirORI(coChargeAPayer, cap);
  ObtenirORI(coChargeMixte, mixte);
  ObtenirORI(coGestionIS, is);
  ObtenirORI(coCapitalSocial, capital);
  EXPECT_EQ(c.LignesResultat(),
            (std::vector<std::string>{
                "La génération comporte des erreurs ou un/des assistant(s) sont en défaut : ", "",
                cap.Lib + " - Il n'y a pas d'écriture à générer !", "",
                "La génération s'est bien déroulée sur le(s) assistant(s) suivant(s) : ", "",
                mixte.Lib + " - Écritures générées", mixte.Lib + " - Écriture ORI_RCHM",
                capital.Lib + " - Écritures générées", capital.Lib + " - Capital", "Associés - Écritures générées",
                "Associés - Capital", is.Lib + " - Écritures générées", is.Lib + " - IS"}));

  // The page of tab 2 only.
  Appels.clear();
  c.GenerationEnMasse(2);
  EXPECT_EQ(Appels, std::vector<TCodeORI>{coChargeAPayer});
}

// The loans and crédit-bail assistants ask their questions before the long run: both prepared first (in that
// order, their temporary tables numbered in turn), then generated before the other assistants; the empty location
// financière is not prepared. Generated alone, an assistant is prepared with the next number and generated at once.
TEST_P(ControleTravauxInventaire, PreparationsAvantLaGenerationEnMasse) {
  ASSERT_TRUE(Ouvert());
  NonVide("INSERT INTO EMPRUNT (EMP_NUMERO) VALUES ('A')");
  NonVide("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT) VALUES ('CB1', 0)");
  NonVide("INSERT INTO TRANSFERT_CHARGE (TC_CPT_ORI, TC_LIB) VALUES ('606100', 'EDF')");
  std::vector<std::string> journal;
  for (TCodeORI code : {coEmprunt, coCreditBail, coLocationFinanciere})
    EnregistrerPreparationORI(code, [&journal, code](bool, const std::string& Num) -> TGenerateurORI {
      journal.push_back("préparation " + std::to_string(static_cast<int>(code)) + " #" + Num);
      return [&journal, code](bool) {
        journal.push_back("génération " + std::to_string(static_cast<int>(code)));
        auto r = std::make_unique<TORIGenRetour>(true);
        r->Generee = r->GenerationEcriture = true;
        std::vector<TResultatGenerationORI> v;
        v.push_back({"", std::move(r)});
        return v;
      };
    });
  EnregistrerGenerateurORI(coChargeMixte, [&journal](bool) {
    journal.push_back("génération mixte");
    return std::vector<TResultatGenerationORI>{};
  });
  TControleTravauxInventaire c;
  c.Remplir();
  c.GenerationEnMasse(0);
  const std::string emp = std::to_string(static_cast<int>(coEmprunt)), cb = std::to_string(static_cast<int>(coCreditBail));
  EXPECT_EQ(journal, (std::vector<std::string>{"préparation " + emp + " #0", "préparation " + cb + " #1", "génération " + emp,
                                               "génération " + cb, "génération mixte"}));
  TEnregORI emprunts, credit;
  ObtenirORI(coEmprunt, emprunts);
  ObtenirORI(coCreditBail, credit);
  EXPECT_EQ(c.ListeInformation(), (std::vector<std::string>{emprunts.Lib + " - Écritures générées", credit.Lib + " - Écritures générées"}));
  journal.clear();
  c.GenerationSeul(coEmprunt);
  EXPECT_EQ(journal, (std::vector<std::string>{"préparation " + emp + " #2", "génération " + emp}));
  // Through the code's generator, as the dashboard reaches it: prepared, then generated.
  journal.clear();
  ASSERT_TRUE(GenerateurORI(coCreditBail));
  GenerateurORI(coCreditBail)(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"préparation " + cb + " #", "génération " + cb}));
}

// One assistant generated alone through its real generator; nothing to report says so.
TEST_P(ControleTravauxInventaire, GenerationSeule) {
  ASSERT_TRUE(Ouvert());
  TControleTravauxInventaire c;
  c.Remplir();
  TEnregORI mixte;
  ObtenirORI(coChargeMixte, mixte);
  c.GenerationSeul(coChargeMixte);
  ASSERT_FALSE(c.ListeErreurs().empty());
  EXPECT_EQ(c.ListeErreurs().front().rfind(mixte.Lib + " - ", 0), 0u) << c.ListeErreurs().front();
  EXPECT_TRUE(c.ListeInformation().empty());

  // A code without generator reports nothing.
  c.GenerationSeul(coCaisse);
  EXPECT_EQ(c.LignesResultat(), std::vector<std::string>{"Aucun DAZ n'est utilisés."});
  c.GenerationSeul(coGestionIS);
  EXPECT_EQ(c.LignesResultat(),
            std::vector<std::string>{"Merci de valider les informations de l'DAZ avant la génération des écritures."});
}

// The entries of a generated assistant: those of its reference booked in the period's exercise.
TEST_P(ControleTravauxInventaire, EcrituresGenereesDeLaPeriode) {
  ASSERT_TRUE(Ouvert());
  int an = 0, mois = 0, jour = 0;
  DecodeDate(FinExercice(), an, mois, jour);
  int anN1 = 0, moisN1 = 0, jourN1 = 0;
  DecodeDate(FinExerciceNPlus(1), anN1, moisN1, jourN1);
  const struct {
    int Code, Annee, Mois, Jour;
    const char* Ref;
  } ecritures[] = {{901, an, mois, jour, "ORI_RCHM"}, {902, anN1, moisN1, 1, "ORI_RCHM"}, {903, an, mois, 1, "ORI_RFAR"}};
  for (const auto& e : ecritures) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES "
                                              "(%d, \"OD\", %d, %d, \"%s\")",
                                              e.Code, e.Annee, e.Mois, e.Ref));
    for (int l = 0; l < 2; ++l)
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, "
                                                "LE_CRE_PIV, LE_LIB) VALUES (%d, %d, \"606100\", %d, 10, 0, \"L\")",
                                                e.Code * 10 + l, e.Code, e.Jour));
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CONTROLE_ORI_GEN");
  for (const char* periode : {"TRUE", "FALSE"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CONTROLE_ORI_GEN (COG_CODE_ORI, COG_PERIODE_N, COG_ONGLET, "
                                                "COG_COLLAB_GEN) VALUES (30, %s, 4, 'ADM')",
                                                periode));
  const auto ecrituresMixtes = [] {
    TControleTravauxInventaire c;
    c.Remplir();
    const auto l = std::find_if(c.Lignes().begin(), c.Lignes().end(), [](const TLigneControleORI& x) { return x.Code == coChargeMixte; });
    return l == c.Lignes().end() ? std::vector<int32_t>{-1} : c.EcrituresGenerees(*l);
  };
  EXPECT_EQ(ecrituresMixtes(), std::vector<int32_t>{901});
  Revision(FinExercice() + 1);
  EXPECT_EQ(ecrituresMixtes(), std::vector<int32_t>{902});
}

KEL_INSTANCIER_MAGASINS(ControleTravauxInventaire);

}  // namespace
}  // namespace kel

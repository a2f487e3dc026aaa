// The dossier's account-code length with its firm fallback, the padding of a code to it, and the account
// window that answers no while no user-interface layer has registered one.
#include <gtest/gtest.h>

#include "accounting/PlanComptable.h"
#include "accounting/PlanComptableListe.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"

using namespace kel;

namespace {

class PlanComptable : public TDossierOuvertTest {
protected:
  ~PlanComptable() override {
    TModifCompte::DefinirFenetreCompte(nullptr);
    KELMacro::Liberer();
  }
  static std::string Lettrable(const std::string& Code) {
    const auto l = Lignes("SELECT CPT_LETTRABLE FROM COMPTE WHERE CPT_CODE = \"" + Code + "\"");
    return l.empty() ? "absent" : l[0];
  }
};

TEST_F(PlanComptable, LongueurDuDossierSinonDuCabinet) {
  EXPECT_EQ(LongueurCompteDossier(), -1);
  EXPECT_EQ(CompleterZerosCompte("401"), "401");  // no length: unchanged
  ParametreCabinet("CAB_LONG_CPT", 10);
  EXPECT_EQ(LongueurCompteDossier(), 10);
  Parametre("PAR_LONG_CPT", 8);
  EXPECT_EQ(LongueurCompteDossier(), 8);
  EXPECT_EQ(CompleterZerosCompte("401"), "40100000");
  EXPECT_EQ(CompleterZerosCompte("CDUPONTé"), "CDUPONTé");  // eight characters already
  EXPECT_EQ(CompleterZerosCompte("4010000099"), "4010000099");
  EXPECT_EQ(CompleterZerosCompte(""), "00000000");
  Parametre("PAR_LONG_CPT", 0);
  EXPECT_EQ(LongueurCompteDossier(), 10);
}

// With the accounting databases closed the length is unknown and the revision date zero, never an error.
TEST(LongueurCompteDossier, InconnueSansDossierOuvert) {
  EXPECT_EQ(LongueurCompteDossier(), -1);
  EXPECT_EQ(DatePassageRevision(), 0);
}

// While the dossier's settings row is missing, here or in the commons, the length is 12 whatever
// PAR_LONG_CPT holds.
TEST_F(PlanComptable, DouzeSansLigneDeReglages) {
  Parametre("PAR_LONG_CPT", 8);
  Sql("DELETE FROM DOSSIER", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
  EXPECT_EQ(LongueurCompteDossier(), 12);
  EXPECT_EQ(CompleterZerosCompte("401"), "401000000000");
  Sql("DELETE FROM PARAMETRE_COMPTA");
  Rafraichir(Compta().TablePARAMETRE());
  EXPECT_EQ(LongueurCompteDossier(), 12);
  EXPECT_EQ(DatePassageRevision(), 0);
}

// The commons' dossier table refreshed while the open dossier's row was missing, the row written back since:
// the dossier's own length again, not 12.
TEST_F(PlanComptable, LongueurDuDossierApresRafraichissementSansSaLigne) {
  Parametre("PAR_LONG_CPT", 8);
  Sql("UPDATE DOSSIER SET DOS_CODE = \"DX\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
  EXPECT_EQ(LongueurCompteDossier(), 12);
  Sql("UPDATE DOSSIER SET DOS_CODE = \"D1\" WHERE DOS_CODE = \"DX\"", "DB_C_COMMUN");
  EXPECT_EQ(LongueurCompteDossier(), 8);
  EXPECT_EQ(CompleterZerosCompte("401"), "40100000");
}

TEST_F(PlanComptable, DateDePassageDeLaRevision) {
  Parametre("PAR_REV_DATE", Variant::Null());
  EXPECT_EQ(DatePassageRevision(), 0);
  Parametre("PAR_REV_DATE", EncodeDate(2024, 6, 30));
  EXPECT_EQ(DatePassageRevision(), EncodeDate(2024, 6, 30));
}

TEST(SupprimerZerosTerminaux, SeulsLesZerosDeFin) {
  for (const auto& [code, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"46770000", "4677"}, {"4010", "401"}, {"401", "401"}, {"10200", "102"}, {"0000", ""}, {"", ""}})
    EXPECT_EQ(SupprimerZerosTerminaux(code), attendu) << code;
}

TEST_F(PlanComptable, FenetreDuCompte) {
  TModifCompte modif;
  modif.FTableCompte = Compta().TableCOMPTE();
  EXPECT_FALSE(modif.OperateurPresent());
  EXPECT_FALSE(modif.Executer(TModifCompte::ongletCompte));  // no operator: never confirmed

  TKELTable* vue = nullptr;
  TModifCompte::DefinirFenetreCompte([&](TModifCompte& m, TModifCompte::TOnglet) {
    vue = m.FTableCompte;
    return true;
  });
  EXPECT_TRUE(modif.OperateurPresent());
  EXPECT_TRUE(modif.Executer(TModifCompte::ongletCompte));
  EXPECT_EQ(vue, Compta().TableCOMPTE());
}

// A refused window cancels the pending edit: an appended row goes, a stored row keeps its stored values.
TEST_F(PlanComptable, FenetreRefuseeAnnuleLaSaisieEnCours) {
  TKELTable& comptes = *Compta().TableCOMPTE();
  TModifCompte::DefinirFenetreCompte([](TModifCompte& m, TModifCompte::TOnglet) {
    m.FTableCompte->FieldByName("CPT_LIB").SetAsString("Changé");
    return false;
  });
  TModifCompte modif;
  modif.FTableCompte = &comptes;
  comptes.Append();
  comptes.FieldByName("CPT_CODE").SetAsString("606100");
  EXPECT_FALSE(modif.Executer(TModifCompte::ongletCompte));
  EXPECT_EQ(comptes.State(), dsBrowse);
  EXPECT_EQ(Lettrable("606100"), "absent");

  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"606200\", \"Stocké\", FALSE)");
  Rafraichir(&comptes);
  ASSERT_TRUE(comptes.FindKey({Variant("606200")}));
  comptes.Edit();
  EXPECT_FALSE(modif.Executer(TModifCompte::ongletCompte));
  EXPECT_EQ(comptes.State(), dsBrowse);
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = \"606200\""), std::vector<std::string>{"Stocké"});
  EXPECT_TRUE(modif.CptCode().empty());

  // Confirmed: the code the window kept, else the row's.
  TModifCompte::DefinirFenetreCompte([](TModifCompte& m, TModifCompte::TOnglet) {
    m.FTableCompte->Post();
    return true;
  });
  comptes.Edit();
  EXPECT_TRUE(modif.Executer(TModifCompte::ongletCompte));
  EXPECT_EQ(modif.CptCode(), "606200");
}

// While a macro plays no window shows: the row is left in edit state with its default letterable flag.
TEST_F(PlanComptable, SousMacroSansFenetre) {
  bool montree = false;
  TModifCompte::DefinirFenetreCompte([&](TModifCompte&, TModifCompte::TOnglet) { return montree = true; });
  KELMacro::DefinirLignes({"LIGNE"});
  ASSERT_TRUE(KELMacro::MacroEnCours());
  TKELTable& comptes = *Compta().TableCOMPTE();
  for (const auto& [code, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"6011", "N"}, {"4010000", "O"}, {"CDUPONT", "O"}}) {
    comptes.Append();
    comptes.FieldByName("CPT_CODE").SetAsString(code + "  ");
    TModifCompte modif;
    modif.FTableCompte = &comptes;
    EXPECT_TRUE(modif.Executer(TModifCompte::ongletCompte));
    EXPECT_EQ(modif.CptCode(), code);
    EXPECT_EQ(comptes.State(), dsInsert);
    EXPECT_EQ(comptes.FieldByName("CPT_LETTRABLE").AsString(), attendu) << code;
    comptes.Cancel();
  }
  EXPECT_FALSE(montree);
}

// The mask chooser is kept only with the right "CETY".
TEST_F(PlanComptable, ChoixDesMasquesSelonLeDroit) {
  TModifCompte modif;
  modif.SetFicheModifMasques([](std::string&) { return true; });
  EXPECT_EQ(static_cast<bool>(modif.FicheModifMasques()),
            AutoriserFonctionDossier(CodeCollaborateur(), "CETY", CodeDossierEnCours()));
}

// ---- Third parties of the chart -------------------------------------------------------------------------------

TEST_F(PlanComptable, TiersDesComptes) {
  for (const char* c : {"CDUPONT", "CMARTIN", "622000", "FLONG"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Libellé %s\", \"%c\", FALSE)", c, c,
               TypeCompte(c)));
  Sql("UPDATE COMPTE SET CPT_LIB = \"Fournisseur au nom très long dépassant trente car\" WHERE CPT_CODE = \"FLONG\"");
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"CMARTIN\", \"Martin\")");
  EXPECT_TRUE(CompteGereTiers("4160", false));
  EXPECT_TRUE(CompteGereTiers("CINCONNU", false));
  EXPECT_FALSE(CompteGereTiers("622000", false));
  EXPECT_FALSE(CompteGereTiers("622000", true));  // no third party stored yet
  EXPECT_FALSE(CompteGereTiers("622999", true));  // not in the chart
  EXPECT_GT(PremierTiersCompte("CMARTIN", true), 0);
  EXPECT_EQ(PremierTiersCompte("CDUPONT", true), 0);

  EXPECT_EQ(CreerTiersManquants(), 2);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, TIER_RS FROM TIERS ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|Libellé CDUPONT", "CMARTIN|Martin", "FLONG|Fournisseur au nom très long d"}));
  // A second run finds them all.
  EXPECT_EQ(CreerTiersManquants(), 0);
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"622000\", \"Honoraires\")");
  EXPECT_TRUE(CompteGereTiers("622000", true));
  // In an income-and-expense dossier the DAS2 flag decides.
  Parametre("PAR_DEPENSES_RECETTES", true);
  EXPECT_FALSE(CompteGereTiers("622000", true));
  Sql("UPDATE COMPTE SET CPT_DAS2 = TRUE WHERE CPT_CODE = \"622000\"");
  EXPECT_TRUE(CompteGereTiers("622000", true));
}

// The card opens on the third party given, the account's first one, none, or in creation after the question.
TEST_F(PlanComptable, OuvertureDeLaFicheTiers) {
  auto operateur = std::make_shared<test::TDialogueReponses>();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  for (const char* c : {"CDUPONT", "CMARTIN", "FDURAND", "606000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Libellé %s\", \"%c\", FALSE)", c, c,
               TypeCompte(c)));
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"CMARTIN\", \"Martin\")");
  const int32_t martin = PremierTiersCompte("CMARTIN", true);
  ASSERT_GT(martin, 0);
  std::vector<std::string> appels;
  OuvrirTiersCompte("CMARTIN", "Martin", -1, true, true);  // no card registered: nothing
  DefinirFicheTiersCompte({[&](int32_t n, bool d) { appels.push_back(Format("fiche %d %s", n, d ? "dossier" : "cabinet")); },
                           [&](const std::string& c, const std::string& l, bool d) {
                             appels.push_back("création " + c + " " + l + (d ? " dossier" : " cabinet"));
                           }});
  // Account, third party given, dossier level, answer, what opens, question asked.
  for (const auto& [compte, tiers, dossier, reponse, attendu, question] :
       std::vector<std::tuple<std::string, int32_t, bool, int, std::string, bool>>{
           {"606000", -1, true, mrYes, "fiche 0 dossier", false},
           {"CMARTIN", -1, true, mrYes, Format("fiche %d dossier", martin), false},
           {"CMARTIN", 7, true, mrYes, "fiche 7 dossier", false},
           {"CDUPONT", 0, true, mrYes, "création CDUPONT Dupont dossier", true},
           {"CDUPONT", 0, true, mrNo, "", true},
           {"CDUPONT", -1, false, mrYes, "fiche 0 cabinet", false},
           {"FDURAND", -1, false, mrYes, "création FDURAND Dupont cabinet", true}}) {
    appels.clear();
    operateur->Messages.clear();
    operateur->Reponse = reponse;
    OuvrirTiersCompte(compte, "Dupont", tiers, true, dossier);
    EXPECT_EQ(appels, attendu.empty() ? std::vector<std::string>{} : std::vector<std::string>{attendu}) << compte << " " << tiers;
    EXPECT_EQ(operateur->Messages,
              question ? std::vector<std::string>{"Voulez-vous créer un tiers pour le compte \"" + compte + "\" ?"} : std::vector<std::string>{})
        << compte;
  }
  DefinirFicheTiersCompte({});
  KelMessageDlg::DefinirDialogue(nullptr);
}

}  // namespace

// The AI assistant's booklet printed over real layouts on an open "BNC" dossier: the eight statements into
// one PDF (the firm's name and the grouping codes printed empty, the statement's name as title, amounts in
// plain numbers, the detail statement from its grouping list), turned into text with its first line, the
// notes file beside it; then a statement missing from the booklet tables, which stops everything and leaves
// the formatter and the PDF printer as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_GenerationPlaquetteAssistant.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_FeuilleVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/ui/TImprimante.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> EtatsBNC = {"BNC_ACT",     "BNC_ACTIF_DETAIL_FN", "BNC_PAS",  "BNC_PASSIF_DETAIL_FN",
                                           "BNC_EXPLOITATION", "BNC_2035_CPT",  "BNC_TSIG", "BNC_TSIG_DETAIL_FN"};

class PlaquetteAssistant : public TPlaquetteTest {
protected:
  PlaquetteAssistant() {
    if (!Ouvert()) return;
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BNC";
    FRaisonSociale = DataModuleBDDCommun().EnregCabinet().CAB_RS;
    DataModuleBDDCommun().EnregCabinet().CAB_RS = "Cabinet Martin";
    fs::create_directories(ParametrageCommun().RepEtat);
    Compte("706000", "Honoraires encaissés");
    Compte("601000", "Achats");
    Regroupement("CA", "-F[70...]");
    Regroupement("RES", "-F[7...]-F[6...]");
    for (const std::string& e : EtatsBNC) {
      const bool detail = e.find("DETAIL") != std::string::npos;
      // The layout's folder as the booklet tables hold it: only its file name counts.
      KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                          Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE, ETA_DETAIL) VALUES (%s, %s, %s, %s)",
                                 L(e), L("Libellé " + e), L("Etats\\" + e + ".vre"), detail ? "TRUE" : "FALSE"));
      const std::string fichier = ParametrageCommun().RepEtat + "/" + e + ".vre";
      if (detail) EcrireDetail(fichier);
      else EcrireFond(fichier, {"Cadre imprimé"}, {"TITRE", "CAB_NOM", "CODE_REGROUP"}, {"N;CA", "N;RES"});
    }
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                        "INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_BASE, ER_ORDRE) VALUES "
                        "('BNC_ACTIF_DETAIL_FN', 'CA', 2, '', 1)");
    RafraichirPlaquette();
  }
  ~PlaquetteAssistant() override {
    if (!Ouvert()) return;
    DataModuleBDDCommun().EnregCabinet().CAB_RS = FRaisonSociale;
    FinaliserImprimantesUI();
  }
  std::string FRaisonSociale;

  // Fees 500 and purchases 550 in N, the balance given by hand.
  static void Soldes(TGenerationPlaquetteIA& G) {
    G.GenerationES().FCalculBalance = false;
    Solde(G.GenerationES(), "706000", 0, 0, 500);
    Solde(G.GenerationES(), "601000", 0, 550, 0);
  }
  static std::string Temp(const std::string& Nom) { return KELChemin::GetCheminTempUtilisateur() + "/" + Nom; }
  static void FormateurEnPlace() {
    EXPECT_TRUE(OptionNegatifParentheses);
    EXPECT_EQ(ObtenirImprimantePDF(nullptr)->NomFichier(), Temp("defaut.pdf"));
  }
};

TEST_P(PlaquetteAssistant, HuitEtatsEnPDFPuisEnTexte) {
  const std::string pdf = Dossier("Plaquette.pdf"), notes = Dossier("NotesIA.txt");
  {
    TGenerationPlaquetteIA g(pdf, tfPDF, notes);
    Soldes(g);
    g.GenererPlaquetteIA();
    EXPECT_EQ(g.ListeCodesEtats(), (std::vector<std::string>{"", "BNC_ACTIF_DETAIL_FN", "", "BNC_PASSIF_DETAIL_FN", "",
                                                             "", "", "BNC_TSIG_DETAIL_FN"}));
  }
  FormateurEnPlace();
  // A page per statement at least, each under its own name; the amounts in plain numbers, the turnover and
  // the result together on a form's page; the detail statement's account from its grouping.
  const std::vector<std::string> pages = test::PagesPDF(pdf);
  EXPECT_GE(pages.size(), 8u);
  EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const std::string& p) {
    return p.find("500,00") != std::string::npos && p.find("-50,00") != std::string::npos;
  }));
  const std::string tout = test::TextePDF(pdf);
  for (const std::string& e : EtatsBNC)
    if (e.find("DETAIL") == std::string::npos) EXPECT_NE(tout.find("Libellé " + e + "\n"), std::string::npos) << e;
  EXPECT_NE(tout.find("Cadre imprimé"), std::string::npos);
  EXPECT_NE(tout.find("500,00"), std::string::npos) << tout;
  EXPECT_NE(tout.find("-50,00"), std::string::npos);
  EXPECT_EQ(tout.find("(50,00)"), std::string::npos);
  EXPECT_NE(tout.find("Honoraires encaissés"), std::string::npos);
  EXPECT_EQ(tout.find("Cabinet Martin"), std::string::npos);
  EXPECT_EQ(tout.find("[CAB_NOM]"), std::string::npos);
  EXPECT_TRUE(fs::exists(notes));

  // As text under the host's name: the first line, then the pages' text; the plain captions left out.
  const std::string txt = Dossier("PlaquetteIA.txt");
  {
    TGenerationPlaquetteIA g(txt, tfTXT, notes);
    Soldes(g);
    g.GenererPlaquetteIA();
  }
  FormateurEnPlace();
  const std::string texte = Octets(txt);
  const std::string entete = EnteteTextePlaquetteIA(DebutExercice(), FinExercice(), DatePassageRevision());
  EXPECT_EQ(entete.substr(0, 74), "Ce dossier possède une date d'exercice allant du 01/01/2024 au 31/12/2024");
  EXPECT_EQ(texte.rfind(entete, 0), 0u) << texte.substr(0, 120);
  EXPECT_EQ(texte.find("%PDF"), std::string::npos);
  EXPECT_NE(texte.find("Libellé BNC_TSIG"), std::string::npos);
  EXPECT_NE(texte.find("500,00"), std::string::npos);
  EXPECT_EQ(texte.find("Cadre imprimé"), std::string::npos);
}

// The figures from the dossier's own entries: posted through the entry engine, which keeps the account balances
// that a whole exercise N is read from (lines written straight into the entry tables leave them empty, and every
// grouping at 0). The turnover 500 and the result -50 reach the form's page through the balance builder.
TEST_P(PlaquetteAssistant, EcrituresPasseesLuesParLaBalance) {
  Compte("512000", "Banque");
  Sql("UPDATE COMPTE SET CPT_CATEG = 'G', CPT_COL = FALSE");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('OD', 'Opérations diverses', 4, 'O')");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableCOLLECTIF(),
                            DataModuleBDDCompta().TableJOURNAL()});
  for (const auto& [compte, debit, credit] : std::vector<std::tuple<const char*, double, double>>{
           {"706000", 0, 500}, {"601000", 550, 0}}) {
    TGenererEcriture e;
    ASSERT_EQ(static_cast<int>(e.InitEcriture(2024, 6, 'E', "OD", false, "P1", "", TStatutEcriture::tseImport, 0, 0)),
              static_cast<int>(eeOk));
    for (const auto& [c, d, cr] : {std::tuple{compte, debit, credit}, std::tuple{"512000", credit, debit}})
      ASSERT_EQ(static_cast<int>(e._AjouterLigne(15, "P1", "", "Ecriture", Currency::DepuisDouble(d),
                                                 Currency::DepuisDouble(cr), c, "", 1.0, 0, 'R', Currency(), "", "", "",
                                                 false, Currency(), "", "")),
                static_cast<int>(eeOk));
    ASSERT_EQ(static_cast<int>(e.Valider(true)), static_cast<int>(eeOk));
  }
  EXPECT_EQ(Lignes("SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE IN ('601000', '706000') ORDER BY "
                   "CPT_CODE"),
            (std::vector<std::string>{"601000|550|0", "706000|0|500"}));
  const std::string pdf = Dossier("PlaquetteEcritures.pdf");
  {
    TGenerationPlaquetteIA g(pdf, tfPDF, Dossier("NotesIA.txt"));
    ASSERT_TRUE(g.GenerationES().FCalculBalance);
    g.GenererPlaquetteIA();
  }
  FormateurEnPlace();
  const std::vector<std::string> pages = test::PagesPDF(pdf);
  EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const std::string& p) {
    return p.find("500,00") != std::string::npos && p.find("-50,00") != std::string::npos;
  })) << test::TextePDF(pdf);
}

TEST_P(PlaquetteAssistant, EtatAbsentArreteTout) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "DELETE FROM ETAT WHERE ETA_CODE = 'BNC_TSIG'");
  RafraichirPlaquette();
  const std::string txt = Dossier("PlaquetteIA.txt"), notes = Dossier("NotesIA.txt");
  TGenerationPlaquetteIA g(txt, tfTXT, notes);
  EXPECT_THROW(g.GenererPlaquetteIA(), EGestion);
  FormateurEnPlace();
  EXPECT_FALSE(fs::exists(txt));
  EXPECT_FALSE(fs::exists(notes));
}

INSTANTIATE_TEST_SUITE_P(Magasins, PlaquetteAssistant, ::testing::Values(TMagasin::SQLite), NomMagasin);

}  // namespace
}  // namespace kel

// The VAT instalment of a dossier on the stores of each program: the June and November amounts from the last
// annual return, the months an unattended run accepts, the boxes seeded from the page layouts and stored (a
// second run replacing the lines), a stored instalment reopened as stored or computed again after the
// warning, the semaphore and the new row gone when a run fails (a stored one kept), the pages a window shows (a
// reopening only to preview them storing nothing; the plain layouts of the pages installed nowhere), the refund request's checks, and the payment entry booked
// once, on the default bank's journal unattended, on the journal chosen from a window; the firm's follow-up row
// of the month.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChargerVRE.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/GenerationAcompteTVA.h"
#include "vat/returns/ModelesPagesTVA.h"
#include "vat/returns/tests/SuiviTVATest.h"
#include "vat/returns/TravailDeclarationTVA.h"

using namespace kel;

namespace {

Currency MtA(double v) { return Currency::DepuisDouble(v); }

class GenerationAcompteTVA : public TDossierOuvertMagasinTest {
protected:
  GenerationAcompteTVA() : TDossierOuvertMagasinTest({aCompta, aORI}), FRepertoire(ParametrageCommun().RepEtat) {}
  ~GenerationAcompteTVA() override { ParametrageCommun().RepEtat = FRepertoire; }
  std::string FRepertoire;
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    ParametrageCommun().RepEtat = Chemin("etats");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
    DataModuleBDDCommun().EnregDossier().DOS_JOUR_ECHEANCE_TVA = 19;
    Page("2024", "3514A1", {"TVA;3514_MONTANT", "TVA;CREDIT", "TEXTE;DATE_SIGNATURE", "TEXTE;3514_DATE", "TEXTE;JOUR"});
    // The form's other pages installed without boxes (a page installed nowhere shows its plain layout's).
    for (const char* p : {"3514A2", "3519R1", "3519R2", "3519R3"}) Page("2024", p, {});
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
  // A page layout of the statements folder, its fields listed in its index.
  static void Page(const std::string& Annee, const std::string& Nom, const std::vector<std::string>& Codes) {
    const std::string base = ParametrageCommun().RepEtat + "/" + Annee + "/" + Nom;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    std::ofstream(base + ".vre", std::ios::binary) << "VRE";
    std::string index;
    for (const std::string& c : Codes) index += "TCRUBRIQUE=" + c + "\r\n";
    std::ofstream(base + ".idx", std::ios::binary) << index;
  }
  static void Annuelle(int Annee, int Mois, double Boite57) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, FALSE, 0)",
               Annee, Mois));
    const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"57\", %s)", ct,
               KELValSQL::Monnaie(MtA(Boite57))));
  }
  static std::vector<std::string> LignesStockees() {
    return LignesRequete("SELECT LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_TVA, LIGNE_CERFA_TVA.LCT_TEXTE FROM "
                         "LIGNE_CERFA_TVA INNER JOIN CERFA_TVA ON LIGNE_CERFA_TVA.CT_CODE = CERFA_TVA.CT_CODE WHERE "
                         "CERFA_TVA.CT_ACOMPTE = TRUE ORDER BY LIGNE_CERFA_TVA.LCT_REF");
  }
  static TGenerationAcompteTVA Auto(const std::string& Date, double Montant, double Credit) {
    TGenerationAcompteTVA g;
    g.DateAcompte = Date;
    g.MontantTVATotal = MtA(Montant);
    g.MontantCredit = MtA(Credit);
    return g;
  }
};

TEST_P(GenerationAcompteTVA, MontantDepuisLaDerniereAnnuelle) {
  const struct {
    double Boite57;
    int AnneeAnnuelle, Mois;
    bool Qualifie;
    double Attendu;
  } cas[] = {{12345.67, 2023, 6, true, 6790}, {12345.67, 2023, 11, true, 4938}, {1010, 2023, 6, true, 556},
             {1001.25, 2023, 11, true, 401},  {1000, 2023, 6, false, 0},        {12345.67, 2022, 6, true, 0}};
  for (const auto& c : cas) {
    Sql("DELETE FROM LIGNE_CERFA_TVA");
    Sql("DELETE FROM CERFA_TVA");
    Annuelle(c.AnneeAnnuelle, 12, c.Boite57);
    Currency montant = MtA(-5);
    EXPECT_EQ(TGenerationAcompteTVA::MontantAcompteCA12(2024, c.Mois, montant), c.Qualifie) << c.Boite57;
    if (c.Qualifie) EXPECT_EQ(montant, MtA(c.Attendu)) << c.Boite57 << " " << c.Mois;
  }
}

TEST_P(GenerationAcompteTVA, MoisRefusesEtAcceptes) {
  TGenerationAcompteTVA mars = Auto("03/2024", 0, 0);
  mars.TraitementGenerationTVA();
  EXPECT_EQ(mars.ListeErreur(),
            TStringList{"Attention, le mois de génération doit correspondre uniquement au mois de juin et novembre !"});
  TGenerationAcompteTVA date = Auto("13/2024", 0, 0);
  date.TraitementGenerationTVA();
  EXPECT_EQ(date.ListeErreur(), TStringList{"La date de génération est incorrect !"});
  EXPECT_TRUE(LignesRequete("SELECT CT_CODE FROM CERFA_TVA").empty());
  // Before 2015 March is an instalment month.
  Page("2014", "3514A1", {"TVA;3514_MONTANT"});
  for (const char* p : {"3514A2", "3519R1", "3519R2", "3519R3"}) Page("2014", p, {});
  TGenerationAcompteTVA ancien = Auto("03/2014", 700, 0);
  ancien.TraitementGenerationTVA();
  EXPECT_TRUE(ancien.ListeErreur().empty());
  EXPECT_EQ(LignesStockees().size(), 1u);
}

TEST_P(GenerationAcompteTVA, AcompteStockeEtRemplace) {
  TGenerationAcompteTVA g = Auto("06/2024", 2400, 400);
  g.TraitementGenerationTVA();
  ASSERT_TRUE(g.ListeErreur().empty()) << g.ListeErreur().front();
  const std::vector<std::string> stockees = LignesStockees();
  ASSERT_EQ(stockees.size(), 5u);
  EXPECT_EQ(stockees[0], "3514_DATE|0|06/2024");
  EXPECT_EQ(stockees[1], "3514_MONTANT|2400|");
  EXPECT_EQ(stockees[2], "CREDIT|400|");
  EXPECT_EQ(stockees[4], "JOUR|0|19");
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_ACOMPTE_6/2024"), 0);

  // A second unattended run computes the instalment again and replaces its lines.
  TGenerationAcompteTVA second = Auto("06/2024", 3000, 0);
  second.TraitementGenerationTVA();
  EXPECT_EQ(second.CodeAcompte(), g.CodeAcompte());
  const std::vector<std::string> remplacees = LignesStockees();
  ASSERT_EQ(remplacees.size(), 5u);
  EXPECT_EQ(remplacees[1], "3514_MONTANT|3000|");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE").at(0), "1");
}

// A stored instalment of 06/2024 holding what was typed on its pages: an amount, the credit, the payment date,
// its own due day and a refund box no page of the year shows.
TEST_P(GenerationAcompteTVA, AcompteStockeRouvertOuRegenere) {
  Annuelle(2023, 12, 12345.67);
  const std::vector<std::string> stockees = {"16|300|",          "3514_DATE|0|06/2024",       "3514_MONTANT|2400|",
                                             "CREDIT|400|",      "DATE_SIGNATURE|0|15/07/2024", "JOUR|0|21"};
  // Computed again: the amount from box 57, the dossier's due day, the day's date as the header gives it.
  const auto regenerees = [](const std::string& Jour) {
    return std::vector<std::string>{"3514_DATE|0|06/2024", "3514_MONTANT|6790|", "CREDIT|0|",
                                    "DATE_SIGNATURE|0|" + Jour, "JOUR|0|19"};
  };
  enum TReponse { Aucune, Modifier, Regenerer };
  const struct {
    const char* Cas;
    bool Auto, Apercu;
    TModeOuvertureAcompte Mode;
    TReponse Reponse;
    bool Demande;
    bool Regenere;
  } cas[] = {
      {"rouvert de la liste", false, false, TModeOuvertureAcompte::moAcompteInteraction, Regenerer, false, false},
      {"avertissement: Modifier", false, false, TModeOuvertureAcompte::moAcompteGeneration, Modifier, true, false},
      {"avertissement: Regénérer", false, false, TModeOuvertureAcompte::moAcompteGeneration, Regenerer, true, true},
      {"sans avertissement", false, false, TModeOuvertureAcompte::moAcompteGeneration, Aucune, false, false},
      {"automatique avec aperçu", true, true, TModeOuvertureAcompte::moAcompteGeneration, Regenerer, false, false},
  };
  for (const auto& c : cas) {
    Sql("DELETE FROM LIGNE_CERFA_TVA WHERE CT_CODE IN (SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE)");
    Sql("DELETE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE");
    Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG) VALUES (2024, 6, TRUE, "
        "FALSE, 0, \"ST\")");
    const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
    for (const char* l : {"\"3514_MONTANT\", 2400, \"\"", "\"CREDIT\", 400, \"\"", "\"DATE_SIGNATURE\", 0, \"15/07/2024\"",
                          "\"JOUR\", 0, \"21\"", "\"3514_DATE\", 0, \"06/2024\"", "\"16\", 300, \"\""})
      Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA, LCT_TEXTE) VALUES (%s, %s)", ct, l));
    TGenerationAcompteTVA g;
    g.DateAcompte = "06/2024";
    g.EstGenerationAuto = c.Auto;
    g.PrevisualisationAuto = c.Apercu;
    g.ModeOuverture = c.Mode;
    bool demande = false;
    if (c.Reponse != Aucune)
      g.DemanderRegeneration = [&demande, &c] {
        demande = true;
        return c.Reponse == Regenerer ? TReponseExistantTVA::Regenerer : TReponseExistantTVA::Modifier;
      };
    // The day read before or after the run (midnight may pass in between).
    const std::string avant = FormatDateTime("dd/mm/yyyy", Now());
    g.TraitementGenerationTVA();
    const std::string apres = FormatDateTime("dd/mm/yyyy", Now());
    EXPECT_TRUE(g.ListeErreur().empty()) << c.Cas;
    EXPECT_TRUE(g.Enregistre()) << c.Cas;
    EXPECT_EQ(demande, c.Demande) << c.Cas;
    const std::vector<std::string> lignes = LignesStockees();
    if (!c.Regenere) EXPECT_EQ(lignes, stockees) << c.Cas;
    else if (lignes != regenerees(avant)) EXPECT_EQ(lignes, regenerees(apres)) << c.Cas;
    EXPECT_EQ(std::to_string(g.CodeAcompte()), ct) << c.Cas;
  }
}

// A window's run takes the month as the window checked it: a stored March instalment of a CA12 dossier (a
// month an unattended run refuses) reopened from the list is loaded and stored again, not refused unseen.
TEST_P(GenerationAcompteTVA, FenetreSansVerificationDuMois) {
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 3, TRUE, FALSE, 0)");
  const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"3514_MONTANT\", 900)", ct));
  TGenerationAcompteTVA g;
  g.DateAcompte = "03/2024";
  g.EstGenerationAuto = false;
  g.ModeOuverture = TModeOuvertureAcompte::moAcompteInteraction;
  g.TraitementGenerationTVA();
  EXPECT_TRUE(g.ListeErreur().empty());
  EXPECT_TRUE(g.Enregistre());
  const std::vector<std::string> stockees = LignesStockees();
  EXPECT_EQ(std::count(stockees.begin(), stockees.end(), "3514_MONTANT|900|"), 1) << stockees.size();
  // Unattended, the same month is refused and nothing is stored.
  TGenerationAcompteTVA a = Auto("03/2024", 100, 0);
  a.TraitementGenerationTVA();
  EXPECT_FALSE(a.Enregistre());
  EXPECT_EQ(a.ListeErreur().size(), 1u);
  EXPECT_EQ(LignesStockees(), stockees);
}

TEST_P(GenerationAcompteTVA, EchecLibereLeVerrouEtLaLigne) {
  // A layout without index that is no layout: the run fails while it reads the page's fields.
  std::ofstream(Chemin("etats") + "/2024/3514A2.vre", std::ios::binary) << "pas une page";
  std::filesystem::remove(Chemin("etats") + "/2024/3514A2.idx");
  TGenerationAcompteTVA g = Auto("11/2024", 100, 0);
  EXPECT_ANY_THROW(g.TraitementGenerationTVA());
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_ACOMPTE_11/2024"), 0);
  EXPECT_FALSE(EstDeclarationTVAVerrouillee(11, 2024, true, false));
  EXPECT_TRUE(LignesRequete("SELECT CT_CODE FROM CERFA_TVA").empty());
  // Over a stored instalment the failure keeps it whole.
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 11, TRUE, FALSE, 0)");
  const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"3514_MONTANT\", 900)", ct));
  TGenerationAcompteTVA encore = Auto("11/2024", 100, 0);
  EXPECT_ANY_THROW(encore.TraitementGenerationTVA());
  EXPECT_EQ(LignesStockees(), std::vector<std::string>{"3514_MONTANT|900|"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_ACOMPTE_11/2024"), 0);
}

TEST_P(GenerationAcompteTVA, EcritureDePaiement) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ\", \"Banque\", 3, \"512000\")");
  for (const char* c : {"445800", "512000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, BQE_LIB, JNL_CODE) VALUES (7, \"1\", \"Banque\", \"BQ\")", "DB_C_COMMUN");
  DataModuleBDDCommun().EnregDossier().BQE_CODE = 7;

  TGenerationAcompteTVA g = Auto("06/2024", 2400, 400);
  g.EnregParamTVADossier.TP_CPT_ACOMPTES = "445800";
  g.TraitementGenerationTVA();
  ASSERT_TRUE(g.ListeErreur().empty());
  // The page closed with its payment date, while the pages are shown (the amount to pay as a new instalment
  // starts, before the run's end records it): 2400 less 400 booked once.
  g.MontantAccompte = Currency();
  TRegroupTVA::EcrireTexte("DATE_SIGNATURE", "15/07/2024");
  g.EstGenerationEcr = true;
  g.ControlerEcritureAcompte();
  ASSERT_TRUE(g.ListeErreur().empty()) << g.ListeErreur().front();
  EXPECT_EQ(LignesRequete("SELECT ECRITURE.JNL_CODE, ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, "
                          "LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV, "
                          "LIGNE_ECRITURE.LE_LIB FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                          "LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_REF = \"ORI_RTVA_ACOMPTE_07/2024\" ORDER BY "
                          "LIGNE_ECRITURE.LE_ORDRE"),
            (std::vector<std::string>{"BQ|2024|7|15|445800|2000|0|TVA : acompte de 07/2024",
                                      "BQ|2024|7|15|512000|0|2000|TVA : acompte de 07/2024"}));
  EXPECT_EQ(LignesRequete(Format("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_COMPTA = TRUE AND CT_CODE = %d", g.CodeAcompte())),
            std::vector<std::string>{"1"});
  EXPECT_EQ(g.MontantAccompte, MtA(2000));
  // Closed again unchanged: nothing more.
  g.ControlerEcritureAcompte();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE").at(0), "1");
  // The credit now covers the instalment.
  TRegroupTVA::EcrireTVA("CREDIT", MtA(2500));
  g.ControlerEcritureAcompte();
  EXPECT_EQ(g.ListeErreur(), TStringList{"[D1] L'acompte est égal à zéro, aucune écriture à générer !"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE").at(0), "1");
}

// A window's run: the instalment pages named after their place in the whole list, the refund request's preview
// listing them before the 3519 pages (a layout of the year before, one of the year, one installed nowhere shown
// on its plain layout), the title of the document store; what the pages changed is stored. Reopened only to preview or to print, the pages show what was stored and nothing is
// stored again, nor the follow-up row; a month without a stored instalment shows nothing and makes no row. An
// exempted instalment is stored without its pages.
TEST_P(GenerationAcompteTVA, PagesMontreesEtApercuSeul) {
  Page("2024", "3514A2", {"TVA;16"});
  Page("2023", "3519R1", {"TEXTE;3519_NOM", "TVA;3519_DDRBST"});
  for (const char* p : {"3519R1", "3519R3"}) std::filesystem::remove(Chemin("etats") + "/2024/" + p + ".vre");
  std::vector<std::string> noms;
  TGenerationAcompteTVA g;
  g.DateAcompte = "06/2024";
  g.EstGenerationAuto = false;
  g.PrevisualisationAuto = true;
  g.DepuisCompta = true;
  g.AfficherPages = [&noms](TGenerationAcompteTVA& G) {
    for (const TPageDeclarationTVA& p : G.PagesAcompte()) noms.push_back("A|" + p.Nom);
    for (const TPageDeclarationTVA& p : G.PagesRemboursement())
      noms.push_back("R|" + p.Nom + "|" + std::filesystem::path(p.Fichier).parent_path().filename().string());
    noms.push_back(G.TitreGED());
    TRegroupTVA::EcrireTVA("3514_MONTANT", MtA(1500));
  };
  g.TraitementGenerationTVA();
  EXPECT_EQ(noms, (std::vector<std::string>{"A|Avis d'acompte 3514 (1) de 06/2024", "A|Avis d'acompte 3514 (2) de 06/2024",
                                            "R|Avis d'acompte 3514 (1) de 06/2024|2024",
                                            "R|Avis d'acompte 3514 (2) de 06/2024|2024",
                                            "R|Demande de remboursement 3519 (3) de 06/2024|2023",
                                            "R|Demande de remboursement 3519 (4) de 06/2024|2024",
                                            "R|Demande de remboursement 3519 (5) de 06/2024|modeles_tva", "Acompte TVA 3514 06/2024"}));
  ASSERT_TRUE(g.Enregistre());
  const std::vector<std::string> stockees = LignesStockees();
  EXPECT_EQ(std::count(stockees.begin(), stockees.end(), "3514_MONTANT|1500|"), 1);
  const auto suivi = [] { return LignesRequete("SELECT MD_TVA_MT_ACPTE FROM MODULE_DECLARATIF_TVA WHERE DOS_CODE = \"D1\"", "DB_C_COMPTA"); };
  const std::vector<std::string> suiviAvant = suivi();
  ASSERT_EQ(suiviAvant.size(), 1u);

  for (const bool impression : {false, true}) {
    TGenerationAcompteTVA r;
    r.DateAcompte = "06/2024";
    r.EstGenerationAuto = false;
    r.ModeOuverture = TModeOuvertureAcompte::moAcompteInteraction;
    r.PrevisualisationAuto = !impression;
    r.ImpressionAuto = impression;
    r.ApercuSeul = true;
    std::string vu;
    r.AfficherPages = [&vu](TGenerationAcompteTVA&) {
      vu = TRegroupTVA::Texte("3514_DATE") + "|" + CurrToStr(TRegroupTVA::TVA("3514_MONTANT"));
      TRegroupTVA::EcrireTVA("3514_MONTANT", MtA(9));
    };
    r.TraitementGenerationTVA();
    EXPECT_EQ(vu, "06/2024|1500") << impression;
    EXPECT_FALSE(r.Enregistre()) << impression;
    EXPECT_EQ(LignesStockees(), stockees) << impression;
    EXPECT_EQ(suivi(), suiviAvant) << impression;
    EXPECT_EQ(SemaphoreCompta().Compteur("DECL_ACOMPTE_6/2024"), 0);
  }
  TGenerationAcompteTVA aucun;
  aucun.DateAcompte = "11/2024";
  aucun.EstGenerationAuto = false;
  aucun.ModeOuverture = TModeOuvertureAcompte::moAcompteInteraction;
  aucun.PrevisualisationAuto = aucun.ApercuSeul = true;
  aucun.AfficherPages = [](TGenerationAcompteTVA&) { ADD_FAILURE() << "pages d'un acompte absent"; };
  aucun.TraitementGenerationTVA();
  EXPECT_TRUE(LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_MOIS = 11").empty());

  // A CA12A instalment with its refund request: the 3519 pages among the instalment pages, under their own names.
  Page("2024", "3525BIS", {"TVA;02", "TVA;03"});
  noms.clear();
  TGenerationAcompteTVA agricole;
  agricole.DateAcompte = "05/2024";
  agricole.TypeTVADossier = TTypeTVA::ttvaCA12A;
  agricole.EstGenerationAuto = false;
  agricole.PrevisualisationAuto = agricole.EstAnnexe3519 = true;
  agricole.AfficherPages = g.AfficherPages;
  agricole.TraitementGenerationTVA();
  EXPECT_EQ(noms, (std::vector<std::string>{"A|Avis d'acompte 3525-Bis (1) de 05/2024", "A|Demande de remboursement 3519 (1)",
                                            "A|Demande de remboursement 3519 (2)", "A|Demande de remboursement 3519 (3)",
                                            "Acompte TVA 3525-Bis 05/2024"}));

  TGenerationAcompteTVA dispense;
  dispense.DateAcompte = "11/2024";
  dispense.EstGenerationAuto = false;
  dispense.PrevisualisationAuto = dispense.EstDispensePaiement = true;
  dispense.AfficherPages = [](TGenerationAcompteTVA&) { ADD_FAILURE() << "pages d'un acompte en dispense"; };
  dispense.TraitementGenerationTVA();
  EXPECT_TRUE(dispense.Enregistre());
}

// No instalment page installed: each page is shown on its plain layout under its name, its boxes seeded, filled
// and stored (those of the 3514 and of the 3519 pages of a CA12 dossier; of the 3525-bis and, with the refund
// request, of the 3519 pages of a CA12A dossier); the 3514's refund field is known to the refund button.
TEST_P(GenerationAcompteTVA, PagesSimplesSansModeleInstalle) {
  std::filesystem::remove_all(Chemin("etats"));
  std::filesystem::create_directories(Chemin("etats"));
  const std::string simples = KELChemin::GetCheminTempUtilisateur() + "/modeles_tva/";
  const auto Boites = [](std::initializer_list<const char*> Pages) {
    std::set<std::string> refs;
    for (const char* p : Pages)
      for (const TCaseModeleTVA& c : CasesModeleTVA(p)) refs.insert(c.Code.substr(c.Code.find(';') + 1));
    return refs;
  };
  const auto Stockees = [] {
    std::set<std::string> refs;
    for (const std::string& l : LignesStockees()) refs.insert(l.substr(0, l.find('|')));
    return refs;
  };
  std::vector<std::string> fichiers;
  bool remboursement = false;
  TGenerationAcompteTVA g;
  g.DateAcompte = "06/2024";
  g.EstGenerationAuto = false;
  g.PrevisualisationAuto = true;
  g.AfficherPages = [&](TGenerationAcompteTVA& G) {
    for (const TPageDeclarationTVA& p : G.PagesRemboursement()) fichiers.push_back(p.Nom + "|" + p.Fichier);
    TStringList codes;
    ListerRubriquesEtat(G.PagesAcompte().at(1).Fichier, codes, false);
    for (const std::string& c : codes) G.AffilierRubrique(c);
    remboursement = !G.RubriqueRemb().empty();
    TRegroupTVA::EcrireTVA("CREDIT", MtA(400));
    TRegroupTVA::EcrireTexte("COCHE_SUSPENSION", "X");
  };
  g.TraitementGenerationTVA();
  ASSERT_TRUE(g.Enregistre());
  EXPECT_EQ(fichiers, (std::vector<std::string>{"Avis d'acompte 3514 (1) de 06/2024|" + simples + "3514A1.vre",
                                                "Avis d'acompte 3514 (2) de 06/2024|" + simples + "3514A2.vre",
                                                "Demande de remboursement 3519 (3) de 06/2024|" + simples + "3519R1.vre",
                                                "Demande de remboursement 3519 (4) de 06/2024|" + simples + "3519R2.vre",
                                                "Demande de remboursement 3519 (5) de 06/2024|" + simples + "3519R3.vre"}));
  EXPECT_TRUE(remboursement);
  EXPECT_EQ(Stockees(), Boites({"3514A1", "3514A2", "3519R1"}));
  const std::vector<std::string> stockees = LignesStockees();
  for (const char* l : {"CREDIT|400|", "COCHE_SUSPENSION|0|X", "3514_DATE|0|06/2024", "3514_EXIGIBLE|0|07/2024", "JOUR|0|19", "16|0|"})
    EXPECT_EQ(std::count(stockees.begin(), stockees.end(), l), 1) << l;

  Sql("DELETE FROM LIGNE_CERFA_TVA");
  Sql("DELETE FROM CERFA_TVA");
  TGenerationAcompteTVA agricole;
  agricole.DateAcompte = "05/2024";
  agricole.TypeTVADossier = TTypeTVA::ttvaCA12A;
  agricole.EstGenerationAuto = false;
  agricole.PrevisualisationAuto = agricole.EstAnnexe3519 = true;
  agricole.AfficherPages = [](TGenerationAcompteTVA& G) {
    EXPECT_EQ(G.PagesAcompte().size(), 4u);
    TRegroupTVA::EcrireTVA("02", MtA(1200));
    TRegroupTVA::EcrireTVA("03", MtA(200));
  };
  agricole.TraitementGenerationTVA();
  ASSERT_TRUE(agricole.Enregistre());
  EXPECT_EQ(Stockees(), Boites({"3525BIS", "3519R1"}));
  const std::vector<std::string> agricoles = LignesStockees();
  for (const char* l : {"02|1200|", "03|200|", "NUM_TRIMESTRE|0|2ème", "ANNEE_TRIMESTRE|0|2024", "NEANT|0|X",
                        "PDE_DECL_CA3|0|2ème trimestre 2024"})
    EXPECT_EQ(std::count(agricoles.begin(), agricoles.end(), l), 1) << l;
}

// The refund button of the page, by the end of the exercise and the instalment month: without a refund field the
// request opens at once; an amount of 0 is refused; an exercise closing in the instalment's month refuses it on a
// CA12 dossier, that year or the next; otherwise the signatory of the latest earlier request (not of a later
// return) and the amount go into the 3519 boxes.
TEST_P(GenerationAcompteTVA, DemandeDeRemboursement) {
  Page("2024", "3519R1", {"TEXTE;3519_NOM", "TEXTE;3519_QUA", "TEXTE;VILLE", "TVA;3519_DDRBST"});
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2023, 12, FALSE, FALSE, 0)");
  const std::string avant = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  for (const char* l : {"\"3519_NOM\", \"Martin\"", "\"3519_QUA\", \"Gérant\"", "\"VILLE\", \"Lyon\""})
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (%s, %s)", avant, l));
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2026, 12, FALSE, FALSE, 0)");
  const std::string apres = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (%s, \"3519_NOM\", \"Plus tard\")", apres));
  const TDateTime fin = DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0;
  const std::string cloture = "La date de clôture du dossier ne permet pas de déposer une demande de remboursement sur "
                              "investissement avec l'acompte de %s.\r\nVous devrez porter cette demande sur la déclaration "
                              "annuelle CA12 3517S !";
  const struct {
    int JourFin, MoisFin;
    const char* Acompte;
    bool Champ;
    double Montant;
    bool Ouvre;
    std::string Message, Boites;
  } cas[] = {
      {31, 12, "06/2024", false, 0, true, "", "||0"},
      {31, 12, "06/2024", true, 0, false, "Le montant de la demande de remboursement n'est pas renseigné !", "||0"},
      {31, 12, "11/2024", true, 300, false, Format(cloture.c_str(), "Novembre 2024"), "||0"},
      {31, 12, "11/2025", true, 300, false, Format(cloture.c_str(), "Novembre 2025"), "||0"},
      {30, 6, "06/2024", true, 300, false, Format(cloture.c_str(), "Juin 2024"), "||0"},
      {30, 9, "11/2024", true, 300, true, "", "Martin|Lyon|300"},
      {31, 12, "06/2024", true, 250.5, true, "", "Martin|Lyon|250,5"},
  };
  for (const auto& c : cas) {
    Sql("DELETE FROM LIGNE_CERFA_TVA WHERE CT_CODE IN (SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE)");
    Sql("DELETE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE");
    DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = EncodeDate(2024, c.MoisFin, c.JourFin);
    Messages.clear();
    TGenerationAcompteTVA g;
    g.DateAcompte = c.Acompte;
    g.EstGenerationAuto = false;
    g.PrevisualisationAuto = true;
    bool ouvre = false;
    std::string boites;
    g.AfficherPages = [&](TGenerationAcompteTVA& G) {
      if (c.Champ) G.AffilierRubrique("TVA;16");
      G.AffilierRubrique("TVA;26");
      ouvre = G.PreparerRemboursement(c.Montant);
      boites = TRegroupTVA::Texte("3519_NOM") + "|" + TRegroupTVA::Texte("VILLE") + "|" + CurrToStr(TRegroupTVA::TVA("3519_DDRBST"));
    };
    g.TraitementGenerationTVA();
    EXPECT_EQ(ouvre, c.Ouvre) << c.Acompte << " " << c.MoisFin;
    EXPECT_EQ(Messages, c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message}) << c.Acompte;
    EXPECT_EQ(boites, c.Boites) << c.Acompte << " " << c.MoisFin;
  }
  DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0 = fin;
}

// Answers the questions Yes and keeps every text.
class TDialogueOui : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrYes;
  }
  std::vector<std::string> Messages;
};

// From a window, as the page closes: the user is asked, then chooses the treasury journal; one without its
// account has the user pick a bank account, and the entry is posted from its preview. A chooser closed without a
// journal, or an account not picked, books nothing.
TEST_P(GenerationAcompteTVA, EcritureDePaiementDepuisUneFenetre) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ2\", \"Banque 2\", 3, \"\")");
  for (const char* c : {"445800", "512100"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  auto dialogue = std::make_shared<TDialogueOui>();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(dialogue);
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  struct TFin {
    ~TFin() {
      AfficherEditionEcrituresAssistant = nullptr;
      KelMessageDlg::DefinirDialogue(nullptr);
    }
  } finTest;
  const auto ecritures = [] {
    return LignesRequete("SELECT ECRITURE.JNL_CODE, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_DEB_PIV, "
                         "LIGNE_ECRITURE.LE_CRE_PIV FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                         "LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_REF = \"ORI_RTVA_ACOMPTE_07/2024\" ORDER BY "
                         "LIGNE_ECRITURE.LE_ORDRE");
  };
  const struct {
    const char* Journal;
    const char* Compte;
    std::vector<std::string> Attendu;
  } cas[] = {{"", "512100", {}}, {"BQ2", "", {}}, {"BQ2", "512100", {"BQ2|15|445800|2000|0", "BQ2|15|512100|0|2000"}}};
  for (const auto& c : cas) {
    Sql("DELETE FROM LIGNE_CERFA_TVA");
    Sql("DELETE FROM CERFA_TVA");
    dialogue->Messages.clear();
    std::vector<std::string> choix;
    TGenerationAcompteTVA g;
    g.DateAcompte = "06/2024";
    g.EstGenerationAuto = false;
    g.PrevisualisationAuto = true;
    g.EnregParamTVADossier.TP_CPT_ACOMPTES = "445800";
    g.ChoisirJournal = [&](std::string& J) {
      choix.push_back("journal");
      J = c.Journal;
      return !J.empty();
    };
    g.ChoisirCompteTresorerie = [&](std::string& Compte) {
      choix.push_back("compte");
      Compte = c.Compte;
      return !Compte.empty();
    };
    g.AfficherPages = [](TGenerationAcompteTVA& G) {
      TRegroupTVA::EcrireTVA("3514_MONTANT", MtA(2400));
      TRegroupTVA::EcrireTVA("CREDIT", MtA(400));
      TRegroupTVA::EcrireTexte("DATE_SIGNATURE", "15/07/2024");
      G.ControlerEcritureAcompte();
    };
    g.TraitementGenerationTVA();
    // The entry's preview asks again before it posts.
    ASSERT_FALSE(dialogue->Messages.empty());
    EXPECT_EQ(dialogue->Messages.front(), "Le montant de l'acompte a changé.\r\nVoulez-vous créer l'écriture ?");
    EXPECT_EQ(dialogue->Messages.size(), c.Attendu.empty() ? 1u : 3u) << c.Journal << c.Compte;
    EXPECT_EQ(choix, *c.Journal ? (std::vector<std::string>{"journal", "compte"}) : std::vector<std::string>{"journal"});
    EXPECT_EQ(ecritures(), c.Attendu) << c.Journal << c.Compte;
    EXPECT_EQ(LignesRequete(Format("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_COMPTA = TRUE AND CT_CODE = %d", g.CodeAcompte())),
              std::vector<std::string>{c.Attendu.empty() ? "0" : "1"});
  }
}

// The firm's follow-up row of the instalment month, where the EDI-TVA sending records its payment: made by the
// first run, updated by the next ones (what the sending wrote kept), another dossier's row untouched; a run that
// only previews leaves it, a regime other than "ST" writes none.
TEST_P(GenerationAcompteTVA, SuiviDuCabinetDuMois) {
  const auto suivi = [](const char* Dossier = "D1") {
    return SuiviTVA(Dossier, {"MD_TVA_ANNEE", "MD_TVA_MOIS", "#MD_TVA_MT_ACPTE", "#MD_TVA_MT_EXCED", "#MD_TVA_MT_TOTAL",
                              "MD_TVA_MT_PRELEVEMENT", "MD_TVA_SUSP", "MD_TVA_GENERE", "!MD_TVA_INIT", "MD_TVA_ENVOYE"});
  };
  Sql("INSERT INTO MODULE_DECLARATIF_TVA (CAB_CODE, DOS_CODE, MD_TVA_ANNEE, MD_TVA_MOIS, MD_TVA_MT_ACPTE) VALUES (\"1\", "
      "\"D2\", 2024, 6, 5)",
      "DB_C_COMPTA");
  TGenerationAcompteTVA g = Auto("06/2024", 2400, 400);
  g.TVASusp = "S";
  g.TraitementGenerationTVA();
  ASSERT_TRUE(g.ListeErreur().empty());
  EXPECT_EQ(suivi(), std::vector<std::string>{"2024 6 2400,00 400,00 2000,00 - S T 1 -"});
  // The sending's payment, then a second run: the same row updated, its payment text now the amount to pay.
  Sql("UPDATE MODULE_DECLARATIF_TVA SET MD_TVA_ENVOYE = \"41\", MD_TVA_MT_PRELEVEMENT = \"2000\" WHERE DOS_CODE = \"D1\"",
      "DB_C_COMPTA");
  TGenerationAcompteTVA second = Auto("06/2024", 3000, 0);
  second.TraitementGenerationTVA();
  EXPECT_EQ(suivi(), std::vector<std::string>{"2024 6 3000,00 0,00 3000,00 3000 - T 1 41"});
  EXPECT_EQ(suivi("D2"), std::vector<std::string>{"2024 6 5,00 0,00 0,00 - - - 0 -"});

  // Reopened to preview only: the row stays; modified (DepuisCompta) it is written again, the amounts read back
  // from the stored boxes.
  Sql("UPDATE MODULE_DECLARATIF_TVA SET MD_TVA_MT_ACPTE = 1 WHERE DOS_CODE = \"D1\"", "DB_C_COMPTA");
  for (const bool depuisCompta : {false, true}) {
    TGenerationAcompteTVA r;
    r.DateAcompte = "06/2024";
    r.EstGenerationAuto = false;
    r.ModeOuverture = TModeOuvertureAcompte::moAcompteInteraction;
    r.PrevisualisationAuto = true;
    r.DepuisCompta = depuisCompta;
    r.TraitementGenerationTVA();
    EXPECT_EQ(suivi().at(0).substr(0, 11), depuisCompta ? "2024 6 3000" : "2024 6 1,00") << depuisCompta;
  }

  DataModuleBDDCommun().EnregDossier().DOS_REG = "RS";
  TGenerationAcompteTVA autre = Auto("11/2024", 700, 0);
  autre.TraitementGenerationTVA();
  EXPECT_TRUE(autre.Enregistre());
  EXPECT_EQ(suivi().size(), 1u);
}

// The firm database refusing the row: the run fails (no success reported), the instalment stays stored as its
// own transaction left it and the lock is released.
TEST_P(GenerationAcompteTVA, SuiviRefuseGardeLAcompte) {
  {
    TRefusSuiviTVA refus(GetParam(), 6);
    TGenerationAcompteTVA g = Auto("06/2024", 2400, 400);
    EXPECT_ANY_THROW(g.TraitementGenerationTVA());
  }
  EXPECT_EQ(LignesStockees().size(), 5u);
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_ACOMPTE_6/2024"), 0);
  EXPECT_EQ(LignesRequete("SELECT MD_TVA_ANNEE FROM MODULE_DECLARATIF_TVA", "DB_C_COMPTA"), std::vector<std::string>{"2023"});
}

KEL_INSTANCIER_MAGASINS(GenerationAcompteTVA);

}  // namespace

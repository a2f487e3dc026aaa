// The form store on a real dossier (its keys from the pages, writes to rows that exist only, the error of a
// missing key, the longest key and address), and the CVAE instalments on it: the instalment of a due date by
// reference turnover and year, the June instalment deducted in September around 750, the additional tax and the
// fees by year, the values a generation writes, and the generation's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DialogueReponsesTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/log/EGestion.h"
#include "yearend/cet/AcomptesCVAE.h"
#include "yearend/cet/FormulairesCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

const char* const Suffixes[] = {"_DATE_ACOMPTE", "_TA_EXO", "_JUIN", "_SEPT", "_DATE", "_CA_PDE", "_CA", "_CA_GR",
                                "_TAUX", "_VA", "_COCHE", "_COCHE_LIMIT_VA", "_LIMIT_VA", "_COTIS", "_TAXE_ADD",
                                "_GEST_TXADD", "_EXO", "_RED", "_REAJUST", "_REAJUSTTA", "_ACPTE_JUIN", "_ACP",
                                "_ACPTE_DU", "_ACPTE_VERSER", "_FRAIS", "_TOTAL", "_P"};

class AcomptesCVAE : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierCET::TearDown();
  }
  // The three pages of a year: the first with the dossier's and the tax office's keys and those of a due date
  // (less the suffixes Sans), the others empty.
  void Pages(int Annee, const Liste& Sans = {}) {
    Liste codes = {"TEXTE;DECL_ADR1", "TEXTE;DECL_COMPL", "TEXTE;DECL_ADR2", "TEXTE;DECL_CP", "TEXTE;DECL_ADR3",
                   "TEXTE;TEL", "TEXTE;MEL", "TEXTE;SIREN_MERE"};
    for (const char* s : Suffixes)
      if (std::find(Sans.begin(), Sans.end(), s) == Sans.end()) codes.push_back(std::string("N;#") + s);
    Page(Annee, "1329AC1", codes);
    Page(Annee, "1329AC2", {});
    Page(Annee, "1329AC3", {});
  }
  // The window's data on the due dates of 2025, their rows created.
  TAcomptesCVAE Acomptes(int AnneePages = 2025) {
    TAcomptesCVAE a;
    a.Echeances = {"15/06/2025", "15/09/2025"};
    for (const std::string& e : a.Echeances) a.CreerCles(AnneePages, e);
    return a;
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(AcomptesCVAE, MagasinDesClesDesPages) {
  ASSERT_TRUE(Ouvert());
  Page(2025, "P1", {"TEXTE;#_DATE", "N;#_COCHE_LIMIT_VA", "TEXTE;DECL_ADR1", "TEXTE;MEL", "SANS_CHAMP", "N;"});
  TMagasinFormulaireCET m(TableAcomptesCVAE);
  const std::string page = ParametrageCommun().RepEtat + "/2025/P1.VRE";
  m.CreerCles(page, "15/06/2025");
  EXPECT_EQ(m.Cles(), (Liste{"15/06/2025_COCHE_LIMIT_VA", "15/06/2025_DATE", "DECL_ADR1", "MEL", "SANS_CHAMP"}));
  EXPECT_EQ(m.Cles("15/06/2025"), (Liste{"15/06/2025_COCHE_LIMIT_VA", "15/06/2025_DATE"}));
  // The longest key, a tax office's address and an e-mail as long as they come.
  const std::string adresse(132, 'A'), mel = std::string(90, 'm') + "@exemple.fr";
  EXPECT_TRUE(m.EcrireValeur("15/06/2025_COCHE_LIMIT_VA", Currency::DepuisEntier(1)));
  EXPECT_TRUE(m.EcrireTexte("DECL_ADR1", adresse));
  EXPECT_TRUE(m.Ecrire("MEL", mel, Currency::DepuisDouble(2.5)));
  m.CreerCles(page, "15/06/2025");  // a second run keeps the values
  EXPECT_EQ(m.LireValeur("15/06/2025_COCHE_LIMIT_VA"), Currency::DepuisEntier(1));
  EXPECT_EQ(m.LireTexte("DECL_ADR1"), adresse);
  EXPECT_EQ(m.LireTexte("MEL"), mel);
  EXPECT_EQ(m.LireValeur("MEL"), Currency::DepuisDouble(2.5));
  EXPECT_EQ(m.LireValeur("DECL_ADR1"), Currency());  // null reads 0
  // A key no page shows: nothing written, the read refused.
  EXPECT_FALSE(m.EcrireValeur("15/06/2025_ACP", Currency::DepuisEntier(5)));
  EXPECT_FALSE(m.EcrireTexte("15/06/2025_ACP", "x"));
  EXPECT_FALSE(m.Existe("15/06/2025_ACP"));
  try {
    m.LireValeur("15/06/2025_ACP");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Clé de fusion \"15/06/2025_ACP\" non trouvé !");
  }
  EXPECT_THROW(m.LireTexte("TEL"), EGestion);
  // The parent's SIREN: the row added, then rewritten.
  m.EcrireTexteOuAjouter("SIREN_MERE", "123456789");
  m.EcrireTexteOuAjouter("SIREN_MERE", "987654321");
  EXPECT_EQ(LignesRev("SELECT CFE_TEXTE FROM CFE_1329 WHERE CFE_CODE = 'SIREN_MERE'"), Liste{"987654321"});
  // Without replacement the key keeps its "#".
  TMagasinFormulaireCET def("CFE_1329DEF");
  def.CreerCles(page);
  EXPECT_TRUE(def.Existe("#_DATE"));
  EXPECT_TRUE(m.Cles("#").empty());
}

// The instalment of a June due date from the reference turnover for the test and the contribution: the deduction
// of the year below 2,000,000, halves away from zero, exemptions never giving a negative instalment.
TEST_P(AcomptesCVAE, AcompteDeJuin) {
  ASSERT_TRUE(Ouvert());
  Pages(2025);
  struct Cas {
    double T, C, Exo;
    double Acp, Du;
  };
  const Cas cas[] = {
      {1900000, 400, 0, 138, 138},   // (400 - 125) × 0.5 = 137.5
      {2000000, 400, 0, 200, 200},
      {1900000, 125, 0, 0, 0},       // the contribution equal to the deduction
      {1900000, 100, 0, 0, 0},
      {2000000, 1001, 0, 501, 501},  // 500.5
      {2000000, 1000, 600, 500, 0},  // exemptions above the instalment
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.C);
    TAcomptesCVAE a = Acomptes();
    a.References(4, 2) = Currency::DepuisDouble(c.T);
    a.References(8, 2) = Currency::DepuisDouble(c.C);
    a.Magasin.EcrireValeur("15/06/2025_EXO", Currency::DepuisDouble(c.Exo));
    a.CalculerAcompte(0, 2, true);
    EXPECT_EQ(a.Magasin.LireValeur("15/06/2025_ACP"), Currency::DepuisDouble(c.Acp));
    EXPECT_EQ(a.Magasin.LireValeur("15/06/2025_ACPTE_DU"), Currency::DepuisDouble(c.Du));
    EXPECT_EQ(a.Magasin.LireValeur("15/06/2025_ACPTE_VERSER"), Currency::DepuisDouble(c.Du));
    EXPECT_EQ(a.Magasin.LireValeur("15/06/2025_TOTAL"), Currency::DepuisDouble(c.Du));
  }
}

// September deducts the June instalment only when June was generated with a total above 750; otherwise the whole
// September instalment is regularised.
TEST_P(AcomptesCVAE, JuinDeduitEnSeptembre) {
  ASSERT_TRUE(Ouvert());
  Pages(2025);
  struct Cas {
    bool JuinGenere;
    double TotalJuin;
    double Deduit, Verser;
  };
  const Cas cas[] = {{true, 750, 0, 1000}, {true, 751, 300, 700}, {false, 5000, 0, 1000}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.TotalJuin);
    TAcomptesCVAE a = Acomptes();
    if (c.JuinGenere) a.DejaGeneres.insert(0);
    a.Magasin.EcrireValeur("15/06/2025_ACP", Currency::DepuisEntier(300));
    a.Magasin.EcrireValeur("15/06/2025_TOTAL", Currency::DepuisDouble(c.TotalJuin));
    a.Magasin.EcrireValeur("15/09/2025_ACPTE_JUIN", Currency::DepuisEntier(99));  // left by an earlier run
    a.References(4, 1) = Currency::DepuisEntier(2000000);
    a.References(8, 1) = Currency::DepuisEntier(1000);
    a.CalculerAcompte(1, 1, false);
    EXPECT_EQ(a.Magasin.LireValeur("15/09/2025_ACP"), Currency::DepuisEntier(500));
    EXPECT_EQ(a.Magasin.LireValeur("15/09/2025_ACPTE_JUIN"), Currency::DepuisDouble(c.Deduit));
    EXPECT_EQ(a.Magasin.LireValeur("15/09/2025_ACPTE_VERSER"), Currency::DepuisDouble(c.Verser));
  }
}

// The additional tax of the instalment and the fees: the fee column of the instalment year, each part rounded.
TEST_P(AcomptesCVAE, TaxeAdditionnelleEtFraisParAnnee) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CET_PARAM (CET_FRAIS_GESTION, CET_FRAIS_GESTION_DEPUIS_2023) VALUES (1, 3)");
  for (int annee : {2022, 2023}) {
    SCOPED_TRACE(annee);
    Rev("DELETE FROM CFE_1329");
    Pages(annee);
    TAcomptesCVAE a;
    a.Echeances = {Format("15/06/%d", annee)};
    a.CreerCles(annee, a.Echeances[0]);
    const std::string e = a.Echeances[0];
    a.Magasin.EcrireValeur(e + "_GEST_TXADD", Currency::DepuisEntier(1));
    a.Magasin.EcrireValeur(e + "_TAXE_ADD", Currency::DepuisDouble(3.46));
    a.Magasin.EcrireValeur(e + "_REAJUSTTA", Currency::DepuisDouble(10.4));
    a.Magasin.EcrireValeur(e + "_REAJUST", Currency::DepuisEntier(-100));
    a.References(4, 3) = Currency::DepuisEntier(3000000);
    a.References(8, 3) = Currency::DepuisEntier(2201);
    a.CalculerAcompte(0, 3, true);
    // ACP 1101 (1100.5), to pay 1001; additional tax R(34.6346) = 35; S = 1001 + 35 + 10 = 1046.
    EXPECT_EQ(a.Magasin.LireValeur(e + "_ACPTE_VERSER"), Currency::DepuisEntier(1001));
    const int64_t frais = annee == 2022 ? 10 : 31;  // 10.46 and 31.38
    EXPECT_EQ(a.Magasin.LireValeur(e + "_FRAIS"), Currency::DepuisEntier(frais));
    EXPECT_EQ(a.Magasin.LireValeur(e + "_TOTAL"), Currency::DepuisEntier(1046 + frais));
  }
}

TEST_P(AcomptesCVAE, TauxTaxeAdditionnelleDeLaTable) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2023, 3.46), (2026, 2.5)");
  EXPECT_DOUBLE_EQ(TauxTaxeAdditionnelleCVAE(2025), 3.46);
  EXPECT_DOUBLE_EQ(TauxTaxeAdditionnelleCVAE(2027), 2.5);
  EXPECT_DOUBLE_EQ(TauxTaxeAdditionnelleCVAE(2022), 0);
}

// The values of a generation: the tax office and the dossier's contacts, the due date's switches, the rate of the
// instalment year applied to the retained value added of the reference exercise.
TEST_P(AcomptesCVAE, ValeursDeLaGeneration) {
  ASSERT_TRUE(Ouvert());
  Pages(2025);
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM DESTINATAIRE WHERE DEST_CODE = 'SIE9'");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, "
                                     "DEST_VILLE) VALUES ('SIE9', 'SIE de Lyon', ' 12 ', ' rue Garibaldi ', 'BP 3', '69003', 'LYON')");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_ID_CDI").SetAsString("SIE9");
  p.Post();
  Rev("INSERT INTO CET_PARAM (CET_LIMIT_VA, CET_GESTION_TAXE_ADD) VALUES (TRUE, FALSE)");
  TAcomptesCVAE a = Acomptes();
  a.References(1, 2) = Currency::DepuisEntier(900000);
  a.References(2, 2) = Currency::DepuisEntier(1000000);
  a.References(4, 2) = Currency::DepuisEntier(1000000);
  a.References(6, 2) = Currency::DepuisEntier(-5);
  a.References(7, 2) = Currency::DepuisEntier(400000);
  a.EcrireValeurs(1, 2);
  p.Edit();
  p.FieldByName("PAR_ID_CDI").SetAsString("");
  p.Post();
  EXPECT_FALSE(a.AcompteJuin);
  EXPECT_EQ(a.MillesimeAcompte, 2025);
  const TMagasinFormulaireCET& m = a.Magasin;
  EXPECT_EQ(m.LireTexte("DECL_ADR1"), "SIE de Lyon");
  EXPECT_EQ(m.LireTexte("DECL_COMPL"), "12 rue Garibaldi");
  EXPECT_EQ(m.LireTexte("DECL_ADR3"), "LYON");
  EXPECT_EQ(m.LireTexte("15/09/2025_DATE_ACOMPTE"), "15/09/2025");
  EXPECT_EQ(m.LireTexte("15/09/2025_TA_EXO"), "X");
  EXPECT_EQ(m.LireTexte("15/09/2025_SEPT"), "X");
  EXPECT_EQ(m.LireValeur("15/09/2025_SEPT"), Currency::DepuisEntier(1));
  EXPECT_EQ(m.LireTexte("15/09/2025_JUIN"), "");
  EXPECT_EQ(m.LireValeur("15/09/2025_VA"), Currency());  // negative value added
  EXPECT_EQ(m.LireTexte("15/09/2025_COCHE"), "X");
  EXPECT_EQ(m.LireValeur("15/09/2025_LIMIT_VA"), Currency());
  const Currency taux = CalculTauxCVAE(2025, Currency::DepuisEntier(1000000));
  EXPECT_EQ(m.LireValeur("15/09/2025_TAUX"), taux);
  // Row 8 becomes the contribution at the rate of 2025: 400,000 × rate, to the euro.
  const Currency cotis = Currency::DepuisDouble(400000 * taux.EnDouble() / 100).Arrondir(0);
  EXPECT_EQ(a.References(8, 2), cotis);
  EXPECT_EQ(m.LireValeur("15/09/2025_COTIS"), cotis);
  EXPECT_EQ(m.LireValeur("15/09/2025_CA_PDE"), Currency::DepuisEntier(900000));
  // Nothing of June was touched.
  EXPECT_EQ(m.LireTexte("15/06/2025_DATE_ACOMPTE"), "");
}

// The refusals of the generation: pages of a year not delivered (No writes nothing, Yes takes the year before), a
// generation again cancelled, a value the pages lack.
TEST_P(AcomptesCVAE, GenerationRefuseeOuIncomplete) {
  ASSERT_TRUE(Ouvert());
  Pages(2024);
  TAcomptesCVAE a;
  a.ChargerEcheances();  // exercise 2024: the third due date is 15/06/2025
  ASSERT_EQ(a.Echeances.at(2), "15/06/2025");
  a.References(2, 1) = a.References(4, 1) = Currency::DepuisEntier(2000000);
  a.References(7, 1) = Currency::DepuisEntier(1000000);
  Dialogue->Reponse = mrNo;
  TAcomptesCVAE::TGeneration g = a.Generer(true, 2, 2, 2024, {});
  EXPECT_FALSE(g.Apercu);
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0], "\"Le cerfa 1329AC au titre de l'année 2025 n'est pas encore disponible. \r\n"
                                   "Voulez-vous utiliser celui de l'année précédente ?");
  EXPECT_TRUE(LignesRev("SELECT CFE_CODE FROM CFE_1329").empty());
  Dialogue->Reponse = mrYes;
  g = a.Generer(true, 2, 2, 2024, {});
  EXPECT_TRUE(g.Apercu);
  EXPECT_EQ(g.MillesimePages, 2024);
  EXPECT_EQ(a.DejaGeneres, (std::set<int>{2}));
  EXPECT_EQ(a.LibelleEcheance(2), "Acompte au 15/06/2025 - Acompte déjà généré");
  EXPECT_EQ(a.LibelleEcheance(1), "Acompte au 15/09/2024");
  const Currency acp = a.Magasin.LireValeur("15/06/2025_ACP");
  EXPECT_GT(acp, Currency());
  // Again, cancelled: no value rewritten (the pages of 2025 delivered now).
  Pages(2025);
  a.Magasin.EcrireValeur("15/06/2025_ACP", Currency::DepuisEntier(1));
  Dialogue->Reponse = mrCancel;
  Dialogue->Messages.clear();
  g = a.Generer(true, 2, 2, 2025, {});
  EXPECT_FALSE(g.Apercu);
  EXPECT_EQ(Dialogue->Messages.back(), "ATTENTION vous allez re-générer l'acompte du 15/06/2025 ! Voulez-vous continuer?");
  EXPECT_EQ(a.Magasin.LireValeur("15/06/2025_ACP"), Currency::DepuisEntier(1));
  // A reference item without exercise: the pages shown, nothing computed.
  Dialogue->Reponse = mrOk;
  Dialogue->Messages.clear();
  g = a.Generer(true, 2, 0, 2025, {0});
  EXPECT_TRUE(g.Apercu);
  EXPECT_EQ(Dialogue->Messages, Liste{"L'exercice de référence est un exercice non concerné."});
  EXPECT_EQ(a.Magasin.LireValeur("15/06/2025_ACP"), Currency::DepuisEntier(1));
  // OK: computed again, then told to mend the entry.
  Dialogue->Messages.clear();
  a.Generer(true, 2, 2, 2025, {});
  EXPECT_EQ(a.Magasin.LireValeur("15/06/2025_ACP"), acp);
  EXPECT_EQ(Dialogue->Messages.back(), "ATTENTION vous avez re-généré l'acompte du 15/06/2025 ! Pensez à modifier l'écriture !");
  // A page without the adjustment: the computation stops at its read, what came before stays written.
  Rev("DELETE FROM CFE_1329");
  Pages(2025, {"_REAJUST"});
  TAcomptesCVAE b = Acomptes();
  b.References(4, 1) = Currency::DepuisEntier(2000000);
  b.References(8, 1) = Currency::DepuisEntier(1000);
  try {
    b.CalculerAcompte(0, 1, true);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Clé de fusion \"15/06/2025_REAJUST\" non trouvé !");
  }
  EXPECT_EQ(b.Magasin.LireValeur("15/06/2025_ACP"), Currency::DepuisEntier(500));
  EXPECT_EQ(b.Magasin.LireValeur("15/06/2025_TOTAL"), Currency());
}

// The instalment entry: one warning per missing setting, a total of 0 says so, 750 asks, 750.01 does not; the
// entry of the older form shown and deleted first; the amount of the EDI payment and its checks.
TEST_P(AcomptesCVAE, EcritureEtPaiementEDI) {
  ASSERT_TRUE(Ouvert());
  Pages(2025);
  TAcomptesCVAE a = Acomptes();
  const std::string e = "15/06/2025";
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("DELETE FROM JOURNAL WHERE JNL_CODE = 'BQ'");
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('BQ', 'Banque', 3)");
  for (const char* c : {"44870000", "51200000"})
    compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Compte', FALSE)", c));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  {
    TGenererEcritureAssistant g;
    EXPECT_FALSE(PreparerEcritureAcompteCVAE(g, a.Magasin, e));
    EXPECT_EQ(Dialogue->Messages, (Liste{"Le compte à utiliser pour la gestion des acomptes n'est pas renseigné !",
                                         "Le journal de trésorerie pour la gestion des acomptes n'est pas renseigné !"}));
  }
  Rev("INSERT INTO CET_PARAM (CET_PARAM_CPT_ACPT, CET_JNL) VALUES ('4487', 'BQ')");
  Dialogue->Messages.clear();
  {
    TGenererEcritureAssistant g;
    EXPECT_FALSE(PreparerEcritureAcompteCVAE(g, a.Magasin, e));
    EXPECT_EQ(Dialogue->Messages, Liste{"Le compte fréquent zéro du journal \"BQ\" doit-être renseigné !"});
  }
  compta("UPDATE JOURNAL SET JNL_CF0 = '51200000' WHERE JNL_CODE = 'BQ'");
  struct Cas {
    double Total;
    int Reponse;
    bool Prete;
    const char* Message;
  };
  const Cas cas[] = {
      {0, mrYes, false, "Il n'y a aucune écriture à générer car le montant de l'acompte est à zéro !"},
      {750, mrNo, false, "Le montant de l'acompte est inférieur ou égal à 750 €. Si le paiement a été effectué, voulez-vous le comptabiliser ?"},
      {750, mrYes, true, "Le montant de l'acompte est inférieur ou égal à 750 €. Si le paiement a été effectué, voulez-vous le comptabiliser ?"},
      {750.01, mrNo, true, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Total);
    a.Magasin.EcrireValeur(e + "_TOTAL", Currency::DepuisDouble(c.Total));
    Dialogue->Messages.clear();
    Dialogue->Reponse = c.Reponse;
    TGenererEcritureAssistant g;
    EXPECT_EQ(PreparerEcritureAcompteCVAE(g, a.Magasin, e), c.Prete);
    EXPECT_EQ(Dialogue->Messages, *c.Message ? Liste{c.Message} : Liste{});
    if (c.Total == 750.01) {
      std::unique_ptr<TORIGenRetour> r = g.GenererSansPrevisualisation(false);
      ASSERT_TRUE(r && r->Generee);
      TerminerEcritureAcompteCVAE(g, e);
    }
  }
  EXPECT_EQ(LignesRequete("SELECT L.CPT_CODE, L.LE_JOUR, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                          "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = '15/06/2025CET_ACET' ORDER BY L.LE_CODE"),
            (Liste{"44870000|15|750,01|0|CVAE 2025 acompte juin", "51200000|15|0|750,01|CVAE 2025 acompte juin"}));
  EXPECT_EQ(NombreEcrituresAcompteCVAE(e), 1);
  const int32_t nouvelle = EcritureAcompteAVisualiserCVAE(e);
  EXPECT_GT(nouvelle, 0);
  // An entry of the older form: shown and deleted before the current one.
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9001, 'BQ', 2024, 12, '15/06/2025CET_ACP')");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
         "VALUES (9001, 9001, '44870000', 15, 5, 0, 'Ancien acompte')");
  EXPECT_EQ(NombreEcrituresAcompteCVAE(e), 2);
  EXPECT_EQ(EcritureAcompteAVisualiserCVAE(e), 9001);
  SupprimerEcrituresAcompteCVAE(e);
  EXPECT_EQ(NombreEcrituresAcompteCVAE(e), 1);
  EXPECT_EQ(EcritureAcompteAVisualiserCVAE(e), nouvelle);
  SupprimerEcrituresAcompteCVAE(e);
  EXPECT_EQ(NombreEcrituresAcompteCVAE(e), 0);

  // The EDI payment: "_P" first, else "_TOTAL", else both keys named.
  EXPECT_EQ(MontantAPayerAcompteCVAE(a.Magasin, e), Currency());  // "_P" exists, not computed by a page here
  a.Magasin.EcrireValeur(e + "_P", Currency::DepuisEntier(900));
  EXPECT_EQ(MontantAPayerAcompteCVAE(a.Magasin, e), Currency::DepuisEntier(900));
  Rev("DELETE FROM CFE_1329 WHERE CFE_CODE = '15/06/2025_P'");
  EXPECT_EQ(MontantAPayerAcompteCVAE(a.Magasin, e), Currency::DepuisDouble(750.01));
  Rev("DELETE FROM CFE_1329 WHERE CFE_CODE = '15/06/2025_TOTAL'");
  try {
    MontantAPayerAcompteCVAE(a.Magasin, e);
    ADD_FAILURE();
  } catch (const EGestion& x) {
    EXPECT_STREQ(x.what(), "Clé de fusion \"15/06/2025_P\" ou \"15/06/2025_TOTAL\" non trouvé !");
  }
  EXPECT_EQ(QuestionEDIAcompteCVAE(Currency::DepuisEntier(750)),
            "Vous êtes dispensé du paiement de l'acompte si celui-ci est inférieur ou égal à 750 €. Voulez-vous continuer ?");
  EXPECT_EQ(QuestionEDIAcompteCVAE(Currency::DepuisDouble(750.01)), "");
  EXPECT_EQ(VerifierEDIAcompteCVAE(-1), "Aucun acompte n'a été sélectionnée.");
  EXPECT_EQ(VerifierEDIAcompteCVAE(0), "");
  DataModuleBDDCommun().EnregDossier().DOS_SIREN = "12345678A";
  EXPECT_EQ(VerifierEDIAcompteCVAE(0), "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !");
}

KEL_INSTANCIER_MAGASINS(AcomptesCVAE);

}  // namespace
}  // namespace kel

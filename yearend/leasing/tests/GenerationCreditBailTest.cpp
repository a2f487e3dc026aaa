// The leasing entries on a real dossier (exercise 2024 reviewed on 31/12/2024, accounts of eight characters):
// one month's due-date entries, the entry at the revision date of the prepaid and payable parts, the months
// offered to the choice and the period check, read back from the generation back-end's pending lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/leasing/GenerationCreditBail.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"
#include "yearend/loans/ChoixEcriture.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class GenerationCreditBail : public TDossierCreditBail {
protected:
  void SetUp() override {
    TDossierCreditBail::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB) VALUES (\"CB\", \"Crédit-bail\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    Rev("INSERT INTO CB_PARAM_COMPTE (CBP_CREDIT_BAIL, CBP_ASSUR, CBP_AUTRE_ELEM, CBP_CCA, CBP_FOUR_NON_PARV, "
        "CBP_TVA_NON_PARV, CBP_TVA_DEDUCT, CBP_FOUR_CB) VALUES (\"61220000\", \"61600000\", \"61800000\", \"48600000\", "
        "\"40810000\", \"44586000\", \"44566000\", \"40100000\")");
    Rev("INSERT INTO LOC_FI_PARAM_COMPTE (LFP_LOC_FI, LFP_ASSUR, LFP_AUTRE_ELEM, LFP_CCA, LFP_FOUR_NON_PARV, "
        "LFP_TVA_NON_PARV, LFP_TVA_DEDUCT, LFP_FOUR_LF) VALUES (\"61350000\", \"61610000\", \"61810000\", \"48610000\", "
        "\"40820000\", \"44587000\", \"44567000\", \"40110000\")");
  }
  ~GenerationCreditBail() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Ecrire(const TContratTest& T) {
    EcrireContrat(T);
    TCreditBail c;
    Construire(c, T.Code);
  }
  static void Element(const std::string& Contrat, const std::string& Libelle, double Mt1, double Mt2,
                      const std::string& Compte) {
    const KELValSQL& v = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_TX_TVA, CBAE_MT_1, CBAE_MT_2, CPT_CODE) "
               "VALUES (%s, %s, 20, %s, %s, %s)",
               v.Texte(Contrat), v.Texte(Libelle), KELValSQL::Double(Mt1), KELValSQL::Double(Mt2), v.Texte(Compte)));
  }
  static creditbail::TParamCompte Param(TTypeFinancement Type = tfCreditBail) {
    creditbail::TParamCompte p;
    ChargerParamCompteCreditBail(Type, p);
    return p;
  }
  // "entry reference day account debit credit label" of the pending lines, in the order they were added.
  static std::vector<std::string> EnAttente(const TGenererEcritureAssistant& G) {
    return LignesRequete("SELECT NUM_ECR & \" \" & ECR_REF & \" \" & LE_JOUR & \" \" & CPT_CODE & \" \" & LE_DEB_ORG & "
                         "\" \" & LE_CRE_ORG & \" \" & LE_LIB FROM " + G.NomTableTmp() +
                             " WHERE CPT_CODE <> \"\" ORDER BY TMP_CODE",
                         "DB_TEMP");
  }
  // The entry number dropped: "reference day account debit credit label".
  static std::vector<std::string> SansNumero(const std::vector<std::string>& Lignes) {
    std::vector<std::string> r;
    for (const std::string& l : Lignes) r.push_back(l.substr(l.find(' ') + 1));
    return r;
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(GenerationCreditBail, UneEcritureParJourDEcheance) {
  ASSERT_TRUE(Ouvert());
  // CB1 and CB2 due on the 1st, CB3 on the 15th; CB4 not ticked and LF1 of the other type, both due on the 1st.
  TContratTest t;
  t.Ech1 = D(1, 3, 2024);
  t.TvaRecup = true;
  Ecrire(t);
  Element("CB1", "Entretien", 10, 5, "6155");
  t.Code = "CB2";
  t.TvaRecup = false;
  t.Compte = "6122";
  Ecrire(t);
  t.Code = "CB4";
  t.Cocher = false;
  Ecrire(t);
  t.Code = "LF1";
  t.Cocher = true;
  t.Type = tfLocationFinanciere;
  Ecrire(t);
  t.Code = "CB3";
  t.Type = tfCreditBail;
  t.Jour = 15;
  t.Ech1 = D(15, 3, 2024);
  Ecrire(t);
  // Re-reading the contract recomputes the element: CB1 must be built after its element.
  TCreditBail cb1;
  Construire(cb1, "CB1");

  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.CreerTableTemporaire();
  EXPECT_EQ(GenererEcheancesMoisCreditBail(g, tfCreditBail, Param(), 2024, 3, "CB", D(31, 12, 2024)), 2);
  const std::vector<std::string> lignes = EnAttente(g);
  ASSERT_EQ(lignes.size(), 12u);
  EXPECT_EQ(lignes[0].substr(0, lignes[0].find(' ')), lignes[8].substr(0, lignes[8].find(' ')));
  EXPECT_NE(lignes[0].substr(0, lignes[0].find(' ')), lignes[9].substr(0, lignes[9].find(' ')));
  EXPECT_EQ(SansNumero(lignes), (std::vector<std::string>{
                                    "ORI_RCRB_03_2024 1 61220000 100.0 0.0 Crédit-bail: CB1",
                                    "ORI_RCRB_03_2024 1 44566000 20.0 0.0 TVA sur crédit-bail",
                                    "ORI_RCRB_03_2024 1 61600000 7.0 0.0 Assurance de crédit-bail",
                                    "ORI_RCRB_03_2024 1 61550000 10.0 0.0 Entretien",
                                    "ORI_RCRB_03_2024 1 44566000 2.0 0.0 TVA sur Entretien",
                                    "ORI_RCRB_03_2024 1 40100000 0.0 139.0 Redevance de crédit-bail",
                                    "ORI_RCRB_03_2024 1 61220000 100.0 0.0 Crédit-bail: CB2",
                                    "ORI_RCRB_03_2024 1 61600000 7.0 0.0 Assurance de crédit-bail",
                                    "ORI_RCRB_03_2024 1 40100000 0.0 107.0 Redevance de crédit-bail",
                                    "ORI_RCRB_03_2024 15 61220000 100.0 0.0 Crédit-bail: CB3",
                                    "ORI_RCRB_03_2024 15 61600000 7.0 0.0 Assurance de crédit-bail",
                                    "ORI_RCRB_03_2024 15 40100000 0.0 107.0 Redevance de crédit-bail",
                                }));

  // April's elements of CB1 typed by hand on the schedule: one "Autres éléments" pair in place of the element's.
  Rev("UPDATE CB_ECHEANCIER SET CBE_MT_ELEM = 8 WHERE CB_CODE = \"CB1\" AND CBE_NUMERO = 2");
  Rev("UPDATE CREDIT_BAIL SET CB_COCHER = FALSE WHERE CB_CODE <> \"CB1\" AND CB_TYPE_FINANCEMENT = 0");
  g.CreerTableTemporaire();
  EXPECT_EQ(GenererEcheancesMoisCreditBail(g, tfCreditBail, Param(), 2024, 4, "CB", D(31, 12, 2024)), 1);
  EXPECT_EQ(SansNumero(EnAttente(g)), (std::vector<std::string>{
                                          "ORI_RCRB_04_2024 1 61220000 300.0 0.0 Crédit-bail: CB1",
                                          "ORI_RCRB_04_2024 1 44566000 60.0 0.0 TVA sur crédit-bail",
                                          "ORI_RCRB_04_2024 1 61600000 5.0 0.0 Assurance de crédit-bail",
                                          "ORI_RCRB_04_2024 1 61800000 8.0 0.0 Autres éléments",
                                          "ORI_RCRB_04_2024 1 44566000 1.0 0.0 TVA sur autres éléments",
                                          "ORI_RCRB_04_2024 1 40100000 0.0 374.0 Redevance de crédit-bail",
                                      }));

  // The other type's labels, accounts and reference.
  g.CreerTableTemporaire();
  EXPECT_EQ(GenererEcheancesMoisCreditBail(g, tfLocationFinanciere, Param(tfLocationFinanciere), 2024, 3, "CB",
                                           D(31, 12, 2024)),
            1);
  EXPECT_EQ(SansNumero(EnAttente(g)), (std::vector<std::string>{
                                          "ORI_RLOF_03_2024 1 61220000 100.0 0.0 Location financière: LF1",
                                          "ORI_RLOF_03_2024 1 61610000 7.0 0.0 Assurance de location financière",
                                          "ORI_RLOF_03_2024 1 40110000 0.0 107.0 Loyer de location financière",
                                      }));

  // A validated month is left alone; a month past the end of the choice period has nothing.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, "
                                     "ECR_DATE_VAL) VALUES (41, \"ORI_RCRB_04_2024\", \"CB\", 2024, 4, \"E\", " +
                                         KELValSQLJet::Instance().LaDate(D(10, 4, 2024)) + ")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, "
                                     "LE_DEB_PIV, LE_CRE_PIV) VALUES (41, 1, \"61220000\", 300, 0, 300, 0)");
  g.CreerTableTemporaire();
  EXPECT_EQ(GenererEcheancesMoisCreditBail(g, tfCreditBail, Param(), 2024, 4, "CB", D(31, 12, 2024)), 0);
  EXPECT_EQ(GenererEcheancesMoisCreditBail(g, tfCreditBail, Param(), 2024, 5, "CB", D(30, 4, 2024)), 0);
  EXPECT_TRUE(EnAttente(g).empty());
}

// A quarterly rent paid on 1 December for December to February: at the revision date 59 of its 90 days are
// prepaid (rent, insurance, element, never VAT). A rent due on 10 January for 16 December to 15 January: 16 of
// its 31 days are payable, with its VAT (recoverable) and the element's, to invoices not received.
TEST_P(GenerationCreditBail, ChargesConstateesDAvanceEtAPayer) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Code = "AV";
  t.Periodicite = tpTrimestrielle;
  t.Duree = 8;
  t.Redevance = 2200;
  t.Ech1 = D(1, 3, 2024);
  t.TvaRecup = true;
  Ecrire(t);
  Element("AV", "Entretien", 30, 30, "6155");
  TContratTest p;
  p.Code = "PA";
  p.Duree = 24;
  p.Redevance = 2400;
  p.Jour = 10;
  p.Ech1 = D(10, 1, 2024);
  p.Ech2 = D(10, 2, 2024);
  p.PerDeb = D(16, 12, 2023);
  p.PerFin = D(15, 1, 2024);
  p.TvaRecup = true;
  Ecrire(p);
  Element("PA", "Entretien", 31, 62, "6155");
  Rev("UPDATE CREDIT_BAIL SET CB_OBJET = \"Tracteur\"");
  for (const char* c : {"AV", "PA"}) {
    TCreditBail contrat;
    Construire(contrat, c);
  }

  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.CreerTableTemporaire();
  ASSERT_TRUE(GenererChargesFinAnneeCreditBail(g, tfCreditBail, Param(), nullptr));
  EXPECT_EQ(SansNumero(EnAttente(g)), (std::vector<std::string>{
                                          "ORI_RCRB 31 48600000 219.62 0.0 AV Tracteur",
                                          "ORI_RCRB 31 61220000 0.0 196.67 AV Tracteur",
                                          "ORI_RCRB 31 61600000 0.0 3.28 AV Tracteur",
                                          "ORI_RCRB 31 61550000 0.0 19.67 Entretien",
                                          "ORI_RCRB 31 61220000 51.61 0.0 PA Tracteur",
                                          "ORI_RCRB 31 44586000 10.32 0.0 PA Tracteur",
                                          "ORI_RCRB 31 61600000 2.58 0.0 PA Tracteur",
                                          "ORI_RCRB 31 61550000 32.0 0.0 Entretien",
                                          "ORI_RCRB 31 44586000 6.4 0.0 Entretien",
                                          "ORI_RCRB 31 40810000 0.0 102.91 PA Tracteur",
                                      }));
  // Reversed, on the revision journal; the end lines on the annex with their kind and amount.
  EXPECT_EQ(LignesRequete("SELECT DISTINCT JNL_CODE & \" \" & ECR_EXT FROM " + g.NomTableTmp() +
                              " WHERE CPT_CODE <> \"\"",
                          "DB_TEMP"),
            std::vector<std::string>{"OD 1"});
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE & \" \" & CAO_ANNEXE & \" \" & CODE_ORI & \" \" & CAO_MT FROM "
                          "TMP_CENTRAL_ANNEXE_ORI ORDER BY CAO_CODE",
                          "DB_TEMP"),
            (std::vector<std::string>{Format("48600000 %d %d 219.62", static_cast<int>(taoChargeConstateAvance),
                                             static_cast<int>(coCreditBail)),
                                      Format("40810000 %d %d 102.91", static_cast<int>(taoChargeAPayer),
                                             static_cast<int>(coCreditBail))}));

  // No ticked contract with a part at the revision date: no entry at all.
  Rev("UPDATE CREDIT_BAIL SET CB_COCHER = FALSE");
  g.CreerTableTemporaire();
  EXPECT_FALSE(GenererChargesFinAnneeCreditBail(g, tfCreditBail, Param(), nullptr));
  EXPECT_EQ(g.NombreEcritureAGenerer(), 0);
}

// A contract in francs in a dossier in euros: its due date and its year-end part posted in euros. A validated
// year-end entry is left alone.
TEST_P(GenerationCreditBail, MonnaieDuContratEtEcritureValidee) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Code = "FR";
  t.Jour = 15;
  t.Ech1 = D(15, 11, 2024);
  t.Monnaie = 'F';
  Ecrire(t);
  TGenererEcritureAssistant g;
  g.MultiEcriture = true;
  g.CreerTableTemporaire();
  // 100 F and 7 F of insurance.
  EXPECT_EQ(GenererEcheancesMoisCreditBail(g, tfCreditBail, Param(), 2024, 11, "CB", D(31, 12, 2024)), 1);
  EXPECT_EQ(SansNumero(EnAttente(g)), (std::vector<std::string>{
                                          "ORI_RCRB_11_2024 15 61220000 15.24 0.0 Crédit-bail: FR",
                                          "ORI_RCRB_11_2024 15 61600000 1.07 0.0 Assurance de crédit-bail",
                                          "ORI_RCRB_11_2024 15 40100000 0.0 16.31 Redevance de crédit-bail",
                                      }));
  // 15/12/2024 to 14/01/2025: 14 of its 31 days prepaid, of 300 F and 5 F.
  g.CreerTableTemporaire();
  ASSERT_TRUE(GenererChargesFinAnneeCreditBail(g, tfCreditBail, Param(), nullptr));
  EXPECT_EQ(SansNumero(EnAttente(g)), (std::vector<std::string>{
                                          "ORI_RCRB 31 48600000 20.99 0.0 FR ",
                                          "ORI_RCRB 31 61220000 0.0 20.65 FR ",
                                          "ORI_RCRB 31 61600000 0.0 0.34 FR ",
                                      }));

  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, "
                                     "ECR_DATE_VAL) VALUES (51, \"ORI_RCRB\", \"OD\", 2024, 12, \"E\", " +
                                         KELValSQLJet::Instance().LaDate(D(15, 1, 2025)) + ")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, "
                                     "LE_DEB_PIV, LE_CRE_PIV) VALUES (51, 31, \"48600000\", 20, 0, 20, 0)");
  g.CreerTableTemporaire();
  EXPECT_FALSE(GenererChargesFinAnneeCreditBail(g, tfCreditBail, Param(), nullptr));
  EXPECT_EQ(g.NombreEcritureAGenerer(), 0);
}

TEST_P(GenerationCreditBail, MoisProposesEtContratsHorsPeriode) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Duree = 3;
  t.Ech1 = D(1, 11, 2024);
  Ecrire(t);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) "
                                     "VALUES (31, \"ORI_RCRB_12_2024\", \"CB\", 2024, 12, \"E\")");
  TChoixEcriture choix(TableChoixCreditBail(tfCreditBail), TableJournalCreditBail(tfCreditBail));
  choix.AttenteChargement.SurTraitement = [&choix](TAttente*) { ChargerEcheancesCreditBail(choix, tfCreditBail); };
  const auto mois = [&choix] {
    std::vector<std::string> r;
    for (const TPeriodeChoix& p : choix.Periodes())
      r.push_back(Format("%.2d/%d %d %d", p.Mois, p.Annee, p.EcrCode, p.RuptureExercice ? 1 : 0));
    return r;
  };
  choix.CocheInclureNP1 = true;
  ASSERT_TRUE(choix.ChargerPeriode());
  EXPECT_EQ(mois(), (std::vector<std::string>{"11/2024 -1 0", "12/2024 31 0", "01/2025 -1 1"}));

  // Inside the exercise: no question. A contract ended before it, or one not begun by the revision date: the
  // question, whose Cancel ends the start.
  EXPECT_TRUE(ControlerCreditBailHorsPeriode(tfCreditBail));
  EXPECT_TRUE(Dialogue->Messages.empty());
  TContratTest ancien;
  ancien.Code = "OLD";
  ancien.Ech1 = D(1, 1, 2022);
  Ecrire(ancien);
  EXPECT_TRUE(ControlerCreditBailHorsPeriode(tfCreditBail));
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_NE(Dialogue->Messages[0].find("  - soit la première échéance est postérieure à la date de révision,"),
            std::string::npos);
  Dialogue->Reponse = mrCancel;
  EXPECT_FALSE(ControlerCreditBailHorsPeriode(tfCreditBail));
  // The other type is not concerned.
  EXPECT_TRUE(ControlerCreditBailHorsPeriode(tfLocationFinanciere));
}

KEL_INSTANCIER_MAGASINS(GenerationCreditBail);

}  // namespace
}  // namespace kel

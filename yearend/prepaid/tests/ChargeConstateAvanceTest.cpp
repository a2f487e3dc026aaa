// The prepaid and accrued items on a real dossier (exercise 2024 in euros, revision at its end in "OD", accounts of
// eight characters): the entry of a mode from its selected items (percentage, prorata, neither, both, a credit
// note), the VAT of the prepaid products, the next exercise's items apart, the reconciliation's items, nothing to
// generate, and an item stored and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "accounting/PlanComptable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "yearend/prepaid/ChargeConstateAvance.h"
#include "yearend/prepaid/ControleChargeExterne.h"
#include "yearend/prepaid/EditionConstateAvance.h"
#include "yearend/prepaid/ListeConstateAvance.h"

namespace kel {
namespace {

Currency C(double M) { return Currency::DepuisDouble(M); }

class ChargesConstateesAvance : public TDossierOuvertMagasinTest {
protected:
  ChargesConstateesAvance() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Revision(EncodeDate(2024, 12, 31), "OD");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"61300000", "70600000", "48600000", "48700000", "40810000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, "
           "\"44566000\", \"44571000\")");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableTVA()});
    Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_CCA, CPC_PCA) VALUES (1, \"486\", \"487\")");
  }
  ~ChargesConstateesAvance() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TModifCompte::DefinirFenetreCompte(nullptr);
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CCCG'");
    ChargerSecuritesEnMemoire();
  }
  static void Revision(TDateTime Date, const std::string& Journal) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // An item: mode, account, regularisation, base, percentage, prorata, selected, next exercise.
  static void Element(int Mode, const std::string& Compte, const std::string& Regul, double Base, double Pct, int Div,
                      int Dvs, bool Coche = true, bool NP1 = false, const std::string& Tva = "") {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_LIB, CPT_CODE, CCA_CPT_REGUL, CCA_MODE, CCA_MT_SAISIE, CCA_POURCENTAGE, "
               "CCA_DIVIDENDE, CCA_DIVISEUR, CCA_COCHER, CCA_REV_NP1, CCA_CODE_TVA, LE_CODE) VALUES (\"Elément\", \"%s\", \"%s\", %d, "
               "%s, %s, %d, %d, %s, %s, \"%s\", 0)",
               Compte, Regul, Mode, l.Reel(Base), l.Reel(Pct), Div, Dvs, l.Booleen(Coche), l.Booleen(NP1), Tva));
  }
  static std::vector<std::string> Lignes(const std::string& Ref) {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.TVA_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"" + Ref + "\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(ChargesConstateesAvance, EcritureDesChargesConstateesDAvance) {
  ASSERT_TRUE(Ouvert());
  Element(0, "61300000", "48600000", 1200, 50, 0, 0);      // 600
  Element(0, "61300000", "48600000", 1200, 0, 3, 12);      // 300, prorated
  Element(0, "61300000", "48600000", 1200, 50, 3, 12);     // both: nothing
  Element(0, "61300000", "48600000", 1200, 0, 0, 0);       // neither: nothing
  Element(0, "61300000", "48600000", -1200, 50, 0, 0);     // a credit note: -600
  Element(0, "61300000", "48600000", 999, 100, 0, 0, false);  // not selected
  Element(0, "61300000", "48600000", 888, 100, 0, 0, true, true);  // the next exercise's
  Element(1, "70600000", "48700000", 777, 100, 0, 0);      // another mode
  std::unique_ptr<TORIGenRetour> r = GenererEcritureConstateAvance(tcaChargeConstateAvance, false, true, true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_EQ(Lignes("ORI_RCCA"), (std::vector<std::string>{"48600000|600|0|", "61300000|0|600|", "48600000|300|0|",
                                                          "61300000|0|300|", "61300000|600|0|", "48600000|0|600|"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CAO_ANNEXE, CAO_MT FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"48600000|0|600", "48600000|0|300", "48600000|0|-600"}));
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT, JNL_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RCCA\"", "DB_D_COMPTA"),
            std::vector<std::string>{"True|OD"});
  const std::vector<std::string> notes = LignesRequete(
      "SELECT LE_NOTE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RCCA\" ORDER BY "
      "L.LE_CODE",
      "DB_D_COMPTA");
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_NE(notes[0].find("Elément montant: 1 200,00 à 50,00% = 600,00"), std::string::npos) << notes[0];
  EXPECT_NE(notes[2].find("Elément montant: 1 200,00 proratisé par 3/12 = 300,00"), std::string::npos) << notes[2];

  // A second run replaces the entry.
  r = GenererEcritureConstateAvance(tcaChargeConstateAvance, false, true, true);
  EXPECT_EQ(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RCCA\"", "DB_D_COMPTA").size(), 1u);
}

TEST_P(ChargesConstateesAvance, TVADesProduitsEtPeriodes) {
  ASSERT_TRUE(Ouvert());
  Element(1, "70600000", "48700000", 1000, 10, 0, 0, true, false, "T20");
  Element(1, "70600000", "48700000", -500, 10, 0, 0, true, false, "T20");
  std::unique_ptr<TORIGenRetour> r = GenererEcritureConstateAvance(tcaProduitConstateAvance, false, true, true);
  ASSERT_TRUE(r);
  // The product line carries the VAT code, whatever its side; the regularisation line none.
  EXPECT_EQ(Lignes("ORI_RPCA"),
            (std::vector<std::string>{"70600000|100|0|T20", "48700000|0|100|", "48700000|50|0|", "70600000|0|50|T20"}));

  // Within the exercise the next exercise's items are not seen, and the reverse.
  Element(2, "61300000", "40810000", 100, 100, 0, 0, true, true);
  TGenererEcritureAssistant n;
  EXPECT_EQ(PreparerEcritureConstateAvance(n, tcaChargeAPayer, false, true), 0);
  Revision(EncodeDate(2025, 3, 31), "OD");
  TGenererEcritureAssistant np1;
  EXPECT_EQ(PreparerEcritureConstateAvance(np1, tcaChargeAPayer, false, true), 1);
  TGenererEcritureAssistant autre;
  EXPECT_EQ(PreparerEcritureConstateAvance(autre, tcaProduitConstateAvance, false, true), 0);
}

TEST_P(ChargesConstateesAvance, RapprochementEtRienAGenerer) {
  ASSERT_TRUE(Ouvert());
  Element(2, "61300000", "40810000", 100, 100, 0, 0, false);
  Element(2, "61300000", "40810000", 200, 100, 0, 0, true);
  // The reconciliation takes every item of the mode, the entry only the selected ones.
  TGenererEcritureAssistant rapprochement, ecriture;
  EXPECT_EQ(PreparerEcritureConstateAvance(rapprochement, tcaChargeAPayer, true, true), 2);
  EXPECT_EQ(rapprochement.NombreEcritureAGenerer(), 4);
  EXPECT_EQ(PreparerEcritureConstateAvance(ecriture, tcaChargeAPayer, false, true), 1);
  EXPECT_EQ(ecriture.NombreEcritureAGenerer(), 2);

  // Nothing selected in another mode: nothing, and interactively the offer to delete the assistant's entry.
  EXPECT_EQ(GenererEcritureConstateAvance(tcaProduitRecevoir, false, true, true), nullptr);
  EXPECT_TRUE(Dialogue->Messages.empty());
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (9, \"OD\", 2024, 12, \"ORI_RPAR\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (90, 9, \"70600000\", 31, 1, 0)");
  GenererEcritureConstateAvance(tcaProduitRecevoir, false, false, false);
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>{"Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?"});
  EXPECT_TRUE(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RPAR\"", "DB_D_COMPTA").empty());

  // Without a revision journal nothing is generated.
  Dialogue->Messages.clear();
  Revision(EncodeDate(2024, 12, 31), "");
  EXPECT_EQ(GenererEcritureConstateAvance(tcaChargeAPayer, false, true, true), nullptr);
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_TRUE(LignesRequete("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"ORI_RCAP\"", "DB_D_COMPTA").empty());
}

TEST_P(ChargesConstateesAvance, ElementEnregistreEtRelu) {
  ASSERT_TRUE(Ouvert());
  TypeEnregChargeConstateAvance e = InitialiserEnregCharge(tcaChargeConstateAvance);
  EXPECT_EQ(e.CptRegul, "48600000");
  EXPECT_EQ(e.LibelleEcriture, "Charges constatées d'avance");
  EXPECT_EQ(e.Pourcentage, C(100));
  EXPECT_TRUE(e.Cocher);
  EXPECT_FALSE(e.RevNp1);
  Compta("UPDATE COMPTE SET TVA_CODE = \"T20\" WHERE CPT_CODE = \"61300000\"");
  e.Compte = "61300000";
  e.Montant = C(1200);
  e.Pourcentage = C(0);
  e.Prorata = {C(3), C(12)};
  e.ECRGed = "GED;12";
  // An item that came from an entry: tied to its only line of that account and amount.
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (5, \"OD\", 2024, 6, \"FAC\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (51, 5, \"61300000\", 3, 1200, 0)");
  const int32_t code = EnregistrerLigne(e);
  Rev(Format("UPDATE CHARGE_CONSTATE_AVANCE SET ECR_CODE = 5 WHERE CCA_CODE = %d", code));
  const TypeEnregChargeConstateAvance lu = LireEnregCharge(code);
  EXPECT_EQ(lu.Compte, "61300000");
  EXPECT_EQ(lu.MontantConstateAvance, C(300));
  EXPECT_EQ(lu.ECRGed, "GED;12");
  EXPECT_EQ(lu.CodeTVA, "T20");
  EXPECT_EQ(lu.TauxTVA, C(20));
  EXPECT_EQ(lu.LeCode, 51);
  EXPECT_EQ(lu.EcrCode, -1);
  EXPECT_THROW(LireEnregCharge(code + 100), EGestion);
  // Stored again on the same row.
  EXPECT_EQ(EnregistrerLigne(lu), code);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION"), std::vector<std::string>{"1"});
}

// A prepaid charge on an account still to create, with an analytic setting, runs the account form when the
// collaborator may create it; without the setting, or in another mode, it does not.
TEST_P(ChargesConstateesAvance, CompteACreerAvecAnalytique) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CCCG')");
  ChargerSecuritesEnMemoire();
  std::vector<std::string> demandes;
  TModifCompte::DefinirFenetreCompte([&demandes](TModifCompte& M, TModifCompte::TOnglet) {
    demandes.push_back(M.FTableCompte->FieldByName("CPT_CODE").AsString() + "|" + M.FTableCompte->FieldByName("CPT_CATEG").AsString());
    return false;
  });
  Element(0, "62600000", "48600000", 100, 100, 0, 0);
  Rev("UPDATE CHARGE_CONSTATE_AVANCE SET SEC_N1 = \"A\"");
  Element(0, "62700000", "48600000", 100, 100, 0, 0);
  Element(2, "62800000", "40810000", 100, 100, 0, 0);
  Rev("UPDATE CHARGE_CONSTATE_AVANCE SET SEC_N1 = \"A\" WHERE CPT_CODE = \"62800000\"");
  for (TTypeConstateAvance m : {tcaChargeConstateAvance, tcaChargeAPayer}) {
    TGenererEcritureAssistant g;
    PreparerEcritureConstateAvance(g, m, false, true);
  }
  EXPECT_EQ(demandes, std::vector<std::string>{"62600000|G"});
  // Refused: nothing of the account left behind.
  EXPECT_TRUE(LignesRequete("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = \"62600000\"", "DB_D_COMPTA").empty());
}

// A wait window that runs its work and notes "name|text|position/maximum" once it is done.
class TAttenteNotee : public IFormAttente {
public:
  TAttenteNotee(TAttente& A, std::vector<std::string>& Journal) : FAttente(A), FJournal(Journal) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FErreur = FAttente.LancerTraitement(&FAttente);
    FJournal.push_back(FAttente.Name() + "|" + FAttente.Texte() + "|" + std::to_string(FAttente.Position()) + "/" +
                       std::to_string(FAttente.ValeurMax()));
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>& FJournal;
  bool FErreur = false;
};

// Opening the list: an item whose line was deleted shows 0, unselected; one whose line moved to the other class
// goes; the total takes every item, selected or not, of the mode and exercise only.
TEST_P(ChargesConstateesAvance, VerificationAuChargementEtTotal) {
  ASSERT_TRUE(Ouvert());
  Element(0, "61300000", "48600000", 1000, 50, 0, 0, false);
  Element(0, "61300000", "48600000", 400, 100, 0, 0);
  Element(0, "61300000", "48600000", 300, 100, 0, 0);
  Element(1, "70600000", "48700000", 900, 100, 0, 0);
  Element(0, "61300000", "48600000", 800, 100, 0, 0, true, true);
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"OD\", 2024, 12)");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR) VALUES (31, 1, \"70600000\", 1)");
  Rev("UPDATE CHARGE_CONSTATE_AVANCE SET LE_CODE = 30 WHERE CCA_MT_SAISIE = 400");
  Rev("UPDATE CHARGE_CONSTATE_AVANCE SET LE_CODE = 31 WHERE CCA_MT_SAISIE = 300");
  EXPECT_EQ(TotalConstateAvance(tcaChargeConstateAvance), Currency::DepuisEntier(1200));
  // In its wait window: a step per item with a line, out of the three items of the list.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&attentes](TAttente& A) { return std::make_unique<TAttenteNotee>(A, attentes); });
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  VerifierChargementConstateAvance(tcaChargeConstateAvance);
  EXPECT_EQ(attentes, std::vector<std::string>{"AttenteChargement|Chargement en cours...|2/3"});
  EXPECT_EQ(LignesRequete("SELECT CCA_MT_SAISIE, LE_CODE FROM CHARGE_CONSTATE_AVANCE WHERE CCA_MODE = 0 AND CCA_COCHER = FALSE "
                          "AND CCA_REV_NP1 = FALSE ORDER BY CCA_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"1000|0", "0|30"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION"), std::vector<std::string>{"4"});
  EXPECT_EQ(TotalConstateAvance(tcaChargeConstateAvance), Currency::DepuisEntier(500));
  EXPECT_EQ(QuestionSuppressionConstateAvance(tcaChargeAPayer),
            "Etes-vous sûr de vouloir supprimer cette charge à payer ?\r\n Attention cela supprimera également le comparatif avec N-1 !");
}

// The generation from the window: the items read and the entry built in its wait window, which names each item's
// account as it goes, its bar counting the items, those of no amount included; the same entry made.
TEST_P(ChargesConstateesAvance, GenerationDansSonAttente) {
  ASSERT_TRUE(Ouvert());
  Element(0, "61300000", "48600000", 1200, 50, 0, 0);
  Element(0, "61400000", "48600000", 1200, 0, 0, 0);
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&attentes](TAttente& A) { return std::make_unique<TAttenteNotee>(A, attentes); });
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  std::unique_ptr<TORIGenRetour> r = GenererEcritureConstateAvance(tcaChargeConstateAvance, false, true, true, true);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_NE(std::find(attentes.begin(), attentes.end(), "AttenteGenerer|Traitement en cours 61400000|2/2"), attentes.end());
  EXPECT_EQ(Lignes("ORI_RCCA"), (std::vector<std::string>{"48600000|600|0|", "61300000|0|600|"}));
}

// The worksheet's groups: one regularisation account all selected has no subtotals, one mixed has them; a zero
// base gives a zero percentage; the prorata's text and size.
TEST_P(ChargesConstateesAvance, GroupesDeLEdition) {
  ASSERT_TRUE(Ouvert());
  Element(0, "61300000", "48600000", 1000, 50, 0, 0);
  Element(0, "61300000", "48600000", 365, 0, 30, 365);
  Element(0, "61300000", "48610000", 400, 100, 0, 0, true);
  Element(0, "62200000", "48610000", 200, 100, 0, 0, false);
  Element(0, "61300000", "48620000", 0, 100, 0, 0, false);
  const std::vector<TGroupeEditionConstateAvance> g = LireEditionConstateAvance(tcaChargeConstateAvance);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].CompteRegul, "48600000");
  EXPECT_FALSE(g[0].AvecSousTotaux());
  EXPECT_EQ(g[0].Total.Calcule, Currency::DepuisEntier(530));
  EXPECT_EQ(g[0].Total.Pourcentage(), Currency::DepuisDouble(38.83));
  EXPECT_EQ(g[0].Lignes[1].Prorata, "30/365");
  EXPECT_EQ(g[0].Lignes[1].TaillePolice, 8);
  EXPECT_TRUE(g[1].AvecSousTotaux());
  EXPECT_EQ(g[1].Selection.Montant, Currency::DepuisEntier(400));
  EXPECT_EQ(g[1].NonSelection.Calcule, Currency::DepuisEntier(200));
  EXPECT_EQ(g[2].Total.Pourcentage(), Currency());
  EXPECT_EQ(TexteProratEdition(Currency::DepuisDouble(1234.5), Currency::DepuisEntier(36500)), "1234.5/36500");
  EXPECT_EQ(TailleProrataEdition(Currency::DepuisDouble(1234.5), Currency::DepuisEntier(36500)), 6);
  EXPECT_EQ(TexteProratEdition(Currency(), Currency()), "");
}

// The worksheet's document marks follow the window's columns: on N the exercise's link and the previous one's, on
// N+1 the next exercise's link and the exercise's.
TEST_P(ChargesConstateesAvance, MarquesDocumentDeLEdition) {
  ASSERT_TRUE(Ouvert());
  for (const bool np1 : {false, true}) {
    SCOPED_TRACE(np1 ? "N+1" : "N");
    Rev("DELETE FROM CHARGE_CONSTATE_AVANCE");
    Revision(np1 ? EncodeDate(2025, 3, 31) : EncodeDate(2024, 12, 31), "OD");
    Element(0, "61300000", "48600000", 1000, 50, 0, 0, true, np1);
    Rev("UPDATE CHARGE_CONSTATE_AVANCE SET ECR_GED = \"GED;12\", ECR_GED_NM1 = \"\", ECR_GED_NP1 = \"\"");
    const std::vector<TGroupeEditionConstateAvance> g = LireEditionConstateAvance(tcaChargeConstateAvance);
    ASSERT_EQ(g.size(), 1u);
    ASSERT_EQ(g[0].Lignes.size(), 1u);
    EXPECT_EQ(g[0].Lignes[0].Document, !np1);
    EXPECT_EQ(g[0].Lignes[0].DocumentNM1, np1);
  }
}

// The control of external charges: an account met by two assistants once; a selected leasing contract brings its
// account and the default insurance account, an unselected one nothing; only situation entries on the two dates
// count, and the payments follow from them and the revised balance.
TEST_P(ChargesConstateesAvance, ControleDesChargesExternes) {
  ASSERT_TRUE(Ouvert());
  Element(0, "61300000", "48600000", 1000, 50, 0, 0);
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_COCHER) VALUES (1, \"61300000\", TRUE)");
  Rev("INSERT INTO CB_PARAM_COMPTE (CBP_ASSUR) VALUES (\"6160\")");
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CPT_CODE, CB_COCHER, CB_TYPE_FINANCEMENT) VALUES (\"C1\", \"61220000\", TRUE, 0)");
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, CPT_CODE, CB_COCHER, CB_TYPE_FINANCEMENT, CB_ASSUR_CPT_CODE) VALUES (\"C2\", \"61250000\", FALSE, "
      "1, \"61650000\")");
  EXPECT_EQ(ComptesControleChargeExterne(), (std::vector<std::string>{"61220000", "61300000", "61600000"}));
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"OD\", 2024, 1)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (2, \"OD\", 2024, 12)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (3, \"HA\", 2024, 1)");
  for (const char* v : {"(1, 1, \"61300000\", 1, 100, 0)", "(2, 1, \"61300000\", 2, 7, 0)", "(3, 2, \"61300000\", 31, 0, 50)",
                        "(4, 3, \"61300000\", 1, 900, 0)"})
    Compta(std::string("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES ") + v);
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES (\"61300000\", 1200, 0)");
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&attentes](TAttente& A) { return std::make_unique<TAttenteNotee>(A, attentes); });
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  const std::vector<TLigneControleChargeExterne> l = LireControleChargeExterne();
  ASSERT_EQ(l.size(), 3u);
  // Its wait window ends on the last account, at its place in the list.
  EXPECT_EQ(attentes, std::vector<std::string>{"AttenteControle|" + l[2].Libelle + "|2/3"});
  EXPECT_EQ(l[1].Libelle, "61300000 Compte 61300000");
  EXPECT_EQ(l[1].CCADebut, Currency::DepuisEntier(100));
  EXPECT_EQ(l[1].CAPDebut, Currency());
  EXPECT_EQ(l[1].CCAFin, Currency::DepuisEntier(50));
  EXPECT_EQ(l[1].Charge, Currency::DepuisEntier(1200));
  EXPECT_EQ(l[1].Reglement, Currency::DepuisEntier(1150));
  EXPECT_EQ(l[0].Reglement, Currency());
}

KEL_INSTANCIER_MAGASINS(ChargesConstateesAvance);

}  // namespace
}  // namespace kel

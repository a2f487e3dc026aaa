// The batch suspension on a real dossier (revision on 31/12/2024): the loans offered, every failed request
// listed with nothing written, then the requests written and the schedules built again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "yearend/loans/SuspensionsEmprunt.h"
#include "yearend/loans/tests/OutilsTestEmprunt.h"

namespace kel {
namespace {

using test_emprunt::D;

// Runs the batch suspension from the list of offered loans to the rebuilt schedules, recording
// what would be shown on screen. SetUp writes three loans and one suspension, and replaces the
// message dialog, the modal executor and the error window; the destructor takes all three out
// again. The test derives its requests from the offered ones through Demande, then submits an
// empty batch, a faulty one and a correct one. The order matters, because the later counts assume
// that the first two batches wrote nothing.
class SuspensionsLot : public TDossierOuvertMagasinTest {
protected:
  SuspensionsLot() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Dialogue stays null when the dossier did not open; the test stops at ASSERT_TRUE(Ouvert())
    // before using it.
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    p.Post();
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurDirect>());
    // The callback captures this, so it must not outlive the fixture. Titres grows with each
    // window shown, while Erreurs keeps the lines of the latest one only.
    TFormIntErreurs::DefinirFenetre([this](TFormIntErreurs& f) {
      Titres.push_back(f.Caption);
      Erreurs.assign(f.Liste().Lignes().begin(), f.Liste().Lignes().end());
      return static_cast<int>(mrOk);
    });
    // M monthly from 1/2/2024, already suspended for May and June 2024; Q quarterly from 15/11/2024; Z without
    // first payment date.
    Emprunt("M", D(1, 2, 2024), 0, 1);
    // The fixture's Emprunt dates the drawdown 31 days before the first payment, here 15/10/2024.
    // It stores no schedule, so any AMORTISSEMENT row seen later comes from the batch.
    Emprunt("Q", D(15, 11, 2024), 1, 15);
    Rev("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MT_NOMINAL) VALUES (\"Z\", 1000)");
    Rev("INSERT INTO SUSPENSION (SUS_CODE, EMP_NUMERO, SUS_ANNEE, SUS_MOIS, SUS_NB_ECH, SUS_ASSURANCE, SUS_COMMISSION, "
        "SUS_OPTION) VALUES (5, \"M\", 2024, \"05\", 2, FALSE, FALSE, 0)");
  }
  // The body runs before the members are destroyed, so the window callback is gone before Titres
  // and Erreurs are.
  ~SuspensionsLot() override {
    TFormIntErreurs::DefinirFenetre({});
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Runs the form at once and passes its own result back, so the answer given by the error
  // window's callback can reach the caller.
  struct TExecuteurDirect : IExecuteurModal {
    int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
  };
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Emprunt(const std::string& Numero, TDateTime PremierVersement, int Periodicite, int Jour) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, EMP_DATE_DEBLOC, "
               "EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_TX_INT) VALUES (%s, "
               "\"E\", 12000, 12000, %s, %s, 12, %d, %d, 0, 6)",
               l.Texte(Numero), l.LaDate(PremierVersement - 31), l.LaDate(PremierVersement), Jour, Periodicite));
  }
  static int Compter(const std::string& Sql) { return KELBdd::CompterNbEnregRequete("DB_D_REVISION", Sql); }
  // Each d is a copy, so the offered list can be reused for several requests on the same loan.
  // Only year, month and number of instalments change; the insurance and commission flags keep the
  // values offered.
  static TDemandeSuspension Demande(const std::vector<TDemandeSuspension>& Offertes, const std::string& Numero,
                                    int Annee, int Mois, int Nb) {
    for (TDemandeSuspension d : Offertes)
      if (d.Numero == Numero) {
        d.Suspension.Annee = Annee;
        d.Suspension.Mois = Mois;
        d.Suspension.Nb_Echeances = Nb;
        return d;
      }
    // ADD_FAILURE is used because the fatal gtest assertions need a function returning void.
    ADD_FAILURE() << Numero;
    return {};
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
  std::vector<std::string> Titres, Erreurs;
};

TEST_P(SuspensionsLot, DemandesControleesPuisEnregistrees) {
  ASSERT_TRUE(Ouvert());
  // Z is not offered: a loan without a first payment date has nothing to measure a suspension
  // against.
  const std::vector<TDemandeSuspension> offertes = EmpruntsSuspensionEnLot();
  ASSERT_EQ(offertes.size(), 2u);
  EXPECT_EQ(offertes[0].Numero, "M");
  EXPECT_EQ(offertes[1].Numero, "Q");
  EXPECT_EQ(offertes[1].Suspension.Nb_Echeances, 1);
  EXPECT_TRUE(offertes[1].Suspension.Assurance && offertes[1].Suspension.Commission);

  // No loan chosen.
  EXPECT_FALSE(EnregistrerSuspensionsEnLot({}));
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Vous devez au minimum choisir un emprunt !"});

  // Every failed request listed, the first failed rule of each; nothing written.
  EXPECT_FALSE(EnregistrerSuspensionsEnLot({Demande(offertes, "M", 2024, 4, 4), Demande(offertes, "Q", 2024, 0, 1),
                                            Demande(offertes, "M", 2024, 6, 1), Demande(offertes, "Q", 2023, 11, 1),
                                            Demande(offertes, "Q", 2024, 11, 1), Demande(offertes, "M", 2024, 7, 1)}));
  EXPECT_EQ(Titres, std::vector<std::string>{"Anomalies existantes dans les demandes de suspension"});
  // Lines follow the order of the requests, one per failure. Q for November 2023 also precedes the
  // first payment's date but gets the message about the year alone.
  EXPECT_EQ(Erreurs, (std::vector<std::string>{
                         "Emprunt N° M : La suspension saisie est sur une période déjà suspendue !",
                         "Emprunt N° Q : L'annnée et le mois de la suspension doivent être renseignés.",
                         "Emprunt N° M : La suspension saisie est sur une période déjà suspendue !",
                         "Emprunt N° Q : L'annnée de la suspension ne peut être inférieure à l'année du premier "
                         "versement.",
                         "Emprunt N° Q : La date de suspension doit être supérieure à la date du premier versement.",
                     }));
  // The one row is the suspension written by SetUp.
  EXPECT_EQ(Compter("SELECT SUS_CODE FROM SUSPENSION"), 1);
  EXPECT_EQ(Compter("SELECT AM_CODE FROM AMORTISSEMENT"), 0);

  // Right requests: written, each schedule built with its suspension.
  EXPECT_TRUE(EnregistrerSuspensionsEnLot({Demande(offertes, "M", 2024, 8, 1), Demande(offertes, "Q", 2025, 2, 1)}));
  // Still the title from the faulty batch: the correct one opened no error window.
  EXPECT_EQ(Titres.size(), 1u);
  EXPECT_EQ(Compter("SELECT SUS_CODE FROM SUSPENSION WHERE EMP_NUMERO = \"M\""), 2);
  // The month is stored as two-character text, so February is "02", not 2.
  EXPECT_EQ(Compter("SELECT SUS_CODE FROM SUSPENSION WHERE EMP_NUMERO = \"Q\" AND SUS_ANNEE = 2025 AND SUS_MOIS = "
                    "\"02\" AND SUS_NB_ECH = 1"),
            1);
  // Three rows with three distinct codes: the new ones collide neither with the existing 5 nor
  // with each other.
  EXPECT_EQ(Compter("SELECT DISTINCT SUS_CODE FROM SUSPENSION"), 3);
  EXPECT_GT(Compter("SELECT AM_CODE FROM AMORTISSEMENT WHERE EMP_NUMERO = \"M\""), 12);
  EXPECT_GT(Compter("SELECT AM_CODE FROM AMORTISSEMENT WHERE EMP_NUMERO = \"Q\""), 12);
  // The suspended February 2025 payment of Q carries no capital.
  TEmprunt q;
  q.SetNumeroEmprunt("Q");
  q.Tableau().ChargerTout();
  // Without this flag the loop would pass unnoticed if no line fell on 15/2/2025, the quarter
  // after Q's first payment.
  bool vu = false;
  for (int32_t i = 0; i < q.Tableau().Liste().Count(); ++i)
    if (q.Tableau().Liste()[i].Am_Date == D(15, 2, 2025)) {
      vu = true;
      EXPECT_EQ(q.Tableau().Liste()[i].Am_Mt_Capital_Remb, Currency());
    }
  EXPECT_TRUE(vu);
}

// Instantiates the fixture for its parameters; TEST_P registers a pattern and runs nothing by
// itself.
KEL_INSTANCIER_MAGASINS(SuspensionsLot);

}  // namespace
}  // namespace kel

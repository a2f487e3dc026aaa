// The amount edits and grid cells of the year-end windows typed as a user types them, on a filled dossier: what each
// stores once the field is left and the window saved its own way. The closing table itself is TableFermetures.h's.
#include <QApplication>
#include <QLocale>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/NombresC.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/LocaleFrancaise.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/demarrage/tests/FermeturesFenetres.h"
#include "yearend/leasing/qt/F_AsCreditBailEcheancier.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "assets/yearend/qt/F_SaisieRapideUO.h"
#include "yearend/bank/ComplementBanque.h"
#include "yearend/bank/qt/F_ASCBCRecap.h"
#include "yearend/cashcontrol/qt/F_AsCtrlCaisse.h"
#include "yearend/stocks/qt/F_ASSaisieStocks.h"
#include "yearend/vehicletaxes/AssistantTVTS.h"
#include "yearend/vehicletaxes/qt/F_AsCalculeTvts.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/periodic/qt/F_AsListeCharge.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoir.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/fees/qt/F_AsDas2.h"
#include "yearend/leasing/qt/F_AsCreditBail.h"
#include "yearend/leasing/qt/F_AsListeCreditBail.h"
#include "yearend/loans/qt/F_AsEmprunt.h"
#include "yearend/loans/qt/F_AsListeEmprunt.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/vehicletaxes/qt/F_AsTvts.h"
#include "yearend/workinprogress/qt/F_ASTravauxEnCours.h"
#include "yearend/cet/qt/F_CET.h"
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"
#include "vat/qt/F_GestionRegulTVAMoisEnCours.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"
#include "yearend/partners/qt/F_ICCGestInt.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"
#include "yearend/fees/qt/F_AsDas2EDI.h"
#include "yearend/bankcharges/AgiosAPayer.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayer.h"
#include "yearend/cet/qt/F_ParamCetTaxeAdd.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/partners/qt/F_AR_Parametrage.h"
#include "yearend/partners/qt/F_ICCParamGeneral.h"
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"
#include "yearend/payrolltax/qt/FC_Parametrage.h"
#include "yearend/payrolltax/qt/TGAPParametrage.h"
#include "yearend/doubtful/qt/F_GestionCreancesParamCompte.h"
#include "yearend/fees/qt/F_AsDas2Param.h"
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"
#include "yearend/deductions/assistant/qt/F_ParamDPIDPA.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirParamCompte.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"
#include "yearend/loans/qt/F_EmpruntParamCompte.h"
#include "yearend/mixedcharges/qt/F_TCTransfertCharges.h"
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"
#include "yearend/tic/qt/F_AsTIC.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISGestionBaseAcompte.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/mixedcharges/SaisieChargesMixtes.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/qt/F_Immeuble.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"
#include "yearend/payrollassistants/qt/F_ASProvCP.h"
#include "yearend/payrollassistants/qt/F_ASDetailPlusPayes.h"
#include "yearend/payrollassistants/qt/F_ASRTTComp.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"
#include "yearend/payrolltax/qt/F_RapprochementDSN.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSAsPeriodes.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"
#include "yearend/prepaid/ChargeConstateAvance.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/doubtful/qt/F_GestionCreancesClients.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/stocks/qt/F_ASDetailStocks.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"
#include "revision/qt/F_NotesCompte.h"
#include "yearend/cet/qt/F_CET_Etablissement.h"
#include "yearend/cet/qt/F_CFE_Detail.h"
#include "yearend/doubtful/qt/F_AsAvanceEtAcompte.h"
#include "yearend/doubtful/qt/F_AsGestionMotifCreanceClient.h"
#include "yearend/holdings/qt/F_VMP_Parametrage.h"
#include "yearend/partners/FeuillePresenceAG.h"
#include "yearend/partners/qt/F_FeuillePresenceAG.h"
#include "yearend/partners/qt/F_GestionTiersJG.h"
#include "yearend/partners/qt/F_ICCSaisieCapSoc.h"
#include "yearend/partners/qt/F_ICCSaisieMVTS.h"
#include "yearend/partners/qt/F_ICCTauxMaxiDeduc.h"
#include "yearend/partners/qt/F_Saisie2072Adr.h"
#include "yearend/payrolltax/qt/TGAPTarifs.h"
#include "yearend/taxepro/qt/F_TP_TaxePro.h"
#include "yearend/tvvi/qt/F_GestionEntite.h"
#include "yearend/vehicletaxes/qt/F_AsTarifTvts.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"
#include "dossier/ModulesAnnexes.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_SelectionChapitre.h"
#include "accounting/bank/qt/F_KELBanqueChSolde.h"
#include "entries/windows/qt/F_Tiers.h"
#include "accounting/PlanComptable.h"
#include "accounting/qt/F_ModifCompte.h"
#include "accounting/qt/F_Unite.h"
#include "dossier/DroitsCollaborateur.h"
#include "booklet/engine/U_Generation.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"
#include "assets/maintenance/qt/F_GestionCessions.h"

namespace kel {
namespace {

using namespace fermetures;

struct TLigneMontant {
  const char* Fenetre;
  const char* Edit;  // the edit's object name
  std::function<void()> Remplir;
  std::function<void()> Ouvrir;
  const char* Requete;  // the stored amount, read in the dossier's revision base
  const char* Initial;  // as the dossier holds it before
  const char* Attendu = "1500,5";  // 1 500,50 stored
  // A grid's amount cell: Edit names the grid, the cell its line and column.
  int Ligne = -1;
  int Colonne = -1;
  // The key that leaves the field, as its rules say.
  Qt::Key Sortie = Qt::Key_Tab;
  // The saving button, by object name or caption; none: the usual closing captions.
  const char* Bouton = nullptr;
  // The message a letter typed after the figure shows; none: the key filters it.
  const char* MessageLettre = nullptr;
  const char* Base = "DB_D_REVISION";
  // The question its rules ask on every saving or closing, answered otherwise than Yes.
  const char* Question = nullptr;
  // Set for a field of an entry form the window opens: the command that opens it from the window (Ouvrir shows the
  // window); the window is closed by its own closing button after the form.
  std::function<void(QWidget*)> Passage = nullptr;
  // Set for a form that shows a line once chosen: that choice, before the figure is typed.
  std::function<void(QWidget*)> Preparer = nullptr;
  // The question asked only after a change: not after the letter, which changes nothing.
  bool QuestionSiChange = false;
  // Set where the window refuses to close on an unreadable amount (its message shown again): the figure is then
  // typed back as the user corrects it, and the window closed.
  bool LettreGardeLaFenetre = false;
  // Set where the figure needs a dossier of its own: the dossier the letter is typed on.
  std::function<void()> RemplirLettre = nullptr;
  // A rate, a price or a quantity: "12,5" and "12.5" both store 12,5.
  bool Taux = false;
  // Set where "45O" cannot be typed as itself: why.
  const char* Sans45O = nullptr;
};

// The row's button, else the first of the usual closing captions the window shows.
QPushButton* BoutonDeSortie(QWidget* W, const char* Bouton) {
  std::vector<const char*> boutons{"&Fermer", "&Valider", "&OK", "OK"};
  if (Bouton) boutons = {Bouton};
  for (const char* t : boutons)
    for (QPushButton* p : W->findChildren<QPushButton*>())
      if ((p->text() == QString::fromUtf8(t) || p->objectName() == QString::fromUtf8(t)) && p->isVisible()) return p;
  ADD_FAILURE() << "pas de bouton " << (Bouton ? Bouton : "&Fermer");
  return nullptr;
}

// The field of Fenetre that has the focus (a grid's cell editor once the first key opened it), else Cible.
QWidget* Focalise(QWidget* Fenetre, QWidget* Cible) {
  QWidget* f = QApplication::focusWidget();
  return f != nullptr && Fenetre->isAncestorOf(f) ? f : Cible;
}

// The keys of a text as a user types them on a field of Fenetre (Cible, or the cell editor the grid Cible opens):
// a point from the keypad.
void TaperTouches(QWidget* Fenetre, QWidget* Cible, const std::string& Texte) {
  const bool grille = qobject_cast<QAbstractItemView*>(Cible) != nullptr;
  for (char c : Texte) {
    QWidget* w = grille ? Focalise(Fenetre, Cible) : Cible;
    if (c == '.') QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
    else QTest::keyClick(w, c);
  }
}


// R4. A statement of March of the open dossier in the firm's store, and the window that corrects its balances.
void ReleveBancaire() {
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM KEL_BANQUE");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, "
                                     "KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_TRANSFERT, KEL_AVANC) VALUES (1, " +
                                         KELValSQLJet::Instance().Texte(CodeCabinetEnCours()) + ", " +
                                         KELValSQLJet::Instance().Texte(CodeDossierEnCours()) + ", '30003', '01234', '00012345678', " +
                                         D(2024, 3, 1) + ", " + D(2024, 3, 31) + ", 1000, 1020, 0, -1)");
}
void OuvrirChangementSolde() {
  TFormKELBanqueChSolde f;
  f.FRelEnCours = 1;
  ExecuterModal(f);
}

// Group R3: one unit of two decimals, its bounds whole.
void UniteHeure() {
  Compta("DELETE FROM UNITE");
  Compta("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC, UN_MINQTE, UN_MAXQTE, UN_MINPRIXUNI, UN_MAXPRIXUNI) VALUES "
         "('H', 'Heure', 2, 1, 100, 2, 250)");
}

// Group R5: the January return of 2024 being generated, a normal-rate code, one customer's amount due and one
// correction of its month.
int32_t DeclarationTVAJanvier = 0;
void MoisDeclarationTVA() {
  Compta("DELETE FROM TVA");
  if (!KELBdd::ExisteValeur("DB_D_COMPTA", "COMPTE", "CPT_CODE", "445710"))
    Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"445710\", \"TVA\", FALSE)");
  Compta("INSERT INTO TVA (TVA_CODE, TVA_DATE_VALIDITE, TVA_LIB, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", NULL, "
         "\"Taux normal\", 20, \"445710\", \"08\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  for (const char* t : {"DUS_TVA", "REGUL_TVA", "LIGNE_CERFA_TVA", "CERFA_TVA"}) Compta(std::string("DELETE FROM ") + t);
  Compta("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 1, FALSE, FALSE, 0)");
  DeclarationTVAJanvier = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(CT_CODE) AS C FROM CERFA_TVA")->FieldByName("C").AsInteger();
  Compta(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, DUT_OPERATION, TVA_CODE, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, "
                "DUT_ESC_NON_ECH, DUT_AUTRES, DUT_AVANCE_CLT, DUT_REPORT_EX, DUT_DATE_TAUX) VALUES (1, %d, \"A1\", \"TN\", 1200, 0, "
                "0, 0, 0, 200, FALSE, NULL)",
                DeclarationTVAJanvier));
  Compta(Format("INSERT INTO REGUL_TVA (RGT_CODE, CT_CODE, TVA_CODE, RGT_OPERATION, RGT_TYPE, RGT_LIB, RGT_MONTANT, RGT_TTC, "
                "RGT_REPORT_EX, RGT_DATE_TAUX) VALUES (1, %d, \"TN\", \"A1\", \"REGU\", \"Regularisation\", 1000, 1200, FALSE, NULL)",
                DeclarationTVAJanvier));
}
template <class F>
void OuvrirMoisTVA() {
  F f;
  f.MoisD = 1;
  f.AnneeD = 2024;
  f.CtCodeD = DeclarationTVAJanvier;
  f.NouvelD = true;
  ExecuterModal(f);
}

// Group R5: the fixed-asset base open, without assets or disposals.
void ViderImmobilisations() {
  InstallerModuleImmo();
  if (!DataModuleBDDImmo().DatabaseD_IMMO().Connected()) DataModuleBDDImmo().OuvrirDossier(false);
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM CESSION");
  KELBdd::ExecuterSQL("DB_D_IMMO", "DELETE FROM IMMOBILISATIONS");
}

// Group R5, subsystem 25: an asset of four units, one of them sold for 200.
void ImmoACederMontants() {
  ViderImmobilisations();
  const auto immo = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_IMMO", Sql); };
  immo("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI, IM_STRUCT, IM_STRUCT_TYPE, IM_DATE, IM_VAL, IM_QTE, "
       "IM_MONNAIE) VALUES ('C40300', 'Presse hydraulique', '21540000', 'C40300', TRUE, " + D(2024, 3, 1) + ", 1000, 4, 'E')");
  immo("INSERT INTO CESSION (IM_NUM, CE_DATE, CE_DEJ_CED, CE_CODE, CE_CESSION, CE_VAL_VENT, CE_CODE_AMORT, "
       "CE_TYPE_CESSION, CE_MON_CESSION, CE_MON_VAL_VENT) VALUES ('C40300', " + D(2024, 6, 30) +
       ", 1, 'Q', 1, 200, TRUE, 'V', 'E', 'E')");
  DataModuleBDDImmo().Rafraichir();
}

const std::vector<TLigneMontant>& Montants() {
  static const std::vector<TLigneMontant> m = {
      // The corporate-tax amounts are whole euros, rounded half up: 1 500,50 is stored 1 501.
      {"TFormISCalcul_IS", "EditMonnaieAbattement", CalculImpot,
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       "SELECT CALC_ABAT FROM CALCUL_IMPOT", "0", "1501"},
      // Row 1's base, an amount edit without cents of its own filter.
      {"TFormISCalcul_IS", "EditMonnaieBase1",
       [] {
         CalculImpot();
         Rev("UPDATE CALCUL_IMPOT SET CALC_BASE1 = 0");
       },
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       "SELECT CALC_BASE1 FROM CALCUL_IMPOT", "0", "1501"},
      {"TFormAsDas2Saisie", "EditAvantage",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_AN_NAT = \"T\", DAS2_AN_MT = 30 WHERE TIER_CODE = 2");
       },
       [] {
         TDas2 d;
         d.Ouvrir();
         TFormAsDas2Saisie s(d);
         s.DatePerDeb = d.Perdeb();
         s.DatePerFin = d.Perfin();
         s.TierCode = 2;
         s.ShowModal();
       },
       "SELECT DAS2_AN_MT FROM DAS2 WHERE TIER_CODE = 2", "30"},
      {"TFormValeurMobilierePlacement", "EditMonnaieProvOuv", Titres,
       [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); }, "SELECT VMP_PROV_OUV FROM VMP WHERE VMP_CODE = 2", "0"},
      // The leasing contract's initial deposit, its VAT recoverable at the rate it holds.
      {"TFormAsCreditBail", "EditDepotInit",
       [] {
         ContratCreditBail();
         Rev("UPDATE CREDIT_BAIL SET CB_DEPOT_INIT = 100, CB_TVA_RECUP = TRUE");
       },
       [] { TFormAsCreditBail(tfCreditBail).AfficherFeuille("CB1"); }, "SELECT CB_DEPOT_INIT FROM CREDIT_BAIL", "100"},
      // The loan's guarantee, no characteristic of its schedule.
      {"TFormAsEmprunt", "EditMtGarantie",
       [] {
         Emprunts();
         Rev("UPDATE EMPRUNT SET EMP_MT_GARANTIE = 100");
       },
       [] { TFormAsEmprunt().AfficherFeuille("E1"); }, "SELECT EMP_MT_GARANTIE FROM EMPRUNT", "100"},
      // Montants des autres fenêtres
      {"TFormAsChargePeriodiqueSaisie", "EditMontant", ChargesPeriodiques,
       [] {
         TypeEnregChargePeriodique e;
         e.Cper_Code = 1;
         e.Compte = "61300000";
         e.CptRegul = "48600000";
         e.LibelleEcriture = "CCA - Loyer";
         e.Montant = Currency::DepuisEntier(730);
         e.DateDebut = EncodeDate(2024, 7, 1);
         e.DateFin = EncodeDate(2025, 6, 30);
         TFormAsChargePeriodiqueSaisie().CreerAffectModifChargePeriodique(e);
       },
       "SELECT CPER_MT_SAISIE FROM CHARGE_PERIODIQUE", "730", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK"},
      {"TFormAsChargeConstateAvanceSaisie", "EditMontant", ChargesConstateesAvance,
       [] {
         const int32_t code = std::stoi(LignesRequete("SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE", "DB_D_REVISION").at(0));
         TFormAsChargeConstateAvanceSaisie().CreerAffectModifChargeConstAvance(LireEnregCharge(code));
       },
       "SELECT CCA_MT_SAISIE FROM CHARGE_CONSTATE_AVANCE", "100", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION",
       "Voulez-vous générer l'écriture de l'DAZ : charges constatées d'avance ?"},
      {"TFormDistribDividendeDetail", "DBEditMontant", Affectation, [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); },
       "SELECT DIV_MONTANT FROM DIVIDENDE WHERE DIV_CODE = 1", "1000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr,
       "DB_D_COMPTA"},
      // The amount typed in "Div. saisi" of the first partner, left by Enter.
      {"TFormDistribDividendeDetail", "DBGridLignes", Affectation, [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); },
       "SELECT LD_MT_SAISI FROM LIGNE_DIVIDENDE WHERE LD_CODE = 1", "0", "1500,5", 0, 3, Qt::Key_Return, "BitBtnFermer", nullptr,
       "DB_D_COMPTA"},
      // A movement's debit and credit, left by Enter.
      {"TFormICCSaisieMVTS", "DBGridMvts", InteretsComptesCourants,
       [] {
         TFormICCSaisieMVTS f;
         f.FCptAss = "45510000";
         f.FIntAss = "Associé A";
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_MVT_CRE FROM ICC_MVTS WHERE ICC_MVT_LIB = 'Apport'", "1000", "1500,5", 0, TFormICCSaisieMVTS::colCre, Qt::Key_Return,
       "BitBtnFermer"},
      {"TFormICCSaisieMVTS", "DBGridMvts", InteretsComptesCourants,
       [] {
         TFormICCSaisieMVTS f;
         f.FCptAss = "45510000";
         f.FIntAss = "Associé A";
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_MVT_DEB FROM ICC_MVTS WHERE ICC_MVT_LIB = 'Retrait'", "250", "1500,5", 1, TFormICCSaisieMVTS::colDeb, Qt::Key_Return,
       "BitBtnFermer"},
      {"TFormICCSaisieCapSoc", "DBGridCapSoc", InteretsComptesCourants,
       [] {
         TFormICCSaisieCapSoc f;
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_CS_AUG FROM ICC_CAPSOC WHERE ICC_CS_LIB = 400", "1000", "1500,5", 0, TFormICCSaisieCapSoc::colAug, Qt::Key_Return,
       "BitBtnFermer"},
      // A purchase's amount in the securities' lines, left by Enter.
      {"TFormValeurMobilierePlacement", "DBGridVMP", Titres, [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); },
       "SELECT LGN_VMP_MONTANT FROM LIGNE_VMP WHERE VMP_CODE = 2", "1000", "1500,5", 0, TFormValeurMobilierePlacement::colMontant,
       Qt::Key_Return, nullptr, nullptr, "DB_D_REVISION", "Voulez-vous mettre à jour le cours ?"},
      {"TFormFC_FormationContinue", "FC_FPC_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_FPC_N FROM FORMATION_CONTINUE", "200000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_CIF_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_CIF_N FROM FORMATION_CONTINUE", "200000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_DEP_LIB_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_DEP_LIB_N FROM FORMATION_CONTINUE", "10", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_MT_DU_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_MT_DU_N FROM FORMATION_CONTINUE", "100", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "FC_MT_TVA_EnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_MT_TVA_N FROM FORMATION_CONTINUE", "20", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormFC_FormationContinue", "EditMonnaieDejPayEnCours", FormationContinue, [] { TFormFC_FormationContinue().AfficherFeuille(); },
       "SELECT FC_PAYER_N FROM FORMATION_CONTINUE", "50", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION",
       QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_SAL_VER_TS_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_SAL_VER_TS_N FROM TAXE_APPRENTISSAGE", "10000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"10000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_SAL_VER_EXECP_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_SAL_VER_EXECP_N FROM TAXE_APPRENTISSAGE", "2000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"2000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_DEDUC_TS_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_DEDUC_TS_N FROM TAXE_APPRENTISSAGE", "30", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"30,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_DEDUC_EXECP_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_DEDUC_EXECP_N FROM TAXE_APPRENTISSAGE", "10", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"10,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_MT_DU_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_MT_DU_N FROM TAXE_APPRENTISSAGE", "60", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"60,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "EditMonnaieDejPayEnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_PAYER_N FROM TAXE_APPRENTISSAGE", "50", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       nullptr, "DB_D_REVISION", QuestionFC},
      {"TFormTASaisieTaxeApprentissage", "TA_AUT_ORG_EnCours", Apprentissage, OuvrirApprentissage,
       "SELECT TA_AUT_ORG_N FROM TAXE_APPRENTISSAGE", "5", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"5,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "PEC_BASE_19_EnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_BASE_19_N FROM EFFORT_CONSTRUCTION", "10000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"10000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "PEC_BASE_89_EnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_BASE_89_N FROM EFFORT_CONSTRUCTION", "80000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"80000,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "PEC_MT_DU_EnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_MT_DU_N FROM EFFORT_CONSTRUCTION", "300", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"300,00a\" n'est pas un montant valide !", "DB_D_REVISION", QuestionFC},
      {"TFormPECP_PartEmpEffortConst", "EditMonnaieDejPayEnCours", EffortConstruction, OuvrirEffortConstruction,
       "SELECT PEC_PAYER_N FROM EFFORT_CONSTRUCTION", "50", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       nullptr, "DB_D_REVISION", QuestionFC},
      {"TFormCSS_ContribSocialeSolidarite", "CSS_MT_CONT_EnCours", ContributionSolidarite,
       [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); }, "SELECT CSS_MT_CONT_N FROM CONTRIB_SOC_SOLID", "300", "1500,5", -1, -1,
       Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION", QuestionFC},
      // The amount paid is kept in whole euros.
      {"TFormCSS_ContribSocialeSolidarite", "EditMonnaieDejPayEnCours", ContributionSolidarite,
       [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); }, "SELECT CSS_PAYER_N FROM CONTRIB_SOC_SOLID", "50", "1501", -1, -1,
       Qt::Key_Tab, "BitBtnFermer", nullptr, "DB_D_REVISION", QuestionFC},
      // Last year's turnover of the establishment, left by Enter; a text that is no amount is refused with its message.
      {"TFormTSAs", "DBGridEtablissements", EtablissementTaxeSalaires, [] { TFormTSAs().ShowModal(); },
       "SELECT TTE_CA_NM1 FROM TS_TAXE_ETABLISSEMENT", "1000", "1500,5", 0, 2, Qt::Key_Return, "BitBtnFermer",
       "Le montant saisi n'est pas correct !"},
      {"TFormAsDas2Saisie", "EditIndemnite",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_IND_NAT = \"F\", DAS2_IND_MT = 40 WHERE TIER_CODE = 2");
       },
       SaisieHonoraires, "SELECT DAS2_IND_MT FROM DAS2 WHERE TIER_CODE = 2", "40"},
      {"TFormAsDas2Saisie", "EditRetenue",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_RET_NAT = \"R\", DAS2_RET_MT = 15 WHERE TIER_CODE = 2");
       },
       SaisieHonoraires, "SELECT DAS2_RET_MT FROM DAS2 WHERE TIER_CODE = 2", "15"},
      {"TFormAsDas2Saisie", "EditTVA",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_TVA_MT = 20 WHERE TIER_CODE = 2");
       },
       SaisieHonoraires, "SELECT DAS2_TVA_MT FROM DAS2 WHERE TIER_CODE = 2", "20"},
      {"TFormGestionCreancesClients", "EditProvOuv",
       [] {
         Creances();
         Rev("UPDATE CREANCE SET CRE_PROV_OUV = 100 WHERE TIER_CODE = 3");
       },
       [] {
         CreerListeTmpCreance("TMP_LISTE_CREANCE");
         TFormGestionCreancesClients().AfficherFeuille(3, false, "");
       },
       "SELECT CRE_PROV_OUV FROM CREANCE WHERE TIER_CODE = 3", "100"},
      // The mixed charge by percentage: its forced amount; its forced VAT, open once the VAT rate is nil (at most the
      // amount before tax).
      {"TFormTCSaisieTransfertCharges", "EditMtForce",
       [] {
         ChargesMixtes();
         Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_MT_FORCE = 10 WHERE TC_CODE = %d", ChargeMixte));
       },
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); },
       "SELECT TC_MT_FORCE FROM TRANSFERT_CHARGE", "10", "1500,5", -1, -1, Qt::Key_Tab, "BtnFermer"},
      {"TFormTCSaisieTransfertCharges", "EditMtTVAForce",
       [] {
         ChargesMixtes();
         Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_TX_TVA = 0, TC_MT_TVA_FORCE = 5 WHERE TC_CODE = %d", ChargeMixte));
         Compta("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = 10000 WHERE LE_CODE = 9010");
       },
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); },
       "SELECT TC_MT_TVA_FORCE FROM TRANSFERT_CHARGE", "5", "1500,5", -1, -1, Qt::Key_Tab, "BtnFermer"},
      // By quantity: its unit price.
      {"TFormTCSaisieTransfertCharges", "EditPU",
       [] {
         ChargesMixtes();
         Rev(Format("UPDATE TRANSFERT_CHARGE SET TC_TYPE_CALCUL = 0, TC_QTE = 2, TC_PU = 7 WHERE TC_CODE = %d", ChargeMixte));
       },
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); },
       "SELECT TC_PU FROM TRANSFERT_CHARGE", "7", "1500,5", -1, -1, Qt::Key_Tab, "BtnFermer"},
      // The invoice to receive changed from the list ("&Modifier..." on its line), the list closed after.
      {"TFormAsFactureEtAvoirSaisie", "EditHT", FacturesAParvenir, [] { TFormAsFactureEtAvoir().AfficherFeuille("FAR"); },
       "SELECT FAC_MT_HT FROM FAC_ECRITURE", "100", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnModifier"); }},
      // Its VAT typed where the rate is nil, at most the amount before tax (the amount with tax is computed).
      {"TFormAsFactureEtAvoirSaisie", "EditTVA",
       [] {
         FacturesAParvenir();
         Rev("UPDATE FAC_ECRITURE SET FAC_TX_TVA = 0, FAC_MT_HT = 10000, FAC_MT_TTC = 10020");
       },
       [] { TFormAsFactureEtAvoir().AfficherFeuille("FAR"); },
       "SELECT FAC_MT_TVA FROM FAC_ECRITURE", "20", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnModifier"); }},
      // The periodic item and the prepaid item changed from their windows' lists ("&Modifier...").
      {"TFormAsChargePeriodiqueSaisie", "EditMontant", ChargesPeriodiques,
       [] { TFormAsChargePeriodique().AfficherFeuille({"61300000"}, 0); }, "SELECT CPER_MT_SAISIE FROM CHARGE_PERIODIQUE", "730", "1500,5",
       -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "&Modifier..."); }},
      {"TFormAsChargeConstateAvanceSaisie", "EditMontant", ChargesConstateesAvance,
       [] { TFormAsChargeConstateAvance().AfficherFeuille(tcaChargeConstateAvance); }, "SELECT CCA_MT_SAISIE FROM CHARGE_CONSTATE_AVANCE",
       "100", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr, "DB_D_REVISION", QuestionFC,
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "&Modifier..."); }},
      // A detail line of the bank account's complement, chosen by a double click in the detail ("&Détail..." of the
      // account), typed and "&Valider", the detail then the recap closed.
      {"TFormASCBCDetail", "EditDebit",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CBC_SAISIE");
         TEnregDetailCBC e;
         e.CompteContrepartie = "40100000";
         e.Libelle = "Chèque 12";
         e.MtDeb = Currency::DepuisEntier(120);
         EnregistrerLigneCBC(0, "51200000", e);
       },
       [] { TFormASCBCRecap().AfficherFeuille(); }, "SELECT CBC_DEB FROM CBC_SAISIE", "120", "1500,5", -1, -1, Qt::Key_Tab,
       "BtnValider|BtnFermer", nullptr, "DB_D_REVISION", "Des modifications ont été apportées.\r\nVoulez-vous créer les écritures ?",
       [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnDetail"); },
       [](QWidget* w) {
         auto* g = w->findChild<QTableWidget*>("GrilleDetail");
         ASSERT_NE(g, nullptr);
         ASSERT_GT(g->rowCount(), 0);
         const QPoint p = g->visualRect(g->model()->index(0, 1)).center();
         QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
         QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
       },
       true},
      // The dividends to distribute of the allocation.
      {"TFormAR_AffectationResultat", "EditMonnaieDistribADiv",
       [] {
         Affectation();
         EcrireExtraComptableAR("AR_DIVIDENDE_A_DISTRIB", 0, false, 0, Currency::DepuisEntier(300));
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
       },
       [] { TFormAR_AffectationResultat().AfficherFeuille(); },
       "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'AR_DIVIDENDE_A_DISTRIB'", "300", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       nullptr, "DB_D_COMPTA"},
      // The interest to pay changed from the list ("&Modifier..." on its line), the list closed after.
      {"TFormAsAgiosAPayerSaisie", "EditMontant",
       [] {
         ParametresRevision();
         Rev("DELETE FROM AGIOS");
         for (const char* c : {"66160000", "46860000", "44566000"}) {
           Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
           Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
         }
         KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
         TAgio a = NouvelAgio(taInteret, "66160000", "Découvert", Currency::DepuisEntier(50), Currency());
         a.CptDeb = "46860000";
         a.CptTVA = "44566000";
         EnregistrerAgio(a);
       },
       [] { TFormAsAgiosAPayer().AfficherFeuille(); }, "SELECT AG_MT_HT FROM AGIOS", "50", "1500,5", -1, -1, Qt::Key_Tab, "BtnOK", nullptr,
       "DB_D_REVISION", QuestionFC, [](QWidget* w) { ModifierLaLigne(w, "Grille", "BtnModifier"); }},
      // The closing stock and its previous closing, left by Enter; a letter is not taken by the cell.
      {"TFormASSaisieStocks", "GrilleStocks", Stocks, [] { TFormASSaisieStocks().AfficherFeuille(); },
       "SELECT MT_N FROM STOCK_SAISIE WHERE CPT_CODE = '31000000'", "700", "1500,5", 0, TFormASSaisieStocks::colMontant, Qt::Key_Return,
       "BtnFermer", nullptr, "DB_D_REVISION", QuestionFC, nullptr, nullptr, true},
      {"TFormASSaisieStocks", "GrilleStocks", Stocks, [] { TFormASSaisieStocks().AfficherFeuille(); },
       "SELECT MT_NM1 FROM STOCK_SAISIE WHERE CPT_CODE = '31000000'", "600", "1500,5", 0, TFormASSaisieStocks::colPrecedent,
       Qt::Key_Return, "BtnFermer", nullptr, "DB_D_REVISION", QuestionFC, nullptr, nullptr, true},
      // The value added, the CFE exemption, the extra reduction and the advance paid of the CVAE page.
      {"TFormCET", "DBEditMonnaieCVAE_VA_N2", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_VA_N2 FROM CET_CVAE", "100", "1500,5", -1,
       -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      {"TFormCET", "DBEditMonnaieCVAE_CFE_N1", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_CFE_N1 FROM CET_CVAE", "10", "1500,5", -1,
       -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      {"TFormCET", "DBEditMonnaieCVAE_REDUC_SUPP_N1", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_REDUC_SUPP_N1 FROM CET_CVAE", "5",
       "1500,5", -1, -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      {"TFormCET", "DBEditMonnaieCVAE_ACOMPTE_VER_N1", Cvae, [] { TFormCET().ShowModal(); }, "SELECT CVAE_ACOMPTE_VER_N1 FROM CET_CVAE",
       "20", "1500,5", -1, -1, Qt::Key_Tab, "XBitBtnFermer", nullptr, "DB_D_REVISION", nullptr, nullptr, PageCVAE},
      // The corporate-tax instalments' bases of N-1 at the reduced and at the normal rate, stored on closing.
      {"TFormISGestionBaseAcompte", "EditMonnaieNM1TR", BasesAcomptes, [] { Modal<TFormISGestionBaseAcompte>(); },
       "SELECT EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISTR'", "1000", "1500,5", -1, -1, Qt::Key_Tab, "&Fermer", nullptr,
       "DB_D_COMPTA"},
      {"TFormISGestionBaseAcompte", "EditMonnaieNM1TN", BasesAcomptes, [] { Modal<TFormISGestionBaseAcompte>(); },
       "SELECT EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISTN'", "3000", "1500,5", -1, -1, Qt::Key_Tab, "&Fermer", nullptr,
       "DB_D_COMPTA"},
      // The provision of the year's TGAP: its total and its prorated amount, stored on closing; an unreadable one
      // refused with its message, the window kept open until it is put right.
      {"TFormAsTgap", "EditMonnaieProvisionTotal1", ProvisionTGAP, [] { TFormAsTgap().AfficherFeuille(); },
       "SELECT TGAP_PROV_TOTAL FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024", "1000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"1000,00a\" n'est pas un montant valide !", "DB_D_REVISION", nullptr, nullptr, nullptr, false, true},
      {"TFormAsTgap", "EditMonnaieProvisionMois1", ProvisionTGAP, [] { TFormAsTgap().AfficherFeuille(); },
       "SELECT TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024", "1000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer",
       "\"1000,00a\" n'est pas un montant valide !", "DB_D_REVISION", nullptr, nullptr, nullptr, false, true},
      // The business tax of an establishment, its detail opened from the list ("&Détail..." on its line): the tax
      // of N and the amount already paid; the closing question only after a change (a letter typed changes nothing).
      {"TFormTP_DetailEtab", "DBEditMonnaieTP_MT_N", TaxePro, [] { TFormTP_TaxePro().AfficherFeuille(coTaxePro); },
       "SELECT TP_MT_N FROM TAXE_PRO WHERE TP_ETA_CODE = '#DOS'", "1200", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr,
       "DB_D_REVISION", QuestionFC, [](QWidget* w) { ModifierLaLigne(w, "DBGrid", "BitBtnDetail"); }, nullptr, true},
      {"TFormTP_DetailEtab", "DBEditMonnaieTP_DEJ_PAY_N", TaxePro, [] { TFormTP_TaxePro().AfficherFeuille(coTaxePro); },
       "SELECT TP_DEJ_PAY_N FROM TAXE_PRO WHERE TP_ETA_CODE = '#DOS'", "900", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer", nullptr,
       "DB_D_REVISION", QuestionFC, [](QWidget* w) { ModifierLaLigne(w, "DBGrid", "BitBtnDetail"); }, nullptr, true},
      // The amount of the subscription template's line, left by Enter, the template "&Valider": the first due date
      // brought to 1 500,50, its line still at 150; the letter typed on the subscription as it is. A letter is not
      // taken by the cell (it was stored as 0).
      {"TFormAboRepartMasque", "DBAdvGridMasque",
       [] {
         Abonnements();
         Rev(Format("UPDATE ABO_REPART_DET SET ARD_MONTANT = 1500.5 WHERE ARD_CODE = %d", TAboRepart::LireEcheances("LOC").front().ArdCode));
       },
       OuvrirMasqueAbonnement,
       "SELECT ARM_MONTANT FROM ABO_REPART_MASQUE WHERE ARD_CODE IN (SELECT MIN(ARD_CODE) FROM ABO_REPART_DET)", "150", "1500,5", 0,
       TFormAboRepartMasque::colMontant, Qt::Key_Return, "BitBtnValider", nullptr, "DB_D_REVISION",
       "Voulez-vous appliquer la modification aux échéances suivantes ?", nullptr, nullptr, true, false, Abonnements, false,
       "les lignes du masque doivent faire le montant de l'échéance, que 45 ne fait pas"},
      // The remuneration payable: an employee's amount of a category, left by Enter (the keypad's point stored 0, and
      // so did a letter); a refused letter changes nothing, so nothing is asked.
      {"TFormASRemunAPayer", "GrilleDetail", RemunerationsAPayer, [] { TFormASRemunAPayer().AfficherFeuille(); },
       "SELECT REM_MONTANT FROM REM_CATEG_SAL WHERE REM_COMPTEUR = 1", "100", "1500,5", 0, 2, Qt::Key_Return, "&Fermer", nullptr,
       "DB_D_REVISION", QuestionFC, nullptr, nullptr, true},
      // The cash control's maximum movement and maximum balance of a cash journal, left by Enter, the window
      // closed at once ("&Fermer"); a letter is not taken by the cell (it was stored as 0).
      {"TFormAsCtrlCaisse", "GrilleCtrlCaisse", ControleCaisse, [] { TFormAsCtrlCaisse().AfficherFeuille(); },
       "SELECT CTRL_CAIS_MVTMAX FROM CTRL_CAISSE WHERE JNL_CODE = 'CA'", "1000", "1500,5", 0, TFormAsCtrlCaisse::colMvtMax, Qt::Key_Return,
       "&Fermer"},
      {"TFormAsCtrlCaisse", "GrilleCtrlCaisse", ControleCaisse, [] { TFormAsCtrlCaisse().AfficherFeuille(); },
       "SELECT CTRL_CAIS_SLDMAX FROM CTRL_CAISSE WHERE JNL_CODE = 'CA'", "5000", "1500,5", 0, TFormAsCtrlCaisse::colSldMax, Qt::Key_Return,
       "&Fermer"},
      // A hand line of the stock detail: its stock value, left by Enter; a letter is not taken by the cell (it was
      // stored as 0).
      {"TFormASDetailStocks", "GrilleDetail",
       [] {
         Stocks();
         Rev("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, SD_LIB, SD_MT, SD_MT_STOCK, SD_QTE1_RESTANTE, SD_DATE, SD_NP1) VALUES "
             "(\"31000000\", 0, \"Vis\", 1, 700, 0, " + D(2024, 6, 1) + ", FALSE)");
       },
       [] { TFormASDetailStocks().AfficherFeuille("31000000"); }, "SELECT SD_MT_STOCK FROM STOCK_DETAIL WHERE SD_CPT_STOCK = '31000000'",
       "700", "1500,5", 0, TFormASDetailStocks::colMtStock, Qt::Key_Return, "BtnFermer"},
      // The work in progress of an account, entered globally: its amount, left by Enter; a letter is not taken by
      // the cell (it was stored as 0).
      {"TFormASSaisieTravauxEnCours", "GrilleLignes",
       [] {
         ParametresRevision();
         Rev("DELETE FROM TEC_SAISIE");
         Rev("INSERT INTO TEC_SAISIE (TEC_NUM, TEC_CPT, TEC_MAT) VALUES (1, '34500000', 700)");
       },
       [] { TFormASSaisieTravauxEnCours().AfficherFeuille(0, "34500000"); }, "SELECT TEC_MAT FROM TEC_SAISIE WHERE TEC_NUM = 1", "700",
       "1500,5", 0, 0, Qt::Key_Return, "&Ok"},
      // Its turnover not subject to the tax, at most the whole turnover.
      {"TFormTSAs", "DBGridEtablissements",
       [] {
         EtablissementTaxeSalaires();
         Rev("UPDATE TS_TAXE_ETABLISSEMENT SET TTE_CA_NM1 = '10000'");
       },
       [] { TFormTSAs().ShowModal(); }, "SELECT TTE_CA_NON_ASSUJETTI_NM1 FROM TS_TAXE_ETABLISSEMENT", "0", "1500,5", 0, 3, Qt::Key_Return, "BitBtnFermer",
       "Le montant saisi n'est pas correct !"},
      // The share capital's decrease of its second line.
      {"TFormICCSaisieCapSoc", "DBGridCapSoc", InteretsComptesCourants,
       [] {
         TFormICCSaisieCapSoc f;
         f.AffichageInitial();
         ExecuterModal(f);
       },
       "SELECT ICC_CS_DIM FROM ICC_CAPSOC WHERE ICC_CS_LIB = 600", "0", "1500,5", 1, TFormICCSaisieCapSoc::colDim, Qt::Key_Return,
       "BitBtnFermer"},
      // Rates, prices and quantities: the CET's cap rate of 2020 (a four-decimal edit of its "Taux" tab), the
      // training's FCP rate, the social charges' rate of a distribution, a security's price, the rate of a managed
      // current account (a grid cell) and the corporate tax's particular rate.
      {.Fenetre = "TFormCETParam",
       .Edit = "EditCET_TAUX_PLAF",
       .Remplir = ParametresCET,
       .Ouvrir = [] { TFormCETParam().ShowModal(); },
       .Requete = "SELECT CET_TAUX_PLAF FROM CET_PARAM",
       .Initial = "4",
       .Bouton = "&Fermer",
       .Preparer = [](QWidget* w) { MontrerChamp(w, "EditCET_TAUX_PLAF"); },
       .Taux = true},
      {.Fenetre = "TFormFC_Parametrage",
       .Edit = "EditMonnaieTxFCP_EnCours",
       .Remplir = FormationContinue,
       .Ouvrir = [] { Modal<TFormFC_Parametrage>(); },
       .Requete = "SELECT FCP_TX_N FROM FC_PARAM",
       .Initial = "1",
       .Bouton = "BitBtnAnnuler",
       .Preparer = [](QWidget* w) { MontrerChamp(w, "EditMonnaieTxFCP_EnCours"); },
       .Taux = true},
      {.Fenetre = "TFormDistribDividendeDetail",
       .Edit = "DBEditPrvtSociaux",
       .Remplir = Affectation,
       .Ouvrir = [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); },
       .Requete = "SELECT DIV_PRVT_SOCIAUX FROM DIVIDENDE WHERE DIV_CODE = 1",
       .Initial = "17,2",
       .Bouton = "BitBtnFermer",
       .Base = "DB_D_COMPTA",
       .Taux = true},
      {.Fenetre = "TFormValeurMobilierePlacement",
       .Edit = "EditTauxDernierCours",
       .Remplir = Titres,
       .Ouvrir = [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); },
       .Requete = "SELECT VMP_COURS FROM VMP WHERE VMP_CODE = 2",
       .Initial = "8",
       .Bouton = "&Fermer",
       .Taux = true},
      {.Fenetre = "TFormICCGestInt",
       .Edit = "DBGridGestInt",
       .Remplir = ComptesCourantsGeres,
       .Ouvrir = [] { TFormICCGestInt().AfficherFeuille(); },
       .Requete = "SELECT ICC_GI_TAUX FROM ICC_GESINT",
       .Initial = "5",
       .Ligne = 0,
       .Colonne = TFormICCGestInt::colTaux,
       .Sortie = Qt::Key_Return,
       .MessageLettre = "\"5a\" n'est pas un taux valide !",
       .Taux = true},
      {.Fenetre = "TFormISCalcul_IS",
       .Edit = "DBEditCALC_TAUX1",
       .Remplir = CalculImpot,
       .Ouvrir =
           [] {
             TFormISCalcul_IS f;
             f.FMontantXN = Currency::DepuisEntier(100000);
             ExecuterModal(f);
           },
       .Requete = "SELECT CALC_TAUX1 FROM CALCUL_IMPOT",
       .Initial = "",
       .Taux = true},
      // R4. The opening and closing balances of a stored statement, written by "&OK".
      {"TFormKELBanqueChSolde", "EditMonnaieSldDeb", ReleveBancaire, OuvrirChangementSolde, "SELECT KEL_SLDD FROM KEL_BANQUE WHERE KEL_CODE = 1",
       "1000", "1500,5", -1, -1, Qt::Key_Tab, "&OK", nullptr, "DB_C_COMPTA"},
      {"TFormKELBanqueChSolde", "EditMonnaieSldFin", ReleveBancaire, OuvrirChangementSolde, "SELECT KEL_SLDF FROM KEL_BANQUE WHERE KEL_CODE = 1",
       "1020", "1500,5", -1, -1, Qt::Key_Tab, "&OK", nullptr, "DB_C_COMPTA"},
      // Group R3, subsystem 12: the reminder threshold of a customer's account on its third party card, left by Tab,
      // stored with the card's row when the card closes.
      {.Fenetre = "TFormTiers",
       .Edit = "EditMonnaieCPT_SEUIL_REL",
       .Remplir =
           [] {
             Compta("DELETE FROM TIERS WHERE TIER_CODE = 701");
             Compta("DELETE FROM COMPTE WHERE CPT_CODE = 'C700'");
             Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_NIV_REL, CPT_SEUIL_REL) VALUES "
                    "('C700', 'Client sept cents', 'C', FALSE, 'O', 1, 0)");
             KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
             Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, BQE_CODE) VALUES (701, 'C700', 'Client sept cents', 0)");
           },
       // The card opened with the right to change third parties, taken away again once it is closed.
       .Ouvrir =
           [] {
             KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('CTIM', 'CTIM')");
             ChargerSecuritesEnMemoire();
             OuvrirFicheTiersNumero(701, tatDossier);
             KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CTIM'");
             ChargerSecuritesEnMemoire();
           },
       .Requete = "SELECT CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = 'C700'",
       .Initial = "0",
       .Bouton = "Fermer",
       .Base = "DB_D_COMPTA"},
      // Group R3, subsystem 13: a unit's highest quantity and highest unit price, stored when the units' window
      // closes; a customer account's reminder threshold on the account window, stored by its "&OK".
      {.Fenetre = "TFormUnite",
       .Edit = "EditMaxQte",
       .Remplir = UniteHeure,
       .Ouvrir = [] { TFormUnite().ShowModal(); },
       .Requete = "SELECT UN_MAXQTE FROM UNITE WHERE UN_CODE = 'H'",
       .Initial = "100",
       .Bouton = "&Fermer",
       .Base = "DB_D_COMPTA",
       .Taux = true},
      {.Fenetre = "TFormUnite",
       .Edit = "EditMaxPrix",
       .Remplir = UniteHeure,
       .Ouvrir = [] { TFormUnite().ShowModal(); },
       .Requete = "SELECT UN_MAXPRIXUNI FROM UNITE WHERE UN_CODE = 'H'",
       .Initial = "250",
       .Bouton = "&Fermer",
       .Base = "DB_D_COMPTA",
       .Taux = true},
      {.Fenetre = "TFormModifCompte",
       .Edit = "EditSeuilRelance",
       .Remplir =
           [] {
             Compta("DELETE FROM COMPTE WHERE CPT_CODE = 'C750'");
             Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_LETTRABLE, CPT_NIV_REL, CPT_SEUIL_REL) "
                    "VALUES ('C750', 'Client sept cent cinquante', 'C', FALSE, 'O', 'O', 1, 0)");
             KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
           },
       .Ouvrir =
           [] {
             TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
             if (!comptes.FindKey({Variant(std::string("C750"))})) return;
             TFormModifCompte f;
             f.SetTableCOMPTE(&comptes);
             f.SetModifNum(false);
             f.OngletActif = TModifCompte::ongletRelanceClient;
             f.Preparer();
             ExecuterModal(f);
             if (comptes.State() == dsEdit || comptes.State() == dsInsert) comptes.Cancel();
           },
       .Requete = "SELECT CPT_SEUIL_REL FROM COMPTE WHERE CPT_CODE = 'C750'",
       .Initial = "0",
       .Bouton = "&OK",
       .Base = "DB_D_COMPTA",
       .Preparer = [](QWidget* w) { MontrerChamp(w, "EditSeuilRelance"); }},
      // Group R8, the salary tax: an employee's taxable base of April (the month after the last declared one), left
      // by Enter; the firm's franchise ceiling, kept as typed.
      {"TFormTSAsPeriodes", "DBGridSalaries",
       [] {
         EtablissementTaxeSalaires();
         Rev("INSERT INTO TS_SALARIE (TSS_SAL_CODE, TSS_SAL_NOM) VALUES ('S1', 'Durand')");
         Rev("INSERT INTO TS_TAXE_SALARIE (TTS_CODE, TSS_SAL_CODE, TTE_CODE, TTS_HIST_SAL_MOIS, TTS_HIST_SAL_SALAIRE, TTS_HIST_SAL_FRAIS_PROF, "
             "TTS_HIST_SAL_TAXE_BRUTE) VALUES ('1', 'S1', '1', 4, '2500', '0', '0')");
       },
       [] {
         TFormTSAsPeriodes f;
         f.FTte_Code = 1;
         f.FAnnee = AnneeTS;
         f.FCodeEtab = CodeDossierEnCours();
         f.ShowModal();
       },
       "SELECT TTS_HIST_SAL_SALAIRE FROM TS_TAXE_SALARIE", "2500", "1500,5", 0, 4, Qt::Key_Return, "BitBtnFermer",
       "Le salaire saisi n'est pas correct !"},
      {.Fenetre = "TFormTSParam",
       .Edit = "EditTS_PARAM_FRANCHISE",
       .Remplir = TaxeSalaires,
       .Ouvrir = [] { TFormTSParam().AfficherFeuille(); },
       .Requete = "SELECT TS_PARAM_FRANCHISE FROM TS_PARAM",
       .Initial = "1000",
       .Attendu = "1500,50",
       .Bouton = "BitBtnFermer",
       .MessageLettre = "Veuillez entrer un nombre valide !",
       .Base = "DB_C_REVISION"},
      // The DSN total of the reconciliation, left by Tab.
      {"TFormAsRapDads", "DBEditMonnaieRDADS_TOT_DADS",
       [] {
         ParametresRevision();
         Rev("DELETE FROM RAP_DADS");
         Rev("INSERT INTO RAP_DADS (RDADS_CODE, RDADS_TOT_DADS, RDADS_DEB_EX, DAA_ID, DOC_INCLUS_DA) VALUES ('1', 1000, 0, -1, FALSE)");
       },
       [] { TFormAsRapDads().AfficherFeuille(); }, "SELECT RDADS_TOT_DADS FROM RAP_DADS", "1000", "1500,5", -1, -1, Qt::Key_Tab, "BitBtnFermer"},
      // Group R9, subsystem 36: the CFE notice of year N of the depot on its detail, stored when the field is left.
      {.Fenetre = "TFormCFE_Detail",
       .Edit = "DBEditMonnaieCET_CFE_ROLE_N",
       .Remplir = EtablissementsCET,
       .Ouvrir =
           [] {
             TFormCFE_Detail d;
             d.Positionner("A1");
             ExecuterModal(d);
           },
       .Requete = "SELECT CET_CFE_ROLE_N FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = 'A1'",
       .Initial = "300"},
      // Group R10, subsystem 37: the shares of a partner on its card, and those a usufructuary holds of it, left by
      // Tab, stored when the card closes.
      {.Fenetre = "TFormGestionAssocie",
       .Edit = "EditNbPart",
       .Remplir =
           [] {
             Affectation();
             Compta("UPDATE ASSOCIE SET ASS_DATN = " + D(1970, 5, 1) + " WHERE ASS_CODE = 1");
           },
       .Ouvrir = [] { TFormGestionAssocie().AfficherFeuille(); },
       .Requete = "SELECT ASS_NBPART FROM ASSOCIE WHERE ASS_CODE = 1",
       .Initial = "40",
       .Base = "DB_D_COMPTA",
       .Taux = true},
      {.Fenetre = "TFormSaisieUsufritier",
       .Edit = "EditNbPart",
       .Remplir =
           [] {
             Affectation();
             Compta("DELETE FROM USUFRUITIER");
             Compta("INSERT INTO USUFRUITIER (USU_CODE_NUPRO, ASS_CODE, USU_CODE_ORIG, USU_MORALE, USU_NOM, USU_PRENOM, USU_DATN, "
                    "USU_NBPART, USU_NUM_CPT) VALUES (1, 0, 0, FALSE, 'DURAND', 'Anne', " + D(1950, 4, 3) + ", 10, '45510000')");
           },
       .Ouvrir =
           [] {
             TFormSaisieUsufritier f;
             f.Associe = 1;
             f.NbPartAss = 100;
             f.AfficherFeuille();
           },
       .Requete = "SELECT USU_NBPART FROM USUFRUITIER",
       .Initial = "10",
       .Base = "DB_D_COMPTA",
       .Taux = true},
      // Group R9, subsystem 35: the entered amount of a line behind box WQ of 2058-A, left by Enter, stored with the
      // box's lines when the detail screen closes.
      {.Fenetre = "TFormISEcranSaisie",
       .Edit = "DBGridISDetail",
       .Remplir =
           [] {
             ParametresRevision();
             TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
             for (const char* c : {"BIC_2058A_WQ", "BIC_2058A_SU", "BIC_2058A_SW", "BIC_2058A_M8", "BIC_2058A_SX"}) {
               KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "DELETE FROM REGROUPEMENT WHERE REG_CODE = " + test::L(c));
               KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, "
                                                         "REG_NON_CONVERT) VALUES (" + test::L(c) + ", '0', " +
                                                             test::L(std::string("S") + (c + 10)) + ", " + test::L(c) + ", FALSE)");
             }
             KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
             Rev("DELETE FROM IMPOT_SOCIETE");
             Rev("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_LIB, IS_MT_SAIS) VALUES ('WQ', '2058-A', 'Autres réintégrations', 300)");
           },
       .Ouvrir =
           [] {
             TGenerationES es;
             es.FNomTable = "TMP_REGROUP_IS";
             es.IgnorerExtraComptable1Niveau = true;
             es.SetPeriodes(PeriodesRevisionIS());
             TFormISEcranSaisie f;
             f.Saisie.GenES = &es;
             f.Saisie.Etat = "2058-A";
             f.Saisie.Ref = "WQ";
             f.Saisie.RegCode = "BIC_2058A_WQ";
             ExecuterModal(f);
           },
       .Requete = "SELECT IS_MT_SAIS FROM IMPOT_SOCIETE",
       .Initial = "300",
       .Ligne = 0,
       .Colonne = 3,
       .Sortie = Qt::Key_Return,
       .MessageLettre = "Montant invalide : 300a"},
      // Group R8, subsystem 32: the manual passenger-tax amount of the first period on the vehicle-tax computation
      // screen, stored by "&Valider" (a text that is no amount keeps the screen open); the closing stock of a stock
      // account typed in the stocks window's grid (a letter stopped at the key), the closing question answered No.
      {.Fenetre = "TFormAsCalculeTvts",
       .Edit = "DBEditMonnaieTVTS_CAL_MOD1",
       .Remplir =
           [] {
             Vehicules();
             InitialiserPeriodesTVTS(false);
             // The periods unchanged keep the manual amounts: the one of the row set to 0 again.
             TCalculeTVTS c = LireCalculeTVTS();
             c.Mod[0] = Currency();
             EcrireMontantsManuelsTVTS(c);
           },
       .Ouvrir = [] { TFormAsCalculeTvts().ShowModal(); },
       .Requete = "SELECT TVTS_CAL_MOD1 FROM TVTS_CALCULE",
       .Initial = "0",
       .Bouton = "&Valider",
       .MessageLettre = "\"0,00a\" n'est pas un montant valide !",
       .LettreGardeLaFenetre = true},
      {.Fenetre = "TFormASSaisieStocks",
       .Edit = "GrilleStocks",
       .Remplir = Stocks,
       .Ouvrir = [] { TFormASSaisieStocks().AfficherFeuille(); },
       .Requete = "SELECT MT_N FROM STOCK_SAISIE WHERE CPT_CODE = \"31000000\"",
       .Initial = "700",
       .Ligne = 0,
       .Colonne = TFormASSaisieStocks::colMontant,
       .Question = "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?",
       .QuestionSiChange = true},
      // Group R10, subsystem 38: the owner's negative opening balance of the financial charges' detail, stored on
      // leaving its field; the cumulative ceiling of the farming deductions, stored when their settings close.
      {.Fenetre = "TFormAsFraisFinancierSaisie",
       .Edit = "EditADeduire",
       .Remplir =
           [] {
             ParametresRevision();
             Rev("DELETE FROM FRAISFI_PARAM");
             Rev("INSERT INTO FRAISFI_PARAM (FRAISFI_EXPL_RAC, FRAISFI_EXPL_TYP, FRAISFI_BANQ_TYP, FRAISFI_EMPR_TYP) VALUES ('455', 0, -1, -1)");
             Rev("DELETE FROM FRAISFI");
             Rev("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
                 "VALUES ('A', " + D(2024, 1, 1) + ", '', '', 100, 0, 0, 1)");
             Compta("DELETE FROM COMPTE WHERE CPT_CODE = '45510000'");
             Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('45510000', 'Compte de l''exploitant', FALSE)");
           },
       .Ouvrir =
           [] {
             TCalculFraisFinanciers c;
             c.Preparer();
             TFormAsFraisFinancierSaisie f(nullptr, c);
             f.AfficherFeuille('E', 0, c.NPC);
           },
       .Requete = "SELECT FRAISFI_DEB FROM FRAISFI WHERE FRAISFI_TYP = 'A'",
       .Initial = "100"},
      {.Fenetre = "TFormParamDPIDPA",
       .Edit = "EditMtCumule",
       .Remplir =
           [] {
             ParametresRevision();
             Rev("DELETE FROM DPI_DPA_PARAM");
             Rev("INSERT INTO DPI_DPA_PARAM (DDP_MT_CUMULE, DDP_NB_ASSOCIES_MAX) VALUES (250, 4)");
           },
       .Ouvrir =
           [] {
             TFormParamDPIDPA f;
             ExecuterModal(f);
           },
       .Requete = "SELECT DDP_MT_CUMULE FROM DPI_DPA_PARAM",
       .Initial = "250"},
      // Group R8, subsystem 33: the global social-charge rates of the paid-leave provision and of the compensatory
      // rest, left by Tab, stored at once; a changed rate asks on closing whether to make the entry.
      {.Fenetre = "TFormASProvCP",
       .Edit = "TauxCS",
       .Remplir =
           [] {
             ParametresRevision();
             for (const char* t : {"PROVCP_SAL", "PROVCP_CPT"}) Rev(std::string("DELETE FROM ") + t);
             Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_SALAIRE, PROVCP_DROITS, PROVCP_PROV) VALUES "
                 "('#00001', 'DURAND', 2500, 10, 1000)");
             Rev("INSERT INTO PROVCP_CPT (PROVCP_TAUX_CS, PROVCP_TAUX_CF, PROVCP_GEST_CALC) VALUES (42, 3, 0)");
           },
       .Ouvrir = [] { TFormASProvCP().AfficherFeuille(); },
       .Requete = "SELECT PROVCP_TAUX_CS FROM PROVCP_CPT",
       .Initial = "42",
       .Bouton = "&Fermer",
       .Question = QuestionFC,
       .QuestionSiChange = true,
       .Taux = true},
      {.Fenetre = "TFormASRTTComp",
       .Edit = "TauxCS",
       .Remplir =
           [] {
             ParametresRevision();
             for (const char* t : {"RTTCOMP_SAL", "RTTCOMP_CPT"}) Rev(std::string("DELETE FROM ") + t);
             Rev("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_SALAIRE, RTTCOMP_SALAIRE_BASE, RTTCOMP_DROITS_RTT) "
                 "VALUES ('#1', 'DURAND', 2200, 500, 5)");
             Rev("INSERT INTO RTTCOMP_CPT (RTTCOMP_TAUX_CS, RTTCOMP_TAUX_CF, RTTCOMP_GEST_CALC) VALUES (42, 3, 0)");
           },
       .Ouvrir = [] { TFormASRTTComp().AfficherFeuille(); },
       .Requete = "SELECT RTTCOMP_TAUX_CS FROM RTTCOMP_CPT",
       .Initial = "42",
       .Bouton = "&Fermer",
       .Question = QuestionFC,
       .QuestionSiChange = true,
       .Taux = true},
      // The remuneration of a best-paid person, stored on closing.
      {.Fenetre = "TFormASDetailPlusPayes",
       .Edit = "EPP_REMUN",
       .Remplir =
           [] {
             ParametresRevision();
             Rev("DELETE FROM ED_PLUS_PAYES");
             Rev("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_REMUN, EPP_TOTAL, EPP_INCLURE) VALUES ('#00001', 'DURAND', 250, 250, TRUE)");
           },
       .Ouvrir =
           [] {
             auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT EPP_CODE FROM ED_PLUS_PAYES WHERE SAL_CODE = '#00001'");
             TFormASDetailPlusPayes().AfficherFeuille(q->FieldByName("EPP_CODE").AsInteger(), false);
           },
       .Requete = "SELECT EPP_REMUN FROM ED_PLUS_PAYES",
       .Initial = "250",
       .Bouton = "&Fermer"},
      // Group R5, subsystem 20: a customer's amount due at the month's end typed on the January return being
      // generated, posted with its row by "&Fermer (+)"; a correction's base, posted the same way.
      {.Fenetre = "TFormGestionDUSTVAMoisEnCours",
       .Edit = "DBGridDUS",
       .Remplir = [] { MoisDeclarationTVA(); },
       .Ouvrir = [] { OuvrirMoisTVA<TFormGestionDUSTVAMoisEnCours>(); },
       .Requete = "SELECT DUT_CREANCE FROM DUS_TVA",
       .Initial = "1200",
       .Ligne = 0,
       .Colonne = 2,
       .Bouton = "&Fermer (+)",
       .Base = "DB_D_COMPTA"},
      {.Fenetre = "TFormGestionRegulTVAMoisEnCours",
       .Edit = "DBGridREG",
       .Remplir = [] { MoisDeclarationTVA(); },
       .Ouvrir = [] { OuvrirMoisTVA<TFormGestionRegulTVAMoisEnCours>(); },
       .Requete = "SELECT RGT_MONTANT FROM REGUL_TVA",
       .Initial = "1000",
       .Ligne = 0,
       .Colonne = 7,
       .Bouton = "&Fermer (+)",
       .Base = "DB_D_COMPTA"},
      // Group R7, subsystem 30: the HT amount of an invoice to receive, typed in the line form that "&Modifier..."
      // of the assistant opens, stored by the form's "&OK"; the assistant then offers its entry on closing.
      {.Fenetre = "TFormAsFactureEtAvoirSaisie",
       .Edit = "EditHT",
       .Remplir = FacturesAParvenir,
       .Ouvrir = [] { TFormAsFactureEtAvoir().AfficherFeuille("FAR"); },
       .Requete = "SELECT FAC_MT_HT FROM FAC_ECRITURE",
       .Initial = "100",
       .Bouton = "BtnOK",
       .Question = "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?",
       .Passage = [](QWidget* W) { QTest::mouseClick(static_cast<TFormAsFactureEtAvoir*>(W)->BtnModifier, Qt::LeftButton); }},
      // R7, loans and leasing (subsystem 31): a rent typed in the leasing contract's schedule, stored with its head line.
      {"TFormAsCreditBailEcheancier", "DBGridEcheancier",
       [] {
         ContratCreditBail();
         Rev("INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO, CBE_MT_LOYER, CBE_MT_ASSUR, CBE_MT_ELEM, CBE_MT_TVA_ELEM, "
             "CBE_MT_TVA_LOYER, CBE_TYPE) VALUES ('CB1', 0, 0, 0, 0, 0, 0, 0)");
       },
       [] { TFormAsCreditBailEcheancier().AfficherFeuille("CB1", false); },
       "SELECT CBE_MT_LOYER FROM CB_ECHEANCIER WHERE CBE_NUMERO = 1", "100", "1500,5", 0, TFormAsCreditBailEcheancier::colLoyer,
       Qt::Key_Tab, "&Fermer"},
      // Group R5, subsystem 25: the sale value of a disposal on its editor, stored by "&OK"; a text that does not
      // read is refused with its message.
      {.Fenetre = "TFormModifCessions",
       .Edit = "EditValeurVente",
       .Remplir = ImmoACederMontants,
       .Ouvrir =
           [] {
             auto q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT CE_NUM FROM CESSION");
             TFormModifCessions().Afficher("C40300", q->FieldByName("CE_NUM").AsInteger());
           },
       .Requete = "SELECT CE_VAL_VENT FROM CESSION",
       .Initial = "200",
       .Bouton = "&OK",
       .MessageLettre = "Attention: montant incorrect !",
       .Base = "DB_D_IMMO",
       .LettreGardeLaFenetre = true},
      // Group R5, subsystem 24: the amount of an investment subsidy on its card, stored when the card closes (its
      // release plan rebuilt).
      {.Fenetre = "TFormSaisieSubventionEquipement",
       .Edit = "DBEditSUB_MONTANT",
       .Remplir =
           [] {
             ViderImmobilisations();
             KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI, IM_STRUCT, IM_DATE, IM_VAL, "
                                              "IM_QTE, IM_FIS_MODE, IM_FIS_DATE, IM_FIS_DUR) VALUES ('C40300', 'Presse', "
                                              "'21540000', 'C40300', " + D(2024, 3, 1) + ", 1000, 1, 'L', " + D(2024, 3, 1) + ", 5)");
             DataModuleBDDImmo().Rafraichir();
             KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM SUB_PARAM_COMPTE");
             KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO SUB_PARAM_COMPTE (SPC_SUB_INSCRITE, SPC_QUOTE_PART, SPC_UTIL_NPC) "
                                                  "VALUES ('139', '777', FALSE)");
             for (const char* c : {"13100000", "13910000", "77700000"}) {
               Compta(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
               Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
             }
             KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
             Rev("DELETE FROM SUB_ETAL");
             Rev("DELETE FROM SUB_EQUIP");
             Rev("INSERT INTO SUB_EQUIP (SUB_CODE, IM_NUM, SUB_MONTANT, CPT_SUBVENTION, CPT_CAPITAUX, CPT_PRODUIT, "
                 "SUB_AMORTISSEMENT, SUB_DATE_DEB_REPRISE, SUB_DUREE, SUB_TAUX, SUB_COEFF, SUB_IMMO_CB, "
                 "SUB_DATE_FIN_REPRISE, DAA_ID) VALUES ('S1', 'C40300', 1000, '13100000', '13910000', '77700000', 'L', " +
                 D(2024, 3, 1) + ", 5, 20, 0, FALSE, " + D(2029, 2, 28) + ", -1)");
           },
       .Ouvrir = [] { TFormSaisieSubventionEquipement().AfficherFeuille("S1"); },
       .Requete = "SELECT SUB_MONTANT FROM SUB_EQUIP",
       .Initial = "1000",
       .Bouton = "&Fermer",
       .Question = "Les données ont changé et l'étalement sera recalculé !",
       .QuestionSiChange = true},
      // Group R5, subsystem 24: the year's units of an asset in units of production, typed in the fast entry's
      // cell and stored by Enter.
      {.Fenetre = "TFormSaisieRapideUO",
       .Edit = "DBGridImmos",
       .Remplir =
           [] {
             ViderImmobilisations();
             KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI, IM_STRUCT, IM_DATE, IM_VAL, "
                                              "IM_QTE, IM_ECO_MODE, IM_FIS_MODE, IM_ECO_DATE, IM_FIS_DATE, IM_UO_ECO, "
                                              "IM_TOTAL_UO_ECO, IM_PRAT_UO_ECO, IM_ANNUEL_UO_ECO, IM_ECO_BASE, IM_FIS_BASE) "
                                              "VALUES ('C40400', 'Presse', '21540000', 'C40400', " + D(2024, 1, 1) +
                                              ", 1000, 1, 'M', 'L', " + D(2024, 1, 1) + ", " + D(2024, 1, 1) +
                                              ", 'HEURES', 5000, 0, 0, 1000, 1000)");
             DataModuleBDDImmo().Rafraichir();
           },
       .Ouvrir =
           [] {
             TFormSaisieRapideUO f;
             f.Preparer();
             ExecuterModal(f);
           },
       .Requete = "SELECT IM_ANNUEL_UO_ECO FROM IMMOBILISATIONS",
       .Initial = "0",
       .Ligne = 0,
       .Colonne = 5,
       .Sortie = Qt::Key_Return,
       .Bouton = "&Fermer",
       .Base = "DB_D_IMMO",
       .Taux = true},
  };
  return m;
}

// The number format of the program decides what a figure typed reads, not the machine's: every row is typed under
// the C settings and under the French ones: the default locale of the program's widgets, and the C library's real
// fr_FR.UTF-8 taken from the environment as the application object takes it at start, then set as the programs
// set it right after (built for the test; without localedef the widgets' locale alone, and the case skipped).
struct TLocaleDuTest {
  TLocaleDuTest(const QLocale& L, const std::string& DossierLocales) {
    QLocale::setDefault(L);
    if (L.language() != QLocale::French || DossierLocales.empty()) return;
    for (const char* v : {"LOCPATH", "LANG", "LC_ALL"})
      if (const char* e = std::getenv(v)) Environnement[v] = e;
    AvantC = std::setlocale(LC_ALL, nullptr);
    setenv("LOCPATH", DossierLocales.c_str(), 1);
    setenv("LANG", test::LocaleFrancaise, 1);
    setenv("LC_ALL", test::LocaleFrancaise, 1);
    EXPECT_NE(std::setlocale(LC_ALL, ""), nullptr);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), test::LocaleFrancaise);
    GarderNombresC();
  }
  ~TLocaleDuTest() {
    QLocale::setDefault(Avant);
    if (AvantC.empty()) return;
    for (const char* v : {"LOCPATH", "LANG", "LC_ALL"}) {
      if (Environnement.count(v)) setenv(v, Environnement[v].c_str(), 1);
      else unsetenv(v);
    }
    std::setlocale(LC_ALL, AvantC.c_str());
  }
  TLocaleDuTest(const TLocaleDuTest&) = delete;
  TLocaleDuTest& operator=(const TLocaleDuTest&) = delete;
  QLocale Avant;
  std::string AvantC;
  std::map<std::string, std::string> Environnement;
};

TEST_P(FermeturesFenetres, MontantsTapes) {
  ASSERT_TRUE(Ouvert());
  std::string sansLocale;
  const std::string dossierLocales = test::DossierLocaleFrancaise(&sansLocale);
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
    const TLocaleDuTest reglages(locale, dossierLocales);
    SCOPED_TRACE(locale.name().toStdString());
    for (const TLigneMontant& l : Montants()) {
      const bool grille = l.Ligne >= 0;
      SCOPED_TRACE(std::string(l.Fenetre) + "." + l.Edit + (grille ? Format("[%d, %d]", l.Ligne, l.Colonne) : std::string()));
      const std::vector<const char*> tapes =
          l.Taux ? std::vector<const char*>{"12,5", "12.5", "a", "45O"} : std::vector<const char*>{"1500,50", "1500.50", "a", "45O"};
      for (const char* tape : tapes) {
        SCOPED_TRACE(tape);
        const bool lettre = std::string(tape) == "a";
        // "45O", the letter O for a nought: refused with its message (the amount stored kept), or the O stopped at
        // the key (45 stored).
        const bool zero = std::string(tape) == "45O";
        if (zero && l.Sans45O) continue;
        (lettre && l.RemplirLettre ? l.RemplirLettre : l.Remplir)();
        ASSERT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{l.Initial});
        Reponses->Messages.clear();
        Reponses->Reponses.clear();
        if (lettre && l.MessageLettre) Reponses->Reponses.push_back(mrOk);
        const bool question = l.Question && !(lettre && l.QuestionSiChange);
        if (question) Reponses->Reponses.push_back(mrNo);
        if (zero) Reponses->Reponses = {mrNo, mrNo, mrNo};
        bool vue = false;
        std::string texteLaisse;
        const std::function<void(QWidget*)> saisir = [&](QWidget* w) {
          vue = true;
          // The window active, as the user's: leaving the field is what stores it.
          w->activateWindow();
          EXPECT_TRUE(QTest::qWaitForWindowActive(w));
          if (l.Preparer) l.Preparer(w);
          if (grille) {
            // A grid of the window's own or a data-aware grid over its table.
            auto* g = w->findChild<QTableView*>(l.Edit);
            const auto lignes = [&] { return g->model() != nullptr ? g->model()->rowCount() : 0; };
            // A grid the window fills once shown.
            if (g != nullptr) (void)QTest::qWaitFor([&] { return lignes() > l.Ligne; });
            if (g != nullptr && l.Ligne < lignes() && l.Colonne < g->model()->columnCount()) {
              g->setFocus();
              g->setCurrentIndex(g->model()->index(l.Ligne, l.Colonne));
              // A figure typed over the cell; the letter after the figure it holds.
              TaperTouches(w, g, lettre ? std::string(l.Initial) + "a" : std::string(tape));
              if (auto* e = qobject_cast<QLineEdit*>(Focalise(w, g))) texteLaisse = e->text().toStdString();
              QTest::keyClick(Focalise(w, g), l.Sortie);
            } else {
              ADD_FAILURE() << "pas de cellule " << l.Edit << " dans " << w->objectName().toStdString() << " : " << (g ? lignes() : -1);
            }
          } else if (auto* e = w->findChild<QLineEdit*>(l.Edit); e != nullptr) {
            e->setFocus();
            // A figure typed over the amount; a letter typed after it.
            if (lettre) QTest::keyClick(e, Qt::Key_End);
            else e->selectAll();
            TaperTouches(w, e, tape);
            texteLaisse = e->text().toStdString();
            QTest::keyClick(e, l.Sortie);
          } else {
            ADD_FAILURE() << "pas de zone " << l.Edit;
          }
          // The saving buttons in turn ("BtnValider|BtnFermer": the line stored, then the form closed).
          const auto enregistrer = [&] {
            if (l.Bouton) {
              const QStringList boutons = QString::fromUtf8(l.Bouton).split('|');
              for (const QString& t : boutons)
                if (QPushButton* b = BoutonDeSortie(w, t.toUtf8().constData())) QTest::mouseClick(b, Qt::LeftButton);
            } else if (QPushButton* b = BoutonDeSortie(w, nullptr)) {
              QTest::mouseClick(b, Qt::LeftButton);
            }
          };
          enregistrer();
          if ((lettre || zero) && l.LettreGardeLaFenetre && w->isVisible()) {
            if (auto* e = w->findChild<QLineEdit*>(l.Edit); e != nullptr) {
              e->setFocus();
              e->selectAll();
              TaperTouches(w, e, l.Initial);
              QTest::keyClick(e, l.Sortie);
              enregistrer();
            }
          }
          if (lettre && l.LettreGardeLaFenetre) EXPECT_FALSE(Reponses->Messages.empty()) << "fermée sur un montant illisible";
          if (auto* d = qobject_cast<QDialog*>(w); d && w->isVisible()) {
            ADD_FAILURE() << "fenêtre restée ouverte";
            d->QDialog::done(mrCancel);
          }
        };
        if (l.Passage) {
          test::QuandModal([&](QWidget* w) {
            test::QuandModal(saisir);
            l.Passage(w);
            EXPECT_TRUE(vue) << "pas de fiche";
            if (QPushButton* b = BoutonDeSortie(w, nullptr)) QTest::mouseClick(b, Qt::LeftButton);
            if (auto* d = qobject_cast<QDialog*>(w); d && w->isVisible()) {
              ADD_FAILURE() << "fenêtre restée ouverte";
              d->QDialog::done(mrCancel);
            }
          });
        } else {
          test::QuandModal(saisir);
        }
        l.Ouvrir();
        EXPECT_TRUE(vue);
        std::vector<std::string> messages = Reponses->Messages;
        if (zero) {
          // Refused: a message other than the closing question, the amount kept; stopped at the key: no O in the
          // field, 45 stored, and the question of a change.
          const auto refus = std::find_if(messages.begin(), messages.end(), [&](const std::string& m) { return !l.Question || m != l.Question; });
          if (refus != messages.end()) {
            EXPECT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{l.Initial}) << *refus;
          } else {
            EXPECT_EQ(texteLaisse.find('O'), std::string::npos) << texteLaisse;
            EXPECT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{"45"}) << texteLaisse;
            EXPECT_EQ(messages, l.Question ? std::vector<std::string>{l.Question} : std::vector<std::string>{});
          }
          continue;
        }
        EXPECT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{lettre ? l.Initial : l.Taux ? "12,5" : l.Attendu});
        // The letter's message, once or again on closing, then the question.
        if (lettre && l.MessageLettre) {
          EXPECT_FALSE(messages.empty());
          while (!messages.empty() && messages.front() == l.MessageLettre) messages.erase(messages.begin());
        }
        EXPECT_EQ(messages, question ? std::vector<std::string>{l.Question} : std::vector<std::string>{});
      }
    }
  }
  if (!sansLocale.empty()) GTEST_SKIP() << sansLocale << " : le cas français n'a eu que la locale de Qt";
}

KEL_INSTANCIER_MAGASINS(FermeturesFenetres);

}  // namespace
}  // namespace kel

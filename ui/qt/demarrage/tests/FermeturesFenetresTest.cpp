// The year-end windows that store rows, opened on a filled dossier and closed as a user closes them without a
// change, by each way out the window has ("&Fermer" or "&Valider", Escape, the title bar): no table of the dossier's
// bases changes, row for row and value for value, and no question is asked. One row of the table a window: how its
// dossier is filled and how it is opened. A settings table left empty by the dossier may be given its row the first
// time (a settings row made on first use); every later closing changes nothing.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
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
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/demarrage/tests/FermeturesFenetres.h"
#include "yearend/bank/ComplementBanque.h"
#include "yearend/bank/qt/F_ASCBCRecap.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/periodic/qt/F_AsListeCharge.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/fees/qt/F_AsDas2.h"
#include "yearend/leasing/qt/F_AsListeCreditBail.h"
#include "yearend/loans/qt/F_AsListeEmprunt.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/vehicletaxes/qt/F_AsTvts.h"
#include "yearend/cet/qt/F_CET.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"
#include "yearend/partners/qt/F_ICCGestInt.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"
#include "yearend/payrolltax/qt/ApprentissageSaisie.h"
#include "yearend/fees/qt/F_AsDas2EDI.h"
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
#include "yearend/fees/Das2.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/mixedcharges/SaisieChargesMixtes.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/qt/F_Immeuble.h"
#include "yearend/partners/qt/F_SaisieUsufruitier.h"
#include "yearend/partners/qt/tests/DossierAffectationTest.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/spreadings/AboRepart.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"

namespace kel {
namespace {

using namespace fermetures;

enum class TSortie { Bouton, Echap, BarreDeTitre };
const char* NomSortie(TSortie S) { return S == TSortie::Bouton ? "bouton" : S == TSortie::Echap ? "Echap" : "barre de titre"; }

struct TLigneFenetre {
  const char* Nom;
  const char* Bouton;  // the caption of its closing button
  std::function<void()> Remplir;
  // Opens the window modally; the window, once shown, is closed by the runner.
  std::function<void()> Ouvrir;
  // Set for a window whose rules store what it shows on every closing: why. Its first closing may write those rows;
  // every later one, the same figures, changes nothing.
  const char* EcritALaFermeture = nullptr;
};

// A window shown modally as the program shows it.
template <typename T> void Modal() {
  T f;
  ExecuterModal(f);
}

const std::vector<TLigneFenetre>& Fenetres() {
  static const std::vector<TLigneFenetre> f = {
      {"TFormCETParam", "&Fermer",
       [] {
         KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CET_PARAM");
         KELBdd::ExecuterSQL("DB_C_REVISION",
                             "INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2021, CET_FRAIS_GESTION, "
                             "CET_PARAM_CPT_ACPT, CET_PARAM_IMPOT_TP) VALUES (FALSE, 3.5, 2, 1, '447', '6354')");
         Rev("DELETE FROM CET_PARAM");
         Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD, CET_GESTION_CONTRIB_COMPLEMENTAIRE, CET_TAUX_PLAF) VALUES (TRUE, FALSE, 4)");
       },
       [] {
         TFormCETParam f;
         f.ShowModal();
       }},
      {"TFormASCBCRecap", "&Fermer",
       [] {
         ParametresRevision();
         Rev("DELETE FROM CBC_SAISIE");
         TEnregDetailCBC e;
         e.CompteContrepartie = "40100000";
         e.Libelle = "Chèque 12";
         e.MtDeb = Currency::DepuisEntier(120);
         EnregistrerLigneCBC(0, "51200000", e);
       },
       [] {
         TFormASCBCRecap r;
         r.AfficherFeuille();
       }},
      {"TFormAsListeCharge", "&Fermer",
       [] {
         ParametresRevision();
         Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"61300000\", \"N\")");
         Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
         Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
             "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
             D(2024, 7, 1) + ", " + D(2025, 6, 30) + ", \"48600000\", TRUE)");
       },
       [] {
         TFormAsListeCharge l;
         l.AfficherFeuille(tpCharge);
       }},
      // The settings windows on a dossier whose settings rows are still empty.
      {"TFormAsChargeParamCompte", nullptr, ParametresRevision, [] { TFormAsChargeParamCompte().ShowModal(); }},
      {"TFormAsCreditBailParamCompte", nullptr, ParametresRevision, [] { TFormAsCreditBailParamCompte::AfficherFeuille(tfCreditBail); }},
      {"TFormAsDas2Param", nullptr, ParametresRevision, [] { TFormAsDas2Param().ShowModal(); }},
      {"TFormAsEmpruntParamCompte", nullptr, ParametresRevision, [] { TFormAsEmpruntParamCompte().ShowModal(); }},
      {"TFormAsFactureEtAvoirParamCompte", nullptr, ParametresRevision, [] { TFormAsFactureEtAvoirParamCompte().ShowModal(); }},
      {"TFormAsParamTvts", nullptr, ParametresRevision, [] { TFormAsParamTvts().ShowModal(); }},
      {"TFormAsTICParam", nullptr, ParametresRevision, [] { TFormAsTICParam().ShowModal(); }},
      {"TFormAsTVVIParam", nullptr, ParametresRevision, [] { TFormAsTVVIParam().ShowModal(); }},
      {"TFormGestionCreancesParamCompte", nullptr, ParametresRevision, [] { TFormGestionCreancesParamCompte().ShowModal(); }},
      {"TFormTCParametrage", nullptr, ParametresRevision, [] { TFormTCParametrage().ShowModal(); }},
      {"TFormAsFraisFinancierParam", nullptr, ParametresRevision, [] { TFormAsFraisFinancierParam().AfficherFeuille(); }},
      {"TFormAsAgiosAPayerParam", nullptr, ParametresRevision, [] { Modal<TFormAsAgiosAPayerParam>(); }},
      {"TFormICCParamGeneral", nullptr, ParametresRevision, [] { Modal<TFormICCParamGeneral>(); }},
      {"TFormCSS_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormCSS_Parametrage>(); }},
      {"TFormFC_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormFC_Parametrage>(); }},
      {"TFormPECP_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormPECP_Parametrage>(); }},
      {"TFormTAParametrage", nullptr, ParametresRevision, [] { Modal<TFormTAParametrage>(); }},
      {"TFormParamCetTaxeAdd", nullptr, ParametresRevision, [] { Modal<TFormParamCetTaxeAdd>(); }},
      {"TFormAsParamTgap", nullptr, ParametresRevision, [] { Modal<TFormAsParamTgap>(); }},
      {"TFormISParamCompte", nullptr, ParametresRevision, [] { Modal<TFormISParamCompte>(); }},
      {"TFormAR_Parametrage", nullptr, ParametresRevision, [] { Modal<TFormAR_Parametrage>(); }},
      {"TFormASCapitalSocial", nullptr, ParametresRevision, [] { TFormASCapitalSocial().AfficherFeuille(); }},
      {"TFormAsAgiosAPayer", nullptr, ParametresRevision, [] { TFormAsAgiosAPayer().AfficherFeuille(); }},
      {"TFormAsDas2", nullptr, ParametresRevision, [] { TFormAsDas2().AfficherFeuille(); }},
      {"TFormAsFraisFinancier", nullptr, ParametresRevision, [] { TFormAsFraisFinancier().AfficherFeuille(); }},
      {"TFormAsListeEmprunt", nullptr, ParametresRevision, [] { TFormAsListeEmprunt().AfficherFeuille(); }},
      {"TFormAsTIC", nullptr, ParametresRevision, [] { TFormAsTIC().AfficherFeuille(); }},
      {"TFormAsTVVISaisie", nullptr, ParametresRevision, [] { TFormAsTVVISaisie().AfficherFeuille(); }},
      {"TFormAsTgap", nullptr, ParametresRevision, [] { TFormAsTgap().AfficherFeuille(); }},
      {"TFormAsTvts", nullptr, ParametresRevision, [] { TFormAsTvts().ShowModal(); }},
      {"TFormCET", nullptr, ParametresRevision, [] { TFormCET().ShowModal(); }},
      {"TFormCSS_ContribSocialeSolidarite", nullptr, ParametresRevision, [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); }},
      {"TFormFC_FormationContinue", nullptr, ParametresRevision, [] { TFormFC_FormationContinue().AfficherFeuille(); }},
      {"TFormGestionAssocie", nullptr, ParametresRevision, [] { TFormGestionAssocie().AfficherFeuille(); }},
      {"TFormListeORITjrsAffiche", nullptr, ParametresRevision, [] { TFormListeORITjrsAffiche().ShowModal(); }},
      // The windows that store rows, each on a dossier holding what it shows.
      {"TFormISCalcul_IS", nullptr, CalculImpot,
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       // Closing stores the result it shows with the revision date, the base at rate 4 and, the revision date in
       // the exercise, the fiscal result and the gross tax: what the return and the entries read.
       "la fermeture enregistre le calcul affiché"},
      {"TFormTSAs", nullptr, TaxeSalaires, [] { TFormTSAs().ShowModal(); }},
      {"TFormTSParam", nullptr, TaxeSalaires, [] { TFormTSParam().AfficherFeuille(); }},
      {"TFormTCTransfertCharges", nullptr, ChargesMixtes, [] { TFormTCTransfertCharges().AfficherFeuille(); }},
      {"TFormTCSaisieTransfertCharges", nullptr, ChargesMixtes,
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); }},
      {"TFormAsDas2Saisie", nullptr, Honoraires,
       [] {
         TDas2 d;
         d.Ouvrir();
         TFormAsDas2Saisie s(d);
         s.DatePerDeb = d.Perdeb();
         s.DatePerFin = d.Perfin();
         s.TierCode = 2;
         s.ShowModal();
       }},
      {"TFormSaisieAboRepart", nullptr, Abonnements,
       [] {
         TFormAboRepartMasque m;
         TFormAboRepart_GenEcr g;
         TFormEditionAboSuiviEcr e;
         TFormSaisieAboRepart f(m, g, e);
         f.AfficherFeuille("LOC", true);
       }},
      {"TFormAboRepartMasque", nullptr, Abonnements,
       [] {
         TFormAboRepartMasque m;
         m.FAppel = tarAbonnement;
         m.FCode = TAboRepart::LireEcheances("LOC").front().ArdCode;
         m.FCpt488X = "48600000";
         m.AfficherFeuille();
       }},
      {"TFormAR_AffectationResultat", nullptr, Affectation, [] { TFormAR_AffectationResultat().AfficherFeuille(); }},
      {"TFormDistribDividendeDetail", nullptr, Affectation, [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); }},
      {"TFormAssocie", nullptr, Affectation, [] { TFormAssocie().AfficherFeuille(); }},
      {"TFormImmeuble", nullptr, Immeubles, [] { TFormImmeuble().AfficherFeuille(); }},
      {"TFormGestionUsufruitier", nullptr, Affectation, [] { TFormGestionUsufruitier().AfficherFeuille(); }},
      {"TFormAsSaisieTvts", nullptr, Vehicules, [] { TFormAsSaisieTvts().AfficherFeuille(); }},
      {"TFormAsSaisieTsvr", nullptr, Vehicules, [] { TFormAsSaisieTsvr().AfficherFeuille(); }},
      {"TFormValeurMobilierePlacement", nullptr, Titres, [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); }},
      {"TFormVMP", nullptr, Titres, [] { TFormVMP().AfficherFeuille(0, "", ""); }},
      {"TFormAsListeDouteux", nullptr, Creances, [] { TFormAsListeDouteux().AfficherFeuille("", false); }},
      {"TFormAsChargePeriodique", nullptr, ChargesPeriodiques, [] { TFormAsChargePeriodique().AfficherFeuille({"61300000"}, 0); }},
      {"TFormAsChargeConstateAvance", nullptr, ChargesConstateesAvance,
       [] { TFormAsChargeConstateAvance().AfficherFeuille(tcaChargeConstateAvance); }},
  };
  return f;
}


TEST_P(FermeturesFenetres, FermeesSansChangementNiQuestion) {
  ASSERT_TRUE(Ouvert());
  for (const TLigneFenetre& l : Fenetres()) {
    SCOPED_TRACE(l.Nom);
    l.Remplir();
    for (TSortie s : {TSortie::Bouton, TSortie::Echap, TSortie::BarreDeTitre}) {
      SCOPED_TRACE(NomSortie(s));
      const auto avant = ContenuDesBases();
      Reponses->Messages.clear();
      bool vue = false;
      test::QuandModal([&](QWidget* w) {
        vue = true;
        auto* dialogue = qobject_cast<QDialog*>(w);
        if (s == TSortie::Bouton) {
          // The row's button, else the first of the usual closing captions the window shows.
          QPushButton* b = nullptr;
          std::vector<const char*> libelles{"&Fermer", "&Valider", "&OK", "&Ok", "OK", "Fermer", "Valider"};
          if (l.Bouton) libelles = {l.Bouton};
          for (const char* t : libelles)
            for (QPushButton* p : w->findChildren<QPushButton*>())
              if (!b && p->text() == QString::fromUtf8(t) && p->isVisible()) b = p;
          ASSERT_NE(b, nullptr) << (l.Bouton ? l.Bouton : "&Fermer");
          QTest::mouseClick(b, Qt::LeftButton);
        } else if (s == TSortie::Echap) {
          QTest::keyClick(w, Qt::Key_Escape);
        } else {
          w->close();
        }
        if (w->isVisible() && dialogue) dialogue->done(mrCancel);
        // A window that refuses every way out is a fault of its own; closed past its rules, the table goes on.
        if (w->isVisible() && dialogue) {
          ADD_FAILURE() << "fenêtre restée ouverte";
          dialogue->QDialog::done(mrCancel);
        }
      });
      try {
        l.Ouvrir();
      } catch (const std::exception& e) {
        ADD_FAILURE() << l.Nom << " : " << e.what();
      }
      EXPECT_TRUE(vue);
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
      const auto apres = ContenuDesBases();
      for (const auto& [table, lignes] : avant) {
        auto it = apres.find(table);
        ASSERT_NE(it, apres.end()) << table;
        // A settings window makes the dossier's row of its table the first time it is used, as its rules say; an
        // empty table given its row then is no change. From then on the table stays as it is.
        if (s == TSortie::Bouton && lignes.empty() && it->second.size() == 1) continue;
        if (s == TSortie::Bouton && l.EcritALaFermeture) continue;
        EXPECT_EQ(it->second, lignes) << table;
      }
    }
  }
}

// The amount edits of those windows typed as a user types them: "1500,50" and "1500.50" (the keypad's point) both
// store 1 500,50; a letter after the figure is refused or filtered, and the stored amount stays.
struct TLigneMontant {
  const char* Fenetre;
  const char* Edit;  // the edit's object name
  std::function<void()> Remplir;
  std::function<void()> Ouvrir;
  const char* Requete;  // the stored amount, read in the dossier's revision base
  const char* Initial;  // as the dossier holds it before
  const char* Attendu = "1500,5";  // 1 500,50 stored
};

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
  };
  return m;
}

TEST_P(FermeturesFenetres, MontantsTapes) {
  ASSERT_TRUE(Ouvert());
  for (const TLigneMontant& l : Montants()) {
    SCOPED_TRACE(std::string(l.Fenetre) + "." + l.Edit);
    for (const char* tape : {"1500,50", "1500.50", "a"}) {
      SCOPED_TRACE(tape);
      l.Remplir();
      ASSERT_EQ(LignesRequete(l.Requete, "DB_D_REVISION"), std::vector<std::string>{l.Initial});
      const bool lettre = std::string(tape) == "a";
      Reponses->Messages.clear();
      bool vue = false;
      test::QuandModal([&](QWidget* w) {
        vue = true;
        auto* e = w->findChild<QLineEdit*>(l.Edit);
        // The window active, as the user's: leaving the edit is what stores it.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (e != nullptr) {
          e->setFocus();
          // A figure typed over the amount; a letter typed after it.
          if (lettre) QTest::keyClick(e, Qt::Key_End);
          else e->selectAll();
          QTest::keyClicks(e, tape);
          QTest::keyClick(e, Qt::Key_Tab);
        } else {
          ADD_FAILURE() << "pas de zone " << l.Edit;
        }
        QPushButton* b = nullptr;
        for (const char* t : {"&Fermer", "&Valider", "&OK", "OK"})
          for (QPushButton* p : w->findChildren<QPushButton*>())
            if (!b && p->text() == QString::fromUtf8(t) && p->isVisible()) b = p;
        if (b != nullptr) QTest::mouseClick(b, Qt::LeftButton);
        if (auto* d = qobject_cast<QDialog*>(w); d && w->isVisible()) {
          ADD_FAILURE() << "fenêtre restée ouverte";
          d->QDialog::done(mrCancel);
        }
      });
      l.Ouvrir();
      EXPECT_TRUE(vue);
      EXPECT_EQ(LignesRequete(l.Requete, "DB_D_REVISION"), std::vector<std::string>{lettre ? l.Initial : l.Attendu});
      if (!lettre) EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
    }
  }
}

KEL_INSTANCIER_MAGASINS(FermeturesFenetres);

}  // namespace
}  // namespace kel

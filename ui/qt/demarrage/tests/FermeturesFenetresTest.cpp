// The year-end windows that store rows, opened on a filled dossier and closed as a user closes them without a
// change, by each way out the window has ("&Fermer" or "&Valider", Escape, the title bar): no table of the dossier's
// bases changes, row for row and value for value, and no question is asked. One row of the table a window: how its
// dossier is filled and how it is opened. A settings table left empty by the dossier may be given its row the first
// time (a settings row made on first use); every later closing changes nothing.
#include <QApplication>
#include <QDialog>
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

namespace kel {
namespace {

enum class TSortie { Bouton, Echap, BarreDeTitre };
const char* NomSortie(TSortie S) { return S == TSortie::Bouton ? "bouton" : S == TSortie::Echap ? "Echap" : "barre de titre"; }

struct TLigneFenetre {
  const char* Nom;
  const char* Bouton;  // the caption of its closing button
  std::function<void()> Remplir;
  // Opens the window modally; the window, once shown, is closed by the runner.
  std::function<void()> Ouvrir;
};

void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
std::string D(int A, int M, int J) { return KELValSQLJet::Instance().LaDate(EncodeDate(A, M, J)); }

void ParametresRevision() {
  Compta("DELETE FROM COMPTE WHERE CPT_CODE IN (\"51200000\", \"40100000\", \"61300000\")");
  Compta("DELETE FROM JOURNAL WHERE JNL_CODE = \"OD\"");
  for (const char* c : {"51200000", "40100000", "61300000"})
    Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"%s\", \"Compte %s\", FALSE, \"O\")", c, c));
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableJOURNAL()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
  p.Post();
  DataModuleBDDCompta().MAJParametres();
}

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
  };
  return f;
}

// Every row of every table of the dossier's bases, each table's rows sorted: what "no table changes" compares.
std::map<std::string, std::vector<std::string>> ContenuDesBases() {
  std::map<std::string, std::vector<std::string>> c;
  for (const char* alias : {"DB_D_COMPTA", "DB_D_REVISION"}) {
    TStringList tables;
    KELBdd::ObtenirBase(alias).Moteur()->ObtenirListeTables(tables);
    for (const std::string& t : tables) {
      std::vector<std::string> lignes = LignesRequete("SELECT * FROM " + t, alias);
      std::sort(lignes.begin(), lignes.end());
      c[std::string(alias) + "." + t] = std::move(lignes);
    }
  }
  return c;
}

class FermeturesFenetres : public TDossierOuvertMagasinTest {
protected:
  FermeturesFenetres() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrCancel);
};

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
        EXPECT_EQ(it->second, lignes) << table;
      }
    }
  }
}

KEL_INSTANCIER_MAGASINS(FermeturesFenetres);

}  // namespace
}  // namespace kel

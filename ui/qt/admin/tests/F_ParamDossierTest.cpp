// The dossier parameters window offscreen on a real dossier (exercise 2024), through the registry's one
// instance: the tab asked opens once (the revision date focused on "Révision"), the banks-only showing and the
// full one after it, the rights and the firm values beside the "Cabinet" choices, a dossier missing from the
// commons, and the closing: a revision date before the exercise keeps the window open, the analytic box
// switched on in a dossier with entries sets its level and classes and marks the accounts, the "Exprimé en
// euros" box written and the data module's row refreshed, the cents option stored and its notice.
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/admin/F_ParamDossier.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

const char* const Droits[] = {"TDOS", "CPAN", "CREV", "TDRV", "TDWJ", "RSUP", "TDBQ"};

class ParamDossierFenetre : public TDossierOuvertTest {
protected:
  ParamDossierFenetre() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Accorder({"CPAN", "CREV"});
  }
  ~ParamDossierFenetre() override {
    LibererCreerFiches();
    for (const char* d : Droits) Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Only these rights of the window are granted.
  static void Accorder(std::initializer_list<const char*> Codes) {
    for (const char* d : Droits) Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'", "DB_C_COMMUN");
    for (const char* c : Codes) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + c + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  // Runs Verifier inside the modal showing, then asks to close.
  template <typename Afficher>
  static void Modal(Afficher Montrer, std::function<void(TFormParamDossier&)> Verifier) {
    TFormParamDossier& f = FormParamDossier();
    QTimer::singleShot(0, &f, [&f, Verifier] {
      Verifier(f);
      Cliquer(f.BtnFermer);
    });
    Montrer(f);
    EXPECT_FALSE(f.isVisible());
  }
  static std::vector<bool> OngletsVisibles(const TFormParamDossier& f) {
    std::vector<bool> r;
    for (int i = 0; i < TFormParamDossier::oNombre; ++i) r.push_back(f.OngletVisible(static_cast<TFormParamDossier::TOnglet>(i)));
    return r;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(ParamDossierFenetre, OngletDemandeEtBanquesSeules) {
  EXPECT_EQ(&FormParamDossier(), &FormParamDossier());
  EXPECT_EQ(CreerFiches().NomsFiches(), std::vector<std::string>{"FormParamDossier"});

  Modal([](TFormParamDossier& f) { f.AfficherOnglet(TFormParamDossier::oRevision); },
        [](TFormParamDossier& f) {
          EXPECT_EQ(f.Onglets->currentIndex(), TFormParamDossier::oRevision);
          EXPECT_EQ(f.focusWidget(), f.Edit("PAR_REV_DATE"));
          EXPECT_TRUE(f.Init());
          EXPECT_TRUE(f.GestionnairesAttaches());
        });
  EXPECT_FALSE(FormParamDossier().GestionnairesAttaches());
  Modal([](TFormParamDossier& f) { f.AfficherFeuille(false); },
        [](TFormParamDossier& f) { EXPECT_EQ(f.Onglets->currentIndex(), TFormParamDossier::oGeneral); });

  const std::vector<bool> tous = OngletsVisibles(FormParamDossier());
  Modal([](TFormParamDossier& f) { f.AfficherFeuille(true); },
        [](TFormParamDossier& f) {
          std::vector<bool> attendu(TFormParamDossier::oNombre, false);
          attendu[TFormParamDossier::oBanque] = attendu[TFormParamDossier::oGED] = true;
          EXPECT_EQ(OngletsVisibles(f), attendu);
          EXPECT_EQ(f.Onglets->currentIndex(), TFormParamDossier::oBanque);
          EXPECT_FALSE(f.PanneauHautBanque->isVisibleTo(f.Page(TFormParamDossier::oBanque)));
        });
  // The next plain showing has every tab again, "R.O.F." among them, and the bank panel.
  Modal([](TFormParamDossier& f) { f.AfficherFeuille(false); },
        [&tous](TFormParamDossier& f) {
          EXPECT_FALSE(f.BanquesSeules());
          EXPECT_EQ(OngletsVisibles(f), tous);
          EXPECT_TRUE(f.OngletVisible(TFormParamDossier::oROF));
          EXPECT_TRUE(f.PanneauHautBanque->isVisibleTo(f.Page(TFormParamDossier::oBanque)));
        });

  FormParamDossier().Reinitialiser();
  EXPECT_FALSE(FormParamDossier().Init());
}

TEST_F(ParamDossierFenetre, DroitsEtValeursDuCabinet) {
  ParametreCabinet("CAB_RAZ_LIB", Variant(std::string("O")));
  ParametreCabinet("CAB_DUP_INT", Variant(std::string("T")));
  ParametreCabinet("CAB_SAISIE", Variant(int32_t(1)));
  ParametreCabinet("CAB_EDITION_ORI", Variant(std::string("RJ")));
  ParametreCabinet("CAB_BLOCAGE_EDI", Variant(std::string("9")));
  ParametreCabinet("CAB_LONG_CPT", Variant(int32_t(8)));
  TFormParamDossier& f = FormParamDossier();
  f.show();
  EXPECT_TRUE(f.OngletVisible(TFormParamDossier::oBanque));  // without "TDOS"
  EXPECT_TRUE(f.GroupeDateRevision->isEnabled());
  EXPECT_FALSE(f.GroupeAssistantTVA->isEnabled());
  EXPECT_FALSE(f.BtnAjouterBanque->isEnabled());
  EXPECT_TRUE(f.CaseAnalytique->isEnabled());
  EXPECT_EQ(f.LabelLongueurCabinet->text().toStdString(), "(Longueur compte niveau cabinet : 8)");
  const std::vector<std::pair<const char*, const char*>> cabinet = {
      {"CAB_RAZ_LIB", "Oui"}, {"CAB_DUP_INT", "Tous"}, {"CAB_SAISIE", "En grille"}, {"CAB_EDITION_ORI", "+ Justif."},
      {"CAB_BLOCAGE_EDI", "***"}};
  for (const auto& [colonne, texte] : cabinet) EXPECT_EQ(f.LabelsCabinet.at(colonne)->text().toStdString(), texte) << colonne;
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());

  Accorder({"TDOS", "TDBQ", "TDRV"});
  f.show();
  EXPECT_FALSE(f.OngletVisible(TFormParamDossier::oBanque));
  EXPECT_FALSE(f.GroupeDateRevision->isEnabled());
  EXPECT_TRUE(f.GroupeAssistantTVA->isEnabled());
  EXPECT_TRUE(f.BtnAjouterBanque->isEnabled());
  EXPECT_FALSE(f.CaseAnalytique->isEnabled());
  Cliquer(f.BtnFermer);

  // A dossier missing from the commons cannot be shown.
  const std::string dossier = CodeDossierEnCours();
  Sql("UPDATE DOSSIER SET DOS_CODE = 'ZZABSENT' WHERE DOS_CODE = '" + dossier + "'", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
  try {
    f.Preparer();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Le code dossier \"" + dossier + "\" n'est pas présent dans la base!");
  }
  Sql("UPDATE DOSSIER SET DOS_CODE = '" + dossier + "' WHERE DOS_CODE = 'ZZABSENT'", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableDOSSIER());
}

TEST_F(ParamDossierFenetre, FermetureRefuseePuisAcceptee) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (1, 2024, 3, 'AC')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_ANA) VALUES ('606000', 'Achats', 'G', FALSE, 'O', 'N')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_ANA) VALUES ('512000', 'Banque', 'G', FALSE, 'O', 'N')");
  Parametre("PAR_NIV_ANA", Variant(int32_t(0)));
  for (const char* c : {"PAR_ANA6", "PAR_ANA7", "PAR_PASEXPRIM_EURO", "PAR_MULTI_DEVISE"}) Parametre(c, Variant(false));
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2023, 6, 30)});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  Cliquer(f.BtnFermer);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.back(), "La date de révision ne peut pas être inférieure à la date de début d'exercice !");

  // Analytic switched on with entries: the date checks give way to the automatic split's information.
  ASSERT_TRUE(f.CaseAnalytique->isEnabled());
  EXPECT_FALSE(f.GroupeAnalytique->isEnabled());
  Cliquer(f.CaseAnalytique);
  EXPECT_TRUE(f.GroupeAnalytique->isEnabled());
  EXPECT_EQ(f.Parametre().FieldByName("PAR_NIV_ANA").AsInteger(), 1);
  EXPECT_TRUE(f.Case("PAR_ANA6")->isChecked());
  EXPECT_TRUE(f.Case("PAR_ANA7")->isChecked());
  EXPECT_FALSE(f.Case("PAR_ANA12345")->isChecked());
  Cliquer(f.CasePasExprimeEuros);
  Reponses->Messages.clear();
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(),
            "Vous venez d'activer la comptabilité analytique ! Pour que votre dossier soit conforme utilisez la "
            "ventilation analytique automatique (Menu Fichiers/Paramétrage) !");
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_ANA FROM COMPTE WHERE CPT_CODE IN ('512000', '606000') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"512000|N", "606000|O"}));
  // The rest of the program reads the new row from the data module.
  TKELTable& p = *Compta().TablePARAMETRE();
  EXPECT_EQ(p.FieldByName("PAR_NIV_ANA").AsInteger(), 1);
  EXPECT_TRUE(p.FieldByName("PAR_PASEXPRIM_EURO").AsBoolean());

  // Shown again with a sound revision date: analytic on from the start, nothing to switch; the box stays as
  // stored.
  f.Parametre().Edit();
  f.Parametre().FieldByName("PAR_REV_DATE").SetValue(VarDate{EncodeDate(2024, 6, 30)});
  f.Parametre().Post();
  f.show();
  EXPECT_TRUE(f.CaseAnalytique->isChecked());
  EXPECT_TRUE(f.CasePasExprimeEuros->isChecked());
  Reponses->Messages.clear();
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(Reponses->Messages.empty());

  // The cents option is stored, and its change told at the close.
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oGeneral);
  Cliquer(f.Case("PAR_RETIRER_CTS"));
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La modification de l'option \"Ne pas afficher les centimes\" ne "
                                                          "sera effective qu'après la fermeture du dossier !"});
  EXPECT_EQ(Lignes("SELECT PAR_RETIRER_CTS FROM PARAMETRE_COMPTA"), std::vector<std::string>{"True"});
}

}  // namespace

// The dossier parameters window offscreen on a real dossier (exercise 2024), through the registry's one
// instance: the tab asked opens once (the revision date focused on "Révision"), the banks-only showing and the
// full one after it, the rights and the firm values beside the "Cabinet" choices, a dossier missing from the
// commons, and the closing: a revision date before the exercise keeps the window open, the analytic box
// switched on in a dossier with entries sets its level and classes and marks the accounts, the "Exprimé en
// euros" box written and the data module's row refreshed, the cents option stored and its notice; the
// "Général" tab's receipts-and-expenses switch, difference accounts, counterparts, mission and approval; the
// "Saisie" tab's analytic levels, last web import date, automatic statement posting and free-fields button;
// the "Destinataires" tab's recipients and VAT situation; the tax references, the banks and the portal
// passwords.
#include <QApplication>
#include <filesystem>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "structures/U_BaseLivree.h"
#include "data/U_KELDAL.h"
#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/TKELCreerFiches.h"
#include "dossier/SecuriteDossier.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "dossier/admin/qt/F_ParamAssistantVirtuel.h"
#include "dossier/admin/qt/F_ParamDossier.h"
#include "ui/KELShell.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELRegistre.h"
#include "foundation/tests/EnvironnementTest.h"
#include "dossier/admin/qt/F_ParamDossierChampsLibres.h"
#include "dossier/admin/qt/F_ParamMission.h"
#include "accounting/bank/qt/F_KELBanqueParam.h"
#include "ui/qt/tests/ChoixEnregTest.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

using namespace kel;

namespace {

const char* const Droits[] = {"TDOS", "CPAN", "CREV", "TDRV", "TDWJ", "RSUP", "TDBQ", "QMIS", "CSAI", "PCBU"};

class ParamDossierFenetre : public TDossierOuvertTest {
protected:
  ParamDossierFenetre() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Accorder({"CPAN", "CREV"});
  }
  ~ParamDossierFenetre() override {
    LibererCreerFiches();
    for (const char* d : Droits) Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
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

// The general tab's groups: the customer reminders' box under its group and hint, the settlement-difference
// accounts in their own group of automatic lettering.
TEST_F(ParamDossierFenetre, GroupesDesRelancesEtDesEcarts) {
  TFormParamDossier& f = FormParamDossier();
  f.show();
  const auto groupe = [](QWidget* w) {
    auto* g = qobject_cast<QGroupBox*>(w->parentWidget());
    return g ? g->title().toStdString() : std::string();
  };
  EXPECT_EQ(groupe(f.Case("PAR_REL_DOSSIER")), "Relances et règlements clients ");
  EXPECT_EQ(f.Case("PAR_REL_DOSSIER")->text().toStdString(), "Utiliser la liste des dossiers pour");
  EXPECT_EQ(f.GroupeRelances->toolTip().toStdString(),
            "Cette option n'est pas disponible si vous avez défini des clients dans la fiche tiers.");
  for (const char* c : {"PAR_CPT_ECART_DEB", "PAR_CPT_ECART_CRE"}) {
    EXPECT_EQ(groupe(f.Edit(c)), "Ecart de règlement") << c;
    EXPECT_EQ(groupe(f.Edit(c)->parentWidget()), "Lettrage automatique") << c;
  }
  Cliquer(f.BtnFermer);
}

// Each firm value stands under its own option with the caption "Valeur cabinet", never under a column's name; the
// analytic refusal of a published dossier stays hidden without a web copy.
TEST_F(ParamDossierFenetre, ValeursCabinetSousLeurOption) {
  ParametreCabinet("CAB_SAISIE", Variant(int32_t(1)));
  ParametreCabinet("CAB_BLOC_REV_SUSPENS", Variant(std::string("O")));
  TFormParamDossier& f = FormParamDossier();
  f.show();
  const auto sous = [&f](QWidget* Controle, const char* Colonne) {
    auto* formulaire = qobject_cast<QFormLayout*>(Controle->parentWidget()->layout());
    int ligne = -1, ligneLabel = -1;
    QFormLayout::ItemRole role;
    formulaire->getWidgetPosition(Controle, &ligne, &role);
    formulaire->getWidgetPosition(f.LabelsCabinet.at(Colonne), &ligneLabel, &role);
    auto* titre = qobject_cast<QLabel*>(formulaire->labelForField(f.LabelsCabinet.at(Colonne)));
    return std::to_string(ligneLabel - ligne) + "|" + (titre ? titre->text().toStdString() : std::string()) + "|" +
           f.LabelsCabinet.at(Colonne)->text().toStdString();
  };
  EXPECT_EQ(sous(f.Choix("PAR_SAISIE"), "CAB_SAISIE"), "1|Valeur cabinet|En grille");
  EXPECT_EQ(sous(f.GroupeComptaAutoReleve, "CAB_COMPTA_AUTO_RELEVE"), "1|Valeur cabinet|Non");
  EXPECT_EQ(sous(f.Choix("PAR_BLOC_REV_SUSPENS"), "CAB_BLOC_REV_SUSPENS"), "1|Valeur cabinet|Oui");
  EXPECT_TRUE(f.LabelAnalytiqueImpossible->isHidden());
  Cliquer(f.BtnFermer);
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

// A length chosen in the list re-cuts both difference accounts at once (trailing zeros off, then zeros up to
// the length; a longer significant part stays whole; a blank one stays blank).
TEST_F(ParamDossierFenetre, LongueurRecoupeComptesEcart) {
  Parametre("PAR_LONG_CPT", Variant(int32_t(8)));
  Parametre("PAR_CPT_ECART_CRE", Variant(std::string("75800000")));
  Parametre("PAR_CPT_ECART_DEB", Variant(std::string("6580010")));
  TFormParamDossier& f = FormParamDossier();
  f.show();
  TDBRadioGroup* g = f.Choix("PAR_LONG_CPT");
  const auto choisir = [&](const char* Texte) {
    for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
      if (b->text() == Texte) Cliquer(b);
  };
  choisir("5");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_LONG_CPT").AsInteger(), 5);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_CRE").AsString(), "75800");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_DEB").AsString(), "658001");
  choisir("10");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_CRE").AsString(), "7580000000");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_DEB").AsString(), "6580010000");
  f.Parametre().Edit();
  f.Parametre().FieldByName("PAR_CPT_ECART_DEB").SetAsString("");
  choisir("6");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_CRE").AsString(), "758000");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_DEB").AsString(), "");
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
}

// Fewer years of archives than the prior exercises filled in a row: the warning, and the value raised to them;
// as many years stand as chosen.
TEST_F(ParamDossierFenetre, ArchivesSuiventExercicesAnterieurs) {
  for (int i = 1; i <= 5; ++i) {
    Parametre(Format("PAR_DEB_EX%d", i), VarDate{EncodeDate(2024 - i, 1, 1)});
    Parametre(Format("PAR_FIN_EX%d", i), VarDate{EncodeDate(2024 - i, 12, 31)});
  }
  Parametre("PAR_ARCH_HISTO", Variant(std::string("6")));
  TFormParamDossier& f = FormParamDossier();
  f.show();
  const auto choisir = [&](const char* Texte) {
    for (QAbstractButton* b : f.Choix("PAR_ARCH_HISTO")->findChildren<QAbstractButton*>())
      if (b->text() == Texte) Cliquer(b);
  };
  Reponses->Messages.clear();
  choisir("3");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Attention : impossible de mettre \"3\" année(s) d'archivage tant que "
                                                          "vous avez \"5\" exercice(s) antérieur(s) (voir onglet \"exercices "
                                                          "antérieurs\") !"});
  EXPECT_EQ(f.Parametre().FieldByName("PAR_ARCH_HISTO").AsInteger(), 5);
  EXPECT_EQ(f.Choix("PAR_ARCH_HISTO")->ItemIndex(), 5);
  Reponses->Messages.clear();
  choisir("7");
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(f.Parametre().FieldByName("PAR_ARCH_HISTO").AsInteger(), 7);
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_ARCH_HISTO FROM PARAMETRE_COMPTA"), std::vector<std::string>{"7"});
}

// The new chart's box ticked: the exercise told, two questions; a No at either unticks it, two Yes keep it and
// ask for the home dashboard to be rebuilt.
TEST_F(ParamDossierFenetre, NouveauPlanDemandeDeuxConfirmations) {
  Parametre("PAR_UTIL_NPC", Variant(false));
  Compta().RafraichirTableauAccueil = false;
  TFormParamDossier& f = FormParamDossier();
  f.show();
  TDBCheckBox* c = f.Case("PAR_UTIL_NPC");
  ASSERT_TRUE(f.GroupeNouveauPlan->isEnabled());
  for (const int refus : {1, 2}) {
    Reponses->Messages.clear();
    Reponses->Reponses = refus == 1 ? std::deque<int>{mrOk, mrNo} : std::deque<int>{mrOk, mrYes, mrNo};
    Cliquer(c);
    ASSERT_EQ(Reponses->Messages.size(), static_cast<size_t>(refus + 1));
    EXPECT_EQ(Reponses->Messages[0], "L'exercice en cours est du 01/01/2024 au 31/12/2024");
    EXPECT_NE(Reponses->Messages[1].find("en cours du 01/01/2024 au 31/12/2024 ?"), std::string::npos);
    EXPECT_FALSE(c->isChecked());
    EXPECT_FALSE(f.Parametre().FieldByName("PAR_UTIL_NPC").AsBoolean());
    EXPECT_FALSE(Compta().RafraichirTableauAccueil);
  }
  Reponses->Messages.clear();
  Reponses->Reponses = {mrOk, mrYes, mrYes};
  Cliquer(c);
  ASSERT_EQ(Reponses->Messages.size(), 3u);
  EXPECT_EQ(Reponses->Messages[2].rfind("L'activation du nouveau plan comptable est irréversible.", 0), 0u);
  EXPECT_TRUE(c->isChecked());
  EXPECT_TRUE(f.Parametre().FieldByName("PAR_UTIL_NPC").AsBoolean());
  EXPECT_TRUE(Compta().RafraichirTableauAccueil);
  Compta().RafraichirTableauAccueil = false;
  // Left without the close: the switch itself belongs to the close.
  f.Parametre().Cancel();
  f.hide();
}

// The new chart's switch failing at the close (the revision guide's base, counted among the applications, is
// not open): the window stays open and the setting is stored off again, so that the switch can be asked for
// once more; it is stored on once the switch went through.
TEST_F(ParamDossierFenetre, NouveauPlanEnEchecRemisAFaux) {
  Parametre("PAR_UTIL_NPC", Variant(false));
  const TAppli applis = AppliEnCours();
  AppliEnCours() = {aCompta, aORI};
  TFormParamDossier& f = FormParamDossier();
  f.show();
  TDBCheckBox* c = f.Case("PAR_UTIL_NPC");
  Reponses->Reponses = {mrOk, mrYes, mrYes};
  Cliquer(c);
  ASSERT_TRUE(c->isChecked());
  f.close();  // by the title bar
  AppliEnCours() = applis;
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_UTIL_NPC FROM PARAMETRE_COMPTA"), std::vector<std::string>{"F"});
  EXPECT_FALSE(c->isChecked());
  EXPECT_TRUE(f.GroupeNouveauPlan->isEnabled());
  EXPECT_TRUE(Lignes("SELECT LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR", "DB_C_COMPTA").empty());

  Reponses->Reponses = {mrOk, mrYes, mrYes};
  Cliquer(c);
  ASSERT_TRUE(c->isChecked());
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_UTIL_NPC FROM PARAMETRE_COMPTA"), std::vector<std::string>{"T"});
  EXPECT_EQ(Lignes("SELECT LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR", "DB_C_COMPTA"), std::vector<std::string>{"5"});
  Compta().RafraichirTableauAccueil = false;
}

// The prior exercises: a stored N-1 ticks its box at the first showing and offers N-2 only; ticking a box dates
// the exercise before the previous one; unticking N-2 clears N-2 to N-4 and hides the rows after it.
TEST_F(ParamDossierFenetre, ExercicesAnterieursCochesEnChaine) {
  Parametre("PAR_DEB_EX1", VarDate{EncodeDate(2023, 1, 1)});
  Parametre("PAR_FIN_EX1", VarDate{EncodeDate(2023, 12, 31)});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oExercices);
  QCheckBox** c = f.CasesExercice;
  EXPECT_TRUE(c[0]->isChecked());
  EXPECT_TRUE(f.Edit("PAR_DEB_EX1")->isVisible());
  EXPECT_TRUE(c[1]->isVisible());
  EXPECT_FALSE(c[1]->isChecked());
  EXPECT_FALSE(f.Edit("PAR_DEB_EX2")->isVisible());
  EXPECT_FALSE(c[2]->isVisible());
  for (int i = 1; i <= 3; ++i) Cliquer(c[i]);
  const auto dates = [&](int i) {
    return DateToStr(f.Parametre().FieldByName(Format("PAR_DEB_EX%d", i)).AsDateTime()) + "-" +
           DateToStr(f.Parametre().FieldByName(Format("PAR_FIN_EX%d", i)).AsDateTime());
  };
  EXPECT_EQ(dates(2), "01/01/2022-31/12/2022");
  EXPECT_EQ(dates(4), "01/01/2020-31/12/2020");
  EXPECT_TRUE(f.Edit("PAR_FIN_EX4")->isVisible());
  EXPECT_TRUE(c[4]->isVisible());
  Cliquer(c[1]);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(f.Parametre().FieldByName(Format("PAR_DEB_EX%d", i)).AsFloat(), 0) << i;
    EXPECT_EQ(f.Parametre().FieldByName(Format("PAR_FIN_EX%d", i)).AsFloat(), 0) << i;
    EXPECT_FALSE(c[i - 1]->isChecked()) << i;
  }
  EXPECT_EQ(dates(1), "01/01/2023-31/12/2023");
  EXPECT_TRUE(c[1]->isVisible());
  EXPECT_FALSE(c[2]->isVisible());
  EXPECT_FALSE(f.Edit("PAR_DEB_EX2")->isVisible());
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_DEB_EX2 IS NULL, PAR_DEB_EX1 IS NULL FROM PARAMETRE_COMPTA"), std::vector<std::string>{"1|0"});
}

}  // namespace

namespace {

// Receipts-and-expenses bookkeeping moves the statement rules at once: a No leaves box and rules; Yes moves
// every account but the "C"/"F" codes (the class 4 account too) and deletes the rules left empty; back to
// commitment bookkeeping moves them back. Without any rule the box simply changes.
TEST_F(ParamDossierFenetre, DepensesRecettesDeplaceLesRegles) {
  Parametre("PAR_DEPENSES_RECETTES", Variant(false));
  for (const auto& [code, compte] : {std::pair{1, "411000"}, std::pair{2, "CDUPONT"}, std::pair{3, "606000"}})
    Sql(Format("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC) VALUES (%d, '%s', '')", code, compte));
  const auto regles = [] { return Lignes("SELECT KEL_PARAM_CODE, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC FROM KEL_BANQUE_PARAM ORDER BY 1"); };
  const std::vector<std::string> avant = regles();
  TFormParamDossier& f = FormParamDossier();
  f.show();
  TDBCheckBox* c = f.Case("PAR_DEPENSES_RECETTES");
  Reponses->Reponses = {mrNo};
  Cliquer(c);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0].rfind("ATTENTION !\r\nVous allez passer votre dossier en comptabilité dépenses/recettes.", 0), 0u);
  EXPECT_FALSE(c->isChecked());
  EXPECT_FALSE(f.Parametre().FieldByName("PAR_DEPENSES_RECETTES").AsBoolean());
  EXPECT_EQ(regles(), avant);

  Reponses->Reponses = {mrYes};
  Cliquer(c);
  EXPECT_TRUE(c->isChecked());
  EXPECT_EQ(regles(), (std::vector<std::string>{"1||411000", "3||606000"}));
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  Cliquer(c);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_NE(Reponses->Messages[0].find("en comptabilité d'engagement."), std::string::npos);
  EXPECT_EQ(regles(), (std::vector<std::string>{"1|411000|", "3|606000|"}));

  Sql("DELETE FROM KEL_BANQUE_PARAM");
  Reponses->Messages.clear();
  Cliquer(c);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_TRUE(c->isChecked());
  Cliquer(f.BtnFermer);
  EXPECT_EQ(Lignes("SELECT PAR_DEPENSES_RECETTES FROM PARAMETRE_COMPTA"), std::vector<std::string>{"True"});
}

// The difference accounts: left blank they take 658/758 at the dossier's length, typed they are padded,
// Escape in them is swallowed; the choosers offer 658/666 (debit) and the journals of nature 4; the default
// counterpart takes a 471 account. The reconciliation mode of a dossier without a web copy is taken as is.
TEST_F(ParamDossierFenetre, ComptesEcartEtContreparties) {
  Parametre("PAR_LONG_CPT", Variant(int32_t(6)));
  Parametre("PAR_RAPP_BQ", Variant(std::string("J")));
  for (const char* c : {"658100", "666000", "758000", "471000", "606000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', 'x', 'G', FALSE, 'O')", c));
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('BQ', 'Banque', 4)");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
  TFormParamDossier& f = FormParamDossier();
  f.show();
  TDBEdit* debit = f.Edit("PAR_CPT_ECART_DEB");
  TDBEdit* credit = f.Edit("PAR_CPT_ECART_CRE");
  const auto saisir = [&](TDBEdit* e, const char* Texte) {
    e->selectAll();
    if (*Texte)
      QTest::keyClicks(e, Texte);
    else
      QTest::keyClick(e, Qt::Key_Delete);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &sortie);
  };
  saisir(debit, "");
  saisir(credit, "7581");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_DEB").AsString(), "658000");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_CRE").AsString(), "758100");
  QTest::keyClick(debit, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());

  test::ChoisirEnregistrement("CPT_CODE", "666000");
  Cliquer(f.BtnCompteDebit);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CPT_ECART_DEB").AsString(), "666000");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->DataSetGrille()->RecordCount(), 1);  // "AC" is a purchase journal
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  Cliquer(f.BtnJournalContrepartie);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_CONTR_JNL").AsString(), "BQ");
  test::ChoisirEnregistrement("CPT_CODE", "471000");
  Cliquer(f.BtnCompteValidation);
  EXPECT_EQ(f.Edit("PAR_CPT_VALIDATION")->text().toStdString(), "471000");

  Reponses->Messages.clear();
  for (QAbstractButton* b : f.Choix("PAR_RAPP_BQ")->findChildren<QAbstractButton*>())
    if (b->text() == "Approche Mixte") Cliquer(b);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(f.Parametre().FieldByName("PAR_RAPP_BQ").AsString(), "M");
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_CPT_ECART_DEB, PAR_CPT_ECART_CRE, PAR_CONTR_JNL, PAR_CPT_VALIDATION, PAR_RAPP_BQ FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"666000|758100|BQ|471000|M"});
}

// The default mission comes from the mission window in selection mode and goes to the dossier's own
// PARAMETRE, its close box leaving it; "Aucune mission" empties it; without "QMIS" neither acts. The validator
// threshold shows with the payment approval.
TEST_F(ParamDossierFenetre, MissionEtSeuilDesValidateurs) {
  Sql("DELETE FROM MISSION", "DB_C_COMPTA");
  Sql("INSERT INTO MISSION (MIS_CODE, MIS_LIB) VALUES ('TENUE', 'Tenue')", "DB_C_COMPTA");
  Sql("INSERT INTO MISSION (MIS_CODE, MIS_LIB) VALUES ('REVISION', 'Révision')", "DB_C_COMPTA");
  Sql("UPDATE PARAMETRE SET MIS_CODE = NULL");
  Parametre("PAR_GESTION_BAP_BAE", Variant(false));
  TFormParamDossier& f = FormParamDossier();
  f.show();
  Cliquer(f.BtnMission);  // without the right: no window
  EXPECT_EQ(f.EditMission->text().toStdString(), "");
  EXPECT_FALSE(f.Choix("PAR_SEUIL_VALIDATEURS_BAP_BAE")->isVisibleTo(&f));
  Cliquer(f.Case("PAR_GESTION_BAP_BAE"));
  EXPECT_TRUE(f.Choix("PAR_SEUIL_VALIDATEURS_BAP_BAE")->isVisibleTo(&f));
  Cliquer(f.BtnFermer);

  Accorder({"QMIS"});
  f.show();
  EXPECT_TRUE(f.Choix("PAR_SEUIL_VALIDATEURS_BAP_BAE")->isVisibleTo(&f));
  test::QuandModal([](QWidget* w) {
    auto* m = qobject_cast<TFormParamMission*>(w);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->PanelSelection->isVisibleTo(m));
    ASSERT_TRUE(m->TableMISSION().Locate("MIS_CODE", {Variant(std::string("REVISION"))}, 0));
    QTest::mouseClick(m->BtnOK, Qt::LeftButton);
  });
  Cliquer(f.BtnMission);
  EXPECT_EQ(f.EditMission->text().toStdString(), "REVISION");
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT MIS_CODE FROM PARAMETRE"), std::vector<std::string>{"REVISION"});
  // The mission window closed by its close box, on another row: the dossier keeps its mission.
  f.show();
  test::QuandModal([](QWidget* w) {
    auto* m = qobject_cast<TFormParamMission*>(w);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->TableMISSION().Locate("MIS_CODE", {Variant(std::string("TENUE"))}, 0));
    m->close();
  });
  Cliquer(f.BtnMission);
  EXPECT_EQ(f.EditMission->text().toStdString(), "REVISION");
  Cliquer(f.BtnFermer);
  EXPECT_EQ(Lignes("SELECT MIS_CODE FROM PARAMETRE"), std::vector<std::string>{"REVISION"});
  f.show();
  Cliquer(f.BtnAucuneMission);
  Cliquer(f.BtnFermer);
  EXPECT_EQ(Lignes("SELECT MIS_CODE FROM PARAMETRE"), std::vector<std::string>{""});
}

}  // namespace

namespace {

// The analytic levels: checking "Analytique" at level 0 sets level 1 with charges and products, again after
// an uncheck; the non-hierarchical box refuses level 1 and level 1 is refused while it is ticked.
TEST_F(ParamDossierFenetre, NiveauxAnalytiques) {
  Parametre("PAR_NIV_ANA", Variant(int32_t(0)));
  Parametre("PAR_ANA_NON_HIERARCHIQUE", Variant(false));
  for (const char* c : {"PAR_ANA6", "PAR_ANA7", "PAR_ANA12345"}) Parametre(c, Variant(false));
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oSaisie);
  const auto etat = [&] {
    TKELTable& p = f.Parametre();
    return Format("%d%d%d%d", p.FieldByName("PAR_NIV_ANA").AsInteger(), p.FieldByName("PAR_ANA6").AsBoolean(),
                  p.FieldByName("PAR_ANA7").AsBoolean(), p.FieldByName("PAR_ANA12345").AsBoolean());
  };
  Cliquer(f.CaseAnalytique);
  EXPECT_EQ(etat(), "1110");
  EXPECT_EQ(f.SpinNiveaux->value(), 1);
  Cliquer(f.CaseAnalytique);
  EXPECT_EQ(etat(), "0000");
  EXPECT_EQ(f.SpinNiveaux->value(), 0);
  Cliquer(f.CaseAnalytique);
  EXPECT_EQ(etat(), "1110");

  TDBCheckBox* nonHierarchique = f.Case("PAR_ANA_NON_HIERARCHIQUE");
  Reponses->Messages.clear();
  Cliquer(nonHierarchique);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La gestion analytique non hiérarchisée n'est possible que si le niveau "
                                                          "sélectionné est supérieur à 1."});
  EXPECT_FALSE(nonHierarchique->isChecked());
  EXPECT_FALSE(f.Parametre().FieldByName("PAR_ANA_NON_HIERARCHIQUE").AsBoolean());
  f.SpinNiveaux->stepUp();
  EXPECT_EQ(f.Parametre().FieldByName("PAR_NIV_ANA").AsInteger(), 2);
  Cliquer(nonHierarchique);
  EXPECT_TRUE(nonHierarchique->isChecked());
  Reponses->Messages.clear();
  f.SpinNiveaux->stepDown();
  EXPECT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_NIV_ANA").AsInteger(), 2);
  EXPECT_EQ(f.SpinNiveaux->value(), 2);
  // The level moves by its arrows only: a digit typed in its edit changes nothing.
  f.SpinNiveaux->selectAll();
  QTest::keyClicks(f.SpinNiveaux, "3");
  EXPECT_EQ(f.SpinNiveaux->value(), 2);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_NIV_ANA").AsInteger(), 2);
  QTest::keyClick(f.SpinNiveaux, Qt::Key_Up);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_NIV_ANA").AsInteger(), 3);
  f.Parametre().Cancel();
  f.hide();
}

// The last web management import: shown day/month/year, typed back as eight digits and nine zeros after
// "Modifier", a date that is none refused with its text; the group shows only with the link. The automatic
// statement posting: an empty value selects no item, "Cabinet" stores "C", "Dossier" opens the statement
// settings and shows what they stored. The free-fields button opens their settings.
TEST_F(ParamDossierFenetre, ImportWebEtComptabilisationDesReleves) {
  Parametre("PAR_IMPORT_JAFO", Variant(std::string("20241231000000000")));
  Parametre("PAR_COMPTA_AUTO_RELEVE", Variant(std::string("")));
  TFormParamDossier& f = FormParamDossier();
  f.show();
  QWidget* saisie = f.Page(TFormParamDossier::oSaisie);
  f.Onglets->setCurrentIndex(TFormParamDossier::oSaisie);
  EXPECT_FALSE(f.GroupeImportJafo->isVisibleTo(saisie));
  EXPECT_FALSE(f.RadiosAutoReleve[0]->isChecked());
  EXPECT_FALSE(f.RadiosAutoReleve[1]->isChecked());
  Cliquer(f.BtnFermer);

  DefinirLiaisonJafoActive(true);
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oSaisie);
  EXPECT_TRUE(f.GroupeImportJafo->isVisibleTo(saisie));
  EXPECT_EQ(f.EditImportJafo->text().toStdString(), "31/12/2024");
  EXPECT_FALSE(f.EditImportJafo->isEnabled());
  Cliquer(f.BtnModifierImportJafo);
  EXPECT_TRUE(f.EditImportJafo->isEnabled());
  const auto saisir = [&](const char* Texte) {
    f.EditImportJafo->selectAll();
    QTest::keyClick(f.EditImportJafo, Qt::Key_Delete);
    QTest::keyClicks(f.EditImportJafo, Texte);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.EditImportJafo, &sortie);
  };
  Reponses->Messages.clear();
  saisir("31022025");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date saisie n'est pas correcte: 31/02/2025"});
  EXPECT_EQ(f.Parametre().FieldByName("PAR_IMPORT_JAFO").AsString(), "20241231000000000");
  saisir("15012025");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_IMPORT_JAFO").AsString(), "20250115000000000");
  DefinirLiaisonJafoActive(false);

  Cliquer(f.RadiosAutoReleve[0]);
  EXPECT_EQ(Lignes("SELECT PAR_COMPTA_AUTO_RELEVE, PAR_IMPORT_JAFO FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"C|20250115000000000"});
  bool ouverte = false;
  test::QuandModal([&ouverte](QWidget* w) {
    ouverte = qobject_cast<TFormKELBanqueParam*>(w) != nullptr;
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_COMPTA_AUTO_RELEVE = 'N'");
    static_cast<QDialog*>(w)->reject();
  });
  Cliquer(f.RadiosAutoReleve[1]);
  EXPECT_TRUE(ouverte);
  EXPECT_TRUE(f.RadiosAutoReleve[1]->isChecked());
  EXPECT_EQ(f.Parametre().FieldByName("PAR_COMPTA_AUTO_RELEVE").AsString(), "N");

  ouverte = false;
  test::QuandModal([&ouverte](QWidget* w) {
    ouverte = qobject_cast<TFormParamDossierChampsLibres*>(w) != nullptr;
    static_cast<QDialog*>(w)->reject();
  });
  Cliquer(f.BtnChampsLibres);
  EXPECT_TRUE(ouverte);
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
}

}  // namespace

namespace {

// The entry options the dossier keeps in its own PARAMETRE (label erasing, title duplication, entry mode)
// are shown from there and stored there: bound to the edited table they showed nothing and kept nothing.
TEST_F(ParamDossierFenetre, OptionsGardeesDansLeParametreDuDossier) {
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB, PAR_DUP_INT, PAR_SAISIE) VALUES ('N', 'O', 'C')");
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oSaisie);
  EXPECT_EQ(f.Choix("PAR_RAZ_LIB")->ItemIndex(), 2);
  EXPECT_EQ(f.Choix("PAR_DUP_INT")->ItemIndex(), 1);
  const auto choisir = [&](const char* Colonne, const char* Texte) {
    for (QAbstractButton* b : f.Choix(Colonne)->findChildren<QAbstractButton*>())
      if (b->text() == QString::fromUtf8(Texte)) Cliquer(b);
  };
  choisir("PAR_RAZ_LIB", "Oui");
  choisir("PAR_DUP_INT", "Tous");
  choisir("PAR_SAISIE", "En grille");
  f.Onglets->setCurrentIndex(TFormParamDossier::oRevision);
  EXPECT_FALSE(f.PanneauRevisionCabinet->isEnabled());  // without "TDRV"
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_RAZ_LIB, PAR_DUP_INT, PAR_SAISIE FROM PARAMETRE"), std::vector<std::string>{"O|T|G"});

  Accorder({"TDRV"});
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oRevision);
  ASSERT_TRUE(f.PanneauRevisionCabinet->isEnabled());
  choisir("PAR_BLOCAGE_EDI", "EDI-TDFC");
  choisir("PAR_EDITION_ORI", "Etat récapitulatif seul");
  Cliquer(f.BtnFermer);
  EXPECT_EQ(Lignes("SELECT PAR_BLOCAGE_EDI FROM PARAMETRE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT PAR_EDITION_ORI FROM PARAMETRE_COMPTA"), std::vector<std::string>{"S"});
}

}  // namespace

namespace {

// The VAT situation: a dossier without one takes its annual return's ("OGBIC03Q8", and "OG91Q8" as the
// coefficient of situation "4"); it is chosen among EDI_T1N_TAN of the booklet application, the coefficient
// open for "4" only (a minus sign dropped) and set back to 0 by another situation; "Aucun" empties both.
// Recipients: the stored codes' labels (a code whose row went shows none), "..." offering the group's type
// only, "Aucun" emptying it. "Adhérent sans conseil" shows for an approved firm only.
TEST_F(ParamDossierFenetre, SituationTVAEtDestinataires) {
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  Sql("INSERT INTO EDI_T1N_TAN (EDI_CODE, EDI_LIB) VALUES ('1', 'Redevable')", "DB_C_PLAQVR");
  Sql("INSERT INTO EDI_T1N_TAN (EDI_CODE, EDI_LIB) VALUES ('4', 'Partiellement redevable')", "DB_C_PLAQVR");
  Accorder({"CPAN", "CREV", "CSAI"});
  Parametre("PAR_SITU_TVA", Variant(std::string("")));
  Parametre("PAR_COEF_DEDUC", Variant(0.0));
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('OGBIC03Q8', 0, 4)");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('OG91Q8', 0, 80)");
  for (const char* d : {"('SIE1', 'SIE Lyon', 'SIE', 'Lyon', '0400', '')", "('OGA1', 'Centre', 'OGA', 'Paris', '0100', 'AGR7')",
                        "('OGA2', 'Autre centre', 'OGA', 'Nice', '', 'AGR9')", "('CEC1', 'Conseil', 'CEC', 'Lille', '', '')"})
    Sql(std::string("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_TYPE, DEST_VILLE, DEST_TEL, DEST_AGR_OGA) VALUES ") + d,
        "DB_C_COMPTA");
  Parametre("PAR_ID_CDI", Variant(std::string("SIE1")));
  Parametre("PAR_ID_OGA", Variant(std::string("OGA1")));
  Parametre("PAR_ID_CONSEIL", Variant(std::string("PARTI")));
  TEnregCabinet& cabinet = DataModuleBDDCommun().EnregCabinet();
  const char typeCabinet = cabinet.CAB_TYPE;
  cabinet.CAB_TYPE = 'E';
  TFormParamDossier& f = FormParamDossier();
  f.show();
  QWidget* page = f.Page(TFormParamDossier::oDestinataires);
  f.Onglets->setCurrentIndex(TFormParamDossier::oDestinataires);
  ASSERT_NE(f.SituationsTVA(), nullptr);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_SITU_TVA").AsString(), "4");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_COEF_DEDUC").AsFloat(), 80);
  EXPECT_EQ(f.EditSituationTVA->text().toStdString(), "Partiellement redevable");
  TDBEdit* coefficient = f.Edit("PAR_COEF_DEDUC");
  EXPECT_TRUE(coefficient->isEnabled());
  coefficient->selectAll();
  QTest::keyClicks(coefficient, "-75");
  EXPECT_EQ(coefficient->text().toStdString(), "75");
  QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(coefficient, &sortie);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_COEF_DEDUC").AsFloat(), 75);
  EXPECT_TRUE(f.CaseAdherentSansConseil->isVisibleTo(page));

  auto& [conseil, oga, sie] = f.Destinataires;
  EXPECT_EQ(sie.Nom->text().toStdString() + "|" + sie.Ville->text().toStdString() + "|" + sie.Tel->text().toStdString(), "SIE Lyon|Lyon|0400");
  EXPECT_EQ(oga.Agrement->text().toStdString(), "AGR7");
  EXPECT_EQ(conseil.Code->text().toStdString(), "PARTI");
  EXPECT_EQ(conseil.Nom->text().toStdString(), "");

  test::ChoisirEnregistrement("EDI_CODE", "1");
  Cliquer(f.BtnSituationTVA);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_SITU_TVA").AsString(), "1");
  EXPECT_EQ(f.Parametre().FieldByName("PAR_COEF_DEDUC").AsFloat(), 0);
  EXPECT_EQ(f.EditSituationTVA->text().toStdString(), "Redevable");
  EXPECT_FALSE(coefficient->isEnabled());

  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->DataSetGrille()->RecordCount(), 2);
    ASSERT_TRUE(c->DataSetGrille()->Locate("DEST_CODE", {Variant(std::string("OGA2"))}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  Cliquer(oga.BtnChoisir);
  EXPECT_EQ(oga.Nom->text().toStdString() + "|" + oga.Agrement->text().toStdString(), "Autre centre|AGR9");
  Cliquer(conseil.BtnAucun);
  EXPECT_EQ(conseil.Code->text().toStdString(), "");
  Cliquer(f.BtnAucuneSituationTVA);
  EXPECT_EQ(f.EditSituationTVA->text().toStdString(), "");
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_SITU_TVA, PAR_COEF_DEDUC, PAR_ID_OGA, PAR_ID_CONSEIL, PAR_ID_CDI FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"|0|OGA2||SIE1"});

  // Without a recipient of its type the button only warns.
  Sql("DELETE FROM DESTINATAIRE WHERE DEST_TYPE = 'CEC'", "DB_C_COMPTA");
  cabinet.CAB_TYPE = 'B';
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oDestinataires);
  EXPECT_FALSE(f.CaseAdherentSansConseil->isVisibleTo(page));
  Reponses->Messages.clear();
  Cliquer(conseil.BtnChoisir);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun destinataire à affecter !"});
  Cliquer(f.BtnFermer);
  cabinet.CAB_TYPE = typeCabinet;
  LibererCreerFiches();
  plaq->Close();
}

}  // namespace

namespace {

// A new dossier gets its reference rows at the first showing (no head-of-group one outside a group's head);
// a reference with "0" after its prefix is refused and the stored one comes back, one typed right is stored,
// and a wrong one in "PILIER2" brings back that edit's own value.
TEST_F(ParamDossierFenetre, ReferencesFiscales) {
  Sql("DELETE FROM ROF");
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oROF);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ROF"), std::vector<std::string>{"11"});
  EXPECT_FALSE(f.EditsROF.at("TDFCTETE")->isVisibleTo(f.Page(TFormParamDossier::oROF)));
  const auto saisir = [&](const char* Type, const char* Texte) {
    QLineEdit* e = f.EditsROF.at(Type);
    e->selectAll();
    QTest::keyClicks(e, Texte);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &sortie);
    return e->text().toStdString();
  };
  EXPECT_EQ(f.EditsROF.at("IS")->text().toStdString(), "IS1");
  Reponses->Messages.clear();
  EXPECT_EQ(saisir("IS", "is02"), "IS1");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Référence d'obligation fiscale incorrecte !"});
  EXPECT_EQ(saisir("IS", "IS2 "), "IS2");
  EXPECT_EQ(saisir("PIM", "P2IM0"), "P2IM1");
  EXPECT_EQ(Lignes("SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP IN ('IS', 'PIM') ORDER BY ROF_TYP"), (std::vector<std::string>{"IS2", "P2IM1"}));
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
}

// The dossier's banks: listed when the tab opens; the space bar makes the current bank the default and, pressed
// again, clears it, stored with the dossier's commons row at the close. Deleting a bank with statements asks
// the statements' question alone and takes the statements before the bank; one without asks "Êtes-vous sûr ?",
// and No keeps it.
TEST_F(ParamDossierFenetre, BanquesDuDossier) {
  const std::string cab = CodeCabinetEnCours(), dos = CodeDossierEnCours();
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  for (const auto& [code, lib, cpt] : {std::tuple{901, "Banque A", "00011111111"}, std::tuple{902, "Banque B", "00022222222"}})
    Sql(Format("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (%d, '%s', '%s', '%s', "
               "'30004', '00001', '%s')",
               code, cab, dos, lib, cpt),
        "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 0 WHERE DOS_CODE = '" + dos + "'", "DB_C_COMMUN");
  for (int i = 1; i <= 3; ++i)
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT) VALUES (%d, '%s', '%s', '30004', "
               "'00001', '00022222222')",
               i, cab, dos),
        "DB_C_COMPTA");
  Accorder({"TDBQ"});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oBanque);
  TMemTable& liste = f.Banques().Table();
  ASSERT_EQ(liste.RecordCount(), 2);
  ASSERT_TRUE(liste.Locate("BQE_CODE", {Variant(int32_t(901))}, {}));
  QTest::keyClick(f.GrilleBanques, Qt::Key_Space);
  EXPECT_EQ(f.DossierCommun().FieldByName("BQE_CODE").AsInteger(), 901);
  EXPECT_TRUE(liste.FieldByName("BQE_DEF").AsBoolean());
  // The "Dft" column marks the default bank and shows nothing for the others.
  {
    QAbstractItemModel* m = f.GrilleBanques->model();
    std::vector<std::string> marques;
    for (int r = 0; r < m->rowCount(); ++r)
      marques.push_back(m->index(r, 0).data().toString().toStdString() + "|" + m->index(r, 1).data().toString().toStdString());
    EXPECT_EQ(marques, (std::vector<std::string>{"Banque A|✓", "Banque B|"}));
  }
  QTest::keyClick(f.GrilleBanques, Qt::Key_Space);
  EXPECT_EQ(f.DossierCommun().FieldByName("BQE_CODE").AsInteger(), 0);
  QTest::keyClick(f.GrilleBanques, Qt::Key_Space);

  ASSERT_TRUE(liste.Locate("BQE_CODE", {Variant(int32_t(902))}, {}));
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  Cliquer(f.BtnSupprimerBanque);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{TListeBanquesDossier::QuestionReleves});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM BANQUE", "DB_C_COMMUN"), std::vector<std::string>{"901"});
  ASSERT_EQ(liste.RecordCount(), 1);
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  Cliquer(f.BtnSupprimerBanque);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Êtes-vous sûr ?"});
  EXPECT_EQ(liste.RecordCount(), 1);
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT BQE_CODE FROM DOSSIER WHERE DOS_CODE = '" + dos + "'", "DB_C_COMMUN"), std::vector<std::string>{"901"});
}

// The portal passwords: stored scrambled in the dossier's PARAMETRE, shown clear at the next showing and while
// the eye is held.
TEST_F(ParamDossierFenetre, MotsDePassePortails) {
  Sql("UPDATE CABINET SET CAB_WS_JDC = TRUE, CAB_WS_ASPONE = TRUE", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_WS_MDP_UTIL) VALUES (NULL)");
  Accorder({"TDWJ"});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  ASSERT_TRUE(f.OngletVisible(TFormParamDossier::oJedeclare));
  f.Onglets->setCurrentIndex(TFormParamDossier::oJedeclare);
  f.Edit("PAR_WS_CPT_UTIL")->setFocus();
  QTest::keyClicks(f.Edit("PAR_WS_CPT_UTIL"), "dos.jdc");
  f.EditMdpJedeclare->setFocus();
  QTest::keyClicks(f.EditMdpJedeclare, "s3cr'et");
  QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(f.EditMdpJedeclare, &sortie);
  Cliquer(f.BtnFermer);
  const std::vector<std::string> stocke = Lignes("SELECT PAR_WS_MDP_UTIL FROM PARAMETRE");
  ASSERT_EQ(stocke.size(), 1u);
  EXPECT_NE(stocke[0], "s3cr'et");
  EXPECT_EQ(DecrypterMotDePasse(stocke[0], CleMotDePasseCabinet), "s3cr'et");
  // The portal client finds the account the window stored, user and password together.
  EXPECT_TRUE(DossierAvecCompteJDC());
  const TCompteWSDossier compte = CompteDossierJDC();
  EXPECT_EQ(compte.Utilisateur, "dos.jdc");
  EXPECT_EQ(DecrypterMotDePasse(compte.MotDePasse, CleMotDePasseCabinet), "s3cr'et");
  f.EditMdpJedeclare->clear();
  f.show();
  EXPECT_EQ(f.EditMdpJedeclare->text().toStdString(), "s3cr'et");
  // Each password shows in clear while the eye beside it is held down, and no longer.
  for (TEditMDP* cadre : {f.CadreMdpJedeclare, f.CadreMdpASPone}) {
    EXPECT_EQ(cadre->FEditMDP->maxLength(), 24);
    EXPECT_EQ(cadre->FEditMDP->echoMode(), QLineEdit::Password);
    QTest::mousePress(cadre->ImageVisualisation, Qt::LeftButton);
    EXPECT_EQ(cadre->FEditMDP->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(cadre->ImageVisualisation, Qt::LeftButton);
    EXPECT_EQ(cadre->FEditMDP->echoMode(), QLineEdit::Password);
  }
  EXPECT_EQ(f.CadreMdpJedeclare->FEditMDP, f.EditMdpJedeclare);
  Cliquer(f.BtnFermer);
  Sql("UPDATE CABINET SET CAB_WS_JDC = FALSE, CAB_WS_ASPONE = FALSE", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
}

}  // namespace

namespace {

// The payroll dossier: the firm's dossiers with the payroll application listed with their names (a missing
// first name counts as empty), one chosen
// is linked and can be erased, one the collaborator may not open is refused. The dates take the day, month and
// year mask, an emptied one stores nothing. The options carry their context help.
TEST_F(ParamDossierFenetre, DossierPaieMasquesEtAides) {
  const std::string cab = CodeCabinetEnCours();
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_APPLI, DOS_TITRE, DOS_RS, DOS_PRENOM) VALUES ('" + cab + "', 'PAIE1', 'CP', 'SARL', 'Paie Un', NULL)",
      "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_APPLI, DOS_RS) VALUES ('" + cab + "', 'COMPTA2', 'C', 'Compta')", "DB_C_COMMUN");
  Parametre("PAR_DOS_PAIE", Variant(std::string("")));
  Accorder({"PCBU", "TDRV", "CREV"});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oRevision);
  QWidget* page = f.Page(TFormParamDossier::oRevision);
  ASSERT_TRUE(f.GroupeDossierPaie->isVisibleTo(page));
  EXPECT_FALSE(f.BtnEffacerDossierPaie->isVisibleTo(page));
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    TMemTable& lignes = *c->DataSetGrille();
    ASSERT_EQ(lignes.RecordCount(), 1);
    EXPECT_EQ(lignes.FieldByName("RSDOS").AsString(), "SARL Paie Un");
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  Cliquer(f.BtnDossierPaie);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_DOS_PAIE").AsString(), "PAIE1");
  EXPECT_TRUE(f.BtnEffacerDossierPaie->isVisibleTo(page));
  Cliquer(f.BtnEffacerDossierPaie);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_DOS_PAIE").AsString(), "");
  EXPECT_FALSE(f.BtnEffacerDossierPaie->isVisibleTo(page));
  DataModuleBDDCommun().SetModeAccesClient(true);  // a company reaches its own dossier only
  Reponses->Messages.clear();
  test::ChoisirEnregistrement("DOS_CODE", "PAIE1");
  Cliquer(f.BtnDossierPaie);
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous n'avez pas les autorisation requises pour ouvrir le dossier \"PAIE1\""});
  EXPECT_EQ(f.Parametre().FieldByName("PAR_DOS_PAIE").AsString(), "");

  TDBEdit* revision = f.Edit("PAR_REV_DATE");
  EXPECT_EQ(revision->inputMask().toStdString(), "99/99/9999");
  EXPECT_EQ(f.Edit("PAR_FIN_EX9")->inputMask(), revision->inputMask());
  const auto saisir = [&](const char* Texte) {
    revision->selectAll();
    QTest::keyClick(revision, Qt::Key_Delete);
    QTest::keyClicks(revision, Texte);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(revision, &sortie);
  };
  Reponses->Messages.clear();
  saisir("30062024");
  EXPECT_EQ(DateToStr(f.Parametre().FieldByName("PAR_REV_DATE").AsDateTime()), "30/06/2024");
  saisir("");
  EXPECT_TRUE(f.Parametre().FieldByName("PAR_REV_DATE").IsNull());
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(f.Case("PAR_MULTI_DEVISE")->toolTip().toStdString().rfind("La gestion multidevises vous permet", 0), 0u);
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN ('PAIE1', 'COMPTA2')", "DB_C_COMMUN");
}

}  // namespace

namespace {

// VAT on receipts switched off: no supplier account on receipts, nothing asked; customer accounts on receipts
// ask first, No keeps the option and the accounts, Yes puts them on debits at once. With both off the
// automatic split goes off and closes.
TEST_F(ParamDossierFenetre, TVASurEncaissementsDesactivee) {
  for (const char* c : {"PAR_SAISIE_ENC_CLIENT", "PAR_SAISIE_ENC_FOURN", "PAR_REP_AUTO"}) Parametre(c, Variant(true));
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_TYPE_TVA) VALUES ('CDUPONT', 'Dupont', 'C', FALSE, 'O', 'E')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT, CPT_TYPE_TVA) VALUES ('FMARTIN', 'Martin', 'F', FALSE, 'O', 'D')");
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oSaisie);
  TDBCheckBox *clients = f.Case("PAR_SAISIE_ENC_CLIENT"), *fournisseurs = f.Case("PAR_SAISIE_ENC_FOURN"),
              *repartition = f.Case("PAR_REP_AUTO");
  EXPECT_TRUE(repartition->isEnabled());
  Reponses->Messages.clear();
  Cliquer(fournisseurs);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_TRUE(repartition->isEnabled());
  Reponses->Reponses = {mrNo};
  Cliquer(clients);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_NE(Reponses->Messages[0].find("tous les comptes clients paramétrés en E passeront en D."), std::string::npos);
  EXPECT_TRUE(clients->isChecked());
  EXPECT_EQ(Lignes("SELECT CPT_TYPE_TVA FROM COMPTE WHERE CPT_CODE = 'CDUPONT'"), std::vector<std::string>{"E"});
  Reponses->Reponses = {mrYes};
  Cliquer(clients);
  EXPECT_FALSE(clients->isChecked());
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_TYPE_TVA FROM COMPTE WHERE CPT_CODE IN ('CDUPONT', 'FMARTIN') ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|D", "FMARTIN|D"}));
  EXPECT_FALSE(repartition->isEnabled());
  EXPECT_FALSE(repartition->isChecked());
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_SAISIE_ENC_CLIENT, PAR_SAISIE_ENC_FOURN, PAR_REP_AUTO FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"False|False|False"});
}

}  // namespace

namespace {

// One entry in dollars: multi-currency shown checked and locked though stored off, stored on at the close,
// with its conversion method. "Reprise niveau cabinet": a dossier at the firm's length has it ticked and no
// list; unticked with a firm without length, 8. The partial lettering's first item tells the firm's choice.
TEST_F(ParamDossierFenetre, MultideviseEtLongueurDuCabinet) {
  Parametre("PAR_MULTI_DEVISE", Variant(false));
  Parametre("PAR_LONG_CPT", Variant(int32_t(0)));
  ParametreCabinet("CAB_LONG_CPT", Variant(int32_t(0)));
  ParametreCabinet("CAB_LET_PARTIEL", Variant(std::string("O")));
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('AC', 'Achats', 1)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_MON) VALUES (1, 2024, 3, 'AC', 'D')");
  TFormParamDossier& f = FormParamDossier();
  f.show();
  QWidget* page = f.Page(TFormParamDossier::oGeneral);
  TDBCheckBox* multi = f.Case("PAR_MULTI_DEVISE");
  EXPECT_TRUE(multi->isChecked());
  EXPECT_FALSE(multi->isEnabled());
  EXPECT_TRUE(f.Choix("PAR_MULTI_DEVISE_DIV")->isVisibleTo(page));
  EXPECT_FALSE(f.CasePasExprimeEuros->isVisibleTo(page));
  EXPECT_TRUE(f.CaseRepriseCabinet->isChecked());
  EXPECT_FALSE(f.Choix("PAR_LONG_CPT")->isVisibleTo(page));
  EXPECT_EQ(f.Choix("PAR_LET_PARTIEL")->findChildren<QAbstractButton*>().front()->text().toStdString(), "Cabinet (Oui)");
  Cliquer(f.CaseRepriseCabinet);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_LONG_CPT").AsInteger(), 8);
  EXPECT_TRUE(f.Choix("PAR_LONG_CPT")->isVisibleTo(page));
  Cliquer(f.CaseRepriseCabinet);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_LONG_CPT").AsInteger(), 0);
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_MULTI_DEVISE, PAR_LONG_CPT FROM PARAMETRE_COMPTA"), std::vector<std::string>{"True|0"});
}

}  // namespace

namespace {

// The revision journal: the only journal of nature 5 is proposed at the showing and stored on Yes, with its
// label; without any the button only warns. A revision date before the definitive editions is refused at
// once; one on an archived balance's month, other than the exercise's end, warns.
TEST_F(ParamDossierFenetre, JournalEtDateDeRevision) {
  Parametre("PAR_REV_JNL", Variant(std::string("")));
  Parametre("PAR_ED_DEF", VarDate{EncodeDate(2024, 3, 31)});
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('OD', 'Opérations diverses', 5)");
  Sql("INSERT INTO ARCHIVAGE (ARC_ANNEE, ARC_MOIS) VALUES (2024, 6)");
  Accorder({"CREV"});
  Reponses->Reponses = {mrYes};
  TFormParamDossier& f = FormParamDossier();
  f.show();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Voulez-vous utiliser le journal \"OD\" en tant que journal de révision ?"});
  EXPECT_EQ(f.Parametre().FieldByName("PAR_REV_JNL").AsString(), "OD");
  EXPECT_EQ(f.LabelJournalRevision->text().toStdString(), "Opérations diverses");

  TDBEdit* revision = f.Edit("PAR_REV_DATE");
  const auto saisir = [&](const char* Texte) {
    Reponses->Messages.clear();
    revision->selectAll();
    QTest::keyClick(revision, Qt::Key_Delete);
    QTest::keyClicks(revision, Texte);
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(revision, &sortie);
    return Reponses->Messages;
  };
  ASSERT_EQ(saisir("28022024").size(), 1u);
  EXPECT_EQ(f.Onglets->currentIndex(), TFormParamDossier::oRevision);
  EXPECT_EQ(saisir("30062024"), std::vector<std::string>{"Avertissement : une balance archivée a été trouvée à cette date !"});
  EXPECT_TRUE(saisir("31072024").empty());
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());

  Sql("DELETE FROM JOURNAL");
  f.show();
  Reponses->Messages.clear();
  f.Onglets->setCurrentIndex(TFormParamDossier::oRevision);
  Cliquer(f.BtnJournalRevision);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun journal d'OD/Situation n'est défini !"});
  Cliquer(f.BtnFermer);
}

}  // namespace

namespace {

// The display choices of the dossier with the firm's value in their first item, kept where the rest of the
// program reads them; the definitive-edition date; the line counts made on request for both tabs (N up to the
// exercise end, N+1 after it; an analytic count follows its split rows).
TEST_F(ParamDossierFenetre, ChoixAffichageEtNombreDeLignes) {
  ParametreCabinet("CAB_AFF_TAB_BORD", Variant(std::string("O")));
  ParametreCabinet("CAB_AFF_DATE_EDITION", Variant(std::string("N")));
  ParametreCabinet("CAB_JNL_AN_BLOQ", Variant(std::string("O")));
  Parametre("PAR_ED_DEF", VarDate{EncodeDate(2024, 6, 30)});
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (1, 2024, 12, 'AC')");
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE) VALUES (2, 2025, 1, 'AC')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE) VALUES (1, 1, 31, '401000')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE) VALUES (2, 1, 31, '606000')");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE) VALUES (3, 2, 2, '606000')");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE) VALUES (2)");
  Accorder({"TDRV"});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  const auto premier = [&](const char* Colonne) { return f.Choix(Colonne)->findChildren<QAbstractButton*>().front()->text().toStdString(); };
  EXPECT_EQ(premier("PAR_AFF_TAB_BORD"), "Cabinet (avec tableau de bord)");
  EXPECT_EQ(premier("PAR_AFF_DATE_EDITION"), "Cabinet (sans date/heure)");
  EXPECT_EQ(premier("PAR_JNL_AN_BLOQ"), "Cabinet (avec blocage)");
  EXPECT_EQ(f.LabelEditionDefinitive->text().toStdString(), "30/06/2024");
  const auto choisir = [&](const char* Colonne, const char* Texte) {
    for (QAbstractButton* b : f.Choix(Colonne)->findChildren<QAbstractButton*>())
      if (b->text() == QString::fromUtf8(Texte)) Cliquer(b);
  };
  choisir("PAR_AFF_TAB_BORD", "Oui");
  choisir("PAR_JNL_AN_BLOQ", "Non");
  f.Onglets->setCurrentIndex(TFormParamDossier::oRevision);
  choisir("PAR_AFF_MODELE_CAB", "Oui");
  EXPECT_EQ(f.LabelsCabinet.at("CAB_AFF_MODELE_CAB")->text().toStdString(), "Non");

  f.Onglets->setCurrentIndex(TFormParamDossier::oSaisie);
  EXPECT_EQ(f.LabelLignesAnalytiques[0]->text(), "");
  Cliquer(f.BtnNombreLignesAnalytiques);
  const std::vector<std::string> comptes = {f.LabelLignes[0]->text().toStdString(), f.LabelLignes[1]->text().toStdString(),
                                            f.LabelLignesAnalytiques[0]->text().toStdString(),
                                            f.LabelLignesAnalytiques[1]->text().toStdString()};
  EXPECT_EQ(comptes, (std::vector<std::string>{"2", "1", "1", "Aucune ligne saisie !"}));
  EXPECT_TRUE(f.BtnNombreLignes->isHidden());
  EXPECT_TRUE(f.BtnNombreLignesAnalytiques->isHidden());
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_AFF_TAB_BORD, PAR_JNL_AN_BLOQ, PAR_AFF_MODELE_CAB FROM PARAMETRE_COMPTA"), std::vector<std::string>{"O|N|O"});
  EXPECT_TRUE(TableauDeBordAffiche());

  Parametre("PAR_ED_DEF", VarDate{0});
  f.Reinitialiser();
  f.show();
  EXPECT_EQ(f.LabelEditionDefinitive->text().toStdString(), "Edition définitive non effectuée !");
  Cliquer(f.BtnFermer);
}

struct ShellEnregistre : IShell {
  std::vector<std::string> Documents;
  void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
};

// The FEC filing node chosen in the document store (a cancelled choice changes nothing), shown in its display
// form and removed again; the virtual assistant settings opened from their button and stored on closing; the
// question mark opening the public document on entry labels.
TEST_F(ParamDossierFenetre, PlanClassementFECAssistantEtAide) {
  TFormParamDossier& f = FormParamDossier();
  std::string propose = "Racine\tFEC\\2024";
  f.ChoisirPlanClassement = [&propose](std::string& Ch, int32_t& Id) {
    if (propose.empty()) return false;
    Ch = propose;
    Id = 42;
    return true;
  };
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oGED);
  Cliquer(f.BtnPlanClassementFEC);
  EXPECT_EQ(f.EditPlanClassementFEC->text().toStdString(), "Racine->FEC->2024");
  propose.clear();
  Cliquer(f.BtnPlanClassementFEC);
  EXPECT_EQ(Lignes("SELECT ARBOGED_ID_FEC, ARBOGED_CH_FEC FROM PARAMETRE_COMPTA"), std::vector<std::string>{"42|Racine->FEC->2024"});
  Cliquer(f.BtnSupprimerPlanClassementFEC);
  EXPECT_EQ(f.EditPlanClassementFEC->text(), "");
  EXPECT_EQ(Lignes("SELECT ARBOGED_ID_FEC, ARBOGED_CH_FEC FROM PARAMETRE_COMPTA"), std::vector<std::string>{"-1|"});

  Sql("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = 'O'");
  f.Onglets->setCurrentIndex(TFormParamDossier::oSaisie);
  EXPECT_EQ(f.BtnAssistantVirtuel->text().toStdString(), "Paramétrage de l'Assistant virtuel ...");
  EXPECT_FALSE(f.BtnAssistantVirtuel->isEnabled());  // the firm does not work with the virtual assistant
  f.BtnAssistantVirtuel->setEnabled(true);
  test::QuandModal([](QWidget* w) {
    auto* a = qobject_cast<TFormParamAssistantVirtuel*>(w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle().toStdString(), "Paramétrage de l'assistant virtuel");
    EXPECT_EQ(a->CreationImmobilisations->ItemIndex(), 0);
    for (QAbstractButton* b : a->CreationImmobilisations->findChildren<QAbstractButton*>())
      if (b->text() == "Non") Cliquer(b);
    Cliquer(a->BtnFermer);
  });
  Cliquer(f.BtnAssistantVirtuel);
  EXPECT_EQ(Lignes("SELECT PAR_NIVO_GENAUTO_IMMO FROM PARAMETRE_COMPTA"), std::vector<std::string>{"N"});

  auto shell = std::make_shared<ShellEnregistre>();
  KELShell::Definir(shell);
  const std::string avant = ParametrageCommun().AdrSrvDonnees;
  ParametrageCommun().AdrSrvDonnees = "https://plateforme.test/comptabilite/";
  Cliquer(f.BtnAideLibelles);
  ParametrageCommun().AdrSrvDonnees = avant;
  KELShell::Definir(nullptr);
  EXPECT_EQ(shell->Documents, std::vector<std::string>{"https://plateforme.test/cnx/api/v1/ged/documents/public/"
                                                       "LEDGORA_ASTUCES%20POUR%20LA%20SAISIE%20DES%20LIBELL%C3%89S%20D%27%C3%89CRITURES.PDF/apercu"});
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
}

// The company-access lock: shown only to the firm working with the client database, outside the company
// access, on a dossier kept for it; ticking locks up to the revision date, else the exercise end; unticking
// removes the lock; the box shows the stored lock at the next showing.
TEST_F(ParamDossierFenetre, BlocageEntrepriseIVolta) {
  Accorder({"CREV"});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  QWidget* page = f.Page(TFormParamDossier::oRevision);
  EXPECT_FALSE(f.GroupeIVolta->isVisibleTo(page));
  Cliquer(f.BtnFermer);

  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  ParametrageCommun().QuibClientSQLServeur = "srvquib";
  Compta().SetParIVolta(true);
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 6, 30)});
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oRevision);
  ASSERT_TRUE(f.GroupeIVolta->isVisibleTo(page));
  EXPECT_FALSE(f.CaseBlocageEntreprise->isChecked());
  Cliquer(f.CaseBlocageEntreprise);
  EXPECT_EQ(DateToStr(f.Parametre().FieldByName("PAR_DATE_BLOC_ENT").AsDateTime()), "30/06/2024");
  Cliquer(f.CaseBlocageEntreprise);
  EXPECT_TRUE(f.Parametre().FieldByName("PAR_DATE_BLOC_ENT").IsNull());
  Parametre("PAR_REV_DATE", Variant());
  Cliquer(f.CaseBlocageEntreprise);
  EXPECT_EQ(f.Parametre().FieldByName("PAR_DATE_BLOC_ENT").AsDateTime(), DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0);
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  f.show();
  EXPECT_TRUE(f.CaseBlocageEntreprise->isChecked());
  Cliquer(f.BtnFermer);

  Compta().SetParIVolta(false);
  f.show();
  EXPECT_FALSE(f.GroupeIVolta->isVisibleTo(page));
  Cliquer(f.BtnFermer);
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  ParametrageCommun().QuibClientSQLServeur.clear();
}

// With the separate payroll product installed its group takes the place of the suite's payroll: the code is
// typed there, a blank becoming "_" and "#" or a wildcard refused.
TEST_F(ParamDossierFenetre, DossierDansLaPaieExterne) {
  TEnvironnementGarde appData{"APPDATA"};
  ::unsetenv("APPDATA");
  std::filesystem::create_directories(Chemin("zvpaie"));
  std::filesystem::create_directories(Chemin("envpaie"));
  Ecrire("zvpaie/Sendrel.exe", "");
  Ecrire("config/Praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("envpaie") + "\n");
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie"));
  Parametre("PAR_DOS_PAIE", Variant(std::string("")));
  Accorder({"TDRV"});
  TFormParamDossier& f = FormParamDossier();
  f.show();
  f.Onglets->setCurrentIndex(TFormParamDossier::oRevision);
  QWidget* page = f.Page(TFormParamDossier::oRevision);
  ASSERT_TRUE(f.GroupeDossierPaieExterne->isVisibleTo(page));
  EXPECT_FALSE(f.GroupeDossierPaie->isVisibleTo(page));
  f.EditDossierPaieExterne->setFocus();
  QTest::keyClicks(f.EditDossierPaieExterne, "ab c#*d");
  EXPECT_EQ(f.EditDossierPaieExterne->text().toStdString(), "AB_CD");
  Cliquer(f.BtnFermer);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_DOS_PAIE FROM PARAMETRE_COMPTA"), std::vector<std::string>{"AB_CD"});
  Accorder({});
  f.show();
  EXPECT_FALSE(f.GroupeDossierPaieExterne->isEnabled());  // without the revision right
  Cliquer(f.BtnFermer);
}

}  // namespace

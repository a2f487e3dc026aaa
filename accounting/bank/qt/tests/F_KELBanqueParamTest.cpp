// The statement integration settings window offscreen on a real dossier (Jet files): its tabs by rights and
// bookkeeping kind, the keys of the grid's columns, the row check on every post (the refusal keeps the row in
// edit), moving rules and F7, the filter, the copy of a firm rule to the dossier, the account chooser's
// "#IGNORER", and what the closing writes and asks. The text layout window: its preview and column choice,
// the fields it completes, the first-layout prompt and the closing when the last layout goes.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "accounting/bank/qt/F_KELBanqueImportFichierTxt.h"
#include "accounting/bank/qt/F_KELBanqueParam.h"
#include "accounting/bank/qt/F_KELBanqueParamImportFichierTxt.h"
#include "accounting/bank/qt/F_KelBanqueRegles.h"
#include "accounting/qt/F_Compte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class ParamBanqueFenetre : public TDossierOuvertTest {
protected:
  ParamBanqueFenetre() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Sql("DELETE FROM KEL_BANQUE_PARAM");
    Sql("DELETE FROM KEL_BANQUE_PARAM", "DB_C_COMPTA");
    Parametre("PAR_LONG_CPT", Variant(int64_t(10)));
    Parametre("PAR_COMPTA_AUTO_RELEVE", Variant(std::string("N")));
    Sql("UPDATE CABINET_PARAMETRE SET CAB_CPT09 = \"1\", CAB_COMPTA_AUTO_RELEVE = FALSE WHERE CAB_CODE = \"1\"", "DB_C_COMPTA");
    Droits({"TPRB", "CPLC", "CPCC"});
  }
  ~ParamBanqueFenetre() override {
    LibererFormCompte();
    test::RetirerFenetresQt();
  }

  static void Droits(const std::vector<std::string>& Codes) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE IN ('TPRB', 'CPLC', 'CPCC')", "DB_C_COMMUN");
    for (const std::string& c : Codes) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + c + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  static void Regle(const char* Alias, int Code, const char* Lib, const char* Cpt, const char* CptDepRec = "") {
    Sql(Format("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_LIB, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC, "
               "KEL_PARAM_REG_CODE) VALUES (%d, \"%s\", \"%s\", \"%s\", 0)",
               Code, Lib, Cpt, CptDepRec),
        Alias);
  }
  // Types into the grid's cell of the current row as the operator does: the first key opens the in-place
  // editor, the others go to it, Enter writes the text into the row.
  static void Taper(TFormKELBanqueParam& f, const char* Champ, const QString& Texte) {
    f.AllerColonne(Champ);
    QTest::keyClick(f.DBGrid, Texte[0].toLatin1());
    QLineEdit* e = nullptr;
    for (QLineEdit* l : f.DBGrid->viewport()->findChildren<QLineEdit*>())
      if (l->isVisible()) e = l;
    ASSERT_NE(e, nullptr) << Champ;
    if (Texte.size() > 1) QTest::keyClicks(e, Texte.mid(1));
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits the text queued after Enter
  }
  static std::string Champ(TFormKELBanqueParam& f, const char* Nom) { return f.TableAffichee().FieldByName(Nom).AsString(); }
  static std::vector<std::string> Titres(TFormKELBanqueParam& f) {
    std::vector<std::string> r;
    for (int i = 0; i < f.DBGrid->Modele()->columnCount(); ++i)
      r.push_back(f.DBGrid->Modele()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return r;
  }
  static bool Colonne(TFormKELBanqueParam& f, const std::string& Titre) {
    const auto t = Titres(f);
    return std::find(t.begin(), t.end(), Titre) != t.end();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(ParamBanqueFenetre, OngletsDroitsEtOuverture) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_INTERDIT_SAISIE) VALUES (\"6270000000\", \"Frais\", TRUE)");
  Regle("DB_D_COMPTA", 1, "*LOYER*", "6130000000");
  Regle("DB_D_COMPTA", 2, "*PRLV EDF MARS*", "6270000000");
  Regle("DB_C_COMPTA", 1, "*AGIOS*", "6610000000", "6610000000");
  TFormKELBanqueParam f;
  // The rule made for the line of the statement-entry window: "*", the label's first 38 characters, "*".
  f.Preparer("6270000000", "prlv edf mars");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Un ou plusieurs comptes interdits sont renseignés dans ce paramétrage !"});
  ASSERT_EQ(f.TabSet->count(), 2);
  EXPECT_EQ(f.TabSet->tabText(0), "Général");
  EXPECT_TRUE(f.OngletDossier());
  EXPECT_EQ(Champ(f, "KEL_PARAM_CODE"), "2");
  EXPECT_EQ(f.ColonneCourante(), "KEL_PARAM_LIB");
  f.show();
  // An accrual dossier shows its own account column only; the firm tab shows both, without the switches.
  EXPECT_TRUE(Colonne(f, "Compte engagement"));
  EXPECT_FALSE(Colonne(f, "Compte dép./rec."));
  EXPECT_TRUE(f.CheckBoxAutoVentil->isVisible());
  EXPECT_TRUE(f.BitBtnPlanComptable->isVisible());
  f.TabSet->setCurrentIndex(0);
  EXPECT_FALSE(f.OngletDossier());
  EXPECT_TRUE(Colonne(f, "Compte dép./rec."));
  EXPECT_FALSE(f.CheckBoxAutoVentil->isVisible());
  EXPECT_FALSE(f.PanelComptaAuto->isVisible());
  EXPECT_TRUE(f.MenuCopierDossier->isVisible());
  EXPECT_EQ(Champ(f, "KEL_PARAM_LIB"), "*AGIOS*");
  f.hide();

  // Without "TPRB" the firm rules are not offered; without "CPLC" no chart button. A receipts-and-expenses
  // dossier uses the other account column.
  Droits({});
  Parametre("PAR_DEPENSES_RECETTES", Variant(true));
  Sql("UPDATE PARAMETRE SET PAR_DEPENSES_RECETTES = TRUE");
  Reponses->Messages.clear();
  f.Preparer("6270000000");
  EXPECT_TRUE(Reponses->Messages.empty());  // the dossier's receipts-and-expenses accounts are empty
  ASSERT_EQ(f.TabSet->count(), 1);
  EXPECT_EQ(f.TabSet->tabText(0), "Dossier");
  f.show();
  EXPECT_FALSE(f.BitBtnPlanComptable->isVisible());
  EXPECT_FALSE(Colonne(f, "Compte engagement"));
  EXPECT_TRUE(Colonne(f, "Compte dép./rec."));
}

TEST_F(ParamBanqueFenetre, ToucheDesColonnesEtControle) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"4110000000\", \"Clients\", TRUE)");
  TFormKELBanqueParam f;
  f.Preparer();
  f.show();
  QApplication::setActiveWindow(&f);
  f.Ajouter();
  ASSERT_EQ(f.TableDossier().State(), dsInsert);
  const struct {
    const char* Champ;
    const char* Touches;
    const char* Stocke;
  } cas[] = {
      {"KEL_CODE_OPE", "0A5", "05"},          // digits only
      {"KEL_PARAM_DR", "xd", "D"},            // "D" or "R", upper-cased
      {"KEL_PARAM_MT", "12.5", "12,5"},       // a typed point is the decimal separator
      {"KEL_PARAM_CPT", "0dupont", "C0DUPONT"},  // the firm's convention "1": "C" before a first "0"
      {"KEL_PARAM_LIB", "*EDF*", "*EDF*"},
  };
  for (const auto& c : cas) {
    Taper(f, c.Champ, c.Touches);
    EXPECT_EQ(Champ(f, c.Champ), c.Stocke) << c.Champ;
  }
  // At the first position only digits, "#", "C" and "F" (a refused key leaves the account as it was); a blank
  // further on becomes "_".
  Taper(f, "KEL_PARAM_CPT", "x");
  EXPECT_EQ(Champ(f, "KEL_PARAM_CPT"), "C0DUPONT");
  Taper(f, "KEL_PARAM_CPT", "9a b");
  EXPECT_EQ(Champ(f, "KEL_PARAM_CPT"), "F9A_B");

  // The row check runs on every post: a collective account is refused, the row stays in insert with the focus
  // on its account; a general account is completed to the dossier's length.
  Taper(f, "KEL_PARAM_CPT", "411");
  EXPECT_FALSE(f.ControlerLigne());
  f.AllerColonne("KEL_PARAM_LIB");
  EXPECT_THROW(f.TableDossier().Post(), EAbort);
  EXPECT_EQ(f.TableDossier().State(), dsInsert);
  EXPECT_EQ(f.ColonneCourante(), "KEL_PARAM_CPT");
  EXPECT_EQ(Reponses->Messages.back(), "Vous ne pouvez pas affecter un compte collectif comme compte en engagement !");
  Taper(f, "KEL_PARAM_CPT", "606");
  Taper(f, "KEL_PARAM_JOUR_MIN", "5");
  f.TableDossier().Post();
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CODE, KEL_CODE_OPE, KEL_PARAM_DR, KEL_PARAM_MT, KEL_PARAM_CPT, KEL_PARAM_JOUR_MIN, "
                   "KEL_PARAM_JOUR_MAX FROM KEL_BANQUE_PARAM"),
            std::vector<std::string>{"1|05|D|12,5|6060000000|5|5"});

  // The same rule again is refused at the closing, which keeps the window open.
  f.Ajouter();
  Taper(f, "KEL_PARAM_LIB", "*EDF*");
  Taper(f, "KEL_PARAM_MT", "12,5");
  Taper(f, "KEL_PARAM_DR", "D");
  Taper(f, "KEL_PARAM_CPT", "606");
  Taper(f, "KEL_PARAM_JOUR_MAX", "5");
  Reponses->Messages.clear();
  f.done(mrOk);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Ce paramétrage existe déjà !"});
  EXPECT_EQ(f.TableDossier().State(), dsInsert);
}

TEST_F(ParamBanqueFenetre, DeplacerF6F7EtRegle) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"6060000000\", \"Achats\", \"G\", FALSE, \"O\")");
  Rafraichir(Compta().TableCOMPTE());
  Regle("DB_D_COMPTA", 1, "*LOYER*", "6130000000");
  Regle("DB_D_COMPTA", 2, "*EDF*", "6060000000");
  TFormKELBanqueParam f;
  f.Preparer();
  f.show();
  f.TableDossier().First();
  f.AllerColonne("KEL_PARAM_CPT");
  EXPECT_FALSE(f.BitBtnHaut->isEnabled());
  EXPECT_TRUE(f.BitBtnBas->isEnabled());
  // F7 on the first row copies nothing.
  QTest::keyClick(f.DBGrid, Qt::Key_F7);
  EXPECT_EQ(f.TableDossier().State(), dsBrowse);
  // The rule tried first goes second: the codes stay, the contents change places, the cursor follows.
  QTest::mouseClick(f.BitBtnBas, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CODE, KEL_PARAM_LIB FROM KEL_BANQUE_PARAM ORDER BY KEL_PARAM_CODE"),
            (std::vector<std::string>{"1|*EDF*", "2|*LOYER*"}));
  EXPECT_EQ(f.TableDossier().RecNo(), 2);
  EXPECT_TRUE(f.BitBtnHaut->isEnabled());
  EXPECT_FALSE(f.BitBtnBas->isEnabled());
  // F7 on the second row takes the account of the row above and leaves the row in edit.
  QTest::keyClick(f.DBGrid, Qt::Key_F7);
  EXPECT_EQ(f.TableDossier().State(), dsEdit);
  EXPECT_EQ(Champ(f, "KEL_PARAM_CPT"), "6060000000");
  EXPECT_EQ(Champ(f, "KEL_PARAM_LIB"), "*LOYER*");
  // F6: the dossier's chart in selection mode; the account chosen is written, the row posted and the focus goes
  // to the next column.
  Taper(f, "KEL_PARAM_CPT", "6130000000");
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormCompte*>(w);
    ASSERT_NE(c, nullptr);
    c->AllerA("6060000000");
    QTest::mouseClick(c->BitBtnFermer, Qt::LeftButton);
  });
  QTest::keyClick(f.DBGrid, Qt::Key_F6);
  EXPECT_EQ(f.TableDossier().State(), dsBrowse);
  EXPECT_EQ(f.ColonneCourante(), "KEL_PARAM_LIB_ECR");
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CODE, KEL_PARAM_CPT FROM KEL_BANQUE_PARAM ORDER BY KEL_PARAM_CODE"),
            (std::vector<std::string>{"1|6060000000", "2|6060000000"}));
  // "Aucune règle" empties the rule; a tab change is refused in company-access mode.
  Sql("UPDATE KEL_BANQUE_PARAM SET KEL_PARAM_REG_CODE = 1, KEL_PARAM_REG_PARAM = \"A;;Libellé;;627;\" WHERE KEL_PARAM_CODE = 2");
  f.TableDossier().Refresh();
  f.TableDossier().Last();
  f.ChoisirRegle(0);
  f.TableDossier().Post();
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_REG_CODE, KEL_PARAM_REG_PARAM FROM KEL_BANQUE_PARAM WHERE KEL_PARAM_CODE = 2"),
            std::vector<std::string>{"|"});
  DataModuleBDDCommun().SetModeAccesClient(true);
  f.TabSet->setCurrentIndex(0);
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_TRUE(f.OngletDossier());
}

TEST_F(ParamBanqueFenetre, FiltreEtCopieAuDossier) {
  Regle("DB_C_COMPTA", 1, "*LOYER*", "6130000000");
  Regle("DB_C_COMPTA", 2, "*EDF*", "6060000000");
  Regle("DB_C_COMPTA", 3, "*SANS*", "", "6060000000");
  TFormKELBanqueParam f;
  f.Preparer();
  f.show();
  f.TabSet->setCurrentIndex(0);
  f.ComboBoxFiltre->setCurrentIndex(0);
  f.EditFiltre->setText("edf");
  QTest::mouseClick(f.BitBtnFiltre, Qt::LeftButton);
  EXPECT_EQ(f.TableCommun().RecordCount(), 1);
  EXPECT_EQ(Champ(f, "KEL_PARAM_LIB"), "*EDF*");
  // Copied once; the second time the dossier has it already.
  f.CopierRegleDossier();
  f.CopierRegleDossier();
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"La règle a bien été copiée !", "Ce paramétrage existe déjà !"}));
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_LIB, KEL_PARAM_CPT FROM KEL_BANQUE_PARAM"), std::vector<std::string>{"*EDF*|6060000000"});
  // An accrual dossier needs the engagement account.
  f.EditFiltre->setText("SANS");
  f.Filtrer();
  f.CopierRegleDossier();
  EXPECT_EQ(Reponses->Messages.back(), "Aucun compte engagement renseigné !");
  f.EditFiltre->clear();
  f.Filtrer();
  EXPECT_EQ(f.TableCommun().RecordCount(), 3);
}

TEST_F(ParamBanqueFenetre, ChoixIgnorerEtRegle) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"6060000000\", \"Achats\", FALSE)");
  Sql("INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_LIB, KEL_PARAM_CPT, KEL_PARAM_LIB_ECR, KEL_PARAM_REG_CODE) "
      "VALUES (1, \"*EDF*\", \"6060000000\", \"Electricité\", 0)");
  TFormKELBanqueParam f;
  f.Preparer();
  f.show();
  f.AllerColonne("KEL_PARAM_CPT");
  EXPECT_TRUE(f.BitBtnChoix->isEnabled());
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "Sélectionner un compte");
    c->EditIdent->selectAll();
    QTest::keyClicks(c->EditIdent, "#IG");
    c->CliquerOK();
  });
  QTest::mouseClick(f.BitBtnChoix, Qt::LeftButton);
  EXPECT_EQ(Champ(f, "KEL_PARAM_CPT"), "#IGNORER");
  EXPECT_EQ(Champ(f, "KEL_PARAM_CPT_DEP_REC"), "#IGNORER");
  EXPECT_EQ(Champ(f, "KEL_PARAM_LIB_ECR"), "");
  // A split rule of kind 1 from the rules menu, with its six fields.
  test::QuandModal([](QWidget* w) {
    auto* r = qobject_cast<TFormKelBanqueRegles*>(w);
    ASSERT_NE(r, nullptr);
    QTest::keyClicks(r->EditMotCleC, "COM");
    QTest::keyClicks(r->EditCompte, "6270000000");
    QTest::mouseClick(r->BitBtnOK, Qt::LeftButton);
  });
  f.PopupMenuRegles->actions()[1]->trigger();
  f.TableDossier().Post();
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC, KEL_PARAM_LIB_ECR, KEL_PARAM_REG_CODE, KEL_PARAM_REG_PARAM "
                   "FROM KEL_BANQUE_PARAM"),
            std::vector<std::string>{"#IGNORER|#IGNORER||1|COM;;Libellé;;6270000000;"});
  const auto titres = Titres(f);
  const int regle = static_cast<int>(std::find(titres.begin(), titres.end(), "Règle") - titres.begin());
  EXPECT_EQ(f.DBGrid->Modele()->data(f.DBGrid->Modele()->index(0, regle), Qt::DisplayRole).toString(),
            "Seule la commission est renseignée");
}

TEST_F(ParamBanqueFenetre, FermetureInterrupteursEtComptaAuto) {
  TFormKELBanqueParam f;
  f.Preparer();
  f.show();
  EXPECT_TRUE(f.RadioNon->isChecked());
  EXPECT_FALSE(f.PanelSeuil->isVisible());
  f.CheckBoxAutoVentil->setChecked(true);
  f.RadioOui->setChecked(true);
  EXPECT_TRUE(f.PanelSeuil->isVisible());
  EXPECT_TRUE(f.PanelSeuil->isEnabled());
  f.EditPourcentage->setText("80");
  f.EditCompteAuto->setText("4710000000");
  // A rule added but never typed into does not hold the closing.
  f.Ajouter();
  // Automatic posting was off at the opening: the question; No keeps the window open.
  Reponses->Reponses = {mrNo};
  f.done(mrOk);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.back(),
            "Attention, vous allez activer la comptabilisation automatique des relevés bancaires, êtes-vous sûr ? ");
  Reponses->Reponses = {mrYes};
  f.done(mrOk);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT PAR_AUTO_VENTIL, PAR_APPRENTISSAGE FROM PARAMETRE"), std::vector<std::string>{"VRAI|"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE_PARAM"), std::vector<std::string>{"0"});
  EXPECT_EQ(Lignes("SELECT PAR_COMPTA_AUTO_RELEVE, PAR_COMPTA_POURCENTAGE_AUTO, CPT_CODE_VENTIL_AUTO FROM PARAMETRE_COMPTA"),
            std::vector<std::string>{"O|80|4710000000"});
  // Already in force when the window opens: no question.
  Reponses->Messages.clear();
  f.Preparer();
  f.show();
  EXPECT_TRUE(f.RadioOui->isChecked());
  EXPECT_EQ(f.EditPourcentage->text(), "80");
  f.done(mrOk);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(Reponses->Messages.empty());
  // The firm's setting shown, not editable, under "Cabinet".
  Sql("UPDATE CABINET_PARAMETRE SET CAB_COMPTA_AUTO_RELEVE = TRUE, CAB_COMPTA_POURCENTAGE_AUTO = 60, CPT_CODE_VENTIL_AUTO = "
      "\"4710000001\" WHERE CAB_CODE = \"1\"",
      "DB_C_COMPTA");
  f.Preparer();
  f.show();
  f.RadioCabinet->setChecked(true);
  EXPECT_EQ(f.LabelCabinet->text(), "Oui");
  EXPECT_TRUE(f.PanelSeuil->isVisible());
  EXPECT_FALSE(f.PanelSeuil->isEnabled());
  EXPECT_EQ(f.EditPourcentage->text(), "60");
  EXPECT_EQ(f.EditCompteAuto->text(), "4710000001");
}

class InterfacesTexte : public ParamBanqueFenetre {
protected:
  InterfacesTexte() {
    Sql("DELETE FROM KEL_BANQUE_INTERFACE", "DB_C_COMPTA");
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TPRT'", "DB_C_COMMUN");
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TPRT')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  static void Interface(const char* Code) {
    Sql(Format("INSERT INTO KEL_BANQUE_INTERFACE (KEL_BQI_CODE, KEL_BQI_LIB_INT, KEL_BQI_SEP, KEL_BQI_ENTETE, KEL_BQI_DATE, "
               "KEL_BQI_LIBELLE, KEL_BQI_DEBIT, KEL_BQI_CREDIT) VALUES (\"%s\", \"Banque en ligne\", \";\", 2, 1, 2, 0, 0)",
               Code),
        "DB_C_COMPTA");
  }
  static void Quitter(QWidget* W) {
    QFocusEvent sortie(QEvent::FocusOut);
    QApplication::sendEvent(W, &sortie);
  }
};

TEST_F(InterfacesTexte, ApercuEtColonnes) {
  Interface("CSV1");
  const std::string fichier = Ecrire("releve.csv", "Relev\xE9 du mois\r\nDate;Libell\xE9;Montant;Solde\r\n12/03/2024;\"LOYER; MARS\";-450,00\r\n");
  TFormKELBanqueParamImportFichierTxt f;
  ASSERT_TRUE(f.Positionner("CSV1"));
  f.show();
  EXPECT_FALSE(f.PanelApercu->isVisible());
  f.RemplirApercu();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Merci de renseigner un fichier à importer !"});
  const int hauteur = f.height();
  f.ChoisirFichier(fichier);
  EXPECT_TRUE(f.PanelApercu->isVisible());
  EXPECT_GT(f.height(), hauteur);
  // Every physical line (read in the ANSI code page), the heading lines too; the quoted ";" made a blank; as
  // wide as the widest line.
  ASSERT_EQ(f.GrilleApercu->rowCount(), 3);
  EXPECT_EQ(f.GrilleApercu->columnCount(), 4);
  EXPECT_EQ(f.GrilleApercu->horizontalHeaderItem(3)->text(), "(4)");
  EXPECT_EQ(f.GrilleApercu->item(0, 0)->text(), "Relevé du mois");
  EXPECT_EQ(f.GrilleApercu->item(2, 1)->text(), "LOYER  MARS");
  EXPECT_EQ(f.GrilleApercu->item(2, 2)->text(), "-450,00");
  // The third column becomes the debit of the layout.
  f.GrilleApercu->selectColumn(2);
  f.PopupMenuColonnes->actions()[2]->trigger();
  EXPECT_EQ(Lignes("SELECT KEL_BQI_DEBIT FROM KEL_BANQUE_INTERFACE", "DB_C_COMPTA"), std::vector<std::string>{"3"});
  // A column number left empty becomes 0 and is posted; the date format takes J, M and A only.
  f.DBEditColonne[1]->setFocus();
  f.DBEditColonne[1]->clear();
  Quitter(f.DBEditColonne[1]);
  QTest::keyClicks(f.DBEditFormatDate, "aaaxmm1jj");
  EXPECT_EQ(f.DBEditFormatDate->text(), "AAAMMJJ");
  QTest::keyClicks(f.DBEditEntete, "a");
  EXPECT_EQ(f.DBEditEntete->text(), "2");
  EXPECT_EQ(Lignes("SELECT KEL_BQI_LIBELLE FROM KEL_BANQUE_INTERFACE", "DB_C_COMPTA"), std::vector<std::string>{"0"});
  f.ChoisirFichier("");
  EXPECT_FALSE(f.PanelApercu->isVisible());
  EXPECT_EQ(f.height(), hauteur);
  f.hide();
  // Without "TPRT" the layout is read only.
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TPRT'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  f.show();
  EXPECT_FALSE(f.DBEditLibelle->isEnabled());
  EXPECT_FALSE(f.BitBtnAjouter->isEnabled());
  EXPECT_TRUE(f.BitBtnChercher->isEnabled());
}

TEST_F(InterfacesTexte, Chercher) {
  Interface("CSV1");
  Interface("CSV2");
  TFormKELBanqueParamImportFichierTxt f;
  ASSERT_TRUE(f.Positionner("CSV1"));
  f.show();
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->EditIdent->selectAll();
    QTest::keyClicks(c->EditIdent, "CSV2");
    c->CliquerOK();
  });
  f.Chercher();
  EXPECT_EQ(f.DBEditCode->text(), "CSV2");
  // Cancelled: back on the layout shown before, or told when it has gone meanwhile.
  test::QuandModal([](QWidget* w) { qobject_cast<TFormChoixEnreg*>(w)->CliquerAnnuler(); });
  f.Chercher();
  EXPECT_EQ(f.DBEditCode->text(), "CSV2");
  Sql("DELETE FROM KEL_BANQUE_INTERFACE WHERE KEL_BQI_CODE = \"CSV2\"", "DB_C_COMPTA");
  test::QuandModal([](QWidget* w) { qobject_cast<TFormChoixEnreg*>(w)->CliquerAnnuler(); });
  f.Chercher();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Code de l'interface non trouvé"});
}

TEST_F(InterfacesTexte, PremiereInterfaceEtSuppression) {
  // An empty table asks for the first layout at once; it gets ";".
  TFormKELBanqueParamImportFichierTxt f;
  test::QuandModal([](QWidget* w) {
    auto* a = qobject_cast<TFormAjoutEnreg*>(w);
    ASSERT_NE(a, nullptr);
    QTest::keyClicks(a->MaskEditClePrimaire, "TXT1");
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.Positionner(""));
  f.show();
  EXPECT_EQ(f.Table().State(), dsInsert);
  f.Table().Post();
  EXPECT_EQ(Lignes("SELECT KEL_BQI_CODE, KEL_BQI_SEP FROM KEL_BANQUE_INTERFACE", "DB_C_COMPTA"), std::vector<std::string>{"TXT1|;"});
  test::QuandModal([](QWidget* w) {
    auto* a = qobject_cast<TFormAjoutEnreg*>(w);
    ASSERT_NE(a, nullptr);
    QTest::keyClicks(a->MaskEditClePrimaire, "TXT1");
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AjouterInterface());
  EXPECT_EQ(Reponses->Messages.back(), "Code déjà existant !");
  // The last layout deleted closes the window; No keeps it.
  Reponses->Reponses = {mrNo, mrYes};
  f.SupprimerInterface();
  EXPECT_TRUE(f.isVisible());
  f.SupprimerInterface();
  EXPECT_EQ(Reponses->Messages.back(), "ATTENTION, vous allez supprimer l'interface \"TXT1\" !");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE_INTERFACE", "DB_C_COMPTA"), std::vector<std::string>{"0"});
}

TEST_F(InterfacesTexte, ParametrageDepuisLImport) {
  Interface("CSV1");
  Interface("CSV2");
  TFormKELBanqueImportFichierTxt f;
  f.Preparer();
  f.ComboBoxInterface->setCurrentIndex(1);
  // The layout window opens on the selected layout; the entry chosen before is chosen again afterwards.
  std::string montre;
  test::QuandModal([&](QWidget* w) {
    auto* p = qobject_cast<TFormKELBanqueParamImportFichierTxt*>(w);
    ASSERT_NE(p, nullptr);
    montre = p->DBEditCode->text().toStdString();
    QTest::mouseClick(p->BitBtnFermer, Qt::LeftButton);
  });
  f.Parametrer();
  EXPECT_EQ(montre, "CSV2");
  EXPECT_EQ(f.ComboBoxInterface->currentText(), "CSV2 - Banque en ligne");
  // Leaving a statement date that is no date refuses it.
  Reponses->Messages.clear();
  f.MaskEditDebut->setText("32/13/2024");
  Quitter(f.MaskEditDebut);
  f.MaskEditFin->setText("31/03/2024");
  Quitter(f.MaskEditFin);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date saisie est incorrecte !"});
  // Without any layout left, the import window closes.
  Sql("DELETE FROM KEL_BANQUE_INTERFACE WHERE KEL_BQI_CODE = \"CSV1\"", "DB_C_COMPTA");
  Reponses->Reponses = {mrYes};
  f.show();
  test::QuandModal([&](QWidget* w) {
    auto* p = qobject_cast<TFormKELBanqueParamImportFichierTxt*>(w);
    ASSERT_NE(p, nullptr);
    p->SupprimerInterface();
  });
  f.Parametrer();
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace kel

// The firm record window offscreen on real commons: firm "1" and the open firm kept from deletion, a changed
// password stored scrambled on moving to the next firm, a short name refused with the row kept as typed, the
// portals excluding each other, a deletion asked first, the DSN identity filter of the Net-Entreprises
// names, and the duplication of another firm's settings.
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dossier/SecuriteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "ui/FormIntErreurs.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "dossier/admin/qt/F_Cabinet.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/ChoixEnregTest.h"
#include "ui/qt/tests/OutilsQt.h"
#include "dossier/U_UtilsGestion.h"
#include "yearend/payroll/GestionDsn.h"

using namespace kel;

namespace {

class FenetreCabinet : public TDossierOuvertTest {
protected:
  FenetreCabinet() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    Sql("INSERT INTO CABINET (CAB_CODE, CAB_RS, CAB_TYPE, CAB_QUIB_CLIENT, CAB_ENVOIMAIL_RECEP) VALUES ('2', 'Deux', 'C', "
        "'O', 'x')", "DB_C_COMMUN");
    Sql("INSERT INTO CABINET (CAB_CODE, CAB_RS, CAB_TYPE, CAB_QUIB_CLIENT) VALUES ('3', 'Trois', 'E', 'O')", "DB_C_COMMUN");
  }
  ~FenetreCabinet() override { KelMessageDlg::DefinirDialogue(nullptr); }
  void Preparer(TFormCabinet& f) {
    f.ContexteFixe = true;
    f.Contexte = {true, false, true, false, Chemin("commun"), "1"};
    f.show();
  }
  static std::string Colonne(const std::string& Code, const std::string& Nom) {
    return Lignes("SELECT " + Nom + " FROM CABINET WHERE CAB_CODE = '" + Code + "'", "DB_C_COMMUN").at(0);
  }
  static std::string Code(TFormCabinet& f) { return f.TableCABINET().FieldByName("CAB_CODE").AsString(); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreCabinet, NavigationMotsDePasseEtControles) {
  TFormCabinet f;
  Preparer(f);
  EXPECT_EQ(Code(f), "1");
  EXPECT_TRUE(f.Edit("CAB_RS")->isReadOnly());
  EXPECT_FALSE(f.BtnSupprimer->isEnabled());  // the reference firm, the open one, with a dossier

  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  ASSERT_EQ(Code(f), "2");
  EXPECT_FALSE(f.Edit("CAB_RS")->isReadOnly());
  EXPECT_TRUE(f.BtnSupprimer->isEnabled());
  // Only a password changed: moving on stores it scrambled.
  QTest::keyClicks(f.EditMDPWSSyco, "s3 cret");  // the blank is refused
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_EQ(Code(f), "3");
  EXPECT_EQ(Colonne("2", "CAB_WS_SYCO_MDP_UTIL"), BrouillerMotDePasse("s3cret", CleMotDePasseCabinet, false));

  // A name of two characters within blanks is refused and the row keeps what was typed.
  f.Edit("CAB_RS")->setFocus();
  f.Edit("CAB_RS")->selectAll();
  QTest::keyClick(f.Edit("CAB_RS"), Qt::Key_Delete);
  QTest::keyClicks(f.Edit("CAB_RS"), " ab ");
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Code(f), "3");
  EXPECT_EQ(Reponses->Messages.back(), "La raison sociale doit être renseignée avec au moins trois caractères !");
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletSignaletique);
  EXPECT_EQ(f.TableCABINET().State(), dsEdit);
  EXPECT_EQ(Colonne("3", "CAB_RS"), "Trois");
  QTest::keyClicks(f.Edit("CAB_RS"), "cd ");
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Code(f), "2");
  EXPECT_EQ(Colonne("3", "CAB_RS"), "ab cd");  // stored trimmed
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FenetreCabinet, PortailsSuppressionEtFiltres) {
  TFormCabinet f;
  Preparer(f);
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  f.Case("CAB_WS_JDC")->click();
  f.Edit("CAB_WS_CPT_UTIL")->setFocus();
  QTest::keyClicks(f.Edit("CAB_WS_CPT_UTIL"), "dep ot@x");
  EXPECT_EQ(f.Edit("CAB_WS_CPT_UTIL")->text(), "depotx");
  // The password missing: said, its tab brought forward and its edit focused.
  f.Onglets->setCurrentWidget(f.OngletSignaletique);
  f.Edit("CAB_RS")->setFocus();
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(Reponses->Messages.back(), "Le mot de passe JeDeclare Comptabilité doit être renseigné !");
  EXPECT_EQ(f.Onglets->currentWidget(), f.OngletJeDeclare);
  EXPECT_EQ(f.focusWidget(), f.EditMDPWSJdc);
  QTest::keyClicks(f.EditMDPWSJdc, "jdc");
  Reponses->Reponses = {mrNo};
  f.Case("CAB_WS_ASPONE")->click();
  EXPECT_TRUE(f.Case("CAB_WS_JDC")->isChecked());
  EXPECT_FALSE(f.Case("CAB_WS_ASPONE")->isChecked());
  f.Edit("CAB_NE_NOM")->setFocus();
  for (const QString& c : {QString("D"), QString("'"), QString("H"), QString::fromUtf8("é"), QString("r"), QString("2"),
                           QString("-"), QString("_"), QString("t")})
    QTest::sendKeyEvent(QTest::Click, f.Edit("CAB_NE_NOM"), Qt::Key_unknown, c, Qt::NoModifier);
  EXPECT_EQ(f.Edit("CAB_NE_NOM")->text(), QString::fromUtf8("D'Hér-t"));
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Colonne("2", "CAB_WS_JDC") + "|" + Colonne("2", "CAB_WS_ASPONE"), "True|False");

  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  ASSERT_EQ(Code(f), "3");
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Êtes-vous sûr de vouloir supprimer le cabinet 3 ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CABINET WHERE CAB_CODE = '3'", "DB_C_COMMUN").at(0), "1");
  QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CABINET WHERE CAB_CODE = '3'", "DB_C_COMMUN").at(0), "0");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FenetreCabinet, DuplicationDesInformations) {
  Sql("UPDATE CABINET SET CAB_NE_NOM = 'Martin', CAB_TEL = '0102' WHERE CAB_CODE = '2'", "DB_C_COMMUN");
  Sql("UPDATE CABINET SET CAB_NE_NOM = 'Ancien', CAB_TEL = '' WHERE CAB_CODE = '3'", "DB_C_COMMUN");
  TFormCabinet f;
  Preparer(f);
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  ASSERT_EQ(Code(f), "3");
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormCabinetDuplication*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CheckSignaletique->isEnabled());
    d->CodeSource = "2";
    d->CheckSignaletique->setChecked(true);
    QTest::mouseClick(d->BtnOk, Qt::LeftButton);
  });
  f.Dupliquer();
  EXPECT_EQ(Colonne("3", "CAB_NE_NOM") + "|" + Colonne("3", "CAB_TEL") + "|" + Colonne("3", "CAB_RS"), "Martin|0102|Trois");

  // Towards firm "1" the identification is never copied.
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormCabinetDuplication*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->CheckSignaletique->isEnabled());
    QTest::mouseClick(d->BtnAnnuler, Qt::LeftButton);
  });
  f.Dupliquer();
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
}

// Adding refuses an existing code and appends a new one; searching moves to the firm chosen; the country
// chooser switches the address between the postcode and the distribution code abroad.
TEST_F(FenetreCabinet, AjoutRechercheEtPays) {
  InstallerExecuteurModalQt();
  Sql("INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('BE', 'BELGIQUE')", "DB_C_COMMUN");
  Sql("INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('MQ', 'MARTINIQUE')", "DB_C_COMMUN");
  Sql("UPDATE CABINET SET CAB_POSTAL = '75001', CAB_RS = 'Deux' WHERE CAB_CODE = '2'", "DB_C_COMMUN");
  TFormCabinet f;
  Preparer(f);
  const auto code = [](const char* Code) {
    test::QuandModal([Code](QWidget* w) {
      auto* d = qobject_cast<TFormAjoutEnreg*>(w);
      ASSERT_NE(d, nullptr);
      d->MaskEditClePrimaire->setFocus();
      QTest::keyClicks(d->MaskEditClePrimaire, Code);
      QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
  };
  code("2");
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Code déjà existant !");
  code("n4");  // typed in lower case
  QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
  EXPECT_EQ(f.TableCABINET().State(), dsInsert);
  EXPECT_EQ(Code(f), "N4");
  EXPECT_EQ(f.EditMDPWSJdc->text(), "");
  f.Edit("CAB_RS")->setFocus();
  QTest::keyClicks(f.Edit("CAB_RS"), "Nouveau");
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Colonne("N4", "CAB_RS"), "Nouveau");

  const auto choisir = test::ChoisirEnregistrement;
  choisir("CAB_CODE", "2");
  QTest::mouseClick(f.BtnChercher, Qt::LeftButton);
  ASSERT_EQ(Code(f), "2");
  EXPECT_EQ(f.EditPays->text(), "");
  EXPECT_TRUE(f.Edit("CAB_POSTAL")->isEnabled());  // no country: metropolitan France
  EXPECT_FALSE(f.Edit("CAB_DISTRI_ETRANGER")->isEnabled());
  choisir("EDI_CODE", "MQ");  // an overseas department is in the French zone
  QTest::mouseClick(f.BtnPays, Qt::LeftButton);
  EXPECT_EQ(f.EditPays->text(), "MARTINIQUE");
  EXPECT_TRUE(f.Edit("CAB_POSTAL")->isEnabled());
  EXPECT_EQ(f.TableCABINET().FieldByName("CAB_POSTAL").AsString(), "75001");
  choisir("EDI_CODE", "BE");
  QTest::mouseClick(f.BtnPays, Qt::LeftButton);
  EXPECT_EQ(f.EditPays->text(), "BELGIQUE");
  EXPECT_FALSE(f.Edit("CAB_POSTAL")->isEnabled());
  EXPECT_TRUE(f.Edit("CAB_DISTRI_ETRANGER")->isEnabled());
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Colonne("2", "CAB_PAYS") + "|" + Colonne("2", "CAB_POSTAL"), "BE|");  // a foreign code empties the postcode
  f.Edit("CAB_DISTRI_ETRANGER")->setFocus();
  QTest::keyClicks(f.Edit("CAB_DISTRI_ETRANGER"), "B-1000");
  ASSERT_TRUE(f.Valider());
  // Backspace in the country empties it and posts: the distribution code goes with it.
  f.EditPays->setFocus();
  QTest::keyClick(f.EditPays, Qt::Key_Backspace);
  EXPECT_EQ(f.EditPays->text(), "");
  EXPECT_EQ(f.TableCABINET().State(), dsBrowse);
  EXPECT_EQ(Colonne("2", "CAB_PAYS") + "|" + Colonne("2", "CAB_DISTRI_ETRANGER"), "|");
  EXPECT_TRUE(f.Edit("CAB_POSTAL")->isEnabled());
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  test::RetirerFenetresQt();
  KELModal::DefinirExecuteur(nullptr);
}

// "OUI" with dossier codes another client-component firm also uses lists them and falls back to "NON"; the
// unreachable-server label follows the choice; the e-mail address is checked on leaving; JeDeclare's
// accounting account and password fill the empty payroll ones; the hidden key shows the test-server box.
TEST_F(FenetreCabinet, PraxovaCourrielJeDeclareEtCocheCachee) {
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS) VALUES ('2', 'D1', 'Homonyme')", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS) VALUES ('3', 'D1', 'Homonyme bis')", "DB_C_COMMUN");
  std::vector<std::string> liste;
  std::string titre;
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& e) {
    titre = e.Caption;
    for (const std::string& l : e.Liste().Lignes()) liste.push_back(l);
    return int(mrOk);
  });
  InstallerExecuteurModalQt();
  TFormCabinet f;
  f.ContexteFixe = true;
  f.Contexte = {true, true, true, false, Chemin("commun"), "1"};
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));  // the edits are told when the focus leaves them
  ASSERT_EQ(Code(f), "1");
  QRadioButton* oui = f.Choix("CAB_QUIB_CLIENT")->findChildren<QRadioButton*>().at(0);
  QTest::mouseClick(oui, Qt::LeftButton, {}, QPoint(6, oui->height() / 2));
  EXPECT_EQ(titre, "Codes dossiers dupliqués");
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[3], " - Le dossier D1 est également présent sur les cabinets 2 et 3.");
  EXPECT_EQ(f.TableCABINET().FieldByName("CAB_QUIB_CLIENT").AsString(), "N");
  EXPECT_FALSE(oui->isChecked());
  EXPECT_FALSE(f.LabelServeurInaccessible->isVisible());
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE = 'D1' AND CAB_CODE <> '1'", "DB_C_COMMUN");
  liste.clear();
  QTest::mouseClick(oui, Qt::LeftButton, {}, QPoint(6, oui->height() / 2));
  EXPECT_TRUE(liste.empty());
  EXPECT_EQ(f.TableCABINET().FieldByName("CAB_QUIB_CLIENT").AsString(), "O");
  f.Onglets->setCurrentWidget(f.OngletAutres);
  EXPECT_TRUE(f.LabelServeurInaccessible->isVisible());

  f.Onglets->setCurrentWidget(f.OngletSignaletique);
  f.Edit("CAB_ADR_EMAIL")->setFocus();
  QTest::keyClicks(f.Edit("CAB_ADR_EMAIL"), "pas-une-adresse");
  f.Edit("CAB_TEL")->setFocus();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "L'adresse : pas-une-adresse est invalide.");

  f.Onglets->setCurrentWidget(f.OngletJeDeclare);
  f.Edit("CAB_WS_CPT_UTIL")->setFocus();
  QTest::keyClicks(f.Edit("CAB_WS_CPT_UTIL"), "depot");
  f.EditMDPWSJdc->setFocus();
  QTest::keyClicks(f.EditMDPWSJdc, "secret");
  f.Edit("CAB_WS_CPT_UTIL_PAIE")->setFocus();
  EXPECT_EQ(f.Edit("CAB_WS_CPT_UTIL_PAIE")->text(), "depot");
  EXPECT_EQ(f.EditMDPWSJdcPaie->text(), "secret");
  QTest::keyClicks(f.Edit("CAB_WS_CPT_UTIL_PAIE"), "-paie");
  f.Edit("CAB_WS_CPT_UTIL")->setFocus();
  EXPECT_EQ(f.Edit("CAB_WS_CPT_UTIL")->text(), "depot");  // filled already: left alone

  f.Onglets->setCurrentWidget(f.OngletNetEntreprises);
  EXPECT_FALSE(f.Case("CAB_NE_TEST")->isVisible());
  QTest::keyClick(&f, static_cast<Qt::Key>(Qt::Key_F1 + (ToucheParametresCaches() - 112)), Qt::ControlModifier);
  EXPECT_TRUE(f.Case("CAB_NE_TEST")->isVisible());
  f.Edit("CAB_ADR_EMAIL")->Lien.Field()->SetAsString("cabinet@exemple.fr");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Colonne("1", "CAB_WS_CPT_UTIL_PAIE") + "|" + Colonne("1", "CAB_WS_MDP_UTIL_PAIE"),
            "depot-paie|" + BrouillerMotDePasse("secret", CleMotDePasseCabinet, false));
  TFormIntErreurs::DefinirFenetre({});
  test::RetirerFenetresQt();
  KELModal::DefinirExecuteur(nullptr);
}

// The portals' account groups follow the installed applications, the follow-up folders the application at work;
// the test-server box of Net-Entreprises goes with its warning.
TEST_F(FenetreCabinet, GroupesSelonLesApplications) {
  const auto titres = [](QWidget* Onglet) {
    std::vector<std::string> r;
    for (QGroupBox* g : Onglet->findChildren<QGroupBox*>())
      if (!g->isHidden()) r.push_back(g->title().toStdString());
    return r;
  };
  TFormCabinet f;
  Preparer(f);
  EXPECT_EQ(titres(f.OngletAutres),
            (std::vector<std::string>{"Utilisation Praxova", "Modification des PDF", "Suivi déclaratif comptabilité",
                                      "Répertoire de réception des relevés", "Information de mise à jour",
                                      "Liaison avec le serveur",
                                      "Sycomore - Récupération des relevés bancaires"}));
  EXPECT_EQ(titres(f.OngletJeDeclare), std::vector<std::string>{"Paramètres WebService JeDeclare Comptabilité"});
  EXPECT_TRUE(f.LabelAvertissementTest->isHidden());
  f.close();

  TFormCabinet g;
  g.ContexteFixe = true;
  g.Contexte = {false, true, false, true, Chemin("commun"), "1"};
  g.show();
  EXPECT_EQ(titres(g.OngletAutres),
            (std::vector<std::string>{"Utilisation Praxova", "Modification des PDF", "Suivi déclaratif paie",
                                      "Information de mise à jour", "Liaison avec le serveur"}));
  EXPECT_EQ(titres(g.OngletJeDeclare), std::vector<std::string>{"Paramètres WebService JeDeclare Paie "});
  g.close();
}

// The key box shows with the password protection only; the key, label and edit together, with the box ticked;
// typed in capitals and kept as typed. The conventioned reviewer goes with the type "Cabinet".
TEST_F(FenetreCabinet, CleDesPDFSelonLaProtection) {
  TFormCabinet f;
  Preparer(f);
  f.Onglets->setCurrentWidget(f.OngletAutres);
  auto* formulaire = qobject_cast<QFormLayout*>(f.EditClePDF->parentWidget()->layout());
  ASSERT_NE(formulaire, nullptr);
  QWidget* libelle = formulaire->labelForField(f.EditClePDF);
  ASSERT_NE(libelle, nullptr);
  const QList<QRadioButton*> choix = f.Choix("CAB_PROTEGER_PDF")->findChildren<QRadioButton*>();
  ASSERT_EQ(choix.size(), 3);
  QTest::mouseClick(choix[0], Qt::LeftButton, {}, QPoint(6, choix[0]->height() / 2));  // "Protection par mot de passe"
  EXPECT_TRUE(f.CheckClePDF->isVisible());
  EXPECT_FALSE(f.EditClePDF->isVisible());
  EXPECT_FALSE(libelle->isVisible());
  f.CheckClePDF->click();
  EXPECT_TRUE(f.EditClePDF->isVisible());
  EXPECT_TRUE(libelle->isVisible());
  f.EditClePDF->setFocus();
  QTest::keyClicks(f.EditClePDF, "cle a1");
  EXPECT_EQ(f.EditClePDF->text(), "CLEA1");  // no blank
  QTest::mouseClick(choix[2], Qt::LeftButton, {}, QPoint(6, choix[2]->height() / 2));  // "Aucune protection"
  EXPECT_FALSE(f.CheckClePDF->isVisible());
  EXPECT_FALSE(f.EditClePDF->isVisible());
  EXPECT_FALSE(libelle->isVisible());

  // "Viseur conventionné" for a "Cabinet" only, unticked for another type.
  f.Onglets->setCurrentWidget(f.OngletSignaletique);
  const QList<QRadioButton*> types = f.Choix("CAB_TYPE")->findChildren<QRadioButton*>();
  ASSERT_EQ(types.size(), 4);
  QTest::mouseClick(types[0], Qt::LeftButton, {}, QPoint(6, types[0]->height() / 2));
  ASSERT_TRUE(f.CheckViseur->isVisible());
  f.CheckViseur->click();
  EXPECT_TRUE(f.TableCABINET().FieldByName("CAB_VISEUR_CONV").AsBoolean());
  QTest::mouseClick(types[1], Qt::LeftButton, {}, QPoint(6, types[1]->height() / 2));  // "OGA"
  EXPECT_FALSE(f.CheckViseur->isVisible());
  EXPECT_FALSE(f.TableCABINET().FieldByName("CAB_VISEUR_CONV").AsBoolean());
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_EQ(Colonne("1", "CAB_MDP_PDF") + "|" + Colonne("1", "CAB_PROTEGER_PDF") + "|" + Colonne("1", "CAB_TYPE") + "|" +
                Colonne("1", "CAB_VISEUR_CONV"),
            "CLEA1|N|O|False");
}

TEST(IdentiteDSN, CaracteresAcceptes) {
  for (char32_t c : {U'a', U'Z', U'é', U'Ç', U' ', U'-', U'\'', char32_t(8)}) EXPECT_EQ(TGestionDsn::VerifierCaracterePourIdentite(c), c);
  for (char32_t c : {U'2', U'_', U'@', U'.', U'/'}) EXPECT_EQ(TGestionDsn::VerifierCaracterePourIdentite(c), 0u);
}

}  // namespace

// The recipients and partner windows offscreen on a real dossier: the lists of each use, an OGA choice
// without OGA recipient, a recipient code not found, the type choice, the DGI's sending support and direct
// sending, and the relay number the partner window requires.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/KELFormes.h"
#include "edi/qt/F_DestinatairesEDI.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresDestinatairesEDI : public TDossierOuvertTest {
protected:
  FenetresDestinatairesEDI() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_LIB, DEST_TYPE, DEST_SUPPORT_ENVOI, DEST_TYPE_ENVOI) VALUES "
        "('DGI1', 'SIE', 'DGI', 'N', 'N'), ('BDF1', 'Banque de France', 'BDF', '', ''), ('SIE1', 'SIE Paris', 'SIE', '', ''), "
        "('CEC1', 'Cabinet', 'CEC', '', ''), ('OGA1', 'Centre', 'OGA', '', 'D')",
        "DB_C_COMPTA");
  }
  ~FenetresDestinatairesEDI() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static std::vector<std::string> Codes(TKELTable& Table) {
    std::vector<std::string> r;
    for (Table.First(); !Table.Eof(); Table.Next()) r.push_back(Table.FieldByName("DEST_CODE").AsString());
    return r;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresDestinatairesEDI, ListesDesUtilisations) {
  const struct {
    TTypeUtilisation Utilisation;
    std::vector<std::string> Codes;
  } cas[] = {{tuEDITDFC, {"BDF1", "CEC1", "DGI1", "OGA1"}},
             {tuAutres, {"CEC1", "OGA1", "SIE1"}},
             {tuEDITVADGI, {"DGI1"}},
             {tuEDIPAYEOGA, {"OGA1"}}};
  for (const auto& c : cas) {
    TFormGestionDestinataire f;
    f.TypeUtilisation = c.Utilisation;
    f.show();
    EXPECT_EQ(Codes(f.TableDEST()), c.Codes) << c.Utilisation;
    // A choice for a filing selects; the other uses add and close.
    EXPECT_EQ(f.BitBtnFermer->text().toStdString(),
              c.Utilisation == tuEDITDFC || c.Utilisation == tuAutres ? "&Fermer" : "Sé&lectionner");
    EXPECT_EQ(f.ComboBoxType->count(), c.Utilisation == tuEDITDFC ? 6 : 7);
  }
  // The only row of the DGI choice: no search, no navigation.
  TFormGestionDestinataire f;
  f.TypeUtilisation = tuEDITVADGI;
  f.show();
  EXPECT_FALSE(f.BitBtnChercher->isVisible());
  EXPECT_FALSE(f.PanelNavigation->isVisible());
}

TEST_F(FenetresDestinatairesEDI, ChoixOGASansOGAEtCodeIntrouvable) {
  Sql("DELETE FROM DESTINATAIRE WHERE DEST_TYPE = 'OGA'", "DB_C_COMPTA");
  TFormGestionDestinataire f;
  f.TypeUtilisation = tuEDITVAOGA;
  EXPECT_EQ(f.AfficherFeuille(), mrCancel);
  EXPECT_FALSE(f.isVisible());
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Aucun destinataire OGA existant !");
  TFormGestionDestinataire g;
  g.TypeUtilisation = tuAutres;
  g.DestCode = "ABSENT";
  // The error of the opening is told to the user, as every error of a window's own handlers.
  Reponses->Messages.clear();
  g.show();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Le code destinataire est introuvable !");
}

TEST_F(FenetresDestinatairesEDI, TypeSupportEtEnvoiDirect) {
  TFormGestionDestinataire f;
  f.TypeUtilisation = tuEDITDFC;
  f.DestCode = "CEC1";
  f.show();
  EXPECT_EQ(f.TableDEST().FieldByName("DEST_CODE").AsString(), "CEC1");
  EXPECT_TRUE(f.DBEditNomExpert->isVisible());
  f.ComboBoxType->setCurrentIndex(3);  // "Entreprise"
  EXPECT_EQ(f.TableDEST().FieldByName("DEST_TYPE").AsString(), "ENT");
  EXPECT_FALSE(f.EditNumero->isVisible());
  EXPECT_FALSE(f.DBEditNomExpert->isVisible());
  EXPECT_FALSE(f.CheckBoxEnvoiDirect->isEnabled());
  f.ComboBoxType->setCurrentIndex(4);  // OGA: its approval number
  EXPECT_TRUE(f.EditNumero->isVisible());
  EXPECT_EQ(f.LabelNumero->text().toStdString(), " N° d'agr. chez OGA/CV : ");
  f.TableDEST().Post();

  // The DGI stored with support "N": no support chosen, the choice disabled until direct sending is ticked.
  TFormGestionDestinataire d;
  d.TypeUtilisation = tuEDITVADGI;
  d.show();
  EXPECT_FALSE(d.RadioFTPS->isChecked());
  EXPECT_FALSE(d.RadioCFT->isChecked());
  EXPECT_FALSE(d.RadioGroupSupport->isEnabled());
  EXPECT_FALSE(d.GroupBoxAdresse->isVisible());
  // Direct sending without the firm's DGI approval and alias: refused.
  d.CheckBoxEnvoiDirect->click();
  EXPECT_FALSE(d.CheckBoxEnvoiDirect->isChecked());
  EXPECT_EQ(Reponses->Messages.back(),
            "L'envoi direct est impossible !\r\nVous n'avez pas renseigné, le numéro d'agrément DGI et/ou le numéro "
            "d'allias !");
  ParametreCabinet("CAB_NUM_AGR_DGI", "1234567");
  ParametreCabinet("CAB_ALIAS_TEDECO", "ALIAS");
  d.CheckBoxEnvoiDirect->click();
  EXPECT_TRUE(d.CheckBoxEnvoiDirect->isChecked());
  EXPECT_EQ(d.TableDEST().FieldByName("DEST_TYPE_ENVOI").AsString(), "D");
  EXPECT_TRUE(d.RadioGroupSupport->isEnabled());
  d.RadioCFT->click();
  EXPECT_EQ(d.TableDEST().FieldByName("DEST_SUPPORT_ENVOI").AsString(), "C");
  d.RadioFTPS->click();
  EXPECT_EQ(d.TableDEST().FieldByName("DEST_SUPPORT_ENVOI").AsString(), "T");
  QTest::mouseClick(d.BitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT DEST_TYPE_ENVOI, DEST_SUPPORT_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = 'DGI1'", "DB_C_COMPTA"),
            (std::vector<std::string>{"D|T"}));
}

// A row of another type stored as sent directly: shown with the box unticked, closed unchanged, it stays
// as stored; changing an OGA sent directly to another type ends its direct sending.
TEST_F(FenetresDestinatairesEDI, AfficherNeModifiePasLaLigne) {
  Sql("UPDATE DESTINATAIRE SET DEST_TYPE_ENVOI = 'D' WHERE DEST_CODE = 'CEC1'", "DB_C_COMPTA");
  {
    TFormGestionDestinataire f;
    f.TypeUtilisation = tuAutres;
    f.DestCode = "CEC1";
    f.show();
    EXPECT_FALSE(f.CheckBoxEnvoiDirect->isChecked());
    EXPECT_EQ(f.TableDEST().State(), dsBrowse);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  }
  EXPECT_EQ(Lignes("SELECT DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = 'CEC1'", "DB_C_COMPTA"),
            (std::vector<std::string>{"D"}));
  TFormGestionDestinataire g;
  g.TypeUtilisation = tuAutres;
  g.DestCode = "OGA1";
  g.show();
  EXPECT_TRUE(g.CheckBoxEnvoiDirect->isChecked());
  g.ComboBoxType->setCurrentIndex(3);  // "Entreprise"
  EXPECT_FALSE(g.CheckBoxEnvoiDirect->isChecked());
  QTest::mouseClick(g.BitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT DEST_TYPE || ':' || DEST_TYPE_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = 'OGA1'", "DB_C_COMPTA"),
            (std::vector<std::string>{"ENT:N"}));
}

TEST_F(FenetresDestinatairesEDI, PartenaireSansNumeroDeRelais) {
  Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_RS, TEDI_NUM_RELAIS) VALUES (3, 'RELAIS', '')", "DB_C_COMPTA");
  {
    // Without the right on the dossier the partner cannot be changed.
    TFormRensSuppEDITDFC sansDroit;
    sansDroit.show();
    EXPECT_FALSE(sansDroit.DBEditNumRelais->isEnabled());
    EXPECT_FALSE(sansDroit.BitBtnAjouter->isEnabled());
  }
  Sql("INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES ('TDPE', 'Partenaire EDI')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFormRensSuppEDITDFC f;
  f.show();
  ASSERT_TRUE(f.DBEditNumRelais->isEnabled());
  QTest::mouseClick(f.BitBtnSelection, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.back(), "Le numéro du relais est obligatoire !");
  QTest::keyClicks(f.DBEditNumRelais, "1234567");
  QTest::mouseClick(f.BitBtnSelection, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Lignes("SELECT TEDI_NUM_RELAIS FROM TRANSFERT_EDILIASSE", "DB_C_COMPTA"), (std::vector<std::string>{"1234567"}));
  EXPECT_EQ(Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE"), (std::vector<std::string>{"3"}));
}

}  // namespace
}  // namespace kel

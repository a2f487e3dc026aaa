// The validation window and the account-control print offscreen on a real dossier (firm "1", dossier "D1",
// exercise 2024): the window laid out for the caller and the month, the month edit's check, the OK button
// validating an entry and closing the window, and the print's table and pages.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <regex>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_Docora.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/U_ServicesSortie.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/tests/ServicesEditionNotes.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "entries/validation/qt/F_ValidationEcritures.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class TOperateurFenetre : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    return Boutons == mbOKSeul ? mrOk : mrYes;
  }
  std::vector<std::string> Messages;
};

class FenetreValidation : public TDossierOuvertTest {
protected:
  FenetreValidation() {
    InstallerFenetreValidationEcritures();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
  }
  ~FenetreValidation() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirServicesValidation({});
  }
  std::shared_ptr<TOperateurFenetre> Operateur = std::make_shared<TOperateurFenetre>();

  // A balanced sale of March 2024 not validated yet; its code.
  static int32_t VenteDeMars() {
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
    for (const char* c : {"411000", "706000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"%s\", \"C\", FALSE, \"G\")",
                 c));
    const int32_t code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) "
        "VALUES (2024, 3, \"E\", \"VT\", \"R\", FALSE)",
        true);
    const std::vector<std::tuple<const char*, int, int>> lignes{{"411000", 10, 0}, {"706000", 0, 10}};
    for (const auto& [compte, d, c] : lignes)
      Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_DEB_ORG, LE_CRE_ORG, LE_TAUX) VALUES (%d, 5, 0, \"%s\", %d, %d, %d, %d, 1)",
                 code, compte, d, c, d, c));
    return code;
  }
};

TEST_F(FenetreValidation, PreparationSelonLAppelant) {
  TFormValidationEcritures f;
  f.Preparer(0, TProvenance::pMenu);
  int a = 0, m = 0, j = 0;
  DecodeDate(IncMonth(Now(), -1), a, m, j);
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), Format("%2.2d/%4.4d", m, a));
  EXPECT_TRUE(f.MaskEditDate->isEnabled());
  EXPECT_FALSE(f.CheckBoxValiderOD->isChecked());
  EXPECT_EQ(f.LabelPeriode->text().toStdString(), "Validation des écritures non validées du 01/2024 jusqu'au ");
  EXPECT_EQ(f.LabelContrepartie->text().toStdString(), "Compte de contrepartie par défaut");
  EXPECT_FALSE(f.CheckBoxCompatibleAccess->isVisibleTo(&f));

  f.Preparer(EncodeDate(2024, 6, 15), TProvenance::pEdDef);
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), "06/2024");
  EXPECT_FALSE(f.MaskEditDate->isEnabled());
  EXPECT_TRUE(f.CheckBoxValiderOD->isChecked());
  const TOptionsValidation o = f.Options();
  EXPECT_EQ(o.Annee, 2024);
  EXPECT_EQ(o.Mois, 6);
  EXPECT_TRUE(o.ValiderOD);

  // A month out of range is refused on leaving the edit.
  f.MaskEditDate->setEnabled(true);
  f.MaskEditDate->setText("13/2024");
  EXPECT_FALSE(f.ControlerMois());
  EXPECT_EQ(Operateur->Messages.back(), "Votre saisie n'est pas valide, veuillez la modifier !");
  f.MaskEditDate->setText("12/2024");
  EXPECT_TRUE(f.ControlerMois());
}

// Leaving the month edit by the keyboard checks it, whether the month is out of range or left incomplete: the
// message is shown and the focus comes back to the edit; a month left right lets the focus go on.
TEST_F(FenetreValidation, MoisControleEnQuittantLaZone) {
  struct TCas {
    const char* Frappe;
    bool Refuse;
  };
  for (const TCas& c : {TCas{"132024", true}, TCas{"1", true}, TCas{"", true}, TCas{"052024", false}}) {
    SCOPED_TRACE(c.Frappe);
    TFormValidationEcritures f;
    f.Preparer(0, TProvenance::pMenu);
    f.show();
    ASSERT_TRUE(test::DonnerFocus(f.MaskEditDate));
    f.MaskEditDate->selectAll();
    QTest::keyClick(f.MaskEditDate, Qt::Key_Delete);
    f.MaskEditDate->home(false);
    QTest::keyClicks(f.MaskEditDate, c.Frappe);
    Operateur->Messages.clear();
    QTest::keyClick(f.MaskEditDate, Qt::Key_Tab);
    if (c.Refuse) {
      ASSERT_EQ(Operateur->Messages.size(), 1u);
      EXPECT_EQ(Operateur->Messages[0], "Votre saisie n'est pas valide, veuillez la modifier !");
      EXPECT_TRUE(test::AttendreFocus(f.MaskEditDate));
    } else {
      EXPECT_TRUE(Operateur->Messages.empty());
      EXPECT_FALSE(f.MaskEditDate->hasFocus());
    }
  }
}

TEST_F(FenetreValidation, OKValideEtFerme) {
  const int32_t code = VenteDeMars();
  TFormValidationEcritures f;
  test::QuandModal([&](QWidget*) {
    test::SauverImage(f, "FormValidationEcritures");
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(EncodeDate(2024, 3, 31), TProvenance::pMenu), QDialog::Accepted);
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", code, "ECR_NUM_FEC"), "1");
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", code, "ECR_HACHAGE").size(), 66u);
}

// The backup the program installs with the window (InstallerFenetreValidationEcritures): the dossier backed up
// into the chosen folder before its entries are locked, an archive that holds the description the restore reads.
TEST_F(FenetreValidation, SauvegardeDansUnRepertoireAvantLaValidation) {
  const int32_t code = VenteDeMars();
  const std::filesystem::path dossier = Chemin("sauvegardes");
  std::filesystem::create_directories(dossier);
  TFormValidationEcritures f;
  f.Preparer(EncodeDate(2024, 3, 31), TProvenance::pMenu);
  f.CheckBoxSauvDossier->setChecked(true);
  f.RadioRepertoire->setChecked(true);
  f.LabelRepertoire->setText(QString::fromStdString(dossier.string()));
  f.Valider();
  EXPECT_NE(std::find(Operateur->Messages.begin(), Operateur->Messages.end(), "Sauvegarde effectuée !"),
            Operateur->Messages.end());
  const std::filesystem::path archive = dossier / (RepertoireDossierEnCours() + ".vrs");
  ASSERT_TRUE(std::filesystem::exists(archive));
  TEncryptedZipFile zip;
  zip.Open(archive.string(), zmRead);
  const std::vector<std::string> noms = zip.FileNames();
  EXPECT_NE(std::find(noms.begin(), noms.end(), RepertoireDossierEnCours() + ".SVD"), noms.end());
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", code, "ECR_NUM_FEC"), "1");
}

TEST_F(FenetreValidation, EditionDuControleDesComptes) {
  TFormEditionCtlCpte f;
  // A chart without reference roots: nothing to report.
  EXPECT_TRUE(f.AfficherFeuille(true));
  // The form lays out its control's print: here the totals row alone.
  f.Remplir();
  const TEditionTableau& e = f.Edition();
  EXPECT_EQ(e.Titre, f.Controle.Titre());
  EXPECT_TRUE(e.Lignes.empty());
  EXPECT_EQ(e.Totaux, f.Controle.Totaux());
}

TEST_F(FenetreValidation, NomDeSauvegardeEnCaracteresDeCode) {
  TFormValidationEcritures f;
  f.EditNomSvg->setEnabled(true);
  QTest::keyClicks(f.EditNomSvg, "cl");
  QKeyEvent accent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ô"));
  QApplication::sendEvent(f.EditNomSvg, &accent);
  QTest::keyClicks(f.EditNomSvg, "ture 2024-12_a");
  EXPECT_EQ(f.EditNomSvg->text().toStdString(), "CLTURE202412_A");
}

TEST_F(FenetreValidation, ReglagesDuCabinetEtDuDossier) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"TSVG\", \"Sauvegarde\")");
  ChargerSecuritesEnMemoire();
  ASSERT_TRUE(AutoriserFonctionDossier(CodeCollaborateur(), "TSVG", CodeDossierEnCours()));
  const uint8_t programmeGED = TypeProgrammeGED(false);
  auto regler = [&](bool Bloque, uint8_t ProgrammeGED) {
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE CABINET_PARAMETRE SET CAB_BLOQ_VAL_ECR = %s, "
                                              "ARBOGED_CH_SAUVE = \"Compta\\Sauvegardes\", ARBOGED_ID_SAUVE = 12",
                                              Bloque ? "TRUE" : "FALSE"));
    KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE CABINET SET CAB_REP_SAUV = \"" + Chemin("sauvegardes") + "\"");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCABINET_PARAMETRE(), DataModuleBDDCommun().TableCABINET()});
    DefinirTypeProgrammeGED(ProgrammeGED);
  };
  // The firm makes the backup compulsory, names its folder and, with the integrated document store, its node.
  regler(true, 2);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE_COMPTA SET PAR_CPT_VALIDATION = \"471000\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  TFormValidationEcritures f;
  f.Preparer(0, TProvenance::pMenu);
  EXPECT_EQ(f.Options().CompteContrepartie, "471000");
  EXPECT_TRUE(f.CheckBoxSauvDossier->isChecked());
  EXPECT_FALSE(f.CheckBoxSauvDossier->isEnabled());
  EXPECT_EQ(f.LabelRepertoire->text().toStdString(), Chemin("sauvegardes") + "/");
  EXPECT_EQ(f.Options().CheminGED, "Compta\\Sauvegardes");
  EXPECT_EQ(f.Options().IdGED, 12);

  // Otherwise the box is the operator's, and another document program gives no node.
  regler(false, 1);
  TFormValidationEcritures g;
  g.Preparer(0, TProvenance::pMenu);
  EXPECT_TRUE(g.CheckBoxSauvDossier->isEnabled());
  EXPECT_EQ(g.Options().CheminGED, "");
  DefinirTypeProgrammeGED(programmeGED);
}

// The backup mode follows the one last used; ticking the box again chooses the folder, unless the document
// store is the integrated one, where the mode last used comes back.
TEST_F(FenetreValidation, ModeDeSauvegardeDuRegistre) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE, FONC_LIB) VALUES (\"TSVG\", \"Sauvegarde\")");
  ChargerSecuritesEnMemoire();
  const uint8_t programmeGED = TypeProgrammeGED(false);
  const char* cle = "Software\\VELTA-ROMIS\\ZozIvedid\\Validation écritures";
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Sauvegarder le dossier (0-Non/1-Oui)", "1");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Mode de sauvegarde (0-archivage GED/1-Sauvegarde)", "0");
  for (const uint8_t programme : {uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(programme);
    DefinirTypeProgrammeGED(programme);
    TFormValidationEcritures f;
    f.Preparer(0, TProvenance::pMenu);
    ASSERT_TRUE(f.CheckBoxSauvDossier->isChecked());
    EXPECT_TRUE(f.RadioGED->isChecked());
    EXPECT_TRUE(f.LabelCheminGED->isVisibleTo(&f));
    EXPECT_FALSE(f.LabelRepertoire->isVisibleTo(&f));
    QTest::mouseClick(f.CheckBoxSauvDossier, Qt::LeftButton, {}, QPoint(4, f.CheckBoxSauvDossier->height() / 2));
    ASSERT_FALSE(f.CheckBoxSauvDossier->isChecked());
    QTest::mouseClick(f.CheckBoxSauvDossier, Qt::LeftButton, {}, QPoint(4, f.CheckBoxSauvDossier->height() / 2));
    ASSERT_TRUE(f.CheckBoxSauvDossier->isChecked());
    EXPECT_EQ(f.RadioGED->isChecked(), programme == 2);
    EXPECT_EQ(f.Options().ModeSauvegarde, programme == 2 ? 0 : 1);
  }
  DefinirTypeProgrammeGED(programmeGED);
}

// Closed untouched by each way out, after a Tab walk over every control, the window stores nothing: no entry is
// validated or changed.
TEST_F(FenetreValidation, FermeeSansRienChangerParChaqueSortie) {
  const int32_t code = VenteDeMars();
  const auto contenu = [] {
    std::vector<std::string> lignes = LignesRequete("SELECT * FROM ECRITURE");
    for (const std::string& l : LignesRequete("SELECT * FROM LIGNE_ECRITURE")) lignes.push_back(l);
    for (const std::string& l : LignesRequete("SELECT * FROM PARAMETRE_COMPTA")) lignes.push_back(l);
    return lignes;
  };
  const std::vector<std::string> avant = contenu();
  for (const char* sortie : {"Annuler", "Echap", "Fermeture"}) {
    SCOPED_TRACE(sortie);
    TFormValidationEcritures f;
    test::QuandModal([&](QWidget*) {
      for (int i = 0; i < 20; ++i) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Tab);
      if (std::string(sortie) == "Annuler")
        QTest::mouseClick(f.ButtonAnnuler, Qt::LeftButton);
      else if (std::string(sortie) == "Echap")
        QTest::keyClick(&f, Qt::Key_Escape);
      else
        f.close();
    });
    EXPECT_EQ(f.AfficherFeuille(EncodeDate(2024, 3, 31), TProvenance::pMenu), mrCancel);
    EXPECT_EQ(contenu(), avant);
  }
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", code, "ECR_NUM_FEC"), "");
}

// The counterpart button lists the non-collective accounts of the roots 471, 467 and 478 and puts the one
// chosen into the edit; cancelled, the edit stays.
TEST_F(FenetreValidation, ChoixDuCompteDeContrepartie) {
  for (const auto& [compte, collectif] : std::vector<std::pair<const char*, bool>>{
           {"401000", false}, {"467100", false}, {"471000", false}, {"478000", true}, {"478100", false}})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"%s\", \"Compte %s\", %s, \"G\")",
               compte, compte, collectif ? "TRUE" : "FALSE"));
  InstallerExecuteurModalQt();
  struct TRetirerExecuteur {
    ~TRetirerExecuteur() { KELModal::DefinirExecuteur(nullptr); }
  } retirer;
  TFormValidationEcritures f;
  f.Preparer(0, TProvenance::pMenu);
  EXPECT_TRUE(f.ButtonCompteCtrPart->isVisibleTo(&f));
  std::vector<std::string> proposes;
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    TMemTable* t = c->DataSetGrille();
    for (t->First(); !t->Eof(); t->Next()) proposes.push_back(t->FieldByName("CPT_CODE").AsString());
    c->EditIdent->selectAll();
    QTest::keyClicks(c->EditIdent, "4671");
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  f.ButtonCompteCtrPart->click();
  std::sort(proposes.begin(), proposes.end());
  EXPECT_EQ(proposes, (std::vector<std::string>{"467100", "471000", "478100"}));
  EXPECT_EQ(f.EditCompteCtrPartDefaut->text().toStdString(), "467100");
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c->BitBtnAnnuler, Qt::LeftButton);
  });
  f.ChoisirCompteContrepartie();
  EXPECT_EQ(f.EditCompteCtrPartDefaut->text().toStdString(), "467100");
}

// The node button: the restore window's picker, the root refused, a node kept in Ch and Id and shown in its
// display form; a cancelled choice changes nothing.
TEST_F(FenetreValidation, NoeudGEDDeLaSauvegarde) {
  TFormValidationEcritures f;
  f.Ch = "Ancien";
  f.Id = 3;
  int choix = 0;
  f.ChoisirNoeud = [&choix](std::string& Ch, int32_t& Id) {
    ++choix;
    if (choix == 3) return false;
    Ch = choix == 1 ? "Racine" : "Racine\tPieces\\2024";
    Id = choix == 1 ? 0 : 12;
    return true;
  };
  f.ChoisirNoeudGED();
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Impossible de sauvegarder un fichier dans la racine de la "
                                                          "GED !\r\nMerci de choisir un des dossiers dans "
                                                          "l'arborescence."});
  EXPECT_EQ(f.Ch, "Ancien");
  EXPECT_EQ(f.Id, 3);
  f.ChoisirNoeudGED();
  EXPECT_EQ(f.Id, 12);
  EXPECT_EQ(f.Options().CheminGED, "Racine\tPieces\\2024");
  EXPECT_EQ(f.LabelCheminGED->text().toStdString(), "Racine->Pieces->2024");
  f.ChoisirNoeudGED();
  EXPECT_EQ(f.Id, 12);
}

TEST_F(FenetreValidation, PagesDuControleDesComptes) {
  TDonneesEditionCtlCpte d;
  d.Titre = "Contrôles des comptes (PCG)";
  d.Dossier = " D1 - Boulangerie Martin";
  d.Pied = "Cabinet Durand";
  for (int i = 0; i < 70; ++i)
    d.Lignes.push_back({Format("99%04d", i), Format("Compte hors plan %d", i), "471000", "12,50", "", "3,00"});
  d.Totaux = {"Total", "", "", "875,00", "", "210,00"};
  auto rapport = CreerEditionCtlCpte(d);
  const std::string pdf = Chemin("controle.pdf");
  ExporterQuickRepPDF(*rapport, pdf);
  const std::string texte = test::TextePDF(pdf);
  for (const char* attendu : {"Contrôles des comptes (PCG)", "D1 - Boulangerie Martin", "Compte assimilé", "Solde N-2",
                              "990000", "Compte hors plan 0", "990069", "Cabinet Durand", "Page - 2"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  // The totals follow the last row, on the last page, and the headings repeat on every page.
  EXPECT_GT(texte.find("875,00"), texte.find("990069"));
  EXPECT_EQ(texte.find("Page - 3"), std::string::npos) << texte;
  size_t entetes = 0;
  for (size_t p = texte.find("Solde N-1"); p != std::string::npos; p = texte.find("Solde N-1", p + 1)) ++entetes;
  EXPECT_EQ(entetes, 2u);

  // The form lays its control's rows out the same way: here the totals alone.
  TFormEditionCtlCpte f;
  f.Remplir();
  ASSERT_NE(f.QuickRep(), nullptr);
  ExporterQuickRepPDF(*f.QuickRep(), Chemin("vide.pdf"));
  EXPECT_NE(test::TextePDF(Chemin("vide.pdf")).find("Total"), std::string::npos);
}

// The footer of the print: the date, "- " and the time before the page number while the settings show the
// edition date; no date nor time anywhere on the page when they hide it.
TEST_F(FenetreValidation, DateEtHeureAuPiedSelonLeReglage) {
  const TContexteEdition avant = ContexteEdition();
  for (const bool affichee : {true, false}) {
    SCOPED_TRACE(affichee);
    ContexteEdition().AfficherDateEdition = [affichee] { return affichee; };
    TFormEditionCtlCpte f;
    TDonneesEditionCtlCpte d = f.Donnees();
    d.Lignes.push_back({"990000", "Compte hors plan", "471000", "12,50", "", ""});
    f.Preparer(EditionCtlCpte(d));
    ASSERT_NE(f.QuickRep(), nullptr);
    const std::string pdf = Chemin("controle-pied.pdf");
    ExporterQuickRepPDF(*f.QuickRep(), pdf);
    std::string texte;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    EXPECT_EQ(std::regex_search(texte, std::regex(R"(\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d Page - 1)")), affichee) << texte;
    if (!affichee) EXPECT_FALSE(std::regex_search(texte, std::regex(R"(\d\d/\d\d/\d{4}|\d\d:\d\d:\d\d)"))) << texte;
    EXPECT_NE(texte.find("Page - 1"), std::string::npos) << texte;
  }
  ContexteEdition() = avant;
}

// The print on the report-edition base: the firm and the dossier in the header frames laid out by the base,
// the preview filing the print under "CECT" and sending it by mail.
TEST_F(FenetreValidation, EditionDuControleSurLaBaseDesEditions) {
  auto ged = std::make_shared<TServicesGEDNote>(7);
  auto messagerie = std::make_shared<TMessagerieNote>();
  DefinirServicesEditionGED(ged);
  DefinirMessagerie(messagerie);
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().RaisonSocialeCabinet = [] { return std::string("Cabinet Durand"); };
  ContexteEdition().TypeProgrammeGED = [] { return 2; };
  {
    TFormEditionCtlCpte f;
    TDonneesEditionCtlCpte d = f.Donnees();
    d.Lignes.push_back({"990000", "Compte hors plan", "471000", "12,50", "", ""});
    f.Preparer(EditionCtlCpte(d));
    ASSERT_NE(f.QuickRep(), nullptr);
    EXPECT_EQ(f.FctCode, "CECT");
    const TQRCustomBand& entete = *f.QuickRep()->Bandes().front();
    auto element = [&](const std::string& Nom) -> TQRPrintable* {
      for (const auto& e : entete.Elements())
        if (e->Name == Nom) return e.get();
      return nullptr;
    };
    auto* cabinet = dynamic_cast<TQRLabel*>(element("QRLabelNomCabinet"));
    auto* dossier = dynamic_cast<TQRLabel*>(element("QRLabelNomDossier"));
    auto* cadre = dynamic_cast<TQRShape*>(element("QRShapeCabinet"));
    ASSERT_TRUE(cabinet && dossier && cadre);
    EXPECT_EQ(cabinet->Caption, "Cabinet Durand");
    EXPECT_EQ(dossier->Caption, f.Controle.LibelleDossier());
    // The base's layout: the firm's frame 300 pixels wide and 33 high, its label wrapping in it.
    EXPECT_EQ(MmVersPixels(cadre->Width), 300);
    EXPECT_EQ(MmVersPixels(cadre->Height), 33);
    EXPECT_TRUE(cabinet->WordWrap);
    // The rule above the totals, at the top of the detail band, is no frame of the header.
    const TQRCustomBand& detail = *f.QuickRep()->Bandes()[2];
    const auto regle = std::find_if(detail.Elements().begin(), detail.Elements().end(),
                                    [](const auto& e) { return e->Name == "TraitTotaux"; });
    ASSERT_NE(regle, detail.Elements().end());
    EXPECT_DOUBLE_EQ((*regle)->Height, 0.3);
    const std::string pdf = Chemin("controle-base.pdf");
    ExporterQuickRepPDF(*f.QuickRep(), pdf);
    const std::string texte = test::TextePDF(pdf);
    for (const char* attendu : {"Cabinet Durand", "Contrôles des comptes (", "990000", "Compte hors plan", "Page - 1"})
      EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;

    bool montree = false;
    test::QuandModal([&](QWidget* w) {
      auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
      ASSERT_NE(previsu, nullptr);
      montree = true;
      EXPECT_EQ(previsu->QuickRepActif(), f.QuickRep());
      previsu->reject();
    });
    f.PrevisualiserModal();
    EXPECT_TRUE(montree);
    ASSERT_TRUE(f.SurGEDClick && f.SurMailClick);
    TFormPrevisuGen previsu;
    f.SurGEDClick(previsu, "/tmp/controle.pdf", TChoixUtilImpression(), false);
    ASSERT_EQ(ged->Lignes.size(), 1u);
    EXPECT_EQ(ged->Lignes[0].rfind("CECT|/tmp/controle.pdf;Contrôles des comptes (", 0), 0u) << ged->Lignes[0];
    EXPECT_EQ(f.IdentifiantGedEdition, 7);
    f.SurMailClick(previsu, "martin@exemple.fr", "/tmp/controle.pdf");
    EXPECT_EQ(messagerie->Envois,
              std::vector<std::string>{"martin@exemple.fr|Transfert d'une édition par e-mail|/tmp/controle.pdf"});
  }
  ContexteEdition() = avant;
  DefinirServicesEditionGED(nullptr);
  DefinirMessagerie(nullptr);
}

}  // namespace
}  // namespace kel

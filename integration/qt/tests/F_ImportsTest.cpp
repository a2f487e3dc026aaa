// The imports' windows offscreen: the error list printed to a PDF read back with pdftotext (and its empty
// list refused), the analytic-levels dialog typed into with the keyboard, the recipients and third-party
// imports run from their windows on a real installation (firm "1", dossier "D1"), their error list shown
// and closed by a click.
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>

#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/DroitsCollaborateur.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "reports/qt/E_QRTexte.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/TQRTexte.h"
#include "ui/qt/KELFormes.h"
#include "integration/qt/F_Imports.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Answers every question with the queued answers (OK once they run out) and keeps the texts.
class TReponsesImports : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    if (Reponses.empty()) return mrOk;
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  std::deque<int> Reponses;
  std::vector<std::string> Messages;
};

std::string TextePDF(const std::string& Fichier) {
  std::string texte;
  if (FILE* f = ::popen(("pdftotext -layout '" + Fichier + "' - 2>/dev/null").c_str(), "r")) {
    char tampon[4096];
    size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) texte.append(tampon, n);
    ::pclose(f);
  }
  return texte;
}

// The windows installed as a program with an operator has them; taken back at the end.
class FenetresImports : public testing::Test {
protected:
  FenetresImports() {
    InstallerExecuteurModalQt();
    InstallerFenetresImports();
    KelMessageDlg::DefinirDialogue(Reponses);
  }
  ~FenetresImports() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    TFormIntErreurs::DefinirFenetre({});
    TFormParamIntAna::DefinirFenetre({});
    TFormIntErreurs::DefinirImpression({});
    TQRTexte::DefinirEdition(nullptr);
    TEditionQRTexteQt::Previsualiser() = nullptr;
  }
  std::shared_ptr<TReponsesImports> Reponses = std::make_shared<TReponsesImports>();
};

TEST_F(FenetresImports, ListeErreursImprimeeEnPDFPuisContinuer) {
  const std::string pdf = (fs::temp_directory_path() / ("int-erreurs-" + std::to_string(::getpid()) + ".pdf")).string();
  InstallerEditionQRTexteQt();
  // The preview of a program with windows writes the report where the test reads it.
  TEditionQRTexteQt::Previsualiser() = [&pdf](TQuickRep& Rapport) { ExporterQuickRepPDF(Rapport, pdf); };
  TFormIntErreurs erreurs;
  erreurs.Liste().Ajouter("Destinataire \"BQ1\" déjà existant");
  erreurs.Liste().Ajouter("Le code destinataire ne peut être vide !");

  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFenetreIntErreurs*>(w);
    ASSERT_NE(f, nullptr);
    vu = true;
    EXPECT_EQ(f->windowTitle(), "Contrôles");
    ASSERT_EQ(f->ListBoxErreurs->count(), 2);
    EXPECT_EQ(f->ListBoxErreurs->item(1)->text(), "Le code destinataire ne peut être vide !");
    EXPECT_EQ(f->BitBtnFermer->text(), "&Fermer");
    EXPECT_TRUE(f->BitBtnContinuer->isVisible());
    EXPECT_TRUE(f->BitBtnContinuer->isDefault());
    test::SauverImage(*f, "FormIntErreurs");
    QTest::mouseClick(f->BitBtnImprimer, Qt::LeftButton);
    QTest::mouseClick(f->BitBtnContinuer, Qt::LeftButton);
  });
  EXPECT_EQ(erreurs.AfficherModal(), mrOk);
  EXPECT_TRUE(vu);
  const std::string texte = TextePDF(pdf);
  fs::remove(pdf);
  for (const char* attendu : {"Contrôles", "Destinataire \"BQ1\" déjà existant", "Le code destinataire ne peut être vide !"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
}

// A caller with nothing left to process hides the continue button; the close button answers Cancel.
TEST_F(FenetresImports, ListeSansContinuer) {
  TFormIntErreurs erreurs;
  erreurs.Liste().Ajouter("Il y a 0 relevé(s) correct(s)");
  erreurs.BoutonContinuer = false;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFenetreIntErreurs*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->BitBtnContinuer->isVisible());
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(erreurs.AfficherModal(), mrCancel);
}

// A caller that asks for the continue button gets the close button read "A&nnuler"; "&Continuer" answers OK.
TEST_F(FenetresImports, ListeAvecContinuerDemande) {
  TFormIntErreurs erreurs;
  erreurs.Caption = "Avertissements - Voulez-vous continuer ?";
  erreurs.Liste().Ajouter("Compte 471000 inexistant");
  erreurs.BoutonContinuer = true;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFenetreIntErreurs*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Avertissements - Voulez-vous continuer ?");
    EXPECT_EQ(f->BitBtnFermer->text(), "A&nnuler");
    EXPECT_TRUE(f->BitBtnContinuer->isVisible());
    QTest::mouseClick(f->BitBtnContinuer, Qt::LeftButton);
  });
  EXPECT_EQ(erreurs.AfficherModal(), mrOk);
}

TEST_F(FenetresImports, ListeVideNImprimeRienEtFermerAnnule) {
  bool imprime = false;
  TFormIntErreurs::DefinirImpression([&](const std::string&, const TStringList&) { imprime = true; });
  TFormIntErreurs erreurs;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFenetreIntErreurs*>(w);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->BitBtnImprimer, Qt::LeftButton);
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  EXPECT_EQ(erreurs.AfficherModal(), mrCancel);
  EXPECT_FALSE(imprime);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune information à imprimer !"});
}

TEST_F(FenetresImports, NiveauxAnalytiquesAuClavier) {
  TFormParamIntAna param;
  int passages = 0;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFenetreParamIntAna*>(w);
    ASSERT_NE(f, nullptr);
    ++passages;
    EXPECT_EQ(f->windowTitle(), "Paramétrage de l'analytique");
    // The window opens with the focus on the first account type.
    ASSERT_TRUE(test::AttendreFenetreActive(f));
    ASSERT_TRUE(test::AttendreFocus(f->CheckBoxCharges));
    // Letters and signs are dropped, digits pass.
    QTest::keyClicks(f->EditDebN1, "1a-");
    EXPECT_EQ(f->EditDebN1->text(), "1");
    QTest::keyClicks(f->EditLgN1, "6");
    // No account type ticked yet.
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    QTest::mouseClick(f->CheckBoxCharges, Qt::LeftButton, {}, QPoint(4, f->CheckBoxCharges->height() / 2));
    ASSERT_TRUE(f->CheckBoxCharges->isChecked());
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f->EditLgN1, Qt::Key_Backspace);
    QTest::keyClicks(f->EditLgN1, "5");
    QTest::keyClicks(f->EditDebN2, "7");
    QTest::keyClicks(f->EditLgN2, "2");
    test::SauverImage(*f, "FormParamIntAna");
    QTest::mouseClick(f->BitBtnOk, Qt::LeftButton);
  });
  EXPECT_EQ(param.Executer(), mrOk);
  EXPECT_EQ(passages, 1);
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Vous devez sélectionner le/les type(s) de compte à gérer et la/les positions "
                                      "d'une/des section(s) !",
                                      "La longueur maximum pour une section est de 5 caractères !"}));
  ASSERT_EQ(param.Niveaux().size(), 2u);
  EXPECT_EQ(param.Niveaux()[0].Deb, 1);
  EXPECT_EQ(param.Niveaux()[0].Lg, 5);
  EXPECT_EQ(param.Niveaux()[1].Deb, 7);
  EXPECT_TRUE(param.CheckBoxCharges);
  EXPECT_FALSE(param.CheckBoxBilan);
}

// Enter in an edit is the default button's: the levels typed are checked and taken, the window closes with OK.
TEST_F(FenetresImports, NiveauxAnalytiquesEntreeDansUneZone) {
  TFormParamIntAna param;
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFenetreParamIntAna*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(test::AttendreFenetreActive(f));
    QTest::keyClick(f->CheckBoxCharges, Qt::Key_Space);
    ASSERT_TRUE(f->CheckBoxCharges->isChecked());
    f->EditDebN1->setFocus();
    ASSERT_TRUE(test::AttendreFocus(f->EditDebN1));
    QTest::keyClicks(f->EditDebN1, "2");
    QTest::keyClick(f->EditDebN1, Qt::Key_Tab);
    ASSERT_TRUE(test::AttendreFocus(f->EditLgN1));
    QTest::keyClicks(f->EditLgN1, "3");
    QTest::keyClick(f->EditLgN1, Qt::Key_Return);
  });
  EXPECT_EQ(param.Executer(), mrOk);
  EXPECT_TRUE(Reponses->Messages.empty());
  ASSERT_EQ(param.Niveaux().size(), 1u);
  EXPECT_EQ(param.Niveaux()[0].Deb, 2);
  EXPECT_EQ(param.Niveaux()[0].Lg, 3);
}

TEST_F(FenetresImports, NiveauxAnalytiquesEchapAnnule) {
  TFormParamIntAna param;
  test::QuandModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(param.Executer(), mrCancel);
}

// ---- The two import windows on an installation ----------------------------------------------------------------

class FenetresImportsDossier : public TDossierOuvertTest {
protected:
  FenetresImportsDossier() {
    InstallerExecuteurModalQt();
    InstallerFenetresImports();
    KelMessageDlg::DefinirDialogue(Reponses);
    // The questions go to the operator double, not to the workspace's sink.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~FenetresImportsDossier() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    TFormIntErreurs::DefinirFenetre({});
    TFormParamIntAna::DefinirFenetre({});
    TFormIntErreurs::DefinirImpression({});
  }
  // The lines of the error window when it shows, then closed with "&Fermer".
  void FermerErreurs(QStringList& Lignes) {
    test::QuandModal([&Lignes](QWidget* w) {
      auto* f = qobject_cast<TFenetreIntErreurs*>(w);
      if (!f) return;
      for (int i = 0; i < f->ListBoxErreurs->count(); ++i) Lignes << f->ListBoxErreurs->item(i)->text();
      QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
    });
  }
  std::shared_ptr<TReponsesImports> Reponses = std::make_shared<TReponsesImports>();
};

TEST_F(FenetresImportsDossier, DestinatairesDepuisLaFenetre) {
  const std::string fichier = Ecrire("INTDEST.txt", pagescode::VersANSI("BQ1;Banque Un;;;;;;Paris;75001;BQE\r\n"
                                                                       "BQ1;Encore;;;;;;;;BQE\r\n"
                                                                       "DG1;Direction;;;;;;;;DGI\r\n"));
  TFenetreIntDestinataire f;
  EXPECT_EQ(f.windowTitle(), "Import des Destinataires");
  QTest::keyClicks(f.EditFichier, "x");
  f.EditFichier->clear();
  QTest::keyClicks(f.EditFichier, QString::fromStdString(Chemin("absent.txt")));
  EXPECT_FALSE(f.XPBitBtnOK->isEnabled());
  f.EditFichier->setText(QString::fromStdString(fichier));
  ASSERT_TRUE(f.XPBitBtnOK->isEnabled());
  QStringList lignes;
  FermerErreurs(lignes);
  QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton);
  EXPECT_EQ(lignes, (QStringList{"Destinataire \"BQ1\" déjà existant", "Destinataire \"DG1\" de type \"DGI\" ignoré"}));
  EXPECT_EQ(Lignes("SELECT DEST_CODE, DEST_VILLE FROM DESTINATAIRE", "DB_C_COMPTA"),
            std::vector<std::string>{"BQ1|Paris"});

  // A second run on the same file adds nothing: every line is already known or refused.
  lignes.clear();
  FermerErreurs(lignes);
  QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton);
  EXPECT_EQ(lignes.size(), 3);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DESTINATAIRE", "DB_C_COMPTA"), std::vector<std::string>{"1"});

  // A clean file says so and shows no list.
  const std::string propre = Ecrire("INTDEST2.txt", "CA1;Commissaire;;;;;;;;CAC\r\n");
  f.EditFichier->setText(QString::fromStdString(propre));
  QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Import terminé !");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DESTINATAIRE", "DB_C_COMPTA"), std::vector<std::string>{"2"});
}

// "&OK" runs the import in the wait window "AttenteIntDest", the error list shown from it; a file that cannot be
// read is said once, by the wait window, the window stays open and the file is not remembered.
TEST_F(FenetresImportsDossier, DestinatairesDansLaFenetreDAttente) {
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&attentes](TAttente& A) {
    attentes.push_back(A.Name());
    return std::make_unique<test::TAttenteNotee>(A, nullptr, nullptr);
  });
  struct TRendre {
    ~TRendre() { TAttente::DefinirFabrique(nullptr); }
  } rendre;
  const std::string fichier = Ecrire("INTDEST.txt", "BQ1;Banque Un;;;;;;Paris;75001;BQE\r\nDG1;Direction;;;;;;;;DGI\r\n");
  TFenetreIntDestinataire f;
  f.EditFichier->setText(QString::fromStdString(fichier));
  QStringList lignes;
  FermerErreurs(lignes);
  QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton);
  EXPECT_EQ(attentes, std::vector<std::string>{"AttenteIntDest"});
  EXPECT_EQ(lignes, QStringList{"Destinataire \"DG1\" de type \"DGI\" ignoré"});
  EXPECT_EQ(Lignes("SELECT DEST_CODE FROM DESTINATAIRE", "DB_C_COMPTA"), std::vector<std::string>{"BQ1"});

  const std::string perdu = Ecrire("INTDEST2.txt", "CA1;Commissaire;;;;;;;;CAC\r\n");
  f.EditFichier->setText(QString::fromStdString(perdu));
  ASSERT_TRUE(f.XPBitBtnOK->isEnabled());
  fs::remove(perdu);
  const size_t avant = Reponses->Messages.size();
  QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton);
  EXPECT_EQ(attentes.size(), 2u);
  ASSERT_EQ(Reponses->Messages.size(), avant + 1) << ::testing::PrintToString(Reponses->Messages);
  EXPECT_NE(Reponses->Messages.back().find(perdu), std::string::npos) << Reponses->Messages.back();
  EXPECT_EQ(TFormIntDestinataire().EditFichier(), fichier);
}

// A line of 71 fields separated by ";", the given ones set (1-based).
std::string LigneTiers(const std::map<int, std::string>& Champs) {
  std::string l;
  for (int i = 1; i <= 71; ++i) {
    if (i > 1) l += ';';
    if (const auto it = Champs.find(i); it != Champs.end()) l += it->second;
  }
  return l;
}

TEST_F(FenetresImportsDossier, TiersDepuisLaFenetre) {
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TDOS'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TDOS')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  // The bank's codes are too short: three warnings, the third party is written all the same.
  const std::string fichier = Ecrire(
      "source/INTDOS.txt", pagescode::VersOEM(LigneTiers({{1, "1"}, {2, "D1"}, {3, "Fenetre"}, {15, "411F"}, {33, "1"}})));
  {
    TFenetreImportationTiersVELTA f;
    EXPECT_EQ(f.windowTitle(), "Importation des Tiers (INTDOS)");
    f.EditChoixTiers->setText(QString::fromStdString(fichier));
    ASSERT_TRUE(f.BitBtnOk->isEnabled());
    f.show();
    EXPECT_TRUE(f.CheckBoxMAJDossier->isEnabled());
    EXPECT_FALSE(f.CheckBoxMAJDossier->isChecked());
    EXPECT_FALSE(f.CheckBoxMAJBanque->isChecked());
    test::SauverImage(f, "FormImportationTiersVELTA");

    // Dossier mode asks first; Cancel imports nothing and keeps the window.
    f.CheckBoxMAJDossier->setChecked(true);
    Reponses->Reponses = {mrCancel};
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), TFormImportationTiersVELTA::MessageConfirmation);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Lignes("SELECT TIER_CODE FROM TIERS").empty());

    // Tiers mode: the import runs, its list shows, the window closes.
    f.CheckBoxMAJDossier->setChecked(false);
    QStringList lignes;
    FermerErreurs(lignes);
    QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
    EXPECT_EQ(lignes.size(), 3);
    EXPECT_TRUE(lignes.value(0).startsWith("Le code établissement de la banque du tiers : ")) << lignes.value(0).toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), mrOk);
    EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS"), (std::vector<std::string>{"Fenetre"}));
  }
  // Without the right the dossier mode is not offered.
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TDOS'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFenetreImportationTiersVELTA f;
  EXPECT_EQ(f.EditChoixTiers->text().toStdString(), fichier);
  f.show();
  EXPECT_FALSE(f.CheckBoxMAJDossier->isEnabled());
  EXPECT_FALSE(f.LabelMAJDossier->isEnabled());
  f.hide();
}

}  // namespace
}  // namespace kel

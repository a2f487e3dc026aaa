// The Fillon 2012 offer's dialog, offscreen on a payroll base of the dossier "1 D1": its texts, the employee
// list, the edition read back from its PDF with pdftotext, the recalculation mark and the cancel.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "data/migration/tests/OutilsPaieTest.h"
#include "data/migration/qt/TFormMajFillon2011.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/MoteurEtatTexteQt.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {
namespace {

std::string TextePdf(const std::string& Pdf) {
  const std::string commande = "pdftotext -layout '" + Pdf + "' - 2>/dev/null";
  std::string r;
  if (FILE* f = ::popen(commande.c_str(), "r")) {
    char tampon[4096];
    size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) r.append(tampon, n);
    ::pclose(f);
  }
  return r;
}

// The preview replaced by the PDF the engine writes.
class TApercuPDF : public TMoteurEtatTexteQt {
public:
  explicit TApercuPDF(std::string Fichier) : FFichier(std::move(Fichier)) {}
  void Apercu(const TDocumentEtatTexte& Document) override { ExporterPDF(Document, FFichier); }

private:
  std::string FFichier;
};

class FormMajFillon2011 : public TEspacePaie {
protected:
  FormMajFillon2011() {
    // The edition's frames read the dossier's name in the commons.
    SQLFichier(Commun, "INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT) VALUES ('1', 'C', 'Cabinet Un', 'N', 'N'); UPDATE DOSSIER SET DOS_RS = 'ATELIER', DOS_MORALE = 1, DOS_IMP = 'S'");
    DataModuleBDDCommun().EnregCabinet().CAB_CODE = "1";
    DataModuleBDDCommun().OuvrirTablesCommun(nullptr);
    DataModuleBDDCommun().InitialiserCabinet("1");
    Base = CreerPaie(2013);
    SQLFichier(Base, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'FFFFFFFFFFFF'), ('E2', 'V');"
                     "INSERT INTO SALARIE (SAL_CODE, SAL_PRE, SAL_NOM_MAR) VALUES ('S1', ' Jean ', 'Martin'), ('S2', 'Anne', NULL);"
                     "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR) VALUES "
                     "(1, 'S1', 'E1', '2012-02-29 00:00:00', 0), (2, 'S2', '#DOS', '2010-01-01 00:00:00', "
                     "'2012-01-15 00:00:00'), (3, 'S2', 'E2', '2012-03-01 00:00:00', 0)");
  }
  ~FormMajFillon2011() override { TQRTexteGestion::DefinirMoteur(nullptr); }
  std::vector<std::string> Liste(TFormMajFillon2011& Fiche) {
    std::vector<std::string> lignes;
    for (int i = 0; i < Fiche.ListBox->count(); ++i) lignes.push_back(Fiche.ListBox->item(i)->text().toStdString());
    return lignes;
  }
  std::string Base;
};

TEST_F(FormMajFillon2011, ListeEditionEtRecalcul) {
  TFormMajFillon2011 fiche;
  EXPECT_EQ(fiche.windowTitle().toStdString(), "Réduction Fillon annualisée 2012");
  EXPECT_EQ(fiche.minimumSize(), fiche.maximumSize()) << "a dialog border is not sizeable";
  EXPECT_EQ(fiche.XPBitBtnrRecal->text().toStdString(), "Recalculer les bulletins");
  EXPECT_EQ(fiche.XPBitBtnRien->text().toStdString(), "&Annuler");
  EXPECT_EQ(fiche.XPBitBtnEdition->text().toStdString(), "&Edition");
  fiche.SetCheminBase(Base);
  fiche.show();
  EXPECT_EQ(Liste(fiche), (std::vector<std::string>{"D1 / S2 Anne  Activité du 01/01/2010 au 15/01/2012",
                                                    "E1 / S1 Jean Martin Activité du 29/02/2012"}));

  const std::string pdf = Chemin("edition.pdf");
  TQRTexteGestion::DefinirMoteur(std::make_shared<TApercuPDF>(pdf));
  QTest::mouseClick(fiche.XPBitBtnEdition, Qt::LeftButton);
  const std::string texte = TextePdf(pdf);
  for (const char* attendu : {"Salariés ayant une date de début et/ou de fin d'activité.", "Les salariés suivants ont une date",
                              "Veuillez vérifier la réduction fillon.", "E1 / S1 Jean Martin Activité du 29/02/2012"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;

  QTest::mouseClick(fiche.XPBitBtnrRecal, Qt::LeftButton);
  EXPECT_EQ(fiche.result(), QDialog::Accepted);
  EXPECT_EQ(SQLFichier(Base, "SELECT ETA_AVANC FROM ETABLISSEMENT ORDER BY ETA_CODE"), "XXFFFFFFFFFF|XX");
}

TEST_F(FormMajFillon2011, AnnulerNEcritRienEtPaieDecalee) {
  SQLFichier(Base, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 1);"
                   "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR) VALUES "
                   "(4, 'S1', 'E2', '2011-12-01 00:00:00', 0)");
  TFormMajFillon2011 fiche;
  fiche.SetCheminBase(Base);
  fiche.show();
  // In arrears: December 2011 to January 2012.
  EXPECT_EQ(Liste(fiche), (std::vector<std::string>{"D1 / S2 Anne  Activité du 01/01/2010 au 15/01/2012",
                                                    "E2 / S1 Jean Martin Activité du 01/12/2011"}));
  QTest::mouseClick(fiche.XPBitBtnRien, Qt::LeftButton);
  EXPECT_EQ(fiche.result(), 2);  // Cancel
  EXPECT_EQ(SQLFichier(Base, "SELECT ETA_AVANC FROM ETABLISSEMENT ORDER BY ETA_CODE"), "FFFFFFFFFFFF|V");
  // Shown again, walked through by Tab, then closed by Escape and by the title bar: nothing is written either.
  for (const bool echap : {true, false}) {
    fiche.show();
    for (int i = 0; i < 8; ++i) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &fiche, Qt::Key_Tab);
    if (echap) QTest::keyClick(&fiche, Qt::Key_Escape);
    else fiche.close();
    EXPECT_FALSE(fiche.isVisible()) << echap;
    EXPECT_EQ(SQLFichier(Base, "SELECT ETA_AVANC FROM ETABLISSEMENT ORDER BY ETA_CODE"), "FFFFFFFFFFFF|V") << echap;
  }
}


// The step run as the update runner runs it, the dialog installed, on a base whose folder names no dossier of
// the commons: the refused connection reaches the runner, and no window is left on the screen.
TEST_F(FormMajFillon2011, ConnexionRefuseeNeLaissePasLaFenetre) {
  InstallerExecuteurModalQt();
  InstallerDialogueMajFillon2011Qt();
  std::filesystem::create_directories(Chemin("dossiers/1 D9"));
  const std::string inconnue = Chemin("dossiers/1 D9/D_PAIE2013.MDB");
  std::filesystem::copy_file(Base, inconnue);
  TMajFillon2011 etape;
  etape.Param = inconnue;
  EXPECT_ANY_THROW(etape.Executer());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TFormMajFillon2011*>(w) != nullptr && w->isVisible()) << "fenêtre restée ouverte";
  // The next base gets the dialog again, and it answers.
  bool vue = false;
  test::QuandModal([&](QWidget* w) {
    vue = qobject_cast<TFormMajFillon2011*>(w) != nullptr;
    QTest::keyClick(w, Qt::Key_Escape);
  });
  etape.Param = Base;
  etape.Executer();
  EXPECT_TRUE(vue);
  LibererCreerFiches();
  DefinirDialogueMajFillon2011({});
}

}  // namespace
}  // namespace kel

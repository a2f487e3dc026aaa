// The generation control report offscreen: the tab it opens on, the buttons and the label it shows, the
// colours of the rows, the payroll titles, a message of no type, the information of a row, and both prints
// read back from their PDF.
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/CommandesTest.h"
#include "ui/KELModal.h"
#include "edi/qt/F_GestionMessageErreur.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Builds one control message. CodeTDFC is made from the state, "3310A" giving "T3310A", so a test
// can recognise it when it is displayed in place of an empty zone.
std::unique_ptr<TMessageErreur> Message(TTypeMessageEDI Type, const std::string& Etat, const std::string& Zone,
                                        const std::string& Libelle, const std::string& Valeur) {
  auto m = std::make_unique<TMessageErreur>();
  m->TypeMessageEDI = Type;
  m->Etat = Etat;
  m->CodeZone = Zone;
  m->CodeTDFC = "T" + Etat;
  m->LibelleErreur1 = Libelle;
  m->Valeur = Valeur;
  return m;
}

// Looks at the window when it would run, then answers as the user would.
class TExecuteurControle : public IExecuteurModal {
public:
  // Searches the top-level windows because the modal interface is not itself a widget. The window
  // is really shown, since isVisible means nothing before that, and its state is copied into the
  // fields for the test to read after the call. Each run overwrites the values of the one before.
  int Executer(IFormeModale& Forme) override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormGestionMessageErreur*>(w); f && Forme.NomForme() == "FormGestionMessageErreur") {
        f->show();
        QApplication::processEvents();
        Onglet = f->PageControl->tabText(f->PageControl->currentIndex()).toStdString();
        Continuer = f->BtnContinuer->isVisible();
        // Asks whether the label would show if its tab page did, so the answer does not depend on
        // the tab being displayed.
        LabelErreur = f->LabelErreur->isVisibleTo(f->TabSheetErreurs);
        Titre = f->windowTitle().toStdString();
        f->hide();
      }
    return Reponse;
  }
  // Decides what AfficherFeuille returns: true for mrOk, false for mrCancel.
  int Reponse = mrOk;
  std::string Onglet, Titre;
  bool Continuer = false, LabelErreur = false;
};

// Needs no open dossier: it sets the current application to accounting, takes over the modal
// windows and gives each test a temporary directory for its PDFs.
class FenetreControleGeneration : public ::testing::Test {
protected:
  FenetreControleGeneration() {
    KELModal::DefinirExecuteur(Executeur);
    // AppliEnCours gives access to a value shared by the whole program. It is copied before being
    // changed and put back by the destructor, which also undoes a test's own switch to payroll.
    FAppli = AppliEnCours();
    AppliEnCours() = {aCompta};
    // The process number in the name keeps two runs at the same time from writing in each other's
    // directory.
    FDossier = fs::temp_directory_path() / ("controle_generation_" + std::to_string(::getpid()));
    fs::create_directories(FDossier);
  }
  ~FenetreControleGeneration() override {
    KELModal::DefinirExecuteur(nullptr);
    AppliEnCours() = FAppli;
    test::RetirerFenetresQt();
    fs::remove_all(FDossier);
  }
  // Each call writes to the same edition.pdf; the text is read before returning, so a later export
  // may replace the file.
  std::string TextePDF(TQuickRep& Rapport) {
    const std::string pdf = (FDossier / "edition.pdf").string();
    ExporterQuickRepPDF(Rapport, pdf);
    return TexteDuPDF(pdf);
  }
  // Runs of spaces are reduced to one, so that the column layout does not enter into the
  // comparisons; line ends stay.
  static std::string TexteDuPDF(const std::string& Pdf) {
    std::string texte;
    for (char c : test::SortieCommande("pdftotext -layout '" + Pdf + "' - 2>/dev/null"))
      if (c != ' ' || texte.empty() || texte.back() != ' ') texte += c;
    return texte;
  }
  // Each text is looked for after the end of the previous one, which checks the order too. A
  // repeated text such as "Etat 2050" must therefore really appear twice. A failed ASSERT leaves
  // this function, not the test that called it.
  static void DansLOrdre(const std::string& Texte, const std::vector<std::string>& Attendus) {
    size_t p = 0;
    for (const std::string& a : Attendus) {
      const size_t q = Texte.find(a, p);
      ASSERT_NE(q, std::string::npos) << a << "\n" << Texte;
      p = q + a.size();
    }
  }
  std::shared_ptr<TExecuteurControle> Executeur = std::make_shared<TExecuteurControle>();
  TAppli FAppli;
  fs::path FDossier;
};

// The single error comes between two warnings, yet it decides how the window opens: on the errors
// tab and without the button to continue.
TEST_F(FenetreControleGeneration, UneErreurDeuxAvertissements) {
  TListeMessagesEDI l;
  l.push_back(Message(tmAvertissement, "3310CA3", "KA", "Montant arrondi", "12"));
  l.push_back(Message(tmErreur, "3310CA3", "KE", "Total négatif", "-5"));
  l.push_back(Message(tmAvertissement, "3310A", "", "Annexe vide", ""));
  TFormGestionMessageErreur f;
  f.FListeErrEdi = &l;
  f.FNomFichier = "D1.TVA";
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(Executeur->Onglet, "Erreurs");
  EXPECT_FALSE(Executeur->Continuer);
  EXPECT_FALSE(Executeur->LabelErreur);
  EXPECT_EQ(Executeur->Titre, "Résultat des contrôles effectués dans le fichier \"D1.TVA\"");
  ASSERT_EQ(f.StringGridAvertissements->rowCount(), 2);
  ASSERT_EQ(f.StringGridErreurs->rowCount(), 1);
  for (int r = 0; r < 2; ++r)
    EXPECT_EQ(f.StringGridAvertissements->item(r, TFormGestionMessageErreur::colEtat)->foreground().color(),
              QColor(255, 128, 0));
  EXPECT_EQ(f.StringGridErreurs->item(0, TFormGestionMessageErreur::colEtat)->foreground().color(), QColor(255, 0, 0));
  // The third message has no zone, so the column falls back on CodeTDFC, "T3310A".
  EXPECT_EQ(f.StringGridAvertissements->item(1, TFormGestionMessageErreur::colZone)->text(), "T3310A");
  // Tab 2 is the report, hidden here because no report lines were given.
  EXPECT_FALSE(f.PageControl->isTabVisible(2));
  // A right click shows the row's value and labels; none on no row.
  EXPECT_EQ(f.InformationLigne(*f.StringGridErreurs, 0), "Valeur : \"-5\r\nTotal négatif\"");
  EXPECT_EQ(f.InformationLigne(*f.StringGridErreurs, 1), "");

  // Forced, the generator keeps its way on and the label says what will be left out; then back to the default.
  f.FForcerBoutonContinuer = true;
  f.FForcerF2 = false;
  Executeur->Reponse = mrCancel;
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_TRUE(Executeur->Continuer);
  EXPECT_TRUE(Executeur->LabelErreur);
  // Showing the window puts the flag back to true, so a caller that wants it false has to set it
  // before each showing.
  EXPECT_TRUE(f.FForcerF2);

  // The window holds a pointer to the list, so the added message is seen without assigning it
  // again. Type 7 is neither an error nor a warning for Remplir, which must throw.
  l.push_back(Message(static_cast<TTypeMessageEDI>(7), "X", "", "", ""));
  try {
    f.Remplir();
    // Reached only if Remplir did not throw.
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Le type de message n'est pas renseigné !");
  }
}

TEST_F(FenetreControleGeneration, CompteRenduSeulEtTitresDeLaPaie) {
  TListeMessagesEDI aucun;
  TFormGestionMessageErreur f;
  f.FListeErrEdi = &aucun;
  // The lines carry RTF groups for bold and italic. The displayed text must have lost them, and
  // the empty entry must remain as a blank line.
  f.FListeCompteRendu = {"{\\b Nom du fichier : }D1.TVA", "", "{\\i Fichier EDI-TVA}"};
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(Executeur->Onglet, "Compte rendu");
  EXPECT_FALSE(f.PageControl->isTabVisible(0));
  EXPECT_FALSE(f.PageControl->isTabVisible(1));
  EXPECT_TRUE(Executeur->Continuer);
  EXPECT_EQ(f.RichEditCompteRendu->toPlainText().toStdString(), "Nom du fichier : D1.TVA\n\nFichier EDI-TVA");
  EXPECT_TRUE(f.RichEditCompteRendu->isReadOnly());

  // Changed before Remplir, which chooses the column titles and the colours by the current
  // application: the state is black here, where accounting shows a warning in orange.
  AppliEnCours() = {aPaie};
  TListeMessagesEDI l;
  l.push_back(Message(tmAvertissement, "E1", "B1", "Taux", "1"));
  f.FListeErrEdi = &l;
  f.Remplir();
  EXPECT_EQ(f.StringGridAvertissements->horizontalHeaderItem(1)->text(), "Etablissement");
  EXPECT_EQ(f.StringGridAvertissements->horizontalHeaderItem(2)->text(), "Bordereau");
  EXPECT_EQ(f.StringGridAvertissements->item(0, 1)->foreground().color(), QColor(0, 0, 0));
  // There are warnings but no error, so the warnings tab is the current one.
  EXPECT_EQ(f.PageControl->currentIndex(), 1);
}

// The messages are given out of order. The print must put errors before warnings and state 2050
// before 2051, use "T2051" where the zone is empty, and start a message with its value when it has
// one, with its label otherwise.
TEST_F(FenetreControleGeneration, EditionDesMessages) {
  TListeMessagesEDI l;
  l.push_back(Message(tmAvertissement, "2050", "AA", "Avertissement un", ""));
  l.push_back(Message(tmErreur, "2051", "", "Sans zone", ""));
  l.push_back(Message(tmErreur, "2050", "BB", "Avec valeur", "12,5"));
  l.push_back(Message(tmErreur, "2050", "BB", "Sans valeur", ""));
  TFormGestionMessageErreur f;
  f.FListeErrEdi = &l;
  f.FForcerF2 = false;
  f.FNomFichier = "D1.CA1";
  // Filled directly, without AfficherFeuille, which would set FForcerF2 back to true.
  f.Remplir();
  TFormEditionMessagesErreurs edition;
  f.PreparerEditionMessages(edition);
  EXPECT_TRUE(edition.FErreurGen);
  DansLOrdre(TextePDF(edition.Rapport()),
             {"Résultat des contrôles effectués dans le fichier \"D1.CA1\"", "Liste des erreurs constatées",
              "Les fichiers comportant des erreurs ne seront pas générés", "Etat 2050", "Zone BB",
              "- Valeur \"12,5\"", "Avec valeur", "- Sans valeur", "Etat 2051", "Zone T2051", "- Sans zone",
              "Liste des avertissements constatés", "Etat 2050", "Zone AA", "- Avertissement un", "Page - 1"});
}

TEST_F(FenetreControleGeneration, CompteRenduEnPDF) {
  TFormGestionMessageErreur f;
  TListeMessagesEDI aucun;
  f.FListeErrEdi = &aucun;
  f.FNomFichier = "/envoi/D1.TVA";
  // The title of the report shows the month and year alone: 1 March 2025 gives 03/2025.
  f.FDateGen = EncodeDate(2025, 3, 1);
  f.FListeCompteRendu = {"{\\b Numéro identifiant de la déclaration : }DEC01", "", "{\\i Echange pour TEST}"};
  const std::string pdf = (FDossier / "cr.pdf").string();
  f.GenerationPDF(pdf);
  DansLOrdre(TexteDuPDF(pdf), {"Compte rendu de la génération du fichier EDI-TVA 03/2025",
                               "Numéro identifiant de la déclaration : DEC01", "Echange pour TEST", "Page - 1"});
  // The report's italic run prints in an italic face (the titles are bold, nothing else is italic).
  const std::string polices = test::SortieCommande("pdffonts '" + pdf + "' 2>/dev/null");
  // The name of the slanted face depends on the fonts installed, so both usual names are accepted.
  EXPECT_TRUE(polices.find("Italic") != std::string::npos || polices.find("Oblique") != std::string::npos) << polices;
  TFormEditionCompteRendu edition;
  f.PreparerEditionCompteRendu(edition);
  EXPECT_EQ(edition.FFctCode, "RETV");
  // The export is run for its effect on the edition: afterwards FListeCR is null and FctCode holds
  // the code set in FFctCode.
  TextePDF(edition.Rapport());
  EXPECT_EQ(edition.FListeCR, nullptr);
  EXPECT_EQ(edition.FctCode, "RETV");
}

}  // namespace
}  // namespace kel

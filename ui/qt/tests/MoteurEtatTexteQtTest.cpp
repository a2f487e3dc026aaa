// The text-list report on Qt: the PDF it writes read back with pdftotext (pages, marker, header), the
// direct print going to the printer without a preview, and the windows listed for the error report.
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ui/qt/FenetresErreurInattendue.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/MoteurEtatTexteQt.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/U_UtilsDiversHeritesQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// The text of one page of a PDF.
std::string TextePage(const fs::path& pdf, int page) {
  // The same number after -f and -l limits the run to that one page. Past the last page pdftotext
  // prints only an error, dropped with stderr, so the result is empty.
  const std::string commande = "pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                               pdf.string() + "' - 2>/dev/null";
  std::string r;
  // A command that cannot start leaves the text empty, just like a page that does not exist.
  if (FILE* f = ::popen(commande.c_str(), "r")) {
    char tampon[4096];
    size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) r.append(tampon, n);
    ::pclose(f);
  }
  return r;
}

// Asks for pages from 1 up until one comes back empty: a two-page PDF takes three runs, the third
// giving nothing. An unreadable file counts 0, and the count stops at 20 whatever the length.
int NombrePages(const fs::path& pdf) {
  int n = 0;
  while (n < 20 && !TextePage(pdf, n + 1).empty()) ++n;
  return n;
}

class EtatTexteQt : public testing::Test {
protected:
  // The process id in the name keeps two runs at the same time out of each other's folder.
  EtatTexteQt() : FDossier(fs::temp_directory_path() / ("kel_etat_texte_" + std::to_string(::getpid()))) {
    fs::create_directories(FDossier);
    Moteur = std::make_shared<TMoteurEtatTexteQt>();
    // Engine and header are set on the class, not on one report, so they hold for every
    // TQRTexteGestion until the destructor takes them back.
    TQRTexteGestion::DefinirMoteur(Moteur);
    TQRTexteGestion::DefinirEntete([](std::string& c, std::string& d) {
      c = "Cabinet Durand";
      d = " DEMO - Démonstration";
    });
  }
  ~EtatTexteQt() override {
    TQRTexteGestion::DefinirMoteur(nullptr);
    TQRTexteGestion::DefinirEntete(nullptr);
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    fs::remove_all(FDossier, ec);
  }
  fs::path FDossier;
  // Shared with TQRTexteGestion, so a case can still change the engine's hooks after it has been
  // installed.
  std::shared_ptr<TMoteurEtatTexteQt> Moteur;
};

TEST_F(EtatTexteQt, PDFAvecSautsDePageEtEntete) {
  TQRTexteGestion etat;
  etat.Titre = "Erreurs d'intégration";
  // The marker stands between the two lines with blanks around it: it must end page 1 after "Ligne
  // A" without being printed itself.
  etat.Donnees = {"Ligne A", " #SDP ", "Ligne B"};
  const fs::path pdf = FDossier / "etat.pdf";
  etat.ExportPDF(pdf.string());
  ASSERT_EQ(NombrePages(pdf), 2);
  const std::string p1 = TextePage(pdf, 1), p2 = TextePage(pdf, 2);
  for (const std::string& p : {p1, p2}) {
    EXPECT_NE(p.find("Erreurs d'intégration"), std::string::npos) << p;
    EXPECT_NE(p.find("Cabinet Durand"), std::string::npos);
    EXPECT_NE(p.find("DEMO - Démonstration"), std::string::npos);
    EXPECT_EQ(p.find("#SDP"), std::string::npos);
    EXPECT_EQ(p.find("Edition"), std::string::npos);
  }
  EXPECT_NE(p1.find("Ligne A"), std::string::npos);
  EXPECT_EQ(p1.find("Ligne B"), std::string::npos);
  EXPECT_NE(p2.find("Ligne B"), std::string::npos);

  // An empty list: the header alone, on one page.
  etat.Donnees.clear();
  // Written over the same path: a count of 1 also shows that the earlier two-page file was
  // replaced.
  etat.ExportPDF(pdf.string());
  EXPECT_EQ(NombrePages(pdf), 1);

  // More lines than a page holds continue on the next page.
  for (int i = 0; i < 150; ++i) etat.Donnees.push_back("Ligne " + std::to_string(i));
  etat.ExportPDF(pdf.string());
  // At least two, since the exact number depends on how many lines the font lets onto a page.
  EXPECT_GE(NombrePages(pdf), 2);
  EXPECT_NE(TextePage(pdf, NombrePages(pdf)).find("Ligne 149"), std::string::npos);
}

TEST_F(EtatTexteQt, ImpressionDirecteSansApercu) {
  const fs::path sortie = FDossier / "imprimante.pdf";
  int apercus = 0;
  // A printer that writes a PDF lets the direct print be read back. Both hooks refer to this
  // body's locals, so nothing may print through the engine once it has returned.
  Moteur->FabriqueImprimante = [&] {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QString::fromStdString(sortie.string()));
    return p;
  };
  // Counts the preview instead of running it, so no dialog holds the case.
  Moteur->ExecuterApercu = [&](QPrintPreviewDialog&) { ++apercus; };
  TQRTexteGestion etat;
  etat.Titre = "Liste";
  etat.Donnees = {"Seule ligne"};
  etat.Apercu = false;
  etat.Imprimer();
  EXPECT_EQ(apercus, 0);
  EXPECT_NE(TextePage(sortie, 1).find("Seule ligne"), std::string::npos);
  etat.Apercu = true;
  etat.Imprimer();
  EXPECT_EQ(apercus, 1);

  // The error lists print through the report, with its preview.
  TFormErreursGen erreurs;
  erreurs.Liste().Ajouter("Erreur 1");
  erreurs.ImprimerListe();
  // The count runs on through the case: 0 after the direct print, 1 after the preview, 2 here.
  EXPECT_EQ(apercus, 2);
}

TEST(FenetresErreurInattendue, FenetresVisiblesEtFichesCreees) {
  QWidget* fiche = nullptr;
  CreerFiche(fiche);  // the older name, through the program-wide registry
  EXPECT_EQ(&ObtenirCreerFiches(), &CreerFiches());
  // Named but never shown, so it must appear among the created forms and not among the visible
  // windows.
  fiche->setObjectName("FormListe");
  QWidget visible;
  visible.setObjectName("FormVisible");
  visible.show();
  TFenetresErreurInattendueQt fenetres;
  const std::vector<std::string> visibles = fenetres.FenetresVisibles();
  EXPECT_NE(std::find(visibles.begin(), visibles.end(), "FormVisible"), visibles.end());
  EXPECT_EQ(std::find(visibles.begin(), visibles.end(), "FormListe"), visibles.end());
  const std::vector<std::string> fiches = fenetres.FichesCreees();
  ASSERT_FALSE(fiches.empty());
  EXPECT_EQ(fiches.back(), "FormListe");
  // The registry outlives this case, so it is released here; fiche is not used after this.
  LibererCreerFiches();
}

}  // namespace
}  // namespace kel

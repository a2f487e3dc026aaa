// Layout engine speed: a band document of 1,000 pages (48 rows a page, each a text and a rule, with a header
// and a footer) paginated on the pagination recorder (diNeant) and printed to PDF through the program's PDF
// printer (QPdfWriter, then qpdf's finishing), in pages per second, beside a plain QPdfWriter loop drawing the
// same texts and rules; the peak resident memory of each run. Target: the engine's PDF rate at least half the
// plain loop's. A plain timing program; run it on a release build.
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/MesuresBench.h"
#include "foundation/NombresC.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TPrinterPrevu.h"
#include "reports/qt/TWPPDFPrinterOrientable.h"

using namespace kel;
using namespace kel::bench;
namespace fs = std::filesystem;

namespace {

constexpr int Pages = 1000;
constexpr int LignesParPage = 48;

std::string EcrireEtat(const std::string& Fichier) {
  TListeBandes bandes;
  const int hauteurs[] = {50, 20, 50};
  const TTypeBande types[] = {tbHautDePage, tbDetail, tbBasDePage};
  for (int i = 0; i < 3; ++i) {
    auto* b = new TCBande;
    b->SetTypeBande(types[i]);
    b->SetBounds({20, 20, 768, 20 + hauteurs[i]});
    bandes.Ajoute(b, true);
  }
  auto* titre = new TCLabel;
  titre->Caption = "Grand livre";
  titre->AutoSize = false;
  titre->SetBounds({40, 30, 400, 50});
  bandes.LComposant(1)->ComposantsEnfants().Ajoute(titre);
  TCBande* detail = bandes.LComposant(2);
  auto* code = new TCRubrique;
  code->SetCode("CODE");
  code->TypeChamp = 0;
  code->AutoSize = false;
  code->SetBounds({40, detail->Top() + 2, 400, detail->Top() + 18});
  detail->ComposantsEnfants().Ajoute(code);
  auto* regle = new TCHBLigne;
  regle->SetBounds({40, detail->Top() + 18, 740, detail->Top() + 20});
  detail->ComposantsEnfants().Ajoute(regle);
  auto* pied = new TCLabel;
  pied->Caption = "Pied de page";
  pied->AutoSize = false;
  pied->SetBounds({40, bandes.LComposant(3)->Top() + 10, 400, bandes.LComposant(3)->Top() + 30});
  bandes.LComposant(3)->ComposantsEnfants().Ajoute(pied);
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(taNormal);
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  bandes.DetruireComposants();
  return Fichier;
}

// One run of the engine on a destination: pages per second and peak memory (kB).
void Moteur(const std::string& Etat, TMemTable& Donnees, TDestinationImpression Destination, const std::string& Pdf) {
  RemettreAZeroPic();
  const auto t0 = std::chrono::steady_clock::now();
  TImpressionVRE e;
  TWPPDFPrinterOrientable imprimante(Pdf);
  e.SetWPPDFPrinterInterne(&imprimante);
  e.SetFichierSource(Etat);
  e.Charger();
  e.SetDonnees(&Donnees);
  e.InitialiserSourceDeDonnees();
  e.DestImp = Destination;
  e.FichierDestination = Pdf;
  e.Imprimer(nullptr, "");
  const double s = Secondes(t0);
  std::printf("moteur %-6s : %d pages en %.2f s, %.0f pages/s, pic %ld ko\n", Destination == diNeant ? "diNeant" : "diPDF",
              e.NbPagesReel(), s, e.NbPagesReel() / s, MemoireKo("VmHWM"));
}

double BouclePlate(const std::string& Pdf) {
  RemettreAZeroPic();
  const auto t0 = std::chrono::steady_clock::now();
  {
    QPdfWriter w(QString::fromStdString(Pdf));
    w.setResolution(96);
    w.setPageSize(QPageSize(QSizeF(748 + 46, 1078 + 46) * 72.0 / 96.0, QPageSize::Point));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    p.setFont(QFont("Arial", 10));
    for (int page = 0; page < Pages; ++page) {
      if (page > 0) w.newPage();
      p.drawText(63, 33 + 10, "Grand livre");
      for (int l = 0; l < LignesParPage; ++l) {
        const int y = 23 + 50 + 20 * l;
        p.drawText(63, y + 14, QString("Compte %1").arg(page * LignesParPage + l));
        p.drawLine(63, y + 18, 763, y + 18);
      }
      p.drawText(63, 23 + 1078 - 40, "Pied de page");
    }
  }
  const double s = Secondes(t0);
  std::printf("boucle QPdfWriter : %d pages en %.2f s, %.0f pages/s, pic %ld ko\n", Pages, s, Pages / s, MemoireKo("VmHWM"));
  return Pages / s;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  GarderNombresC();
  InstallerImpressionVREQt();
  const fs::path dossier = fs::temp_directory_path() / ("kel_etat_bench_" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  TPrinterPrevu pagination;
  TImprimantesGlobales::PrinterPagination = &pagination;
  const std::string etat = EcrireEtat((dossier / "bench.vre").string());
  TMemTable donnees;
  donnees.FieldDefs().Add("CODE", ftString, 20);
  donnees.Open();
  for (int i = 0; i < Pages * LignesParPage - 2; ++i) {
    donnees.Append();
    donnees.FieldByName("CODE").SetAsString("Compte " + std::to_string(i));
    donnees.Post();
  }
  Moteur(etat, donnees, diNeant, (dossier / "neant.pdf").string());
  Moteur(etat, donnees, diPDF, (dossier / "moteur.pdf").string());
  BouclePlate((dossier / "plat.pdf").string());
  TImprimantesGlobales::PrinterPagination = nullptr;
  fs::remove_all(dossier);
  return 0;
}

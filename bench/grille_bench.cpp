// The program's string grid on a list of 100,000 rows (text, amount, date, check box): sorting, a two-word
// search and its clearing, grouping on 1,000 values with every group collapsed and expanded, and the time
// of a frame while the grid scrolls page by page on the offscreen platform (median and worst). Targets, on
// a Release build: each operation under 1 s, a frame under 16 ms. A plain timing program.
#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/NombresC.h"
#include "ui/qt/GrilleTexte.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point debut) {
  return std::chrono::duration<double>(Horloge::now() - debut).count();
}

template <typename F> void Mesurer(const char* nom, F f) {
  const auto debut = Horloge::now();
  f();
  const double s = Secondes(debut);
  std::printf("%-44s %8.3f s %s\n", nom, s, s < 1.0 ? "" : "(au-delà de 1 s)");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  kel::GarderNombresC();
  constexpr int lignes = 100000;
  const std::vector<std::string> mots = {"facture", "avoir", "banque", "caisse", "achat", "vente", "client", "fournisseur"};
  std::mt19937 alea(42);

  kel::TKELStringGrid grille;
  grille.resize(800, 600);
  kel::TCellulesGrille& c = grille.Cellules;
  c.SetColCount(6);
  c.SetRowCount(lignes + 1);
  c.Colonnes.resize(6);
  c.Colonnes[2].Nature = kel::ncMontant;
  c.Colonnes[3].Nature = kel::ncDate;
  c.Colonnes[4].Nature = kel::ncCoche;
  c.SetCells(1, 0, "Libellé");
  c.SetCells(2, 0, "Montant");
  c.SetCells(3, 0, "Date");
  c.SetCells(4, 0, "Pointé");
  c.SetCells(5, 0, "Compte");
  for (int r = 1; r <= lignes; ++r) {
    c.SetCells(1, r, mots[alea() % mots.size()] + " " + std::to_string(2020 + alea() % 6) + " n° " + std::to_string(r));
    c.SetCells(2, r, std::to_string(static_cast<int>(alea() % 200000) - 100000) + "," + std::to_string(alea() % 100));
    c.SetCells(3, r, std::to_string(1 + alea() % 28) + "/" + std::to_string(1 + alea() % 12) + "/" +
                         std::to_string(2020 + alea() % 6));
    c.SetCells(4, r, alea() % 2 ? "-1" : "0");
    c.SetCells(5, r, "C" + std::to_string(alea() % 1000));
  }
  for (int k = 1; k < 6; ++k) c.SetColWidths(k, 140);
  grille.Rafraichir();
  grille.show();
  QApplication::processEvents();

  Mesurer("TrierGrille (libellé)", [&] { grille.TrierGrille(1, ">"); });
  Mesurer("TrierGrille (montant)", [&] { grille.TrierGrille(2, ">"); });
  Mesurer("TrierGrille (date, inverse)", [&] { grille.TrierGrille(3, "<"); });
  Mesurer("RechercherLigne \"facture 2024\"", [&] { grille.RechercherLigne("facture 2024", 1); });
  std::printf("  lignes gardées : %d\n", c.RowCount() - 1);
  Mesurer("EffacerFiltre", [&] { grille.EffacerFiltre(); });
  Mesurer("Regrouper (1 000 comptes)", [&] { grille.Regrouper(5, false); });
  std::printf("  groupes : %zu, lignes : %d\n", c.Noeuds().size(), c.RowCount() - 1);
  Mesurer("DeroulerReduireTout (réduire)", [&] { grille.DeroulerReduireTout(true); });
  Mesurer("DeroulerReduireTout (dérouler)", [&] { grille.DeroulerReduireTout(false); });
  Mesurer("Degrouper", [&] { grille.Degrouper(); });

  // Scrolling page by page: the time of each frame painted.
  std::vector<double> images;
  QScrollBar* barre = grille.verticalScrollBar();
  for (int i = 0; i < 200; ++i) {
    barre->setValue(std::min(barre->maximum(), barre->value() + barre->pageStep()));
    const auto debut = Horloge::now();
    // The whole grid drawn as the screen would show it (headers, cells, scroll bars).
    const QPixmap image = grille.grab();
    images.push_back(Secondes(debut) * 1000);
    if (image.isNull()) return 1;
  }
  std::sort(images.begin(), images.end());
  std::printf("%-44s %8.2f ms médiane, %.2f ms au pire %s\n", "Image en défilant une page", images[images.size() / 2],
              images.back(), images.back() < 16 ? "" : "(au-delà de 16 ms)");
  return 0;
}

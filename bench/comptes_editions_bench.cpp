// Speed of two prints of the chart of accounts on a SQLite dossier: the chart print of 20,000 accounts laid out and
// written to PDF, beside a plain QPdfWriter loop drawing the same lines (a text and a rule each, 60 a page, as
// etat_bench's loop); and the balance by grouping code over 200 grouping codes (one run of the period-balance
// builder per code, appended to TMP_BALREG, then the review marks), beside one builder run over every account with
// the same period. Each is run a few times; the best of each is printed with its ratio.
// Usage: comptes_editions_bench [accounts] [grouping codes] [lines] (default 20000 200 40000); the workspace goes
// to $TMPDIR (default /tmp) and is removed.
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "accounting/ledgers/BalanceRegroupement.h"
#include "bench/DossierBench.h"
#include "dossier/CreationTableBalArc.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/NombresC.h"
#include "reports/qt/U_QuickRepQt.h"
#include "accounting/qt/E_ListePlanComptable.h"

namespace {

using namespace kel;
using namespace kel::bench;

std::vector<std::string> Comptes(int Nb) {
  std::vector<std::string> codes;
  for (int i = 0; i < Nb; ++i) codes.push_back(i % 5 == 0 ? Format("C%06d", i) : Format("%d", 100000 + (i % 7) * 100000 + i));
  return codes;
}

void Regroupements(const std::string& Fichier, int NbCodes) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  sqlite3_exec(db, "UPDATE COMPTE SET CPT_CATEG = CASE WHEN CPT_CODE LIKE 'C%' THEN 'C' ELSE 'G' END", nullptr, nullptr, nullptr);
  const std::string sql = Format("UPDATE COMPTE SET CPT_REGROUP_EC = printf('R%%03d', rowid %% %d)", NbCodes);
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// etat_bench's loop: 60 lines a page, each a text and a rule.
void BouclePlate(const std::string& Pdf, int Lignes) {
  QPdfWriter w(QString::fromStdString(Pdf));
  w.setResolution(96);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&w);
  p.setFont(QFont("Arial", 8));
  for (int l = 0; l < Lignes; ++l) {
    if (l > 0 && l % 60 == 0) w.newPage();
    const int y = 60 + 16 * (l % 60);
    p.drawText(40, y, QString("Compte %1 Libellé du compte %1").arg(l));
    p.drawLine(40, y + 3, 760, y + 3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int nbComptes = 20000, nbCodes = 200, nbLignes = 40000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nbComptes, &nbCodes, &nbLignes},
                   "comptes_editions_bench [comptes] [codes de regroupement] [lignes] (20000 200 40000 par défaut)", codeArguments))
    return codeArguments;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  GarderNombresC();
  const fs::path racine = EspaceBench("comptes_editions_bench");
  InstallerDossier(racine);
  const std::string fichier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  RemplirComptesEtLignes(fichier, nbLignes, Comptes(nbComptes));
  Regroupements(fichier, nbCodes);

  // The chart print.
  const std::string pdf = (racine / "plan.pdf").string(), plat = (racine / "plat.pdf").string();
  const double boucle = Meilleur([&] { BouclePlate(plat, nbComptes); });
  int pages = 0;
  const double plan = Meilleur([&] {
    TFormEtatListePlanComptable f;
    f.AfficherFeuille();
    ExporterQuickRepPDF(f.Rapport(), pdf);
    pages = static_cast<int>(fs::file_size(pdf) > 0);
  });
  std::printf("comptes : %d, codes de regroupement : %d, lignes : %d\n", nbComptes, nbCodes, nbLignes);
  std::printf("plan comptable en PDF : %.3f s ; boucle QPdfWriter des mêmes lignes : %.3f s ; rapport %.2f%s\n", plan, boucle,
              plan / boucle, pages ? "" : " (PDF vide)");

  // The balance by grouping code.
  TPeriodes periodes{};
  periodes[0] = {DebutExercice(), FinExercice()};
  int lignesReg = 0;
  const double regroupement = Meilleur([&] {
    TEditionBalanceRegroupement e;
    e.PeriodeBalRg = periodes;
    e.Recap = false;
    e.AfficherMessage = false;
    e.AfficherFeuille();
    lignesReg = static_cast<int>(e.CodesRegroupement().size());
  });
  int cles = 0;
  const double builder = Meilleur([&] {
    TCreationTableBalArc creation;
    creation.NomTable = "TMP_BAL_BENCH";
    creation.GestionSansAttente = true;
    creation.SetPeriodes(periodes);
    TFourchettes f;
    FourchettesParDefaut(f);
    creation.SetFourchettes(f);
    creation.DetailCF = true;
    creation.CollectifsCF = false;
    creation.CollectifsG = false;
    creation.MonnaieBal = 'N';
    creation.ForcerCalculBalance = true;
    creation.Executer();
    cles = creation.TableMemBalArc().Count();
  });
  std::printf("balance par code de regroupement (%d codes) : %.3f s ; une balance de périodes (%d clés) : %.3f s ; rapport %.2f\n",
              lignesReg, regroupement, cles, builder, regroupement / builder);

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}

// Speed of a redraw of the gross VAT entry's amounts-due rows: the figures of every row (TTC, rate at its date,
// VAT) and the month's position computed from the memory copy of DUS_TVA read once, beside the same figures read
// by one query per drawn row (the way a grid would go without the copy), over the same 5,000 rows of a fresh
// firm's dossier on the SQLite engine. Both are run a few times; the best of each is printed with their ratio, and
// the totals found are checked against each other.
// Usage: tva_brute_bench [rows] (default 5000); the workspace goes to $TMPDIR (default /tmp) and is removed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "vat/gross/DusRegulTVA.h"
#include "vat/gross/PositionTVABrute.h"

namespace {

using namespace kel;
using namespace kel::bench;

Currency Lu(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }

// The rows' TTC and VAT from the memory copy, then the month's position over it.
double Copie(int CtCode, Currency& Total) {
  const auto debut = std::chrono::steady_clock::now();
  const std::vector<TDusTVA> dus = LireDusTVA();
  Total = Currency();
  for (const TDusTVA& d : DusDeLaDeclaration(dus, CtCode, false)) Total += d.TVA(TauxLigneTVA(d.CodeTVA, d.DateTaux, EncodeDate(2024, 3, 31)));
  TEntreePositionTVABrute e;
  e.Annee = 2024, e.Mois = 3;
  LireDeclarationPositionTVA(2024, 3, e.Declaration);
  e.Dus = dus;
  e.Declarations = LirePeriodesDeclarationsTVA();
  CalculerPositionTVABrute(e);
  return Secondes(debut);
}

// The same figures, one query per drawn row.
double ParLigne(const std::vector<int>& Codes, Currency& Total) {
  const auto debut = std::chrono::steady_clock::now();
  Total = Currency();
  for (int code : Codes) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT TVA_CODE, DUT_CREANCE, DUT_CREANCE_DOUT, DUT_EFFET_A_REC, DUT_ESC_NON_ECH, DUT_AUTRES, "
                              "DUT_AVANCE_CLT FROM DUS_TVA WHERE DUT_CODE = %d",
                              code));
    q->First();
    TDusTVA d;
    d.CodeTVA = q->Fields()[0]->AsString();
    d.Creance = Lu(*q->Fields()[1]), d.CreanceDouteuse = Lu(*q->Fields()[2]), d.EffetARecevoir = Lu(*q->Fields()[3]);
    d.EscompteNonEchu = Lu(*q->Fields()[4]), d.Autres = Lu(*q->Fields()[5]), d.AvanceClient = Lu(*q->Fields()[6]);
    Total += d.TVA(TauxLigneTVA(d.CodeTVA, 0, EncodeDate(2024, 3, 31)));
  }
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 5000;
  const fs::path racine = EspaceBench("tva_brute_bench");
  InstallerDossier(racine);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM TVA");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES "
                                     "(2024, 3, FALSE, FALSE, 0)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MAX(CT_CODE) FROM CERFA_TVA");
  q->First();
  const int ct = q->Fields()[0]->AsInteger();
  std::vector<int> codes;
  {
    TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
    for (int i = 1; i <= nb; ++i) {
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, "
                                                "DUT_REPORT_EX) VALUES (%d, %d, \"N\", \"A1\", %d, FALSE)",
                                                i, ct, 100 + i % 977));
      codes.push_back(i);
    }
    bloc.Valider();
  }

  double copie = 1e9, ligne = 1e9;
  Currency totalCopie, totalLigne;
  for (int essai = 0; essai < 3; ++essai) {
    copie = std::min(copie, Copie(ct, totalCopie));
    ligne = std::min(ligne, ParLigne(codes, totalLigne));
  }
  std::printf("lignes de DUS : %d\n", nb);
  std::printf("copie en mémoire lue une fois, lignes et position : %.3f s\n", copie);
  std::printf("une requête par ligne dessinée : %.3f s\n", ligne);
  std::printf("rapport : %.1f\n", ligne / copie);
  if (totalCopie != totalLigne) std::printf("totaux différents : %.2f / %.2f\n", totalCopie.EnDouble(), totalLigne.EnDouble());

  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}

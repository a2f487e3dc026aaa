// Speed of the tax-package zone writer: EcrireZonesEtats over 5,000 zones of one state (one mapping row each, a
// value each in TMP_EDI_TDFC), beside the plain reading of the same 5,000 rows of TMP_EDI_TDFC by key, in the
// same run on a fresh firm's dossier on the SQLite engine. Both are run a few times; the best of each is printed
// with their ratio, and the message's zone count is checked.
// Usage: tdfc_zones_bench [zones] (default 5000, at most 5408); the workspace goes to $TMPDIR (default /tmp) and
// is removed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/InstallationTest.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "foundation/Format.h"
#include "reports/U_ChargerVRE.h"
#include "structures/U_BaseLivree.h"

namespace {

using namespace kel;
using namespace kel::bench;

// The zone codes: two letters and a line number from 1 to 8.
std::string CodeZone(int I) {
  const int lettres = I / 8;
  return Format("%c%c%d", 'A' + lettres / 26, 'A' + lettres % 26, 1 + I % 8);
}

void Preparer(const fs::path& Racine, int Nb) {
  // An empty layout of the state in the forms year's folder.
  fs::create_directories(Racine / "etats/2025");
  TListeBandes bandes;
  TListeComposants composants;
  EnregistrerFeuilleVRE((Racine / "etats/2025/2050-1.VRE").string(), TEnregHeader::Nouveau(), bandes, {});
  TKELDataBase& plaq = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  TGenerationTDFC::CreerTableValeursEDI();
  TTransactionEcriture blocPlaq(plaq);
  TTransactionEcriture blocTemp(temp);
  for (int i = 0; i < Nb; ++i) {
    KELBdd::ExecuterSQL(plaq, Format("INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, "
                                     "PT_NATURE, PT_PARAM) VALUES (2025, '2050', '%s', 'R%d', 'N', '')",
                                     CodeZone(i), i));
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_EDI_TDFC (REG_CODE, N) VALUES ('R%d', %d)", i, i + 1));
  }
  blocPlaq.Valider();
  blocTemp.Valider();
}

double Ecrire(TGenerationTDFC& G, int& NbZones) {
  TStringList listes;
  G.ChargerParametresTDFC(listes, 2025);
  int32_t zones = 0, segments = 0;
  std::string sortie;
  const auto debut = std::chrono::steady_clock::now();
  G.EcrireZonesEtats(zones, segments, sortie, true);
  const double duree = Secondes(debut);
  NbZones = zones;
  return duree;
}

double Lire(int Nb, double& Somme) {
  const auto debut = std::chrono::steady_clock::now();
  double somme = 0;
  for (int i = 0; i < Nb; ++i) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(), Format("SELECT [N] FROM TMP_EDI_TDFC WHERE REG_CODE = \"R%d\"", i));
    if (!q->Eof()) somme += q->FieldByName("N").AsFloat();
  }
  Somme = somme;
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = std::min(argc > 1 ? std::atoi(argv[1]) : 5000, 26 * 26 * 8);
  const fs::path racine = EspaceBench("tdfc_zones_bench");
  InstallerDossier(racine);
  const std::string base = (racine / "prog/Base").string();
  GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), base);
  GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQPERS.STRUCT").string(), base);
  CreerBaseDepuisStructure((fs::path(base) / "DB_C_PLAQPERS.STRUCT").string(), (racine / "commun/C_PLAQPERS.MDB").string());
  DataModuleBDDPlaq().OuvrirCommun(false);
  Preparer(racine, nb);

  TGenerationTDFC g;
  g.Millesime = 2025;
  g.RepertoireEtats = (racine / "etats").string();
  TRensEtat e;
  e.TDFC = "2050";
  e.CodeEtat = "2050";
  e.LibelleEtat = "Bilan";
  e.Vre = "2050-1.VRE";
  g.ListeEtatTransmis = {{"2050", e}};

  double ecriture = 1e9, lecture = 1e9, somme = 0;
  int zones = 0;
  for (int essai = 0; essai < 3; ++essai) {
    ecriture = std::min(ecriture, Ecrire(g, zones));
    lecture = std::min(lecture, Lire(nb, somme));
  }
  std::printf("zones : %d (un état, une ligne de correspondance et une valeur chacune)\n", nb);
  std::printf("EcrireZonesEtats : %.3f s\n", ecriture);
  std::printf("lecture des %d lignes de TMP_EDI_TDFC par clé : %.3f s\n", nb, lecture);
  std::printf("rapport : %.2f\n", ecriture / lecture);
  if (zones != nb || static_cast<long long>(somme) != static_cast<long long>(nb) * (nb + 1) / 2)
    std::printf("zones écrites ou somme différentes : %d / %d, %.0f\n", zones, nb, somme);

  LibererDataModuleBDDPlaq();
  FermerDossierEtCommun({aCompta}, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}

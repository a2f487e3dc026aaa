// Speed of the depreciation run: the economic and fiscal plans of every asset of a dossier (5,000 assets by
// default on the SQLite engine, straight line and declining balance, one in ten with a disposal, one in twenty
// with a manual fiscal plan), each asset's row made current in the data module's table and run by TCalculImmo,
// beside the reading of the same rows (the table walked and the columns the run loads read), in the same run.
// Both are run a few times; the best of each is printed with their ratio, and the totals of two passes of the
// run are checked against each other.
// Usage: amortissements_bench [assets] (default 5000); the workspace goes to $TMPDIR (default /tmp) and is removed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/CalculImmo.h"
#include "bench/DossierBench.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;

const TAppli Applis = {aCompta, aImmo};

// The columns the run loads of each row.
const char* const Colonnes[] = {
    "IM_NUM", "IM_VAL", "IM_QTE", "IM_MONNAIE", "IM_DATE", "IM_NEG", "IM_PREV", "IM_VENALE", "IM_USAGE", "IM_TVA",
    "IM_MTMINI", "IM_CODEAMOR", "IM_RESIDUELLE", "IM_DED_VR_FIS", "IM_30PCTS", "IM_MTDOT_FIS", "IM_STRUCT_TYPE",
    "IM_AMPRA_SURAMORT_40PCT", "CR_CODE", "SEC_N1", "SEC_N2", "SEC_N3", "IM_ECO_AMPRA", "IM_ECO_BASE", "IM_ECO_DUR",
    "IM_ECO_DATE", "IM_ECO_MODE", "IM_ECO_TAUX", "IM_ECO_COEFF", "IM_AMPRA_DEPREC_ECO", "IM_FIS_AMPRA", "IM_FIS_BASE",
    "IM_FIS_DUR", "IM_FIS_DATE", "IM_FIS_MODE", "IM_FIS_TAUX", "IM_FIS_COEFF", "IM_AMPRA_DEPREC_FIS"};

void Remplir(int Nombre) {
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  TBlocEcriture bloc = TBlocEcriture::SurBase(m.DatabaseD_IMMO(), true);
  TKELTable& immo = *m.TableIMMOBILISATIONS();
  TKELTable& cessions = *m.TableCESSIONS();
  TKELTable& manuelles = *m.TableIMMO_MANUELLES_FIS();
  for (int i = 0; i < Nombre; ++i) {
    const std::string numero = Format("B%05d", i);
    const bool degressif = i % 3 == 0;
    const TDateTime date = EncodeDate(2019 + i % 6, 1 + i % 12, 1 + i % 28);
    const double valeur = 1000 + (i % 997) * 13.37;
    const double duree = 3 + i % 8;
    KELBdd::AjouterEnreg(immo);
    immo.FieldByName("IM_NUM").SetAsString(numero);
    immo.FieldByName("IM_STRUCT").SetAsString(numero);
    immo.FieldByName("IM_NPCI").SetAsString(degressif ? "21540000" : "21830000");
    immo.FieldByName("IM_DATE").SetAsDateTime(date);
    immo.FieldByName("IM_VAL").SetAsFloat(valeur);
    immo.FieldByName("IM_QTE").SetAsFloat(i % 10 == 0 ? 4 : 1);
    immo.FieldByName("IM_MONNAIE").SetAsString("E");
    for (const char* plan : {"ECO", "FIS"}) {
      const std::string p = plan;
      const char mode = degressif && p == "FIS" ? 'D' : 'L';
      immo.FieldByName("IM_" + p + "_MODE").SetAsString(std::string(1, mode));
      immo.FieldByName("IM_" + p + "_DATE").SetAsDateTime(date);
      immo.FieldByName("IM_" + p + "_BASE").SetAsFloat(valeur);
      immo.FieldByName("IM_" + p + "_DUR").SetAsFloat(duree);
      immo.FieldByName("IM_" + p + "_COEFF").SetAsFloat(mode == 'D' ? 1.75 : 0);
      immo.FieldByName("IM_" + p + "_TAUX").SetAsFloat(mode == 'D' ? 175 / duree : 100 / duree);
    }
    KELBdd::ValiderEnreg(immo);
    if (i % 10 == 0) {
      KELBdd::AjouterEnreg(cessions);
      cessions.FieldByName("IM_NUM").SetAsString(numero);
      cessions.FieldByName("CE_DATE").SetAsDateTime(EncodeDate(2024, 6, 30));
      cessions.FieldByName("CE_CODE").SetAsString("Q");
      cessions.FieldByName("CE_CESSION").SetAsFloat(1);
      cessions.FieldByName("CE_DEJ_CED").SetAsFloat(1);
      cessions.FieldByName("CE_TYPE_CESSION").SetAsString(i % 20 == 0 ? "M" : "V");
      cessions.FieldByName("CE_CODE_AMORT").SetAsBoolean(true);
      KELBdd::ValiderEnreg(cessions);
    }
    if (i % 20 == 5)
      for (int a = 0; a < 3; ++a) {
        KELBdd::AjouterEnreg(manuelles);
        manuelles.FieldByName("IM_NUM").SetAsString(numero);
        manuelles.FieldByName("IMM_AN").SetAsInteger(2024 + a);
        manuelles.FieldByName("IMM_DOT").SetAsFloat(valeur / 3);
        KELBdd::ValiderEnreg(manuelles);
      }
  }
  bloc.Terminer();
}

// The rows read as the run reads them: the table opened again, walked, and the run's columns read.
double Lecture(double& Total) {
  const auto debut = std::chrono::steady_clock::now();
  DataModuleBDDImmo().Rafraichir();
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  double total = 0;
  for (immo.First(); !immo.Eof(); immo.Next())
    for (const char* c : Colonnes) {
      const TField& f = immo.FieldByName(c);
      if (f.IsNull()) continue;
      switch (f.DataType()) {
        case ftString: case ftWideString: total += static_cast<double>(f.AsString().size()); break;
        case ftBoolean: total += f.AsBoolean() ? 1 : 0; break;
        case ftDate: case ftDateTime: total += f.AsDateTime(); break;
        default: total += f.AsFloat(); break;
      }
    }
  Total = total;
  return Secondes(debut);
}

// The run over every asset: the table opened again, each row made current and run.
double Calcul(double& Total, int& Assets) {
  const auto debut = std::chrono::steady_clock::now();
  DataModuleBDDImmo().Rafraichir();
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  Currency total;
  Assets = 0;
  for (immo.First(); !immo.Eof(); immo.Next()) {
    TCalculImmo calcul(immo.FieldByName("IM_NUM").AsString(), FinExercice(), 'E', false, 0, true, false, false, 40);
    calcul.Executer();
    for (const TEnregImmo* r : {&calcul.ImmoEco(), &calcul.ImmoFiscal()})
      for (int32_t i = 0; i < r->Dotation.Count(); ++i) total += r->Dotation.LMontants(i);
    ++Assets;
  }
  Total = total.EnDouble();
  return Secondes(debut);
}

}  // namespace

int main(int argc, char** argv) {
  const int nb = argc > 1 ? std::atoi(argv[1]) : 5000;
  const fs::path racine = EspaceBench("amortissements_bench");
  PreparerEnvironnement(racine);
  InstallerModuleImmo();
  InstallerCabinetEtDossier(CheminDans(racine), EcrireDans(racine));
  PreparerDossierSurSQLite(CheminDans(racine));
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.SetModeSilencieux(true);
  commun.InitialiserCommun();
  OuvrirCommun("1", "", Applis);
  OuvrirDossierGeneral("D1", Applis, false, false, true, true, true);
  Remplir(nb);

  double lecture = 1e9, calcul = 1e9, totalLecture = 0, premier = 0, total = 0;
  int actifs = 0;
  for (int essai = 0; essai < 3; ++essai) {
    lecture = std::min(lecture, Lecture(totalLecture));
    calcul = std::min(calcul, Calcul(total, actifs));
    if (essai == 0) premier = total;
  }
  std::printf("immobilisations : %d (lues %d), total lu %.2f\n", nb, actifs, totalLecture);
  std::printf("lecture des lignes (table du module, colonnes du calcul) : %.3f s\n", lecture);
  std::printf("plans économique et fiscal de chaque immobilisation (TCalculImmo) : %.3f s\n", calcul);
  std::printf("rapport : %.1f\n", calcul / lecture);
  if (static_cast<long long>(premier * 100 + 0.5) != static_cast<long long>(total * 100 + 0.5))
    std::printf("totaux des dotations différents d'un passage à l'autre : %.2f / %.2f\n", premier, total);
  else
    std::printf("total des dotations : %.2f (le même à chaque passage)\n", total);

  FermerDossierEtCommun(Applis, false);
  std::error_code ec;
  fs::remove_all(racine, ec);
  return 0;
}

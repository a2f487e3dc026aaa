// The payroll data module (see DataModuleBDDPaie.h).
#include "yearend/payroll/DataModuleBDDPaie.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

std::string DansRepertoire(const std::string& Repertoire, const std::string& Nom) {
  return (fs::path(Repertoire) / Nom).string();
}

// The queue's rows were made for the base that did not open: they must not reach the recomputation.
void AbandonnerFileRecalcul() {
  try {
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_RECALCUL");
  } catch (const std::exception&) {
    // No temporary database in this process: no queue either.
  }
}

}  // namespace

struct TDataModuleBDDPaie::TDonnees {
  TKELDataBase DatabaseC_PAIE, DatabaseC_PAIEVR, DatabaseD_PAIE;
};

TDataModuleBDDPaie::TDataModuleBDDPaie() : D(std::make_unique<TDonnees>()) {
  const std::pair<TKELDataBase*, const char*> bases[] = {
      {&D->DatabaseC_PAIE, "DB_C_PAIE"}, {&D->DatabaseC_PAIEVR, "DB_C_PAIEVR"}, {&D->DatabaseD_PAIE, "DB_D_PAIE"}};
  for (const auto& [base, alias] : bases) {
    base->SetName(std::string("Database") + (alias + 3));
    base->SetDatabaseName(alias);
  }
}

TDataModuleBDDPaie::~TDataModuleBDDPaie() {
  for (TKELDataBase* base : {&D->DatabaseD_PAIE, &D->DatabaseC_PAIEVR, &D->DatabaseC_PAIE}) base->Close();
}

TKELDataBase& TDataModuleBDDPaie::DatabaseC_PAIE() const { return D->DatabaseC_PAIE; }
TKELDataBase& TDataModuleBDDPaie::DatabaseC_PAIEVR() const { return D->DatabaseC_PAIEVR; }
TKELDataBase& TDataModuleBDDPaie::DatabaseD_PAIE() const { return D->DatabaseD_PAIE; }

void TDataModuleBDDPaie::OuvrirCommun() {
  const std::string& commun = ParametrageCommun().RepCommun;
  InitBDD(&D->DatabaseC_PAIE, DansRepertoire(commun, "C_PAIE.MDB"), true);
  InitBDD(&D->DatabaseC_PAIEVR, DansRepertoire(commun, "C_PAIEVR.MDB"), true);
}

void TDataModuleBDDPaie::FermerCommun() {
  D->DatabaseC_PAIEVR.Close();
  D->DatabaseC_PAIE.Close();
}

bool TDataModuleBDDPaie::OuvrirDossier(const std::string& CodeDossier, bool Script, bool VerifierReparerCompacterSiBesoin,
                                       bool LeverErreurSiPasOuvert) {
  (void)VerifierReparerCompacterSiBesoin;
  if (FMillesime == 0) throw EGestion("Millesime de \"Paie\" non indiqué ! Ouverture du dossier impossible !");
  const std::string cabinet = CodeCabinetEnCours();
  const std::string repertoire =
      DansRepertoire(ParametrageCommun().RepCompta, NomRepertoireDossier(cabinet, CodeDossier));
  std::string fichier =
      KELFichier::TrouverSansCasse(DansRepertoire(repertoire, "D_PAIE" + std::to_string(FMillesime) + ".MDB"));
  bool ouvert = false;
  try {
    if (!KELFichier::Existe(fichier)) {
      const std::string modele = KELFichier::TrouverSansCasse(DansRepertoire(RepertoireBase(), "D_PAIE.MDB"));
      std::error_code ec;
      fs::create_directories(repertoire, ec);
      // A failed copy is left to the opening, which names the missing file.
      fs::copy_file(modele, fichier, fs::copy_options::none, ec);
    }
    D->DatabaseD_PAIE.Close();
    ouvert = InitBDDDossier(cabinet, CodeDossier, &D->DatabaseD_PAIE, fichier, Script);
  } catch (...) {
    AbandonnerFileRecalcul();
    throw;
  }
  if (!ouvert) {
    AbandonnerFileRecalcul();
    if (LeverErreurSiPasOuvert) throw EGestion("Impossible d'ouvrir le dossier !");
  }
  return ouvert;
}

void TDataModuleBDDPaie::FermerDossier() {
  if (D->DatabaseD_PAIE.Connected()) D->DatabaseD_PAIE.Close();
}

namespace {
std::unique_ptr<TDataModuleBDDPaie>& InstanceDataModuleBDDPaie() {
  static auto* const instance = new std::unique_ptr<TDataModuleBDDPaie>();
  return *instance;
}
}  // namespace

TDataModuleBDDPaie& DataModuleBDDPaie() {
  std::unique_ptr<TDataModuleBDDPaie>& instance = InstanceDataModuleBDDPaie();
  if (!instance) {
    instance = std::make_unique<TDataModuleBDDPaie>();
    static const int fin = std::atexit([] { InstanceDataModuleBDDPaie().reset(); });
    (void)fin;
  }
  return *instance;
}

void LibererDataModuleBDDPaie() { InstanceDataModuleBDDPaie().reset(); }

int32_t MillesimePaie() { return InstanceDataModuleBDDPaie() ? InstanceDataModuleBDDPaie()->FMillesime : 0; }

int32_t DernierMillesimePaie(const std::string& NomRepertoire) {
  return DernierMillesimePaieDansRepertoire(DansRepertoire(ParametrageCommun().RepCompta, NomRepertoire));
}

int32_t DernierMillesimePaieDansRepertoire(const std::string& Repertoire) {
  int32_t dernier = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Repertoire, ec)) {
    const std::string nom = UpperCase(e.path().filename().string());
    if (nom.size() <= 10 || nom.rfind("D_PAIE", 0) != 0 || nom.substr(nom.size() - 4) != ".MDB") continue;
    int32_t annee = 0;
    if (TryStrToInt(nom.substr(6, nom.size() - 10), annee)) dernier = std::max(dernier, annee);
  }
  return dernier;
}

void DatesPeriodePaie(int32_t Periode, TDateTime& Debut, TDateTime& Fin) {
  const bool ouverte = InstanceDataModuleBDDPaie() && InstanceDataModuleBDDPaie()->DatabaseD_PAIE().Connected();
  DatesPeriode(Periode, MillesimePaie(), ouverte && PaieDecalee("DB_D_PAIE"), Debut, Fin);
}

void DatesAnneePaie(int32_t Annee, TDateTime& Debut, TDateTime& Fin) {
  const bool ouverte = InstanceDataModuleBDDPaie() && InstanceDataModuleBDDPaie()->DatabaseD_PAIE().Connected();
  const bool decale = ouverte && PaieDecalee("DB_D_PAIE");
  TDateTime inutile = 0;
  DatesPeriode(1, Annee, decale, Debut, inutile);
  DatesPeriode(12, Annee, decale, inutile, Fin);
}

}  // namespace kel

// The update steps on files (see EtapesFichiers.h).
#include "data/migration/EtapesFichiers.h"

#include <filesystem>

#include "data/KELBddJet.h"
#include "data/migration/TExecuterDB.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// The program files of the older installations, in the order they are removed.
const char* const FichiersAncienneInstallation[] = {
    "MRVAnalytique.bpl",  "MRVAssCompta.bpl",     "MRVAssPlaq.bpl",        "MRVBalance.bpl",
    "MRVBordereau.bpl",   "MRVControleBal.bpl",   "MRVEDILiasse.bpl",      "MRVExport.bpl",
    "MRVGuideRev.bpl",    "MRVGuideRevision.bpl", "MRVImmobilisation.bpl", "MRVImport.bpl",
    "MRVListesCompta.bpl", "MRVMatricielle.bpl",  "MRVParamCompta.bpl",    "MRVPlaq.bpl",
    "MRVRappBqe.bpl",     "MRVRelances.bpl",      "MRVReportANouveau.bpl", "MRVRevision.bpl",
    "MRVSaisie.bpl",      "MRVBulletin.bpl",      "MRVDADSU.bpl",          "MRVDUCS.bpl",
    "MRVEtatsPaie.bpl",   "MRVImportPaie.bpl",    "MRVListesPaie.bpl",     "MRVParamPaie.bpl",
    "MRVTrfComptable.bpl", "MRVValidation.bpl",   "MRVVirSalaire.bpl",     "MRVArchivage.bpl",
    "MRVRTF.bpl",         "MRVZip.bpl",           "MRVGestion.bpl",        "MRVDivers.bpl",
    "MRVEditeur.bpl",     "MRVPDF.bpl",           "MRVXP.bpl",             "MRVIFB.exe",
    "MRVConvNumLet.dll",
};

// A file of a folder, its name found without regard to letter case; Relatif uses "\" or "/".
std::string DansRepertoire(const std::string& Repertoire, const std::string& Relatif) {
  std::string chemin = Repertoire + "/" + StringReplace(Relatif, "\\", "/", rfReplaceAll);
  chemin = StringReplace(chemin, "//", "/", rfReplaceAll);
  return KELFichier::TrouverSansCasse(chemin);
}

bool EffacerFichierEtape(const std::string& Chemin) {
  std::error_code ec;
  return fs::is_regular_file(Chemin, ec) && fs::remove(Chemin, ec);
}

}  // namespace

void TCompacterDatabase::Executer() {
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Param, cabinet, dossier);
  // Raises for a folder that names no dossier of the commons; the password itself never reaches the store.
  DossierAvecMDP(cabinet, dossier);
  std::error_code ec;
  fs::copy_file(Param, KELFichier::ExtraireNomSansExtension(Param) + ".AOK", fs::copy_options::overwrite_existing, ec);
  if (ec) throw EExecuterDB(Format("Copie de la base \"%s\" impossible : %s", Param, ec.message()));
  KELBddJet::CompacterBase(Param, "");
}

void TNettoyerRepExe::Executer() {
  const std::string repertoire = ParametrageCommun().RepProgramme;
  for (const char* nom : FichiersAncienneInstallation) {
    const std::string chemin = DansRepertoire(repertoire, nom);
    if (!EffacerFichierEtape(chemin)) KELLog::Signaler(Format("Impossible d'effacer \"%s\" !", chemin));
  }
}

void TMajSupFdpage::Executer() {
  const std::string etats = ParametrageCommun().RepEtat;
  EffacerFichierEtape(DansRepertoire(etats, "\\Paie\\Solde_Tout_Compte\\Solde_Tout_Compte_Detail.cmt"));
  EffacerFichierEtape(DansRepertoire(etats, "\\Paie\\Solde_Tout_Compte\\Solde_Tout_Compte_Detail1.cmt"));
}

void TMajVreOG56::Executer() {
  const std::string etats = ParametrageCommun().RepEtat;
  EffacerFichierEtape(DansRepertoire(etats, "\\2008\\OG56_DET3-1.det"));
  EffacerFichierEtape(DansRepertoire(etats, "\\2008\\OG56_DET3-1.VRE"));
  const std::string dossier = fs::path(Param).parent_path().string();
  const std::string nouveau = DansRepertoire(dossier, "OG56_DET3-1_2008.det");
  if (!KELFichier::Existe(nouveau)) return;
  const std::string ancien = DansRepertoire(dossier, "OG56_DET2-1_2008.det");
  EffacerFichierEtape(ancien);
  std::error_code ec;
  fs::rename(nouveau, dossier + "/OG56_DET2-1_2008.det", ec);
}

}  // namespace kel

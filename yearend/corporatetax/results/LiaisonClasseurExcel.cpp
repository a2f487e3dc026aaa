// The spreadsheet link of the corporate-tax assistant (see LiaisonClasseurExcel.h).
#include "yearend/corporatetax/results/LiaisonClasseurExcel.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/OutilsPlaquette.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_Docora.h"
#include "reports/ApplicationExcel.h"
#include "reports/LiaisonExcel.h"

namespace kel {

using dal::Joindre;

// Gives a drive to a path that starts at the root: "\compta\a.xls" becomes "c:\compta\a.xls". A
// network path such as "\\srv\a.xls" starts with two backslashes and is returned unchanged, as is
// any other text, even empty.
std::string CheminClasseurRecent(const std::string& Texte) {
  if (Texte.rfind("\\", 0) == 0 && Texte.rfind("\\\\", 0) != 0) return "c:" + Texte;
  return Texte;
}

// Returns false, leaving Cible untouched, when the workbook is already in the dossier's directory.
// Otherwise "/tmp/a.xls" with directory "/d/12/" and name " bilan " gives "/d/12/bilan.xls", and
// with a blank name "/d/12/a.xls". Nothing is copied here.
bool CibleCopieClasseur(const std::string& Fichier, const std::string& RepertoireDossier, const std::string& NouveauNom,
                        std::string& Cible) {
  const size_t sep = Fichier.find_last_of("/\\");
  const std::string dossier = sep == std::string::npos ? std::string() : Fichier.substr(0, sep);
  const std::string nom = sep == std::string::npos ? Fichier : Fichier.substr(sep + 1);
  std::string repertoire = RepertoireDossier;
  while (!repertoire.empty() && (repertoire.back() == '/' || repertoire.back() == '\\')) repertoire.pop_back();
  // The trailing separators were removed first so that "/d/12/" matches the "/d/12" cut from the
  // file's path.
  if (dossier == repertoire) return false;
  // The extension keeps its dot and is added to the new name, so NouveauNom is expected without
  // one: "bilan.xls" would give "bilan.xls.xls".
  const size_t point = nom.find_last_of('.');
  const std::string extension = point == std::string::npos ? std::string() : nom.substr(point);
  const std::string nouveau = Trim(NouveauNom);
  // A backslash is used only when the directory has backslashes and no slash; a mixed path gets a
  // slash.
  const char separateur = repertoire.find('\\') != std::string::npos && repertoire.find('/') == std::string::npos ? '\\' : '/';
  Cible = repertoire + separateur + (nouveau.empty() ? nom : nouveau + extension);
  return true;
}

std::string MessageClasseurIntrouvable(const std::string& Fichier) { return "Fichier introuvable !\r\n\"" + Fichier + "\"."; }

// The macro "Ouvrir" receives these by position. What does not apply is sent as an empty string,
// or 0 for the year, so that the later arguments keep their place.
std::vector<Variant> ArgumentsOuvrirLiaisonExcel(const TLiaisonClasseurExcel& L) {
  std::string uuid, cnx, serveur, base;
  if (DataModuleBDDCommun().ModeAccesClient()) {
    uuid = KELParametre::Lire("/UUID=");
    cnx = KELParametre::Lire("/CNX=");
  }
  if (!L.ModePaie && CommunsSurSQL()) {
    serveur = ParametrageCommun().QuibClientSQLServeur;
    base = ParametrageCommun().QuibClientSQLBase;
  }
  return {CodeCabinetEnCours(), CodeDossierEnCours(), CodeCollaborateur(), MotDePasseCollaborateur(), L.BaseTemp,
          static_cast<int64_t>(L.ModePaie ? L.AnneePaie : 0), uuid, cnx, serveur, base, KELParametre::Lire("/CONFIG:"),
          L.ModePaie && !L.ComptaOuverteIci};
}

bool BaseComptaDossierExiste() { return BaseExiste("D_COMPTA.MDB", CodeCabinetEnCours(), CodeDossierEnCours()); }

// In payroll mode the link works on a copy of TEMP.DB, placed beside the usual temporary database
// with the extension .DB. Without that model the usual path is returned, and LierClasseurExcel
// compares the two paths to know whether there is a copy to delete.
std::string BaseTempLiaison(bool ModePaie) {
  std::string chemin = CheminBaseTemp();
  if (!ModePaie) return chemin;
  const std::string temp = KELFichier::TrouverSansCasse(Joindre(RepertoireBase(), "TEMP.DB"));
  if (!KELFichier::Existe(temp)) return chemin;
  chemin = std::filesystem::path(chemin).replace_extension(".DB").string();
  // A copy already there is used again as it is.
  if (!KELFichier::Existe(chemin)) {
    std::error_code e;
    std::filesystem::copy_file(temp, chemin, e);
    if (e) throw EGestion(Format("Impossible de copier \"%s\" vers \"%s\" !", temp, chemin));
  }
  return chemin;
}

void LancerLiaisonClasseurExcel(IApplicationExcel& Excel, const TLiaisonClasseurExcel& L) {
  Excel.SetCaption(L.ModePaie ? std::string("Liaison Paylora")
                             : "Liaison " + (DataModuleBDDCommun().ModeAccesClient() ? ParametrageCommun().NomProduitEntreprise
                                                                                     : std::string("Ledgora")));
  const std::string& programmes = ParametrageCommun().RepProgramme;
  Excel.ActiverMacroCompl(Joindre(programmes, NomMacroComplementaireExcel()), Joindre(programmes, "kelliaisonexcel.exe"));
  Excel.Afficher();
  if (L.Classeur.empty())
    Excel.AjouterClasseur();
  else
    Excel.OuvrirClasseur(L.Classeur);
  Excel.Afficher();
  Excel.Run("Ouvrir", ArgumentsOuvrirLiaisonExcel(L));
  // Groupings are computed from the accounts, so this part is skipped when no accounting dossier
  // is open.
  if (L.AvecCompta || L.ComptaOuverteIci) {
    TStringList regroupements;
    std::string reponse = KELVariant::ConvertirEnChaine(Excel.Run("RechercheRegroupement", {}));
    // Cuts the reply at each semicolon and drops the empty pieces: "A;B;;C" gives A, B and C, the
    // last one being what remains after the loop.
    for (size_t p = reponse.find(';'); p != std::string::npos; p = reponse.find(';')) {
      if (p > 0) regroupements.push_back(reponse.substr(0, p));
      reponse.erase(0, p + 1);
    }
    if (!reponse.empty()) regroupements.push_back(reponse);
    if (!regroupements.empty()) {
      TGenerationES es;
      es.FNomTable = "TMP_REGROUP";
      TPeriodes periodes{};
      RemplirPeriodesExercices(periodes);
      es.SetPeriodes(periodes);
      es.FListeRegroup = regroupements;
      // Dropped first so that the table is built again with the requested groupings alone. When
      // none are requested, the table is left as it is.
      KELBdd::DetruireTableTemp("DB_TEMP", "TMP_REGROUP");
      es.Executer();
    }
  }
  // The add-in's own work after "Ouvrir" is given a moment before it is pointed at the temporary database.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Has to follow the filling of TMP_REGROUP and precede CalcFull, so that the recalculation reads
  // the new amounts.
  Excel.Run("AiguillerBaseTemp", {L.BaseTemp});
  Excel.Run("CalcFull", {});
  try {
    Excel.Run("Auto_Open", {});
  } catch (const std::exception&) {
    // The workbook may have no such macro.
  }
}


// L is taken by value because the modes, the year and the temporary path are worked out here, over
// whatever the caller had put in them.
void LierClasseurExcel(IApplicationExcel& Excel, TLiaisonClasseurExcel L) {
  // The dossier's code and its applications are copied before anything is opened or closed, as the
  // clean-up needs them to reopen the same state.
  const std::string dossier = CodeDossierEnCours();
  std::error_code courant;
  KELLog::Signaler("Liaison Excel : répertoire en cours " + std::filesystem::current_path(courant).string());
  const TAppli applis = AppliEnCours();
  L.ModePaie = applis.count(aPaie) != 0;
  L.AvecCompta = applis.count(aCompta) != 0;
  // True when payroll is open and the dossier has accounts that this function must open itself,
  // and therefore close again.
  L.ComptaOuverteIci = L.ModePaie && ApplisInstallees().count(aCompta) != 0 && BaseComptaDossierExiste();
  const TServicesPaieGED& paie = ServicesPaieGED();
  L.AnneePaie = L.ModePaie && paie.MillesimePaie ? paie.MillesimePaie() : 0;
  L.BaseTemp = BaseTempLiaison(L.ModePaie);
  // Run once, on success or failure. It deletes the payroll copy, then, if the accounts were
  // opened here, closes them and reopens the dossier with its first applications. The payroll year
  // is set again between the closing and the reopening.
  const auto nettoyer = [&] {
    // The comparison protects the shared temporary database, which is what BaseTemp designates
    // when no model was found.
    if (L.ModePaie && L.BaseTemp != CheminBaseTemp() && KELFichier::Existe(L.BaseTemp)) {
      std::error_code e;
      if (!std::filesystem::remove(L.BaseTemp, e) || e)
        KELLog::Signaler("LierClasseurExcel : suppression impossible de " + L.BaseTemp);
    }
    if (!L.ComptaOuverteIci) return;
    DataModuleBDDCompta().FermerCommun();
    FermerDossierGeneral({aCompta}, false);
    if (paie.DefinirMillesimePaie) paie.DefinirMillesimePaie(L.AnneePaie);
    OuvrirDossierGeneral(dossier, applis, false, false, true, true, false);
  };
  try {
    if (L.ComptaOuverteIci) {
      // The common databases are opened before the dossier's own accounts.
      DataModuleBDDPlaq().OuvrirCommun(true);
      DataModuleBDDCompta().OuvrirCommun(true);
      OuvrirDossierGeneral(dossier, {aCompta}, false, false, true, true, false);
    }
    LancerLiaisonClasseurExcel(Excel, L);
  } catch (...) {
    // A second exception from the clean-up is logged and stopped here, so that the final throw
    // passes on the first one.
    try {
      nettoyer();
    } catch (const std::exception& e) {
      // The link's own failure is the one reported.
      KELLog::Signaler(std::string("LierClasseurExcel : ") + e.what());
    }
    throw;
  }
  // Outside the try block, so a failure of this clean-up reaches the caller and does not start it
  // a second time.
  nettoyer();
}

}  // namespace kel

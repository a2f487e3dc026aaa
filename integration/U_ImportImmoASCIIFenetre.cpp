// The ASCII fixed-asset import window's own work (see U_ImportImmoASCIIFenetre.h).
#include "integration/U_ImportImmoASCIIFenetre.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "data/KELDALOutils.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "integration/U_ImportationImmoASCII.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// Reads a chosen fixed-asset file to tell which dossier it comes from, remembers its folder and
// name in the registry, and runs the import for the OK button. The analysis stops at the first
// identity record and changes nothing, while the import works from the path again and does not
// depend on the analysis having been run. The two value names here are shared by the functions
// that store the last choice and those that propose it again.
const char* const ValeurCheminImmoASCII = "Chemin";
const char* const ValeurDernierFichierImmoASCII = "Dernier fichier importé";

// An empty folder stays empty rather than becoming "/", which would name the root.
std::string AvecSeparateurFinal(std::string Repertoire) {
  if (!Repertoire.empty() && Repertoire.back() != '/') Repertoire += '/';
  return Repertoire;
}

}  // namespace

TAnalyseImmoASCII AnalyserFichierImmoASCII(const std::string& Fichier,
                                           const std::function<void(const std::string&)>& Avancement) {
  TAnalyseImmoASCII resultat;
  std::error_code ec;
  const std::string chemin = dal::CheminLocal(Fichier);
  // The error_code overload makes an unreadable path count as a missing file instead of raising.
  if (Trim(Fichier).empty() || !fs::is_regular_file(chemin, ec)) {
    resultat.Texte = "Fichier inexistant.";
    return resultat;
  }
  std::string texte;
  {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) {
      resultat.Texte = "Format de fichier incorrect.";
      return resultat;
    }
    texte.assign(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
  }
  // A binary file is no export of ours, whatever its first bytes.
  if (texte.find('\0') != std::string::npos) {
    resultat.Texte = "Format de fichier incorrect.";
    return resultat;
  }
  // Text that is not UTF-8 is read again through LireFichier. UTF-8 text loses its byte order mark
  // here, or the first line's code would carry those three bytes and never equal "01".
  if (!KELFichier::EstFichierUTF8(Fichier)) texte = KELFichier::LireFichier(Fichier);
  else if (texte.rfind("\xEF\xBB\xBF", 0) == 0) texte.erase(0, 3);

  // This text stands when no identity record turns up; OKActif is then still false, so the file
  // cannot be imported.
  resultat.Texte = "Aucune information sur ce fichier.";
  int numero = 0;
  for (const std::string& ligne : KELFichier::DecouperLignes(texte)) {
    ++numero;
    if (Avancement) Avancement("Analyse du fichier en cours (Ligne : " + std::to_string(numero) + ")");
    const std::vector<std::string> champs = TImportationImmoASCII::DecouperChamps(ligne);
    // Relies on DecouperChamps giving at least one field, even for an empty line.
    const std::string code = Trim(champs[0]);
    if (code != "01" && code != "99") continue;
    // The code, two identity fields and the two exercise dates make five fields; a shorter record
    // ends the analysis at once, without looking for a later one.
    if (champs.size() < 5) {
      resultat.Texte = "Format de fichier incorrect.";
      return resultat;
    }
    resultat.Texte = "Signalétique du dossier dont est issu le fichier : " + Trim(champs[1]) + "\r\n" +
                     "Raison sociale: " + Trim(champs[2]) + "\r\n" + "Exercice du " + Trim(champs[3]) + " au " +
                     Trim(champs.size() > 4 ? champs[4] : std::string());
    if (code == "99") resultat.Texte += "\r\n(Informations ne mettant pas à jour la signalétique du dossier en cours)";
    resultat.OKActif = true;
    return resultat;
  }
  return resultat;
}

// The folder is kept apart from the file name, so that the window can propose the folder alone or
// the two joined.
std::string RepertoireMemoriseImmoASCII() {
  std::string repertoire = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreImportImmoASCII, ValeurCheminImmoASCII);
  if (repertoire.empty()) repertoire = KELChemin::CheminBureau();
  return AvecSeparateurFinal(repertoire);
}

std::string FichierProposeImmoASCII() {
  return RepertoireMemoriseImmoASCII() +
         KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreImportImmoASCII, ValeurDernierFichierImmoASCII);
}

void MemoriserFichierImmoASCII(const std::string& Fichier) {
  const std::string f = Trim(Fichier);
  if (f.empty()) return;
  const fs::path chemin(f);
  // "/a/b.txt" is stored as "/a/" and "b.txt". A bare "b.txt" stores an empty folder, which the
  // next reading replaces with the desktop folder.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreImportImmoASCII, ValeurCheminImmoASCII,
                      AvecSeparateurFinal(chemin.parent_path().string()));
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreImportImmoASCII, ValeurDernierFichierImmoASCII,
                      chemin.filename().string());
}

TResultatImportImmoASCII ImporterImmoASCIIOperateur(const std::string& Fichier,
                                                    const TOptionsImportImmoASCII& Options) {
  const std::string f = Trim(Fichier);
  if (f.empty()) {
    AfficherMessage("Vous devez choisir un fichier d'exportation.", mtWarning, mbOKSeul);
    return TResultatImportImmoASCII::FichierVide;
  }
  TImportationImmoASCII import;
  import.SetFichier(f);
  import.SetSuppressions(Options.SupprimerImmo, Options.SupprimerEmprunt, Options.SupprimerCreditBail,
                         Options.SupprimerLocFi);
  // A false return is the operator declining the deletions. A file refused whole still returns
  // true and is told apart by Refuse() below.
  if (!import.RecuperationASCII(true)) return TResultatImportImmoASCII::Refuse;
  // A file refused is kept, whatever the box says: nothing of it is in the dossier.
  if (Options.SupprimerFichier && !import.Refuse()) {
    // A deletion that fails is ignored: the import has already gone in, so the result is still
    // Importe.
    std::error_code ec;
    fs::remove(dal::CheminLocal(f), ec);
  }
  return TResultatImportImmoASCII::Importe;
}

}  // namespace kel

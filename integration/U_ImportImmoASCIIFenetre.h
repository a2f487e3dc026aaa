// What the ASCII fixed-asset import window does only with a person there, without its widgets: the reading
// of the chosen file that tells whose dossier it comes from (and so whether OK may be pressed), the folder
// and file remembered from one import to the next, and the import run from the OK button with its deletion
// boxes and the deletion of the imported file.
#pragma once

#include <functional>
#include <string>

namespace kel {

// What the file analysis shows under the file field, and whether the file may be imported.
struct TAnalyseImmoASCII {
  std::string Texte;
  // True only when an identity record ("01" or "99") was found.
  bool OKActif = false;
};

// Reads the file up to its first identity record. Avancement, when given, receives the text of the line
// being read ("Analyse du fichier en cours (Ligne : n)"). A record "01" or "99" gives the dossier it
// comes from; a file with none gives "Aucune information sur ce fichier.", an identity record too short to
// name its exercise or a file that is not text gives "Format de fichier incorrect.", a missing file
// "Fichier inexistant.".
TAnalyseImmoASCII AnalyserFichierImmoASCII(const std::string& Fichier,
                                           const std::function<void(const std::string&)>& Avancement = {});

// The registry key and values of the remembered file.
inline constexpr const char* CleRegistreImportImmoASCII = "Software\\VELTA-ROMIS\\Import\\Immobilisations ASCII";

// The file proposed when the window opens: the remembered folder ("Chemin", the desktop folder when none)
// followed by the last file imported ("Dernier fichier importé").
std::string FichierProposeImmoASCII();
// Remembers the folder and the name of the chosen file (nothing when the field is empty).
void MemoriserFichierImmoASCII(const std::string& Fichier);
// The remembered folder, ending with "/" (the desktop folder when none).
std::string RepertoireMemoriseImmoASCII();

// The choices of the window when OK is pressed.
struct TOptionsImportImmoASCII {
  bool SupprimerImmo = false;
  bool SupprimerEmprunt = false;
  bool SupprimerCreditBail = false;
  bool SupprimerLocFi = false;
  bool SupprimerFichier = false;  // "Suppression du fichier après l'import"
};

enum class TResultatImportImmoASCII {
  FichierVide,  // no file chosen: warned, nothing done
  Refuse,       // the deletion was declined: nothing imported, the window stays open
  Importe,      // imported, or refused whole with its lines shown; the window closes
};

// The OK button: warns "Vous devez choisir un fichier d'exportation." on an empty field; otherwise runs the
// import with the operator and deletes the file afterwards when asked and the file went in. An error of the
// import propagates and the file is then kept.
TResultatImportImmoASCII ImporterImmoASCIIOperateur(const std::string& Fichier,
                                                    const TOptionsImportImmoASCII& Options);

}  // namespace kel

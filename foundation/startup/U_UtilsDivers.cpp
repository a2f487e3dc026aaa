/*
 * Sets up the application at start-up and gives other modules shared helpers for folders, files,
 * versions, window widths and colours. InitialiserApplication opens the log, settles whether
 * tracing is on, loads the macro and resets the application mode and panel colour, two file-level
 * values that small accessors expose. The helpers report failure differently: TailleFichier
 * throws, DateModificationFichier returns 0, and ListerRepertoires leaves the list as it was.
 * Version helpers take an empty file name to mean the running program.
 */
#include "foundation/startup/U_UtilsDivers.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/LecteurRTF.h"
#include "foundation/U_Macro.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/LecteurMacro.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {
// Zero means that no mode has been chosen yet, the only state in which DefinirModeApplicatif
// accepts one.
uint8_t gModeApplicatif = 0;
int gCouleurPanneau = 0;

// Removes every trailing separator but keeps at least one character, so "/a//" becomes "/a" while
// the root "/" survives.
std::string SansSeparateurFinalUD(std::string chemin) {
  while (chemin.size() > 1 && (chemin.back() == '/' || chemin.back() == '\\')) chemin.pop_back();
  return chemin;
}

// An unset variable and an empty one look the same to the caller, which lets RepertoireAppData
// pass over both.
std::string VariableUD(const char* nom) {
  const char* v = std::getenv(nom);
  return v != nullptr ? v : "";
}
}  // namespace

std::string CleRegistreGlobale() { return "Software\\VELTA-ROMIS\\Global"; }

bool InfosIDE::EstNomProcessIDE(const std::string& NomExecutable) { return NomExecutable == NomExecutableIDE; }

// Looser than EstNomProcessIDE, which wants the exact name: this one finds the text anywhere in
// the name, whatever its case. Only the executable's name is lowered, so the constant has to be in
// lower case to match.
bool InfosIDE::EstNomProcessIDEAncien(const std::string& NomExecutable) {
  return utf8::MinusculesAscii(NomExecutable).find(NomExecutableIDEAncien) != std::string::npos;
}

bool InfosIDE::EstProcessIDE() { return EstNomProcessIDE(KELSysteme::ObtenirNomExecutable()); }

void DefinirModeApplicatif(uint8_t mode) {
  // Under this process name the call returns before the check, so the mode stays as it was and a
  // repeated call does not throw.
  if (InfosIDE::EstNomProcessIDEAncien(KELSysteme::ObtenirNomExecutable())) return;
  // Any second choice is refused, even of the same value, until ReinitialiserModeApplicatif or
  // InitialiserApplication puts the mode back to 0.
  if (gModeApplicatif != 0)
    throw Exception(
        "Impossible de définir plusieurs modes applicatifs simultanément (Application win32/Serveur Web/Client Web) !");
  gModeApplicatif = mode;
}

uint8_t ModeApplicatif() { return gModeApplicatif; }
void ReinitialiserModeApplicatif() { gModeApplicatif = 0; }
int CouleurPanneau() { return gCouleurPanneau; }

int VersionWindows() { return 99; }

void InitialiserApplication() {
  // The platform's own file routines opening read-only by default has no counterpart: every file opening
  // here states its mode.
  KELLog::CreerFichierLog(KELChemin::GetCheminEtatUtilisateur(), "", false);
  KELLog::EcrireInfoAppli();
  KELLog::Signaler("Compilé avec les directives suivantes : DAL");

  // The registry is read only when "/TRACER" is absent, and only the exact text "1" turns tracing
  // on there. The result replaces the inactive state set by start-up step 5.
  bool tracer = KELParametre::Existe("/TRACER") ||
                KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreGlobale(), "Tracer") == "1";
  KELLog::DefinirSiActive(tracer);
  KELLog::AutoriserTracer();
  std::string avertissement = KELLog::AfficherMessageTracer(KELSysteme::ObtenirNomExecutable());
  if (!avertissement.empty())
    KelMessageDlg::Afficher(avertissement, mtWarning, mbOKSeul);
  else
    KELLog::AutoriserTracer();

  // The Windows visual-styles library that "/THEME-" keeps off has no counterpart: Qt draws its own.
  ChargerMacro();
  // A mode chosen before this point is forgotten, so DefinirModeApplicatif has to be called after
  // the initialisation to have a lasting effect.
  gModeApplicatif = 0;
  TCustomExceptionsNonGerees::DefinirInstance(nullptr);
  // Without "/COULEUR" the value 0 is what the macro state receives below, so a repeated
  // initialisation does not keep an earlier colour.
  gCouleurPanneau = 0;
  if (KELParametre::Existe("/COULEUR"))
    gCouleurPanneau = KELChaine::ConvertirEnEntier(KELParametre::Lire("/COULEUR", '=', ' '), true);
  // The base forms paint their panels from the macro state's background colour.
  KELMacro::DefinirCouleurFond(gCouleurPanneau);
}

// The stored width only ever grows: with 800 stored, 750 is ignored and 900 is written.
void MemoriserLargeurFenetre(const std::string& Section, int Largeur) {
  const std::string cle = CleRegistreGlobale() + "\\Fenetres\\" + Section;
  std::vector<TValeurRegistre> valeurs;
  // Stays 0 when the key or an integer "width" value is missing, so the first positive width is
  // always stored, and zero or a negative one never is.
  int32_t actuelle = 0;
  if (TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, valeurs))
    for (const TValeurRegistre& v : valeurs)
      if (utf8::MinusculesAscii(v.Nom) == "width" && v.Type == TValeurRegistre::Entier) actuelle = v.Valeur;
  if (Largeur > actuelle) {
    TValeurRegistre v;
    v.Nom = "Width";
    v.Type = TValeurRegistre::Entier;
    v.Valeur = Largeur;
    TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, cle, {v});
  }
}

// Works on the text alone, without looking at the disk. For "C:\A\B\" the last index is 6, the
// search goes backwards from 5, finds the separator at 4 and returns the first four characters,
// "C:\A".
std::string RepertoireParent(const std::string& Chemin) {
  if (Chemin.empty()) return std::string();
  // The separator at the very end does not count: "C:\A\B\" has the parent "C:\A".
  const size_t fin = Chemin.size() - 1;
  // A single character has no parent; without this exit, fin - 1 would wrap round to the largest
  // size_t and the search would cover the whole string.
  if (fin == 0) return std::string();
  const size_t pos = Chemin.find_last_of("\\/", fin - 1);
  return pos == std::string::npos ? std::string() : Chemin.substr(0, pos);
}

std::string RepertoireWindows() { return std::string(); }
std::string RepertoireProgramFiles() { return std::string(); }

// The first non-empty source wins: APPDATA, then XDG_CONFIG_HOME, then ".config" under HOME. With
// none of them set the result is empty, which callers have to expect.
std::string RepertoireAppData() {
  if (std::string v = VariableUD("APPDATA"); !v.empty()) return v;
  if (std::string v = VariableUD("XDG_CONFIG_HOME"); !v.empty()) return v;
  const std::string maison = VariableUD("HOME");
  return maison.empty() ? std::string() : maison + "/.config";
}

// Scans the text once from left to right, copying plain parts and replacing each known "%name%".
// In "100% %HOME%" the first pair encloses a single space, which is normally no variable, so "% "
// is copied and the scan resumes on the second "%", which then opens HOME.
std::string DevelopperVariablesEnvironnement(const std::string& Texte) {
  std::string r;
  size_t i = 0;
  while (i < Texte.size()) {
    const size_t debut = Texte.find('%', i);
    if (debut == std::string::npos) {
      r += Texte.substr(i);
      break;
    }
    const size_t fin = Texte.find('%', debut + 1);
    // A "%" without a partner is ordinary text, so the remainder is copied as it stands.
    if (fin == std::string::npos) {
      r += Texte.substr(i);
      break;
    }
    r += Texte.substr(i, debut - i);
    const std::string nom = Texte.substr(debut + 1, fin - debut - 1);
    std::string valeur;
    bool trouve = false;
    // "%%" has an empty name and counts as unknown, so both signs stay in the result.
    if (!nom.empty()) {
      // The spelling as written is tried first, then the APPDATA fallback, then all upper and all
      // lower case. A variable whose real name mixes cases is therefore found only when written
      // exactly.
      if (const char* v = std::getenv(nom.c_str())) {
        valeur = v;
        trouve = true;
      } else if (utf8::MinusculesAscii(nom) == "appdata") {
        valeur = RepertoireAppData();
        trouve = !valeur.empty();
      } else {
        // Windows names are case-blind: "%appdata%" and "%AppData%" are the same variable.
        for (const std::string& n : {utf8::MajusculesAscii(nom), utf8::MinusculesAscii(nom)})
          if (const char* v2 = std::getenv(n.c_str())) {
            valeur = v2;
            trouve = true;
            break;
          }
      }
    }
    if (trouve) {
      // The value goes straight to the result and is not scanned again, so a "%" inside it is
      // never expanded and a variable that names itself cannot loop.
      r += valeur;
      i = fin + 1;
    } else {
      // An unknown name stays as written; its closing "%" may open the next name.
      r += Texte.substr(debut, fin - debut);
      i = fin;
    }
  }
  // Cut before trimming, so blanks left at the end by the cut are removed as well.
  if (utf8::Longueur(r) > 1024) r = utf8::Debut(r, 1024);
  return Trim(r);
}

bool RepertoireValide(const std::string& Chemin, bool RelatifAccepte) {
  if (Chemin.empty()) return false;
  // With an error code passed in, a folder that cannot be examined gives false instead of an
  // exception.
  std::error_code ec;
  if (!std::filesystem::is_directory(KELFichier::NormaliserSeparateurs(Chemin), ec)) return false;
  return RelatifAccepte || !KELChemin::CheminEstRelatif(Chemin);
}

int64_t TailleFichier(const std::string& Fichier) {
  struct stat infos {};
  const std::string chemin = KELFichier::TrouverSansCasse(Fichier);
  if (::stat(chemin.c_str(), &infos) != 0 || !S_ISREG(infos.st_mode)) {
    const int code = errno;
    // ENOTDIR means that a part of the path leading to the file is not a folder, so it is reported
    // as a missing file too.
    if (code == ENOENT || code == ENOTDIR || code == 0) throw EInOutError(Format("Fichier \"%s\" introuvable", Fichier));
    if (code == EACCES) throw EInOutError(Format("Accès refusé au fichier \"%s\"", Fichier));
    throw EInOutError(Format("Erreur d'E/S %d sur le fichier \"%s\"", code, Fichier));
  }
  return static_cast<int64_t>(infos.st_size);
}

TDateTime DateModificationFichier(const std::string& Fichier) {
  const std::string normal = KELFichier::NormaliserSeparateurs(Fichier);
  const size_t pos = normal.find_last_of('/');
  const std::string masque = pos == std::string::npos ? normal : normal.substr(pos + 1);
  // A bare name is looked for in the current folder, "/f" in the root, and "/a/f" in "/a".
  const std::string dossier = pos == std::string::npos ? "." : pos == 0 ? "/" : normal.substr(0, pos);
  TStringList trouves;
  // The name part serves as a search mask, so a name with wildcards gives the date of the first
  // match.
  KELFichier::Chercher(dossier, masque, trouves, faAnyFile & ~faDirectory);
  if (trouves.empty()) return 0;
  struct stat infos {};
  if (::stat(trouves[0].c_str(), &infos) != 0) return 0;
  return DateHeureDepuisUnix(static_cast<int64_t>(infos.st_mtime));
}

// The same list is handed down through every level, which relies on Chercher adding to it. Masque
// filters files only: subfolders are all visited, whether or not their names match.
void ListerFichiersRecursif(const std::string& Repertoire, const std::string& Masque, TStringList& Liste) {
  const std::string dossier = SansSeparateurFinalUD(KELFichier::NormaliserSeparateurs(Repertoire));
  KELFichier::Chercher(dossier, Masque, Liste, faReadOnly | faHidden | faSysFile | faArchive);
  TStringList sousDossiers;
  ListerRepertoires(dossier, "*", sousDossiers);
  for (const std::string& s : sousDossiers) ListerFichiersRecursif(s, Masque, Liste);
}

void ListerRepertoires(const std::string& Repertoire, const std::string& /*Masque*/, TStringList& Liste) {
  const std::string dossier = SansSeparateurFinalUD(KELFichier::NormaliserSeparateurs(Repertoire));
  std::error_code ec;
  // A missing or unreadable folder ends the call quietly, so a recursive walk goes on with the
  // other folders.
  if (!std::filesystem::is_directory(dossier, ec)) return;
  TStringList entrees;
  KELFichier::Chercher(dossier, "*", entrees, faAnyFile);
  for (const std::string& e : entrees) {
    // A link to a folder is not followed, so a loop of links cannot make the walk endless.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(e, ec))) Liste.push_back(e);
  }
}

int CompterFichiers(const std::string& Repertoire, const std::string& Masque) {
  TStringList trouves;
  KELFichier::Chercher(Repertoire, Masque, trouves, faReadOnly | faHidden | faSysFile | faArchive);
  return static_cast<int>(trouves.size());
}

void LireNumeroVersionFichier(const std::string& Fichier, int& Majeure, int& Mineure, int& Release, int& Build) {
  TKELEnregVersionFichier v;
  if (Fichier.empty())
    KELVersionFichier::Obtenir(v);
  else
    KELVersionFichier::ObtenirDepuisFichier(Fichier, v);
  Majeure = v.Majeure;
  Mineure = v.Mineure;
  Release = v.SousVersion;
  Build = v.NumConstr;
}

void LireVersionExecutable(int& Majeure, int& Mineure, int& Release, int& Build, TDateTime& Date,
                           const std::string& Fichier) {
  LireNumeroVersionFichier(Fichier, Majeure, Mineure, Release, Build);
  // The date follows the same rule as the numbers: the running program for an empty name,
  // otherwise the named file, with 0 when it is not found.
  Date = Fichier.empty() ? KELSysteme::ObtenirDateExecutable() : DateModificationFichier(Fichier);
}

const std::vector<std::string>& ClesInfosVersion() {
  static const std::vector<std::string> cles = {
      "FileDescription", "CompanyName", "FileVersion", "InternalName", "LegalCopyRight", "OriginalFileName",
      "ProductName", "ProductVersion", "DB_C_COMMUN", "DB_C_COMPTA", "DB_C_Distribution", "DB_C_DSNKEL",
      "DB_C_GRVR", "DB_C_GRPERS", "DB_C_PAIE", "DB_C_PaieVR", "DB_C_PAIEVR_KELPAIE", "DB_C_PLAQVR",
      "DB_C_PLAQPERS", "DB_C_REVISION", "DB_D_COMPTA", "DB_D_IMMO", "DB_D_PAIE", "DB_D_REVISION"};
  return cles;
}

void LireInfosVersion(const std::string& Fichier, TStringList& Liste) {
  TKELEnregVersionFichier v;
  const bool aVersion = Fichier.empty() ? KELVersionFichier::Obtenir(v) : KELVersionFichier::ObtenirDepuisFichier(Fichier, v);
  // Without version information nothing is added, so callers cannot count on the two keys being in
  // the list.
  if (!aVersion) return;
  const std::string version = Format("%d.%d.%d.%d", static_cast<int>(v.Majeure), static_cast<int>(v.Mineure),
                                     static_cast<int>(v.SousVersion), static_cast<int>(v.NumConstr));
  for (const std::string& cle : ClesInfosVersion())
    if (cle == "FileVersion" || cle == "ProductVersion") Liste.push_back(cle + "=" + version);
}

TColor CouleurGrise() { return TGestionCouleur::StringToColorVR("Grise_VR"); }
TColor CouleurGriseClaire() { return TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR"); }
TColor CouleurJaune() { return TGestionCouleur::StringToColorVR("JAUNE_VR"); }
TColor CouleurRouge() { return TGestionCouleur::StringToColorVR("ROUGE_VR"); }
TColor CouleurVerte() { return TGestionCouleur::StringToColorVR("VERT_VR"); }
TColor CouleurOrange() { return TGestionCouleur::StringToColorVR("ORANGE_VR"); }

// Each line gets a CR LF, the last one included, so a non-empty result always ends with a line
// break; no lines give an empty string.
std::string RTFEnTexte(const std::string& TexteRiche) {
  std::string r;
  for (const std::string& ligne : TLecteurRTF::Lignes(TexteRiche)) r += ligne + "\r\n";
  return r;
}

}  // namespace kel

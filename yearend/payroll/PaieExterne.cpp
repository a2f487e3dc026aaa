// The separate payroll product's presence and folders (see PaieExterne.h).
#include "yearend/payroll/PaieExterne.h"

#include <filesystem>
#include <memory>

#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"

#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/Utf8.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

bool MemeNom(const std::string& A, const std::string& B) { return utf8::MajusculesAscii(A) == utf8::MajusculesAscii(B); }

// Drops every trailing "/" or "\" so that Joindre puts exactly one before the name: "D:/Paie//"
// becomes "D:/Paie". The size test leaves a path made of a single separator as it is, and an empty
// path stays empty.
std::string SansSeparateurFinal(std::string Chemin) {
  while (Chemin.size() > 1 && (Chemin.back() == '/' || Chemin.back() == '\\')) Chemin.pop_back();
  return Chemin;
}

std::string Joindre(const std::string& Repertoire, const std::string& Nom) {
  return KELFichier::TrouverSansCasse(SansSeparateurFinal(Repertoire) + "/" + Nom);
}

// One value of one section of an ini file: section and name without regard to case, the value as written.
std::string LireIni(const std::string& Fichier, const std::string& Section, const std::string& Nom) {
  bool dansSection = false;
  for (const std::string& ligne : KELFichier::DecouperLignes(KELFichier::LireFichier(Fichier))) {
    const std::string l = Trim(ligne);
    if (l.empty() || l[0] == ';') continue;
    if (l.front() == '[') {
      // A header line switches the section on or off, and an unclosed one such as "[ZVPAIE"
      // switches it off. The last character is tested first, so a lone "[" never reaches size() -
      // 2, which would wrap round.
      dansSection = l.back() == ']' && MemeNom(Trim(l.substr(1, l.size() - 2)), Section);
      continue;
    }
    const size_t egal = l.find('=');
    // The first match wins and only the first "=" separates: "DernierEnv= D:/a=b" gives " D:/a=b".
    // The blank after "=" is kept, hence the Trim in RepertoireDonneesPaieExterne.
    if (dansSection && egal != std::string::npos && MemeNom(Trim(l.substr(0, egal)), Nom)) return l.substr(egal + 1);
  }
  return std::string();
}

bool RepertoireExiste(const std::string& Chemin) {
  std::error_code e;
  // The error_code form makes a path that cannot be examined answer false instead of throwing.
  return !Chemin.empty() && std::filesystem::is_directory(KELFichier::TrouverSansCasse(Chemin), e);
}

}  // namespace

std::string RepertoireProgrammesPaieExterne() {
  return SansSeparateurFinal(Trim(KELRegistre::Lire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe")));
}

std::string FichierConfigPaieExterne() {
  // The Windows folder's file wins when both exist. The application-data folder is tested before
  // "/Praxova" is added, otherwise an empty one would turn into a folder at the root.
  for (const std::string& repertoire : {RepertoireWindows(), RepertoireAppData().empty() ? std::string() : RepertoireAppData() + "/Praxova"}) {
    if (repertoire.empty()) continue;
    const std::string f = Joindre(repertoire, "zvllumo.ini");
    if (KELFichier::Existe(f)) return f;
  }
  return std::string();
}

namespace {

// The payroll folder of the environment the client-platform component gives the dossier's firm; empty when the
// component cannot be reached or knows no firm for the dossier.
std::string RepertoireDonneesComposant() {
  try {
    const std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
    // An unreachable component is an ordinary "no folder" result; only an exception thrown by one
    // of these calls becomes EGestion below.
    if (!connexion || !connexion->MySqlAccessible() || !connexion->Connecter()) return std::string();
    const std::shared_ptr<KELQuibClientCOM::Societe> cabinet = connexion->GetCabinetParCodeDossier(IdentifiantDossierGED());
    if (!cabinet) return std::string();
    return SansSeparateurFinal(connexion->RecupererEnvironnementParSociete(cabinet->Code, false).QuibPaieCheminEnv);
  } catch (const std::exception& e) {
    throw EGestion("Erreur lors de la communication avec Praxova ! " + std::string(e.what()));
  }
}

}  // namespace

std::string RepertoireDonneesPaieExterne() {
  // The two sources exclude each other: when the component gives an empty folder, the ini file is
  // not tried in its place.
  if (CabinetAvecClientQuib(CodeCabinetEnCours())) return RepertoireDonneesComposant();
  const std::string fichier = FichierConfigPaieExterne();
  return fichier.empty() ? std::string() : SansSeparateurFinal(Trim(LireIni(fichier, "ZVPAIE", "DernierEnv")));
}

bool PaieExterneDisponible(std::string& RepDonnees) {
  const std::string programmes = RepertoireProgrammesPaieExterne();
  // Read before the programs are tested, so a failing component raises EGestion here even when the
  // program folder is not set.
  RepDonnees = RepertoireDonneesPaieExterne();
  return !programmes.empty() && KELFichier::Existe(Joindre(programmes, "Sendrel.exe")) && RepertoireExiste(RepDonnees);
}

bool BasePaieExterneExiste(std::string& RepExe, std::string& RepDonnees, const std::string& Code) {
  RepExe = RepertoireProgrammesPaieExterne();
  RepDonnees = RepertoireDonneesPaieExterne();
  // The data folder needs no existence test of its own, since finding the base inside it proves
  // it.
  return !RepExe.empty() && KELFichier::Existe(Joindre(RepExe, "Sendrel.exe")) && !RepDonnees.empty() &&
         KELFichier::Existe(Joindre(Joindre(RepDonnees, Code), "ZVPAIE" + Code + ".MDB"));
}

}  // namespace kel

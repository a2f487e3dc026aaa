// The preparation and import of the selected CFONB files (see AjoutETEBAC.h).
#include "accounting/bank/AjoutETEBAC.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "accounting/bank/OutilsBanque.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELZip.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Kept apart from the local copies' folder because the two live for different times: extracted
// files stay until the import ends, copies go as soon as they are joined.
std::string DossierExtraction() { return KELChemin::GetCheminTempUtilisateur() + "/KelBanque"; }

std::string DossierCopiesLocales() { return KELChemin::GetCheminTempUtilisateur() + "/KelBanqueTraitementLocal"; }

// The error_code overloads are used, so this step throws no filesystem error of its own; a folder
// not there yet is simply created.
void ViderDossier(const std::string& Dossier) {
  std::error_code e;
  fs::remove_all(Dossier, e);
  fs::create_directories(Dossier, e);
}

}  // namespace

// Compares the device numbers of the file and of the temporary folder. If either cannot be read
// the answer is false: the file is then opened where it is, and JoindreFichiersCFONB reports it if
// it is missing.
bool CopiesLocalesCFONB(const std::string& Fichier) {
  struct stat fichier {}, temp {};
  if (::stat(Fichier.c_str(), &fichier) != 0) return false;
  if (::stat(KELChemin::GetCheminTempUtilisateur().c_str(), &temp) != 0) return false;
  return fichier.st_dev != temp.st_dev;
}

TStringList CopierFichiersCFONB(const TStringList& Fichiers, TAttente* Attente) {
  const std::string dossier = DossierCopiesLocales();
  ViderDossier(dossier);
  TStringList copies;
  for (const std::string& f : Fichiers) {
    const fs::path source(f);
    if (Attente) Attente->SetTexte("Copie en local du relevé " + source.filename().string());
    // Two files of one name (from two folders or archives) each keep their copy.
    fs::path copie = fs::path(dossier) / source.filename();
    // A second "releve.txt" becomes "releve_1.txt", a third "releve_2.txt". The folder was emptied
    // on entry, so the numbers depend on this selection alone.
    for (int i = 1; fs::exists(copie); ++i)
      copie = fs::path(dossier) / (source.stem().string() + "_" + std::to_string(i) + source.extension().string());
    std::error_code e;
    // copy_file without options refuses to overwrite, so a name already taken would end in the
    // exception rather than in a lost copy.
    if (!fs::copy_file(source, copie, e) || e) throw EGestion(Format("Impossible de copier en local le fichier \"%s\"", f));
    copies.push_back(copie.string());
  }
  return copies;
}

TStringList PreparerFichiersCFONB(const TStringList& Choisis) {
  TStringList fichiers, archives;
  for (const std::string& f : Choisis) (KELZip::EstFichierZip(f) ? archives : fichiers).push_back(f);
  if (archives.empty()) return fichiers;
  const std::string dossier = DossierExtraction();
  // Emptied first, else files left by an earlier run would be imported again with this one.
  ViderDossier(dossier);
  for (const std::string& a : archives) KELZip::ExtraireArchive(a, dossier, false);
  std::vector<std::string> extraits;
  std::error_code e;
  for (const auto& entree : fs::recursive_directory_iterator(dossier, e))
    if (entree.is_regular_file()) extraits.push_back(entree.path().string());
  // A directory walk has no defined order; sorting by path makes the joined file the same from one
  // run to the next.
  std::sort(extraits.begin(), extraits.end());
  fichiers.insert(fichiers.end(), extraits.begin(), extraits.end());
  return fichiers;
}

void JoindreFichiersCFONB(const TStringList& Fichiers, const std::string& Destination, TAttente* Attente) {
  std::ofstream sortie(Destination, std::ios::binary | std::ios::trunc);
  for (const std::string& f : Fichiers) {
    if (Attente) Attente->SetTexte("Lecture du relevé " + fs::path(f).filename().string());
    std::ifstream entree(f, std::ios::binary);
    if (!entree) throw EGestion(Format("Fichier \"%s\" introuvable !", f));
    sortie << "NOM_FIC_ORIGINE=" << f << "\r\n";
    // The content is read whole and passed through OctetsCFONB before it is cut, since the
    // 120-character test below counts bytes of the converted text.
    const std::string contenu =
        OctetsCFONB(std::string((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>()));
    // Lines end at CR LF, LF or CR alone (the old Macintosh exports).
    for (std::string ligne : KELFichier::DecouperLignes(contenu)) {
      // A record too long is left whole: the import refuses it by its line rather than read its pieces.
      while (ligne.size() > 120 && EnregistrementsCFONBJoints(ligne)) {
        // A 250-character line of joined records gives 120, 120 and 10 characters. The condition
        // is tested again on what remains, and the last piece is written by the common line below.
        sortie << ligne.substr(0, 120) << "\r\n";
        ligne.erase(0, 120);
      }
      sortie << ligne << "\r\n";
    }
  }
  // A failed opening or write stays in the stream's state, so one test after the loop covers the
  // earlier ones.
  if (!sortie) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", Destination));
}

void IntegrerFichiersCFONB(const TStringList& Choisis, bool AjoutLigne, TTypeRecup TypeRecup, bool ScinderRel,
                           TDateTime Debut, TDateTime Fin, TAttente* Attente) {
  TDataModuleKELBank& m = DataModuleKELBank();
  // The date window is handed to the module before AjoutReleve, and just for the import type that
  // uses it; for the others the module keeps its earlier values.
  if (TypeRecup == trFourchetteDate) {
    m.SetFourchetteDateDebut(Debut);
    m.SetFourchetteDateFin(Fin);
  }
  const std::string joint = KELChemin::GetCheminTempUtilisateur() + "/KELBanqueConcat.dat";
  // Cleans up on leaving the function, by an exception too. The extracted files must survive until
  // then because the list may point at them, and the error_code overloads keep the destructor from
  // throwing.
  struct TNettoyage {
    std::string Joint;
    bool Copies = false;
    ~TNettoyage() {
      std::error_code e;
      fs::remove(Joint, e);
      fs::remove_all(DossierExtraction(), e);
      if (Copies) fs::remove_all(DossierCopiesLocales(), e);
    }
  } nettoyage{joint};
  TStringList fichiers = PreparerFichiersCFONB(Choisis);
  // Files on another volume (a network share) are read from local copies, removed once joined.
  if (!fichiers.empty() && CopiesLocalesCFONB(fichiers[0])) {
    // Set before copying, so that copies already made are removed if a later one fails.
    nettoyage.Copies = true;
    fichiers = CopierFichiersCFONB(fichiers, Attente);
  }
  JoindreFichiersCFONB(fichiers, joint, Attente);
  // Once joined the copies serve no more; they are removed before the import, and the flag is
  // lowered so that the destructor does not do it again.
  if (nettoyage.Copies) {
    std::error_code e;
    fs::remove_all(DossierCopiesLocales(), e);
    nettoyage.Copies = false;
  }
  if (Attente) Attente->SetTexte("Traitement du/des relevé(s) ");
  m.AjoutReleve(joint, AjoutLigne, TypeRecup, ScinderRel, Attente);
}

}  // namespace kel

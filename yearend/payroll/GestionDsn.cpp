// DSN identity characters and the DSN library's object (see GestionDsn.h).
#include "yearend/payroll/GestionDsn.h"

#include <string_view>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Filters the characters typed in an identity field and keeps one process-wide DSN object behind
// static methods. DefinirFabriqueObjetComDsn stores a factory, GetObjetComDsn calls it when no
// object is held and keeps the result, and LibererObjetComDsn drops the object but leaves the
// factory, so a later request makes a new one. Replacing the factory does not touch an object
// already made.
struct TEtatDsn {
  TFabriqueObjetComDsn Fabrique;
  std::unique_ptr<IObjetComDsn> Objet;
};
// Allocated once and not deleted, so no destructor runs at program exit and the DSN object is
// freed only by LibererObjetComDsn.
TEtatDsn& Etat() {
  static auto* const etat = new TEtatDsn();
  return *etat;
}

}  // namespace

char32_t TGestionDsn::VerifierCaracterePourIdentite(char32_t Touche) {
  if (Touche == 8) return Touche;
  if ((Touche >= U'a' && Touche <= U'z') || (Touche >= U'A' && Touche <= U'Z')) return Touche;
  constexpr std::u32string_view autres = U" -'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
  return autres.find(Touche) != std::u32string_view::npos ? Touche : 0;
}

bool TGestionDsn::EnregistrerDllDsn() {
  std::string repertoire = ParametrageCommun().RepProgramme;
  while (!repertoire.empty() && (repertoire.back() == '/' || repertoire.back() == '\\')) repertoire.pop_back();
  const std::string installeur = repertoire + "/KelInstallDSN.exe";
  if (!KELFichier::Existe(KELFichier::TrouverSansCasse(installeur))) {
    AfficherMessage(Format("Impossible de trouver le fichier \"%s\".", installeur), mtError, mbOKSeul);
    return false;
  }
  return true;
}

IObjetComDsn& TGestionDsn::GetObjetComDsn() {
  TEtatDsn& etat = Etat();
  try {
    if (!etat.Objet) {
      if (!etat.Fabrique) throw EGestion("Aucune bibliothèque DSN sur cette plate-forme");
      // Held locally until DefinirFenetre has returned: if that call throws, nothing is stored and
      // the next request starts again from the factory.
      std::unique_ptr<IObjetComDsn> objet = etat.Fabrique();
      if (!objet) throw EGestion("Aucune bibliothèque DSN sur cette plate-forme");
      objet->DefinirFenetre(nullptr);
      etat.Objet = std::move(objet);
    }
    // If this call throws, the object stays stored and the next request asks the same one again.
    etat.Objet->Texte();
  } catch (const std::exception&) {
    throw EGestion("Erreur lors de l'ouverture du module DSN. Fichier \"COMDsn.dll\" non référencé.\r\nVeuillez relancer "
                   "l'application et autoriser le programme à apporter des modifications à cet ordinateur");
  }
  return *etat.Objet;
}

bool TGestionDsn::ObjetComEstCree() { return Etat().Objet != nullptr; }
void TGestionDsn::LibererObjetComDsn() { Etat().Objet.reset(); }
void TGestionDsn::DefinirFabriqueObjetComDsn(TFabriqueObjetComDsn Fabrique) { Etat().Fabrique = std::move(Fabrique); }

}  // namespace kel

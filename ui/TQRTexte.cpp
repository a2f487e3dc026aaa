// The plain-text edition component (see TQRTexte.h).
#include "ui/TQRTexte.h"

#include "ui/TQRTexteGestion.h"

namespace kel {

namespace {
std::shared_ptr<IEditionQRTexte>& EditionInstallee() {
  static std::shared_ptr<IEditionQRTexte> edition;
  return edition;
}

TQRTexteGestion Edition(const TQRTexte& Texte) {
  TQRTexteGestion edition;
  edition.Titre = Texte.Titre;
  edition.Donnees = Texte.Donnees;
  edition.Apercu = Texte.Apercu;
  return edition;
}
}  // namespace

void TQRTexte::Imprimer() const {
  if (const auto edition = EditionInstallee()) edition->Imprimer(*this);
  else Edition(*this).Imprimer();
}

void TQRTexte::ExportPDF(const std::string& Fichier) const {
  if (const auto edition = EditionInstallee()) edition->ExportPDF(*this, Fichier);
  else Edition(*this).ExportPDF(Fichier);
}

void TQRTexte::DefinirEdition(std::shared_ptr<IEditionQRTexte> Edition) { EditionInstallee() = std::move(Edition); }

}  // namespace kel

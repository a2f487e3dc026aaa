// The plain-text edition component (see TQRTexte.h).
#include "ui/TQRTexte.h"

#include "ui/TQRTexteGestion.h"

namespace kel {

namespace {
TQRTexteGestion Edition(const TQRTexte& Texte) {
  TQRTexteGestion edition;
  edition.Titre = Texte.Titre;
  edition.Donnees = Texte.Donnees;
  edition.Apercu = Texte.Apercu;
  return edition;
}
}  // namespace

void TQRTexte::Imprimer() const { Edition(*this).Imprimer(); }
void TQRTexte::ExportPDF(const std::string& Fichier) const { Edition(*this).ExportPDF(Fichier); }

}  // namespace kel

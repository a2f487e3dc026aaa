// The plain-text edition component (see TQRTexte.h).
#include "ui/TQRTexte.h"

#include "ui/TQRTexteGestion.h"

namespace kel {

namespace {
std::shared_ptr<IEditionQRTexte>& EditionInstallee() {
  static std::shared_ptr<IEditionQRTexte> edition;
  return edition;
}
}  // namespace

TQRTexteGestion TQRTexte::EtatTexte() const {
  TQRTexteGestion etat;
  etat.Titre = Titre;
  etat.Donnees = Donnees;
  etat.Apercu = Apercu;
  return etat;
}

void TQRTexte::Imprimer() const {
  if (const auto edition = EditionInstallee()) edition->Imprimer(*this);
  else EtatTexte().Imprimer();
}

void TQRTexte::ExportPDF(const std::string& Fichier) const {
  if (const auto edition = EditionInstallee()) edition->ExportPDF(*this, Fichier);
  else EtatTexte().ExportPDF(Fichier);
}

void TQRTexte::DefinirEdition(std::shared_ptr<IEditionQRTexte> Edition) { EditionInstallee() = std::move(Edition); }

}  // namespace kel

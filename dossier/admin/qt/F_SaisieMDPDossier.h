// "Définir le mot de passe du dossier" (TFormSaisieMDPDossier) on Qt 6 Widgets: the former password, the new
// one and its confirmation typed hidden in upper case, checked in order over dossier/admin/MotDePasseDossier.h
// when "&Valider" closes it; NouveauMDP holds the new password after OK (empty: none). Main thread only.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormSaisieMDPDossier : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieMDPDossier(QWidget* Parent = nullptr);

  std::string DosCode;
  const std::string& NouveauMDP() const { return FNouveauMDP; }
  // Empties the edits, focuses the former password and shows the window without its own event loop.
  void Afficher();
  int ShowModal();
  void Valider();

  QLineEdit *EditAncien, *EditNouveau, *EditConfirmation;
  QPushButton *BtnValider, *BtnAnnuler;

private:
  void Preparer();
  std::string FNouveauMDP;
};

}  // namespace kel

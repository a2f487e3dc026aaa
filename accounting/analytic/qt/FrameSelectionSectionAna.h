// The section selection frame the edition windows embed: one list per level (a code or a wildcard pattern),
// a search button opening the section search window that fits the dossier, a clear button. Callers set
// SectionsAnalytique (choices saved as "N1/N2/N3") and ActiverGestionAna, call Charger once, and on
// validation ControleSaisies, then read AnaN1 to AnaN3. Main thread only.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <string>

#include "ui/qt/EditListe.h"

namespace kel {

class TFrameSelectionSectionAna : public QFrame {
  Q_OBJECT
public:
  explicit TFrameSelectionSectionAna(QWidget* Parent = nullptr);

  void Charger();
  std::string AnaN1() const { return Ana(0); }
  std::string AnaN2() const { return Ana(1); }
  std::string AnaN3() const { return Ana(2); }
  // The choices shown at the next Charger, "N1/N2/N3"; emptied by it.
  std::string SectionsAnalytique;
  bool ActiverGestionAna() const { return FActiverGestionAna; }
  void SetActiverGestionAna(bool Valeur);
  void EffacerSelection();
  // Levels 1, 2, 3 checked in turn, stopping at the first refused (its list emptied and focused, a warning).
  bool ControleSaisies();

  std::array<QLabel*, 3> Libelles;
  std::array<TEditListe*, 3> Listes;
  QPushButton *XPBitBtnRecherche, *XPBitBtnEffacer;

private:
  std::string Ana(size_t Niveau) const;
  bool ControlerNiveau(int Niveau);
  void Rechercher();
  void AppliquerActivation();

  bool FActiverGestionAna = true;
};

}  // namespace kel

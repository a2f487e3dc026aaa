// "GED. Légende des couleurs" (TFormGedLegendeCouleur): what the row colours of the revision window's documents
// page say of a document's exercise. Modal, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormGedLegendeCouleur : public TKELForm {
  Q_OBJECT
public:
  explicit TFormGedLegendeCouleur(QWidget* Parent = nullptr);

  // One swatch and its text per colour, in the order of the exercise ranks 0, 1, 2, 3 to 11 and -1.
  std::vector<QLabel*> Echantillons, Libelles;
  QPushButton* BtnFermer;
};

}  // namespace kel

// The documents page's colour legend (see F_GedLegendeCouleur.h).
#include "revision/workspace/qt/F_GedLegendeCouleur.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "revision/workspace/DocumentsGed.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

// Builds a small legend: a grid with a framed colour swatch and a text for each exercise rank, and
// a close button beneath it. The colours come from CouleurRangExercice, which also colours the
// rows of the documents page, so the legend follows a change made there without a colour table of
// its own.
TFormGedLegendeCouleur::TFormGedLegendeCouleur(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormGedLegendeCouleur");
  setWindowTitle("GED. Légende des couleurs");
  auto* racine = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  const struct {
    int32_t Rang;
    const char* Texte;
  } lignes[] = {{0, "Document sans exercice"},
                {1, "Exercice N+1"},
                {2, "Exercice N"},
                {3, "Exercices N-1 à N-9"},
                {-1, "Exercice antérieur ou inconnu"}};
  int l = 0;
  for (const auto& c : lignes) {
    auto* echantillon = new QLabel(this);
    echantillon->setFixedSize(32, 16);
    echantillon->setFrameShape(QFrame::Box);
    echantillon->setAutoFillBackground(true);
    // The window colour for N, as the page's rows of N are shown.
    const std::string nom = CouleurRangExercice(c.Rang);
    QPalette p = echantillon->palette();
    // An empty colour name means the rank has no colour of its own, and the swatch takes the Base
    // colour of the palette. The automatic fill set above makes the label paint its Window role.
    p.setColor(QPalette::Window, nom.empty() ? palette().color(QPalette::Base) : CouleurQt(TGestionCouleur::StringToColorVR(nom)));
    echantillon->setPalette(p);
    auto* libelle = new QLabel(QString::fromUtf8(c.Texte), this);
    grille->addWidget(echantillon, l, 0);
    grille->addWidget(libelle, l, 1);
    Echantillons.push_back(echantillon);
    Libelles.push_back(libelle);
    ++l;
  }
  racine->addLayout(grille);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BtnFermer);
  racine->addLayout(bas);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { accept(); });
}

}  // namespace kel

// The analytic selection windows' account groups (see GroupesComptesAna.h).
#include "accounting/analytic/qt/GroupesComptesAna.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"

namespace kel {

// Builds the three account groups, reads one back as a selection, and turns an exercise item into
// two dates. The titles, categories, box names and Groupes share one index, so their orders must
// change together. Parent owns the widgets through Qt; the structure only points to them and must
// not be used after Parent is destroyed.
void CreerGroupesComptesAna(QWidget* Parent, QBoxLayout& Layout, std::array<TGroupeComptesAna, 3>& Groupes,
                            const char* LibelleDebut, const char* LibelleFin, const char* const NomsCoches[3]) {
  const char* const titres[] = {"Clients", "Fournisseurs", "Généraux"};
  for (size_t i = 0; i < 3; ++i) {
    TGroupeComptesAna& g = Groupes[i];
    g.Panel = new QGroupBox(Parent);
    auto* grille = new QGridLayout(g.Panel);
    g.Coche = new QCheckBox(titres[i], g.Panel);
    g.Coche->setObjectName(NomsCoches[i]);
    // Radio buttons exclude each other within one parent, so each panel keeps its own
    // "Borne"/"Liste" pair.
    g.Borne = new QRadioButton("Borne", g.Panel);
    g.Liste = new QRadioButton("Liste", g.Panel);
    g.Borne->setChecked(true);
    g.Debut = new TEditRacine(g.Panel);
    g.Fin = new TEditRacine(g.Panel);
    const TCategorieCompte categories[] = {ccClients, ccFournisseurs, ccGeneraux};
    for (TEditRacine* e : {g.Debut, g.Fin}) {
      e->SetCategorieComptes(Categorie(categories[i]));
      e->setMaxLength(13);
    }
    g.BoutonDebut = new QPushButton("...", g.Panel);
    g.BoutonFin = new QPushButton("...", g.Panel);
    g.Memo = new QPlainTextEdit(g.Panel);
    g.Memo->setMaximumHeight(50);
    g.Memo->hide();
    auto* type = new QLabel("Type de sélection", g.Panel);
    auto* debut = new QLabel(LibelleDebut, g.Panel);
    auto* fin = new QLabel(LibelleFin, g.Panel);
    type->setObjectName("LabelType");
    debut->setObjectName("LabelDebut");
    fin->setObjectName("LabelFin");
    grille->addWidget(g.Coche, 0, 0);
    grille->addWidget(type, 0, 1);
    grille->addWidget(g.Borne, 0, 2);
    grille->addWidget(g.Liste, 0, 3);
    grille->addWidget(debut, 1, 0);
    grille->addWidget(g.Debut, 1, 1);
    grille->addWidget(g.BoutonDebut, 1, 2);
    grille->addWidget(fin, 2, 0);
    grille->addWidget(g.Fin, 2, 1);
    grille->addWidget(g.BoutonFin, 2, 2);
    grille->addWidget(g.Memo, 3, 0, 1, 4);
    Layout.addWidget(g.Panel);
  }
}

// isVisibleTo ignores whether Fenetre itself is shown, so a group can be read before the window
// opens or once it is closed. Bounds and list are both returned whichever mode is ticked; the
// second field tells which one applies. The values are positional and follow the field order of
// TGroupeGrandLivreAna.
TGroupeGrandLivreAna LireGroupeComptesAna(const TGroupeComptesAna& g, const QWidget* Fenetre) {
  return {g.Coche->isChecked() && g.Coche->isEnabled() && g.Panel->isVisibleTo(Fenetre), g.Liste->isChecked(),
          Trim(g.Debut->text().toStdString()), Trim(g.Fin->text().toStdString()), g.Memo->toPlainText().toStdString()};
}

void PeriodeExerciceAna(int Index, QLineEdit& Debut, QLineEdit& Fin) {
  QFont normal = Fin.font();
  normal.setBold(false);
  Fin.setFont(normal);
  if (Index < 0) return;
  // Index 2 matches no branch below and keeps these dates.
  TDateTime debut = DebutExercice(), fin = FinExercice();
  if (Index == 0) {
    // For an exercise ending 31/12, a revision date of 15/02 after it starts the period at the
    // next exercise; a revision on 31/12 itself keeps the current start.
    debut = DateRevision() > FinExercice() ? DebutExerciceNPlus(1) : DebutExercice();
    fin = DateRevision();
    QFont gras = normal;
    gras.setBold(true);
    Fin.setFont(gras);
  } else if (Index == 1) {
    debut = DebutExerciceNPlus(1), fin = FinExerciceNPlus(1);
  } else if (Index >= 3) {
    // Item 3 is one exercise back, item 4 two.
    debut = DebutExerciceNMoins(Index - 2), fin = FinExerciceNMoins(Index - 2);
  }
  Debut.setText(QString::fromStdString(DateToStr(debut)));
  Fin.setText(QString::fromStdString(DateToStr(fin)));
}

}  // namespace kel

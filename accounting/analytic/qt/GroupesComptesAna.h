// The account groups the analytic ledger's and trial balance's selection windows share: customers,
// suppliers and general accounts, each a frame with its box, "Borne"/"Liste", the two bounds with their
// choosers and the list; the group as the work tables read it; and the period of the exercise list's item.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <string>

#include "accounting/analytic/GrandLivreAna.h"
#include "accounting/qt/EditCompte.h"

class QBoxLayout;

namespace kel {

struct TGroupeComptesAna {
  QGroupBox* Panel;
  QCheckBox* Coche;
  QRadioButton *Borne, *Liste;
  // Root edits of the group's category.
  TEditRacine *Debut, *Fin;
  QPushButton *BoutonDebut, *BoutonFin;
  QPlainTextEdit* Memo;
  std::string Retour;  // the multi-selection window's list, with its separators
};

// The three frames added to Layout in order; the bounds' captions ("LabelDebut", "LabelFin") are given, the
// boxes named NomsCoches; "Borne" ticked, the list hidden. The windows connect them.
void CreerGroupesComptesAna(QWidget* Parent, QBoxLayout& Layout, std::array<TGroupeComptesAna, 3>& Groupes,
                            const char* LibelleDebut, const char* LibelleFin, const char* const NomsCoches[3]);

// The group as the controls hold it; a box disabled or hidden selects nothing.
TGroupeGrandLivreAna LireGroupeComptesAna(const TGroupeComptesAna& Groupe, const QWidget* Fenetre);

// The period's edits for the exercise list's item Index: 0 up to the revision date (from the next exercise's
// start when that date lies beyond the current exercise), the end in bold; 1 the next exercise; 2 the
// current one; 3 and after the earlier ones. The end's font is made normal first; no item changes nothing
// else.
void PeriodeExerciceAna(int Index, QLineEdit& Debut, QLineEdit& Fin);

}  // namespace kel

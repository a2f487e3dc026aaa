// The account groups the analytic ledger's and trial balance's selection windows share: customers,
// suppliers and general accounts, each a frame with its box, "Borne"/"Liste", the two bounds with their
// choosers and the list; and the group as the work tables read it.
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

class QBoxLayout;

namespace kel {

struct TGroupeComptesAna {
  QGroupBox* Panel;
  QCheckBox* Coche;
  QRadioButton *Borne, *Liste;
  QLineEdit *Debut, *Fin;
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

}  // namespace kel

// What the payroll windows' cases share: the rows of the assistants' tables with NULL told from '' (a dossier read
// before and after a window), the window shown active as the user has it, a figure typed into an edit and left by
// Tab, the Tab walk through every control, and each way out of a window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"

namespace kel::test {

// Every row of the payroll assistants' tables of the dossier, in the order of all their columns, each value as
// text and NULL as "<NULL>".
inline std::vector<std::string> ContenuPaie() {
  std::vector<std::string> lignes;
  for (const char* t : {"PROVCP_SAL", "PROVCP_CPT", "RTTCOMP_SAL", "RTTCOMP_CPT", "REM_A_PAYER_SAL", "REM_A_PAYER_CPT", "REM_CATEG",
                        "REM_CATEG_SAL", "ED_PLUS_PAYES"}) {
    std::vector<std::string> table;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", std::string("SELECT * FROM ") + t); !q->Eof(); q->Next()) {
      std::string l = t;
      for (int i = 0; i < q->FieldCount(); ++i) l += "|" + (q->Fields()[i]->IsNull() ? std::string("<NULL>") : q->Fields()[i]->AsString());
      table.push_back(l);
    }
    std::sort(table.begin(), table.end());
    lignes.insert(lignes.end(), table.begin(), table.end());
  }
  return lignes;
}

// The rows of Avant gone ("- ") and those come ("+ ") in Apres: empty when nothing changed.
inline std::vector<std::string> Ecarts(const std::vector<std::string>& Avant, const std::vector<std::string>& Apres) {
  std::vector<std::string> e;
  for (const std::string& l : Avant)
    if (std::find(Apres.begin(), Apres.end(), l) == Apres.end()) e.push_back("- " + l);
  for (const std::string& l : Apres)
    if (std::find(Avant.begin(), Avant.end(), l) == Avant.end()) e.push_back("+ " + l);
  return e;
}

// The window shown and active, as the user has it.
inline void Activer(QWidget& W) {
  W.show();
  W.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W));
}

// Tab pressed from the first control until the focus comes back to it (every control once, a grid's cells
// included).
inline void ParcourirTab(QWidget& W) {
  QWidget* premier = W.focusWidget() != nullptr ? W.focusWidget() : W.nextInFocusChain();
  premier->setFocus(Qt::TabFocusReason);
  premier = QApplication::focusWidget();
  for (int i = 0; i < 400 && QApplication::focusWidget() != nullptr; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == premier) break;
  }
}

// Texte typed over the control's value as the user types it, the field then left by Tab when Quitter.
inline void Taper(QWidget* Controle, const char* Texte, bool Quitter = true) {
  ASSERT_NE(Controle, nullptr);
  Controle->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Controle, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Controle, QString::fromUtf8(Texte));
  if (Quitter) QTest::keyClick(Controle, Qt::Key_Tab);
}

// The keys of Texte sent one by one to the control that has the focus (the cell editor a grid opens on the first).
inline void TaperAuFocus(const char* Texte) {
  for (const char* c = Texte; *c != 0; ++c) {
    QTest::keyClick(QApplication::focusWidget(), *c);
    QApplication::processEvents();
  }
}

enum class TSortie { Fermer, Echap, BarreDeTitre };
inline const char* NomSortie(TSortie S) { return S == TSortie::Fermer ? "&Fermer" : S == TSortie::Echap ? "Echap" : "barre de titre"; }
inline constexpr TSortie Sorties[] = {TSortie::Fermer, TSortie::Echap, TSortie::BarreDeTitre};

// The window left the way the user leaves it: its closing button, Escape from the control that has the focus, or the
// title bar's close.
inline void Sortir(QDialog& W, TSortie S, QPushButton* Fermer) {
  switch (S) {
    case TSortie::Fermer:
      QTest::mouseClick(Fermer, Qt::LeftButton);
      break;
    case TSortie::Echap:
      QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &W, Qt::Key_Escape);
      break;
    case TSortie::BarreDeTitre:
      W.close();
      break;
  }
}

}  // namespace kel::test

// What the generation screen's tests share: the list's codes as the grid shows them, the run's controls
// windows answered "&Continuer", and the collaborator's rights granted for a while.
#pragma once

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "booklet/qt/U_FormControles.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "data/KELBdd.h"
#include "dossier/DroitsCollaborateur.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel::test {

// The list's codes as the grid shows them.
inline std::vector<std::string> CodesGrille(const TFormChoixEnch& F) {
  std::vector<std::string> l;
  for (int r = 0; r < F.GridSelection->rowCount(); ++r) l.push_back(F.GridSelection->item(r, 0)->text().toStdString());
  return l;
}

// The next controls windows (Fois of them, one per run): "&Continuer".
inline void ContinuerControles(int Fois = 1) {
  QuandModal([Fois](QWidget* w) {
    auto* c = qobject_cast<TFormControles*>(w);
    ASSERT_NE(c, nullptr) << w->metaObject()->className();
    if (Fois > 1) ContinuerControles(Fois - 1);
    QTest::mouseClick(c->BitBtnContinuer, Qt::LeftButton);
  });
}

// The rights Codes granted (or taken back), then read again.
inline void Droits(const std::vector<std::string>& Codes, bool Accorder) {
  for (const std::string& d : Codes)
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string(Accorder ? "INSERT INTO FONCTION (FONC_CODE) VALUES ('"
                                                           : "DELETE FROM FONCTION WHERE FONC_CODE = '") +
                                           d + "'" + (Accorder ? ")" : ""));
  ChargerSecuritesEnMemoire();
}

// The rights Codes granted while it lives.
class TDroitsAccordes {
public:
  explicit TDroitsAccordes(std::vector<std::string> Codes) : FCodes(std::move(Codes)) { Droits(FCodes, true); }
  ~TDroitsAccordes() { Droits(FCodes, false); }
  TDroitsAccordes(const TDroitsAccordes&) = delete;
  TDroitsAccordes& operator=(const TDroitsAccordes&) = delete;

private:
  std::vector<std::string> FCodes;
};

}  // namespace kel::test

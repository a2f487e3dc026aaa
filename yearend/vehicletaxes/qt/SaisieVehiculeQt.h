// What the passenger and heavy vehicle record windows share: an action run with its error shown, the fields read
// from their edits (a refused value gives its control the focus), the chooser over a list of rows.
#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>
#include <string>
#include <utility>

#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel::saisie_vehicule {

// Runs the action; false, its error shown (a management error as a warning), when it fails.
template <class F>
bool Executer(F&& Action) {
  return ExecuterActionAvertie(std::forward<F>(Action));
}

inline QString Q(const std::string& S) { return QString::fromStdString(S); }
inline std::string S(const QLineEdit* E) { return E->text().toStdString(); }
inline QString TexteDate(TDateTime D) { return D == 0 ? QString() : Q(DateToStr(D)); }
// An empty text is no date; a text that is not a date is refused with its control.
inline TDateTime LireDate(QLineEdit* E) {
  const std::string t = Trim(S(E));
  TDateTime d = 0;
  if (t.empty()) return 0;
  if (!TryStrToDate(t, d)) {
    E->setFocus();
    throw EGestion("La date \"" + t + "\" n'est pas une date valide !");
  }
  return d;
}
inline std::optional<int32_t> LireEntier(QLineEdit* E) {
  const std::string t = Trim(S(E));
  if (t.empty()) return std::nullopt;
  bool ok = false;
  const int v = E->text().trimmed().toInt(&ok);
  if (!ok) {
    E->setFocus();
    throw EGestion("La valeur \"" + t + "\" n'est pas un nombre entier !");
  }
  return v;
}
// Runs the chooser over the rows; true, the rows on the chosen one, on OK.
inline bool ChoisirLigne(TMemTable& Lignes, const std::string& Titre, const std::string& ChampRech) {
  return ChoisirDansLignes(Lignes, Titre, Lignes.FieldByName(ChampRech).DisplayLabel(), ChampRech);
}

}  // namespace kel::saisie_vehicule
